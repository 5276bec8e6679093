// The plug-in's record of failed system answers (its test builds; see frame/SystemCalls.h),
// as the substitute host and the test programs read it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvhost {

struct RecordedFailure {
  std::string call, place, code, why;
  std::string Text() const;  // "call at place: code (why)"
};

class FailureRecord {
 public:
  // Names a new, empty file for this process in the temporary folder through the environment,
  // where the plug-in loaded after this appends; a record named already by the environment
  // (a parent program's) is kept and read from its end.
  FailureRecord();
  FailureRecord(const FailureRecord&) = delete;
  FailureRecord& operator=(const FailureRecord&) = delete;

  // The failures recorded since the last call (or since the record was named).
  std::vector<RecordedFailure> TakeNew();

 private:
  std::string path_;
  std::uint64_t read_ = 0;
};

// Whether a failure is one of the calls named ("PostMessageA", "file->Save").
bool IsExpected(const RecordedFailure& failure, const std::vector<std::string>& calls);

// Whether the test machine, not the plug-in, made the call fail: the shell refuses every
// notification-area request where the desktop has no taskbar (Wine's headless prefix).
bool IsMachineMade(const RecordedFailure& failure);

}  // namespace qvhost
