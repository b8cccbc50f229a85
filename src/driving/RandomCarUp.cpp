/*
 * Starts a looping sound, then makes one listed body at a time hop, checking every half second
 * whether a random wait has passed.
 */
#include "src/driving/RandomCarUp.h"

#include "engine/core/Describe.h"
#include "engine/core/Random.h"
#include "src/core/App.h"
#include "src/services/MgrAudio.h"

namespace ft {

void RandomCarUp::Describe(eng::TypeBuilder<RandomCarUp>& t) { t.field("rigibodys", &RandomCarUp::rigibodys); }
FT_REGISTER_COMPONENT(RandomCarUp)

void RandomCarUp::Start() { StartRoutine(Hop()); }

eng::Routine RandomCarUp::Hop() {
  if (auto* audio = App::GetAudio()) audio->PlayAudio("loop5_retro-game", true, 1, 1);
  float threshold = 1.5f;
  int previous = -1;
  float elapsed = 0.5f;
  for (;;) {
    co_await eng::WaitSeconds{0.5f};
    elapsed += 0.5f;
    // The test is strict: the first hop comes at the third tick, when elapsed reaches 2.0, and
    // later gaps are 1, 1.5 or 2 seconds.
    if (threshold >= elapsed || rigibodys.empty()) continue;
    int count = int(rigibodys.size());
    int index;
    if (previous < 0 || count < 2) {
      index = eng::Random::Range(0, count - 1);
    } else {
      // Any index but the previous one, uniformly.
      index = eng::Random::Range(0, count - 2);
      // With four bodies and previous 1, draws 0, 1, 2 become 0, 2, 3.
      if (index >= previous) ++index;
    }
    previous = index;
    if (auto* rb = rigibodys[index].get()) rb->AddForce({0, 25}, eng::ForceMode2D::Impulse);
    elapsed = 0;
    threshold = eng::Random::Range(0.5f, 1.6f);
  }
}

}  // namespace ft
