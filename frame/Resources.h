// Small owners of Win32 resources: each frees its resource exactly once, on every path.
//
//   UniqueHandle h(CreateFileA(...));          // CloseHandle
//   UniqueFindHandle f(FindFirstFileA(...));   // FindClose
//   UniqueRegion r(CreateRectRgn(...));         // DeleteObject; r.release() when the system takes it
//   ComPtr<IShellLinkA> link;                   // Release
#pragma once

#include <windows.h>
#include <objbase.h>  // COM for ComPtr and ComScope: includers need not include it first
#include <wininet.h>

#include "frame/SystemCalls.h"

#include <utility>

namespace qv {

// A resource described by Traits: `type`, `Invalid()` and `Close(type)`.
template <typename Traits>
class UniqueResource {
 public:
  using T = typename Traits::type;
  UniqueResource() = default;
  explicit UniqueResource(T value) : value_(value) {}
  ~UniqueResource() { reset(); }
  UniqueResource(UniqueResource&& other) noexcept : value_(other.release()) {}
  UniqueResource& operator=(UniqueResource&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueResource(const UniqueResource&) = delete;
  UniqueResource& operator=(const UniqueResource&) = delete;

  T get() const { return value_; }
  explicit operator bool() const { return value_ != Traits::Invalid(); }
  T* put() {  // for out-parameters: frees the current value first
    reset();
    return &value_;
  }
  T release() { return std::exchange(value_, Traits::Invalid()); }
  void reset(T value = Traits::Invalid()) {
    if (value_ != Traits::Invalid()) Traits::Close(value_);
    value_ = value;
  }

 private:
  T value_ = Traits::Invalid();
};

namespace detail {
// Traits of a resource that is null when invalid.
template <typename H, auto CloseFunction>
struct NullInvalid {
  using type = H;
  static H Invalid() { return nullptr; }
  static void Close(H h) { CloseFunction(h); }
};
// Traits of a kernel handle that is INVALID_HANDLE_VALUE when invalid.
template <auto CloseFunction>
struct MinusOneInvalid {
  using type = HANDLE;
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE h) { CloseFunction(h); }
};
// The release functions' answers are dropped: an owner lets go at most once, of a resource it
// holds, and a release that fails leaves nothing the owner could do.
inline constexpr char kReleaseWhy[] = "an owner lets go once; a failed release leaves nothing to do";
inline void CloseKernelHandle(HANDLE h) { QV_IGNORED(CloseHandle(h), kReleaseWhy); }
inline void CloseFind(HANDLE h) { QV_IGNORED(FindClose(h), kReleaseWhy); }
inline void DeleteGdiObject(HGDIOBJ h) { QV_IGNORED(DeleteObject(h), kReleaseWhy); }
inline void Unhook(HHOOK h) { QV_IGNORED(UnhookWindowsHookEx(h), kReleaseWhy); }
inline void FreeLib(HMODULE h) { QV_IGNORED(FreeLibrary(h), kReleaseWhy); }
inline void DestroyIconHandle(HICON h) { QV_IGNORED(DestroyIcon(h), kReleaseWhy); }
inline void ClosePool(PTP_POOL h) { CloseThreadpool(h); }  // answers nothing
inline void DeleteMemoryDc(HDC h) { QV_IGNORED(DeleteDC(h), kReleaseWhy); }
inline void FreeGlobal(HGLOBAL h) { QV_IGNORED(GlobalFree(h) == nullptr, kReleaseWhy); }
inline void CloseWork(PTP_WORK h) { CloseThreadpoolWork(h); }  // answers nothing
inline void CloseUrlCacheFind(HANDLE h) { QV_IGNORED(FindCloseUrlCache(h), kReleaseWhy); }
inline void DestroyWindowHandle(HWND h) { QV_IGNORED(DestroyWindow(h), kReleaseWhy); }
}  // namespace detail

using UniqueHandle = UniqueResource<detail::NullInvalid<HANDLE, detail::CloseKernelHandle>>;
using UniqueFileHandle = UniqueResource<detail::MinusOneInvalid<detail::CloseKernelHandle>>;
using UniqueFindHandle = UniqueResource<detail::MinusOneInvalid<detail::CloseFind>>;
using UniqueRegion = UniqueResource<detail::NullInvalid<HRGN, detail::DeleteGdiObject>>;
using UniqueHook = UniqueResource<detail::NullInvalid<HHOOK, detail::Unhook>>;
using UniqueLibrary = UniqueResource<detail::NullInvalid<HMODULE, detail::FreeLib>>;
using UniqueIcon = UniqueResource<detail::NullInvalid<HICON, detail::DestroyIconHandle>>;
using UniqueThreadpool = UniqueResource<detail::NullInvalid<PTP_POOL, detail::ClosePool>>;
using UniqueBitmap = UniqueResource<detail::NullInvalid<HBITMAP, detail::DeleteGdiObject>>;
using UniqueMemoryDc = UniqueResource<detail::NullInvalid<HDC, detail::DeleteMemoryDc>>;  // CreateCompatibleDC
using UniqueGlobal = UniqueResource<detail::NullInvalid<HGLOBAL, detail::FreeGlobal>>;
using UniqueThreadpoolWork = UniqueResource<detail::NullInvalid<PTP_WORK, detail::CloseWork>>;
// A window of the owner's own thread (DestroyWindow fails for any other thread's window).
using UniqueWindow = UniqueResource<detail::NullInvalid<HWND, detail::DestroyWindowHandle>>;
using UniqueUrlCacheFind = UniqueResource<detail::NullInvalid<HANDLE, detail::CloseUrlCacheFind>>;  // FindFirstUrlCacheEntry

// A thread-pool callback environment bound to a pool; destroyed with the object.
class ThreadpoolEnvironment {
 public:
  explicit ThreadpoolEnvironment(PTP_POOL pool) {
    InitializeThreadpoolEnvironment(&environment_);
    SetThreadpoolCallbackPool(&environment_, pool);
  }
  ~ThreadpoolEnvironment() { DestroyThreadpoolEnvironment(&environment_); }
  ThreadpoolEnvironment(const ThreadpoolEnvironment&) = delete;
  ThreadpoolEnvironment& operator=(const ThreadpoolEnvironment&) = delete;
  PTP_CALLBACK_ENVIRON get() { return &environment_; }

 private:
  TP_CALLBACK_ENVIRON environment_;
};

// A window DC, released with ReleaseDC for its window.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_) QV_IGNORED(ReleaseDC(window_, dc_), detail::kReleaseWhy);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// A COM interface pointer that releases its reference.
template <typename I>
class ComPtr {
 public:
  ComPtr() = default;
  explicit ComPtr(I* p) : p_(p) {}  // takes the reference
  ~ComPtr() { reset(); }
  ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ComPtr& operator=(ComPtr&& o) noexcept {
    if (this != &o) {
      reset();
      p_ = std::exchange(o.p_, nullptr);
    }
    return *this;
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;

  I* get() const { return p_; }
  I* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  I** put() {
    reset();
    return &p_;
  }
  void** put_void() { return reinterpret_cast<void**>(put()); }
  void reset() {
    if (p_) QV_IGNORED_VALUE(p_->Release(), "answers the references left");
    p_ = nullptr;
  }

 private:
  I* p_ = nullptr;
};

// COM initialised on this thread for the object's life; uninitialised only if this call
// initialised it (S_OK or S_FALSE).
class ComScope {
 public:
  ComScope() : result_(CoInitialize(nullptr)) {}
  ~ComScope() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  HRESULT result() const { return result_; }

 private:
  HRESULT result_;
};

}  // namespace qv
