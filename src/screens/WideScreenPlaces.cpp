/*
 * Remembers a narrow and a wide position for each object and moves it when the wide-screen answer
 * changes. Adding and resizing both go through Follow, which does nothing for an object already on
 * the right side.
 */
#include "src/screens/WideScreenPlaces.h"

#include <algorithm>

#include "src/screens/Detection.h"

namespace ft {

WideScreenPlaces& WideScreenPlaces::Get() { return eng::Engine::Get().Service<WideScreenPlaces>(); }

void WideScreenPlaces::Follow(Place& place, bool wide) {
  if (!place.target || place.shifted == wide) return;
  // Only the coordinates the move changes are set, so motion along the others stays.
  eng::Transform& t = place.target->transform();
  eng::Vec3 p = t.localPosition(), to = wide ? place.wide : place.narrow;
  // With narrow (2, 1, 0) and wide (3, 1, 0), only x is written.
  if (place.narrow.x != place.wide.x) p.x = to.x;
  if (place.narrow.y != place.wide.y) p.y = to.y;
  if (place.narrow.z != place.wide.z) p.z = to.z;
  t.setLocalPosition(p);
  place.shifted = wide;
}

void WideScreenPlaces::Add(eng::Object* obj, eng::Vec3 wideLocal) {
  if (!obj) return;
  // An object already listed first goes back to its narrow position. Otherwise its shifted
  // position would be recorded below as the new narrow one, and it could not return.
  for (Place& p : places_)
    if (p.target.get() == obj) Follow(p, false);
  std::erase_if(places_, [obj](const Place& p) { return !p.target || p.target.get() == obj; });
  places_.push_back({eng::Ref<eng::Object>(obj), obj->transform().localPosition(), wideLocal});
  Follow(places_.back(), Detection::IsWideScreen());
}

void WideScreenPlaces::ScreenResized(int, int) {
  std::erase_if(places_, [](const Place& p) { return !p.target; });
  bool wide = Detection::IsWideScreen();
  for (Place& p : places_) Follow(p, wide);
}

}  // namespace ft
