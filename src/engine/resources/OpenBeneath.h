#pragma once
// Opening a file by a relative path so that what is opened is guaranteed to
// lie beneath a folder held open by descriptor. The check and the open are
// one step: a symbolic link swapped in while the path is being walked cannot
// lead the open outside, as it could if the path were checked first and then
// opened again by name.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace engine::resources {

// Owns one file descriptor; -1 is none.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int Get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  void Reset();

 private:
  int fd_ = -1;
};

enum class BeneathOutcome {
  Opened,      // a regular file beneath the folder
  NotFound,    // nothing there (or a folder, or a link to nothing)
  NotAFile,    // something that is not a regular file (a folder, a device, a pipe)
  Outside,     // the path, through a link, leads out of the folder
  Failed,      // the system refused (permissions, too many links, I/O)
};

struct BeneathFile {
  BeneathOutcome outcome = BeneathOutcome::Failed;
  UniqueFd fd;    // open for reading when Opened
  int error = 0;  // errno, when Failed
};

enum class BeneathMethod {
  Automatic,  // the kernel's RESOLVE_BENEATH where it has it, else walking
  Walking,    // each piece opened without following links, links resolved here
};

// Opens `relative` (pieces separated by "/", none empty, "." or "..": the
// caller has checked it) beneath the folder `folderFd`. Links are followed
// while they stay beneath the folder; an absolute link, or one climbing
// above the folder, is Outside.
BeneathFile OpenBeneath(int folderFd, std::string_view relative, BeneathMethod method = BeneathMethod::Automatic);

// Reads up to `limit` bytes of an open file from its start into `out`.
// Returns 0, or the errno of the read that failed (`out` then holds what
// was read before it).
int ReadFromStart(int fd, std::string& out, std::size_t limit);

}  // namespace engine::resources
