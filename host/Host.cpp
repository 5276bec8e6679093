/*
 * Answers a plug-in's calls from tables in memory: variables, built-in values, object windows,
 * embedded files and a log of the lines played. The handlers at the end receive untyped integers,
 * turn them into texts and pointers, and pass them to the current host, found through a global
 * pointer. Reads, writes and played lines go to the contract before they are carried out. Variable
 * values and query answers travel back in global-memory blocks made by NewGlobalText.
 */
#include "host/Host.h"

#include "frame/Effects.h"
#include "frame/Resources.h"
#include "frame/SystemCalls.h"
#include "host/Boundary.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace qvhost {
namespace {

Host* g_current = nullptr;

std::string TextAt(std::uintptr_t address) {
  const char* text = reinterpret_cast<const char*>(address);
  return text ? text : "";
}

// What the plug-in's test build says runs now (lifecycle::Running), empty when it says nothing.
std::string RunningFeatures() {
  char text[512] = {};
  const DWORD length = GetEnvironmentVariableA(qv::lifecycle::kRunningFeaturesVariable, text, sizeof text);
  // A value that did not fit the buffer counts as nothing said; the longest one accepted has 511
  // characters.
  return length > 0 && length < sizeof text ? std::string(text, length) : std::string();
}

}  // namespace

// Hosts stack: each remembers the one that was current, and its destructor puts that one back.
// They must therefore be destroyed in the reverse order of their making, or the pointer would end
// up naming a dead host.
Host::Host() : previous_(g_current) {
  g_current = this;
  contract.runningFeatures = &RunningFeatures;
}

Host::~Host() { g_current = previous_; }

Host& Host::Current() {
  if (!g_current) throw std::logic_error("no host");
  return *g_current;
}

// The publication's own value wins, then the built-in one, and only then is the window position
// worked out, so a script that sets [PubLeft] hides the real position. A name found nowhere reads
// as empty text, as does a position asked for before there is a main window.
std::string Host::GetVar(std::string_view name) const {
  if (auto it = variables_.find(name); it != variables_.end()) return it->second;
  if (auto builtin = builtins_.find(name); builtin != builtins_.end()) return builtin->second;
  const bool left = !NameLess{}(name, "[PubLeft]") && !NameLess{}("[PubLeft]", name);
  const bool top = !NameLess{}(name, "[PubTop]") && !NameLess{}("[PubTop]", name);
  if ((left || top) && mainWindow_) {
    POINT origin{0, 0};
    ClientToScreen(mainWindow_, &origin);
    return std::to_string(left ? origin.x : origin.y);
  }
  return {};
}

void Host::SetVar(std::string_view name, std::string_view value) {
  // Every write counts, even one that leaves the value as it was; a waiter that compared values
  // would miss it.
  auto count = writes_.find(name);
  if (count == writes_.end()) writes_.emplace(std::string(name), 1);
  else ++count->second;
  auto it = variables_.find(name);
  if (it == variables_.end())
    variables_.emplace(std::string(name), std::string(value));
  else
    it->second.assign(value);
}

std::uint64_t Host::WriteCount(std::string_view name) const {
  auto it = writes_.find(name);
  return it == writes_.end() ? 0 : it->second;
}

bool Host::HasVar(std::string_view name) const { return variables_.find(name) != variables_.end(); }

void Host::SetObjectWindow(std::string_view name, HWND window) { objects_[std::string(name)] = window; }

void Host::PlayAction(const std::string& line) {
  // The line is recorded before it runs, so lines played while it runs follow it in the
  // transcript.
  transcript.push_back(line);
  if (runner_) runner_->RunLine(line);
}

std::string Host::Query(std::int32_t code, const std::string& input) {
  ++queriesSent;
  if (code == static_cast<std::int32_t>(qv::HostQuery::SubroutineNames)) {
    std::string names;
    if (runner_)
      for (const std::string& name : runner_->SubroutineNames()) {
        if (!names.empty()) names += "\r\n";
        names += name;
      }
    return names;
  }
  if (code == static_cast<std::int32_t>(qv::HostQuery::ObjectWindow)) {
    auto it = objects_.find(input);
    return it == objects_.end() ? "0" : std::to_string(reinterpret_cast<std::uintptr_t>(it->second));
  }
  return {};
}

bool Host::OpenStream(const std::string& name, void** stream) { return embedded.Open(name, stream); }

char* NewGlobalText(std::string_view text) {
  auto* block = static_cast<char*>(GlobalAlloc(GMEM_FIXED, text.size() + 1));
  if (!block) throw std::bad_alloc();
  std::memcpy(block, text.data(), text.size());
  block[text.size()] = '\0';
  return block;
}

std::string TakeGlobalText(char*& text) {
  // The caller's pointer is cleared and the block owned before the copy is made, so the block is
  // freed even if the copy throws.
  const qv::UniqueGlobal block(std::exchange(text, nullptr));
  return block ? static_cast<const char*>(block.get()) : "";
}

}  // namespace qvhost

// The service entries' handlers. Exceptions never travel back into the plug-in: every handler
// runs its body through Contained, and one that fails answers as a host that has nothing to give.
using qvhost::Host;

namespace {

template <typename Body>
std::uintptr_t Guarded(Body body) noexcept {
  return qv::Contained(std::uintptr_t{0}, body);
}

}  // namespace

extern "C" std::uintptr_t qvhost_AddAction_handler(std::uintptr_t id, std::uintptr_t name, std::uintptr_t hint,
                                                   std::uintptr_t kinds, std::uintptr_t lastIndex,
                                                   std::uintptr_t count) {
  return Guarded([&]() -> std::uintptr_t {
    qvhost::RegisteredAction action;
    action.id = static_cast<std::int32_t>(id);
    action.name = qvhost::TextAt(name);
    action.hint = qvhost::TextAt(hint);
    action.lastIndex = static_cast<std::int32_t>(lastIndex);
    action.count = static_cast<std::int32_t>(count);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(kinds);
    // Only a last index of 0 to 63 is accepted, which bounds how much memory is read; otherwise
    // kinds stays empty. An index of 2 copies three bytes.
    if (bytes && action.lastIndex >= 0 && action.lastIndex < 64)
      action.kinds.assign(bytes, bytes + action.lastIndex + 1);
    Host::Current().AddAction(std::move(action));
    return 0;
  });
}

extern "C" std::uintptr_t qvhost_SecondEntry_handler(std::uintptr_t, std::uintptr_t, std::uintptr_t) {
  return Guarded([]() -> std::uintptr_t {
    ++Host::Current().secondEntryCalls;
    return 0;
  });
}

extern "C" std::uintptr_t qvhost_GetVar_handler(std::uintptr_t name, std::uintptr_t value, std::uintptr_t) {
  return Guarded([&]() -> std::uintptr_t {
    auto** slot = reinterpret_cast<char**>(value);
    Host& host = Host::Current();
    if (host.recordReads) host.variablesRead.emplace_back(qvhost::TextAt(name));
    host.contract.Read(qvhost::TextAt(name));
    if (slot) *slot = qvhost::NewGlobalText(host.GetVar(qvhost::TextAt(name)));
    return 0;
  });
}

extern "C" std::uintptr_t qvhost_SetVar_handler(std::uintptr_t name, std::uintptr_t value, std::uintptr_t) {
  return Guarded([&]() -> std::uintptr_t {
    Host& host = Host::Current();
    host.contract.Wrote(qvhost::TextAt(name), qvhost::TextAt(value));
    host.SetVar(qvhost::TextAt(name), qvhost::TextAt(value));
    return 0;
  });
}

extern "C" std::uintptr_t qvhost_PlayAction_handler(std::uintptr_t line, std::uintptr_t, std::uintptr_t) {
  return Guarded([&]() -> std::uintptr_t {
    Host& host = Host::Current();
    // Checked first, since running the line may enter and leave other actions and so change what
    // the contract compares with.
    host.contract.Played(qvhost::TextAt(line));
    host.PlayAction(qvhost::TextAt(line));
    return 0;
  });
}

extern "C" std::uintptr_t qvhost_InterfaceAccess_handler(std::uintptr_t code, std::uintptr_t text, std::uintptr_t) {
  return Guarded([&]() -> std::uintptr_t {
    auto** slot = reinterpret_cast<char**>(text);
    if (!slot) return 0;
    // The input block is freed and the slot left null before the query runs; if the query throws,
    // the caller finds null and not the address of a freed block.
    const std::string input = qvhost::TakeGlobalText(*slot);
    *slot = qvhost::NewGlobalText(Host::Current().Query(static_cast<std::int32_t>(code), input));
    return 0;
  });
}

extern "C" std::uintptr_t qvhost_StreamAccess_handler(std::uintptr_t name, std::uintptr_t stream, std::uintptr_t) {
  return Guarded([&]() -> std::uintptr_t {
    return Host::Current().OpenStream(qvhost::TextAt(name), reinterpret_cast<void**>(stream)) ? 1 : 0;
  });
}
