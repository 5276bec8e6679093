// Fuzzes the desktop texts: session-end words, font descriptions, balloon icon words, the tray
// record and dialog placement. Any text is either understood or ignored, and nothing written
// leaves its field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "tests/support/system_colors_stub.h"
#include "desktop/DialogState.h"
#include "desktop/SessionEnd.h"
#include "desktop/TrayRecord.h"

namespace {

using qvtest::StubSystemColors;

class CountingSystem final : public qv::desktop::SessionEndSystem {
 public:
  int calls = 0;
  bool ExitSession(std::uint32_t) override { return ++calls, false; }
  void OpenShutDownDialog() override { ++calls; }
};

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const StubSystemColors colors;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  // Up to seven texts separated by 0x01.
  std::string_view p[7];
  std::size_t start = 0;
  for (auto& part : p) {
    if (start > all.size()) break;
    const std::size_t end = std::min(all.find('\x01', start), all.size());
    part = all.substr(start, end - start);
    start = end + 1;
  }

  CountingSystem system;
  qv::desktop::EndSessionByWord(p[0], system);
  Check(system.calls == (qv::desktop::ExitStyleOfWord(p[0]) ? 1 : 0));

  qv::desktop::DialogState s;
  s.PrepareFontDialog(p[0], p[1], p[2], p[3], p[4], 96, colors, qv::desktop::FallbackDialogFont);
  Check(s.dialogFont.faceName[31] == '\0');
  Check(s.dialogFont.weight == 0 || s.dialogFont.weight == 700);
  qv::desktop::ChosenFont chosen;
  chosen.font = s.dialogFont;
  chosen.pointSizeTenths = static_cast<int>(size) * 7 - 100;
  chosen.color = static_cast<std::uint32_t>(size * 2654435761u) & 0xFFFFFF;
  const qv::desktop::FontDescription d = s.EndFontDialog(chosen, colors);
  Check(d.face.size() <= 31);
  Check(qv::desktop::ParseStyleText(d.style).bold == (s.dialogFont.weight >= 500) || d.face.empty());

  s.BeginColorDialog(p[5], p[5], p[6], colors);
  const qv::desktop::DialogOrigin o = s.TakeOrigin(300, 200, 1024, 768);
  (void)o;
  Check(s.dialogX.empty() && s.dialogY.empty());

  qv::desktop::TrayIconRecord r;
  qv::desktop::FillNewIcon(r, 1, 2, p[1]);
  qv::desktop::FillBalloon(r, p[2], p[3], qv::desktop::BalloonIconKind(p[4]));
  Check(r.tip[127] == '\0' && r.info[255] == '\0' && r.infoTitle[63] == '\0');
  Check(r.infoFlags <= 4 && r.size == sizeof r && r.id == 10);
  return 0;
}
