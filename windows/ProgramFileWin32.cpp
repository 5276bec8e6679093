#include "windows/ProgramFileWin32.h"
#include "frame/SystemCalls.h"
#include "frame/Width.h"

#include <objbase.h>

#include "frame/Resources.h"

#include <tlhelp32.h>

#include <string>

namespace qv::windows {
namespace {

static_assert(sizeof(PROCESSENTRY32) == ByWidth(296, 304), "the ANSI process entry");

constexpr DWORD kIdleProcess = 0;
constexpr char kIdleName[] = "System Idle Process";

template <typename F>
F Lookup(HMODULE module, const char* name) {
  return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// "PSAPI.dll", loaded for the call and released after it.
class Psapi {
 public:
  using GetModuleFileNameExFn = DWORD(WINAPI*)(HANDLE, HMODULE, LPSTR, DWORD);

  Psapi() : library_(LoadLibraryA("PSAPI.dll")) {}
  GetModuleFileNameExFn GetModuleFileNameEx() const {
    return Lookup<GetModuleFileNameExFn>(library_.get(), "GetModuleFileNameExA");
  }

 private:
  UniqueLibrary library_;
};

// The full path of the process's main executable, or the empty text.
std::string ProcessFileName(const Psapi& psapi, DWORD processId) {
  const auto moduleFileName = psapi.GetModuleFileNameEx();
  if (!moduleFileName) return {};
  UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
  if (!process) return {};
  char path[MAX_PATH] = {};
  if (moduleFileName(process.get(), nullptr, path, MAX_PATH) == 0) return {};
  path[MAX_PATH - 1] = '\0';
  return path;
}

// The process snapshot, with the full path from the process where it can be opened, else the
// snapshot's own executable name.
std::string NameFromSnapshot(DWORD processId) {
  UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return {};
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
    if (entry.th32ProcessID != processId) continue;
    if (processId == kIdleProcess) return kIdleName;
    entry.szExeFile[sizeof entry.szExeFile - 1] = '\0';
    std::string path = ProcessFileName(Psapi(), processId);
    if (!path.empty()) return path;
    return entry.szExeFile;
  }
  return {};
}

}  // namespace

std::string ProgramFileOfWindow(HWND window) {
  if (!IsWindow(window)) return {};
  DWORD processId = 0xFFFFFFFF;  // a failed query matches no process
  QV_IGNORED_VALUE(GetWindowThreadProcessId(window, &processId), "answers the thread; the process id stays 0xFFFFFFFF on failure");
  return NameFromSnapshot(processId);
}

}  // namespace qv::windows
