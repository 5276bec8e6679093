#include "windows/WindowTexts.h"

#include "frame/Keywords.h"
#include "frame/ScriptTexts.h"

namespace qv::windows {

std::optional<TStyles> StyleOfWord(std::string_view word) {
  return FindKeyword(kStyleWords, word);
}

bool IsStyleWord(std::string_view word, TStyles style) { return StyleOfWord(word) == style; }

int ShowCommandOfState(std::string_view word) {
  const auto style = StyleOfWord(word);
  if (!style) return kSwHide;
  switch (*style) {
    case TStyles::Hide: return kSwHide;
    case TStyles::Show: return kSwShow;
    case TStyles::ShowNoActive: return kSwShowNa;
    case TStyles::Restore: return kSwRestore;
    case TStyles::RestoreNoActive: return kSwShowNoActivate;
    case TStyles::Maximized: return kSwShowMaximized;
    case TStyles::Minimized: return kSwShowMinimized;
    default: return kSwHide;
  }
}

int ShowWindowCommandOfState(std::string_view word) {
  return IsStyleWord(word, TStyles::Normal) ? kSwShowNormal : ShowCommandOfState(word);
}

StateTest StateTestOfWord(std::string_view word) {
  const auto style = StyleOfWord(word);
  if (!style) return StateTest::None;
  switch (*style) {
    case TStyles::Maximized: return StateTest::Maximized;
    case TStyles::Minimized: return StateTest::Minimized;
    case TStyles::Present: return StateTest::Present;
    case TStyles::Visible: return StateTest::Visible;
    case TStyles::Enabled: return StateTest::Enabled;
    default: return StateTest::None;
  }
}

TPos PosModeOfWord(std::string_view word) { return FindKeyword(kPosWords, word).value_or(TPos::PubPos); }

std::optional<TEffects> EffectOfWord(std::string_view word) {
  return FindKeyword(kEffectWords, word);
}

std::optional<DockTarget> DockTargetOfWord(std::string_view word) { return FindKeyword(kDockTargetWords, word); }

std::uint32_t EffectFlagsOfWord(std::string_view word) {
  const auto effect = EffectOfWord(word);
  if (!effect) return 0;
  switch (*effect) {
    case TEffects::SlideLeft: return kAwSlide | kAwHorNegative;
    case TEffects::SlideRight: return kAwSlide | kAwHorPositive;
    case TEffects::SlideTop: return kAwSlide | kAwVerNegative;
    case TEffects::SlideDown: return kAwSlide | kAwVerPositive;
    case TEffects::Center: return kAwCenter;
    case TEffects::Fade: return kAwBlend;
  }
  return 0;
}

AnimationPlan PlanAnimation(std::string_view effect, std::string_view duration, bool show, bool repaint) {
  AnimationPlan plan;
  std::int32_t ms;
  if (!TryTextToInt(duration, ms) || effect.empty()) return plan;
  plan.duration = ms > 10000 ? 10000u : ms < 0 ? 0u : static_cast<std::uint32_t>(ms);
  plan.flags = EffectFlagsOfWord(effect);
  if (!show) plan.flags |= kAwHide;
  plan.run = plan.flags != 0;
  plan.repaint = plan.run && repaint;
  return plan;
}

std::uint8_t AlphaOfLevel(std::int32_t level) {
  if (level > 100) level = 100;
  if (level < 0) level = 0;
  return static_cast<std::uint8_t>(level * 255 / 100);
}

std::int32_t WrappingSum(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrappingDifference(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t Box::Width() const { return WrappingDifference(right, left); }
std::int32_t Box::Height() const { return WrappingDifference(bottom, top); }

WindowPosPlan PlanWindowPos(std::string_view left, std::string_view top, std::string_view width,
                            std::string_view height, std::string_view zOrderWord, std::string_view sizeModeWord,
                            const Box& outer, const Box& client) {
  WindowPosPlan plan;
  plan.x = outer.left;
  plan.y = outer.top;
  if (left.empty() && top.empty()) {
    plan.flags |= kSwpNoMove;
  } else {
    TryTextToInt(left, plan.x);  // empty or not a number: the current left stays
    TryTextToInt(top, plan.y);
  }

  std::int32_t cx, cy;
  if (TryTextToInt(width, cx) && TryTextToInt(height, cy)) {
    if (IsStyleWord(sizeModeWord, TStyles::ClientSize)) {
      cx = WrappingSum(cx, WrappingDifference(outer.Width(), client.Width()));
      cy = WrappingSum(cy, WrappingDifference(outer.Height(), client.Height()));
    }
    plan.cx = cx;
    plan.cy = cy;
  } else {
    plan.flags |= kSwpNoSize;
  }
  plan.topmost = IsStyleWord(zOrderWord, TStyles::AlwaysOnTop);
  return plan;
}

MovePlan PlanCustomWindowPos(std::string_view left, std::string_view top, std::string_view width,
                             std::string_view height, std::string_view modeWord, const Box& outer,
                             const Box& client, const PublicationOrigin& origin) {
  const bool screen = PosModeOfWord(modeWord) == TPos::ScreenPos;
  auto coordinate = [&](std::string_view given, const std::function<std::string()>& base, std::int32_t current) {
    std::int32_t value, offset = 0;
    if (given.empty() || !TryTextToInt(given, value)) return current;
    if (!screen && !TryTextToInt(base(), offset)) return current;
    return WrappingSum(value, offset);
  };
  auto extent = [](std::string_view given, std::int32_t outerSize, std::int32_t clientSize) {
    std::int32_t value;
    if (given.empty() || !TryTextToInt(given, value)) return outerSize;
    return WrappingSum(value, WrappingDifference(outerSize, clientSize));
  };
  MovePlan plan;
  plan.x = coordinate(left, origin.left, outer.left);
  plan.y = coordinate(top, origin.top, outer.top);
  plan.width = extent(width, outer.Width(), client.Width());
  plan.height = extent(height, outer.Height(), client.Height());
  return plan;
}

}  // namespace qv::windows
