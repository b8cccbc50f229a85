// Web requests against a real HTTP server on 127.0.0.1 that the test starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "tests/net/TestHttpServer.h"

using eng::WebClient;
using eng::WebRequest;
using nettest::HttpReply;
using nettest::HttpRequest;
using nettest::Reply;
using nettest::TestHttpServer;
using Result = WebRequest::Result;

namespace {

// Global because the trace hook is a plain function and can carry no state of its own. The fixture
// empties it before each of its tests.
std::vector<std::string> g_trace;
void CaptureTrace(std::string_view line) { g_trace.emplace_back(line); }

/// Polls like the frame loop does until the request is done (10 s at most).
void RunUntilDone(WebClient& client, const std::shared_ptr<WebRequest>& req) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!req->isDone() && std::chrono::steady_clock::now() < deadline) {
    client.Poll();
    client.Wait(5);
  }
  // A fatal assertion leaves just this helper, so after a time-out the calling test still runs its
  // own checks on the unfinished request.
  ASSERT_TRUE(req->isDone()) << req->url() << " did not finish";
}

// Chooses the answer by path; for some paths the query is a number, such as a body size or a
// redirect count. `self` is there for /held, whose handler blocks on the server's release().
HttpReply Route(const HttpRequest& req, TestHttpServer* self) {
  if (req.path == "/echo")
    return Reply(200, "OK", req.method + " " + req.target + "\n" + req.header("content-type") + "\n" + req.body);
  if (req.path == "/error") return Reply(500, "Internal Server Error", "broken");
  if (req.path == "/slow") {
    HttpReply r = Reply(200, "OK", "late");
    // Far longer than the 0.5 s and 0.2 s limits of the tests that ask for /slow, so they time out
    // before a byte arrives.
    r.delaySeconds = 5;
    return r;
  }
  if (req.path == "/held") {
    self->waitForRelease(10);
    return Reply(200, "OK", "released");
  }
  if (req.path == "/big") return Reply(200, "OK", std::string(std::stoul(req.query), 'x'));
  if (req.path == "/bigchunked") {
    std::string chunk(1000, 'y'), raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    // 3e8 is 1000 in hex, the length of one chunk. Whole thousands are sent: 5000 gives five
    // chunks, and 5500 would give five as well. With no Content-Length, the client learns the size
    // while reading.
    for (unsigned i = 0; i < std::stoul(req.query) / 1000; ++i) raw += "3e8\r\n" + chunk + "\r\n";
    return HttpReply{raw + "0\r\n\r\n"};
  }
  // Announces 100 bytes, sends 10 and closes, which leaves the 90 that the Truncated case looks
  // for.
  if (req.path == "/truncated")
    return HttpReply{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n0123456789"};
  if (req.path == "/redirect") {
    // The query counts down and 0 goes on to /echo, so n makes n + 1 redirects: /redirect?4 passes
    // through 3, 2, 1 and 0, five in total.
    int n = std::stoi(req.query);
    std::string to = n > 0 ? "/redirect?" + std::to_string(n - 1) : "/echo?arrived";
    return Reply(302, "Found", "moving", "Location: " + to + "\r\n");
  }
  // Lets a web address lead to a file address, to check that the client also judges where a
  // redirect goes.
  if (req.path == "/tofile") return Reply(302, "Found", "", "Location: file:///etc/passwd\r\n");
  return Reply(404, "Not Found", "no such page");
}

class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_trace.clear();
    eng::Trace::SetHook(&CaptureTrace);
  }
  // The hook is global too; without this, tests outside the fixture would go on filling g_trace.
  void TearDown() override { eng::Trace::SetHook(nullptr); }

  // Declared before the client, so it is destroyed after it: the client ends its open requests
  // while the server still exists. The handler may name `server` here because it first runs when a
  // request comes in.
  TestHttpServer server{[this](const HttpRequest& r) { return Route(r, &server); }};
  WebClient client;
};

TEST_F(WebRequestTest, GetWithQueryReturnsTheBodyAndTracesTheRequest) {
  auto req = WebRequest::Get(server.url("/echo?a=1&b=2&"));
  req->Send(client);
  EXPECT_FALSE(req->isDone());
  RunUntilDone(client, req);

  EXPECT_EQ(req->result(), Result::Success);
  EXPECT_EQ(req->error(), "");
  EXPECT_EQ(req->responseCode(), 200);
  // Nothing stands between the two line ends because a GET sends no content type, and nothing
  // follows because it has no body. The trailing & of the query arrives untouched.
  EXPECT_EQ(req->text(), "GET /echo?a=1&b=2&\n\n");
  EXPECT_FLOAT_EQ(req->progress(), 1.f);
  ASSERT_EQ(g_trace.size(), 1u);
  EXPECT_NE(g_trace[0].find("web.request GET " + server.url("/echo?a=1&b=2&")), std::string::npos) << g_trace[0];
}

TEST_F(WebRequestTest, PostFormSendsEscapedFieldsInOrder) {
  // The fields cover a space (sent as %20, not +), the separators & and = inside a value, an empty
  // value that keeps its "empty=", and two characters of three UTF-8 bytes, each byte escaped by
  // itself.
  auto req = WebRequest::PostForm(server.url("/echo"),
                                  {{"name", "Fire Truck"}, {"q", "a&b=c"}, {"empty", ""}, {"zh", "消防"}});
  req->Send(client);
  RunUntilDone(client, req);

  EXPECT_EQ(req->error(), "");
  EXPECT_EQ(req->text(),
            "POST /echo\napplication/x-www-form-urlencoded\n"
            "name=Fire%20Truck&q=a%26b%3Dc&empty=&zh=%E6%B6%88%E9%98%B2");
  ASSERT_EQ(g_trace.size(), 1u);
  EXPECT_NE(g_trace[0].find("web.request POST " + server.url("/echo")), std::string::npos) << g_trace[0];
}

TEST_F(WebRequestTest, RedirectsAreFollowedUpToTheLimit) {
  // Five redirects must pass and the seven of /redirect?6 must not. Both run at once on one
  // client, so each request needs its own count.
  auto near = WebRequest::Get(server.url("/redirect?4"));
  auto far = WebRequest::Get(server.url("/redirect?6"));
  near->Send(client);
  far->Send(client);
  RunUntilDone(client, near);
  RunUntilDone(client, far);

  EXPECT_EQ(near->error(), "");
  EXPECT_EQ(near->text(), "GET /echo?arrived\n\n");
  EXPECT_EQ(far->result(), Result::ConnectionError);
  EXPECT_NE(far->error().find("redirects"), std::string::npos) << far->error();
}

// One row of the failure table. The rows are built when the tests are registered, before a server
// exists, so `url` is a function called later with the running server; being a plain pointer, it
// takes lambdas without captures.
struct FailureCase {
  const char* name;
  std::string (*url)(const TestHttpServer&);
  Result result;
  long responseCode;
  const char* errorPart;  // the error must contain this
};

// The fixture already derives from testing::Test, so WithParamInterface adds just the parameter;
// TestWithParam would bring in a second Test base.
class WebFailureTest : public WebRequestTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebFailureTest, EndsWithTheExpectedError) {
  const FailureCase& c = GetParam();
  eng::WebLimits limits;
  // These limits apply to all rows: 1000 bytes is below the 5000 of the two over-limit rows, and
  // 0.5 s is below the 5 s of /slow.
  limits.maxBodyBytes = 1000;
  limits.timeoutSeconds = 0.5;
  client.setLimits(limits);

  auto req = WebRequest::Get(c.url(server));
  req->Send(client);
  RunUntilDone(client, req);

  EXPECT_EQ(req->result(), c.result) << req->error();
  // 0 means no answer arrived. A transfer that broke off later keeps the last status it saw, such
  // as 200 for the truncated body or 302 for the refused redirect.
  EXPECT_EQ(req->responseCode(), c.responseCode);
  EXPECT_NE(req->error().find(c.errorPart), std::string::npos) << "error: " << req->error();
  // An error page's body is kept for the caller; a failed transfer leaves nothing half-read.
  EXPECT_EQ(req->bytes().empty(), c.result != Result::ProtocolError);
}

// LengthOverLimit and ChunkedOverLimit ask for the same 5000 bytes, once announced in a header and
// once not, so the limit cannot rest on Content-Length alone. "onnect" matches the word with
// either a capital or a small c. The names become part of the test names, so keep them unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebFailureTest,
    ::testing::Values(FailureCase{"NotFound", [](const TestHttpServer& s) { return s.url("/nothing"); },
                                  Result::ProtocolError, 404, "HTTP/1.1 404 Not Found"},
                      FailureCase{"ServerError", [](const TestHttpServer& s) { return s.url("/error"); },
                                  Result::ProtocolError, 500, "HTTP/1.1 500 Internal Server Error"},
                      FailureCase{"TimeOut", [](const TestHttpServer& s) { return s.url("/slow"); },
                                  Result::ConnectionError, 0, "timed out"},
                      FailureCase{"LengthOverLimit", [](const TestHttpServer& s) { return s.url("/big?5000"); },
                                  Result::DataProcessingError, 200, "limit of 1000 bytes"},
                      FailureCase{"ChunkedOverLimit", [](const TestHttpServer& s) { return s.url("/bigchunked?5000"); },
                                  Result::DataProcessingError, 200, "limit of 1000 bytes"},
                      FailureCase{"Truncated", [](const TestHttpServer& s) { return s.url("/truncated"); },
                                  Result::ConnectionError, 200, "90 bytes remaining"},
                      FailureCase{"Refused",
                                  [](const TestHttpServer&) {
                                    // Picked when the test runs, right before the request, to
                                    // leave little time for something else to take the port.
                                    return "http://127.0.0.1:" + std::to_string(nettest::UnusedPort()) + "/";
                                  },
                                  Result::ConnectionError, 0, "onnect"},
                      FailureCase{"RedirectToFile", [](const TestHttpServer& s) { return s.url("/tofile"); },
                                  Result::ConnectionError, 302, "file"},
                      FailureCase{"OtherProtocol",
                                  [](const TestHttpServer& s) {
                                    // Points at the live server's port, so the failure has to come
                                    // from the scheme and not from a dead port.
                                    return "ftp://127.0.0.1:" + std::to_string(s.port()) + "/";
                                  },
                                  Result::ConnectionError, 0, "ftp"}),
    [](const ::testing::TestParamInfo<FailureCase>& i) { return std::string(i.param.name); });

TEST_F(WebRequestTest, WithinTheLimitABodyArrivesWhole) {
  eng::WebLimits limits;
  // Exactly the body size, so the limit is inclusive. It counts decoded bytes: with its chunk
  // framing the second body takes 5 * 1007 + 5 = 5040 bytes on the wire and must still pass.
  limits.maxBodyBytes = 5000;
  client.setLimits(limits);
  auto plain = WebRequest::Get(server.url("/big?5000"));
  auto chunked = WebRequest::Get(server.url("/bigchunked?5000"));
  plain->Send(client);
  chunked->Send(client);
  RunUntilDone(client, plain);
  RunUntilDone(client, chunked);
  EXPECT_EQ(plain->error(), "");
  EXPECT_EQ(plain->text(), std::string(5000, 'x'));
  EXPECT_EQ(chunked->error(), "");
  EXPECT_EQ(chunked->text(), std::string(5000, 'y'));
}

TEST_F(WebRequestTest, PollNeverWaitsForASlowServer) {
  // Sent first, so the quick request can finish only if both the client and the server work on the
  // two side by side.
  auto held = WebRequest::Get(server.url("/held"));
  auto quick = WebRequest::Get(server.url("/echo?quick"));
  held->Send(client);
  quick->Send(client);
  RunUntilDone(client, quick);
  for (int i = 0; i < 20; ++i) client.Poll();

  // The held answer only comes once the test lets it; if Poll blocked we would not be here
  // with the quick one done and the held one still open.
  EXPECT_EQ(quick->error(), "");
  EXPECT_FALSE(held->isDone());
  // A finished request has left the count; the one remaining is the held one.
  EXPECT_EQ(client.activeCount(), 1u);
  server.release();
  RunUntilDone(client, held);
  EXPECT_EQ(held->text(), "released");
}

TEST_F(WebRequestTest, AbortEndsARunningRequest) {
  auto held = WebRequest::Get(server.url("/held"));
  held->Send(client);
  // One Poll lets the transfer get under way. The checks after Abort run with no further Poll, so
  // Abort itself must finish the request and take it off the client.
  client.Poll();
  held->Abort();
  EXPECT_TRUE(held->isDone());
  EXPECT_EQ(held->error(), "aborted");
  EXPECT_EQ(client.activeCount(), 0u);
  server.release();
}

TEST_F(WebRequestTest, ARequestsOwnTimeOutWinsOverTheClients) {
  auto req = WebRequest::Get(server.url("/slow"));
  // Set before Send and on the request alone; the client keeps its default limits.
  req->timeoutSeconds = 0.2;
  req->Send(client);
  RunUntilDone(client, req);
  // With the client's 30 s the server's answer (after 5 s) would have arrived.
  EXPECT_NE(req->error().find("timed out"), std::string::npos) << req->error();
}

TEST(WebClientLifetime, AClientGoingAwayEndsItsRequests) {
  // The handler refers to the server being constructed, which is fine because it is called when a
  // request arrives, after construction. The inner scope below makes the client die while `req` is
  // still held.
  TestHttpServer server{[&server](const HttpRequest&) {
    server.waitForRelease(10);
    return Reply(200, "OK", "late");
  }};
  auto req = WebRequest::Get(server.url("/"));
  {
    WebClient client;
    req->Send(client);
    client.Poll();
  }
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(req->error(), "aborted");
  req->Abort();  // no client any more: nothing happens
  server.release();
}

TEST_F(WebRequestTest, UnreachableFailsAtOnceWithoutTouchingTheNetwork) {
  client.setReachable(false);
  auto get = WebRequest::Get(server.url("/echo"));
  auto post = WebRequest::PostForm(server.url("/echo"), {{"a", "1"}});
  get->Send(client);
  post->Send(client);

  // There has been no Poll since Send, so the refusal must be complete when Send returns.
  for (auto& req : {get, post}) {
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(req->result(), Result::ConnectionError);
    EXPECT_EQ(req->error(), "network unreachable");
    EXPECT_EQ(req->responseCode(), 0);
  }
  // A refused request still leaves its trace line.
  EXPECT_EQ(g_trace.size(), 2u);
  // Gives a wrongly queued transfer the chance to start before the server's count is checked.
  client.Poll();
  EXPECT_EQ(server.requestCount(), 0);

  client.setReachable(true);
  auto again = WebRequest::Get(server.url("/echo"));
  again->Send(client);
  RunUntilDone(client, again);
  EXPECT_EQ(again->error(), "");
}

TEST_F(WebRequestTest, SendingTwiceStartsOneTransfer) {
  auto req = WebRequest::Get(server.url("/echo"));
  // Send hands back the request itself, which allows a call to be chained.
  EXPECT_EQ(req->Send(client), req);
  req->Send(client);
  EXPECT_EQ(client.activeCount(), 1u);
  RunUntilDone(client, req);
  EXPECT_EQ(server.requestCount(), 1);
}

TEST(WebFileTest, ReadsPresentFilesAndReportsMissingOnes) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("ft_web_file_" + std::to_string(::getpid()));
  // The name is split in two literals because a hex escape takes in all hex digits that follow:
  // written as one, the "e" of "es" would become part of \xA9.
  fs::path dir = root / "Fire Truck" /
                 "donn\xC3\xA9"
                 "es";  // folders named the way people name them
  fs::create_directories(dir);
  // The explicit length 12 keeps the zero byte and what follows it; without it the string would
  // end after "bundle". With the 3000 z the file has 3012 bytes, well over the small limit.
  std::string content = std::string("bundle\0bytes", 12) + std::string(3000, 'z');
  // The temporary stream is closed at the end of this statement, so the content is on file before
  // it is read.
  std::ofstream(dir / "present.bin", std::ios::binary) << content;

  WebClient client;
  eng::WebLimits small;
  small.maxBodyBytes = 1000;
  struct Case {
    std::string url;
    bool smallLimit;
    Result result;
    std::string errorPart;
  } cases[] = {
      {"file://" + (dir / "present.bin").string(), false, Result::Success, ""},
      {"file://" + (dir / "missing.bin").string(), false, Result::ConnectionError, "missing.bin"},
      {"file://" + (dir / "present.bin").string(), true, Result::DataProcessingError, "limit of 1000 bytes"},
  };
  for (const Case& c : cases) {
    // The client is shared by the cases, so the limits are set anew for each one.
    client.setLimits(c.smallLimit ? small : eng::WebLimits{});
    auto req = WebRequest::GetLocal(c.url);
    req->Send(client);
    RunUntilDone(client, req);
    EXPECT_EQ(req->result(), c.result) << c.url << ": " << req->error();
    if (c.errorPart.empty()) {
      EXPECT_EQ(req->error(), "");
      EXPECT_EQ(req->text(), content);
    } else {
      EXPECT_NE(req->error().find(c.errorPart), std::string::npos) << req->error();
    }
  }
  fs::remove_all(root);
}

TEST(WebFileTest, OnlyLocalReadsOpenFileAddresses) {
  namespace fs = std::filesystem;
  fs::path file = fs::temp_directory_path() / ("ft_web_secret_" + std::to_string(::getpid()));
  // The file really exists, so a failure below cannot be put down to a missing file.
  std::ofstream(file) << "private";
  WebClient client;
  // The scheme must be recognised in any letter case and without the two slashes: the last form
  // gives "File:" followed directly by the absolute path.
  for (std::string url : {"file://" + file.string(), "FILE://" + file.string(), "File:" + file.string()}) {
    auto req = WebRequest::Get(url);
    req->Send(client);
    RunUntilDone(client, req);
    EXPECT_EQ(req->result(), Result::ConnectionError) << url;
    EXPECT_NE(req->error().find("file: addresses are read only for the engine's own"), std::string::npos)
        << req->error();
    EXPECT_TRUE(req->bytes().empty());
  }
  fs::remove(file);
}

TEST(WebQueryTest, KeysAndValuesCannotChangeTheAddress) {
  // Letters, digits and - _ . ~ stay as they are. Other bytes become % and two upper-case hex
  // digits, so & turns into %26 and a line end into %0A.
  EXPECT_EQ(eng::EscapeQueryPart("plain-Name_1.0~"), "plain-Name_1.0~");
  EXPECT_EQ(eng::EscapeQueryPart("a&b=c#d e/f?g%"), "a%26b%3Dc%23d%20e%2Ff%3Fg%25");
  EXPECT_EQ(eng::EscapeQueryPart("\xC3\xA9\n"), "%C3%A9%0A");
}

}  // namespace
