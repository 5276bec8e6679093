#include "windows/ProgramFileWin32.h"
#include "frame/SystemCalls.h"
#include "frame/Width.h"

#include <objbase.h>  // before the owners: ComScope needs COM

#include "frame/Resources.h"

#include <tlhelp32.h>

#include <string>
#include <vector>

namespace qv::windows {
namespace {

static_assert(sizeof(PROCESSENTRY32) == ByWidth(296, 304), "the ANSI process entry");

constexpr DWORD kIdleProcess = 0;
constexpr DWORD kNt4SystemProcess = 2;
constexpr char kIdleName[] = "System Idle Process";
constexpr char kNt4SystemName[] = "System Process";

enum class Platform { Nt3, Nt4, Nt5OrLater, Windows9x };

// As the system reports it when first asked.
Platform SystemPlatform() {
  static const Platform platform = [] {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExA(&info)) return Platform::Nt5OrLater;
#pragma GCC diagnostic pop
    if (info.dwPlatformId != VER_PLATFORM_WIN32_NT) return Platform::Windows9x;
    if (info.dwMajorVersion == 3) return Platform::Nt3;
    if (info.dwMajorVersion == 4) return Platform::Nt4;
    return Platform::Nt5OrLater;
  }();
  return platform;
}

template <typename F>
F Lookup(HMODULE module, const char* name) {
  return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// "PSAPI.dll", loaded for the call and released after it.
class Psapi {
 public:
  using EnumProcessesFn = BOOL(WINAPI*)(DWORD*, DWORD, DWORD*);
  using GetModuleFileNameExFn = DWORD(WINAPI*)(HANDLE, HMODULE, LPSTR, DWORD);

  Psapi() : library_(LoadLibraryA("PSAPI.dll")) {}
  EnumProcessesFn EnumProcesses() const { return Lookup<EnumProcessesFn>(library_.get(), "EnumProcesses"); }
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

// NT 3.x and 4: the process-status library's list. Nothing when the process is not listed or
// cannot be opened.
std::string NameFromProcessStatus(DWORD processId, bool nt4) {
  Psapi psapi;
  const auto enumProcesses = psapi.EnumProcesses();
  if (!enumProcesses) return {};
  std::vector<DWORD> ids(1025);
  DWORD bytes = 0;
  if (!enumProcesses(ids.data(), static_cast<DWORD>(ids.size() * sizeof(DWORD)), &bytes)) return {};
  ids.resize(bytes / sizeof(DWORD));
  for (DWORD id : ids) {
    if (id != processId) continue;
    if (id == kIdleProcess) return kIdleName;
    if (nt4 && id == kNt4SystemProcess) return kNt4SystemName;
    return ProcessFileName(psapi, id);  // empty: left out of the list
  }
  return {};
}

// Every other system: the process snapshot, with the full path from the process where it can
// be opened (NT 5 and later), else the snapshot's own executable name.
std::string NameFromSnapshot(DWORD processId, bool nt) {
  using CreateSnapshotFn = HANDLE(WINAPI*)(DWORD, DWORD);
  using WalkFn = BOOL(WINAPI*)(HANDLE, PROCESSENTRY32*);
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  const auto createSnapshot = Lookup<CreateSnapshotFn>(kernel, "CreateToolhelp32Snapshot");
  const auto first = Lookup<WalkFn>(kernel, "Process32First");
  const auto next = Lookup<WalkFn>(kernel, "Process32Next");
  if (!createSnapshot || !first || !next) return {};  // the snapshot yields no processes
  UniqueFileHandle snapshot(createSnapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return {};
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = first(snapshot.get(), &entry); more; more = next(snapshot.get(), &entry)) {
    if (entry.th32ProcessID != processId) continue;
    if (processId == kIdleProcess) return kIdleName;
    entry.szExeFile[sizeof entry.szExeFile - 1] = '\0';
    if (nt) {
      std::string path = ProcessFileName(Psapi(), processId);
      if (!path.empty()) return path;
    }
    return entry.szExeFile;
  }
  return {};
}

}  // namespace

std::string ProgramFileOfWindow(HWND window) {
  if (!IsWindow(window)) return {};
  DWORD processId = 0xFFFFFFFF;  // a failed query matches no process
  Ignored(GetWindowThreadProcessId(window, &processId), "answers the thread; the process id stays 0xFFFFFFFF on failure");
  switch (SystemPlatform()) {
    case Platform::Nt3: return NameFromProcessStatus(processId, false);
    case Platform::Nt4: return NameFromProcessStatus(processId, true);
    case Platform::Nt5OrLater: return NameFromSnapshot(processId, true);
    case Platform::Windows9x: return NameFromSnapshot(processId, false);
  }
  return {};
}

}  // namespace qv::windows
