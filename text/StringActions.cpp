// qvConvertString: re-encodes a text or re-writes a colour text into a host variable.
#include "frame/Action.h"
#include "frame/HostServices.h"
#include "text/StringConversions.h"
#include "text/TextServicesWin32.h"

namespace qv {

bool actions::qvConvertString(const ActionArgs<params::qvConvertString>& args) {
  using enum params::qvConvertString;
  // An unknown mode word writes nothing; every case answers true.
  if (auto result = ConvertString(args[Mode], args[Text], SystemCodePages(), CurrentSystemColors()))
    host::SetVar(args.c_str(Result), result->c_str());
  return true;
}

}  // namespace qv
