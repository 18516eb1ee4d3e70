/*
 * Checks whether a web address can be reached, through a source that can be swapped for a scripted
 * one. The caller gets the source from Connectivity, starts a check and polls it until it returns
 * true, and then reads the result. A request that cannot start still yields a check, already
 * finished and holding the error.
 */
#include "platform/net/Connectivity.h"

#include <algorithm>
#include <cctype>

#include "platform/net/NetworkInterfaces.h"

namespace platform::net {

namespace {

class CurlCheck final : public ConnectivityCheck {
 public:
  explicit CurlCheck(std::unique_ptr<HttpRequest> request) : request_(std::move(request)) {}
  explicit CurlCheck(std::string error) { result_.error = std::move(error); }

  bool Poll() override {
    // A null request means the start failed and the error is already in the result. Once done, the
    // reply is not copied again.
    if (!request_ || done_) return true;
    if (!request_->Poll()) return false;
    done_ = true;
    const HttpReply& reply = request_->Reply();
    result_.reached = reply.Ok();
    result_.dateHeader = reply.dateHeader;
    result_.error = reply.error;
    return true;
  }
  const CheckResult& Result() const override { return result_; }

 private:
  std::unique_ptr<HttpRequest> request_;
  CheckResult result_;
  bool done_ = false;
};

class ScriptedCheck final : public ConnectivityCheck {
 public:
  explicit ScriptedCheck(CheckResult result) : result_(std::move(result)) {}
  bool Poll() override { return true; }
  const CheckResult& Result() const override { return result_; }

 private:
  CheckResult result_;
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter matters, since tolower is undefined for negative values other than
  // EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::unique_ptr<ConnectivitySource>& Installed() {
  // Built at first use, so it does not depend on the order in which other statics are set up.
  static std::unique_ptr<ConnectivitySource> source = std::make_unique<CurlConnectivity>();
  return source;
}

}  // namespace

// Judges the text alone, without a name lookup.
bool IsLoopbackAddress(std::string_view address) {
  const auto schemeEnd = address.find("://");
  std::string_view rest = schemeEnd == std::string_view::npos ? address : address.substr(schemeEnd + 3);
  // The path is cut off before the search for '@', so "host/@localhost" gives "host". In
  // "localhost@host" the part before the '@' is user information and is dropped.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  // An IPv6 host contains colons, so it is handled before the port is cut off. Without a closing
  // bracket, npos + 1 wraps to 0 and the empty text does not match.
  if (rest.starts_with("[")) return Lower(rest.substr(0, rest.find(']') + 1)) == "[::1]";
  const std::string host = Lower(rest.substr(0, rest.find(':')));
  if (host == "localhost") return true;
  // 127.a.b.c, each part a decimal byte
  if (!host.starts_with("127.")) return false;
  int parts = 0;
  std::size_t at = 0;
  while (at <= host.size()) {
    const auto dot = std::min(host.find('.', at), host.size());
    const std::string_view part(host.data() + at, dot - at);
    // The length and digit tests come first so that stoi cannot throw.
    if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) || std::stoi(std::string(part)) > 255)
      return false;
    ++parts;
    at = dot + 1;
  }
  return parts == 4;
}

bool CurlConnectivity::NetworkUp() const { return AnyNetworkUp(); }

std::unique_ptr<ConnectivityCheck> CurlConnectivity::StartCheck(const std::string& address) {
  HttpOptions options = options_;
  // Loopback addresses may use plain HTTP. The change is made to a copy, so the next address
  // starts from the source's own options.
  options.allowPlainHttp = options.allowPlainHttp || IsLoopbackAddress(address);
  std::string error;
  auto request = HttpRequest::Start(address, options, &error);
  if (!request) return std::make_unique<CurlCheck>(std::move(error));
  return std::make_unique<CurlCheck>(std::move(request));
}

std::unique_ptr<ConnectivityCheck> ScriptedConnectivity::StartCheck(const std::string&) {
  ++checksStarted_;
  CheckResult result;
  if (online_) {
    result.reached = true;
    result.dateHeader = dateHeader_;
  } else {
    result.error = "offline (scripted)";
  }
  return std::make_unique<ScriptedCheck>(std::move(result));
}

void SetConnectivitySource(std::unique_ptr<ConnectivitySource> source) {
  // Null restores the default source. The old one is destroyed here, so references obtained
  // earlier from Connectivity must not be used afterwards.
  Installed() = source ? std::move(source) : std::make_unique<CurlConnectivity>();
}

ConnectivitySource& Connectivity() { return *Installed(); }

}  // namespace platform::net
