// A real GET over libcurl against a loopback server that answers with
// chosen date headers, an error status, a slow reply and no header.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "LoopbackServer.h"
#include "platform/dates/DateTime.h"
#include "platform/net/Connectivity.h"
#include "platform/net/HttpGet.h"
#include "platform/net/NetworkInterfaces.h"

namespace nettest {
namespace {

using platform::net::HttpOptions;
using platform::net::HttpReply;
using platform::net::HttpRequest;

// Polls as the game does, once per "frame", for at most `limit`.
HttpReply Fetch(const std::string& url, HttpOptions options, std::chrono::milliseconds limit = std::chrono::seconds(8)) {
  // Filled in when Start refuses the address; the caller then gets it in a reply with status 0, in
  // the same shape as a failed transfer.
  std::string error;
  auto request = HttpRequest::Start(url, options, &error);
  if (!request) return HttpReply{0, std::nullopt, error};
  // The steady clock does not jump when the system time is set, so the limit holds.
  const auto until = std::chrono::steady_clock::now() + limit;
  // Poll comes first in the condition, so a finished request ends the loop without another sleep;
  // an unfinished one is asked again after 5 ms.
  while (!request->Poll() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Tells running out of the test's own limit apart from an error reported by the request.
  if (!request->Done()) return HttpReply{0, std::nullopt, "the test gave up waiting"};
  return request->Reply();
}

// One server for the suite: starting Python costs more than the requests.
class HttpGet : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, and before any fixture object exists, which the
  // server reference below depends on.
  static void SetUpTestSuite() { server_ = std::make_unique<LoopbackServer>(); }
  static void TearDownTestSuite() { server_.reset(); }
  // A failed assertion in SetUp skips the test body, so without a server each test reports this
  // reason instead of a confusing network error.
  void SetUp() override { ASSERT_TRUE(server_->Running()) << "python3 could not start the loopback server"; }
  // The loopback server speaks plain http, which the default options refuse.
  HttpOptions Plain() {
    HttpOptions options;
    options.allowPlainHttp = true;
    return options;
  }
  static inline std::unique_ptr<LoopbackServer> server_;
  // Bound again for each test's fixture object; the server behind it stays the same for the whole
  // suite.
  const LoopbackServer& server = *server_;
};

// The header arrives unchanged and is parsed as a separate step. The stored form puts the month
// first, so 5 August becomes 08/05/2019.
TEST_F(HttpGet, ReadsTheDateHeaderAsSent) {
  const HttpReply reply = Fetch(server.Url("/date"), Plain());
  ASSERT_TRUE(reply.Ok()) << reply.error;
  EXPECT_EQ(reply.status, 200);
  ASSERT_TRUE(reply.dateHeader);
  EXPECT_EQ(*reply.dateHeader, "Mon, 05 Aug 2019 14:03:00 GMT");
  const auto moment = platform::ParseHttpDate(*reply.dateHeader);
  ASSERT_TRUE(moment);
  EXPECT_EQ(platform::FormatStoredMoment(*moment), "08/05/2019 14:03:00");
}

// Two older HTTP date forms, then the usual form with a wrong weekday: 5 August 2019 was a Monday,
// not a Tuesday. The request succeeds each time and the raw text is kept; only the parser turns it
// down.
TEST_F(HttpGet, AHeaderInAnotherFormIsReadButNoMoment) {
  for (const char* encoded : {"Monday,%2005-Aug-19%2014:03:00%20GMT", "Mon%20Aug%20%205%2014:03:00%202019",
                              "Tue,%2005%20Aug%202019%2014:03:00%20GMT"}) {
    const HttpReply reply = Fetch(server.Url(std::string("/date?v=") + encoded), Plain());
    ASSERT_TRUE(reply.Ok()) << reply.error;
    ASSERT_TRUE(reply.dateHeader) << encoded;
    EXPECT_FALSE(platform::ParseHttpDate(*reply.dateHeader)) << *reply.dateHeader;
  }
}

// A missing header does not make the request fail, so callers must check dateHeader even when Ok()
// is true.
TEST_F(HttpGet, AReplyWithoutDateHeaderHasNone) {
  const HttpReply reply = Fetch(server.Url("/none"), Plain());
  ASSERT_TRUE(reply.Ok()) << reply.error;
  EXPECT_FALSE(reply.dateHeader);
}

// The status is kept beside the error text, so a server that answered badly can be told from one
// never reached, which gives status 0.
TEST_F(HttpGet, AnErrorStatusIsAnError) {
  const HttpReply reply = Fetch(server.Url("/error"), Plain());
  EXPECT_FALSE(reply.Ok());
  EXPECT_EQ(reply.status, 503);
  EXPECT_EQ(reply.error, "HTTP status 503");
}

// The server holds the reply for 3 s and the limit is 300 ms. Finishing in under 2 s shows that
// the request was cut off and did not simply end with the reply.
TEST_F(HttpGet, ASlowReplyMeetsTheTotalTimeout) {
  HttpOptions options = Plain();
  options.totalTimeout = std::chrono::milliseconds(300);
  const auto start = std::chrono::steady_clock::now();
  const HttpReply reply = Fetch(server.Url("/slow?s=3"), options);
  EXPECT_FALSE(reply.Ok());
  // The first letter is left out so that both "Timeout" and "timeout" match.
  EXPECT_NE(reply.error.find("imeout"), std::string::npos) << reply.error;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// The reply is the 302 itself with its own date header, not the page it points to.
TEST_F(HttpGet, RedirectsAreNotFollowed) {
  const HttpReply reply = Fetch(server.Url("/redirect"), Plain());
  EXPECT_EQ(reply.status, 302);
  EXPECT_EQ(reply.dateHeader, "Tue, 06 Aug 2019 10:00:00 GMT");
}

// The reply takes about a second. A Poll that waited for it would return true or use up the half
// second allowed for all ten calls.
TEST_F(HttpGet, APollNeverWaits) {
  std::string error;
  auto request = HttpRequest::Start(server.Url("/slow?s=1"), Plain(), &error);
  ASSERT_TRUE(request) << error;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(request->Poll());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

// The address is checked in Start, before there is a request to poll: no object comes back and the
// reason is written to error.
TEST(HttpGetAddresses, OnlyHttpsUnlessPlainHttpIsAllowed) {
  std::string error;
  EXPECT_FALSE(HttpRequest::Start("http://127.0.0.1:9/", HttpOptions{}, &error));
  EXPECT_EQ(error, "address \"http://127.0.0.1:9/\" is not https");
  // Allowing plain http adds that one scheme and no other.
  for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/"}) {
    HttpOptions plain;
    plain.allowPlainHttp = true;
    EXPECT_FALSE(HttpRequest::Start(address, plain, &error)) << address;
  }
  // The scheme is right here, but the space in the host makes the address malformed, so https
  // alone is not enough.
  EXPECT_FALSE(HttpRequest::Start("https://exa mple.com/", HttpOptions{}, &error));
}

// No HTTP reply ever arrives, so the status stays 0 and the failure shows only through Ok() and
// the error. The short connect timeout bounds the wait should the connection hang instead of being
// refused.
TEST(HttpGetAddresses, AClosedPortIsAnErrorNotAHang) {
  HttpOptions options;
  options.allowPlainHttp = true;
  options.connectTimeout = std::chrono::milliseconds(500);
  // Port 9 (discard) is closed on a test machine; the refusal comes at once.
  const HttpReply reply = Fetch("http://127.0.0.1:9/", options);
  EXPECT_FALSE(reply.Ok());
  EXPECT_EQ(reply.status, 0);
}

// The whole name before the colon must match: "Dates" would slip past a prefix check and "X-Date"
// past a search within the line. Blanks around the value and the line ending are cut, so "date:\tx
// \r\n" gives "x".
TEST(DateHeaderLines, MatchTheNameWithoutCase) {
  EXPECT_EQ(platform::net::DateHeaderValue("Date: Mon, 05 Aug 2019 14:03:00 GMT\r\n"), "Mon, 05 Aug 2019 14:03:00 GMT");
  EXPECT_EQ(platform::net::DateHeaderValue("date:\tx \r\n"), "x");
  EXPECT_EQ(platform::net::DateHeaderValue("Dates: x\r\n"), std::nullopt);
  EXPECT_EQ(platform::net::DateHeaderValue("X-Date: x\r\n"), std::nullopt);
}

// The real connectivity source over the same server: plain http reaches
// this machine only.
TEST_F(HttpGet, TheCurlSourceChecksThroughTheServer) {
  // No options are passed: the source itself lets plain http through for a loopback address and
  // refuses it for any other host, as the second half shows.
  platform::net::CurlConnectivity source;
  auto check = source.StartCheck(server.Url("/date"));
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  while (!check->Poll() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(check->Result().reached) << check->Result().error;
  EXPECT_EQ(check->Result().dateHeader, "Mon, 05 Aug 2019 14:03:00 GMT");

  // A refused address still gives a check object. It is finished at the first Poll and carries the
  // reason, so the caller needs no separate path for it.
  auto refused = source.StartCheck("http://www.example.com/");
  EXPECT_TRUE(refused->Poll());
  EXPECT_FALSE(refused->Result().reached);
  EXPECT_NE(refused->Result().error.find("is not https"), std::string::npos);
}

TEST(Loopback, AddressesOfThisMachine) {
  for (const char* yes : {"http://127.0.0.1:8080/x", "http://127.1.2.3/", "http://localhost/", "http://LOCALHOST:1/",
                          "http://[::1]:80/", "http://user@127.0.0.1/"})
    EXPECT_TRUE(platform::net::IsLoopbackAddress(yes)) << yes;
  // Near misses: names that only begin like a loopback host, a number above 255, an address with
  // three parts, and a loopback address that stands in the query and not in the host.
  for (const char* no : {"http://127.0.0.1.example.com/", "http://128.0.0.1/", "http://localhost.example.com/",
                         "http://127.0.0.256/", "http://[::2]/", "http://example.com/?127.0.0.1", "http://127.0.0/"})
    EXPECT_FALSE(platform::net::IsLoopbackAddress(no)) << no;
}

TEST(NetworkState, OnlyAnInterfaceOtherThanLoopbackCounts) {
  using platform::net::NetworkInterface;
  // The third flag marks loopback and is the only one that differs from wifi, so the interface is
  // refused for that reason although it is up and has an address.
  const NetworkInterface lo{"lo", true, true, true, true};
  const NetworkInterface wifi{"wlan0", true, true, false, true};
  // Each variant spoils a single property of the working interface, so being up and having an
  // address are each shown to be needed.
  NetworkInterface down = wifi;
  down.up = false;
  NetworkInterface noAddress = wifi;
  noAddress.hasAddress = false;
  EXPECT_FALSE(platform::net::AnyNetworkUp({lo}));
  EXPECT_FALSE(platform::net::AnyNetworkUp({lo, down, noAddress}));
  EXPECT_TRUE(platform::net::AnyNetworkUp({lo, wifi}));
  // The system's own list can be read (its answer depends on the machine).
  (void)platform::net::AnyNetworkUp();
}

// A scripted check is finished at its first Poll, so tests need no waiting. The counter includes
// the check started while offline: one online and one offline make 2.
TEST(ScriptedSource, AnswersAsTold) {
  platform::net::ScriptedConnectivity source;
  source.GoOnline("Mon, 05 Aug 2019 14:03:00 GMT");
  auto online = source.StartCheck("https://any.example.com/");
  EXPECT_TRUE(online->Poll());
  EXPECT_TRUE(online->Result().reached);
  source.GoOffline();
  EXPECT_FALSE(source.NetworkUp());
  auto offline = source.StartCheck("https://any.example.com/");
  EXPECT_TRUE(offline->Poll());
  EXPECT_FALSE(offline->Result().reached);
  EXPECT_EQ(source.ChecksStarted(), 2);
}

}  // namespace
}  // namespace nettest
