// The Wine test programs' main: Google Test with the failure record's check after every case.
#include "tests/wine/FailureRecord.h"

#include "host/FailureRecord.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace qvtest {
namespace {

std::vector<std::string> g_expected;

class FailureRecordCheck : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override {
    g_expected.clear();
    static_cast<void>(record_.TakeNew());  // what came before the case is not its own
  }
  // Runs before the result printer, so that the case shows as failed.
  void OnTestEnd(const testing::TestInfo&) override {
    std::vector<std::string> unseen = g_expected;
    for (const qvhost::RecordedFailure& failure : record_.TakeNew()) {
      if (qvhost::IsExpected(failure, g_expected)) {
        std::printf("expected system failure: %s\n", failure.Text().c_str());
        std::erase(unseen, failure.call);
      } else if (qvhost::IsMachineMade(failure)) {
        std::printf("tolerated system failure: %s\n", failure.Text().c_str());
      } else {
        ADD_FAILURE() << "unexpected system failure: " << failure.Text();
      }
    }
    for (const std::string& call : unseen) ADD_FAILURE() << "expected a failure of " << call << ", none recorded";
  }

 private:
  qvhost::FailureRecord record_;  // named before any plug-in loads
};

}  // namespace

void ExpectSystemFailure(std::string call) { g_expected.push_back(std::move(call)); }

}  // namespace qvtest

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
  listeners.Append(new qvtest::FailureRecordCheck);
  if (printer) listeners.Append(printer);
  return RUN_ALL_TESTS();
}
