// The URL opener: which addresses leave the game, what the desktop opener
// is handed, and that it gets one argument of an argument vector, never a shell.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/url/UrlOpener.h"
#include "../common/TempFolder.h"

namespace {

using platform::url::DesktopTarget;
using platform::url::UrlOpener;

constexpr const char* kStore = "https://store.example.com/apps/details";

TEST(UrlAllowlist, OpensWebMailAndMarketAddresses) {
  struct Case {
    std::string address, target;
  };
  // The scheme matches in either case and is passed on as written. A space in a mail address
  // becomes %20, while a semicolon in a web address is kept.
  for (const Case& c : std::vector<Case>{
           {"https://www.example.org/privacy", "https://www.example.org/privacy"},
           {"HTTP://example.com", "HTTP://example.com"},
           {"mailto:support@example.org?subject=Story game", "mailto:support@example.org?subject=Story%20game"},
           {"market://details?id=com.example.bramble", std::string(kStore) + "?id=com.example.bramble"},
           {"https://example.com/a?b=c;d", "https://example.com/a?b=c;d"},
       }) {
    const auto decision = DesktopTarget(c.address, kStore);
    ASSERT_TRUE(decision.target) << c.address << ": " << decision.reason;
    EXPECT_EQ(*decision.target, c.target);
  }
}

// Near misses matter most here: a leading dash would be read as an option by the opener program,
// and a web address with a space is refused, not escaped as in mailto.
TEST(UrlAllowlist, RefusesEverythingElse) {
  for (const char* address :
       {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "intent://x", "--help",
        "-e https://example.com", "https://", "https:///path", "https://example.com/a b", "mailto:",
        "https://example.com/\nrm -rf", "market://search?q=x", "market://details?", "example.com",
        "https://example.com/\xff", "sms:123"}) {
    const auto decision = DesktopTarget(address, kStore);
    EXPECT_FALSE(decision.target) << address;
    EXPECT_FALSE(decision.reason.empty()) << address;
  }
  // With no store page to map to, even a well-formed market address has no target.
  EXPECT_FALSE(DesktopTarget("market://details?id=x", "").target);
}

TEST(UrlOpenerSeam, HandsTheOpenerOneArgument) {
  std::vector<std::vector<std::string>> started;
  // This replaces the real process start: it records the argument vector, and returning true
  // counts as started.
  const UrlOpener opener(kStore, [&](const std::vector<std::string>& argv, std::string*) {
    started.push_back(argv);
    return true;
  });
  EXPECT_TRUE(opener.Open("market://details?id=com.example.orchid").opened);
  const auto refused = opener.Open("file:///etc/passwd");
  EXPECT_FALSE(refused.opened);
  EXPECT_EQ(refused.problem, "only https, http, mailto and market addresses are opened");
  // Still one entry after two calls, so the refused address never reached the starter.
  ASSERT_EQ(started.size(), 1U);
  EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", std::string(kStore) + "?id=com.example.orchid"}));
}

TEST(UrlOpenerSeam, AnOpenerThatCannotStartIsReported) {
  // The real spawn function runs here, with a program name that is not found on the path.
  const UrlOpener opener(kStore, platform::url::SpawnDetached, "no-such-opener-program");
  const auto result = opener.Open("https://example.com/");
  EXPECT_FALSE(result.opened);
  EXPECT_NE(result.problem.find("cannot start \"no-such-opener-program\""), std::string::npos) << result.problem;
}

// A stand-in opener that writes its arguments, one per line: the address
// arrives whole, and the shell words in it do nothing.
TEST(UrlOpenerSpawn, TheAddressIsOneArgumentAndNoShellReadsIt) {
  namespace fs = std::filesystem;
  const fs::path dir = testsupport::NewTempFolder("url-opener");
  fs::create_directories(dir);
  // The marker file appears only if some shell runs the commands hidden in the address.
  const fs::path opener = dir / "opener", written = dir / "args", marker = dir / "marker";
  {
    // The script writes to a .tmp name and renames it, so the polling below cannot read a
    // half-written list. The inner block closes the stream before the file is run, since Linux
    // refuses to execute a file still open for writing.
    std::ofstream script(opener);
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << written.string() << ".tmp'\nmv '"
           << written.string() << ".tmp' '" << written.string() << "'\n";
  }
  fs::permissions(opener, fs::perms::owner_all);
  // Spaces are refused in web addresses, so the commands are spaced the shell's way.
  const std::string address =
      "https://example.com/?q=$(touch${IFS}" + marker.string() + ");`touch${IFS}" + marker.string() + "`";
  const UrlOpener urls(kStore, platform::url::SpawnDetached, opener.string());
  ASSERT_TRUE(urls.Open(address).opened);
  // Open returns without waiting for the script, so its output is polled for, up to 400 times 10
  // ms, or about four seconds.
  for (int i = 0; i < 400 && !fs::exists(written); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(written);
  std::vector<std::string> args;
  for (std::string line; std::getline(in, line);) args.push_back(line);
  // One element equal to the address shows that it was neither split nor joined by other
  // arguments.
  EXPECT_EQ(args, std::vector<std::string>{address});
  EXPECT_FALSE(fs::exists(marker));
  fs::remove_all(dir);
}

}  // namespace
