// Ending the Windows session from a script word (qvExitWindows). Portable: the system calls
// are behind SessionEndSystem, so that the word-to-request mapping is tested without ending
// any session.
#pragma once

#include "frame/Keywords.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv::desktop {

// The session-end words, in their order.
enum class TExitStyles { LogOff, Reboot, ShutDown, PowerOff, Force, ForceIfhung, ExitDialog };
inline constexpr Keyword<TExitStyles> kExitWords[] = {
    {"LogOff", TExitStyles::LogOff},
    {"Reboot", TExitStyles::Reboot},
    {"ShutDown", TExitStyles::ShutDown},
    {"PowerOff", TExitStyles::PowerOff},
    {"Force", TExitStyles::Force},
    {"ForceIfhung", TExitStyles::ForceIfhung},
    {"ExitDialog", TExitStyles::ExitDialog},
};

// The session-end flags passed to the system.
namespace exitflags {
inline constexpr std::uint32_t kLogOff = 0x00, kShutDown = 0x01, kReboot = 0x02, kForce = 0x04,
                               kPowerOff = 0x08, kForceIfHung = 0x10;
}

// The word, matched over the whole text with ASCII letter case ignored; none for any other text.
std::optional<TExitStyles> ExitStyleOfWord(std::string_view word);

// The flags a style ends the session with; none for ExitDialog, which asks the shell instead.
std::optional<std::uint32_t> ExitFlagsOf(TExitStyles style);

// What ending the session needs from the system.
class SessionEndSystem {
 public:
  virtual ~SessionEndSystem() = default;
  // Enables the shutdown privilege where the system has one and asks the system to end the
  // session with `flags`; true when the system accepted.
  virtual bool ExitSession(std::uint32_t flags) = 0;
  // Sends the close message to the shell's desktop window, which opens the shell's own
  // shut-down dialog.
  virtual void OpenShutDownDialog() = 0;
};

// qvExitWindows: the request of the word, or nothing for a word that is not a session-end word.
void EndSessionByWord(std::string_view word, SessionEndSystem& system);

}  // namespace qv::desktop
