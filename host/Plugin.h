// A plug-in library loaded the way the publication host loads it, with every export called
// through the boundary's caller (host/Boundary.h); on 32-bit that is the hand-written
// register-convention caller, which also checks that the plug-in kept the stack and the
// preserved registers.
#pragma once

#include "frame/Resources.h"
#include "host/Boundary.h"
#include "host/Host.h"

#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace qvhost {

// The plug-in broke the calling convention on return from an export.
class BoundaryViolation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Plugin {
 public:
  explicit Plugin(const std::string& path);  // throws std::runtime_error when it cannot be loaded
  ~Plugin();
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  HMODULE Module() const { return module_.get(); }
  FARPROC Export(const char* name) const;  // throws when missing

  // The host's start-up order: init, register, the optional registrations the host offers,
  // then the start notice.
  void Start(Host& host, HWND mainWindow);

  struct Texts {
    std::string title, author, description;
  };
  Texts Init(HWND mainWindow);
  void Register(Host& host);
  void RegisterOptional(Host& host);
  void Message(std::int32_t code);
  bool Exec(std::int32_t actionId, const std::vector<std::string>& params);
  bool Exec(std::int32_t actionId, const char* const* params);  // the raw array, as the host passes it

  // Calls any export with the host's convention (host/Boundary.h), arguments in the host's
  // order; throws BoundaryViolation when a 32-bit callee broke the register convention.
  std::uintptr_t Call(const char* exportName, std::uintptr_t eax, std::uintptr_t edx = 0, std::uintptr_t ecx = 0,
                      std::vector<std::uintptr_t> stack = {});

  // Unloads now (the destructor does it otherwise).
  void Unload();

 private:
  qv::UniqueLibrary module_;
};

}  // namespace qvhost
