// The packer's bundles loaded back through file:// requests, and damaged bundles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/net/WebClient.h"
#include "engine/storage/AssetBundle.h"
#include "engine/storage/BundleName.h"
#include "engine/storage/BundleRequest.h"
#include "tools/bundlepack/BundlePacker.h"

namespace fs = std::filesystem;
using eng::AssetBundle;
using eng::Bytes;

namespace {

const fs::path kFixture = fs::path(FT_TEST_DATA_DIR) / "bundles";

/// Stands in for the audio module's clip loader.
struct FakeClip : eng::Asset {
  // The file's bytes are kept unparsed, so a loaded clip can be compared directly with its source
  // file.
  Bytes bytes;
};

// Loaders are registered by file extension and not per bundle, so one call in the suite's set-up
// serves all the clip tests.
void RegisterClipLoaders() {
  for (const char* ext : {".wav", ".ogg"})
    eng::ResourceDB::RegisterLoader(ext, [](const std::string&, const Bytes& b, std::string&) -> eng::AssetPtr {
      auto clip = std::make_shared<FakeClip>();
      clip->bytes = b;
      return clip;
    });
}

// A failed read marks the test as failed but does not stop it, because googletest's ASSERT macros
// cannot be used in a function that returns a value. Callers that index into the result check its
// size first.
Bytes ReadBytes(const fs::path& p) {
  Bytes b;
  EXPECT_TRUE(eng::ReadFile(p.string(), b)) << p;
  return b;
}

std::string ReadText(const fs::path& p) {
  Bytes b = ReadBytes(p);
  return std::string(b.begin(), b.end());
}

// The process id keeps test runs side by side apart, and leftovers under the same name are removed
// first. Within one run each tag must be used for one folder at a time, since a second call with
// it wipes the first folder.
fs::path TempDir(const std::string& tag) {
  fs::path d = fs::temp_directory_path() / ("ft_bundles_" + tag + "_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// The order is scenes, resource roots, output folder. There are two roots because the templates
// lie under content while the audio clips lie under generated.
bundlepack::PackInput FixtureInput(const fs::path& out) {
  return {(kFixture / "content/scenes").string(),
          {(kFixture / "content/resources").string(), (kFixture / "generated/resources").string()},
          out.string()};
}

// The fixture content is packed once for the suite and all tests read the same folder, so a test
// must not change what is in it. Each test has its own web client.
class PackedBundles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterClipLoaders();
    out_ = TempDir("packed");
    std::string error;
    bundlepack::PackReport report;
    ASSERT_TRUE(bundlepack::Pack(FixtureInput(out_), report, error)) << error;
  }
  static void TearDownTestSuite() { fs::remove_all(out_); }

  /// Fetches "<name>.bundle" the way the game does, through a file:// request.
  std::shared_ptr<eng::BundleRequest> Fetch(const std::string& bundleName) {
    return FetchUrl("file://" + (out_ / bundleName).string() + std::string(eng::kBundleExtension));
  }
  std::shared_ptr<eng::BundleRequest> FetchUrl(const std::string& url) {
    auto req = eng::BundleRequest::Get(url);
    req->Send(client_);
    // The request only moves on while the client is polled. The bound of 1000 rounds turns a
    // request that never finishes into a failed expectation instead of a hang.
    for (int i = 0; i < 1000 && !req->isDone(); ++i) {
      client_.Poll();
      client_.Wait(5);
    }
    EXPECT_TRUE(req->isDone());
    return req;
  }

  static fs::path out_;
  eng::WebClient client_;
};
fs::path PackedBundles::out_;

// Characters that do not fit a plain file name are replaced by their hex code: "Ad/AdView" becomes
// Ad2fAdView because a slash is 2f, and "cheer up" becomes cheer20up because a space is 20.
TEST_F(PackedBundles, OneBundlePerSceneTemplateAndClip) {
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(out_)) files.push_back(e.path().filename().string());
  // A directory iterator gives its entries in no fixed order, so they are sorted before the
  // comparison.
  std::sort(files.begin(), files.end());
  // No "App" (always from the build) and no plain texts.
  EXPECT_EQ(files,
            (std::vector<std::string>{"Ad2fAdView.bundle", "Audios2fbutton_press.bundle", "Confirm2fConfirmView.bundle",
                                      "Lock2fNumLockView.bundle", "cheer20up.bundle", "fire-extinguish_loop.bundle",
                                      "mini.bundle", "title.bundle"}));
  // Fixed entry times keep builds byte-identical: 2020-01-01 00:00 in the local header's DOS fields.
  for (const auto& f : files) {
    Bytes b = ReadBytes(out_ / f);
    // The checks below read up to byte 13, so a shorter file has to stop the test here.
    ASSERT_GT(b.size(), 14u);
    EXPECT_EQ(b[10] | b[11] << 8, 0) << f;
    // The date is a little-endian 16-bit field: years since 1980 from bit 9, the month from bit 5,
    // then the day. 40, 1 and 1 give 20480 + 32 + 1 = 20513.
    EXPECT_EQ(b[12] | b[13] << 8, (40 << 9) | (1 << 5) | 1) << f;
  }
}

TEST_F(PackedBundles, ViewTemplatesLoadByTheirNamesWithoutPrefabs) {
  // Lock/NumLockView exists twice in the fixture; the bundle holds the Prefabs/ one.
  for (std::string name : {"Lock/NumLockView", "Ad/AdView", "Confirm/ConfirmView"}) {
    auto req = Fetch(eng::BundleNameFor(name));
    ASSERT_EQ(req->error(), "") << name;
    const auto& bundle = req->bundle();
    ASSERT_TRUE(bundle);
    // The bundle goes by the encoded name while the asset inside keeps the plain one with its
    // slash, so the two must not be mixed up in lookups.
    EXPECT_EQ(bundle->name(), eng::BundleNameFor(name));
    EXPECT_TRUE(bundle->Contains(name));
    EXPECT_EQ(bundle->AssetNames(), std::vector<std::string>{name});
    EXPECT_FALSE(bundle->isSceneBundle());

    auto tpl = bundle->LoadAsset<eng::Template>(name);
    ASSERT_TRUE(tpl) << name;
    EXPECT_EQ(tpl->name(), name);
    // Compared as parsed JSON against the Prefabs/ file, which also settles which of two templates
    // with the same name was packed.
    EXPECT_EQ(tpl->doc,
              nlohmann::json::parse(ReadText(kFixture / "content/resources/Prefabs" / (name + ".prefab.json"))));
    EXPECT_EQ(bundle->LoadAsset(name), tpl) << "a second load hands out the same asset";
  }
}

TEST_F(PackedBundles, ClipsLoadByTheirClipNames) {
  // The BundleAudios/ folder is not part of an asset's name, while Audios/ is: the first two clips
  // go by their bare file names and the third keeps its folder. The extension is dropped in all
  // three.
  struct Case {
    std::string asset, bundle;
    fs::path source;
  } cases[] = {
      {"fire-extinguish_loop", "fire-extinguish_loop", "generated/resources/BundleAudios/fire-extinguish_loop.wav"},
      {"cheer up", "cheer20up", "generated/resources/BundleAudios/cheer up.ogg"},
      {"Audios/button_press", "Audios2fbutton_press", "generated/resources/Audios/button_press.wav"},
  };
  for (const Case& c : cases) {
    auto req = Fetch(c.bundle);
    ASSERT_EQ(req->error(), "") << c.bundle;
    auto clip = req->bundle()->LoadAsset<FakeClip>(c.asset);
    ASSERT_TRUE(clip) << c.asset;
    // Equal bytes show that packing and unpacking leave the clip data untouched.
    EXPECT_EQ(clip->bytes, ReadBytes(kFixture / c.source)) << c.asset;
  }
}

TEST_F(PackedBundles, SceneBundlesHoldTheSceneText) {
  auto req = Fetch("title");
  ASSERT_EQ(req->error(), "");
  const auto& bundle = req->bundle();
  EXPECT_TRUE(bundle->isSceneBundle());
  EXPECT_EQ(bundle->SceneNames(), std::vector<std::string>{"title"});
  // A scene is not listed as an asset; it is reached through SceneNames and SceneText only.
  EXPECT_TRUE(bundle->AssetNames().empty());
  // The text must match the source file exactly, so the packer may not reformat it.
  EXPECT_EQ(bundle->SceneText("title"), ReadText(kFixture / "content/scenes/title.scene.json"));
  EXPECT_FALSE(bundle->SceneText("mini"));
}

TEST_F(PackedBundles, MissingAssetsAndUnloadedBundlesSayWhich) {
  auto req = Fetch("Lock2fNumLockView");
  // This copies the shared pointer, so the bundle is held here independently of the request.
  auto bundle = req->bundle();
  std::string error;
  EXPECT_FALSE(bundle->LoadAsset("Lock/Other", error));
  EXPECT_EQ(error, "bundle Lock2fNumLockView: no asset named Lock/Other");

  auto kept = bundle->LoadAsset("Lock/NumLockView");
  // With false, unloading closes the bundle but leaves alone what was loaded from it.
  bundle->Unload(false);
  EXPECT_TRUE(bundle->isUnloaded());
  EXPECT_EQ(kept->name(), "Lock/NumLockView") << "loaded assets outlive their bundle";
  EXPECT_EQ(bundle->LoadedAssets().size(), 1u);
  // This asset was loaded before and is still alive, yet an unloaded bundle refuses to hand it out
  // again.
  EXPECT_FALSE(bundle->LoadAsset("Lock/NumLockView", error));
  EXPECT_NE(error.find("already unloaded"), std::string::npos) << error;
}

TEST_F(PackedBundles, FilesOpenDirectlyUnderTheirFileName) {
  std::string error;
  auto bundle = AssetBundle::FromFile((out_ / "title.bundle").string(), error);
  ASSERT_TRUE(bundle) << error;
  // The name comes from the file name without its folder and extension, and the error for a file
  // that is not there uses the same form.
  EXPECT_EQ(bundle->name(), "title");
  EXPECT_FALSE(AssetBundle::FromFile((out_ / "gone.bundle").string(), error));
  EXPECT_EQ(error, "bundle gone: cannot read " + (out_ / "gone.bundle").string());
}

TEST_F(PackedBundles, AMissingBundleFileIsARequestError) {
  auto req = Fetch("NoSuchBundle");
  EXPECT_TRUE(req->isNetworkError());
  EXPECT_NE(req->error().find("NoSuchBundle.bundle"), std::string::npos) << req->error();
  EXPECT_FALSE(req->bundle());
}

TEST_F(PackedBundles, AddressesStayInsideTheStreamingFolder) {
  // The packed folder's parent holds a bundle of its own that no address may reach.
  fs::copy_file(out_ / "title.bundle", out_.parent_path() / "outside.bundle", fs::copy_options::overwrite_existing);
  // The folder's own name is needed for an address that climbs out and comes straight back in; it
  // is refused although it would end at a valid bundle.
  std::string folder = out_.string(), name = out_.filename().string();
  // Percent codes are decoded before the check, so %2e%2E counts as two dots. In
  // "..%2Foutside.bundle" the encoded slash sits inside the last part of the address, so it is the
  // rule for bundle names that refuses it.
  struct Case {
    std::string url;
    std::string errorPart;  // empty: the bundle loads
  } cases[] = {
      {folder + "/title.bundle", ""},  // the bare path a phone's streaming folder gives
      {"file://" + folder + "/title.bundle", ""},
      {"file://" + folder + "/../outside.bundle", "may not climb out"},
      {"file://" + folder + "/%2e%2E/outside.bundle", "may not climb out"},
      {folder + "/../" + name + "/title.bundle", "may not climb out"},
      {"file://" + folder + "/..%2Foutside.bundle", "bundle names are plain names"},
      {"file://" + folder + "/%2e%2e.bundle", "bundle names are plain names"},
  };
  for (auto& c : cases) {
    auto req = FetchUrl(c.url);
    if (c.errorPart.empty()) {
      EXPECT_EQ(req->error(), "") << c.url;
      EXPECT_TRUE(req->bundle()) << c.url;
    } else {
      EXPECT_NE(req->error().find(c.errorPart), std::string::npos) << c.url << " -> " << req->error();
      EXPECT_FALSE(req->bundle()) << c.url;
    }
  }
  // This file lies beside the packed folder, where the suite's clean-up does not reach.
  fs::remove(out_.parent_path() / "outside.bundle");
}

TEST(BundlePackTest, OutputIsTheSameEveryTimeAndUnchangedFilesStay) {
  fs::path src = TempDir("det_src"), a = TempDir("det_a"), b = TempDir("det_b");
  // The test works on a copy because it changes the file times of its sources.
  fs::copy(kFixture, src, fs::copy_options::recursive);
  auto input = [&](const fs::path& out) {
    return bundlepack::PackInput{(src / "content/scenes").string(),
                                 {(src / "content/resources").string(), (src / "generated/resources").string()},
                                 out.string()};
  };
  std::string error;
  bundlepack::PackReport first, second, again;
  ASSERT_TRUE(bundlepack::Pack(input(a), first, error)) << error;
  // Source times must not reach the archives.
  for (const auto& e : fs::recursive_directory_iterator(src))
    if (e.is_regular_file()) fs::last_write_time(e.path(), fs::last_write_time(e.path()) + std::chrono::hours(30));
  ASSERT_TRUE(bundlepack::Pack(input(b), second, error)) << error;

  // The names are compared first, in order, so that the loop below can look for each file of the
  // first build in the second.
  ASSERT_EQ(first.bundles, second.bundles);
  for (const auto& name : first.bundles) {
    std::string file = name + std::string(eng::kBundleExtension);
    EXPECT_EQ(ReadBytes(a / file), ReadBytes(b / file)) << file;
  }

  // The temporary stream closes at the end of this statement, so the stale file is complete before
  // the packer runs again.
  std::ofstream(a / "Stale.bundle") << "left from an earlier build";
  ASSERT_TRUE(bundlepack::Pack(input(a), again, error)) << error;
  // The sources are 30 hours newer than at the first build into this folder and still nothing is
  // written, so a bundle counts as unchanged by its content and not by time.
  EXPECT_EQ(again.written, 0);
  EXPECT_EQ(again.unchanged, static_cast<int>(first.bundles.size()));
  // A bundle in the output folder that no source accounts for is deleted by the packer.
  EXPECT_EQ(again.removed, 1);
  EXPECT_FALSE(fs::exists(a / "Stale.bundle"));
  for (const auto& d : {src, a, b}) fs::remove_all(d);
}

TEST(BundlePackTest, BadInputNamesTheFile) {
  // In the second case "cheer up" and "cheer20up" both lead to the bundle name cheer20up. The
  // error has to name both files, since either one could be renamed to solve the clash.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // below resources/
    std::string errorParts[2];
  } cases[] = {
      {"BrokenJson",
       {{"Lock/NumLockView.prefab.json", "{ \"name\": "}},
       {"Lock/NumLockView.prefab.json", "not valid JSON"}},
      {"SameBundleName",
       {{"cheer up.prefab.json", "{}"}, {"BundleAudios/cheer20up.wav", "RIFF"}},
       {"cheer up.prefab.json", "cheer20up.wav"}},
  };
  for (const Case& c : cases) {
    fs::path root = TempDir(c.name);
    for (const auto& [rel, text] : c.files) {
      // An ofstream does not create folders, so the file's parent has to exist before it is
      // opened.
      fs::create_directories((root / "resources" / rel).parent_path());
      std::ofstream(root / "resources" / rel) << text;
    }
    bundlepack::PackReport report;
    std::string error;
    EXPECT_FALSE(bundlepack::Pack({"", {(root / "resources").string()}, (root / "out").string()}, report, error))
        << c.name;
    for (const auto& part : c.errorParts) EXPECT_NE(error.find(part), std::string::npos) << c.name << ": " << error;
    fs::remove_all(root);
  }
}

// Packs the fixture once, keeps the bytes of one bundle in memory and deletes the folder at once.
// Each test damages its own copy, and good_ must stay as it is.
class DamagedBundle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fs::path out = TempDir("damaged");
    std::string error;
    bundlepack::PackReport report;
    ASSERT_TRUE(bundlepack::Pack(FixtureInput(out), report, error)) << error;
    good_ = ReadBytes(out / "Lock2fNumLockView.bundle");
    fs::remove_all(out);
  }
  static Bytes good_;
  const std::string name_ = "Lock2fNumLockView";
};
Bytes DamagedBundle::good_;

TEST_F(DamagedBundle, EveryKindOfDamageGivesAnErrorWithTheBundleName) {
  ASSERT_GT(good_.size(), 100u);
  // The first entry's data follows its local header (30 bytes, the name, the extra field).
  std::size_t dataStart = 30 + (good_[26] | good_[27] << 8) + (good_[28] | good_[29] << 8);
  // Works on a copy, and the XOR with a non-zero value is certain to change the byte.
  auto flipped = [&](std::size_t at) {
    Bytes b = good_;
    b[at] ^= 0x5A;
    return b;
  };
  // Entry names start at byte 30, so byte 40 is the second "c" in "Lock/NumLockView.prefab.json".
  // The local header then no longer agrees with the directory, whereas a flipped data byte leaves
  // the names intact and is reported for its entry.
  struct Case {
    const char* what;
    Bytes data;
    const char* errorPart;
  } cases[] = {
      {"empty", {}, "empty"},
      {"not a zip", Bytes{'h', 'e', 'l', 'l', 'o'}, "not a zip archive"},
      {"cut to 10 bytes", Bytes(good_.begin(), good_.begin() + 10), "not a zip archive"},
      {"cut in half", Bytes(good_.begin(), good_.begin() + good_.size() / 2), ""},
      {"last byte missing", Bytes(good_.begin(), good_.end() - 1), ""},
      {"flipped name byte", flipped(40), "directory does not match"},
      {"flipped data byte", flipped(dataStart + 5), "entry Lock/NumLockView.prefab.json: damaged data"},
      {"flipped directory byte", flipped(good_.size() - 30), ""},
  };
  for (const Case& c : cases) {
    std::string error;
    auto bundle = AssetBundle::FromBytes(name_, c.data, error);
    EXPECT_FALSE(bundle) << c.what;
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // message begins with the bundle's name.
    EXPECT_EQ(error.rfind("bundle " + name_ + ": ", 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.what << ": " << error;
  }
}

TEST_F(DamagedBundle, EveryShorterFileIsRefused) {
  // Tries each length from 0 up to one byte short of the whole. A zip archive keeps its directory
  // at the end, so even the smallest cut damages it.
  for (std::size_t n = 0; n < good_.size(); ++n) {
    std::string error;
    EXPECT_FALSE(AssetBundle::FromBytes(name_, Bytes(good_.begin(), good_.begin() + n), error)) << n << " bytes";
    EXPECT_EQ(error.rfind("bundle " + name_ + ": ", 0), 0u) << n << " bytes: " << error;
  }
}

TEST_F(DamagedBundle, AnyFlippedByteIsCaughtOrHarmless) {
  std::string error;
  auto original = AssetBundle::FromBytes(name_, good_, error);
  ASSERT_TRUE(original) << error;
  int refused = 0;
  for (std::size_t i = 0; i < good_.size(); ++i) {
    Bytes b = good_;
    // Inverts all eight bits of a single byte, one position per round.
    b[i] ^= 0xFF;
    // Cleared so that a message left from an earlier round cannot pass the check of the prefix.
    error.clear();
    auto bundle = AssetBundle::FromBytes(name_, b, error);
    if (!bundle) {
      ++refused;
      EXPECT_EQ(error.rfind("bundle " + name_ + ": ", 0), 0u) << "byte " << i << ": " << error;
      continue;
    }
    // Some bytes (times, attributes) do not matter; whatever opens must hold the same data.
    ASSERT_EQ(bundle->EntryNames(), original->EntryNames()) << "byte " << i;
    for (const auto& entry : original->EntryNames())
      EXPECT_EQ(*bundle->Entry(entry), *original->Entry(entry)) << "byte " << i << " entry " << entry;
  }
  // Keeps the test from passing with a reader that hardly checks anything: more than half of the
  // positions must lead to a refusal.
  EXPECT_GT(refused, static_cast<int>(good_.size() / 2));
}

TEST_F(DamagedBundle, AFileRequestForADamagedBundleFailsWithItsName) {
  fs::path dir = TempDir("damaged_file");
  // Writes the first half of the good bundle; the temporary stream is closed at the end of the
  // statement, before the request reads the file.
  std::ofstream(dir / (name_ + ".bundle"), std::ios::binary)
      .write(reinterpret_cast<const char*>(good_.data()), static_cast<std::streamsize>(good_.size() / 2));
  eng::WebClient client;
  auto req = eng::BundleRequest::Get("file://" + (dir / (name_ + ".bundle")).string());
  req->Send(client);
  for (int i = 0; i < 1000 && !req->isDone(); ++i) client.Poll();
  ASSERT_TRUE(req->isDone());
  // The file itself can be read, so the failure has to come from opening its content, and the
  // error starts with the bundle's name just as it does from FromBytes.
  EXPECT_EQ(req->result(), eng::WebRequest::Result::DataProcessingError);
  EXPECT_EQ(req->error().rfind("bundle " + name_ + ": ", 0), 0u) << req->error();
  EXPECT_FALSE(req->bundle());
  fs::remove_all(dir);
}

}  // namespace
