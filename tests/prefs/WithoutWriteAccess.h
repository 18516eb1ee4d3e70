#pragma once
// Running a piece of a test as a user whom permission bits stop. Tests may
// run as root, whom they do not stop: then the piece runs in a child process
// that has become the unprivileged user "nobody" and reports back through a
// pipe. Run by anyone else, it runs in place.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace prefs_test {

constexpr uid_t kNobody = 65534;

// Runs `work` without root's power over permissions and returns what it
// returned; a text starting with "skipped: " where root cannot become
// another user (a namespace without that user), "failed: " on other trouble.
inline std::string RunWithoutWriteAccess(const std::function<std::string()>& work) {
  if (::geteuid() != 0) return work();
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "failed: no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "failed: no fork";
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0) {
      _exit(3);
    }
    const std::string result = work();
    std::size_t done = 0;
    while (done < result.size()) {
      const ssize_t n = ::write(pipeEnds[1], result.data() + done, result.size() - done);
      if (n <= 0) _exit(4);
      done += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  ::close(pipeEnds[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) return "skipped: cannot become the user nobody";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "failed: child status " + std::to_string(status);
  return result;
}

// Lets "nobody" reach and read `dir` and what is in it (whatever the umask
// made of them), without letting it write there.
inline void ReadableByAll(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  const auto readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(dir.parent_path(), readable);
  fs::permissions(dir, readable);
  for (const auto& entry : fs::directory_iterator(dir)) {
    fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                      fs::perms::others_read);
  }
}

}  // namespace prefs_test
