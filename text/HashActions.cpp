// The miscellaneous group: digests of files and of texts.
#include "frame/Action.h"
#include "frame/ErrorTexts.h"
#include "frame/HostServices.h"
#include "frame/PathTests.h"
#include "frame/Keywords.h"
#include "text/Crc32.h"
#include "text/FileHashWin32.h"
#include "text/Md5.h"

namespace qv {
bool actions::qvGetFileHash(const ActionArgs<params::qvGetFileHash>& args) {
  using enum params::qvGetFileHash;
  const char* path = args.c_str(File);
  const char* variable = args.c_str(Result);
  if (!*variable) return true;  // nowhere to write: nothing is computed
  if (!IsExistingFile(path)) {
    host::SetLastError(errors::kFileNotFound);
    return false;
  }
  try {
    if (auto text = FileHash(path, args[Mode])) host::SetVar(variable, text->c_str());
    return true;
  } catch (const THashReadError&) {
    host::SetLastError(errors::kFileReadFailed);
    return false;
  }
}

bool actions::qvGetStringHash(const ActionArgs<params::qvGetStringHash>& args) {
  using enum params::qvGetStringHash;
  const std::string_view text = args[Text];
  const char* variable = args.c_str(Result);
  if (text.empty() || !*variable) return true;
  enum class Engine { Md5, Crc32 };
  static constexpr Keyword<Engine> kModes[] = {{"MD5", Engine::Md5}, {"CRC32", Engine::Crc32}};
  const std::optional<Engine> engine = FindKeyword(kModes, args[Mode]);
  if (engine == Engine::Md5) {
    host::SetVar(variable, DigestToHex(Md5OfText(text)).c_str());
  } else if (engine == Engine::Crc32) {
    const std::uint32_t crc = Crc32OfBuffer(text.data(), text.size());
    host::SetVar(variable, (SameTextAscii(args[Form], "Int") ? Crc32ToDecimal(crc) : Crc32ToHex(crc)).c_str());
  }
  return true;
}

}  // namespace qv
