// The miscellaneous group: digests of files and of texts.
#include "frame/Action.h"
#include "frame/PathsWin32.h"
#include "text/FileHashWin32.h"
#include "text/TextDigest.h"

namespace qv::actions {

bool qvGetFileHash(const ActionArgs<params::qvGetFileHash>& args) {
  using enum params::qvGetFileHash;
  const char* path = args.c_str(File);
  // Comes before the existence check, so a missing file goes unreported when the result is not
  // wanted.
  if (!args.Wanted(Result)) return true;
  if (!IsExistingFile(path)) {
    args.Report(Error::FileNotFound);
    return false;
  }
  try {
    // An unknown mode word yields no text: Result stays unwritten, yet the action succeeds.
    if (auto text = FileHash(path, args[Mode])) args.Write(Result, *text);
    return true;
  } catch (const HashReadError&) {
    // MD5 mode also ends here when another program has the file open.
    args.Report(Error::FileReadFailed);
    return false;
  }
}

bool qvGetStringHash(const ActionArgs<params::qvGetStringHash>& args) {
  using enum params::qvGetStringHash;
  // Empty text gets no digest at all, not the digest of zero bytes.
  if (args[Text].empty() || !args.Wanted(Result)) return true;
  // An unknown mode word writes nothing.
  if (auto digest = TextDigest(args[Text], args[Mode], args[Form])) args.Write(Result, *digest);
  return true;
}

}  // namespace qv::actions
