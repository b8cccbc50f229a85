// The data service: selection state, local cache folders and the preference keys
// over the real SQLite store.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "src/core/App.h"
#include "src/services/MgrData.h"
#include "tests/services/ServicesFixture.h"

namespace ft::test {
namespace {

using eng::Object;

class Data : public ServicesTest {
 protected:
  // Builds a one-component template from the given fields and hands back its MgrData, or null when
  // the engine refuses the template.
  MgrData* Instantiate(const nlohmann::json& fields) {
    eng::Template t;
    t.file = "test MgrData";
    // A copy, because the type has to be added and the caller's fields are const.
    nlohmann::json component = fields;
    component["type"] = "MgrData";
    t.doc = {{"name", "MgrData"}, {"components", {component}}};
    Object* o = eng::Instantiate(t);
    return o ? o->GetComponent<MgrData>() : nullptr;
  }
};

TEST_F(Data, SelectionStartsAtItsDefaultsAndCacheFoldersFollowTheDataFolder) {
  MgrData* data = App::GetData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->gameObject()->name(), "MgrData");
  EXPECT_EQ(data->SceneName, "title");
  EXPECT_EQ(data->SelectCarType, TruckColor::BlueCar);
  EXPECT_EQ(data->SelecrScene, SceneNumber::Scene1);
  EXPECT_FALSE(data->IsSelectCar);
  EXPECT_EQ(data->LocalCachaUrl, dataDir_ + "/");
  EXPECT_EQ(data->LocalDownloadUrl, "file://" + data->LocalCachaUrl);
  EXPECT_EQ(data->listSeparator(), u'|');
}

TEST_F(Data, FieldsAreSetByTheirNamesFromContent) {
  MgrData* data = Instantiate({{"SelectCarType", "PinkCar"},
                               {"SelecrScene", "Scene4"},
                               {"isCachaAD", true},
                               {"SceneName", "ex02hospital"},
                               {"IsSelectCar", true}});
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->SelectCarType, TruckColor::PinkCar);
  EXPECT_EQ(data->SelecrScene, SceneNumber::Scene4);
  EXPECT_TRUE(data->isCachaAD);
  EXPECT_EQ(data->SceneName, "ex02hospital");
  EXPECT_TRUE(data->IsSelectCar);
  EXPECT_EQ(data->LocalDownloadUrl, "file://" + dataDir_ + "/") << "computed, whatever the template says";

  // A name the enumeration does not know fails the whole template instead of leaving the field at
  // its default, so no object comes back.
  EXPECT_EQ(Instantiate({{"SelecrScene", "Scene9"}}), nullptr);
  EXPECT_TRUE(log_->Contains("SelecrScene")) << "a wrong value names the field";
}

TEST_F(Data, TruckColourNames) {
  const std::pair<TruckColor, const char*> names[] = {
      {TruckColor::BlueCar, "Blue"},     {TruckColor::RedCar, "Red"},   {TruckColor::OrangeCar, "Orange"},
      {TruckColor::YellowCar, "Yellow"}, {TruckColor::PinkCar, "Pink"}, {TruckColor::GreenCar, "Green"}};
  for (auto& [color, name] : names) EXPECT_EQ(TruckColorName(color), name);
  // A value outside the six colours gives an empty name, so a caller that builds a path or key
  // from it has to expect that.
  EXPECT_EQ(TruckColorName(TruckColor(9)), "");
}

// Without the root, so that nothing has written a key yet.
class Preferences : public ServicesTest {};

// The fallbacks differ by key: the two counters start at 1 while the interval starts at 0, and
// reading them must work on a store that holds nothing.
TEST_F(Preferences, AbsentKeysReadAsTheTableSays) {
  EXPECT_FALSE(MgrData::HasRunBefore());
  EXPECT_FALSE(MgrData::HasPrivacyConsent());
  EXPECT_EQ(MgrData::CenterRateInterval(), 0);
  EXPECT_EQ(MgrData::AppleNum(), 1);
  EXPECT_EQ(MgrData::GoogleNum(), 1);
  EXPECT_EQ(MgrData::ADMissingTexturePathCollection(), "");
  EXPECT_EQ(MgrData::AIADMissingTexturePathCollection(), "");
}

TEST_F(Preferences, WrittenValuesSurviveReopeningTheStore) {
  MgrData::MarkRunBefore();
  MgrData::SetPrivacyConsent();
  // The key is still absent and reads as 0, so 0 - 7 stores -7, which also shows that negative
  // values are kept. The Apple counter below goes from its fallback 1 to 2 in the same way.
  MgrData::SetCenterRateInterval(MgrData::CenterRateInterval() - 7);
  MgrData::SetAppleNum(MgrData::AppleNum() + 1);
  MgrData::SetGoogleNum(3);
  MgrData::SetADMissingTexturePathCollection("a.png|b.png|");
  MgrData::SetAIADMissingTexturePathCollection("c.png|");

  auto& prefs = engine().prefs();
  // The path is taken before the store closes, so that the same file can be opened again and the
  // values read below come from it.
  std::string file = prefs.file();
  prefs.Close();
  ASSERT_TRUE(prefs.Open(file));
  // Both flags are stored as text, and FirstRun turns "false" once the app has run. The raw
  // strings are checked because stores already on a device hold them in this form.
  EXPECT_EQ(prefs.GetString("FirstRun"), "false");
  EXPECT_EQ(prefs.GetString("PrivacyView"), "true");
  EXPECT_EQ(MgrData::CenterRateInterval(), -7);
  EXPECT_EQ(MgrData::AppleNum(), 2);
  EXPECT_EQ(MgrData::GoogleNum(), 3);
  EXPECT_EQ(MgrData::ADMissingTexturePathCollection(), "a.png|b.png|");
  EXPECT_EQ(MgrData::AIADMissingTexturePathCollection(), "c.png|");
}

TEST_F(Preferences, AValueOfTheWrongKindReadsAsAbsent) {
  // These keys are read as whole numbers. Neither the text nor the fraction is converted: 2.5
  // reads as the fallback 0, not as 2.
  engine().prefs().SetString("AppleNum", "many");
  engine().prefs().SetFloat("CenterRateInterval", 2.5f);
  EXPECT_EQ(MgrData::AppleNum(), 1);
  EXPECT_EQ(MgrData::CenterRateInterval(), 0);
}

}  // namespace
}  // namespace ft::test
