// The boundary with the host: text ownership and registration.
#include "frame/Catalogue.h"
#include "tests/support/catalogue_listing.h"
#include "tests/wine/Session.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace qvtest {
namespace {

TEST(InitPlugIn, WritesThreeNewGlobalBlocks) {
  Session s;
  char* title = nullptr;
  char* author = nullptr;
  char* description = nullptr;
  auto address = [](void* p) { return reinterpret_cast<std::uintptr_t>(p); };
  s.plugin->Call("nbInitPlugIn", address(s.window.Handle()), address(&title), address(&author), {address(&description)});
  for (char* text : {title, author, description}) {
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(GlobalSize(text), std::strlen(text) + 1);  // a global block, terminated, no slack
    EXPECT_EQ(GlobalHandle(text), static_cast<HGLOBAL>(text));
  }
  EXPECT_STREQ(title, "zoVerudoduz 1.0b");
  EXPECT_GT(std::strlen(author), 0u);
  EXPECT_EQ(FromCp1251(description), "Некоторые простые функции.");
  for (char* text : {title, author, description}) EXPECT_EQ(GlobalFree(text), nullptr);
}

TEST(InitPlugIn, ReplacesBlocksTheHostPassesIn) {
  Session s;
  auto address = [](void* p) { return reinterpret_cast<std::uintptr_t>(p); };
  // Blocks large enough that a copy written into them in place would still fit.
  char* slots[3];
  for (char*& slot : slots) slot = qvhost::NewGlobalText(std::string(200, 'x'));
  s.plugin->Call("nbInitPlugIn", 0, address(&slots[0]), address(&slots[1]), {address(&slots[2])});
  EXPECT_STREQ(slots[0], "zoVerudoduz 1.0b");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(GlobalSize(slots[i]), std::strlen(slots[i]) + 1) << i;  // a new block, not written in place
    GlobalFree(slots[i]);
  }
  EXPECT_EQ(s.host.MainWindow(), s.window.Handle());
}

TEST(RegisterPlugIn, MakesTheCallsOfTheCatalogueInOrder) {
  Session s;
  const auto reference = CatalogueListing();
  ASSERT_EQ(s.host.catalogue.size(), reference.size());
  for (std::size_t i = 0; i < reference.size(); ++i) {
    const auto& got = s.host.catalogue[i];
    const auto& want = reference[i];
    SCOPED_TRACE("row " + std::to_string(i + 1) + " " + got.name);
    EXPECT_EQ(std::to_string(got.id), want[0]);
    EXPECT_EQ(FromCp1251(got.name), want[1]);
    EXPECT_EQ(ToCp1251(want[4]), got.hint);  // byte for byte in code page 1251
    EXPECT_EQ(std::to_string(got.count), want[2]);
    EXPECT_EQ(got.lastIndex, got.count > 0 ? got.count - 1 : 0);
    std::string kinds;
    for (std::uint8_t k : got.kinds) kinds += (kinds.empty() ? "" : ",") + std::to_string(k);
    EXPECT_EQ(kinds, want[3]);
  }
  EXPECT_EQ(s.host.secondEntryCalls, 0);
}

TEST(RegisterPlugIn, SecondRegistrationRegistersAgainAndNeverCallsTheSecondEntry) {
  Session s;
  auto address = [](void* p) { return reinterpret_cast<std::uintptr_t>(p); };
  s.host.catalogue.clear();
  s.plugin->Call("nbRegisterPlugIn", address(reinterpret_cast<void*>(&qvhost_AddAction)), 0,
                 address(reinterpret_cast<void*>(&qvhost_GetVar)), {address(reinterpret_cast<void*>(&qvhost_SetVar))});
  EXPECT_EQ(s.host.catalogue.size(), CatalogueListing().size());
  EXPECT_EQ(s.host.secondEntryCalls, 0);
}

}  // namespace
}  // namespace qvtest
