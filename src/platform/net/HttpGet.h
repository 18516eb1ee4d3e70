#pragma once
// One plain GET over libcurl's multi interface, polled without blocking (the
// game polls it once per frame). Only the status and the "date" header are
// kept; the body is read and dropped.
//
// Addresses are https unless plain http is allowed for the request; an
// address without a scheme is taken as https. Redirects are not followed:
// the first reply is the answer.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace platform::net {

struct HttpOptions {
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{10000};
  bool allowPlainHttp = false;
};

struct HttpReply {
  // The reply's status; 0 when none arrived.
  long status = 0;
  // The last "date" header of the final reply, trimmed; nothing when absent.
  std::optional<std::string> dateHeader;
  // Empty when a reply with a status below 400 arrived; otherwise why not
  // (curl's reason, a timeout, "HTTP status 503").
  std::string error;
  bool Ok() const { return error.empty(); }
};

class HttpRequest {
 public:
  // Starts the request; nullptr with the reason in *error when it cannot
  // start (an address of another scheme, curl refused).
  static std::unique_ptr<HttpRequest> Start(const std::string& address, const HttpOptions& options,
                                            std::string* error = nullptr);
  ~HttpRequest();  // aborts a request still running
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // Moves the transfer on without waiting; true once it is over.
  bool Poll();
  bool Done() const { return done_; }
  // Meaningful once Done().
  const HttpReply& Reply() const { return reply_; }

 private:
  struct Handles;
  // Lets only Start construct, while still using std::make_unique.
  class Passkey {
    explicit Passkey() = default;
    friend class HttpRequest;
  };

 public:
  HttpRequest(Passkey, std::unique_ptr<Handles> handles);

 private:
  void Finish(int curlCode);

  std::unique_ptr<Handles> handles_;
  HttpReply reply_;
  bool done_ = false;
};

// What a header line says about the "date" header: its value (trimmed) when
// the line is one, nothing otherwise. The name is matched without case.
std::optional<std::string> DateHeaderValue(std::string_view headerLine);

}  // namespace platform::net
