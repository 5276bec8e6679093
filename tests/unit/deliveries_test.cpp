// A feature's deliveries one at a time: an event caused inside a delivery waits for it to
// return, in order, none lost; a stop drops what waits; an exception leaves the queue usable.
#include "frame/Deliveries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv {
namespace {

// A delivery that writes "<n" when it starts and "n>" when it returns, and inside itself causes
// the events `inner` names (each delivered the same way, with no events of its own).
struct Log {
  Deliveries deliveries;
  std::string text;
  int depth = 0, deepest = 0;

  void Event(int n, std::initializer_list<int> inner = {}) {
    deliveries.Deliver([this, n, inner = std::vector<int>(inner)] {
      ++depth;
      deepest = std::max(deepest, depth);
      text += "<" + std::to_string(n);
      for (int i : inner) Event(i);
      text += std::to_string(n) + ">";
      --depth;
    });
  }
};

TEST(Deliveries, EventsCausedInsideADeliveryRunAfterItInOrder) {
  struct Case {
    std::initializer_list<int> inner;
    const char* expected;
  };
  const Case cases[] = {
      {{}, "<11>"},
      {{2}, "<11><22>"},
      {{2, 3, 4}, "<11><22><33><44>"},
  };
  for (const Case& c : cases) {
    Log log;
    log.Event(1, c.inner);
    EXPECT_EQ(log.text, c.expected);
    EXPECT_EQ(log.deepest, 1);
    EXPECT_FALSE(log.deliveries.Running());
    EXPECT_EQ(log.deliveries.Waiting(), 0u);
  }
}

TEST(Deliveries, AChainOfCausesRunsOneAfterAnotherWithoutNesting) {
  Log log;
  int left = 100;
  std::function<void()> cause = [&] {
    log.deliveries.Deliver([&] {
      ++log.depth;
      log.deepest = std::max(log.deepest, log.depth);
      if (--left > 0) cause();  // each delivery causes the next one
      --log.depth;
    });
  };
  cause();
  EXPECT_EQ(left, 0);
  EXPECT_EQ(log.deepest, 1);
}

TEST(Deliveries, ADeliveryNowRunsAtOnceEvenInsideAnotherAndWhatComesMeanwhileWaits) {
  Log log;
  log.deliveries.Now([&] {
    log.text += "<now";
    log.Event(1);  // comes while the action's own delivery runs
    log.text += "now>";
  });
  EXPECT_EQ(log.text, "<nownow><11>");
  log.text.clear();
  log.deliveries.Deliver([&] {
    log.text += "<1";
    log.deliveries.Now([&] { log.text += "(now)"; });  // an action inside the subroutine
    log.text += "1>";
  });
  EXPECT_EQ(log.text, "<1(now)1>");
}

TEST(Deliveries, AStopInsideADeliveryDropsWhatWaitsAndLaterEventsRunAgain) {
  Log log;
  log.deliveries.Deliver([&] {
    log.Event(2);
    log.Event(3);
    log.deliveries.Drop();  // the feature stops: 2 and 3 are never delivered
    log.text += "stopped,";
  });
  EXPECT_EQ(log.text, "stopped,");
  log.Event(4);  // started again
  EXPECT_EQ(log.text, "stopped,<44>");
}

TEST(Deliveries, AnExceptionOutOfADeliveryDropsWhatWaitsAndTheNextEventRuns) {
  Log log;
  EXPECT_THROW(log.deliveries.Deliver([&] {
    log.Event(2);
    throw std::runtime_error("out of memory");
  }),
               std::runtime_error);
  EXPECT_FALSE(log.deliveries.Running());
  EXPECT_EQ(log.deliveries.Waiting(), 0u);
  log.Event(3);
  EXPECT_EQ(log.text, "<33>");
}

}  // namespace
}  // namespace qv
