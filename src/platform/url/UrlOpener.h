#pragma once
// Opening an outside address (web page, store page, mail) on the desktop.
// Only https, http, mailto and market addresses leave the game; a market
// address ("market://details?id=...") becomes the store's web page. The
// address is handed to the desktop's opener (xdg-open) as one argument of an
// argument vector, started with posix_spawn: no shell ever reads it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::url {

struct UrlDecision {
  // What the opener is given; nothing when the address is refused.
  std::optional<std::string> target;
  std::string reason;  // why it was refused
};

// Checks the address and maps it for the desktop. storeWebPage is the web
// page market addresses go to ("https://store.example.com/apps/details"); its
// query is the market address's. Refused: other schemes, an address with
// control characters, spaces outside a mailto address, bytes that are not
// UTF-8, web addresses without a host, market addresses other than
// "market://details?...".
UrlDecision DesktopTarget(std::string_view address, std::string_view storeWebPage);

// Starts a program with an argument vector and does not wait for it; false
// (with the reason) when it could not be started. Its exit is reaped in the
// background, so no zombie is left.
using Launcher = std::function<bool(const std::vector<std::string>& argv, std::string* error)>;
bool SpawnDetached(const std::vector<std::string>& argv, std::string* error);

class UrlOpener {
 public:
  // The launcher is the seam for tests; the program given the target is
  // `program` (xdg-open, found on PATH).
  explicit UrlOpener(std::string storeWebPage, Launcher launcher = SpawnDetached, std::string program = "xdg-open")
      : storeWebPage_(std::move(storeWebPage)), launcher_(std::move(launcher)), program_(std::move(program)) {}

  struct Result {
    bool opened = false;
    std::string target;   // what was handed on
    std::string problem;  // why nothing was opened
  };
  Result Open(std::string_view address) const;

 private:
  std::string storeWebPage_;
  Launcher launcher_;
  std::string program_;
};

}  // namespace platform::url
