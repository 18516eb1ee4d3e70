/*
 * The constructor wires the child's standard input and output to two pipes, then blocks until a
 * first line or end of file arrives, so Running() and Url() can be used as soon as it returns. The
 * destructor reaps the process.
 */
#pragma once
// Starts tests/net/date_server.py on loopback for the length of a test: its
// port is read from its first line, and closing its standard input stops it.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

extern char** environ;

namespace nettest {

class LoopbackServer {
 public:
  LoopbackServer() {
    int toServer[2], fromServer[2];
    if (::pipe(toServer) != 0 || ::pipe(fromServer) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toServer[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromServer[1], STDOUT_FILENO);
    // The child drops the parent's ends. If it held the write end of its own input, it would never
    // see end of file.
    posix_spawn_file_actions_addclose(&actions, toServer[1]);
    posix_spawn_file_actions_addclose(&actions, fromServer[0]);
    const std::string script = std::string(SG_SOURCE_DIR) + "/tests/net/date_server.py";
    char* argv[] = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()), nullptr};
    const int spawned = posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toServer[0]);
    ::close(fromServer[1]);
    input_ = toServer[1];
    if (spawned != 0) {
      pid_ = 0;
      ::close(fromServer[0]);
      return;
    }
    std::string line;
    char c = 0;
    while (::read(fromServer[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(fromServer[0]);
    // Stays 0 when the child ends without printing, so Running() is false.
    port_ = line.empty() ? 0 : std::stoi(line);
  }
  ~LoopbackServer() {
    // This comes before waitpid: the server exits on end of input, so waiting first would hang.
    if (input_ >= 0) ::close(input_);
    if (pid_ > 0) {
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
  // A copy would close the same descriptor and wait for the same process twice.
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  bool Running() const { return port_ > 0; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  pid_t pid_ = 0;
  int input_ = -1;
  int port_ = 0;
};

}  // namespace nettest
