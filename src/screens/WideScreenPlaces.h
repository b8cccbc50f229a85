#pragma once
// The wide-screen moves in force, kept in step with the screen's shape: a window resized
// across 2:1 (or a phone turned) moves each placed object in or back out again.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace ft {

class WideScreenPlaces : public eng::Service {
 public:
  static WideScreenPlaces& Get();

  /// `obj` stands at `wideLocal` on a wide screen and where it stands now otherwise; applied
  /// now if the screen is wide. A second place for the same object replaces the first.
  void Add(eng::Object* obj, eng::Vec3 wideLocal);
  void ScreenResized(int width, int height) override;

 private:
  struct Place {
    eng::Ref<eng::Object> target;
    eng::Vec3 narrow, wide;
    bool shifted = false;
  };
  static void Follow(Place& place, bool wide);

  std::vector<Place> places_;
};

}  // namespace ft
