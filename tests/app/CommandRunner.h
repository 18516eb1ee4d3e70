#pragma once
// Runs the storygame program as a tester would and captures what it prints.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace apptest {

struct CommandResult {
  int exitCode = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

inline std::string Quote(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

// environment: "NAME=value ..." and "-u NAME" words for env(1), before the program.
inline CommandResult RunStorygame(const std::string& arguments, const std::filesystem::path& scratch,
                                  const std::string& environment = "") {
  const std::filesystem::path errFile = scratch / "stderr.txt";
  const std::string command = (environment.empty() ? "" : "env " + environment + " ") + Quote(SG_STORYGAME_EXE) + " " +
                              arguments + " 2>" + Quote(errFile.string());
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  std::size_t count = 0;
  while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), count);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (FILE* err = fopen(errFile.c_str(), "r")) {
    while ((count = fread(buffer.data(), 1, buffer.size(), err)) > 0) result.err.append(buffer.data(), count);
    fclose(err);
  }
  return result;
}

// A fresh folder under the system's temporary folder, removed at the end.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "storygame-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
  }
  ~ScratchDir() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A file nothing may write, not even root, who ignores permission bits:
// immutable where the file system allows it. ok() is false where no such
// file can be made here; the test is then skipped.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(std::filesystem::path file) : file_(std::move(file)) {
    if (geteuid() == 0) {
      immutable_ = std::system(("chattr +i " + Quote(file_.string()) + " 2>/dev/null").c_str()) == 0;
      ok_ = immutable_;
    } else {
      ok_ = chmod(file_.c_str(), 0444) == 0;
    }
  }
  ~ReadOnlyFile() {
    // Undone first, or the scratch folder could not be removed.
    if (immutable_)
      (void)std::system(("chattr -i " + Quote(file_.string()) + " 2>/dev/null").c_str());
    else
      chmod(file_.c_str(), 0644);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  bool ok() const { return ok_; }

 private:
  std::filesystem::path file_;
  bool immutable_ = false;
  bool ok_ = false;
};

}  // namespace apptest
