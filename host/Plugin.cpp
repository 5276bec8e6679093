/*
 * Loads a plug-in library and calls its exports by name. Call looks the export up, packs the
 * arguments and throws if the boundary reports a broken stack or register; Start runs the start-up
 * calls in the order they need. Exec brackets an action with the contract's Enter and Leave. After
 * Unload no export is found, so further calls throw.
 */
#include "host/Plugin.h"

#include "frame/Catalogue.h"
#include "host/Host.h"

#include <algorithm>

namespace qvhost {
namespace {

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// A plug-in loaded now starts with no feature running, whatever one loaded before said.
HMODULE LoadFresh(const std::string& path) {
  SetEnvironmentVariableA(qv::lifecycle::kRunningFeaturesVariable, "");
  return LoadLibraryA(path.c_str());
}

}  // namespace

Plugin::Plugin(const std::string& path) : module_(LoadFresh(path)) {
  if (!module_) throw std::runtime_error("cannot load " + path + " (error " + std::to_string(GetLastError()) + ")");
}

Plugin::~Plugin() { Unload(); }

void Plugin::Unload() { module_.reset(); }

FARPROC Plugin::Export(const char* name) const {
  FARPROC function = module_ ? GetProcAddress(module_.get(), name) : nullptr;
  if (!function) throw std::runtime_error(std::string("the plug-in does not export ") + name);
  return function;
}

std::uintptr_t Plugin::Call(const char* exportName, std::uintptr_t eax, std::uintptr_t edx, std::uintptr_t ecx,
                            std::vector<std::uintptr_t> stack) {
  RegisterCall call;
  call.eax = eax;
  call.edx = edx;
  call.ecx = ecx;
  // stack is this function's own copy, so the pointer stays valid for the whole call.
  call.stackCount = stack.size();
  call.stack = stack.data();
  qvhost_call_register(reinterpret_cast<const void*>(Export(exportName)), &call);
  if (call.stackError != 0 || call.clobbered != 0)
    throw BoundaryViolation(std::string(exportName) + " broke the calling convention (stack " +
                            std::to_string(call.stackError) + ", registers " + std::to_string(call.clobbered) + ")");
  return call.result;
}

Plugin::Texts Plugin::Init(HWND mainWindow) {
  // These start as null, so a text the plug-in leaves unset is not a stray pointer.
  char* title = nullptr;
  char* author = nullptr;
  char* description = nullptr;
  Call("nbInitPlugIn", Address(mainWindow), Address(&title), Address(&author), {Address(&description)});
  Texts texts;
  texts.title = TakeGlobalText(title);
  texts.author = TakeGlobalText(author);
  texts.description = TakeGlobalText(description);
  return texts;
}

void Plugin::Register(Host& host) {
  // Emptied first, so that entries of an earlier registration do not stay beside the new ones.
  host.catalogue.clear();
  Call("nbRegisterPlugIn", Address(reinterpret_cast<void*>(&qvhost_AddAction)),
       Address(reinterpret_cast<void*>(&qvhost_SecondEntry)), Address(reinterpret_cast<void*>(&qvhost_GetVar)),
       {Address(reinterpret_cast<void*>(&qvhost_SetVar))});
}

void Plugin::RegisterOptional(Host& host) {
  Call("nbRegisterScriptProcessor", Address(reinterpret_cast<void*>(&qvhost_PlayAction)));
  if (host.offerInterfaceAccess)
    Call("nbRegisterInterfaceAccess", Address(reinterpret_cast<void*>(&qvhost_InterfaceAccess)));
  if (host.offerStreamAccess)
    Call("nbRegisterStreamAccess", Address(reinterpret_cast<void*>(&qvhost_StreamAccess)));
}

void Plugin::Start(Host& host, HWND mainWindow) {
  host.SetMainWindow(mainWindow);
  Init(mainWindow);
  Register(host);
  RegisterOptional(host);
  Message(1);
}

void Plugin::Message(std::int32_t code) { Call("nbMessage", static_cast<std::uintptr_t>(code)); }

bool Plugin::Exec(std::int32_t actionId, const char* const* params) {
  Contract& contract = Host::Current().contract;
  contract.Enter(actionId, params);
  // A destructor does the leaving, so that it also happens when Call throws.
  struct Leave {
    Contract& contract;
    ~Leave() { contract.Leave(); }
  } leave{contract};
  // Only the low byte carries the Boolean; the bits above it are ignored: 0x1200 reads as False,
  // 0x1201 as True.
  return (Call("nbExecAction", static_cast<std::uintptr_t>(actionId), Address(params)) & 0xFF) != 0;
}

bool Plugin::Exec(std::int32_t actionId, const std::vector<std::string>& params) {
  // The pointers refer into params, which outlives the call. With fewer than kMaxParams parameters
  // the array still gets kMaxParams + 1 entries, the rest null.
  std::vector<const char*> texts;
  for (const std::string& p : params) texts.push_back(p.c_str());
  // Parameters a caller leaves out read as missing texts, never past the array.
  texts.resize(std::max<std::size_t>(texts.size(), qv::kMaxParams) + 1, nullptr);
  return Exec(actionId, texts.data());
}

}  // namespace qvhost
