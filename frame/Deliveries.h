// A long-lived feature's deliveries into the publication, one at a time. A delivery plays the
// publication's subroutine; the subroutine may cause the feature's event again (copy to the
// clipboard inside the clipboard subroutine, click inside the mouse subroutine, move the main
// window inside the move subroutine) or pump messages that carry it (a dialog it opens). Such
// an event is not delivered inside the running delivery: it waits, and runs once the running
// one has returned, in the order the events came; none is lost. When the feature stops, what
// still waits is dropped, so a stopped feature delivers nothing more.
//
// One object for each feature, touched only on the host's thread. Portable: no Windows calls.
#pragma once

#include <deque>
#include <functional>
#include <utility>

namespace qv {

class Deliveries {
 public:
  using Delivery = std::function<void()>;

  Deliveries() = default;
  Deliveries(const Deliveries&) = delete;
  Deliveries& operator=(const Deliveries&) = delete;

  // Runs `delivery` now when none of this feature runs; otherwise after the running one (and
  // those waiting before it) have returned. The first caller runs the queue until it is empty.
  void Deliver(Delivery delivery) {
    waiting_.push_back(std::move(delivery));
    if (!running_) Run({});
  }

  // Runs `delivery` at once, also inside a running one: what an action delivers before it
  // returns (a search in the foreground). What comes meanwhile waits for it as for any other.
  void Now(const Delivery& delivery) {
    if (running_)
      delivery();
    else
      Run(delivery);
  }

  // The feature stops: nothing that waits is delivered. A delivery that runs now goes on.
  void Drop() { std::deque<Delivery>().swap(waiting_); }

  bool Running() const { return running_; }
  std::size_t Waiting() const { return waiting_.size(); }

 private:
  // Runs `first` (if any), then what waits, until nothing does.
  void Run(const Delivery& first) {
    running_ = true;
    struct Done {  // an exception out of a delivery drops what waits, and the next event runs
      Deliveries& self;
      ~Done() {
        if (self.running_) self.Drop();
        self.running_ = false;
      }
    } done{*this};
    if (first) first();
    while (!waiting_.empty()) {
      Delivery next = std::move(waiting_.front());
      waiting_.pop_front();
      next();
    }
    running_ = false;
  }

  bool running_ = false;
  std::deque<Delivery> waiting_;
};

}  // namespace qv
