// The markers of frame/SystemCalls.h take only the kind of answer they are for: anything else
// does not compile (the concepts say which).
#include "frame/SystemCalls.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace qv::failure {
namespace {

using Bool = int;                   // BOOL
using Hresult = long;               // HRESULT
using Dword = unsigned long;        // DWORD: an error code or a count
using Handle = void*;               // HANDLE, HWND, HHOOK...
using Atom = unsigned short;        // ATOM
using UintPtr = std::uintptr_t;     // a timer's UINT_PTR

static_assert(YesNoAnswer<Bool> && YesNoAnswer<bool> && YesNoAnswer<Handle> && YesNoAnswer<Atom> &&
              YesNoAnswer<unsigned int> && YesNoAnswer<const char*>);
static_assert(!YesNoAnswer<Hresult> && !YesNoAnswer<Dword>, "an HRESULT or a DWORD is no yes/no answer");
static_assert(std::is_same_v<UintPtr, unsigned long> || YesNoAnswer<UintPtr>);
static_assert(HresultAnswer<Hresult> && !HresultAnswer<Bool> && !HresultAnswer<bool> && !HresultAnswer<Dword> &&
              !HresultAnswer<Handle>);
static_assert(ErrorCodeAnswer<Dword> && ErrorCodeAnswer<Hresult> && ErrorCodeAnswer<int> && !ErrorCodeAnswer<bool> &&
              !ErrorCodeAnswer<Handle>);
static_assert(CountAnswer<Dword> && !CountAnswer<Bool> && !CountAnswer<bool> && !CountAnswer<Hresult> &&
              !CountAnswer<Handle>, "a length is a DWORD: no BOOL, HRESULT or handle");
static_assert(LookupAnswer<Handle> && LookupAnswer<Bool> && LookupAnswer<Dword> && !LookupAnswer<Hresult> &&
              !LookupAnswer<bool>, "a lookup answers a handle, a BOOL or an attribute word");

TEST(Markers, GiveTheAnswerBackUnchanged) {
  EXPECT_EQ(YesNo(Bool{5}), 5);
  EXPECT_EQ(HresultOnly(Hresult{-2147467259L}), -2147467259L);
  EXPECT_EQ(CodeOnly(Dword{5}), 5u);
}

}  // namespace
}  // namespace qv::failure
