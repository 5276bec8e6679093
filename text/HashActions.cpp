// The miscellaneous group: digests of files and of texts.
#include "frame/Action.h"
#include "frame/ErrorTexts.h"
#include "frame/HostServices.h"
#include "frame/PathTests.h"
#include "frame/Keywords.h"
#include "text/Crc32.h"
#include "text/FileHashWin32.h"
#include "text/Md5.h"

namespace qv::actions {
bool qvGetFileHash(const ActionArgs<params::qvGetFileHash>& args) {
  using enum params::qvGetFileHash;
  const char* path = args.c_str(File);
  if (!args.Wanted(Result)) return true;
  if (!IsExistingFile(path)) {
    host::SetLastError(errors::kFileNotFound);
    return false;
  }
  try {
    if (auto text = FileHash(path, args[Mode])) args.Write(Result, *text);
    return true;
  } catch (const THashReadError&) {
    host::SetLastError(errors::kFileReadFailed);
    return false;
  }
}

bool qvGetStringHash(const ActionArgs<params::qvGetStringHash>& args) {
  using enum params::qvGetStringHash;
  const std::string_view text = args[Text];
  if (text.empty() || !args.Wanted(Result)) return true;
  enum class Engine { Md5, Crc32 };
  static constexpr Keyword<Engine> kModes[] = {{"MD5", Engine::Md5}, {"CRC32", Engine::Crc32}};
  const std::optional<Engine> engine = FindKeyword(kModes, args[Mode]);
  if (engine == Engine::Md5) {
    args.Write(Result, DigestToHex(Md5OfText(text)));
  } else if (engine == Engine::Crc32) {
    const std::uint32_t crc = Crc32OfBuffer(text.data(), text.size());
    args.Write(Result, SameTextAscii(args[Form], "Int") ? Crc32ToDecimal(crc) : Crc32ToHex(crc));
  }
  return true;
}

}  // namespace qv::actions
