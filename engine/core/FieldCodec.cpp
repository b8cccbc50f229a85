/*
 * Turns JSON values into the engine's field types and reports content mistakes with the place they
 * occurred. Each reader takes a ReadContext that names the file, object, component and field; a
 * wrong value ends in its Fail, which throws ContentError. Plain values are written at once, but
 * object references are queued as fixups and looked up later.
 */
#include "engine/core/FieldCodec.h"

#include <cstdio>

#include "engine/core/Engine.h"

namespace eng {

// Scalars are quoted by value and containers only named: true gives "true", [1, 2] gives "a list".
std::string JsonTypeName(const Json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return j.dump();
  if (j.is_number()) return Excerpt(j);
  if (j.is_string()) return Excerpt(j);
  if (j.is_array()) return "a list";
  return "an object";
}

std::string ReadContext::Where() const {
  std::string w = file;
  if (!objectPath.empty()) w += ": object \"" + Excerpt(objectPath) + "\"";
  if (!component.empty()) w += ", component \"" + Excerpt(component) + "\"";
  if (!field.empty()) w += ", field \"" + Excerpt(field) + "\"";
  return w;
}

void ReadContext::Fail(const std::string& what) const { throw ContentError(Where() + ": " + what); }

// Does not return null: a missing resolver, an empty one and an unknown path all end in Fail.
Object* ReadContext::ResolveObject(const std::string& path) const {
  Object* o = (resolver && *resolver) ? (*resolver)(path) : nullptr;
  if (!o) Fail("reference \"" + path + "\" names no object of this file");
  return o;
}

float ReadFloat(const Json& j, ReadContext& ctx) {
  double d = j.is_number() ? j.get<double>() : 0;
  // The range is checked as a double because converting one too large for a float is undefined.
  // 1e39 is refused, the float maximum being about 3.4e38.
  if (!j.is_number() || !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    ctx.Fail("expected a finite number, got " + JsonTypeName(j));
  return static_cast<float>(d);
}

namespace {
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}
}  // namespace

// At least one limit must be set, since the last branch reads max without testing it. Limits 0 and
// 1 with unit "s" and value 2 give "expected from 0 to 1 s, got 2".
void FailLimits(const FieldLimits& limits, double value, ReadContext& ctx) {
  std::string unit = limits.unit.empty() ? "" : " " + limits.unit;
  std::string range = limits.min && limits.max ? "from " + Number(*limits.min) + " to " + Number(*limits.max)
                      : limits.min             ? "at least " + Number(*limits.min)
                                               : "at most " + Number(*limits.max);
  ctx.Fail("expected " + range + unit + ", got " + Number(value));
}

namespace {
float Num(const Json& j, ReadContext& ctx) { return ReadFloat(j, ctx); }
}  // namespace

void FieldCodec<Vec2>::Read(const Json& j, Vec2& out, ReadContext& ctx) {
  if (j.is_array() && j.size() == 2) {
    out = {Num(j[0], ctx), Num(j[1], ctx)};
  } else if (j.is_object() && j.contains("x") && j.contains("y")) {
    out = {Num(j["x"], ctx), Num(j["y"], ctx)};
  } else {
    ctx.Fail("expected [x, y], got " + Excerpt(j));
  }
}

void FieldCodec<Vec3>::Read(const Json& j, Vec3& out, ReadContext& ctx) {
  if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
    // A missing z becomes 0, so [1, 2] reads as (1, 2, 0).
    out = {Num(j[0], ctx), Num(j[1], ctx), j.size() == 3 ? Num(j[2], ctx) : 0.f};
  } else if (j.is_object() && j.contains("x") && j.contains("y")) {
    out = {Num(j["x"], ctx), Num(j["y"], ctx), j.contains("z") ? Num(j["z"], ctx) : 0.f};
  } else {
    ctx.Fail("expected [x, y, z], got " + Excerpt(j));
  }
}

void FieldCodec<Color>::Read(const Json& j, Color& out, ReadContext& ctx) {
  if (j.is_string()) {
    if (!Color::FromHex(j.get<std::string>().c_str(), out))
      ctx.Fail("expected \"#RRGGBB\" or \"#RRGGBBAA\", got " + Excerpt(j));
  } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Three channels mean opaque: alpha defaults to 1.
    out = {Num(j[0], ctx), Num(j[1], ctx), Num(j[2], ctx), j.size() == 4 ? Num(j[3], ctx) : 1.f};
  } else {
    ctx.Fail("expected a colour \"#RRGGBB\" or [r, g, b, a], got " + Excerpt(j));
  }
}

std::string ReadRefPath(const Json& j, ReadContext& ctx) {
  // An empty "ref" is refused below, so an empty result can only mean null.
  if (j.is_null()) return "";
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string() || j["ref"].get<std::string>().empty())
    ctx.Fail("expected {\"ref\": \"path\"} or null, got " + Excerpt(j));
  return j["ref"].get<std::string>();
}

void FieldCodec<Ref<Object>>::Read(const Json& j, Ref<Object>& out, ReadContext& ctx) {
  std::string path = ReadRefPath(j, ctx);
  if (path.empty()) {
    out.reset();
    return;
  }
  // The lookup is deferred, as the named object may not exist yet. The context is copied so that a
  // late failure still names this field, and its fixups are cleared so the copy does not drag
  // along those already queued.
  ReadContext where = ctx;
  where.fixups.clear();
  // A plain pointer to the field: whatever holds it must not move or be destroyed before the
  // fixups run.
  Ref<Object>* slot = &out;
  ctx.Defer([slot, path, where] { *slot = Ref<Object>(where.ResolveObject(path)); });
}

// Defined here, so AssetLocator.h needs no Engine include. Requires a running engine.
AssetPtr LoadAssetByPath(const std::string& path) { return Engine::Get().resources().Load(path); }

}  // namespace eng
