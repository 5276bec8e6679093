/*
 * Keeps named byte arrays and hands them out as COM streams. Add wraps the bytes in a shared,
 * constant array; Open looks the name up and builds a MemoryStream that shares this array and
 * takes over the fault to imitate. Each stream has its own position and reference count and
 * deletes itself on the last Release, so it can outlive the table entry it came from. A global
 * counter follows the construction and destruction of the streams.
 */
#include "host/EmbeddedFiles.h"

#include <objidl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qvhost {
namespace {

std::atomic<int> g_liveStreams{0};

// A read-only IStream over shared bytes.
class MemoryStream final : public IStream {
 public:
  // The reference count starts at 1, and that reference belongs to whoever receives the pointer;
  // an AddRef on a new stream as well would keep it alive after the caller's Release.
  MemoryStream(std::shared_ptr<const std::vector<std::uint8_t>> bytes, EmbeddedFiles::Fault fault)
      : bytes_(std::move(bytes)), fault_(fault) {
    ++g_liveStreams;
  }
  ~MemoryStream() { --g_liveStreams; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ISequentialStream) || IsEqualIID(iid, IID_IStream)) {
      *object = static_cast<IStream*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the member is gone once the object has deleted itself.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // ISequentialStream
  HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* done) override {
    if (done) *done = 0;
    if (fault_ == EmbeddedFiles::Fault::FailRead) return E_FAIL;
    if (!buffer) return STG_E_INVALIDPOINTER;
    if (fault_ == EmbeddedFiles::Fault::ShortRead) return S_FALSE;
    const std::uint64_t size = bytes_->size();
    // A Seek may have left the position past the end, where size - position_ would wrap round, so
    // that case is caught first and gives 0. With 10 bytes, position 8 and count 4, n is 2: two
    // bytes are copied, the position becomes 10 and the answer is S_FALSE.
    const std::uint64_t n = position_ >= size ? 0 : std::min<std::uint64_t>(count, size - position_);
    if (n) std::memcpy(buffer, bytes_->data() + position_, static_cast<std::size_t>(n));
    position_ += n;
    if (done) *done = static_cast<ULONG>(n);
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG* done) override {
    if (done) *done = 0;
    return STG_E_ACCESSDENIED;
  }

  // IStream
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
    if (fault_ == EmbeddedFiles::Fault::FailSeek) return E_FAIL;
    std::int64_t base;
    switch (origin) {
      case STREAM_SEEK_SET: base = 0; break;
      case STREAM_SEEK_CUR: base = static_cast<std::int64_t>(position_); break;
      case STREAM_SEEK_END: base = static_cast<std::int64_t>(bytes_->size()); break;
      default: return STG_E_INVALIDFUNCTION;
    }
    const std::int64_t target = base + move.QuadPart;
    // A target before the start is refused with the position unchanged; one past the end is
    // accepted, and Read then delivers nothing.
    if (target < 0) return STG_E_INVALIDFUNCTION;
    position_ = static_cast<std::uint64_t>(target);
    if (position) position->QuadPart = position_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return STG_E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    // Clearing the structure also leaves pwcsName null, so there is no name for the caller to
    // free.
    std::memset(stat, 0, sizeof *stat);
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = bytes_->size();
    stat->grfMode = STGM_READ;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IStream** clone) override {
    if (!clone) return STG_E_INVALIDPOINTER;
    // The clone shares the bytes and the fault but moves on its own from the present position; its
    // first reference is the caller's.
    auto* copy = new MemoryStream(bytes_, fault_);
    copy->position_ = position_;
    *clone = copy;
    return S_OK;
  }

 private:
  std::atomic<ULONG> references_{1};
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  EmbeddedFiles::Fault fault_;
  std::uint64_t position_ = 0;
};

}  // namespace

EmbeddedFiles::EmbeddedFiles() = default;
EmbeddedFiles::~EmbeddedFiles() = default;

void EmbeddedFiles::Add(const std::string& name, std::vector<std::uint8_t> bytes, Fault fault) {
  // Adding a name again replaces the entry; streams already open keep the earlier bytes through
  // their shared pointer.
  files_.insert_or_assign(std::string(name), File{std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)), fault});
}

void EmbeddedFiles::AddFile(const std::string& name, const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  Add(name, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
}

bool EmbeddedFiles::Has(std::string_view name) const { return files_.find(name) != files_.end(); }

bool EmbeddedFiles::Open(std::string_view name, void** stream) const {
  *stream = nullptr;
  auto it = files_.find(name);
  if (it == files_.end()) return false;
  *stream = static_cast<IStream*>(new MemoryStream(it->second.bytes, it->second.fault));
  return true;
}

int EmbeddedFiles::LiveStreams() { return g_liveStreams; }

}  // namespace qvhost
