// The failure record of the test builds (see SystemCalls.h): one line per failed answer,
// appended to the file the environment names. Each line is one write to a file opened for
// appending, so the lines of several threads do not mix.
#include "frame/SystemCalls.h"

#ifdef QV_FAILURE_RECORD
#include "frame/Resources.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <typeinfo>

namespace qv::failure {
namespace {

// The call's name: the written call up to its argument list ("PostMessageA" of
// "PostMessageA(window, WM_CLOSE, 0, 0)"; "link->SetPath" stays as written).
int NameLength(const char* call) {
  const char* open = std::strchr(call, '(');
  return static_cast<int>(open ? open - call : std::strlen(call));
}

}  // namespace

unsigned long LastError() noexcept { return GetLastError(); }

bool NamesNothing(unsigned long code) noexcept {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_NO_MORE_FILES:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return true;
    default:
      return false;
  }
}

void Record(const Site& site, Code kind, unsigned long code) noexcept {
  const DWORD saved = GetLastError();
  char path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableA(kFailureRecordVariable, path, sizeof path);
  if (length > 0 && length < sizeof path) {
    char line[1024];
    const int size = std::snprintf(line, sizeof line, kind == Code::Hresult ? "%.*s\t%s:%d\t0x%08lX\t%s\n"
                                                                            : "%.*s\t%s:%d\t%lu\t%s\n",
                                   NameLength(site.call), site.call, site.file, site.line, code,
                                   site.why ? site.why : "handled as a failure");
    const UniqueFileHandle file(CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    int bytes = size;
    if (size >= static_cast<int>(sizeof line)) {  // cut short, still one line
      bytes = sizeof line - 1;
      line[bytes - 1] = '\n';
    }
    DWORD written = 0;
    if (file && bytes > 0)
      static_cast<void>(WriteFile(file.get(), line, static_cast<DWORD>(bytes), &written, nullptr));  // no record of the record
  }
  SetLastError(saved);
}

void RecordException(const char* place, const char* file, int line) noexcept {
  char why[512];
  try {
    throw;
  } catch (const std::exception& e) {
    std::snprintf(why, sizeof why, "stopped in %s: %s: %s", place, typeid(e).name(), e.what());
  } catch (...) {
    std::snprintf(why, sizeof why, "stopped in %s: an exception of no standard type", place);
  }
  Record(Site{"exception", file, line, why}, Code::ErrorCode, 0);
}

}  // namespace qv::failure
#endif
