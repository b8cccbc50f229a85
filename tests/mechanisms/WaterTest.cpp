// The dynamic water surface: outline, active window, springs, idle swell, splashes, floating.
#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "src/mechanisms/Water.h"
#include "src/mechanisms/WaterParts.h"
#include "tests/mechanisms/MechanismFixture.h"

namespace ft::test {
namespace {

// Builds pools for the tests below. A surface of n segments has n + 1 nodes, and each node has its
// current height, its rest height and its velocity at the same index in three arrays.
class WaterTest : public MechanismTest {
 protected:
  // The fields have to be set before the first step, since Start builds nodes, mesh and detectors
  // from them. Size is the full width and height around the position, so a height of 2 puts the
  // surface 1 above it.
  Water* MakeWater(eng::Vec2 at, eng::Vec2 size, int edges, WaterShape shape = WaterShape::Rectangle) {
    auto* o = eng::Object::Create("Pool");
    o->transform().setPosition({at.x, at.y, 0});
    auto* w = o->AddComponent<Water>();
    w->_Size = size;
    w->_EdgeCount = edges;
    w->_Shape = shape;
    Steps(1);  // Start builds it
    return w;
  }
  // Compares exactly, without a tolerance: a node the simulation has not touched still holds the
  // very values it was built with.
  static bool AtRest(const Water& w, int i) {
    return w._NodeYs[std::size_t(i)] == w._Tops[std::size_t(i)] && w._Velocities[std::size_t(i)] == 0;
  }
};

TEST_F(WaterTest, BuildsTheFiveOutlinesWithAMeshAndOneDetectorPerSegment) {
  Load();
  // The half ellipses have their centre at one end and a half axis of the full width 8. In the
  // middle, 4 from that centre, the floor is 1 - 2 x sqrt(1 - (4/8)^2) = 1 - sqrt(3), about -0.73.
  struct Case {
    WaterShape shape;
    float floorLeft, floorMid, floorRight, restMid, restEnd;
  };
  // W = 8, H = 2: floors and rest heights at the left end, the middle and the right end.
  const Case cases[] = {
      {WaterShape::Rectangle, -1, -1, -1, 1, 1},
      {WaterShape::BottomEllipse, 1, -1, 1, 1, 1},
      {WaterShape::RightHalfBottomEllipse, -1, 1 - std::sqrt(3.f), 1, 1, 1},
      {WaterShape::LeftHalfBottomEllipse, 1, 1 - std::sqrt(3.f), -1, 1, 1},
      {WaterShape::TopEllipse, -1, -1, -1, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.shape));
    Water* w = MakeWater({0, -20}, {8, 2}, 40, c.shape);
    ASSERT_EQ(w->nodes(), 41);
    auto* mesh = w->GetComponent<eng::MeshFilter>()->mesh.get();
    ASSERT_EQ(mesh->triangles.size(), 6u * 40);
    // Each node has two vertices, the floor at 2i and the surface at 2i + 1. Segment 1 lies
    // between nodes 1 and 2 and so uses vertices 2 to 5, as two triangles that share the edge 3-4.
    const int quad[] = {2, 3, 4, 4, 3, 5};  // segment 1
    for (int k = 0; k < 6; ++k) EXPECT_EQ(mesh->triangles[std::size_t(6 + k)], quad[k]);
    // Vertex 41 is the surface of node 20, halfway along, so u is 0.5; vertex 40 is the floor
    // below it.
    EXPECT_FLOAT_EQ(mesh->uv[41].x, 20.f / 40);
    EXPECT_FLOAT_EQ(mesh->uv[41].y, 1);
    EXPECT_FLOAT_EQ(mesh->uv[40].y, 0);
    EXPECT_NEAR(w->_Bottoms.front(), c.floorLeft, 1e-4);
    EXPECT_NEAR(w->_Bottoms[20], c.floorMid, 1e-4);
    EXPECT_NEAR(w->_Bottoms.back(), c.floorRight, 1e-4);
    EXPECT_NEAR(w->_Tops[20], c.restMid, 1e-4);
    EXPECT_NEAR(w->_Tops.front(), c.restEnd, 1e-4);
    EXPECT_FLOAT_EQ(w->_NodeXs.front(), -4);
    EXPECT_FLOAT_EQ(w->_NodeXs.back(), 4);
    EXPECT_EQ(w->_Vectors.size(), 82u);
    int detectors = 0;
    // The comparison adds 1 for a child with a detector and 0 for others, so further children do
    // not disturb the count.
    for (auto& child : w->gameObject()->children()) detectors += child->GetComponent<WaterDetector>() != nullptr;
    EXPECT_EQ(detectors, 40);
    // One detector per segment, as wide as it, half a unit below the surface.
    eng::Object* first = w->gameObject()->FindChild("Trigger");
    EXPECT_NEAR(first->transform().localScale().x, 8.f / 40, 1e-5);
    EXPECT_NEAR(first->transform().localPosition().x, -4 + 0.1f, 1e-5);
    // The height follows the segment's left node. It shows with TopEllipse, whose surface starts
    // at -1 and rises steeply: the first detector sits at -1.5.
    EXPECT_NEAR(first->transform().localPosition().y, c.restEnd - 0.5f, 1e-4);
    eng::Object::DestroyImmediate(w->gameObject());
  }
}

TEST_F(WaterTest, AFarCameraFreezesTheSurfaceAndComingBackResumesIt) {
  Load();
  // 2,000 nodes, 200 simulated around the camera.
  eng::Vec3 cam = eng::Camera::main()->transform().position();
  // Centred on the camera in x, so the simulated window lies inside the surface and not at one of
  // its ends.
  Water* w = MakeWater({cam.x, -20}, {400, 2}, 1999);
  ASSERT_EQ(w->windowEnd() - w->windowBegin(), 200);
  int middle = (w->windowBegin() + w->windowEnd()) / 2;
  w->Splash(w->_NodeXs[std::size_t(middle)], {0, -300});
  Steps(5);
  std::vector<float> frozen = w->_NodeYs;
  // Moves the water instead of the camera; only the distance between them matters.
  w->transform().setPosition({cam.x + 5000, -20, 0});  // the camera far beyond activeMax
  Steps(20);
  // An empty window is one whose begin and end are equal. The nodes must keep their heights,
  // neither moving on nor falling back to rest.
  EXPECT_EQ(w->windowBegin(), w->windowEnd()) << "nothing simulated";
  for (int i = 6; i < w->nodes() - 6; ++i) ASSERT_EQ(w->_NodeYs[std::size_t(i)], frozen[std::size_t(i)]) << i;
  w->transform().setPosition({cam.x, -20, 0});
  Steps(1);
  EXPECT_NE(w->_NodeYs[std::size_t(middle)], frozen[std::size_t(middle)]) << "moving again from where it was";
}

TEST_F(WaterTest, WavesStayInsideTheWindow) {
  Load();
  eng::Vec3 cam = eng::Camera::main()->transform().position();
  Water* w = MakeWater({cam.x, -20}, {400, 2}, 1999);
  // The window is half open: a is its first node and b the first one after it. The splashes at a +
  // 3 and b - 4 are thus both three nodes from an edge, close enough for their waves to run into
  // it.
  int a = w->windowBegin(), b = w->windowEnd();
  w->Splash(w->_NodeXs[std::size_t(a + 3)], {0, -300});
  w->Splash(w->_NodeXs[std::size_t(b - 4)], {0, -300});
  for (int s = 0; s < 200; ++s) {
    Steps(1);
    // Checked after each step and not only at the end, since a velocity that leaks out could have
    // died down again by then.
    ASSERT_EQ(w->_Velocities[std::size_t(a - 1)], 0) << "step " << s;
    ASSERT_EQ(w->_Velocities[std::size_t(b)], 0) << "step " << s;
  }
  // The direct neighbours a - 1 and b are only held to zero velocity; from one node further out
  // the height has to be untouched as well.
  for (int i = 0; i < a - 1; ++i) ASSERT_TRUE(AtRest(*w, i)) << i;
  for (int i = b + 1; i < w->nodes(); ++i) ASSERT_TRUE(AtRest(*w, i)) << i;
  // Guards against an empty success: without waves inside the window the checks above would prove
  // nothing.
  EXPECT_FALSE(AtRest(*w, a + 3));
}

TEST_F(WaterTest, ASplashOutsideTheNodesDoesNothingAndOneInsidePushesTheNearestNode) {
  Load();
  Water* w = MakeWater({0, -20}, {8, 2}, 40);
  // Without a splash template only the push on the nodes is left to look at.
  w->_Splash = nullptr;
  // The nodes run from -4 to 4. 4.01 is nearer to the last node than one spacing, yet must not be
  // rounded onto it.
  w->Splash(4.01f, {0, -100});
  w->Splash(-4.2f, {0, -100});
  for (float v : w->_Velocities) ASSERT_EQ(v, 0);
  // 0.06 of (4, -10), clamped to 0.05 x 30 = 1.5: 0.8 x -0.6 + 0.2 x 0.24.
  w->Splash(1.04f, {4, -10});
  // Nodes are 8 / 40 = 0.2 apart: (1.04 + 4) / 0.2 = 25.2, so node 25 takes the push. The scaled
  // velocity is (0.24, -0.6), which gives -0.48 + 0.048 = -0.432.
  EXPECT_NEAR(w->_Velocities[25], 0.8f * -0.6f + 0.2f * 0.24f, 1e-5);
  // 0.06 x 1000 = 60 is cut to 1.5, so the node gets 0.8 x -1.5 = -1.2.
  w->Splash(0, {0, -1000});
  EXPECT_NEAR(w->_Velocities[20], 0.8f * -1.5f, 1e-5) << "clamped";
  w->Splash(4, {0, -10});
  EXPECT_NEAR(w->_Velocities[40], 0.8f * -0.6f, 1e-5) << "the last node is still on the surface";
  // The strip follows the surface; its floor stays.
  Steps(1);
  auto* mesh = w->GetComponent<eng::MeshFilter>()->mesh.get();
  // Vertex 41 is the surface of node 20, pushed down above, and must lie below its rest height of
  // 1; vertex 40 is the floor of the same node.
  EXPECT_FLOAT_EQ(mesh->vertices[41].y, w->_NodeYs[20]);
  EXPECT_LT(mesh->vertices[41].y, 1);
  EXPECT_FLOAT_EQ(mesh->vertices[40].y, -1);
  EXPECT_FLOAT_EQ(w->_Vectors[41].y, w->_NodeYs[20]);
  w->_Type = WaterType::Animation;
  // -2 would hit node 10, which the earlier splashes have not reached, so a zero here means that
  // this splash was ignored.
  w->Splash(-2, {0, -100});
  EXPECT_EQ(w->_Velocities[10], 0) << "a surface that only moves by itself";
}

TEST_F(WaterTest, ASplashMakesAPlayingSplashInTheWatersColourThatLastsItsStrength) {
  Load();
  Water* w = MakeWater({0, -2}, {8, 2}, 40);
  // The cast gives null if the resource is missing or is something other than a template, which
  // the next line catches before it is used.
  w->_Splash = std::dynamic_pointer_cast<eng::Template>(engine().resources().Load("Prefabs/Mechanisms/Splash"));
  ASSERT_NE(w->_Splash, nullptr);
  w->_SplashRate = 1;
  w->Splash(0, {0, -10});  // vy = -0.6: strength 0.5 + 4 x 0.6 = 2.9 s
  eng::ParticleSystem* splash = nullptr;
  for (auto& child : w->gameObject()->children())
    if (auto* ps = child->GetComponent<eng::ParticleSystem>()) splash = ps;
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->isPlaying());
  EXPECT_EQ(splash->startColor.r, w->_Color.r);
  eng::Ref<eng::Object> alive(splash->gameObject());
  // The splash lasts 2.9 s, so it must still be there after 2.8 s and be gone after 3.0 s. The Ref
  // makes the second question possible.
  RunSeconds(2.8f);
  EXPECT_TRUE(alive);
  RunSeconds(0.2f);
  EXPECT_FALSE(alive);
}

// 99 segments make 100 nodes. Ten impulses leave exactly ten nodes each and the surface swells;
// eleven leave about nine, and it stays flat, as it does with none.
TEST_F(WaterTest, NoSwellWithoutImpulsesOrWithFewerThanTenNodesPerImpulse) {
  Load();
  struct Case {
    int edges, waves;
    bool swell;
  };
  for (Case c : {Case{99, 0, false}, Case{99, 11, false}, Case{99, 10, true}}) {
    SCOPED_TRACE(c.waves);
    auto* o = eng::Object::Create("Pool");
    o->transform().setPosition({0, -20, 0});
    auto* w = o->AddComponent<Water>();
    w->_Size = {20, 2};
    w->_EdgeCount = c.edges;
    w->_IdleWaveNum = c.waves;
    w->_IdleWaveForce = 0.01f;
    w->_IdleWavesSpeed = 30;
    Steps(100);
    bool moved = false;
    // One node off its rest height or with a velocity is enough to count as swell.
    for (int i = 0; i < w->nodes(); ++i) moved |= !AtRest(*w, i);
    EXPECT_EQ(moved, c.swell);
    eng::Object::DestroyImmediate(o);
  }
}

// Detectors are left out only where Animation water really swells. With 16 impulses on 151 nodes
// there is no swell, and the same type keeps its 150 detectors.
TEST_F(WaterTest, BuildingPreRunsTheSwellAndAnimationWaterKeepsNoDetectors) {
  Load();
  struct Case {
    WaterType type;
    int waves;
    bool moving;
    int detectors;
  };
  // 151 nodes: 15 impulses leave ten nodes each, 16 too few.
  for (Case c : {Case{WaterType::Interaction, 15, true, 150}, Case{WaterType::Interaction, 1, true, 150},
                 Case{WaterType::Animation, 15, true, 0}, Case{WaterType::Animation, 16, false, 150}}) {
    SCOPED_TRACE(c.waves);
    auto* o = eng::Object::Create("Pool");
    auto* w = o->AddComponent<Water>();
    w->_Type = c.type;
    w->_Size = {30, 2};
    w->_EdgeCount = 150;
    w->_IdleWaveNum = c.waves;
    w->_IdleWaveForce = 0.01f;
    w->_IdleWavesSpeed = 30;
    // Called directly and without a step after it, so movement found below can only come from the
    // run made while building.
    w->BuildWater();
    bool moving = false;
    for (int i = 0; i < w->nodes(); ++i) moving |= !AtRest(*w, i);
    EXPECT_EQ(moving, c.moving);
    int detectors = 0;
    for (auto& child : o->children()) detectors += child->GetComponent<WaterDetector>() != nullptr;
    EXPECT_EQ(detectors, c.detectors);
    eng::Object::DestroyImmediate(o);
  }
}

// Zero segments are raised to one. Its two nodes stand at the ends, so the pool keeps its full
// width of 8.
TEST_F(WaterTest, ASurfaceWithoutSegmentsGetsOne) {
  Load();
  Water* w = MakeWater({0, -20}, {8, 2}, 0);
  EXPECT_EQ(w->nodes(), 2);
  EXPECT_FLOAT_EQ(w->_NodeXs.back() - w->_NodeXs.front(), 8);
}

TEST_F(WaterTest, ABodyWithoutFloatingObjectSplashesButSinksOneWithItFloats) {
  Load();
  // The pool reaches from x = -8 to 0 with its surface at y = -2. Both bodies start at -2.1 and
  // are 0.8 high, so they lie across the surface from the beginning.
  Water* w = MakeWater({-4, -3}, {8, 2}, 40);
  w->_Splash = nullptr;
  auto drop = [](const char* name, float x, bool floats) {
    auto* o = eng::Object::Create(name);
    o->transform().setPosition({x, -2.1f, 0});
    o->AddComponent<eng::Rigidbody2D>()->setMass(1);
    o->AddComponent<eng::BoxCollider2D>()->setSize({0.8f, 0.8f});
    if (floats) {
      auto* f = o->AddComponent<FloatingObject>();
      f->_Size = {0.8f, 0.8f};
      f->_Density = 0.6f;
    }
    return o;
  };
  eng::Object* stone = drop("Stone", -6, false);
  eng::Object* crate = drop("Crate", -2, true);
  Ground({-4, -4}, {10, 1});  // the pool's floor
  RunSeconds(4);
  // Both bodies are in the water, but only the one with a FloatingObject is counted as floating.
  EXPECT_EQ(w->floating(), 1u);
  float surface = -3 + 1;
  EXPECT_LT(stone->transform().position().y, -3.2f) << "on the floor";
  // Afloat with six tenths of it under the surface (density 0.6).
  EXPECT_NEAR(crate->transform().position().y, surface + 0.4f - 0.6f * 0.8f, 0.15f);
  bool disturbed = false;
  for (float v : w->_Velocities) disturbed |= v != 0;
  EXPECT_TRUE(disturbed) << "both splashed through the detectors";
  // Lifted out, the crate no longer floats.
  crate->GetComponent<eng::Rigidbody2D>()->setPosition({-2, 3});
  // The crate is now well above the surface, and within three steps the water must have dropped it
  // from its count.
  Steps(3);
  EXPECT_EQ(w->floating(), 0u);
}

// A pool's crate knocked out of the pool comes back to where the scene put it, at rest, but
// only once no other body stands there (the ground does not count); one pushed about inside
// its reach stays where it is.
TEST_F(WaterTest, ACrateKnockedOutOfItsReachComesBackOnceItsPlaceIsFree) {
  // NAN marks the cases without a stone. It does not compare equal to anything, itself included,
  // hence the isnan below.
  struct Case {
    const char* what;
    float knockedBy;
    float stoneAt;  // from the start; a stone stands there, NAN: none
    bool comesBack;
  };
  // 6 to the side is still within reach and 12 is not. A stone at 0 stands on the crate's place
  // and blocks the return; at 0.8 it is near but leaves the place free.
  const Case cases[] = {{"pushed within its reach", 6, NAN, false},
                        {"knocked out of its reach", 12, NAN, true},
                        {"out of its reach, its place taken", 12, 0, false},
                        {"out of its reach, a stone beside its place", 12, 0.8f, true}};
  Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const eng::Vec2 start{20, 0.32f};
    eng::Object* crate = Place("FloatingCrate", start);
    auto* body = crate->GetComponent<eng::Rigidbody2D>();
    // The crate gets a step at its own place before it is knocked away, as that is the place it
    // must come back to.
    Steps(1);
    eng::Object* stone = nullptr;
    if (!std::isnan(c.stoneAt)) {
      stone = eng::Object::Create("Stone");
      stone->transform().setPosition({start.x + c.stoneAt, 0.25f, 0});
      stone->AddComponent<eng::Rigidbody2D>();
      stone->AddComponent<eng::BoxCollider2D>()->setSize({0.5f, 0.5f});
    }
    body->setPosition({start.x + c.knockedBy, 3});
    // Turned, moving and spinning: coming back has to clear all three, not only the position.
    body->setRotation(30);
    body->setVelocity({4, 2});
    body->setAngularVelocity(300);
    Steps(3);
    // One check for both outcomes: within 0.05 of the start exactly when the case says so.
    EXPECT_EQ((body->position() - start).Length() < 0.05f, c.comesBack) << "at " << body->position().x;
    if (c.comesBack) {
      EXPECT_NEAR(body->rotation(), 0, 0.5f);
      EXPECT_LT(body->velocity().Length(), 0.2f) << "at rest";
      EXPECT_LT(std::abs(body->angularVelocity()), 5);
    }
    // Only the blocked case gets here. Taking the stone away must bring the crate back without a
    // further push.
    if (stone && !c.comesBack) {
      eng::Object::DestroyImmediate(stone);
      // Cleared so that the clean-up at the end of the loop does not destroy the stone a second
      // time.
      stone = nullptr;
      Steps(2);
      EXPECT_LT((body->position() - start).Length(), 0.05f) << "back once the place is free";
    }
    eng::Object::DestroyImmediate(crate);
    if (stone) eng::Object::DestroyImmediate(stone);
  }
}

}  // namespace
}  // namespace ft::test
