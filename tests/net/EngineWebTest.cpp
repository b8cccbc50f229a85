// Requests inside the running engine: a routine awaits one on the default client, and the
// frame loop completes it with no polling of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {

// Holds what the routine found, so that a test can read it after the routine has ended. The
// routine writes through a plain pointer, so the component has to outlive it.
class Fetcher : public eng::Component {
  FT_COMPONENT(Fetcher, eng::Component)
 public:
  std::string error, text;
  int resumed = 0;
};
FT_REGISTER_COMPONENT(Fetcher)

namespace {

// The address is taken by value: the routine is suspended while the request runs, and a reference
// to the caller's temporary string would dangle by then.
eng::Routine Fetch(Fetcher* self, std::string url) {
  auto req =
      url.starts_with("file:") ? eng::WebRequest::GetLocal(std::move(url)) : eng::WebRequest::Get(std::move(url));
  co_await req->Send();
  self->error = req->error();
  self->text = req->text();
  // Counted last, so a test that sees resumed change finds error and text already filled in.
  ++self->resumed;
}

class EngineWeb : public EngineTest {
 protected:
  // The stream is a temporary and closes at the end of its statement, so the content is written
  // out before the address is handed on.
  std::string FileUrl(const std::string& content) {
    std::filesystem::path p = std::filesystem::path(dataDir_) / "answer.txt";
    std::ofstream(p) << content;
    return "file://" + p.string();
  }
};

TEST_F(EngineWeb, ARoutineResumesWhenItsRequestEnds) {
  auto* f = eng::Object::Create("fetcher")->AddComponent<Fetcher>();
  f->StartRoutine(Fetch(f, FileUrl("from disk")));
  // Starting the routine runs it only as far as the await; the result comes with a later frame.
  EXPECT_EQ(f->resumed, 0);
  // Ends at the first result, and after 600 rounds at the latest, so a request that never
  // completes fails the test instead of hanging it.
  for (int i = 0; i < 600 && !f->resumed; ++i) {
    Frames(1);
    eng::WebClient::Default().Wait(2);
  }
  EXPECT_EQ(f->resumed, 1);
  EXPECT_EQ(f->error, "");
  EXPECT_EQ(f->text, "from disk");
}

TEST_F(EngineWeb, AnOfflineApplicationReachesNothing) {
  eng::Application::setOffline(true);
  EXPECT_FALSE(eng::WebClient::Default().reachable());
  auto* f = eng::Object::Create("fetcher")->AddComponent<Fetcher>();
  // Offline is decided before the network is tried, so the error has to be "network unreachable"
  // and not that of a refused connection.
  f->StartRoutine(Fetch(f, "http://127.0.0.1:9/never"));
  auto* local = eng::Object::Create("local")->AddComponent<Fetcher>();
  local->StartRoutine(Fetch(local, FileUrl("on the device")));
  for (int i = 0; i < 600 && !local->resumed; ++i) {
    Frames(1);
    eng::WebClient::Default().Wait(2);
  }
  EXPECT_EQ(f->resumed, 1);
  EXPECT_EQ(f->error, "network unreachable");
  EXPECT_EQ(local->error, "") << "the device's own files stay readable";
  EXPECT_EQ(local->text, "on the device");

  // Switches the network back on for what runs afterwards, and shows that reachable() follows the
  // setting both ways.
  eng::Application::setOffline(false);
  EXPECT_TRUE(eng::WebClient::Default().reachable());
}

}  // namespace
}  // namespace ft::test
