/*
 * Throws the truck off a spring-mounted board. The trigger callback picks the spring's frequency
 * from the truck's speed and arms IsUp; the board's FixedUpdate places the coils and, once an
 * armed board has sunk far enough, calls Launch, which pushes truck and board and disarms. IsUp is
 * the link between the two components, and both reach the truck through the shared CarMove
 * instance.
 */
#include "src/mechanisms/SpringBoard.h"

#include "engine/core/Describe.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "src/core/App.h"
#include "src/core/MgrTool.h"
#include "src/driving/CarMove.h"
#include "src/driving/Recognition.h"
#include "src/mechanisms/TruckCarry.h"

namespace ft {

void SpringBoardEnter::Describe(eng::TypeBuilder<SpringBoardEnter>& t) {
  t.field("SpringBoardUp", &SpringBoardEnter::SpringBoardUp);
  t.field("IsUp", &SpringBoardEnter::IsUp);
}
FT_REGISTER_COMPONENT(SpringBoardEnter)
FT_REGISTER_COMPONENT(SpringBoard)

namespace {
eng::SpringJoint2D* SpringOf(const eng::Ref<eng::Object>& o) {
  return o ? o->GetComponent<eng::SpringJoint2D>() : nullptr;
}
}  // namespace

void SpringBoardEnter::SetFrequency(float hz) {
  if (auto* spring = SpringOf(SpringBoardUp)) spring->setFrequency(hz);
}

void SpringBoardEnter::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.gameObject()->CompareTag(recognition::kCarTag)) return;
  CarMove* car = CarMove::_instacne.get();
  truckBody = car ? car->Carbody : eng::Ref<eng::Object>();
  auto* body = truckBody ? truckBody->GetComponent<eng::Rigidbody2D>() : nullptr;
  if (!body) return;
  // Armed for slow and fast trucks alike; how deep the board then sinks decides whether
  // FixedUpdate launches.
  IsUp = true;
  fastFall = body->velocity().y < -4;
  // Both limits are strict: velocity (4, 0) still meets the stiff board, while (1, -5) counts as a
  // fast fall and meets the soft one.
  if (body->velocity().x > 4 || fastFall) {
    SetFrequency(kSoft);
    if (auto* move = truckBody->GetComponent<CarMove>()) move->carmovestate = DriveState::SkyRightMove;
    StartRoutine(Resettle());
  } else {
    SetFrequency(kStiff);
  }
}

eng::Routine SpringBoardEnter::Resettle() {
  co_await eng::WaitSeconds{1};
  SetFrequency(kSettled);
}

void SpringBoard::Describe(eng::TypeBuilder<SpringBoard>& t) {
  t.field("Bridge", &SpringBoard::Bridge);
  t.field("Bottom", &SpringBoard::Bottom);
  t.field("_leftSprings", &SpringBoard::_leftSprings);
  t.field("_RightSprings", &SpringBoard::_RightSprings);
  t.field("Enter", &SpringBoard::Enter);
  t.field("_AddForce", &SpringBoard::_AddForce);
  t.field("MaxDown", &SpringBoard::MaxDown);
}

void SpringBoard::Start() {
  // The coils keep the x their first piece has here, so later only their height follows the board.
  if (!_leftSprings.empty() && _leftSprings[0]) leftX = _leftSprings[0]->transform().position().x;
  if (!_RightSprings.empty() && _RightSprings[0]) rightX = _RightSprings[0]->transform().position().x;
}

// Pieces come in pairs that share one point, so an odd last piece is not moved. With the board at
// y 4, the base at 0 and two pairs, d is 2 and top is 4 + 0.25 - 1 = 3.25, which puts the pairs at
// 3.25 and 1.25. The caller must have checked Bridge.
void SpringBoard::PlaceCoils(const std::vector<eng::Ref<eng::Object>>& pieces, float x, float d) {
  const float h = d * 0.5f;
  const float top = Bridge->transform().position().y + 0.25f - h;
  for (std::size_t k = 0; 2 * k + 1 < pieces.size(); ++k) {
    eng::Vec3 at{x, top - d * float(k), 0};
    for (std::size_t piece : {2 * k, 2 * k + 1})
      if (pieces[piece]) pieces[piece]->transform().setPosition(at);
  }
}

void SpringBoard::FixedUpdate() {
  if (!Bridge || !Bottom) return;
  int pairs = int(_leftSprings.size()) / 2;
  // Zero pairs would divide by zero below. The left list's count sets the spacing for both sides.
  if (pairs > 0) {
    float d = (Bridge->transform().position().y - Bottom->transform().position().y) / float(pairs);
    PlaceCoils(_leftSprings, leftX, d);
    PlaceCoils(_RightSprings, rightX, d);
  }
  auto* sensor = Enter ? Enter->GetComponent<SpringBoardEnter>() : nullptr;
  if (sensor && sensor->IsUp && Bridge->transform().localPosition().y <= MaxDown) Launch(*sensor);
}

void SpringBoard::Launch(SpringBoardEnter& sensor) {
  CarMove* car = CarMove::_instacne.get();
  eng::Ref<eng::Rigidbody2D> cab = car ? car->CarBodyRigibody : eng::Ref<eng::Rigidbody2D>();
  eng::Ref<eng::Rigidbody2D> rear = car ? car->CarBehindRigibody : eng::Ref<eng::Rigidbody2D>();
  for (auto* rb : {cab.get(), rear.get()}) {
    if (!rb) continue;
    rb->setConstraints(eng::RigidbodyConstraints2D::FreezeRotation);
    rb->AddForce(_AddForce, eng::ForceMode2D::Impulse);
  }
  if (auto* board = Bridge->GetComponent<eng::Rigidbody2D>()) board->AddForce(_AddForce, eng::ForceMode2D::Impulse);
  if (auto* spring = SpringOf(Bridge)) spring->setFrequency(SpringBoardEnter::kLaunch);
  carry::PlaySound("spring_boing");
  // Disarmed at once, or the next physics step could launch again while the board is still low.
  sensor.IsUp = false;
  // Holds its own references, because it can run after Launch has returned; each body is checked
  // again at that time.
  auto unlock = [cab, rear] {
    for (auto* rb : {cab.get(), rear.get()})
      if (rb) rb->setConstraints(eng::RigidbodyConstraints2D::None);
  };
  if (auto* tool = App::GetTool())
    tool->DelayCall(kRotationLockSeconds, unlock);
  else
    unlock();
}

}  // namespace ft
