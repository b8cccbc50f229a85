#pragma once
// How the building's props recognise the cannon's water: droplets are bodies on layer 8.
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "src/driving/Recognition.h"

namespace ft::water {

inline bool IsDroplet(const eng::Object* o) { return o && o->layer() == recognition::kWaterLayer; }
inline bool IsDroplet(const eng::Collider2D& c) { return IsDroplet(c.gameObject()); }
inline bool IsDroplet(const eng::Collision2D& c) { return c.collider && IsDroplet(*c.collider); }

}  // namespace ft::water
