#pragma once
// Templates (prefabs): content files instantiated as copies, with field overrides.
//
// An object in a scene or template file:
//   { "name": "Truck", "tag": "Car", "layer": 0, "active": true,
//     "position": [x, y, z], "rotation": z or [x, y, z], "scale": s or [x, y, z],
//     "components": [ { "type": "CarMove", "enabled": true, "MaxSpeed": 8 } ],
//     "children": [ ... ] }
// An object may instead stand for a template instance:
//   { "template": "Prefabs/BuleFireCar01", "name": "...", "position": [...],
//     "overrides": { "CarBody:CarMove.MaxSpeed": 9, ":App._ExportType": "HuaWeiFree" },
//     "components": [...], "children": [...] }   (added to the instance)
// Override keys are "child/path:Component.field"; an empty path is the instance root.
// A template file holds one object; a scene file holds {"objects": [...]}. Both may start
// with "format": kContentFormat, the layout version (absent means 1).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace eng {

class Object;

/// The version of scene and template files this reader knows; newer ones are refused.
inline constexpr int kContentFormat = 1;

class Template : public Asset {
 public:
  nlohmann::json doc;
  std::string file;  // where it was read from, for messages
};
using TemplatePtr = std::shared_ptr<Template>;

/// A field override applied after a template's own values: path below the root,
/// component type name (may be empty: the first component having the field), field, value.
struct FieldOverride {
  std::string path;
  std::string component;
  std::string field;
  nlohmann::json value;
};

/// Parses "path:Component.field" (or "Component.field") into an override; false if malformed.
bool ParseOverrideKey(const std::string& key, FieldOverride& out);

/// Overrides given on the command line (`--set App._ExportType=HuaWeiFree`), applied to
/// every instance of the named template.
void AddGlobalOverride(const std::string& templateName, FieldOverride o);
/// A `--set` key: "Template.field" (the first component of the root having the field) or
/// "Template/child/path:Component.field". False with `error` set when malformed.
bool AddCommandLineOverride(const std::string& key, nlohmann::json value, std::string& error);
/// The keys of overrides that no instance took so far (broken ones are reported when tried).
std::vector<std::string> UnappliedOverrides();
void ClearGlobalOverrides();

/// Instantiates a template as a new object tree. Returns null (after logging the error)
/// when the content is broken; nothing is left behind then.
Object* Instantiate(const Template& t, Object* parent = nullptr);
Object* Instantiate(const Template& t, Vec3 position, Object* parent = nullptr);
/// Instantiates by resource path ("Prefabs/Car"). Null if missing or broken.
Object* Instantiate(const std::string& templatePath, Object* parent = nullptr);

/// Builds the root objects of a scene file as staged trees (not yet live). Throws ContentError.
std::vector<Object*> BuildSceneObjects(const nlohmann::json& doc, const std::string& file);

}  // namespace eng
