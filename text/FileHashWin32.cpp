#include "text/FileHashWin32.h"

#include <objbase.h>

#include "frame/Keywords.h"
#include "frame/PathsWin32.h"
#include "frame/Resources.h"
#include "frame/SystemCalls.h"
#include "text/CpuFeatures.h"
#include "text/Crc32.h"
#include "text/FileDigests.h"
#include "text/Md5.h"
#include "text/Sha1.h"

#include <windows.h>
#include <winioctl.h>

#include <memory>
#include <string>
#include <vector>

namespace qv {
namespace {

// Asks the volume that holds `path` (a long-form path) whether its device seeks at a cost (a
// rotating disk). Unknown for a volume without a drive letter's device (network shares, folders
// mounted elsewhere) or one whose driver does not answer (Wine's drives are folders of the
// Linux side).
SeekPenalty VolumeSeekPenalty(const std::wstring& path) {
  // A volume's path is never longer than the path inside it, with a backslash added.
  std::wstring volume(path.size() + 2, L'\0');
  if (!QV_CHECKED(GetVolumePathNameW(path.c_str(), volume.data(), static_cast<DWORD>(volume.size()))))
    return SeekPenalty::kUnknown;
  std::wstring_view root(volume.c_str());
  if (root.starts_with(L"\\\\?\\")) root.remove_prefix(4);  // the long form answers in the long form
  if (root.size() != 3 || root[1] != L':' || root[2] != L'\\') return SeekPenalty::kUnknown;
  const std::wstring device = std::wstring(L"\\\\.\\") + root[0] + L':';
  const UniqueFileHandle handle(CreateFileW(device.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
  if (!handle) return SeekPenalty::kUnknown;
  STORAGE_PROPERTY_QUERY query{};
  query.PropertyId = StorageDeviceSeekPenaltyProperty;
  query.QueryType = PropertyStandardQuery;
  DEVICE_SEEK_PENALTY_DESCRIPTOR answer{};
  DWORD returned = 0;
  // A device that does not answer (ERROR_NOT_SUPPORTED, as in a virtual machine) is no failure:
  // the seek penalty is unknown, and the digest the same.
  if (!DeviceIoControl(handle.get(), IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, &answer, sizeof answer,
                       &returned, nullptr) ||
      returned < sizeof answer)
    return SeekPenalty::kUnknown;
  return answer.IncursSeekPenalty ? SeekPenalty::kIncurred : SeekPenalty::kNone;
}

// A file opened for reading, with the sharing its engine asks for.
class Win32FileReader final : public TFileReader {
 public:
  Win32FileReader(const std::wstring& path, DWORD share)
      : file_(CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                          nullptr)),
        share_(share),
        path_(path) {
    if (!file_) throw HashReadError("cannot open the file");
  }

  std::uint64_t Size() override {
    LARGE_INTEGER size;
    if (!QV_CHECKED(GetFileSizeEx(file_.get(), &size))) throw HashReadError("cannot read the file size");
    return static_cast<std::uint64_t>(size.QuadPart);
  }

  // Reads from the file position, moved first only when the offset is elsewhere: under Wine a
  // read at an explicit offset (an OVERLAPPED one) costs about twice a plain sequential read.
  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t count) override {
    if (offset != position_) {
      LARGE_INTEGER to;
      to.QuadPart = static_cast<LONGLONG>(offset);
      if (!QV_CHECKED(SetFilePointerEx(file_.get(), to, nullptr, FILE_BEGIN))) throw HashReadError("cannot seek in the file");
      position_ = offset;
    }
    DWORD read = 0;
    if (!QV_CHECKED(ReadFile(file_.get(), buffer, static_cast<DWORD>(count), &read, nullptr)))
      throw HashReadError("cannot read the file");
    position_ += read;
    return read;
  }

  // The same file through a new handle (not a duplicate, which would share the position).
  std::unique_ptr<TFileReader> Reopen() override {
    UniqueFileHandle again(ReOpenFile(file_.get(), GENERIC_READ, share_, FILE_FLAG_SEQUENTIAL_SCAN));
    if (!again) return nullptr;
    return std::unique_ptr<TFileReader>(new Win32FileReader(std::move(again), share_, path_));
  }

  SeekPenalty Seeks() override { return VolumeSeekPenalty(path_); }

 private:
  Win32FileReader(UniqueFileHandle file, DWORD share, std::wstring path)
      : file_(std::move(file)), share_(share), path_(std::move(path)) {}

  UniqueFileHandle file_;
  DWORD share_;
  std::wstring path_;
  std::uint64_t position_ = 0;  // where the file pointer is
};

constexpr DWORD kShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;

// The size of one core's level-2 data cache, as the system reports it or else as the processor
// does (Wine reports no caches where Linux shows none, as in many virtual machines).
struct CacheSize {
  std::size_t bytes = 0;
  const char* source = "none";
};

CacheSize SecondLevelCache() {
  DWORD length = 0;
  QV_IGNORED_VALUE(GetLogicalProcessorInformation(nullptr, &length), "fails by design: it only asks for the length");
  std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> info(length / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION));
  length = static_cast<DWORD>(info.size() * sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION));
  if (!info.empty() && GetLogicalProcessorInformation(info.data(), &length)) {
    for (const auto& entry : info) {
      if (entry.Relationship == RelationCache && entry.Cache.Level == 2 && entry.Cache.Type != CacheInstruction &&
          entry.Cache.Size != 0)
        return {entry.Cache.Size, "system"};
    }
  }
  if (const std::size_t bytes = CpuFeatures().secondLevelCache) return {bytes, "CPUID"};
  return {};
}

const CacheSize& Cache() {
  static const CacheSize cache = SecondLevelCache();
  return cache;
}

}  // namespace

TReadLayout DigestReadLayout() { return ReadLayoutFor(Cache().bytes); }

std::string DigestReadLayoutSource() { return Cache().source; }

std::unique_ptr<TFileReader> OpenForDigest(const std::wstring& path, bool exclusive) {
  return std::make_unique<Win32FileReader>(path, exclusive ? 0 : kShareReadWrite);
}

std::optional<std::string> FileHash(std::string_view scriptPath, std::string_view mode) {
  const std::optional<FileDigest> engine = FindKeyword(kFileDigestWords, mode);
  if (!engine) return std::nullopt;
  const std::optional<std::wstring> path = SystemPath(scriptPath);
  if (!path) throw HashReadError("the path names no file");
  switch (*engine) {
    case FileDigest::Md5:  // exclusive: fails while another program has the file open
      return DigestToHex(Md5OfFile(*OpenForDigest(*path, true), DigestReadLayout()));
    case FileDigest::MiddleChecksum:
      return ChecksumToText(FileMiddleChecksum(*OpenForDigest(*path, false)));
    case FileDigest::Crc32:
      return Crc32ToHex(Crc32OfFile(*OpenForDigest(*path, false), DigestReadLayout()));
    case FileDigest::Sha1:
      return Sha1ToHex(Sha1OfFile(*OpenForDigest(*path, false), DigestReadLayout()));
  }
  return std::nullopt;
}

}  // namespace qv
