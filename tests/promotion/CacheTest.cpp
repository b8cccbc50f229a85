// The background routines that copy both catalogues and their pictures into the data
// folder, run against the promotion site over https.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "src/core/App.h"
#include "src/promotion/AdServers.h"
#include "src/services/MgrData.h"
#include "tests/promotion/PromoFixture.h"

namespace fs = std::filesystem;

namespace ft::test {
namespace {

// Shared steps for the cache tests: run both caching routines, then look at what they left in the
// data folder and in the log.
class AdCache : public PromoTest {
 protected:
  // Starts the AD and AIAD routines together. They work in the background, so results are read
  // only after Settle.
  void Refresh() {
    App::GetData()->StartAdCaches();
    Settle();
  }
  // With an error code the iterator yields nothing for a missing folder instead of throwing, so an
  // empty list means no folder or no files. The names are sorted because directory order is
  // unspecified.
  std::vector<std::string> Files(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(Cache(folder), ec)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // Everything under the data folder but the preference store.
  std::vector<std::string> Tree() {
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(dataDir_)) {
      std::string rel = fs::relative(e.path(), dataDir_).string();
      // rfind with position 0 matches only at the start, so this leaves out whatever has a
      // relative path beginning with "prefs", files inside such a folder included.
      if (rel.rfind("prefs", 0) != 0) out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // The picture or catalogue as the site holds it, to compare byte for byte with the downloaded
  // copy.
  static std::string SiteFile(const std::string& rel) { return ReadFile(std::string(PROMOSITE_DIR) + "/site/" + rel); }
};

TEST_F(AdCache, FirstRunFillsAnEmptyCache) {
  UseServers(Site().host());
  Refresh();
  EXPECT_TRUE(Logged("AD/AdConfig 不存在，需要创建新的文件"));
  // An app flagged as a poster has three pictures, the poster, the icon and an English button, so
  // 6 * 3 + 3 = 21. This message is logged once per picture.
  EXPECT_EQ(CountLogged("[补充下载]"), 21) << "six apps with poster and icon, three with the icon only";
  EXPECT_EQ(CountLogged("[覆盖下载]"), 0);
  EXPECT_TRUE(Logged("需要下载的文件数量：21"));
  EXPECT_EQ(ReadFile(Cache("AD/AdConfig.json")), SiteFile("ad2/AdConfig.json"));
  EXPECT_EQ(ReadFile(Cache("AIAD/AdTopConfig.json")), SiteFile("adtop/AdTopConfig.json"));
  EXPECT_EQ(ReadFile(Cache("AD/Texture/dino_bakery_poster.jpg")), SiteFile("ad2/Texture/dino_bakery_poster.jpg"));
  // The "?t=" name is fetched with its query and kept under the part before "?".
  EXPECT_TRUE(Logged("缓存路径：" + Cache("AD/Texture").string() + "/digger_builders_icon.png?t=20260101.png"));
  EXPECT_TRUE(fs::exists(Cache("AD/Texture/digger_builders_icon.png")));
  // Not flagged as a poster: icon only. The own app has both flags off: nothing.
  EXPECT_TRUE(fs::exists(Cache("AD/Texture/farm_tractor_icon.png")));
  EXPECT_FALSE(fs::exists(Cache("AD/Texture/farm_tractor_poster.jpg")));
  EXPECT_FALSE(fs::exists(Cache("AD/Texture/farm_tractor_btn_en.png")));
  EXPECT_EQ(Files("AD/Texture").size(), 21u);
  // The strip's smart list of this app names five apps.
  EXPECT_EQ(Files("AIAD/Texture"),
            (std::vector<std::string>{"ambulance_heroes_top.png", "dino_bakery_top.png", "farm_tractor_top.png",
                                      "space_rocket_top.png", "train_adventure_top.png"}));
  // The list of pictures still to fetch is empty once each download has succeeded.
  EXPECT_EQ(App::GetData()->ADMissingTexturePathCollection(), "");
}

TEST_F(AdCache, AVersionRiseFetchesEveryFlaggedPictureAgain) {
  UseServers(Site().host());
  Refresh();
  // A picture changed by hand is replaced only when the server's version rises.
  std::ofstream(Cache("AD/Texture/dino_bakery_icon.png")) << "old";
  // With the version unchanged, a picture that exists is left alone whatever it contains, so "old"
  // stays.
  App::GetData()->StartAdCaches();
  Settle();
  EXPECT_EQ(ReadFile(Cache("AD/Texture/dino_bakery_icon.png")), "old");

  auto* servers = App::Instance()->GetComponent<AdServers>();
  for (std::string* h : {&servers->_AdServerIntl1}) *h = Site().host("bump");
  // The counts below must cover this run only; the first one logged 21 downloads of its own.
  log_->lines.clear();
  Refresh();
  EXPECT_TRUE(Logged("server/local 4 : 3"));
  // Unlike the message for added pictures, this one is logged once per app, with its pictures
  // joined by "|". The nine apps with pictures and the own app make 10, while the pictures to
  // fetch are still 21.
  EXPECT_EQ(CountLogged("[覆盖下载]"), 10) << "the own app too, with nothing to fetch";
  EXPECT_TRUE(Logged("[覆盖下载]dino_bakery_btn_en.png|dino_bakery_icon.png|dino_bakery_poster.jpg"));
  EXPECT_TRUE(Logged("需要下载的文件数量：21"));
  EXPECT_EQ(ReadFile(Cache("AD/Texture/dino_bakery_icon.png")), SiteFile("ad2/Texture/dino_bakery_icon.png"));
  EXPECT_NE(ReadFile(Cache("AD/AdConfig.json")).find("\"Version\": 4"), std::string::npos);
  EXPECT_TRUE(Logged("AIAD覆盖/新增下载dino_bakery_top.png"));
}

TEST_F(AdCache, AFailedPictureIsFetchedFirstOnTheNextRun) {
  // This host serves the catalogues but none of the pictures, so the routines run to the end and
  // note each failure.
  UseServers(Site().host("nopics"));
  Refresh();
  EXPECT_TRUE(Files("AD/Texture").empty());
  // Failed names are kept in one string, each followed by "|". A name with a query is listed
  // whole, although its file is stored under the part before "?".
  std::string missing = App::GetData()->ADMissingTexturePathCollection();
  EXPECT_NE(missing.find("dino_bakery_poster.jpg|"), std::string::npos);
  EXPECT_NE(missing.find("digger_builders_icon.png?t=20260101.png|"), std::string::npos);
  EXPECT_NE(App::GetData()->AIADMissingTexturePathCollection().find("dino_bakery_top.png|"), std::string::npos);

  App::Instance()->GetComponent<AdServers>()->_AdServerIntl1 = Site().host();
  log_->lines.clear();
  Refresh();
  // The retries are numbered from 0 in the order of the list, so the first missing name must
  // appear with 0.
  EXPECT_TRUE(Logged("0 " + missing.substr(0, missing.find('|'))));
  // By the time the catalogue is compared, the retries have put all 21 pictures in place, and
  // nothing is left to download.
  EXPECT_TRUE(Logged("需要下载的文件数量：0")) << "the retries came first";
  EXPECT_EQ(Files("AD/Texture").size(), 21u);
  EXPECT_EQ(App::GetData()->ADMissingTexturePathCollection(), "");
  EXPECT_EQ(App::GetData()->AIADMissingTexturePathCollection(), "");
}

TEST_F(AdCache, OfflineNothingHappensPastTheFirstStep) {
  UseServers(Site().host());
  eng::Application::setOffline(true);
  Refresh();
  // The switch is static and outlives the test, so it is put back before the checks; left on, it
  // would take later tests offline.
  eng::Application::setOffline(false);
  EXPECT_FALSE(Logged("开始缓存"));
  // Not even the cache folders are created.
  EXPECT_TRUE(Tree().empty());
}

TEST_F(AdCache, AFaultyServerLeavesTheCacheAsItWas) {
  UseServers(Site().host());
  Refresh();
  // Tree compares names only, so the contents of both catalogues are kept as well.
  std::vector<std::string> before = Tree();
  std::string catalogue = ReadFile(Cache("AD/AdConfig.json"));
  std::string topCatalogue = ReadFile(Cache("AIAD/AdTopConfig.json"));
  for (const char* fault : {"down", "500", "slow", "truncated", "oversized", "types"}) {
    SCOPED_TRACE(fault);
    // Each fault meets the full cache of the first run, since the one before it must have changed
    // nothing.
    App::Instance()->GetComponent<AdServers>()->_AdServerIntl1 = Site().host(fault);
    log_->lines.clear();
    auto frame = eng::Time::frameCount();
    Refresh();
    // A run that gets as far as the pictures logs this line even when the number is 0, so its
    // absence shows that the routine stopped earlier.
    EXPECT_FALSE(Logged("需要下载的文件数量")) << "the routine ends before the pictures";
    EXPECT_LT(eng::Time::frameCount() - frame, 400u) << "a time-out of 1.5 s ends a slow server";
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(ReadFile(Cache("AD/AdConfig.json")), catalogue);
    EXPECT_EQ(ReadFile(Cache("AIAD/AdTopConfig.json")), topCatalogue);
  }
}

TEST_F(AdCache, ACacheThatCannotBeWrittenIsReportedAndLosesNothing) {
  UseServers(Site().host());
  // A plain file under the folder's name makes every write below AD fail, while AIAD remains
  // writable.
  std::ofstream(Cache("AD")) << "a file where the folder should be";
  Refresh();
  // The catalogue is first written under a hidden ".part" name, and that is the path the message
  // reports.
  EXPECT_TRUE(Logged("cannot write " + Cache("AD/.AdConfig.json.part").string()));
  EXPECT_EQ(ReadFile(Cache("AD")), "a file where the folder should be");
  EXPECT_TRUE(Logged("需要下载的文件数量：0")) << "without a local catalogue nothing is compared";
  EXPECT_EQ(Files("AIAD/Texture").size(), 5u) << "the strip's cache is not held up";
}

TEST_F(AdCache, HostileNamesNeverBecomeFiles) {
  UseServers(Site().host("hostile"));
  Refresh();
  // Lists what may exist instead of what may not: the folders and the two catalogues. A file under
  // an unforeseen name fails here too.
  for (const std::string& f : Tree())
    EXPECT_TRUE(f == "AD" || f == "AIAD" || f == "AD/AdConfig.json" || f == "AIAD/AdTopConfig.json" ||
                f == "AD/Texture" || f == "AIAD/Texture")
        << f;
  EXPECT_TRUE(Files("AD/Texture").empty());
  EXPECT_TRUE(Files("AIAD/Texture").empty());
  EXPECT_FALSE(fs::exists("/etc/evil.png"));
  // A name that climbs out of its folder could land at several levels, so both the data folder and
  // its parent are searched.
  for (const char* escaped : {"escape.png", "escape.jpg", "AD/escape.png", "AIAD/escape.png"})
    EXPECT_FALSE(fs::exists(fs::path(dataDir_) / escaped) || fs::exists(fs::path(dataDir_).parent_path() / escaped))
        << escaped;
  EXPECT_TRUE(Logged("refused: the name holds a path separator"));
  EXPECT_TRUE(Logged("refused: the name is a drive or an address"));
  EXPECT_TRUE(Logged("refused: the name is longer than 200 bytes"));
  EXPECT_TRUE(Logged("refused: the name holds a control character"));
  EXPECT_TRUE(Logged("refused: the name starts with a dot"));
  // A failed download goes on the retry list, but a refused name must not: it would be refused
  // again on each run.
  EXPECT_EQ(App::GetData()->ADMissingTexturePathCollection(), "") << "a refused name is not retried";
}

// The parameter pairs a channel name with whether caching should start on it.
class AdCacheAtLaunch : public AdCache, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(AdCacheAtLaunch, OnlyTheFreeGoogleAndAmazonBuildsStart) {
  UseServers(Site().host(), GetParam().first);
  // There is no Refresh here: the start has to come from the app's own launch, so servers and
  // channel are set before GetData is called.
  App::GetData();
  Settle();
  EXPECT_EQ(Logged("LoadAdTextureComplete:开始缓存"), GetParam().second);
  EXPECT_EQ(Logged("LoadAiAdTextureComplete:开始缓存"), GetParam().second);
}

// Store and price both count: HuaWeiFree is free but from another store, and GooglePaid is from
// the right store but paid, so neither starts.
INSTANTIATE_TEST_SUITE_P(Channels, AdCacheAtLaunch,
                         ::testing::Values(std::pair{"GoogleFree", true}, std::pair{"AmazonFree", true},
                                           std::pair{"HuaWeiFree", false}, std::pair{"GooglePaid", false},
                                           std::pair{"ApplePay", false}));

}  // namespace
}  // namespace ft::test
