/*
 * Runs one GET on a curl multi handle of its own, so the transfer moves only when Poll is called.
 * Start checks the address, sets up the easy handle and gives it a first push; each later Poll
 * pushes again and looks for curl's completion message, which Finish turns into the reply. Header
 * lines reach OnHeader during those pushes, and the date it keeps in Handles is copied to the
 * reply only when the transfer succeeds.
 */
#include "platform/net/HttpGet.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>

namespace platform::net {

namespace {

// curl_global_init is not thread-safe and must run once before any handle.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

// The scheme of the address in lower case, or empty when it names none.
std::string SchemeOf(std::string_view address) {
  const auto colon = address.find("://");
  if (colon == std::string_view::npos) return {};
  std::string scheme;
  for (char c : address.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

}  // namespace

std::optional<std::string> DateHeaderValue(std::string_view headerLine) {
  if (!StartsWithNoCase(headerLine, "date:")) return std::nullopt;
  // The five bytes dropped are the matched "date:", so "Date: Tue\r\n" gives "Tue". A line with
  // nothing after the colon gives an empty string, not nullopt.
  return std::string(Trim(headerLine.substr(5)));
}

struct HttpRequest::Handles {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  std::optional<std::string> dateHeader;
  // The easy handle has to leave the multi handle before either is cleaned up. Either pointer may
  // be null when Start gave up halfway.
  ~Handles() {
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
  }

  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& handles = *static_cast<Handles*>(self);
    const std::string_view line(data, size * count);
    // A new status line starts a new reply (after "100 Continue"): its headers replace the earlier ones.
    if (StartsWithNoCase(line, "HTTP/")) handles.dateHeader.reset();
    if (auto value = DateHeaderValue(line)) handles.dateHeader = std::move(value);
    // curl takes any other count as a failed write and aborts the transfer, so both callbacks
    // report everything as consumed.
    return size * count;
  }
  static std::size_t OnBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }
};

HttpRequest::HttpRequest(Passkey, std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}
// Defined here because unique_ptr needs the complete Handles type to delete it.
HttpRequest::~HttpRequest() = default;

std::unique_ptr<HttpRequest> HttpRequest::Start(const std::string& address, const HttpOptions& options,
                                                std::string* error) {
  auto fail = [&](std::string reason) -> std::unique_ptr<HttpRequest> {
    if (error) *error = std::move(reason);
    return nullptr;
  };
  const std::string scheme = SchemeOf(address);
  // An address without "://" passes and gets its scheme from CURLOPT_DEFAULT_PROTOCOL below.
  if (!scheme.empty() && scheme != "https" && !(scheme == "http" && options.allowPlainHttp))
    return fail("address \"" + address + "\" is not https");
  // The explicit length 5 keeps the leading NUL in the set; a view made from the literal alone
  // would end there and be empty.
  if (address.find_first_of(std::string_view("\0\r\n \t", 5)) != std::string::npos)
    return fail("address has spaces or control characters");

  GlobalInit();
  auto handles = std::make_unique<Handles>();
  handles->multi = curl_multi_init();
  handles->easy = curl_easy_init();
  if (!handles->multi || !handles->easy) return fail("curl could not start a request");
  CURL* easy = handles->easy;
  curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
  curl_easy_setopt(easy, CURLOPT_DEFAULT_PROTOCOL, "https");
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, options.allowPlainHttp ? "https,http" : "https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Handles::OnHeader);
  // curl keeps this raw pointer. The Handles object stays where it is when the unique_ptr moves
  // into the request, so the pointer remains good.
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, handles.get());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Handles::OnBody);
  if (curl_multi_add_handle(handles->multi, easy) != CURLM_OK) return fail("curl could not start a request");
  auto request = std::make_unique<HttpRequest>(Passkey{}, std::move(handles));
  // Begins the connection at once. A transfer that fails already in this push still yields a
  // request, with the reason in its Reply().
  request->Poll();
  return request;
}

bool HttpRequest::Poll() {
  if (done_) return true;
  int running = 0;
  if (curl_multi_perform(handles_->multi, &running) != CURLM_OK) {
    Finish(CURLE_FAILED_INIT);
    return true;
  }
  int queued = 0;
  // The result code comes only with the completion message, so the running count is not consulted.
  while (CURLMsg* message = curl_multi_info_read(handles_->multi, &queued)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == handles_->easy) {
      Finish(message->data.result);
      return true;
    }
  }
  return false;
}

void HttpRequest::Finish(int curlCode) {
  done_ = true;
  const auto code = static_cast<CURLcode>(curlCode);
  if (code != CURLE_OK) {
    // The status stays 0 here, and a date header seen before the failure is not handed on.
    reply_.error = curl_easy_strerror(code);
    return;
  }
  // CURLE_OK means only that a transfer completed: a 404 arrives here too, keeps its status and
  // date, and gets an error text.
  curl_easy_getinfo(handles_->easy, CURLINFO_RESPONSE_CODE, &reply_.status);
  reply_.dateHeader = handles_->dateHeader;
  if (reply_.status >= 400 || reply_.status == 0) reply_.error = "HTTP status " + std::to_string(reply_.status);
}

}  // namespace platform::net
