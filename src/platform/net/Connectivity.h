#pragma once
// Where the game's connectivity answers come from: whether the system has a
// network, and a check request whose reply carries a "date" header. The real
// source asks the operating system and sends a GET through libcurl; the
// scripted one answers what a headless run told it ("net online ...").
//
// One source is installed for the run (the real one until another is set).
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/net/HttpGet.h"

namespace platform::net {

struct CheckResult {
  bool reached = false;                   // a reply with a status below 400 arrived
  std::optional<std::string> dateHeader;  // as sent, when there was one
  std::string error;                      // why not, when not reached
};

// One check in flight.
class ConnectivityCheck {
 public:
  virtual ~ConnectivityCheck() = default;
  // Moves the check on without waiting; true once it is over.
  virtual bool Poll() = 0;
  // Meaningful once Poll() returned true.
  virtual const CheckResult& Result() const = 0;
};

class ConnectivitySource {
 public:
  virtual ~ConnectivitySource() = default;
  virtual bool NetworkUp() const = 0;
  virtual std::unique_ptr<ConnectivityCheck> StartCheck(const std::string& address) = 0;
};

// The operating system's interfaces and a libcurl GET. Plain http is allowed
// only towards this machine (127.0.0.0/8, localhost, [::1]), so that a test
// server can answer; any other address must be https.
class CurlConnectivity final : public ConnectivitySource {
 public:
  explicit CurlConnectivity(HttpOptions options = {}) : options_(options) {}
  bool NetworkUp() const override;
  std::unique_ptr<ConnectivityCheck> StartCheck(const std::string& address) override;

 private:
  HttpOptions options_;
};

// Answers as told; a check started while online finishes at its first poll
// with the date header given then (none when none was given).
class ScriptedConnectivity final : public ConnectivitySource {
 public:
  void GoOnline(std::optional<std::string> dateHeader) {
    online_ = true;
    dateHeader_ = std::move(dateHeader);
  }
  void GoOffline() { online_ = false; }
  bool Online() const { return online_; }
  int ChecksStarted() const { return checksStarted_; }

  bool NetworkUp() const override { return online_; }
  std::unique_ptr<ConnectivityCheck> StartCheck(const std::string& address) override;

 private:
  bool online_ = true;
  std::optional<std::string> dateHeader_;
  int checksStarted_ = 0;
};

// True when the address names this machine: 127.0.0.0/8, "localhost" or [::1].
bool IsLoopbackAddress(std::string_view address);

// The installed source; nullptr goes back to a fresh CurlConnectivity.
void SetConnectivitySource(std::unique_ptr<ConnectivitySource> source);
ConnectivitySource& Connectivity();

}  // namespace platform::net
