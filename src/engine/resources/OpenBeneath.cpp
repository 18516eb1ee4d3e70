#include "engine/resources/OpenBeneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace engine::resources {
namespace {

// The kernel's own limit on links in one lookup.
constexpr int kMaxLinks = 40;

// O_NONBLOCK: a pipe named like a resource must not hang the loader; it is
// refused as not a file right after opening.
constexpr int kFileFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

BeneathFile Fail(int error) { return {BeneathOutcome::Failed, UniqueFd(), error}; }
BeneathFile Just(BeneathOutcome outcome) { return {outcome, UniqueFd(), 0}; }

BeneathFile Checked(UniqueFd fd) {
  struct stat info {};
  if (fstat(fd.Get(), &info) != 0) return Fail(errno);
  if (!S_ISREG(info.st_mode)) return Just(BeneathOutcome::NotAFile);
  return {BeneathOutcome::Opened, std::move(fd), 0};
}

// --- The kernel's way ---------------------------------------------------------

std::atomic<bool> kernelRefuses{false};  // learnt once: no openat2 here

bool MeansNoOpenat2(int error) {
  // ENOSYS: older kernel; EPERM: a sandbox filter that does not know the call;
  // E2BIG, EINVAL: a kernel that does not know these resolve flags.
  return error == ENOSYS || error == EPERM || error == E2BIG || error == EINVAL;
}

// Nothing when the kernel cannot do it.
std::optional<BeneathFile> ByKernel(int folderFd, const std::string& relative) {
  open_how how{};
  how.flags = static_cast<std::uint64_t>(kFileFlags);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  // EAGAIN: a rename elsewhere in the tree raced a ".." step; the kernel
  // asks for another try rather than risk an escape.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const long fd = syscall(SYS_openat2, folderFd, relative.c_str(), &how, sizeof how);
    if (fd >= 0) return Checked(UniqueFd(static_cast<int>(fd)));
    const int error = errno;
    if (error == EAGAIN || error == EINTR) continue;
    if (MeansNoOpenat2(error)) return std::nullopt;
    if (error == EXDEV) return Just(BeneathOutcome::Outside);
    if (error == ENOENT || error == ENOTDIR) return Just(BeneathOutcome::NotFound);
    return Fail(error);
  }
  return Fail(EAGAIN);
}

// --- Walking piece by piece ---------------------------------------------------

void AppendPieces(std::string_view path, std::deque<std::string>& pieces, bool atFront) {
  std::vector<std::string> found;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    found.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  if (atFront) {
    pieces.insert(pieces.begin(), found.begin(), found.end());
  } else {
    pieces.insert(pieces.end(), found.begin(), found.end());
  }
}

bool ReadLink(int folderFd, const std::string& name, std::string& target) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = readlinkat(folderFd, name.c_str(), buffer.data(), buffer.size());
    if (n < 0) return false;
    if (static_cast<std::size_t>(n) < buffer.size()) {
      target.assign(buffer.data(), static_cast<std::size_t>(n));
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

// Every piece is opened relative to the folder opened before it, never
// following a link; a link met on the way is read and its target walked the
// same way. ".." steps back to a folder already held, so the walk cannot
// climb above the starting folder without noticing.
BeneathFile ByWalking(int folderFd, std::string_view relative) {
  std::vector<UniqueFd> walked;  // folders entered below folderFd
  const auto current = [&] { return walked.empty() ? folderFd : walked.back().Get(); };
  std::deque<std::string> pending;
  AppendPieces(relative, pending, false);
  int links = 0;
  while (!pending.empty()) {
    const std::string piece = std::move(pending.front());
    pending.pop_front();
    if (piece.empty() || piece == ".") continue;  // only from link targets
    if (piece == "..") {
      if (walked.empty()) return Just(BeneathOutcome::Outside);
      walked.pop_back();
      continue;
    }
    const bool last = pending.empty();
    const int flags = last ? kFileFlags | O_NOFOLLOW : O_PATH | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW;
    const int fd = openat(current(), piece.c_str(), flags);
    if (fd >= 0) {
      if (last) return Checked(UniqueFd(fd));
      walked.emplace_back(fd);
      continue;
    }
    const int error = errno;
    // Refused because it is a link (ELOOP for the last piece, ENOTDIR for a
    // folder piece): walk its target instead.
    std::string target;
    if ((error == ELOOP || error == ENOTDIR) && ReadLink(current(), piece, target)) {
      if (++links > kMaxLinks) return Fail(ELOOP);
      if (target.empty()) return Just(BeneathOutcome::NotFound);
      if (target.front() == '/') return Just(BeneathOutcome::Outside);
      AppendPieces(target, pending, true);
      continue;
    }
    if (error == ENOENT || error == ENOTDIR) return Just(BeneathOutcome::NotFound);
    return Fail(error);
  }
  // The pieces ran out on a folder (a link to "sub/..", say).
  return Just(BeneathOutcome::NotAFile);
}

}  // namespace

void UniqueFd::Reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

BeneathFile OpenBeneath(int folderFd, std::string_view relative, BeneathMethod method) {
  if (folderFd < 0) return Fail(EBADF);
  if (method == BeneathMethod::Automatic && !kernelRefuses.load(std::memory_order_relaxed)) {
    if (auto opened = ByKernel(folderFd, std::string(relative))) return std::move(*opened);
    kernelRefuses.store(true, std::memory_order_relaxed);
  }
  return ByWalking(folderFd, relative);
}

int ReadFromStart(int fd, std::string& out, std::size_t limit) {
  out.clear();
  struct stat info {};
  const std::size_t expected =
      fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
  out.resize(std::min(expected, limit));
  // Past the expected size (a file that grew, or one whose size the system
  // does not know) reads go through a small buffer and are appended.
  char spill[4096];
  std::size_t done = 0;
  while (done < limit) {
    const bool inPlace = done < out.size();
    char* into = inPlace ? out.data() + done : spill;
    const std::size_t room = inPlace ? out.size() - done : std::min(sizeof spill, limit - done);
    const ssize_t n = pread(fd, into, room, static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      out.resize(done);
      return error;
    }
    if (n == 0) break;
    if (!inPlace) out.append(spill, static_cast<std::size_t>(n));
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  return 0;
}

}  // namespace engine::resources
