/*
 * Reads a tab-separated text file of failures that can grow between calls. The constructor settles
 * the file's path, either taken from the environment or newly made and put there, and TakeNew
 * parses the complete lines after the offset that the last call reached.
 */
#include "host/FailureRecord.h"

#include "frame/SystemCalls.h"

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace qvhost {

std::string RecordedFailure::Text() const { return call + " at " + place + ": " + code + " (" + why + ")"; }

FailureRecord::FailureRecord() {
  char named[MAX_PATH];
  const DWORD length = GetEnvironmentVariableA(qv::kFailureRecordVariable, named, sizeof named);
  // When the buffer is too small the call returns the size needed, so a length of the buffer size
  // or more means no usable path.
  if (length > 0 && length < sizeof named) {
    path_ = named;
    TakeNew();  // what the parent read or will read is not this program's
    return;
  }
  char folder[MAX_PATH];
  const DWORD folderLength = GetTempPathA(sizeof folder, folder);
  // The path stays empty here, and TakeNew then reports nothing.
  if (folderLength == 0 || folderLength >= sizeof folder) return;
  path_ = std::string(folder) + "qv-failures-" + std::to_string(GetCurrentProcessId()) + ".txt";
  std::ofstream(path_, std::ios::binary | std::ios::trunc);
  SetEnvironmentVariableA(qv::kFailureRecordVariable, path_.c_str());
}

std::vector<RecordedFailure> FailureRecord::TakeNew() {
  std::vector<RecordedFailure> failures;
  if (path_.empty()) return failures;
  std::ifstream file(path_, std::ios::binary);
  if (!file) return failures;
  file.seekg(static_cast<std::streamoff>(read_));
  std::string line;
  while (std::getline(file, line)) {
    if (file.eof()) break;  // a line still being written: the next call reads it whole
    // The 1 is for the newline; binary mode keeps the count equal to the bytes in the file, so a
    // 30-character line moves the offset by 31.
    read_ += line.size() + 1;
    std::istringstream fields(line);
    RecordedFailure f;
    std::getline(fields, f.call, '\t');
    std::getline(fields, f.place, '\t');
    std::getline(fields, f.code, '\t');
    std::getline(fields, f.why);
    failures.push_back(std::move(f));
  }
  return failures;
}

bool IsMachineMade(const RecordedFailure& failure) {
  return failure.call == "Shell_NotifyIconA" && !FindWindowA("Shell_TrayWnd", nullptr);
}

bool IsExpected(const RecordedFailure& failure, const std::vector<std::string>& calls) {
  return std::find(calls.begin(), calls.end(), failure.call) != calls.end();
}

}  // namespace qvhost
