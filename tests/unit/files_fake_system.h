// An in-memory stand-in for the system the file search runs on: a tree of folders and files
// with attributes, sizes and short names, the system's wildcard rules (which also match short
// names, and "*.*" every name), full paths with a mapped network drive, worker threads, a pause
// gate and an end-message queue that the test drains on "the owner's thread".
#pragma once

#include "files/SearchEngine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qvtest {

using qv::files::DirEntry;
using qv::files::DirectoryListing;

inline char Up(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
inline char16_t Up(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; }

template <typename Char>
bool SameAscii(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Up(a[i]) != Up(b[i])) return false;
  return true;
}
inline bool SameAscii(std::string_view a, std::string_view b) { return SameAscii<char>(a, b); }

// The fake's code page is Latin-1: every character below U+0100 is the byte of its number, and
// no other has a spelling.
inline std::u16string Widen(std::string_view text) {
  std::u16string wide;
  for (char c : text) wide.push_back(static_cast<unsigned char>(c));
  return wide;
}
inline std::optional<std::string> Narrow(std::u16string_view wide) {
  std::string text;
  for (char16_t c : wide) {
    if (c > 0xFF) return std::nullopt;
    text.push_back(static_cast<char>(c));
  }
  return text;
}
// With a zero byte for each character without a spelling.
inline std::string NarrowForMasks(std::u16string_view wide) {
  std::string text;
  for (char16_t c : wide) text.push_back(c > 0xFF ? '\0' : static_cast<char>(c));
  return text;
}

// The system's wildcard test of one name: "*" any run, "?" one character, ASCII case ignored.
inline bool SystemGlob(std::u16string_view name, std::u16string_view mask) {
  if (mask == u"*.*" || mask == u"*") return true;
  std::size_t n = 0, m = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || Up(mask[m]) == Up(name[n]))) {
      ++n, ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      star = m++;
      mark = n;
    } else if (star != std::string_view::npos) {
      m = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

class FakeSystem : public qv::files::SearchPlatform {
 public:
  struct Node {
    std::u16string name;
    std::string shortName;
    std::uint32_t attributes = 0;
    std::uint64_t size = 0;
    std::vector<std::unique_ptr<Node>> children;
    Node* link = nullptr;  // a junction: its entries are those of another folder
    std::uint32_t reparseTag = 0;
    bool IsDir() const { return attributes & qv::files::attr::kDirectory; }
    const std::vector<std::unique_ptr<Node>>& Entries() const { return link ? link->Entries() : children; }
  };

  FakeSystem() { root_.attributes = qv::files::attr::kDirectory; }
  ~FakeSystem() override { JoinAll(); }

  // Paths such as "C:\\data\\sub\\a.txt" (Latin-1, or wide for names beyond it); missing
  // folders on the way are made.
  Node& AddDir(const std::string& path, std::uint32_t extra = 0) { return AddDir(Widen(path), extra); }
  Node& AddDir(const std::u16string& path, std::uint32_t extra = 0, std::string shortName = "") {
    Node& n = Make(path, true);
    n.attributes |= extra;
    if (!shortName.empty()) n.shortName = std::move(shortName);
    return n;
  }
  Node& AddFile(const std::string& path, std::uint64_t size = 0, std::uint32_t attributes = 0x20,
                std::string shortName = "") {
    return AddFile(Widen(path), size, attributes, std::move(shortName));
  }
  Node& AddFile(const std::u16string& path, std::uint64_t size = 0, std::uint32_t attributes = 0x20,
                std::string shortName = "") {
    Node& n = Make(path, false);
    n.attributes = attributes;
    n.size = size;
    n.shortName = std::move(shortName);
    return n;
  }
  // A junction at `path` that leads to the folder `target`.
  Node& AddJunction(const std::string& path, const std::string& target) {
    Node& n = Make(Widen(path), true);
    n.attributes |= qv::files::attr::kReparsePoint;
    n.reparseTag = 0xA0000003;  // a mount point: a name surrogate
    n.link = Find(Widen(target));
    return n;
  }

  std::string currentFolder = "C:\\cwd";
  std::map<char, std::string> mappedDrives;  // 'N' -> "\\\\server\\share"
  int maxDepth = 64;                          // a walk that follows junctions stops here
  std::function<void(const std::string& pattern)> onOpen;     // any thread; folder and mask, Latin-1
  std::function<void(std::u16string_view name)> onEntry;      // any thread
  std::atomic<int> openCount{0};

  // --- DirectorySource
  std::unique_ptr<DirectoryListing> Open(const std::u16string& folderPath, std::string_view mask) override {
    ++openCount;
    if (onOpen) onOpen(NarrowForMasks(folderPath) + std::string(mask));
    if (folderPath.empty() || folderPath.back() != u'\\') return nullptr;
    const std::u16string folder = folderPath.substr(0, folderPath.size() - 1);
    const std::u16string wideMask = Widen(mask);
    if (std::count(folder.begin(), folder.end(), u'\\') > maxDepth) return nullptr;
    const Node* dir = Find(folder);
    if (!dir || !dir->IsDir()) return nullptr;
    auto listing = std::make_unique<Listing>(this);
    if (wideMask == u"*" || wideMask == u"*.*") {
      listing->entries.push_back({u".", "", qv::files::attr::kDirectory, 0, 0});
      listing->entries.push_back({u"..", "", qv::files::attr::kDirectory, 0, 0});
    }
    for (const auto& child : dir->Entries())
      if (SystemGlob(child->name, wideMask) || (!child->shortName.empty() && SystemGlob(Widen(child->shortName), wideMask)))
        listing->entries.push_back({child->name, child->shortName, child->attributes, child->reparseTag, child->size});
    if (listing->entries.empty()) return nullptr;
    return listing;
  }

  // The folder a path opens, through junctions, is its identity.
  std::optional<qv::files::FolderIdentity> Identity(const std::u16string& folder) override {
    ++identityCount;
    const Node* node = Find(folder);
    if (!node || !node->IsDir() || unidentifiable) return std::nullopt;
    while (node->link) node = node->link;
    return qv::files::FolderIdentity{1, reinterpret_cast<std::uintptr_t>(node)};
  }
  std::optional<qv::files::FolderIdentity> Identity(const std::string& folder) { return Identity(Widen(folder)); }
  bool unidentifiable = false;  // the system cannot tell which folder a path opens
  std::atomic<int> identityCount{0};

  // --- PathResolver
  std::optional<qv::files::ResolvedFolder> FullPath(std::string_view path) const override {
    std::string full(path);
    const bool absolute = (full.size() >= 2 && full[1] == ':') || full.rfind("\\\\", 0) == 0;
    if (!absolute) full = currentFolder + "\\" + full;
    if (full.size() >= 2 && full[1] == ':') {
      auto it = mappedDrives.find(Up(full[0]));
      if (it != mappedDrives.end()) full = it->second + full.substr(2);
    }
    return qv::files::ResolvedFolder{Widen(full), full};
  }

  // --- Threads
  std::unique_ptr<qv::files::SearchWorker> StartWorker(std::function<void()> body) override {
    if (failWorkers) return nullptr;
    {
      std::lock_guard lock(queueMutex_);
      ++runningWorkers_;
    }
    return std::make_unique<Worker>([this, body = std::move(body)] {
      body();
      std::lock_guard lock(queueMutex_);
      --runningWorkers_;
      queueReady_.notify_all();
    });
  }
  bool PostSearchDone() override {
    std::lock_guard lock(queueMutex_);
    ++(refuseEndMessages ? refusedMessages_ : postedMessages_);
    queueReady_.notify_all();
    return !refuseEndMessages;
  }
  qv::files::PauseGate& Gate() override { return gate_; }

  // The pause gate as the test sees it.
  bool GateOpen() {
    std::lock_guard lock(gate_.m);
    return gate_.open;
  }
  // Waits until the worker stands at the closed gate.
  bool WaitForPausedWorker(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    std::unique_lock lock(gate_.m);
    return gate_.cv.wait_for(lock, limit, [&] { return gate_.waiting > 0; });
  }

  bool failWorkers = false;
  std::atomic<bool> refuseEndMessages{false};  // PostSearchDone answers that the post was refused

  // The owner's message loop: waits for one end message (up to `limit`) and hands it to the
  // finder. False when none came.
  bool DeliverEndMessage(qv::files::FindFile& finder, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    {
      std::unique_lock lock(queueMutex_);
      if (!queueReady_.wait_for(lock, limit, [&] { return postedMessages_ > 0; })) return false;
      --postedMessages_;
    }
    finder.HandleSearchDone();
    return true;
  }
  // Waits for a worker's end message that the system refused (refuseEndMessages) and for that
  // worker to have taken the refusal in. False when none came within `limit`.
  bool WaitForRefusedEndMessage(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    std::unique_lock lock(queueMutex_);
    if (!queueReady_.wait_for(lock, limit, [&] { return refusedMessages_ > 0 && runningWorkers_ == 0; })) return false;
    --refusedMessages_;
    return true;
  }
  int PendingMessages() {
    std::lock_guard lock(queueMutex_);
    return postedMessages_;
  }

 private:
  struct Listing : DirectoryListing {
    struct Item {
      std::u16string name;
      std::string shortName;
      std::uint32_t attributes;
      std::uint32_t reparseTag;
      std::uint64_t size;
    };
    explicit Listing(FakeSystem* owner) : owner(owner) {}
    bool Next(DirEntry& e) override {
      if (next >= entries.size()) return false;
      const Item& item = entries[next++];
      if (owner->onEntry) owner->onEntry(item.name);
      // Spelled as the system's side spells it: the long name where the code page has it, else
      // the short name.
      const std::optional<std::string> exact = Narrow(item.name);
      spelling = exact ? *exact : item.shortName;
      maskName = NarrowForMasks(item.name);
      e.wideName = item.name;
      e.name = spelling;
      e.maskName = maskName;
      e.attributes = item.attributes;
      e.reparseTag = item.reparseTag;
      e.size = item.size;
      return true;
    }
    FakeSystem* owner;
    std::vector<Item> entries;
    std::size_t next = 0;
    std::string spelling, maskName;
  };

  struct Worker : qv::files::SearchWorker {
    explicit Worker(std::function<void()> body) : thread(std::move(body)) {}
    ~Worker() override { Finish(); }
    void Finish() override {
      if (thread.joinable()) thread.join();
    }
    std::thread thread;
  };

  struct TestGate : qv::files::PauseGate {
    void Close() override {
      std::lock_guard lock(m);
      open = false;
    }
    void Open() override {
      std::lock_guard lock(m);
      open = true;
      cv.notify_all();
    }
    void WaitOpen() override {
      std::unique_lock lock(m);
      ++waiting;
      cv.notify_all();
      cv.wait(lock, [&] { return open; });
      --waiting;
    }
    std::mutex m;
    std::condition_variable cv;
    bool open = true;
    int waiting = 0;
  };

  static std::vector<std::u16string> Split(const std::u16string& path) {
    std::vector<std::u16string> parts;
    std::u16string part;
    for (char16_t c : path) {
      if (c == u'\\') {
        if (!part.empty()) parts.push_back(part);
        part.clear();
      } else {
        part += c;
      }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
  }

  Node* Find(const std::u16string& path) {
    Node* node = &root_;
    for (const std::u16string& part : Split(path)) {
      Node* next = nullptr;
      for (const auto& child : node->Entries())
        if (SameAscii<char16_t>(child->name, part) ||
            (!child->shortName.empty() && SameAscii<char16_t>(Widen(child->shortName), part)))
          next = child.get();
      if (!next) return nullptr;
      node = next;
    }
    return node;
  }

  Node& Make(const std::u16string& path, bool directory) {
    Node* node = &root_;
    const std::vector<std::u16string> parts = Split(path);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      Node* next = nullptr;
      for (const auto& child : node->children)
        if (SameAscii<char16_t>(child->name, parts[i])) next = child.get();
      if (!next) {
        node->children.push_back(std::make_unique<Node>());
        next = node->children.back().get();
        next->name = parts[i];
        next->attributes = (i + 1 < parts.size() || directory) ? qv::files::attr::kDirectory : 0;
      }
      node = next;
    }
    return *node;
  }

  void JoinAll() {}

  Node root_;
  TestGate gate_;
  std::mutex queueMutex_;
  std::condition_variable queueReady_;
  int postedMessages_ = 0;
  int refusedMessages_ = 0;
  int runningWorkers_ = 0;  // worker bodies started and not yet returned
};

}  // namespace qvtest
