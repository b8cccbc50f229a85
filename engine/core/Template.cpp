/*
 * Turns template and scene JSON into object trees that stay staged until they are complete.
 * Instantiator::BuildNode works recursively: it creates an object or builds the nested template it
 * names, then applies the node's own keys, components, children and overrides in that order.
 * References between objects are collected as fixups and run once the file's whole tree exists.
 * Global overrides come last, applied by the outermost Instantiator to every template instance
 * built below it. Bad content throws ContentError, after which the staged objects have to be
 * discarded.
 */
#include "engine/core/Template.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "engine/core/ContentJson.h"
#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace eng {

namespace {
/// One override of every instance of a template. From the command line, the key before
/// ':' may also name an object inside a template ("App/MgrData"), so it matches the
/// template "App" with the path "MgrData" as well as a template named "App/MgrData".
struct GlobalOverride {
  std::string key;
  FieldOverride o;
  bool keyMayNameChild = false;
  std::string label;  // as the tester wrote it, for reports
  // Set once any instance has taken the override; UnappliedOverrides lists the entries where this
  // and `reported` are both still false.
  bool applied = false;
  // Keeps a failing override to one message, although it is tried again on each matching instance.
  bool reported = false;
};
// One list for the whole process, created on first use. Entries stay until ClearGlobalOverrides
// and so also affect templates built much later.
std::vector<GlobalOverride>& GlobalOverrides() {
  static std::vector<GlobalOverride> o;
  return o;
}

/// The object path inside template `name` that `g` addresses, or false if it names another template.
bool OverridePathIn(const GlobalOverride& g, const std::string& name, std::string& path) {
  if (g.key == name) {
    path = g.o.path;
    return true;
  }
  // The key must continue with '/' and at least one more character right after the template name.
  // "App/Menu/Title" fits template "App/Menu" and leaves "Title", but not "App/Me", where an 'n'
  // follows instead of the slash.
  if (!g.keyMayNameChild || g.key.size() <= name.size() + 1 || g.key.compare(0, name.size(), name) != 0 ||
      g.key[name.size()] != '/')
    return false;
  path = g.key.substr(name.size() + 1);
  if (!g.o.path.empty()) path += "/" + g.o.path;
  return true;
}
}  // namespace

// Splits at the first ':' and the last '.': "Body/Wheel:ui.Label.text" gives path "Body/Wheel",
// component "ui.Label" and field "text". Without a ':' the path is empty and means the root. A key
// with no dot, or with nothing after the last one, is refused and leaves `out` untouched.
bool ParseOverrideKey(const std::string& key, FieldOverride& out) {
  std::string path, rest = key;
  size_t colon = key.find(':');
  if (colon != std::string::npos) {
    path = key.substr(0, colon);
    rest = key.substr(colon + 1);
  }
  size_t dot = rest.rfind('.');
  if (dot == std::string::npos || dot + 1 >= rest.size()) return false;
  out.path = path;
  out.component = rest.substr(0, dot);
  out.field = rest.substr(dot + 1);
  return true;
}

void AddGlobalOverride(const std::string& templateName, FieldOverride o) {
  GlobalOverride g;
  g.key = templateName;
  // The label has to be put together before `o` is moved from on the next line.
  g.label = templateName + ":" + o.component + "." + o.field;
  g.o = std::move(o);
  GlobalOverrides().push_back(std::move(g));
}

// Accepts two forms. "Prefabs/Car.speed" has no ':' and means the field "speed" on the root of
// exactly that template, with no component named. "App/Menu:Label.text" names a component too, and
// its target may run on into an object inside the template. Nothing is checked against real
// templates or fields here; that happens when an instance is built.
bool AddCommandLineOverride(const std::string& key, nlohmann::json value, std::string& error) {
  GlobalOverride g;
  g.label = key;
  size_t colon = key.find(':');
  std::string target = colon == std::string::npos ? key : key.substr(0, colon);
  std::string member = colon == std::string::npos ? "" : key.substr(colon + 1);
  if (colon == std::string::npos) {
    size_t dot = key.rfind('.');
    if (dot != std::string::npos) {
      target = key.substr(0, dot);
      member = key.substr(dot + 1);
    }
  } else {
    size_t dot = member.rfind('.');
    // With a ':' the component is required, so "App:text" ends up with an empty member and is
    // refused below.
    if (dot == std::string::npos || dot == 0)
      member.clear();
    else {
      g.o.component = member.substr(0, dot);
      member = member.substr(dot + 1);
    }
    g.keyMayNameChild = true;
  }
  // A slash at either end or a double slash would leave an empty name in the path.
  if (target.empty() || member.empty() || target.front() == '/' || target.back() == '/' ||
      target.find("//") != std::string::npos) {
    error = "--set expects Template.field=value or Template/child/path:Component.field=value, got \"" + key + "\"";
    return false;
  }
  g.key = target;
  g.o.field = member;
  g.o.value = std::move(value);
  GlobalOverrides().push_back(std::move(g));
  return true;
}

std::vector<std::string> UnappliedOverrides() {
  std::vector<std::string> out;
  for (auto& g : GlobalOverrides())
    if (!g.applied && !g.reported) out.push_back(g.label);
  return out;
}

void ClearGlobalOverrides() { GlobalOverrides().clear(); }

namespace {
/// Templates inside each other deeper than this are refused.
constexpr size_t kMaxTemplateNesting = 16;

/// Refuses a file written in a layout newer than this reader; a file without a version
/// is taken as version 1 (bundles and user content from before versions were written).
void CheckContentFormat(const Json& doc, ReadContext& ctx) {
  // Something that is not an object passes here and is reported by the code that reads the
  // document.
  if (!doc.is_object() || !doc.contains("format")) return;
  const Json& v = doc["format"];
  if (v.is_number_integer() && v.get<long long>() == kContentFormat) return;
  ReadContext here = ctx;
  here.field = "format";
  // Fail throws, so the general message below is reached only by values that are not integers or
  // are lower than the expected version.
  if (v.is_number_integer() && v.get<long long>() > kContentFormat)
    here.Fail("written in format " + Excerpt(v) + ", this game reads format " + std::to_string(kContentFormat) +
              " (the file is from a newer version)");
  here.Fail("expected the format version " + std::to_string(kContentFormat) + ", got " + JsonTypeName(v));
}

// Spells out the nesting for error messages: chain A, B with next A becomes "A" -> "B" -> "A".
std::string ChainText(const std::vector<std::string>& chain, const std::string& next) {
  std::string out;
  for (auto& name : chain) out += "\"" + name + "\" -> ";
  return out + "\"" + next + "\"";
}
}  // namespace

/// Builds staged object trees from scene and template JSON.
class Instantiator {
 public:
  /// `chain`: the templates being built around this one, outermost first.
  Instantiator(World& w, std::string file, std::vector<std::string> chain = {})
      : world_(w), file_(std::move(file)), chain_(std::move(chain)) {}

  Object* BuildTemplate(const Template& t) {
    // Never popped: an Instantiator builds one template, and nested ones work on their own copy of
    // the chain.
    chain_.push_back(t.name());
    ReadContext ctx;
    ctx.file = t.file.empty() ? t.name() : t.file;
    CheckContentFormat(t.doc, ctx);
    Object* root = BuildNode(t.doc, nullptr, "", ctx, true);
    *ctx.resolver = [root](const std::string& path) -> Object* {
      return (path.empty() || path == ".") ? root : root->Find(path);
    };
    // Runs before an enclosing file applies its overrides, so references written in this template
    // are looked up from its own root.
    RunFixups(ctx);
    // Nested templates have added themselves during BuildNode, which puts inner instances ahead of
    // outer ones.
    instances_->push_back({t.name(), root});
    // A nested build leaves this to the outermost one, as the files around it may still override
    // the same fields.
    if (ownsInstances_) ApplyCommandLine();
    return root;
  }

  std::vector<Object*> BuildScene(const Json& doc) {
    ReadContext ctx;
    ctx.file = file_;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
      ctx.Fail("expected {\"objects\": [...]}");
    CheckContentFormat(doc, ctx);
    std::vector<Object*> roots;
    for (auto& node : doc["objects"]) roots.push_back(BuildNode(node, nullptr, "", ctx));
    *ctx.resolver = [roots](const std::string& path) -> Object* {
      // The first part of the path picks a root by name and the rest is searched below it:
      // "Car/Body" looks for "Body" under root "Car". The first root with a matching name decides,
      // even if the rest is not found there.
      size_t slash = path.find('/');
      std::string first = path.substr(0, slash);
      for (Object* r : roots)
        if (r->name() == first) return slash == std::string::npos ? r : r->Find(path.substr(slash + 1));
      return nullptr;
    };
    // Waits until all roots exist, so an object may refer to one listed further down in the file.
    RunFixups(ctx);
    ApplyCommandLine();
    return roots;
  }

 private:
  static void RunFixups(ReadContext& ctx) {
    // The list is taken out first, so the loop does not walk a list that a fixup might add to.
    auto fixups = std::move(ctx.fixups);
    ctx.fixups.clear();
    for (auto& f : fixups) f();
  }

  /// `fileRoot`: the object a template file consists of, which also carries the file's version.
  Object* BuildNode(const Json& node, Object* parent, const std::string& parentPath, ReadContext& ctx,
                    bool fileRoot = false) {
    // A copy that carries this object's place for error messages. The caller's ctx is passed along
    // unchanged, because it collects the fixups of the whole file.
    ReadContext here = ctx;
    here.component.clear();
    here.field.clear();
    if (!node.is_object()) {
      here.objectPath = parentPath;
      here.Fail("expected an object description, got " + JsonTypeName(node));
    }
    here.objectPath = parentPath;
    if (node.contains("name") && !node["name"].is_string())
      here.Fail("\"name\" must be a text, got " + JsonTypeName(node["name"]));
    std::string name = node.contains("name") ? node["name"].get<std::string>() : std::string();
    here.objectPath = parentPath.empty() ? name : parentPath + "/" + name;

    Object* obj = nullptr;
    if (node.contains("template")) {
      if (!node["template"].is_string())
        here.Fail("\"template\" must be a resource path, got " + JsonTypeName(node["template"]));
      std::string tpath = node["template"].get<std::string>();
      // Checked before loading, since a template that reaches itself again would recurse without
      // end. The names in chain_ are those on the way down to this node, so using one template
      // twice side by side is fine.
      if (std::find(chain_.begin(), chain_.end(), tpath) != chain_.end())
        here.Fail("a template that contains itself: " + ChainText(chain_, tpath));
      // With 16 templates already around this node, a seventeenth is refused.
      if (chain_.size() >= kMaxTemplateNesting)
        here.Fail("templates nest more than " + std::to_string(kMaxTemplateNesting) +
                  " deep: " + ChainText(chain_, tpath));
      auto t = Engine::Get().resources().Load<Template>(tpath);
      if (!t) here.Fail("no template \"" + Excerpt(tpath) + "\"");
      Instantiator nested(world_, t->file, chain_);
      // Sharing the list lets the outermost build see the instances created in here; the flag
      // stops the nested build from applying the command line too early.
      nested.instances_ = instances_;
      nested.ownsInstances_ = false;
      obj = nested.BuildTemplate(*t);
      if (parent) {
        obj->SetParent(parent, false);
      }
      // Without a name in the node, the instance keeps the one from its template file.
      if (!name.empty()) obj->setName(name);
    } else {
      if (name.empty()) here.Fail("an object needs a \"name\"");
      obj = parent ? world_.CreateObject(name, parent) : world_.CreateStaged(name);
    }

    // For a template instance these keys act on the finished copy, so they replace the values from
    // the template's own file.
    for (auto it = node.begin(); it != node.end(); ++it) {
      const std::string& key = it.key();
      const Json& v = it.value();
      if (key == "name" || key == "template" || key == "components" || key == "children" || key == "overrides")
        continue;
      // The version belongs to a file's root object. On any other node it falls through to the
      // unknown key error.
      if (fileRoot && key == "format") continue;
      here.field = key;
      if (key == "tag") {
        std::string tag;
        FieldCodec<std::string>::Read(v, tag, here);
        obj->setTag(tag);
      } else if (key == "layer") {
        int layer = 0;
        FieldCodec<int>::Read(v, layer, here);
        // The range is checked before the value is stored, since layer_ is written directly.
        if (layer < 0 || layer > 31) here.Fail("expected a layer 0..31, got " + Excerpt(v));
        obj->layer_ = layer;
      } else if (key == "active") {
        bool a = true;
        FieldCodec<bool>::Read(v, a, here);
        obj->activeSelf_ = a;
      } else if (key == "position") {
        Vec3 p;
        FieldCodec<Vec3>::Read(v, p, here);
        obj->transform().setLocalPosition(p);
      } else if (key == "rotation") {
        Vec3 r;
        // A single number turns the object about the z axis: 90 becomes (0, 0, 90).
        if (v.is_number())
          r = {0, 0, ReadFloat(v, here)};
        else
          FieldCodec<Vec3>::Read(v, r, here);
        obj->transform().setLocalEulerAngles(r);
      } else if (key == "scale") {
        Vec3 s;
        // A single number scales all three axes: 2 becomes (2, 2, 2).
        if (v.is_number()) {
          float k = ReadFloat(v, here);
          s = {k, k, k};
        } else
          FieldCodec<Vec3>::Read(v, s, here);
        obj->transform().setLocalScale(s);
      } else {
        here.Fail(
            "unknown key (expected name, tag, layer, active, position, rotation, scale, components, children, template, overrides)");
      }
    }
    // Otherwise errors from the sections below would name the last key read above.
    here.field.clear();

    if (node.contains("components")) {
      const Json& comps = node["components"];
      if (!comps.is_array()) here.Fail("\"components\" must be a list");
      std::vector<const TypeInfo*> listed;
      for (auto& desc : comps) BuildComponent(*obj, desc, here, ctx, listed);
    }
    if (node.contains("children")) {
      const Json& kids = node["children"];
      if (!kids.is_array()) here.Fail("\"children\" must be a list");
      for (auto& k : kids) BuildNode(k, obj, here.objectPath, ctx);
    }
    // Comes last, so the paths can reach objects inside the template as well as the children and
    // components this node has just added.
    if (node.contains("overrides")) {
      const Json& ov = node["overrides"];
      if (!ov.is_object()) here.Fail("\"overrides\" must be an object of \"path:Component.field\": value");
      for (auto it = ov.begin(); it != ov.end(); ++it) {
        FieldOverride o;
        if (!ParseOverrideKey(it.key(), o)) here.Fail("malformed override key \"" + Excerpt(it.key()) + "\"");
        o.value = it.value();
        ApplyOverride(obj, o, here, ctx);
      }
    }
    return obj;
  }

  void BuildComponent(Object& obj, const Json& desc, const ReadContext& where, ReadContext& ctx,
                      std::vector<const TypeInfo*>& listed) {
    ReadContext here = where;
    if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string())
      here.Fail("a component needs a \"type\" (a text), got " + Excerpt(desc));
    std::string typeName = desc["type"].get<std::string>();
    here.component = typeName;
    // Three outcomes: a registered type goes on, a type left out of this build is skipped with a
    // warning, and any other name is an error.
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type && SkipLeftOut(typeName, here)) return;
    if (!type) here.Fail("unknown component type");
    if (!type->create) here.Fail("component type cannot be created");
    bool add = false;
    // Read ahead of the other keys, because it decides whether they go to an existing component or
    // a new one.
    if (desc.contains("add")) {
      here.field = "add";
      FieldCodec<bool>::Read(desc["add"], add, here);
      here.field.clear();
    }
    // A second entry of one type in one list would silently configure the first again.
    if (!add && std::find(listed.begin(), listed.end(), type) != listed.end())
      here.Fail("a second \"" + typeName +
                "\" on this object needs \"add\": true (without it the entry "
                "would configure the first one again)");
    listed.push_back(type);
    Component* c = obj.GetComponent(*type);
    // A template's component is configured again rather than doubled.
    if (!c || add) c = obj.AddComponent(*type);
    for (auto it = desc.begin(); it != desc.end(); ++it) {
      if (it.key() == "type" || it.key() == "add") continue;
      here.field = it.key();
      // Not looked up in the type's field table, so every component accepts it.
      if (it.key() == "enabled") {
        bool on = true;
        FieldCodec<bool>::Read(it.value(), on, here);
        c->enabled_ = on;
        continue;
      }
      const FieldInfo<Component>* f = type->FindField(it.key());
      if (!f) here.Fail("unknown field");
      ReadField(*f, *c, it.value(), here, ctx);
    }
  }

  /// Reads one field; a JSON mistake a component's own reader did not foresee still names the field.
  static void ReadField(const FieldInfo<Component>& f, Component& c, const Json& value, ReadContext& here,
                        ReadContext& ctx) {
    // `here` began as a copy of ctx and may hold fixups collected earlier. Without clearing them
    // they would be added to ctx a second time below.
    here.fixups.clear();
    try {
      f.read(c, value, here);
    } catch (const nlohmann::json::exception& e) {
      here.Fail(std::string("unexpected value ") + Excerpt(value) + " (" + e.what() + ")");
    }
    for (auto& fx : here.fixups) ctx.fixups.push_back(std::move(fx));
  }

  /// A component of a module this build leaves out: the rest of the file still loads.
  static bool SkipLeftOut(const std::string& typeName, const ReadContext& here) {
    const std::string* why = TypeRegistry::LeftOut(typeName);
    if (!why) return false;
    // Shared by all files, so each left-out type is warned about once per run however often it
    // occurs.
    static std::set<std::string> reported;
    if (reported.insert(typeName).second) Log::Warning(here.Where() + ": skipped: " + *why);
    return true;
  }

  // A registered component type has to be present on the object. With an empty or unregistered
  // name, the first component that has the field is taken, in the order the object lists them.
  static Component* OverrideTarget(Object* target, const FieldOverride& o, ReadContext& here) {
    if (!o.component.empty() && TypeRegistry::Find(o.component)) {
      Component* c = target->GetComponent(*TypeRegistry::Find(o.component));
      if (!c) here.Fail("no component " + o.component + " to override");
      return c;
    }
    // "App._ExportType" from the command line names the template, not the component.
    for (auto& c : target->components())
      if (c->typeInfo().FindField(o.field)) return c.get();
    here.Fail("no component with field \"" + o.field + "\" to override");
  }

  static void ApplyOverride(Object* root, const FieldOverride& o, const ReadContext& where, ReadContext& ctx) {
    ReadContext here = where;
    Object* target = o.path.empty() ? root : root->Find(o.path);
    here.objectPath = where.objectPath + (o.path.empty() ? "" : "/" + o.path);
    if (!target) here.Fail("override names no object \"" + o.path + "\"");
    here.field = o.field;
    // Has to come before OverrideTarget, which would search by field name for an unregistered type
    // and could set another component's field.
    if (!o.component.empty() && !TypeRegistry::Find(o.component) && TypeRegistry::LeftOut(o.component)) {
      here.component = o.component;
      SkipLeftOut(o.component, here);
      return;
    }
    Component* c = OverrideTarget(target, o, here);
    here.component = c->typeInfo().name;
    const FieldInfo<Component>* f = c->typeInfo().FindField(o.field);
    // Needed for the case where the component was chosen by type, as its fields have not been
    // checked yet.
    if (!f) here.Fail("unknown field");
    ReadField(*f, *c, o.value, here, ctx);
  }

  /// The command line has the last word: its overrides go onto every template instance once
  /// the files around it (a scene, an enclosing template) have set their own values.
  void ApplyCommandLine() {
    // Inner instances come first, so where two overrides reach the same field through different
    // templates, the one for the outer template remains.
    for (auto& [name, root] : *instances_) ApplyGlobalOverrides(name, root);
    instances_->clear();
  }

  /// A broken override from outside (a typo on the command line) is reported and skipped:
  /// the template still builds with its own value.
  static void ApplyGlobalOverrides(const std::string& templateName, Object* root) {
    ReadContext ctx;
    ctx.file = "--set " + templateName;
    ctx.objectPath = root->name();
    for (auto& g : GlobalOverrides()) {
      // Works on a copy because OverridePathIn writes the path for this template into it, while
      // the stored entry has to fit others as well.
      FieldOverride o = g.o;
      if (!OverridePathIn(g, templateName, o.path)) continue;
      // Each override gets its own context. If it fails, its fixups are dropped with it; they join
      // the common list only after success.
      ReadContext one = ctx;
      one.fixups.clear();
      try {
        ApplyOverride(root, o, one, one);
      } catch (const ContentError& e) {
        if (!g.reported) std::fprintf(stderr, "firetruck: --set %s: %s\n", g.label.c_str(), e.what());
        g.reported = true;
        continue;
      }
      g.applied = true;
      for (auto& fx : one.fixups) ctx.fixups.push_back(std::move(fx));
    }
    *ctx.resolver = [root](const std::string& path) -> Object* {
      return (path.empty() || path == ".") ? root : root->Find(path);
    };
    RunFixups(ctx);
  }

  World& world_;
  // Names the scene file in errors. BuildTemplate uses the template's own file instead.
  std::string file_;
  std::vector<std::string> chain_;
  /// Template instances built so far for the outermost file, innermost first; the
  /// instantiator of that file applies the command line to them.
  bool ownsInstances_ = true;
  std::shared_ptr<std::vector<std::pair<std::string, Object*>>> instances_ =
      std::make_shared<std::vector<std::pair<std::string, Object*>>>();
};

namespace {
/// Builds, places (world position when given) and only then wakes the copy, so its
/// components see where they are from their first callback on.
Object* InstantiateAt(const Template& t, Object* parent, const Vec3* worldPosition) {
  World& w = Engine::Get().world();
  Instantiator inst(w, t.file);
  Object* root = nullptr;
  // A scene being committed may still have staged trees of its own: only this build's go.
  size_t mark = w.stagedCount();
  try {
    root = inst.BuildTemplate(t);
  } catch (const ContentError& e) {
    Log::ContentError(e.what());
    w.DiscardStagedSince(mark);
    return nullptr;
  }
  if (worldPosition) {
    // The root has no parent yet, so the world position is converted by hand: with an unrotated,
    // unscaled parent at (10, 0, 0), world (12, 0, 0) becomes local (2, 0, 0). Without a parent,
    // local and world are the same.
    Vec3 local = parent ? parent->transform().InverseTransformPoint(*worldPosition) : *worldPosition;
    root->transform().setLocalPosition(local);
  }
  w.CommitStaged(root, parent);
  Trace::Event("object.created", root->name());
  return root;
}
}  // namespace

Object* Instantiate(const Template& t, Object* parent) { return InstantiateAt(t, parent, nullptr); }

Object* Instantiate(const Template& t, Vec3 position, Object* parent) { return InstantiateAt(t, parent, &position); }

Object* Instantiate(const std::string& templatePath, Object* parent) {
  // The shared pointer keeps the template alive for the whole build, even if the cache lets go of
  // it meanwhile.
  auto t = Engine::Get().resources().Load<Template>(templatePath);
  if (!t) {
    Log::ContentError("no template \"" + Excerpt(templatePath) + "\"");
    return nullptr;
  }
  return Instantiate(*t, parent);
}

// Returns roots that are still staged; the caller commits them. A ContentError passes through to
// the caller, who also has to discard what was staged until then, as SceneManager::Activate does
// with its mark.
std::vector<Object*> BuildSceneObjects(const nlohmann::json& doc, const std::string& file) {
  World& w = Engine::Get().world();
  Instantiator inst(w, file);
  return inst.BuildScene(doc);
}

}  // namespace eng
