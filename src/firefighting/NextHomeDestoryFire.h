#pragma once
// The burning building of a level: spawns the chosen truck, then (once the truck has
// arrived) runs the six floors one after another: the arm goes to the floor, the camera
// glides up for the higher ones, the next floors catch fire and the floor's fires are
// watched until at least 80 per cent are out; after the sixth floor the victory plays and
// the next level loads.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "src/firefighting/FireFloor.h"

namespace ft {

class NextHomeDestoryFire : public eng::Component {
  FT_COMPONENT(NextHomeDestoryFire, eng::Component)
  using FireList = std::vector<eng::Ref<eng::Object>>;

  /// Resource path of the victory display's template.
  std::string VictoryGameobject;
  bool IsFirstFloor = true;
  std::string LevelName;
  std::string endDebugPrint = "End_";
  FireList House1Fires, House2Fires, House3Fires, House4Fires, House5Fires, House6Fires;
  eng::Ref<eng::Object> Camera;
  FireFloor NowFloor = FireFloor::firsfloor;
  float Smooth = 1;
  float SecondFloorLength = 0, SecondFloorRotation = 0, ThirdFloorLength = 0, ThirdFloorRotation = 0,
        FourthFloorLength = 0, FourthFloorRotation = 0, FifthFloorLength = 0, FifthFloorRotation = 0,
        SixhFloorLength = 0, SixFloorRotation = 0;
  eng::Vec3 carmeraPos1, carmeraPos2, carmeraPos3;
  bool _OpenSucceessfulView = false;

  // The spawned truck's parts, found by name at stage start.
  eng::Ref<eng::Object> Cover, CarBody, UpStage, fireSupport, SupporDrag;
  float armBaseLength = 0;
  eng::Ref<eng::Animator> allosaurusAnimator;
  bool floorCleared = false;

  void Awake() override;
  void Update() override;

  void StartFloor();
  void ShowUpperFires();
  void HideUpperFires();
  static void ShowFires(const FireList& list);
  static void HideFires(const FireList& list);
  /// The truck made at stage start (null when none could be made).
  eng::Object* truck() const { return truck_.get(); }

  static void Describe(eng::TypeBuilder<NextHomeDestoryFire>& t);

 private:
  void SpawnStageTruck();
  void FindTruckParts();
  eng::Object* FindPart(const char* name);
  /// The named floor operation of the arm in play; blue raises its own arm.
  void MoveArm(FireFloor floor);
  eng::Routine WatchFloorFires(FireList list);
  void CountOutFires(FireList& watch, int& outCount);
  void FadeLastFires(const FireList& list, float& grace);
  eng::Routine RaiseBlueArm(float length, float rotation, bool signalWater);
  eng::Routine MoveStageCamera(eng::Vec3 point);
  eng::Routine PlayVictory();

  eng::Ref<eng::Object> truck_;
};

}  // namespace ft
