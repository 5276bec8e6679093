// The boundary with the host: calling convention, text ownership, registration.
#include "frame/Catalogue.h"
#include "tests/support/catalogue_listing.h"
#include "tests/wine/Session.h"

#include <cstring>
#include <fstream>
#include <sstream>

extern "C" void callee_good();
extern "C" void callee_leaves_stack();
extern "C" void callee_pops_too_much();
extern "C" void callee_clobbers_ebx();
extern "C" void callee_clobbers_esi_edi();
extern "C" void callee_clobbers_ebp();

namespace qvtest {
namespace {

RegisterCall CallWithFive(void (*callee)()) {
  const std::uint32_t stack[] = {1000, 10000};  // the 4th and 5th arguments
  RegisterCall call;
  call.eax = 1;
  call.edx = 10;
  call.ecx = 100;
  call.stackCount = 2;
  call.stack = stack;
  qvhost_call_register(reinterpret_cast<const void*>(callee), &call);
  return call;
}

TEST(Convention, TheHostCallerPassesArgumentsInTheHostsOrder) {
  const RegisterCall call = CallWithFive(callee_good);
  EXPECT_EQ(call.result, 1u + 2 * 10 + 3 * 100 + 4 * 1000 + 5 * 10000);
  EXPECT_EQ(call.stackError, 0);
  EXPECT_EQ(call.clobbered, 0u);
}

TEST(Convention, TheHostCallerNoticesEveryBreach) {
  EXPECT_EQ(CallWithFive(callee_leaves_stack).stackError, 4);
  EXPECT_EQ(CallWithFive(callee_pops_too_much).stackError, -4);
  EXPECT_EQ(CallWithFive(callee_clobbers_ebx).clobbered, 1u);
  EXPECT_EQ(CallWithFive(callee_clobbers_esi_edi).clobbered, 6u);
  EXPECT_EQ(CallWithFive(callee_clobbers_ebp).clobbered, 8u);
}

// Every export is called through the checking caller: Plugin::Call throws on any breach.
TEST(Convention, EveryExportKeepsTheStackAndThePreservedRegisters) {
  Session s;
  EXPECT_NO_THROW(s.plugin->Init(s.window.Handle()));
  EXPECT_NO_THROW(s.plugin->Register(s.host));
  EXPECT_NO_THROW(s.plugin->RegisterOptional(s.host));
  for (int code : {0, 1, 2, 3, 4, 5, 6, -1}) EXPECT_NO_THROW(s.plugin->Message(code)) << code;
  const auto last = static_cast<std::int32_t>(qv::kLastActionId);
  for (std::int32_t id : {0, 1, 44, last, last + 1, -1}) EXPECT_NO_THROW(s.plugin->Exec(id, {"", "", "", "", "", "", ""}));
}

TEST(InitPlugIn, WritesThreeNewGlobalBlocks) {
  Session s;
  char* title = nullptr;
  char* author = nullptr;
  char* description = nullptr;
  auto address = [](void* p) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p)); };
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
  auto address = [](void* p) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p)); };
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
  auto address = [](void* p) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p)); };
  s.host.catalogue.clear();
  s.plugin->Call("nbRegisterPlugIn", address(reinterpret_cast<void*>(&qvhost_AddAction)), 0,
                 address(reinterpret_cast<void*>(&qvhost_GetVar)), {address(reinterpret_cast<void*>(&qvhost_SetVar))});
  EXPECT_EQ(s.host.catalogue.size(), CatalogueListing().size());
  EXPECT_EQ(s.host.secondEntryCalls, 0);
}

}  // namespace
}  // namespace qvtest
