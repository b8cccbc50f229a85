/*
 * Assembles the game program by taking the engine's program and replacing two of its hooks. The
 * type hook calls StaticType on the engine's types and then on the game's components, one function
 * per subsystem; the returned values are dropped, since the calls are made for the registration.
 * The service hook starts the engine's services and then the game's, where the run options decide
 * whether the bot joins. A new component class needs a line in the list of its subsystem, and a
 * new subsystem needs a function that RegisterGameTypes calls.
 */
#include "src/GameModules.h"

#include "engine/app/Modules.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "src/autoplay/AutoPlayer.h"
#include "src/screens/ScreenShape.h"
#include "src/screens/WideScreenPlaces.h"
#include "src/core/App.h"
#include "src/core/FadeScene.h"
#include "src/core/Loading.h"
#include "src/core/LoadingRoad.h"
#include "src/core/MgrBundle.h"
#include "src/core/MgrLevel.h"
#include "src/core/MgrPrefab.h"
#include "src/core/MgrResource.h"
#include "src/core/MgrTool.h"
#include "src/diagnostics/AnalyticsHook.h"
#if FT_DIAGNOSTICS
#include "src/diagnostics/MyDebug.h"
#include "src/diagnostics/QuickTest.h"
#include "src/diagnostics/SceneHop.h"
#include "src/diagnostics/ShowFPS.h"
#include "src/diagnostics/TestConsole.h"
#endif
#include "src/driving/BeWheel.h"
#include "src/driving/CameraFollow.h"
#include "src/driving/Car.h"
#include "src/driving/CarDou.h"
#include "src/driving/CarMove.h"
#include "src/driving/CarParrentBody.h"
#include "src/driving/DriveTriggers.h"
#include "src/driving/FinishLine.h"
#include "src/driving/FollowTarget.h"
#include "src/driving/GroundSensors.h"
#include "src/driving/RandomCarUp.h"
#include "src/driving/TestRoadSpawner.h"
#include "src/driving/TouchFallThrough.h"
#include "src/driving/TruckRecovery.h"
#include "src/firefighting/DinosaurCalls.h"
#include "src/firefighting/FireColliderDetector.h"
#include "src/firefighting/FireProps.h"
#include "src/firefighting/FireSupportArm.h"
#include "src/firefighting/GreenCarFireSupportMove.h"
#include "src/firefighting/NextHomeDestoryFire.h"
#include "src/firefighting/PinkCarFireSupportMove.h"
#include "src/firefighting/RedCarFireSupportMove.h"
#include "src/firefighting/VictoryAudio.h"
#include "src/firefighting/ViewToSpwanWater.h"
#include "src/firefighting/WaterControl.h"
#include "src/firefighting/WaterSpawner.h"
#include "src/firefighting/YellowSipportMovenew.h"
#include "src/firefighting/orangeCarSupportMove.h"
#include "src/guides/AnimationControl.h"
#include "src/guides/AnimationControlNew.h"
#include "src/guides/AnimatorHelpers.h"
#include "src/guides/FingerGuideClick.h"
#include "src/guides/FingerGuideSlide.h"
#include "src/guides/SpriteAnimation.h"
#include "src/guides/dragonAnimationSpine.h"
#include "src/levels/DestoryBall.h"
#include "src/levels/DoorDector.h"
#include "src/levels/GearSync.h"
#include "src/levels/HitAudio.h"
#include "src/levels/LevelMusic.h"
#include "src/levels/LevelRoad.h"
#include "src/levels/ParallaxLayer.h"
#include "src/levels/PipeArea.h"
#include "src/levels/artDoor.h"
#include "src/levels/ballFlyScript.h"
#include "src/levels/balloonLineDestory.h"
#include "src/levels/chairScript.h"
#include "src/levels/dinosaurDestory.h"
#include "src/levels/gearScript.h"
#include "src/levels/glassDrop.h"
#include "src/levels/lineDestoryScript.h"
#include "src/levels/windmill.h"
#include "src/mechanisms/Clouds.h"
#include "src/mechanisms/DoubleBridgeRotation.h"
#include "src/mechanisms/DragObject.h"
#include "src/mechanisms/FoldingBridges.h"
#include "src/mechanisms/PlankBridge.h"
#include "src/mechanisms/Relays.h"
#include "src/mechanisms/ReturnToStart.h"
#include "src/mechanisms/RoadWater.h"
#include "src/mechanisms/RoadsideProps.h"
#include "src/mechanisms/Rope.h"
#include "src/mechanisms/SingleBridgeEnter.h"
#include "src/mechanisms/SpringBoard.h"
#include "src/mechanisms/SpringCarriers.h"
#include "src/mechanisms/TuningAids.h"
#include "src/mechanisms/UPBridgeMove.h"
#include "src/mechanisms/VisibleRange.h"
#include "src/mechanisms/Water.h"
#include "src/mechanisms/WaterParts.h"
#include "src/mechanisms/lancheScript.h"
#include "src/promotion/AdButton.h"
#include "src/promotion/AdItem.h"
#include "src/promotion/AdServers.h"
#include "src/promotion/AdView.h"
#include "src/promotion/AiAdPanel.h"
#include "src/promotion/FixAdView.h"
#include "src/promotion/NumLockView.h"
#include "src/promotion/PosterMove.h"
#include "src/screens/AppUIButton.h"
#include "src/screens/BottomClick.h"
#include "src/screens/ConfirmView.h"
#include "src/screens/FireStationCamera.h"
#include "src/screens/Home.h"
#include "src/screens/HomeIronClick.h"
#include "src/screens/Logo.h"
#include "src/screens/LogoNew.h"
#include "src/screens/QuitApp.h"
#include "src/screens/SceneMarkers.h"
#include "src/screens/SelectShadow.h"
#include "src/screens/SplashScreen.h"
#include "src/screens/SpriteChange.h"
#include "src/screens/StartSceneClick.h"
#include "src/screens/UIAnchor.h"
#include "src/services/AE_Audio.h"
#include "src/services/MgrAudio.h"
#include "src/services/MgrData.h"
#include "src/services/MgrLanguage.h"
#include "src/services/ViewBase.h"
#include "src/support/AppleRateView.h"
#include "src/support/CenterRate.h"
#include "src/support/PrivacyView.h"
#include "src/support/Rate.h"
#include "src/support/SupportViews.h"

namespace ft {

namespace {
// The root comes from content: App::Instance loads the template "App" and takes the App component
// off the object made from it, so that type has to be registered before the first service getter
// runs. MgrBundle, MgrLevel, MgrPrefab, MgrResource and MgrTool are the managers that App::StartUp
// finds on the root object or adds to it.
void RegisterCoreTypes() {
  App::StaticType();
  // No include above carries this name: the class is registered beside App in App.cpp. It is held
  // apart from the root's managers, and App::GetScene creates one when none is alive.
  MgrScene::StaticType();
  FadeScene::StaticType();
  Loading::StaticType();
  LoadingRoad::StaticType();
  MgrBundle::StaticType();
  MgrLevel::StaticType();
  MgrPrefab::StaticType();
  MgrResource::StaticType();
  MgrTool::StaticType();
}
// AnalyticsHook is registered with the switch on or off. A new testers' tool needs three entries:
// its include and its StaticType call under FT_DIAGNOSTICS, and its name in the list of the other
// branch.
void RegisterDiagnosticsTypes() {
  AnalyticsHook::StaticType();
#if FT_DIAGNOSTICS
  // These calls compile only where the tools' headers are included, which is under the same
  // FT_DIAGNOSTICS test near the top. The strings in the other branch repeat these five class
  // names letter for letter and have to change with them.
  MyDebug::StaticType();
  QuickTest::StaticType();
  SceneHop::StaticType();
  ShowFPS::StaticType();
  TestConsole::StaticType();
#else
  // The root's console template and the testers' scenes name them; they load without.
  for (const char* name : {"MyDebug", "QuickTest", "SceneHop", "ShowFPS", "TestConsole"})
    eng::TypeRegistry::AddLeftOut(name, "the testers' tools are left out of this build (FT_DIAGNOSTICS=OFF)");
#endif
}
// This list is longer than the list of driving headers, because a header can declare several
// components. A class added to an existing header therefore still needs its own line here.
void RegisterDrivingTypes() {
  BeWheel::StaticType();
  CameraFollow::StaticType();
  Car::StaticType();
  CarDou::StaticType();
  CarMove::StaticType();
  CarParrentBody::StaticType();
  LeftBorder::StaticType();
  RightBorder::StaticType();
  RightAutoMove::StaticType();
  AddSpeedCollider::StaticType();
  GuideButtonTrigger::StaticType();
  // StartGameServices also writes this class's static scriptedRun, so that flag holds for the
  // class and not for one finish line in a scene.
  FinishLine::StaticType();
  FollowTarget::StaticType();
  GroundSensor::StaticType();
  DragShowLeft::StaticType();
  DragShowRight::StaticType();
  RandomCarUp::StaticType();
  TestRoadSpawner::StaticType();
  TouchFallThrough::StaticType();
  TruckRecovery::StaticType();
}
// AutoPlayer searches the world for three of these by type: WaterControl switches it from driving
// to spraying, NextHomeDestoryFire gives it the fires of the current floor, and
// FireColliderDetector is its fallback in a scene without such a stage.
void RegisterFirefightingTypes() {
  SaveDinasourCall::StaticType();
  CallAndEyes::StaticType();
  AllsoaurusAnimation::StaticType();
  Stegosaurus::StaticType();
  FireColliderDetector::StaticType();
  FireAutoDistory::StaticType();
  AutoSpawnerWater::StaticType();
  FireSupportArm::StaticType();
  GreenCarFireSupportMove::StaticType();
  NextHomeDestoryFire::StaticType();
  PinkCarFireSupportMove::StaticType();
  RedCarFireSupportMove::StaticType();
  VictoryAudio::StaticType();
  ViewToSpwanWater::StaticType();
  WaterControl::StaticType();
  WaterSpawner::StaticType();
  YellowSipportMovenew::StaticType();
  orangeCarSupportMove::StaticType();
}
// AnimationControl and AnimationControlNew are separate classes, and both are registered; neither
// line covers the other.
void RegisterGuidesTypes() {
  AnimationControl::StaticType();
  AnimationControlNew::StaticType();
  AutoAnimatorEnable::StaticType();
  PaiticleShow::StaticType();
  ParticleDepth::StaticType();
  PhysicsContact::StaticType();
  FingerGuideClick::StaticType();
  FingerGuideSlide::StaticType();
  SpriteAnimation::StaticType();
  dragonAnimationSpine::StaticType();
}
// Here the types match the src/levels includes one to one and in the same order, so a missing line
// shows when the two lists are compared.
void RegisterLevelsTypes() {
  DestoryBall::StaticType();
  DoorDector::StaticType();
  GearSync::StaticType();
  HitAudio::StaticType();
  LevelMusic::StaticType();
  LevelRoad::StaticType();
  ParallaxLayer::StaticType();
  PipeArea::StaticType();
  artDoor::StaticType();
  ballFlyScript::StaticType();
  balloonLineDestory::StaticType();
  chairScript::StaticType();
  dinosaurDestory::StaticType();
  gearScript::StaticType();
  glassDrop::StaticType();
  lineDestoryScript::StaticType();
  windmill::StaticType();
}
// Several headers here carry a group name instead of a class name, so search for the class itself
// when looking for a declaration.
void RegisterMechanismsTypes() {
  CloudMove::StaticType();
  CloudSmartMove::StaticType();
  DoubleBridgeRotation::StaticType();
  DragObject::StaticType();
  DragRangeObject::StaticType();
  FoldingBridge::StaticType();
  // AutoPlayer looks for a CircleBridge with running() above zero before it backs the truck up,
  // and waits at the post if it finds one.
  CircleBridge::StaticType();
  OutBridge::StaticType();
  // The capital C in the middle differs from CircleBridge above. C++ names are case sensitive, so
  // the two spellings can't be evened out in this list alone.
  CirCleBridgeRight::StaticType();
  OutBridgeRight::StaticType();
  PlankBridge::StaticType();
  ReturnToStart::StaticType();
  Collider2DEvent::StaticType();
  EventGetCL::StaticType();
  VisibleEvent::StaticType();
  SmallWater::StaticType();
  waterRandomRun::StaticType();
  WaterCommpentShow::StaticType();
  WaterStateCollider::StaticType();
  WaterRotateMuTouMusic::StaticType();
  woodPar::StaticType();
  createSnow::StaticType();
  StopSnowOrStart::StaticType();
  Rope::StaticType();
  DragRopeWithMouse::StaticType();
  RopeSlefMovementControl::StaticType();
  SingleBridgeEnter::StaticType();
  SpringBoardEnter::StaticType();
  SpringBoard::StaticType();
  SpringCarrier::StaticType();
  upDownLadder::StaticType();
  antiskidPlateMove::StaticType();
  SpringTest::StaticType();
  MyWdsCompoment::StaticType();
  UPBridgeMove::StaticType();
  VisibleRange::StaticType();
  CollisionToCollider::StaticType();
  Water::StaticType();
  FloatingObject::StaticType();
  WaterDetector::StaticType();
  lancheScript::StaticType();
}
// No build switch guards this group, unlike the testers' tools: the promotion components are
// registered in every build of this code.
void RegisterPromotionTypes() {
  AdButton::StaticType();
  AdTile::StaticType();
  AdItem::StaticType();
  AdPoster::StaticType();
  AdServers::StaticType();
  AdView::StaticType();
  AiAdPanel::StaticType();
  AiAdIcon::StaticType();
  FixAdView::StaticType();
  NumLockView::StaticType();
  PosterMove::StaticType();
}
// ScreenShape and WideScreenPlaces are included from src/screens too but have no line here,
// because they are engine services and not components; StartGameServices starts them.
void RegisterScreensTypes() {
  AppUIButton::StaticType();
  BottomClick::StaticType();
  ConfirmView::StaticType();
  FireStationCamera::StaticType();
  Home::StaticType();
  HomeIronClick::StaticType();
  Logo::StaticType();
  LogoNew::StaticType();
  QuitApp::StaticType();
  PlayView::StaticType();
  GameController::StaticType();
  SelectShadow::StaticType();
  SplashScreen::StaticType();
  SpriteChange::StaticType();
  StartSceneClick::StaticType();
  UIAnchor::StaticType();
}
// In spite of the group's name these are components, not engine services. App::StartUp takes
// MgrData and MgrLanguage only from children the root already has, so the "App" template must be
// able to name them; MgrAudio is added by code if it isn't found.
void RegisterServicesTypes() {
  AE_Audio::StaticType();
  MgrAudio::StaticType();
  MgrData::StaticType();
  MgrLanguage::StaticType();
  ViewBase::StaticType();
}
// PrivacyView, PrivacyButton and PrivacyPolicy are three different classes, each with its own
// line.
void RegisterSupportTypes() {
  AppleRateView::StaticType();
  CenterRate::StaticType();
  PrivacyView::StaticType();
  Rate::StaticType();
  SupportButton::StaticType();
  PrivacyButton::StaticType();
  ContactUs::StaticType();
  PrivacyPolicy::StaticType();
  AppConnet::StaticType();
}
}  // namespace

// The functions called here are local to this source file, so this is the one way to reach them
// from outside. A group function that isn't called from here registers nothing.
void RegisterGameTypes() {
  RegisterCoreTypes();
  RegisterDiagnosticsTypes();
  RegisterDrivingTypes();
  RegisterFirefightingTypes();
  RegisterGuidesTypes();
  RegisterLevelsTypes();
  RegisterMechanismsTypes();
  RegisterPromotionTypes();
  RegisterScreensTypes();
  RegisterServicesTypes();
  RegisterSupportTypes();
}

// Runs after the engine's services are started, as GameProgram arranges. The finish line flag is
// assigned on every call, not just raised, so a later run in the same process doesn't inherit it:
// an input file or autoplay gives true, neither gives false.
void StartGameServices(eng::Engine& engine, const eng::RunOptions& options) {
  // A scripted or bot run ends at the test road's finish instead of driving on.
  FinishLine::scriptedRun = !options.inputFile.empty() || options.autoplay;
  // Layout that follows the screen's shape through live resizes.
  engine.StartService<ScreenShape>();
  engine.StartService<WideScreenPlaces>();
  // App.cpp looks this service up whenever the root or one of its managers is missing. Without it
  // a failed root would be loaded again at each access, and the same message would be logged every
  // time.
  StartMissingRootNotes(engine);
  // An input file alone doesn't start the bot: with inputFile set and autoplay false, scriptedRun
  // is true but no AutoPlayer runs, so the scripted touches aren't mixed with its own.
  if (options.autoplay) {
    engine.StartService<AutoPlayer>();
    eng::Log::Info("autoplay: the bot plays");
  }
}

// Starts from a copy of the engine's program, so whatever isn't assigned below stays as the engine
// set it. Both lambdas capture nothing, so they hold no reference to this function's locals after
// it returns.
eng::Program GameProgram() {
  eng::Program p = eng::EngineProgram();
  p.registerTypes = [] {
    // The assignment replaces the hook instead of extending it, so the engine's own registration
    // has to be called by hand, ahead of the game's.
    eng::RegisterEngineTypes();
    RegisterGameTypes();
  };
  p.startServices = [](eng::Engine& engine, const eng::RunOptions& options) {
    // The same holds for this hook: the engine's services are started explicitly, and first, so
    // that they are already running when the game's start.
    eng::StartEngineServices(engine);
    StartGameServices(engine, options);
  };
  return p;
}

}  // namespace ft
