/*
 * Lists the probe's fields and methods by name for the engine's type description, which lets scene
 * files and overrides set them, and registers the component type.
 */
#include "tests/core/Probe.h"

#include "engine/core/Describe.h"

namespace ft::test {

void Probe::Describe(eng::TypeBuilder<Probe>& t) {
  t.field("label", &Probe::label);
  t.field("count", &Probe::count);
  t.field("speed", &Probe::speed);
  t.field("flag", &Probe::flag);
  t.field("where", &Probe::where);
  t.field("target", &Probe::target);
  t.field("other", &Probe::other);
  t.field("numbers", &Probe::numbers);
  t.field("mode", &Probe::mode);
  t.method("Ping", &Probe::Ping);
  t.method("PingBy", &Probe::PingBy);
}
FT_REGISTER_COMPONENT(Probe)
}  // namespace ft::test
