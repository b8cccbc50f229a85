/*
 * Reads physics settings from JSON text on an all-or-nothing basis. Parse edits a copy of the
 * caller's settings and hands it back only after every check has passed, so keys left out keep the
 * values that came in. The small helpers each validate one value and throw Failure with a message
 * naming file and key; Parse catches it and returns the text as the error. Layer names are read
 * before the ignore pairs, which may refer to them.
 */
#include "engine/physics/PhysicsSettings.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/ContentJson.h"

namespace eng {

namespace {
using Json = nlohmann::json;

// Carries the finished message from the helpers to the catch in Parse.
struct Failure {
  std::string message;
};

std::string Describe(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a text";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    // Signed, unsigned and floating-point values are separate JSON types and all end up here.
    default: return "a number";
  }
}

// The noreturn mark lets Layer end in a Fail call without a return value.
[[noreturn]] void Fail(const std::string& file, const std::string& key, const std::string& what) {
  throw Failure{file + ": \"" + key + "\": " + what};
}

/// A finite number that fits a float (converting one outside that range is undefined).
float Float(const Json& j, const std::string& file, const std::string& key) {
  // The type is tested before get, which throws on a non-number; the 0 is only a filler until the
  // check below rejects the value.
  double d = j.is_number() ? j.get<double>() : 0;
  if (!j.is_number() || !std::isfinite(d) || std::fabs(d) > 1e6)
    Fail(file, key, "expected a finite number from -1e6 to 1e6, got " + Excerpt(j));
  return static_cast<float>(d);
}

int Layer(const Json& j, const PhysicsSettings& s, const std::string& file, const std::string& key) {
  if (j.is_number_integer()) {
    long long v = j.get<long long>();
    if (v < 0 || v > 31) Fail(file, key, "expected a layer 0..31, got " + Excerpt(j));
    return int(v);
  }
  if (j.is_string()) {
    std::string name = j.get<std::string>();
    // -1 is the wildcard for every layer. It cannot be confused with a failed lookup, since an
    // unknown name throws below.
    if (name == "all") return -1;
    int v = s.LayerOf(name);
    if (v < 0) Fail(file, key, "no layer named \"" + Excerpt(name) + "\"");
    return v;
  }
  Fail(file, key, "expected a layer number, a layer name or \"all\", got " + Describe(j));
}

int Iterations(const Json& j, const std::string& file, const std::string& key) {
  if (!j.is_number_integer()) Fail(file, key, "expected a whole number, got " + Describe(j));
  // Checked at full width before narrowing: 4294967297 cut to an int first would turn into 1 and
  // pass.
  long long v = j.get<long long>();
  if (v < 1 || v > 100) Fail(file, key, "expected 1..100, got " + Excerpt(j));
  return int(v);
}
}  // namespace

PhysicsSettings::PhysicsSettings() {
  // Bit b of collides[a] says whether layers a and b collide, so at the start every pair does.
  collides.fill(0xFFFFFFFFu);
  layerNames[0] = "Default";
  layerNames[2] = "Ignore Raycast";
}

void PhysicsSettings::SetIgnore(int a, int b, bool ignore) {
  // Keeps the index in range by wrapping: 32 becomes 0 and -1 becomes 31.
  a &= 31;
  b &= 31;
  if (ignore) {
    // Both directions are written so the matrix stays symmetric: ignoring 1 and 3 clears bit 3 of
    // row 1 and bit 1 of row 3.
    collides[a] &= ~(1u << b);
    collides[b] &= ~(1u << a);
  } else {
    collides[a] |= 1u << b;
    collides[b] |= 1u << a;
  }
}

int PhysicsSettings::LayerOf(const std::string& name) const {
  // Unnamed layers have empty names, so an empty search would otherwise match one of them.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (layerNames[i] == name) return i;
  return -1;
}

bool PhysicsSettings::Parse(const std::string& text, const std::string& file, PhysicsSettings& out,
                            std::string& error) {
  PhysicsSettings s = out;
  try {
    Json doc;
    std::string why;
    if (!ParseContentJson(text, doc, why)) throw Failure{file + ": " + why};
    if (!doc.is_object()) throw Failure{file + ": expected an object at the top, got " + Describe(doc)};
    static const char* known[] = {"gravity", "velocityIterations", "positionIterations", "queriesHitTriggers", "layers",
                                  "ignore"};
    // An unknown key fails the whole file, so a misspelt setting is not silently skipped.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      bool ok = false;
      for (auto* k : known) ok = ok || it.key() == k;
      if (!ok)
        Fail(file, Excerpt(it.key()),
             "unknown key (known: gravity, velocityIterations, positionIterations, "
             "queriesHitTriggers, layers, ignore)");
    }
    if (doc.contains("gravity")) {
      const Json& g = doc["gravity"];
      if (!g.is_array() || g.size() != 2) Fail(file, "gravity", "expected [x, y], got " + Excerpt(g));
      s.gravity = {Float(g[0], file, "gravity[0]"), Float(g[1], file, "gravity[1]")};
    }
    if (doc.contains("velocityIterations"))
      s.velocityIterations = Iterations(doc["velocityIterations"], file, "velocityIterations");
    if (doc.contains("positionIterations"))
      s.positionIterations = Iterations(doc["positionIterations"], file, "positionIterations");
    if (doc.contains("queriesHitTriggers")) {
      const Json& q = doc["queriesHitTriggers"];
      if (!q.is_boolean()) Fail(file, "queriesHitTriggers", "expected true or false, got " + Describe(q));
      s.queriesHitTriggers = q.get<bool>();
    }
    if (doc.contains("layers")) {
      const Json& l = doc["layers"];
      if (!l.is_object()) Fail(file, "layers", "expected an object of \"number\": \"name\", got " + Describe(l));
      for (auto it = l.begin(); it != l.end(); ++it) {
        std::string key = "layers." + Excerpt(it.key());
        int n = -1;
        try {
          size_t used = 0;
          n = std::stoi(it.key(), &used);
          // stoi stops at the first character it cannot use: "3x" gives 3 with used at 1, not 2,
          // and is refused. Text without a number, or one too large for int, throws and ends up as
          // -1 too.
          if (used != it.key().size()) n = -1;
        } catch (...) {
          n = -1;
        }
        if (n < 0 || n > 31) Fail(file, key, "expected a layer number 0..31 as the key");
        if (!it.value().is_string()) Fail(file, key, "expected a name, got " + Describe(it.value()));
        std::string name = it.value().get<std::string>();
        // Layer reads this word as the wildcard, so a layer with that name could not be reached.
        if (name == "all") Fail(file, key, "\"all\" cannot name a layer");
        // Names must stay unique, counting those already in the settings; repeating a layer's own
        // name is fine. Keys come in text order, so {"0": "World", "5": "Default"} works: layer 0
        // gives up "Default" before 5 asks for it.
        int other = s.LayerOf(name);
        if (other >= 0 && other != n)
          Fail(file, key, "the name \"" + Excerpt(name) + "\" is already layer " + std::to_string(other));
        s.layerNames[n] = name;
      }
    }
    if (doc.contains("ignore")) {
      const Json& ig = doc["ignore"];
      if (!ig.is_array()) Fail(file, "ignore", "expected a list of [a, b] pairs, got " + Describe(ig));
      for (size_t i = 0; i < ig.size(); ++i) {
        std::string key = "ignore[" + std::to_string(i) + "]";
        const Json& p = ig[i];
        if (!p.is_array() || p.size() != 2) Fail(file, key, "expected [a, b], got " + Excerpt(p));
        int a = Layer(p[0], s, file, key + "[0]");
        int b = Layer(p[1], s, file, key + "[1]");
        // A wildcard side matches every index, so [3, "all"] sets 32 pairs, layer 3 with itself
        // among them. Pairs are only added; ignores already in the incoming settings remain.
        for (int x = 0; x < 32; ++x)
          for (int y = 0; y < 32; ++y)
            if ((a < 0 || a == x) && (b < 0 || b == y)) s.SetIgnore(x, y, true);
      }
    }
  } catch (const Failure& f) {
    // out has not been touched at this point, so the caller keeps its previous settings.
    error = f.message;
    return false;
  }
  out = s;
  error.clear();
  return true;
}

}  // namespace eng
