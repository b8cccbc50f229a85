/*
 * Sets up a scene with a UI root for each test, and lets tests place templates under it, click
 * parts of them and find the open gate.
 */
#include "tests/views/ViewsFixture.h"

#include "engine/ui/UIRoot.h"
#include "src/core/App.h"
#include "src/support/OnlineServices.h"

namespace ft::test {

void ViewsTest::SetUp() {
  GameTest::SetUp();
  ResetOnlineServicesForTests();
  Load("with_ui");
}

eng::Object* ViewsTest::Place(const std::string& templateName) {
  eng::Object* root = world().Find("UI Root");
  auto t = engine().resources().Load<eng::Template>(templateName);
  EXPECT_TRUE(t) << templateName;
  // EXPECT records a failure but does not stop, so the null case has to return here before the
  // template is used.
  if (!t || !root) return nullptr;
  eng::Object* view = eng::Instantiate(*t, root);
  EXPECT_NE(view, nullptr) << templateName;
  return view;
}

void ViewsTest::Tap(eng::Object* view, const std::string& path) {
  eng::Object* target = path.empty() ? view : view->Find(path);
  ASSERT_NE(target, nullptr) << path;
  for (auto& c : target->components())
    if (c->enabled()) c->OnClick();
}

TestGate* ViewsTest::OpenGate() { return world().FindObjectOfType<TestGate>(); }

}  // namespace ft::test
