// The object a long-lived feature runs now (a monitor, a viewer), shared with the handlers of
// its windows. A handler holds it for as long as it runs, so that a script line it plays may
// stop the feature or start it anew without freeing what the handler still uses; after every
// call into the host the handler asks whether the object it holds is still the current one.
// Touched only on the host's thread.
#pragma once

#include "frame/HostThread.h"
#include "frame/SystemCalls.h"

#include <memory>
#include <utility>

namespace qv {

template <typename T>
class CurrentObject {
 public:
  // The current object (null when the feature is stopped), alive while the result is held.
  std::shared_ptr<T> Hold() const {
    QV_ON_HOST_THREAD();
    return current_;
  }
  // Whether `object` is still the current one; false for null.
  bool IsCurrent(const T* object) const {
    QV_ON_HOST_THREAD();
    return object != nullptr && current_.get() == object;
  }
  explicit operator bool() const {
    QV_ON_HOST_THREAD();
    return current_ != nullptr;
  }
  T* operator->() const {
    QV_ON_HOST_THREAD();
    return current_.get();
  }

  // Starts anew with `next`, once the feature has stopped (Take).
  void Replace(std::shared_ptr<T> next) {
    QV_ON_HOST_THREAD();
    QV_ASSERT(current_ == nullptr);
    current_ = std::move(next);
  }
  // Stops: no object is current from now on; the caller holds the one that was while it ends it.
  std::shared_ptr<T> Take() {
    QV_ON_HOST_THREAD();
    return std::exchange(current_, nullptr);
  }

 private:
  std::shared_ptr<T> current_;
};

}  // namespace qv
