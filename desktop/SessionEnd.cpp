#include "desktop/SessionEnd.h"

#include "frame/Keywords.h"
#include "frame/ScriptTexts.h"

#include <array>

namespace qv::desktop {
std::optional<TExitStyles> ExitStyleOfWord(std::string_view word) {
  return FindKeyword(kExitWords, word);
}

std::optional<std::uint32_t> ExitFlagsOf(TExitStyles style) {
  using namespace exitflags;
  switch (style) {
    case TExitStyles::LogOff: return kLogOff | kForce;
    case TExitStyles::Reboot: return kReboot | kForce;
    case TExitStyles::ShutDown: return kShutDown | kForce;
    case TExitStyles::PowerOff: return kPowerOff | kForce;
    case TExitStyles::Force: return kLogOff | kForce;
    case TExitStyles::ForceIfhung: return kLogOff | kForce | kForceIfHung;
    case TExitStyles::ExitDialog: break;
  }
  return std::nullopt;
}

void EndSessionByWord(std::string_view word, SessionEndSystem& system) {
  const auto style = ExitStyleOfWord(word);
  if (!style) return;
  if (const auto flags = ExitFlagsOf(*style))
    system.ExitSession(*flags);  // a refusal is not reported
  else
    system.OpenShutDownDialog();
}

}  // namespace qv::desktop
