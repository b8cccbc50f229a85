#pragma once
// A prop that bumps audibly when the water hits it: a bump sound at most six times, at
// least 3 s apart, and only while the child can see it. With `resetConstraints` the first
// hit also sets its body free.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace ft {

class HitAudio : public eng::Component {
  FT_COMPONENT(HitAudio, eng::Component)
  bool resetConstraints = false;
  std::vector<std::string> clips = {"bump_hit_2", "bump_hit_1"};
  bool canPlay = true;
  int hitCount = 0;

  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  static void Describe(eng::TypeBuilder<HitAudio>& t);

 private:
  bool Seen() const;
};

}  // namespace ft
