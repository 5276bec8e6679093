// qvConvertString: re-encodes a text or re-writes a colour text into a host variable.
#include "frame/Action.h"
#include "frame/HostServices.h"
#include "text/StringConversions.h"
#include "text/TextServicesWin32.h"

namespace qv {

bool actions::qvConvertString(const ActionArgs& args) {
  // An unknown mode word writes nothing; every case answers true.
  if (auto result = ConvertString(args[0], args[1], SystemCodePages(), CurrentSystemColors()))
    host::SetVar(args.c_str(2), result->c_str());
  return true;
}

}  // namespace qv
