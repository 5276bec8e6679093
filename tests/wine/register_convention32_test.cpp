// The host's register convention, which only the 32-bit boundary has: the substitute host's
// caller notices every breach of it, and every export of the plug-in keeps it.
#include "frame/Catalogue.h"
#include "tests/wine/Session.h"

extern "C" void callee_good();
extern "C" void callee_leaves_stack();
extern "C" void callee_pops_too_much();
extern "C" void callee_clobbers_ebx();
extern "C" void callee_clobbers_esi_edi();
extern "C" void callee_clobbers_ebp();

namespace qvtest {
namespace {

RegisterCall CallWithFive(void (*callee)()) {
  const std::uintptr_t stack[] = {1000, 10000};  // the 4th and 5th arguments
  RegisterCall call;
  call.eax = 1;
  call.edx = 10;
  call.ecx = 100;
  call.stackCount = 2;
  call.stack = stack;
  qvhost_call_register(reinterpret_cast<const void*>(callee), &call);
  return call;
}

TEST(RegisterConvention32, TheHostCallerPassesArgumentsInTheHostsOrder) {
  const RegisterCall call = CallWithFive(callee_good);
  EXPECT_EQ(call.result, 1u + 2 * 10 + 3 * 100 + 4 * 1000 + 5 * 10000);
  EXPECT_EQ(call.stackError, 0);
  EXPECT_EQ(call.clobbered, 0u);
}

TEST(RegisterConvention32, TheHostCallerNoticesEveryBreach) {
  EXPECT_EQ(CallWithFive(callee_leaves_stack).stackError, 4);
  EXPECT_EQ(CallWithFive(callee_pops_too_much).stackError, -4);
  EXPECT_EQ(CallWithFive(callee_clobbers_ebx).clobbered, 1u);
  EXPECT_EQ(CallWithFive(callee_clobbers_esi_edi).clobbered, 6u);
  EXPECT_EQ(CallWithFive(callee_clobbers_ebp).clobbered, 8u);
}

// Every export is called through the checking caller: Plugin::Call throws on any breach.
TEST(RegisterConvention32, EveryExportKeepsTheStackAndThePreservedRegisters) {
  Session s;
  EXPECT_NO_THROW(s.plugin->Init(s.window.Handle()));
  EXPECT_NO_THROW(s.plugin->Register(s.host));
  EXPECT_NO_THROW(s.plugin->RegisterOptional(s.host));
  for (int code : {0, 1, 2, 3, 4, 5, 6, -1}) EXPECT_NO_THROW(s.plugin->Message(code)) << code;
  const auto last = static_cast<std::int32_t>(qv::kLastActionId);
  for (std::int32_t id : {0, 1, 44, last, last + 1, -1}) EXPECT_NO_THROW(s.plugin->Exec(id, {"", "", "", "", "", "", ""}));
}

}  // namespace
}  // namespace qvtest
