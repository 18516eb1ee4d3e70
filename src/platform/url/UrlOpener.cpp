/*
 * Decides which addresses may go to an outside opener program, and starts programs without waiting
 * for them to end. Open passes the address through DesktopTarget, which gives either a target or a
 * reason for refusal; only a target goes on to launcher_, as the one argument after program_.
 */
#include "platform/url/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <cstring>
#include <thread>

#include "platform/text/Utf8.h"

extern char** environ;

namespace platform::url {

namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool HasControl(std::string_view text) {
  // Read as unsigned so that the bytes of non-ASCII characters, 0x80 and up, do not compare as
  // below 0x20.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

UrlDecision Refuse(std::string reason) { return {std::nullopt, std::move(reason)}; }

}  // namespace

UrlDecision DesktopTarget(std::string_view address, std::string_view storeWebPage) {
  if (address.empty()) return Refuse("the address is empty");
  if (HasControl(address)) return Refuse("the address has control characters");
  if (!IsValidUtf8(address)) return Refuse("the address is not UTF-8");

  if (StartsWithNoCase(address, "https://") || StartsWithNoCase(address, "http://")) {
    const std::string_view rest = address.substr(address.find("://") + 3);
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
      return Refuse("the web address has no host");
    if (address.find(' ') != std::string_view::npos) return Refuse("the web address has spaces");
    return {std::string(address), {}};
  }
  if (StartsWithNoCase(address, "mailto:")) {
    if (address.size() == 7) return Refuse("the mail address is empty");
    // A subject may be written with spaces; the opener is given them encoded.
    std::string target;
    // Nothing but spaces changes: "?subject=Hi there" becomes "?subject=Hi%20there".
    for (char c : address) target += c == ' ' ? std::string("%20") : std::string(1, c);
    return {std::move(target), {}};
  }
  if (StartsWithNoCase(address, "market://")) {
    constexpr std::string_view kDetails = "market://details?";
    if (!StartsWithNoCase(address, kDetails) || address.size() == kDetails.size())
      return Refuse("only market://details?... addresses are known");
    if (address.find(' ') != std::string_view::npos) return Refuse("the market address has spaces");
    if (storeWebPage.empty()) return Refuse("no store web page is set for market addresses");
    return {std::string(storeWebPage) + "?" + std::string(address.substr(kDetails.size())), {}};
  }
  return Refuse("only https, http, mailto and market addresses are opened");
}

bool SpawnDetached(const std::vector<std::string>& argv, std::string* error) {
  if (argv.empty()) {
    if (error) *error = "nothing to start";
    return false;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers refer to the strings in argv, which must stay unchanged until the spawn call
  // returns.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener reads nothing from the game's terminal.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  // No shell is involved, so '&' or ';' in an argument stays plain text. The name is looked up in
  // PATH, and failure comes back as the return value, not in errno.
  const int status = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (status != 0) {
    if (error) *error = "cannot start \"" + argv[0] + "\": " + std::strerror(status);
    return false;
  }
  // An ended child stays a zombie until someone waits for it, so a detached thread does the
  // waiting. Its exit status is dropped: true from this function says only that the program was
  // started.
  std::thread([pid] {
    int ignored = 0;
    while (waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

UrlOpener::Result UrlOpener::Open(std::string_view address) const {
  Result result;
  UrlDecision decision = DesktopTarget(address, storeWebPage_);
  if (!decision.target) {
    result.problem = decision.reason;
    return result;
  }
  // Set before the launch, so a failed start still reports what was to be opened.
  result.target = *decision.target;
  std::string error;
  if (!launcher_({program_, result.target}, &error)) {
    result.problem = error.empty() ? "the opener could not be started" : error;
    return result;
  }
  result.opened = true;
  return result;
}

}  // namespace platform::url
