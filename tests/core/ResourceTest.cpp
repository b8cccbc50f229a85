/*
 * Checks how the resource database chooses a loader by file extension and that it refuses paths
 * leading out of its roots.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "tests/support/EngineFixture.h"

namespace ft::test {
namespace {

class ProbeAsset : public eng::Asset {};

class Resources : public EngineTest {};

TEST_F(Resources, TheLongestRegisteredExtensionPicksTheLoader) {
  // The name also ends in ".json". The loader ignores the bytes, so getting a ProbeAsset back
  // shows that this one was chosen.
  eng::ResourceDB::RegisterLoader(".probe.json",
                                  [](const std::string&, const eng::Bytes&, std::string&) -> eng::AssetPtr {
                                    return std::make_shared<ProbeAsset>();
                                  });
  EXPECT_NE(engine().resources().Load<ProbeAsset>("Thing"), nullptr) << "not taken for plain .json text";
  EXPECT_NE(engine().resources().Load<eng::Template>("Prefabs/Car"), nullptr);
  EXPECT_EQ(engine().resources().Load("../core/resources/Thing"), nullptr) << "paths never climb out of the roots";
}

}  // namespace
}  // namespace ft::test
