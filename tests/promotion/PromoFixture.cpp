/*
 * Runs a local https server in a child process and prepares the game so that the promotion code
 * talks to it. A test makes its choice of site, calls UseServers before the app root exists,
 * places its objects and then calls Settle to let frames and requests run out. One server is
 * shared by the whole program, while SiteWith starts extra ones with changed catalogues. When a
 * server cannot start, its host stays empty, and SetUp skips the test if that happens to the
 * shared one.
 */
#include "tests/promotion/PromoFixture.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/net/WebClient.h"
#include "src/core/App.h"
#include "src/promotion/AdServers.h"
#include "src/promotion/AdView.h"

namespace fs = std::filesystem;

namespace ft::test {

namespace {

const fs::path& Certificate() {
  static fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("ft_promo_" + std::to_string(::getpid()));
    fs::create_directories(d);
    std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
        "-keyout " +
        (d / "key.pem").string() + " -out " + (d / "cert.pem").string() + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) return fs::path();
    return d;
  }();
  return dir;
}

}  // namespace

// Each early return leaves port_ at 0, which makes host() empty. Otherwise the child becomes the
// python server, with its standard output going into the pipe, and the parent waits for one line
// from it.
PromoSite::PromoSite(const fs::path& site) {
  const fs::path& certs = Certificate();
  if (certs.empty()) return;
  int fds[2];
  if (::pipe(fds) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    std::string script = std::string(PROMOSITE_DIR) + "/promosite.py";
    std::string cert = (certs / "cert.pem").string(), key = (certs / "key.pem").string();
    ::execlp("python3", "python3", script.c_str(), "--site", site.c_str(), "--cert", cert.c_str(), "--key", key.c_str(),
             "--slow", "3", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string line;
  pollfd p{fds[0], POLLIN, 0};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  char c = 0;
  // Waits at most ten seconds, in steps of 100 ms so the deadline is looked at even when nothing
  // arrives. The parent has closed its own write end, so a child that dies causes a hang-up, the
  // read returns 0 and the loop ends early.
  while (std::chrono::steady_clock::now() < deadline && ::poll(&p, 1, 100) >= 0) {
    if (!(p.revents & (POLLIN | POLLHUP))) continue;
    if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
    line += c;
  }
  ::close(fds[0]);
  // The line holds the port and then the path of the CA file. An empty line leaves port_ at 0, the
  // same state as a server that never started.
  std::istringstream in(line);
  in >> port_ >> ca_;
}

PromoSite::~PromoSite() {
  // The check matters: pid_ is -1 when no child was started, and kill with -1 would signal every
  // process the user may reach. Waiting afterwards keeps the child from staying behind as a
  // zombie.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
}

std::string PromoSite::host(const std::string& fault) const {
  if (port_ <= 0) return "";
  std::string h = "https://127.0.0.1:" + std::to_string(port_);
  return fault.empty() ? h : h + "/fault/" + fault;
}

eng::EngineConfig PromoTest::Config() {
  eng::EngineConfig c = GameTest::Config();
  // The game's own templates only: the real gate, not the stand-in of the core tests.
  c.resourceRoots = {std::string(FT_CONTENT_DIR) + "/resources", std::string(FT_GENERATED_DIR) + "/resources"};
  c.scenesDir = std::string(FT_TEST_DATA_DIR) + "/promotion/scenes";
  return c;
}

void PromoTest::SetUp() {
  GameTest::SetUp();
  // The first call starts the shared server. The skip returns from SetUp, so no scene is loaded
  // for a test that cannot run.
  if (Site().host().empty()) GTEST_SKIP() << "needs python3 and the openssl tool";
  Set("App", "_ExportModel", "Debug");
  // What the panel keeps for the whole run starts empty in every test.
  AdView::Message.reset();
  AdView::RandomList.clear();
  AdView::RandomPosterList.clear();
  Load("title");
}

PromoSite& PromoTest::Site() {
  static PromoSite site(fs::path(PROMOSITE_DIR) / "site");
  return site;
}

std::unique_ptr<PromoSite> PromoTest::SiteWith(const nlohmann::json& adConfig, const nlohmann::json& adTopConfig) {
  // The counter gives each site its own folder, even when one test makes several.
  static int sites = 0;
  fs::path site = fs::path(dataDir_) / ("site" + std::to_string(++sites));
  fs::path real = fs::path(PROMOSITE_DIR) / "site";
  for (const char* root : {"ad2", "adtop"}) {
    fs::create_directories(site / root);
    // A copy: the site serves nothing that resolves outside its folder.
    fs::copy(real / root / "Texture", site / root / "Texture", fs::copy_options::recursive);
  }
  // Both streams are temporaries, closed at the end of their statement, so the files are complete
  // before the server starts. The caller owns the returned site and must keep it while requests
  // run, since its destructor stops the server.
  std::ofstream(site / "ad2" / "AdConfig.json") << adConfig.dump();
  std::ofstream(site / "adtop" / "AdTopConfig.json") << adTopConfig.dump();
  return std::make_unique<PromoSite>(site);
}

nlohmann::json PromoTest::RealAdConfig() {
  return nlohmann::json::parse(ReadFile(fs::path(PROMOSITE_DIR) / "site/ad2/AdConfig.json"));
}
nlohmann::json PromoTest::RealAdTopConfig() {
  return nlohmann::json::parse(ReadFile(fs::path(PROMOSITE_DIR) / "site/adtop/AdTopConfig.json"));
}

void PromoTest::UseServers(const std::string& host, const std::string& channel) {
  // With a root present only the five hosts change: the channel argument, the CA file and the
  // time-out are not applied. Without one, all of them are stored as overrides for the root to
  // pick up when it is created.
  if (App::Peek()) {
    // The root is there already: its settings change in place.
    auto* s = App::Instance()->GetComponent<AdServers>();
    s->_AdServerIntl1 = s->_AdServerIntl2 = s->_AdServerIntl3 = s->_AdServerCn1 = s->_AdServerCn2 = host;
    return;
  }
  for (const char* field : {"_AdServerIntl1", "_AdServerIntl2", "_AdServerIntl3", "_AdServerCn1", "_AdServerCn2"})
    Set("App", field, host);
  Set("App", "_AdCaBundle", Site().caFile());
  Set("App", "_AdTimeout", 1.5);
  Set("App", "_ExportType", channel);
}

void PromoTest::Settle(int maxFrames) {
  // Thirty quiet frames in a row are needed because one finished request may lead to the next, as
  // a catalogue leads to its pictures; any activity resets the count. Wait gives the network real
  // time between frames. Reaching maxFrames ends the loop without a failure.
  int quiet = 0;
  for (int i = 0; i < maxFrames && quiet < 30; ++i) {
    Frames(1);
    eng::WebClient::Default().Wait(5);
    quiet = eng::WebClient::Default().activeCount() == 0 ? quiet + 1 : 0;
  }
}

int PromoTest::CountLogged(const std::string& text) const {
  int n = 0;
  // Counts lines, so a text that appears twice in one line adds one.
  for (const std::string& line : log_->lines) n += line.find(text) != std::string::npos;
  return n;
}

std::string PromoTest::ReadFile(const fs::path& p) {
  // A file that cannot be opened gives an empty string, not an error; for the catalogues the JSON
  // parser then throws.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace ft::test
