// The texts the window actions read and write: window handles, the state words of `TStyles`,
// the coordinate and effect words of the custom-window actions, transparency levels, and the
// placement a window action asks for. Portable: no Windows calls; the Win32 layer carries the
// plans out.
#pragma once

#include "frame/Keywords.h"
#include "frame/ScriptTexts.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv::windows {

// ---- State words (`TStyles`) ------------------------------------------------------------------

enum class TStyles {
  Hide,
  Show,
  ShowNoActive,
  Restore,
  RestoreNoActive,
  Maximized,
  Minimized,
  Normal,
  Close,
  Present,
  Visible,
  Enabled,
  ClientSize,
  AlwaysOnTop,
};

inline constexpr Keyword<TStyles> kStyleWords[] = {
    {"Hide", TStyles::Hide},
    {"Show", TStyles::Show},
    {"ShowNoActive", TStyles::ShowNoActive},
    {"Restore", TStyles::Restore},
    {"RestoreNoActive", TStyles::RestoreNoActive},
    {"Maximized", TStyles::Maximized},
    {"Minimized", TStyles::Minimized},
    {"Normal", TStyles::Normal},
    {"Close", TStyles::Close},
    {"Present", TStyles::Present},
    {"Visible", TStyles::Visible},
    {"Enabled", TStyles::Enabled},
    {"ClientSize", TStyles::ClientSize},
    {"AlwaysOnTop", TStyles::AlwaysOnTop},
};

// The member named by the whole word, ASCII letters in any case; nothing for any other text.
std::optional<TStyles> StyleOfWord(std::string_view word);
bool IsStyleWord(std::string_view word, TStyles style);

// The system's show commands.
enum ShowCommand : int {
  kSwHide = 0,
  kSwShowNormal = 1,
  kSwShowMinimized = 2,
  kSwShowMaximized = 3,
  kSwShowNoActivate = 4,
  kSwShow = 5,
  kSwShowNa = 8,
  kSwRestore = 9,
};

// The show command of a state word for the custom windows: Hide ... Minimized as named, every
// other word (Normal and Close included) hides.
int ShowCommandOfState(std::string_view word);

// The show command `qvShowWindow` uses: as ShowCommandOfState, but Normal shows the window
// normally. (Close is not a show command: the caller sends the close request.)
int ShowWindowCommandOfState(std::string_view word);

// The state a word asks `qvIsWindow` and `qvIsCustomWindow` to test (TestNamedWindow).
enum class StateTest { None, Maximized, Minimized, Present, Visible, Enabled };
StateTest StateTestOfWord(std::string_view word);

// ---- Coordinate and effect words of the custom windows ----------------------------------------

enum class TPos { ScreenPos, PubPos };
inline constexpr Keyword<TPos> kPosWords[] = {{"ScreenPos", TPos::ScreenPos}, {"PubPos", TPos::PubPos}};
TPos PosModeOfWord(std::string_view word);  // anything but ScreenPos is PubPos

enum class TEffects { SlideLeft, SlideRight, SlideTop, SlideDown, Center, Fade };
inline constexpr Keyword<TEffects> kEffectWords[] = {
    {"SlideLeft", TEffects::SlideLeft}, {"SlideRight", TEffects::SlideRight}, {"SlideTop", TEffects::SlideTop},
    {"SlideDown", TEffects::SlideDown}, {"Center", TEffects::Center},         {"Fade", TEffects::Fade},
};
std::optional<TEffects> EffectOfWord(std::string_view word);

// Where `qvShowInRectangle` puts a custom window when its target names no publication object:
// into the main window, or back onto the desktop. Any other word leaves the window as it is.
enum class DockTarget { MainWindow, Desktop };
inline constexpr Keyword<DockTarget> kDockTargetWords[] = {{"MainWindow", DockTarget::MainWindow},
                                                           {"DeskTop", DockTarget::Desktop}};
std::optional<DockTarget> DockTargetOfWord(std::string_view word);

// AnimateWindow flags.
enum AnimateFlags : std::uint32_t {
  kAwHorPositive = 0x1,
  kAwHorNegative = 0x2,
  kAwVerPositive = 0x4,
  kAwVerNegative = 0x8,
  kAwCenter = 0x10,
  kAwHide = 0x10000,
  kAwSlide = 0x40000,
  kAwBlend = 0x80000,
};
std::uint32_t EffectFlagsOfWord(std::string_view word);  // 0 for a word outside the list

// What `qvAnimateCustomWindow` does once it has a live window: nothing (`run` false: the
// duration is not an integer text, the effect is empty, or an unknown effect is to show), or
// AnimateWindow(duration clamped to 0..10000 ms, flags) and then, if `repaint`, a repaint of
// every window.
struct AnimationPlan {
  bool run = false;
  std::uint32_t duration = 0;
  std::uint32_t flags = 0;
  bool repaint = false;
};
AnimationPlan PlanAnimation(std::string_view effect, std::string_view duration, bool show, bool repaint);

// ---- Transparency ------------------------------------------------------------------------------

// The layered alpha byte of an opacity level: levels above 100 count as 100 and levels below 0
// as 0; (level * 255) / 100 truncated.
std::uint8_t AlphaOfLevel(std::int32_t level);

// ---- Placement --------------------------------------------------------------------------------

struct Box {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  std::int32_t Width() const;   // right - left, wrapping like 32-bit arithmetic
  std::int32_t Height() const;  // bottom - top
};

// SetWindowPos flags.
enum PlacementFlags : std::uint32_t { kSwpNoSize = 0x1, kSwpNoMove = 0x2 };

// The SetWindowPos call `qvSetWindowPos` makes for its parameters 2 to 7, given the window's
// outer and client rectangles.
struct WindowPosPlan {
  bool topmost = false;  // HWND_TOPMOST, else HWND_NOTOPMOST
  std::int32_t x = 0, y = 0, cx = 0, cy = 0;
  std::uint32_t flags = 0;
};
WindowPosPlan PlanWindowPos(std::string_view left, std::string_view top, std::string_view width,
                            std::string_view height, std::string_view zOrderWord, std::string_view sizeModeWord,
                            const Box& outer, const Box& client);

// The publication's position on the screen, as the host's variables [PubLeft] and [PubTop] give
// it: each is read only when a publication-relative coordinate needs it.
struct PublicationOrigin {
  std::function<std::string()> left, top;
};

// The MoveWindow call `qvSetCustomWindowPos` makes for its parameters 2 to 6.
struct MovePlan {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
};
MovePlan PlanCustomWindowPos(std::string_view left, std::string_view top, std::string_view width,
                             std::string_view height, std::string_view modeWord, const Box& outer,
                             const Box& client, const PublicationOrigin& origin);

// 32-bit wrap-around arithmetic, as the system's integers give it.
std::int32_t WrappingSum(std::int32_t a, std::int32_t b);
std::int32_t WrappingDifference(std::int32_t a, std::int32_t b);

}  // namespace qv::windows
