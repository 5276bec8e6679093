#include "windows/ProgramFileWin32.h"

#include <objbase.h>

#include "frame/PathsWin32.h"
#include "frame/Resources.h"
#include "frame/SystemCalls.h"

#include <tlhelp32.h>

#include <optional>
#include <string>

namespace qv::windows {
namespace {

constexpr DWORD kIdleProcess = 0;
constexpr char kIdleName[] = "System Idle Process";

// The longest path the system gives, in UTF-16 units with its terminating zero.
constexpr DWORD kLongestPath = 32768;

// The full path of the process's executable as the system names it, through the one right the
// query needs: PROCESS_QUERY_LIMITED_INFORMATION, which elevated programs and those of other
// users grant a standard one, and which names a 64-bit program to a 32-bit caller in full (a
// walk of its modules would not). Nothing where even that is refused (protected and system
// processes) or the process has ended.
std::optional<std::wstring> ProcessImagePath(DWORD processId) {
  const UniqueHandle process(QV_CHECKED(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId)));
  if (!process) return std::nullopt;
  std::wstring path(kLongestPath, L'\0');
  DWORD length = kLongestPath;
  if (!QV_CHECKED(QueryFullProcessImageNameW(process.get(), 0, path.data(), &length))) return std::nullopt;
  path.resize(length);
  return path;
}

// The executable's name as the process snapshot records it (no folder on these systems);
// nothing when the process is not in the snapshot.
std::optional<std::wstring> SnapshotName(DWORD processId) {
  const UniqueFileHandle snapshot(QV_CHECKED(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)));
  if (!snapshot) return std::nullopt;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  // The walk ends with a FALSE answer (ERROR_NO_MORE_FILES): that is its end, not a failure.
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
    if (entry.th32ProcessID != processId) continue;
    entry.szExeFile[MAX_PATH - 1] = L'\0';
    return std::wstring(entry.szExeFile);
  }
  return std::nullopt;
}

}  // namespace

std::string ProgramFileOfWindow(HWND window) {
  if (!IsWindow(window)) return {};
  DWORD processId = 0xFFFFFFFF;  // a failed query matches no process
  QV_IGNORED_VALUE(GetWindowThreadProcessId(window, &processId), "answers the thread; the process id stays 0xFFFFFFFF on failure");
  // The full path, in the script's code page, with short names for the names it cannot spell.
  if (processId != kIdleProcess)
    if (const std::optional<std::wstring> path = ProcessImagePath(processId))
      if (std::optional<std::string> text = ScriptPathOf(*path)) return std::move(*text);
  // Else the snapshot's name where it spells exactly; a name that does not is not handed out
  // in another spelling, and the answer is empty as for a process that is not listed.
  const std::optional<std::wstring> name = SnapshotName(processId);
  if (!name) return {};
  if (processId == kIdleProcess) return kIdleName;
  return AnsiOfWide(*name).value_or(std::string());
}

}  // namespace qv::windows
