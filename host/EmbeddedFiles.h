// Files embedded in the publication, served to the plug-in as COM IStreams (the stream access):
// each open gives a new read-only stream over the file's bytes, positioned at its start.
#pragma once

#include "host/Names.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qvhost {

class EmbeddedFiles {
 public:
  // How a stream misbehaves, to test readers against broken hosts.
  enum class Fault {
    None,
    FailRead,  // every Read answers E_FAIL
    FailSeek,  // every Seek answers E_FAIL
    ShortRead, // Read delivers nothing and reports S_FALSE, as at the end of the data
  };

  EmbeddedFiles();
  ~EmbeddedFiles();

  void Add(const std::string& name, std::vector<std::uint8_t> bytes, Fault fault = Fault::None);
  // Reads the file; throws std::runtime_error when it cannot.
  void AddFile(const std::string& name, const std::string& path);
  bool Has(std::string_view name) const;

  // A new stream of the named file (one reference, the caller's), or false with *stream null.
  bool Open(std::string_view name, void** stream) const;

  // Streams handed out and not yet released by everyone (for leak checks).
  static int LiveStreams();

 private:
  struct File {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    Fault fault;
  };
  std::map<std::string, File, NameLess> files_;
};

}  // namespace qvhost
