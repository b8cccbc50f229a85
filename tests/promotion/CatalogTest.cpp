// The catalogue readers, the names that may become files, the missing-texture collections
// and the choice of server.
#include <gtest/gtest.h>

#include <tuple>

#include "src/core/App.h"
#include "src/promotion/AdCatalog.h"
#include "src/promotion/AdServers.h"
#include "src/services/MgrData.h"
#include "tests/promotion/PromoFixture.h"

namespace ft::test {
namespace {

// The length limit is pinned from both sides: 196 letters plus ".png" make 200 characters and
// pass, while 201 are refused. The ".hidden.png" and "C:evil.png" rows show that a name can be
// refused without holding any slash.
TEST(PictureNames, OnlyPlainFileNamesAreKept) {
  struct Case {
    std::string name;
    bool refused;
  };
  const Case cases[] = {
      {"dino_icon.png", false},
      {"dino_icon.png?t=20260101.png", false},
      {"../escape.png", true},
      {"..\\escape.png", true},
      {"/etc/evil.png", true},
      {"sub/dir.png", true},
      {".hidden.png", true},
      {"C:evil.png", true},
      {"bell\a.png", true},
      {std::string(201, 'x'), true},
      {std::string(196, 'x') + ".png", false},
      {"ok.png?t=1/../../x", false},  // the query only reaches the server
  };
  // RefusePictureName gives back a reason, and an empty one means the name is accepted, hence the
  // negation. EXPECT lets the remaining rows run after a mismatch, and the name is printed to tell
  // which row it was.
  for (const Case& c : cases) EXPECT_EQ(!RefusePictureName(c.name).empty(), c.refused) << c.name;
  // The saved name ends at the '?', even though "a.png?t=42.png" as a whole also ends in ".png". A
  // name without a query comes back unchanged.
  EXPECT_EQ(SavedPictureName("a.png?t=42.png"), "a.png");
  EXPECT_EQ(SavedPictureName("a.png"), "a.png");
}

// One value of the wrong type refuses the whole catalogue, so no partly read list gets through.
// The error gives the file, the path to the field and both types, with positions counted from
// zero: the first AppID, 12, is valid, and the string "15" is reported as ADItemMessages[1].
TEST(CatalogReader, AWrongTypeRefusesTheCatalogueAndNamesTheField) {
  std::string error;
  EXPECT_FALSE(ReadAdMessage(R"({"Type": 0, "ADItemMessages": [{"AppID": 12}, {"AppID": "15"}]})", error));
  EXPECT_EQ(error, "AdConfig.json: ADItemMessages[1].AppID: expected a 32-bit integer, got string");
  EXPECT_FALSE(ReadAiAdMessage(R"({"MaxNum": 3, "_GeneralFixedAdList": [1, true]})", error));
  EXPECT_EQ(error, "AdTopConfig.json: _GeneralFixedAdList[1]: expected an integer, got boolean");
  EXPECT_FALSE(ReadAdMessage("[1, 2]", error));
  EXPECT_FALSE(ReadAdMessage(R"({"Type": 0,)", error));
  EXPECT_EQ(error, "AdConfig.json: not JSON");
  EXPECT_FALSE(ReadAdMessage(std::string(kMaxCatalogueBytes + 1, ' '), error));

  // The site's own catalogue has to pass the same strict reader. ASSERT ends the test here on
  // failure, because the next lines dereference the result.
  auto m = ReadAdMessage(PromoTest::ReadFile(std::string(PROMOSITE_DIR) + "/site/ad2/AdConfig.json"), error);
  ASSERT_TRUE(m) << error;
  EXPECT_GE(m->ADItemMessages.size(), 9u);
  EXPECT_EQ(m->BGColor.g, 244);
}

TEST(StoreAddresses, EveryFamilyOpensItsOwnStoreApplesIncluded) {
  // Each address is a different letter, small for the item and capital for the unit, so a wrong
  // store or a mix-up between the two message types shows up in the comparison.
  AdItemMessage item;
  item.GoogleAdd = "g";
  item.AmazonAdd = "a";
  item.HuaWeiAdd = "h";
  item.AppleAdd = "i";
  AdUnitMessage unit;
  unit.GoogleAdd = "G";
  unit.AmazonAdd = "A";
  unit.HuaWeiAdd = "H";
  unit.AppleAdd = "I";
  const std::tuple<StoreChannel, const char*, const char*> cases[] = {
      {StoreChannel::GoogleFree, "g", "G"}, {StoreChannel::GooglePaid, "g", "G"}, {StoreChannel::AmazonFree, "a", "A"},
      {StoreChannel::AmazonPaid, "a", "A"}, {StoreChannel::HuaWeiFree, "h", "H"}, {StoreChannel::HuaWeiPaid, "h", "H"},
      {StoreChannel::ApplePay, "i", "I"}};
  // Seven channels fold into four families, so a free and a paid build of one store must get the
  // same address. The channel is printed as a number to identify the failing row.
  for (auto [channel, itemAddress, unitAddress] : cases) {
    EXPECT_EQ(StoreAddress(item, FamilyOf(channel)), itemAddress) << int(channel);
    EXPECT_EQ(StoreAddress(unit, FamilyOf(channel)), unitAddress) << int(channel);
  }
}

class MissingTextures : public PromoTest {};

// "ba.png" ends in "a.png", so a plain substring search would take the second name as already
// listed, or cut it out of the first on removal. Adding a name twice and removing an absent one
// must both leave the text as it was.
TEST_F(MissingTextures, EntriesAreWholeNames) {
  MgrData* data = App::GetData();
  data->SetADMissingTexturePathCollection("ba.png|");
  data->AddMissingTexture(AdTextureKind::AD, "a.png");
  EXPECT_EQ(data->ADMissingTexturePathCollection(), "ba.png|a.png|");
  data->AddMissingTexture(AdTextureKind::AD, "a.png");
  EXPECT_EQ(data->ADMissingTexturePathCollection(), "ba.png|a.png|");
  data->RemoveMissingTexture(AdTextureKind::AD, "a.png");
  EXPECT_EQ(data->ADMissingTexturePathCollection(), "ba.png|");
  data->RemoveMissingTexture(AdTextureKind::AD, "a.png");
  EXPECT_EQ(data->ADMissingTexturePathCollection(), "ba.png|");

  // Empty parts, here from the leading and the doubled '|', are dropped, so the text yields two
  // names. The log is expected to carry "1 y.png", the second name with its position counted from
  // zero.
  data->SetAIADMissingTexturePathCollection("|x.png||y.png|");
  EXPECT_EQ(data->ListMissingTextures(AdTextureKind::AIAD), (std::vector<std::string>{"x.png", "y.png"}));
  EXPECT_TRUE(Logged("1 y.png"));
  EXPECT_EQ(data->ADMissingTexturePathCollection(), "ba.png|") << "the kinds keep separate texts";
}

class ServerRoots : public PromoTest {};

// The five hosts all differ, so the returned root reveals which field was used. The country
// matters for ApplePay, where "CN" leads to c1 and both "US" and an empty country lead to i2;
// GooglePaid with "CN" still asks i1.
TEST_F(ServerRoots, EachFamilyAsksItsServer) {
  struct Case {
    StoreChannel channel;
    const char* country;
    const char* root;
  };
  const Case cases[] = {
      {StoreChannel::GoogleFree, "", "https://i1.test/ad2/"}, {StoreChannel::GooglePaid, "CN", "https://i1.test/ad2/"},
      {StoreChannel::AmazonPaid, "", "https://i3.test/ad2/"}, {StoreChannel::HuaWeiFree, "", "https://c2.test/ad2/"},
      {StoreChannel::ApplePay, "CN", "https://c1.test/ad2/"}, {StoreChannel::ApplePay, "US", "https://i2.test/ad2/"},
      {StoreChannel::ApplePay, "", "https://i2.test/ad2/"},
  };
  // The fields are written on the live component, and all of them again for each row, so no row
  // depends on what the one before it left behind.
  for (const Case& c : cases) {
    App* app = App::Instance();
    auto* servers = app->GetComponent<AdServers>();
    ASSERT_NE(servers, nullptr);
    servers->_AdServerIntl1 = "https://i1.test";
    servers->_AdServerIntl2 = "https://i2.test";
    servers->_AdServerIntl3 = "https://i3.test";
    servers->_AdServerCn1 = "https://c1.test";
    servers->_AdServerCn2 = "https://c2.test";
    servers->_StoreCountry = c.country;
    app->_ExportType = c.channel;
    EXPECT_EQ(App::GetData()->GetAdServerRoot(), c.root) << int(c.channel) << " " << c.country;
    std::string top = c.root;
    EXPECT_EQ(App::GetData()->GetAdTopServerRoot(), top.replace(top.find("/ad2/"), 5, "/adtop/"));
  }
}

TEST_F(ServerRoots, AHostThatIsNotHttpsIsRefused) {
  // Both settings are given before App::Instance is called, so they go through the checks made on
  // configured values; the test above writes the fields directly instead. The http host ends up
  // empty, and the https one loses its trailing slash, which keeps a root built by adding "/ad2/"
  // from having two in a row.
  Set("App", "_AdServerIntl1", "http://plain.test");
  Set("App", "_AdServerIntl3", "https://secure.test/");
  App* app = App::Instance();
  auto* servers = app->GetComponent<AdServers>();
  EXPECT_EQ(servers->_AdServerIntl1, "");
  EXPECT_EQ(servers->_AdServerIntl3, "https://secure.test");
  EXPECT_TRUE(Logged("\"http://plain.test\" is not an https address"));
}

}  // namespace
}  // namespace ft::test
