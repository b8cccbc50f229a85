/*
 * Turns a controller's JSON text into an AnimatorController and samples its curves. Find loads the
 * text, looks in a shared table of parsed controllers and calls Parse on a miss; Parse hands the
 * JSON to a Reader, which fills the new controller in place. Conditions and transitions store
 * indices, so parameters are read first, then all state names, and only then the bodies that refer
 * to them. A mistake in the content ends the read with a ContentError that names the file and the
 * place. Playback code gets curve values through Sample and key indices through KeyAt, both of
 * which need the time order that the Reader enforces.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/core/ContentJson.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Engine.h"

namespace eng {

namespace {

// Never returns, so callers go straight on after a check: Curve dereferences its lookup result and
// Read uses `type` without an else branch.
[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
  throw ContentError(file + ": " + where + ": " + what);
}

// The table is built on the first call and kept. It is an ordered map, so the list of choices in
// Curve's error message comes out alphabetically.
const std::map<std::string, AnimCurve::Property>& PropertyNames() {
  static const std::map<std::string, AnimCurve::Property> names = {
      {"position.x", AnimCurve::PosX},   {"position.y", AnimCurve::PosY}, {"position.z", AnimCurve::PosZ},
      {"rotation", AnimCurve::Rotation}, {"scale", AnimCurve::Scale},     {"scale.x", AnimCurve::ScaleX},
      {"scale.y", AnimCurve::ScaleY},    {"color.r", AnimCurve::ColorR},  {"color.g", AnimCurve::ColorG},
      {"color.b", AnimCurve::ColorB},    {"color.a", AnimCurve::ColorA},  {"alpha", AnimCurve::Alpha},
      {"sprite", AnimCurve::Sprite},     {"active", AnimCurve::Active}};
  return names;
}

// Holds references to the file name and the controller, so both must outlive it. Its methods
// append to the controller as they go and look names up in what has been read so far.
struct Reader {
  const std::string& file;
  AnimatorController& c;
  std::vector<std::vector<std::pair<std::string, Json>>> pendingTargets;  // resolved once all states exist

  std::string Keys(const Json& j, const std::string& where) {
    std::string out;
    for (auto it = j.begin(); it != j.end(); ++it) out += (out.empty() ? "" : ", ") + it.key();
    return out;
  }

  // Makes a misspelt field an error instead of a setting that is silently ignored: "treshold" in a
  // condition fails and the message lists param, mode and threshold. Callers check that j is an
  // object first, because the loop needs keys.
  void CheckKnown(const Json& j, const std::string& where, std::initializer_list<const char*> allowed) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool ok = false;
      for (auto* a : allowed) ok = ok || it.key() == a;
      if (!ok) {
        std::string list;
        for (auto* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        Fail(file, where, "unknown field \"" + Excerpt(it.key()) + "\" (expected one of " + list + ")");
      }
    }
  }

  float Number(const Json& j, const std::string& where) {
    double d = j.is_number() ? j.get<double>() : 0;
    // The type is tested again because a value that is not a number was replaced by 0, which would
    // pass the other two tests. Exactly 1e9 or -1e9 is still accepted.
    if (!j.is_number() || !std::isfinite(d) || std::fabs(d) > 1e9)
      Fail(file, where, "expected a finite number, got " + JsonTypeName(j));
    return static_cast<float>(d);
  }

  /// An event's argument: true/false, a whole number that fits an int, a finite number or a text.
  // The value an event's method receives.
  static std::any ArgOf(const Json& j) {
    // The order of the tests matters: whole numbers also count as numbers, so 3 has to be caught
    // as an int before the float test. Null matches none of them and gives an empty argument. The
    // int conversion relies on Arg having checked the range.
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    return {};
  }
  // Checks an argument before ArgOf converts it. Whole numbers must fit an int, other numbers go
  // through Number's limits, and null is let through to mean no argument.
  Json Arg(const Json& j, const std::string& where) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
      // A huge unsigned value is cut to 2^62 before it becomes signed. Otherwise
      // 18446744073709551615 would turn into -1 and pass the range check below; 2^62 is still far
      // above the int maximum and fails.
      long long v =
          j.is_number_unsigned() && j.get<unsigned long long>() > (1ull << 62) ? (1ll << 62) : j.get<long long>();
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        Fail(file, where, "expected a whole number that fits 32 bits, got " + Excerpt(j));
      return j;
    }
    if (j.is_number()) return Number(j, where);
    if (!j.is_boolean() && !j.is_string() && !j.is_null())
      Fail(file, where, "expected a number, a text or true/false, got " + JsonTypeName(j));
    return j;
  }

  /// The text at `key`, or `fallback` when absent; anything but a text fails.
  std::string Text(const Json& j, const char* key, const std::string& fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_string()) Fail(file, where + "." + key, "expected a text, got " + JsonTypeName(j[key]));
    return j[key].get<std::string>();
  }

  AnimCondition Condition(const Json& j, const std::string& where) {
    if (!j.is_object()) Fail(file, where, "expected {\"param\": name, \"mode\": ...}");
    CheckKnown(j, where, {"param", "mode", "threshold"});
    if (!j.contains("param") || !j["param"].is_string()) Fail(file, where, "\"param\" must name a parameter");
    AnimCondition k;
    std::string name = j["param"].get<std::string>();
    // The condition keeps the parameter's index, not its name, so the order of `parameters` must
    // not change once conditions have been read.
    k.param = c.FindParameter(name);
    if (k.param < 0) Fail(file, where, "no parameter \"" + Excerpt(name) + "\" in \"parameters\"");
    AnimParamType type = c.parameters[k.param].second;
    // With no mode given, "If" is assumed. That suits triggers and bools only, so a condition on a
    // Float or Int parameter has to spell its mode out or it fails the check below.
    std::string mode = Text(j, "mode", "If", where);
    static const std::map<std::string, AnimCondition::Mode> modes = {
        {"If", AnimCondition::If},     {"IfNot", AnimCondition::IfNot},   {"Greater", AnimCondition::Greater},
        {"Less", AnimCondition::Less}, {"Equals", AnimCondition::Equals}, {"NotEqual", AnimCondition::NotEqual}};
    auto m = modes.find(mode);
    if (m == modes.end())
      Fail(file, where + ".mode",
           "expected If, IfNot, Greater, Less, Equals or NotEqual, got \"" + Excerpt(mode) + "\"");
    k.mode = m->second;
    // The Int case relies on the order of the Mode enum: Greater, Less, Equals and NotEqual come
    // after If and IfNot. A mode inserted among them would be accepted for Int parameters too.
    // Floats get no equality modes.
    bool fits = (type == AnimParamType::Trigger && k.mode == AnimCondition::If) ||
                (type == AnimParamType::Bool && (k.mode == AnimCondition::If || k.mode == AnimCondition::IfNot)) ||
                (type == AnimParamType::Float && (k.mode == AnimCondition::Greater || k.mode == AnimCondition::Less)) ||
                (type == AnimParamType::Int && k.mode >= AnimCondition::Greater);
    if (!fits) Fail(file, where + ".mode", "\"" + mode + "\" does not fit the parameter \"" + Excerpt(name) + "\"");
    if (j.contains("threshold")) k.threshold = Number(j["threshold"], where + ".threshold");
    return k;
  }

  // Serves both a state's own transitions and the anyState list. The target is found by name among
  // the controller's states, so every state name must be in place before the first call.
  AnimTransition Transition(const Json& j, const std::string& where) {
    if (!j.is_object()) Fail(file, where, "expected a transition object");
    CheckKnown(j, where, {"to", "conditions", "exitTime"});
    AnimTransition t;
    if (!j.contains("to") || !j["to"].is_string()) Fail(file, where, "\"to\" must name a state");
    std::string to = j["to"].get<std::string>();
    t.to = c.FindState(to);
    if (t.to < 0) Fail(file, where + ".to", "no state \"" + Excerpt(to) + "\"");
    if (j.contains("conditions")) {
      if (!j["conditions"].is_array()) Fail(file, where + ".conditions", "expected a list");
      for (size_t i = 0; i < j["conditions"].size(); ++i)
        t.conditions.push_back(Condition(j["conditions"][i], where + ".conditions[" + std::to_string(i) + "]"));
    }
    // An exitTime of null is treated as if the field were absent.
    if (j.contains("exitTime") && !j["exitTime"].is_null()) {
      t.hasExitTime = true;
      t.exitTime = Number(j["exitTime"], where + ".exitTime");
    }
    // A transition with neither would have nothing to hold it back, since an empty list of
    // conditions is always met. An empty "conditions" list therefore counts as none.
    if (t.conditions.empty() && !t.hasExitTime) Fail(file, where, "a transition needs conditions or an exitTime");
    return t;
  }

  // Fills `times` and exactly one parallel list: `names` for sprite curves, `values` for the rest.
  // An index from KeyAt is therefore valid in whichever list the property uses.
  AnimCurve Curve(const Json& j, const std::string& where) {
    if (!j.is_object()) Fail(file, where, "expected a curve object");
    CheckKnown(j, where, {"path", "property", "keys", "interpolation"});
    AnimCurve k;
    k.path = Text(j, "path", "", where);
    std::string prop = Text(j, "property", "", where);
    auto p = PropertyNames().find(prop);
    if (p == PropertyNames().end()) {
      std::string list;
      for (auto& [n, v] : PropertyNames()) list += (list.empty() ? "" : ", ") + n;
      Fail(file, where + ".property", "expected one of " + list + ", got \"" + Excerpt(prop) + "\"");
    }
    k.property = p->second;
    std::string interp = Text(j, "interpolation", "linear", where);
    if (interp == "linear")
      k.interpolation = AnimCurve::Linear;
    else if (interp == "step")
      k.interpolation = AnimCurve::Step;
    else if (interp == "smooth")
      k.interpolation = AnimCurve::Smooth;
    else
      Fail(file, where + ".interpolation", "expected linear, step or smooth, got \"" + Excerpt(interp) + "\"");
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
      Fail(file, where + ".keys", "expected a list of [time, value]");
    // Equals the lowest time Number lets through, so the first key always passes the order check.
    float last = -1e9f;
    for (size_t i = 0; i < j["keys"].size(); ++i) {
      const Json& key = j["keys"][i];
      std::string kw = where + ".keys[" + std::to_string(i) + "]";
      if (!key.is_array() || key.size() != 2) Fail(file, kw, "expected [time, value]");
      float t = Number(key[0], kw);
      // Equal times are allowed and make a sudden jump. With keys [0,0], [1,5], [1,9], [2,9] a
      // linear curve climbs towards 5 just before time 1 and gives 9 at time 1.
      if (t < last) Fail(file, kw, "keys must be in time order");
      last = t;
      k.times.push_back(t);
      if (k.property == AnimCurve::Sprite) {
        if (!key[1].is_string()) Fail(file, kw, "expected a sprite name");
        k.names.push_back(key[1].get<std::string>());
      } else if (k.property == AnimCurve::Active) {
        if (!key[1].is_boolean()) Fail(file, kw, "expected true or false");
        k.values.push_back(key[1].get<bool>() ? 1.f : 0.f);
      } else {
        k.values.push_back(Number(key[1], kw));
      }
    }
    return k;
  }

  // Expects an empty controller, because everything is appended and state positions are matched by
  // index. A failure leaves it half filled; Parse then drops it as the exception passes through.
  void Read(const Json& doc) {
    if (!doc.is_object()) Fail(file, "controller", "expected a JSON object");
    CheckKnown(doc, "controller", {"parameters", "entry", "states", "anyState"});
    if (doc.contains("parameters")) {
      const Json& ps = doc["parameters"];
      if (!ps.is_object()) Fail(file, "parameters", "expected {\"name\": \"Trigger|Bool|Float|Int\"}");
      for (auto it = ps.begin(); it != ps.end(); ++it) {
        // A type that is not a text becomes an empty one, which matches none of the four names and
        // ends in the same error as an unknown type.
        std::string t = it.value().is_string() ? it.value().get<std::string>() : "";
        AnimParamType type;
        if (t == "Trigger")
          type = AnimParamType::Trigger;
        else if (t == "Bool")
          type = AnimParamType::Bool;
        else if (t == "Float")
          type = AnimParamType::Float;
        else if (t == "Int")
          type = AnimParamType::Int;
        else
          Fail(file, "parameters." + Excerpt(it.key()),
               "expected Trigger, Bool, Float or Int, got " + Excerpt(it.value()));
        c.parameters.emplace_back(it.key(), type);
      }
    }
    // Requiring one state keeps the default `entry` of 0 a valid index when the document names no
    // entry.
    if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty())
      Fail(file, "states", "expected a list of at least one state");
    const Json& states = doc["states"];
    // Names first, so that transitions may point forward.
    for (size_t i = 0; i < states.size(); ++i) {
      std::string where = "states[" + std::to_string(i) + "]";
      const Json& s = states[i];
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
        Fail(file, where, "a state needs a \"name\"");
      // FindState returns the first match, so a second state of the same name could never be the
      // target of a transition or the entry.
      if (c.FindState(s["name"].get<std::string>()) >= 0)
        Fail(file, where, "a second state named \"" + Excerpt(s["name"].get<std::string>()) + "\"");
      AnimState st;
      st.name = s["name"].get<std::string>();
      c.states.push_back(st);
    }
    // The first pass added one state per element, so index i means the same state in both lists.
    // This pass adds no states, which keeps the reference `st` valid while Transition searches the
    // list.
    for (size_t i = 0; i < states.size(); ++i) {
      const Json& s = states[i];
      AnimState& st = c.states[i];
      std::string where = "states[" + std::to_string(i) + "] (\"" + Excerpt(st.name) + "\")";
      CheckKnown(s, where, {"name", "length", "loop", "speed", "curves", "events", "transitions"});
      if (s.contains("length")) st.length = Number(s["length"], where + ".length");
      // Checked even when the field is absent; the default of 1 passes. Exit times are fractions
      // of this length, so zero would leave them without meaning. Speed has no such limit and may
      // be zero or negative.
      if (st.length <= 0) Fail(file, where + ".length", "must be above 0");
      if (s.contains("loop")) {
        if (!s["loop"].is_boolean()) Fail(file, where + ".loop", "expected true or false");
        st.loop = s["loop"].get<bool>();
      }
      if (s.contains("speed")) st.speed = Number(s["speed"], where + ".speed");
      // Returns null for a missing field, so that section is skipped and the state's list stays
      // empty. The pointer leads into the document itself, which outlives the loop.
      auto list = [&](const char* key) -> const Json* {
        if (!s.contains(key)) return nullptr;
        if (!s[key].is_array()) Fail(file, where + "." + key, "expected a list");
        return &s[key];
      };
      if (auto* cs = list("curves"))
        for (size_t k = 0; k < cs->size(); ++k)
          st.curves.push_back(Curve((*cs)[k], where + ".curves[" + std::to_string(k) + "]"));
      if (auto* es = list("events"))
        for (size_t k = 0; k < es->size(); ++k) {
          const Json& e = (*es)[k];
          std::string ew = where + ".events[" + std::to_string(k) + "]";
          if (!e.is_object()) Fail(file, ew, "expected {\"time\": t, \"function\": name}");
          CheckKnown(e, ew, {"time", "function", "arg"});
          AnimEvent ev;
          ev.time = e.contains("time") ? Number(e["time"], ew + ".time") : 0.f;
          if (!e.contains("function") || !e["function"].is_string() || e["function"].get<std::string>().empty())
            Fail(file, ew + ".function", "expected a method name");
          ev.function = e["function"].get<std::string>();
          if (e.contains("arg")) ev.arg = ArgOf(Arg(e["arg"], ew + ".arg"));
          st.events.push_back(ev);
        }
      // The stable sort keeps events that share a time in the order they were written.
      std::stable_sort(st.events.begin(), st.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
      if (auto* ts = list("transitions"))
        for (size_t k = 0; k < ts->size(); ++k)
          st.transitions.push_back(Transition((*ts)[k], where + ".transitions[" + std::to_string(k) + "]"));
    }
    if (doc.contains("anyState")) {
      if (!doc["anyState"].is_array()) Fail(file, "anyState", "expected a list of transitions");
      for (size_t k = 0; k < doc["anyState"].size(); ++k)
        c.anyState.push_back(Transition(doc["anyState"][k], "anyState[" + std::to_string(k) + "]"));
    }
    // Without this field the entry stays at 0, the first state in the list.
    if (doc.contains("entry")) {
      if (!doc["entry"].is_string()) Fail(file, "entry", "expected a state name");
      c.entry = c.FindState(doc["entry"].get<std::string>());
      if (c.entry < 0) Fail(file, "entry", "no state \"" + Excerpt(doc["entry"].get<std::string>()) + "\"");
    }
  }
};

}  // namespace

// A linear search that gives the first match, or -1 when there is none; the Reader turns a
// negative result into an error.
int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].first == name) return int(i);
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& text, const std::string& file) {
  Json doc;
  std::string why;
  if (!ParseContentJson(text, doc, why)) throw ContentError(file + ": " + why);
  auto c = std::make_shared<AnimatorController>();
  c->file = file;
  Reader r{file, *c, {}};
  r.Read(doc);
  return c;
}

// Needs `times` in ascending order. With times 0, 0.5 and 1, t = 0.5 finds the position after the
// second key, 2, and returns 1. A t before the first key would give -1 and is raised to 0.
int AnimCurve::KeyAt(float t) const {
  auto it = std::upper_bound(times.begin(), times.end(), t);
  return std::max(0, int(it - times.begin()) - 1);
}

// Holds the first value before the first key and the last value after the last one, and blends in
// between. Linear keys [0,0] and [0.5,0.2] at t = 0.25 give s = 0.5 and a result of 0.1. A sprite
// curve has no values and gives 0.
float AnimCurve::Sample(float t) const {
  if (values.empty()) return 0;
  if (t <= times.front()) return values.front();
  if (t >= times.back()) return values.back();
  // The two returns above leave t strictly before the last key, so key i + 1 exists.
  int i = KeyAt(t);
  if (interpolation == Step) return values[i];
  float span = times[i + 1] - times[i];
  float s = span > 0 ? (t - times[i]) / span : 1.f;
  // Eases in and out with zero slope at both keys: s = 0.25 becomes 0.15625, while 0, 0.5 and 1
  // stay as they are.
  if (interpolation == Smooth) s = s * s * (3 - 2 * s);
  return values[i] + (values[i + 1] - values[i]) * s;
}

std::shared_ptr<AnimatorController> AssetLocator<AnimatorController>::Find(const std::string& path) {
  auto& res = Engine::Get().resources();
  auto text = res.Load<TextAsset>(path);
  if (!text) return nullptr;
  // Parsed once per loaded text: the resource cache decides how long it lives.
  static std::map<const Asset*, std::pair<std::weak_ptr<TextAsset>, std::shared_ptr<AnimatorController>>> parsed;
  // Entries are keyed by address, and a new text may be given the address of a freed one. Dropping
  // expired entries before the lookup keeps such a text from getting the old controller.
  std::erase_if(parsed, [](auto& e) { return e.second.first.expired(); });
  auto it = parsed.find(text.get());
  if (it != parsed.end()) return it->second.second;
  // If Parse throws, nothing is stored, so the next request for this path parses again.
  auto c = AnimatorController::Parse(text->text, res.FindFile(path));
  c->setName(path);
  parsed[text.get()] = {text, c};
  return c;
}

}  // namespace eng
