// nbExecAction and nbMessage: which ids run, what the messages do.
#include "frame/Catalogue.h"
#include "frame/Sync.h"
#include "tests/wine/FailureRecord.h"
#include "tests/wine/Session.h"

namespace qvtest {
namespace {

// A parameter array that faults on any read.
class UnreadableArray {
 public:
  UnreadableArray() : page_(VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS)) {}
  ~UnreadableArray() { VirtualFree(page_, 0, MEM_RELEASE); }
  const char* const* get() const { return static_cast<const char* const*>(page_); }

 private:
  void* page_;
};

TEST(ExecAction, IdsOutsideTheCatalogueAnswerFalseWithoutReadingTheArray) {
  Session s;
  UnreadableArray array;
  const auto past = static_cast<std::int32_t>(qv::kLastActionId) + 1;
  for (std::int32_t id : {0, past, past + 1, 1000, -1, INT32_MIN}) EXPECT_FALSE(s.plugin->Exec(id, array.get())) << id;
}

TEST(ExecAction, ActionsWithoutParametersDoNotReadTheArray) {
  Session s;
  UnreadableArray array;
  // A read of the array would end the process (an access violation, not an exception); each
  // action answers as it does with a readable array.
  const char* const readable[] = {nullptr};
  for (const char* name : {"qvDelMouseMonitor", "qvScreenSaverRun", "qvDeleteTrayIcon", "qvRefreshWindows"}) {
    const bool answer = s.plugin->Exec(s.IdOf(name), array.get());
    EXPECT_EQ(answer, s.plugin->Exec(s.IdOf(name), readable)) << name;
  }
}

TEST(ExecAction, NullParameterTextsReadAsEmpty) {
  Session s{{.script = ":OnMove\nReturn\n"}};
  const char* const params[] = {nullptr};
  EXPECT_TRUE(s.plugin->Exec(s.IdOf("qvSetOnMoveSize"), params));
  s.plugin->Message(5);
  EXPECT_TRUE(s.host.transcript.empty());
}

TEST(Message, UnknownCodesDoNothing) {
  Session s{{.script = ":OnMove\nReturn\n"}};
  ASSERT_TRUE(s.Run("qvSetOnMoveSize", {"OnMove"}));
  for (int code : {0, 3, 4, 6, 7, 100, -1, -5}) s.plugin->Message(code);
  EXPECT_TRUE(s.host.transcript.empty());
  s.plugin->Message(5);
  EXPECT_EQ(s.host.transcript, std::vector<std::string>{"GoSub \"OnMove\""});
}

// The host calls the plug-in on the thread that gave the start notice. A call from another
// thread breaks that rule: the test build records it where the plug-in reaches the host's
// services from there, and the action still answers.
TEST(HostThread, AnActionRunOffTheHostsThreadIsRecorded) {
  Session s;
  ExpectSystemFailure("QV_ON_HOST_THREAD");
  bool answered = false;
  qv::Thread([&] { answered = s.Run("qvConvertString", {"StrToAscii", "Hi", "[codes]"}); }).join();
  EXPECT_TRUE(answered);
  EXPECT_EQ(s.host.GetVar("[codes]"), "#72#105");
}

}  // namespace
}  // namespace qvtest
