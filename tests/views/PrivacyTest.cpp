// The consent notice on the HuaWei channel, the privacy and contact buttons and views.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "src/core/App.h"
#include "src/support/OnlineServices.h"
#include "src/support/PrivacyView.h"
#include "tests/views/ViewsFixture.h"

namespace ft::test {
namespace {

class Consent : public ViewsTest {
 protected:
  // The root object is present from the start, and showing the notice means activating its View
  // child. The result is null once the root is gone.
  eng::Object* Notice() { return notice_ ? notice_->Find("View") : nullptr; }
  void Open() {
    notice_ = eng::Ref<eng::Object>(Place("Prefabs/Support/PrivacyView"));
    Frames(1);
  }
  // The Ref reads as empty after its object is destroyed, which lets a test check that the notice
  // is gone without touching a dead pointer.
  eng::Ref<eng::Object> notice_;
};

TEST_F(Consent, OtherLanguagesSeeNoNoticeAndTheServicesStartAfterTwoSeconds) {
  language_ = "Japanese";
  // The system language is read in Config() while the engine is being set up, and gtest has run
  // SetUp already. Changing language_ therefore needs a full teardown and a second SetUp.
  TearDown();
  SetUp();
  UseChannel("HuaWeiFree");
  Open();
  // 1.9 s and then 0.2 s more put one check on each side of the two second mark. The further 3 s
  // go past the moment at which a Chinese player would see the notice.
  RunSeconds(1.9f);
  EXPECT_EQ(OnlineServicesStarts(), 0);
  RunSeconds(0.2f);
  EXPECT_EQ(OnlineServicesStarts(), 1);
  RunSeconds(3);
  EXPECT_FALSE(Notice()->activeSelf());
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(Consent, InChineseTheGameStandsStillUntilTheFamilyAgreesOnce) {
  language_ = "Chinese";
  TearDown();
  SetUp();
  UseChannel("HuaWeiFree");
  Open();
  // The notice is due at three seconds: still hidden after 2.9 s, up after 3.1 s.
  RunSeconds(2.9f);
  EXPECT_FALSE(Notice()->activeSelf());
  RunSeconds(0.2f);
  ASSERT_TRUE(Notice()->activeSelf());
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
  double stood = eng::Time::time();
  RunSeconds(2);
  EXPECT_EQ(eng::Time::time(), stood) << "no game time passes behind the notice";
  EXPECT_EQ(OnlineServicesStarts(), 0) << "nothing goes online before consent";

  // The taps follow each other with no frame between them, so all three reach the same notice. Tap
  // calls OnClick directly, without regard to what is visible, so the view itself has to ignore
  // everything after the first answer.
  Tap(notice_.get(), "View/Panel/Agree");
  Tap(notice_.get(), "View/Panel/Agree");  // a quick second touch
  Tap(notice_.get(), "View/Panel/Refuse");
  EXPECT_FALSE(engine().quitRequested()) << "after agreeing the refusal is gone";
  EXPECT_EQ(prefs().GetString(PrivacyView::kConsentKey), "true");
  RunSeconds(1.1f);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  EXPECT_EQ(OnlineServicesStarts(), 1);
  Frames(1);
  EXPECT_FALSE(notice_) << "the notice goes once agreed";
}

TEST_F(Consent, StoredConsentStartsTheServicesWithoutAsking) {
  language_ = "ChineseTraditional";
  TearDown();
  SetUp();
  UseChannel("HuaWeiFree");
  // The consent has to be stored before Open, so that the notice finds it there when it starts.
  prefs().SetString(PrivacyView::kConsentKey, "true");
  Open();
  RunSeconds(3.1f);
  EXPECT_FALSE(Notice()->activeSelf());
  EXPECT_EQ(OnlineServicesStarts(), 1);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(Consent, RefusingEndsTheGameAndThePolicyLinkWaitsForTheGate) {
  language_ = "Chinese";
  TearDown();
  SetUp();
  UseChannel("HuaWeiFree");
  Open();
  RunSeconds(3.1f);
  Tap(notice_.get(), "View/Panel/Policy");
  // The tap alone opens no page. The address is recorded only after Pass, which is why the list is
  // checked on both sides of the gate.
  EXPECT_TRUE(opened().empty());
  ASSERT_NE(OpenGate(), nullptr);
  OpenGate()->Pass();
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_EQ(opened()[0], App::Instance()->_PrivacyUrl);
  Tap(notice_.get(), "View/Panel/Refuse");
  EXPECT_TRUE(engine().quitRequested());
  // Refusal is not stored under the consent key at all, so it differs from an answer of "true" by
  // the key being absent.
  EXPECT_FALSE(prefs().HasKey(PrivacyView::kConsentKey));
}

TEST_F(Consent, OtherChannelsNeverAsk) {
  language_ = "Chinese";
  TearDown();
  SetUp();
  UseChannel("GooglePaid");
  Open();
  // Five seconds lie beyond both the two second start and the three second notice, so neither is
  // merely late.
  RunSeconds(5);
  EXPECT_FALSE(Notice()->activeSelf());
  EXPECT_EQ(OnlineServicesStarts(), 0);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

class SupportButtons : public ViewsTest {
 protected:
  // Matches the start of the name, so a suffix after the template's name does not matter, and
  // looks only at direct children of "UI Root".
  int ViewsNamed(const std::string& name) {
    int n = 0;
    for (auto& child : world().Find("UI Root")->children())
      if (child->name().rfind(name, 0) == 0) ++n;
    return n;
  }
};

TEST_F(SupportButtons, APressWithinHalfASecondOfTheLastOpensNoSecondView) {
  eng::Object* button = Place("Prefabs/Support/PrivacyButton");
  Frames(1);
  ASSERT_TRUE(button->Find("OK/Center/English")->activeSelf());
  EXPECT_FALSE(button->Find("OK/Center/Chinese")->activeSelf());
  Tap(button, "OK/Center/English");
  Frames(10);
  Tap(button, "OK/Center/English");
  Frames(1);
  EXPECT_EQ(ViewsNamed("privacy_english"), 1);
  // At 60 frames a second the refused press came about 0.17 s after the first. The third comes 31
  // frames, or 0.52 s, after the refused one, so it is accepted even if a refused press restarts
  // the wait.
  Frames(30);
  Tap(button, "OK/Center/English");
  Frames(1);
  EXPECT_EQ(ViewsNamed("privacy_english"), 2);
}

TEST_F(SupportButtons, TheViewsCloseByButtonOrMaskAndTheContactViewShowsTheAddress) {
  eng::Object* privacy = Place("Prefabs/Support/PrivacyButton");
  eng::Object* contact = Place("Prefabs/Support/ContactButton");
  Frames(1);
  Tap(privacy, "OK/Center/English");
  Tap(contact, "OK/Center");
  Frames(1);
  ASSERT_EQ(ViewsNamed("privacy_english"), 1);
  ASSERT_EQ(ViewsNamed("contactus_en"), 1);
  eng::Object* contactView = nullptr;
  eng::Object* policyView = nullptr;
  // Both views are open together, and each is then closed in a different way: the contact view by
  // its mask, the policy view by its button. The pointers are not used after the frame that
  // removes the views.
  for (auto& child : world().Find("UI Root")->children()) {
    if (child->name().rfind("contactus_en", 0) == 0) contactView = child.get();
    if (child->name().rfind("privacy_english", 0) == 0) policyView = child.get();
  }
  EXPECT_EQ(contactView->Find("Panel/Address")->GetComponent<eng::UILabel>()->text, App::Instance()->_ContactMail);
  Tap(contactView, "Mask");
  Tap(policyView, "Panel/Close");
  Frames(1);
  EXPECT_EQ(ViewsNamed("contactus_en"), 0);
  EXPECT_EQ(ViewsNamed("privacy_english"), 0);
}

TEST_F(SupportButtons, ChineseGetsTheChineseViews) {
  language_ = "Chinese";
  TearDown();
  SetUp();
  eng::Object* privacy = Place("Prefabs/Support/PrivacyButton");
  eng::Object* contact = Place("Prefabs/Support/ContactButton");
  Frames(1);
  EXPECT_TRUE(privacy->Find("OK/Center/Chinese")->activeSelf());
  Tap(privacy, "OK/Center/Chinese");
  Tap(contact, "OK/Center");
  Frames(1);
  EXPECT_EQ(ViewsNamed("privacy_chinese"), 1);
  EXPECT_EQ(ViewsNamed("contactus_cn"), 1);
}

}  // namespace
}  // namespace ft::test
