// The strings group: qvConvertString, which re-encodes a text or re-writes a colour text into a
// host variable.
#include "frame/Action.h"
#include "text/StringConversions.h"
#include "text/TextServicesWin32.h"

namespace qv::actions {

bool qvConvertString(const ActionArgs<params::qvConvertString>& args) {
  using enum params::qvConvertString;
  // An unknown mode word writes nothing; every case answers true.
  if (auto result = ConvertString(args[Mode], args[Text], SystemCodePages(), CurrentSystemColors()))
    args.Write(Result, *result);
  return true;
}

}  // namespace qv::actions
