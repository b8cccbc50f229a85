/*
 * Serves scripted HTTP answers on the loopback address, so that client tests need no outside
 * network. One thread accepts connections and gives each its own worker, which reads a single
 * request, passes it to the handler, sends the raw reply and closes. Handlers run on worker
 * threads, several at once if requests overlap, so what they share with the test needs its own
 * protection. A mutex and a condition variable let a handler wait until the test calls release(),
 * and let the destructor wake sleeping workers before it joins them.
 */
#include "tests/net/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace nettest {

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char may hold for bytes above 127.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Fills req from one connection. Returns false if the peer closes or an error comes before header
// and body are complete, or if the request line lacks its two spaces.
bool ReadRequest(int fd, HttpRequest& req) {
  std::string data;
  char buf[4096];
  std::size_t headerEnd = std::string::npos;
  // One recv may bring only part of the header, so the blank line is looked for in everything
  // received so far; it may even be split between two reads.
  while (headerEnd == std::string::npos) {
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    data.append(buf, static_cast<std::size_t>(n));
    headerEnd = data.find("\r\n\r\n");
  }
  std::string head = data.substr(0, headerEnd);
  std::size_t lineEnd = head.find("\r\n");
  std::string first = head.substr(0, lineEnd);
  // The target lies between the first and the last space: "GET /a?b=1 HTTP/1.1" gives the target
  // "/a?b=1", the path "/a" and the query "b=1". With a single space both positions are equal and
  // the line is refused.
  std::size_t sp1 = first.find(' '), sp2 = first.rfind(' ');
  if (sp1 == std::string::npos || sp2 <= sp1) return false;
  req.method = first.substr(0, sp1);
  req.target = first.substr(sp1 + 1, sp2 - sp1 - 1);
  std::size_t q = req.target.find('?');
  req.path = req.target.substr(0, q);
  req.query = q == std::string::npos ? "" : req.target.substr(q + 1);
  std::size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
  while (pos < head.size()) {
    std::size_t end = head.find("\r\n", pos);
    if (end == std::string::npos) end = head.size();
    std::string line = head.substr(pos, end - pos);
    std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::string value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.erase(0, 1);
      // Names are stored in lower case for header() to compare; repeated headers are kept in their
      // order.
      req.headers.emplace_back(Lower(line.substr(0, colon)), value);
    }
    pos = end + 2;
  }
  std::size_t length = 0;
  if (auto cl = req.header("content-length"); !cl.empty()) length = std::stoul(cl);
  // The last read may already have brought the start of the body, so only what is still missing is
  // read below.
  req.body = data.substr(headerEnd + 4);
  while (req.body.size() < length) {
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    req.body.append(buf, static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

// Finds a header whatever the case of its name. The first of several wins, and a missing one looks
// the same as an empty one.
std::string HttpRequest::header(const std::string& name) const {
  std::string key = Lower(name);
  for (const auto& [k, v] : headers)
    if (k == key) return v;
  return "";
}

// The length is counted from the body, so it always matches. Each line in extraHeaders must bring
// its own line end, since the blank line that closes the header follows directly.
HttpReply Reply(int status, const std::string& reason, const std::string& body, const std::string& extraHeaders) {
  HttpReply r;
  r.raw = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
          "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
  return r;
}

TestHttpServer::TestHttpServer(Handler handler) : handler_(std::move(handler)) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname then tells which it was, for url() to use.
  addr.sin_port = 0;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0)
    throw std::runtime_error("test server: cannot listen on 127.0.0.1");
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, as the loop needs the socket to be listening already.
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

// The order matters. stopping_ is set before release() wakes the waiting workers, so that they see
// it. The accept thread is joined before the workers, because it adds to workers_ while it runs.
TestHttpServer::~TestHttpServer() {
  stopping_ = true;
  release();
  acceptThread_.join();
  for (auto& w : workers_) w.join();
  ::close(listenFd_);
}

std::string TestHttpServer::url(const std::string& target) const {
  return "http://127.0.0.1:" + std::to_string(port_) + target;
}

void TestHttpServer::release() {
  std::lock_guard<std::mutex> lock(mu_);
  released_ = true;
  cv_.notify_all();
}

// Returns on release, on shutdown or when the time is up. A release that came before the call
// counts too, since the flag is tested before waiting.
void TestHttpServer::waitForRelease(double seconds) {
  std::unique_lock<std::mutex> lock(mu_);
  cv_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return released_ || stopping_.load(); });
}

void TestHttpServer::AcceptLoop() {
  while (!stopping_) {
    pollfd p{listenFd_, POLLIN, 0};
    // Waits at most 20 ms at a time, so the loop soon notices stopping_ even if nobody connects.
    if (::poll(&p, 1, 20) <= 0) continue;
    int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    workers_.emplace_back([this, fd] { Serve(fd); });
  }
}

void TestHttpServer::Serve(int fd) {
  HttpRequest req;
  if (ReadRequest(fd, req)) {
    // Only requests read completely are counted, and before the handler runs, so a handler that
    // waits has already been counted.
    ++requests_;
    HttpReply reply = handler_(req);
    if (reply.delaySeconds > 0) {
      std::unique_lock<std::mutex> lock(mu_);
      // Only shutdown cuts the delay short. release() wakes the wait as well, but the condition is
      // still false then and the rest of the time is waited out.
      cv_.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [this] { return stopping_.load(); });
    }
    std::size_t sent = 0;
    while (sent < reply.raw.size()) {
      // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that has
      // hung up into an error here, where SIGPIPE would end the whole test program.
      ssize_t n = ::send(fd, reply.raw.data() + sent, reply.raw.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
  }
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

// Lets the system choose a free port, notes its number and closes the socket again without ever
// listening on it, which gives tests an address where nobody answers.
int UnusedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace nettest
