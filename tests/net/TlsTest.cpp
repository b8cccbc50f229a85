// TLS verification stays on: a self-signed server is refused unless its certificate is
// trusted, and then only under the name it was made for. The server is Python's, with a
// certificate the test makes with the openssl tool.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"

namespace fs = std::filesystem;

namespace {

// Owns one child process: Start forks it and learns its port through a pipe, and the destructor
// ends and reaps it. Call Start once per object, since pid_ holds a single child.
class TlsServer {
 public:
  bool Start(const fs::path& cert, const fs::path& key) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      ::close(fds[0]);
      ::close(fds[1]);
      std::string script = std::string(NET_TEST_DIR) + "/tls_server.py";
      ::execlp("python3", "python3", script.c_str(), cert.c_str(), key.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    // The first line is the port.
    std::string line;
    pollfd p{fds[0], POLLIN, 0};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    char c = 0;
    // Waking every 100 ms lets the 10 s deadline be checked even when the child prints nothing. If
    // the child exits first, say with 127 because python3 could not be run, the pipe closes, read
    // returns 0 and the loop ends with an empty line.
    while (std::chrono::steady_clock::now() < deadline && ::poll(&p, 1, 100) >= 0) {
      if (!(p.revents & (POLLIN | POLLHUP))) continue;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      line += c;
    }
    ::close(fds[0]);
    // An empty or non-numeric line gives 0 here, which makes Start report failure.
    port_ = std::atoi(line.c_str());
    return port_ > 0;
  }
  ~TlsServer() {
    // The guard matters when Start was never called or fork failed: kill with -1 would signal
    // every process this user may signal.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

TEST(TlsTest, CertificatesAreVerified) {
  if (std::system("command -v openssl >/dev/null && command -v python3 >/dev/null") != 0)
    GTEST_SKIP() << "needs the openssl tool and python3";
  fs::path dir = fs::temp_directory_path() / ("ft_tls_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path cert = dir / "cert.pem", key = dir / "key.pem";
  std::string make =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
      key.string() + " -out " + cert.string() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  TlsServer server;
  ASSERT_TRUE(server.Start(cert, key));

  std::string port = std::to_string(server.port());
  struct Case {
    const char* what;
    std::string url;
    bool trustCert;
    const char* errorPart;  // "" = success
  } cases[] = {
      {"unknown authority", "https://127.0.0.1:" + port + "/", false, "certificate"},
      {"trusted", "https://127.0.0.1:" + port + "/", true, ""},
      {"trusted, other name", "https://localhost:" + port + "/", true, "localhost"},
  };
  for (const Case& c : cases) {
    // A new client per case keeps the trusted certificate of one case out of the next.
    eng::WebClient client;
    eng::WebLimits limits;
    limits.timeoutSeconds = 10;
    if (c.trustCert) limits.caFile = cert.string();
    client.setLimits(limits);
    auto req = eng::WebRequest::Get(c.url);
    req->Send(client);
    // Longer than the client's own 10 s, so a stalled transfer can end as a request error before
    // this loop gives up.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!req->isDone() && std::chrono::steady_clock::now() < deadline) {
      client.Poll();
      client.Wait(10);
    }
    ASSERT_TRUE(req->isDone()) << c.what;
    if (*c.errorPart == 0) {
      EXPECT_EQ(req->error(), "") << c.what;
      EXPECT_EQ(req->text(), "secure") << c.what;
    } else {
      EXPECT_EQ(req->result(), eng::WebRequest::Result::ConnectionError) << c.what;
      EXPECT_NE(req->error().find(c.errorPart), std::string::npos) << c.what << ": " << req->error();
      EXPECT_TRUE(req->bytes().empty());
    }
  }
  fs::remove_all(dir);
}

}  // namespace
