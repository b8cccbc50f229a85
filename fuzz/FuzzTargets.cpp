#include "fuzz/FuzzTargets.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/app/Modules.h"
#include "engine/app/Options.h"
#include "engine/core/ContentError.h"
#include "engine/core/ContentJson.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/storage/AssetBundle.h"
#include "src/GameModules.h"
#include "src/promotion/AdCatalog.h"

namespace ft::fuzz {

namespace fs = std::filesystem;

namespace {
constexpr float kFrame = 1.f / 60.f;

std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

/// A folder of this process's own: the template under test, the preference store.
const std::string& WorkDir() {
  static const std::string dir = [] {
    auto d = fs::temp_directory_path() / ("ft-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d / "resources");
    return d.string();
  }();
  return dir;
}

/// One headless engine for the whole run: making one per input would cost more than the input.
eng::Engine& FuzzEngine() {
  static std::unique_ptr<eng::Engine> engine = [] {
    eng::Log::SetTerminal(false);
    eng::EngineConfig c;
    c.resourceRoots = {WorkDir() + "/resources", std::string(FT_CONTENT_DIR) + "/resources",
                       std::string(FT_GENERATED_DIR) + "/resources"};
    c.scenesDir = std::string(FT_CONTENT_DIR) + "/scenes";
    c.app.persistentDataPath = WorkDir() + "/data";
    c.app.streamingAssetsPath = std::string(FT_GENERATED_DIR) + "/StreamingAssets";
    c.app.offline = true;
    c.quietTerminal = true;
    auto e = std::make_unique<eng::Engine>(c);
    eng::RegisterEngineTypes();
    ft::RegisterGameTypes();
    eng::StartEngineServices(*e);
    ft::StartGameServices(*e, {});
    return e;
  }();
  return *engine;
}

/// Everything an input made goes, persistent objects too, so the next input starts alike.
/// Loaded resources stay: they are the project's own files, and reloading costs more than the input.
void Reset(eng::Engine& e) {
  std::vector<eng::Object*> roots;
  for (auto& r : e.world().roots()) roots.push_back(r.get());
  for (auto* r : roots) e.world().Destroy(r);
  e.world().FlushDestroyed();
  eng::ClearGlobalOverrides();
}

void PlayScene(eng::Engine& e, const std::string& text) {
  e.scenes().AddSceneSource("fuzz", {.text = text, .file = "fuzz.scene.json"});
  if (e.scenes().LoadSceneNow("fuzz"))
    for (int i = 0; i < 3; ++i) e.Frame(kFrame);
  e.scenes().RemoveSceneSource("fuzz");
  Reset(e);
}

int Scene(const std::uint8_t* data, std::size_t size) {
  PlayScene(FuzzEngine(), Text(data, size));
  return 0;
}

/// The input is the template "Fuzz", so it can name itself or the project's templates.
int TemplateFile(const std::uint8_t* data, std::size_t size) {
  eng::Engine& e = FuzzEngine();
  e.resources().Forget("Fuzz");
  {
    std::ofstream out(WorkDir() + "/resources/Fuzz.prefab.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  if (eng::Instantiate("Fuzz"))
    for (int i = 0; i < 3; ++i) e.Frame(kFrame);
  Reset(e);
  return 0;
}

/// "Type.field VALUE": one field of one component set from JSON. Names, not indexes, so a
/// kept input means the same after component types are added.
int Field(const std::uint8_t* data, std::size_t size) {
  std::string text = Text(data, size);
  std::size_t space = text.find_first_of(" \n");
  std::size_t dot = text.rfind('.', space);
  if (space == std::string::npos || dot == std::string::npos || dot == 0) return 0;
  nlohmann::json value;
  std::string error;
  if (!eng::ParseContentJson(std::string_view(text).substr(space + 1), value, error)) return 0;
  nlohmann::json component = {{"type", text.substr(0, dot)}};
  component[text.substr(dot + 1, space - dot - 1)] = std::move(value);
  nlohmann::json scene = {{"objects", {{{"name", "F"}, {"components", {component}}}}}};
  PlayScene(FuzzEngine(), scene.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return 0;
}

int Physics(const std::uint8_t* data, std::size_t size) {
  eng::PhysicsSettings s;
  std::string error;
  eng::PhysicsSettings::Parse(Text(data, size), "physics.json", s, error);
  return 0;
}

int Controller(const std::uint8_t* data, std::size_t size) {
  try {
    eng::AnimatorController::Parse(Text(data, size), "fuzz.controller.json");
  } catch (const eng::ContentError&) {
  }
  return 0;
}

/// A bundle is opened, every asset in it loaded and every scene in it played.
int Bundle(const std::uint8_t* data, std::size_t size) {
  eng::Engine& e = FuzzEngine();
  eng::Bytes bytes(data, data + size);
  std::string error;
  auto bundle = eng::AssetBundle::FromBytes("fuzz", bytes, error);
  if (!bundle) return 0;
  for (auto& name : bundle->AssetNames()) bundle->LoadAsset(name, error);
  bundle->AddScenesTo(e.scenes());
  for (auto& name : bundle->SceneNames())
    if (e.scenes().LoadSceneNow(name))
      for (int i = 0; i < 2; ++i) e.Frame(kFrame);
  bundle->RemoveScenesFrom(e.scenes());
  bundle->Unload(true);
  Reset(e);
  return 0;
}

int Input(const std::uint8_t* data, std::size_t size) {
  std::vector<eng::ScriptedInput> script;
  std::string error;
  eng::ParseInputScript(Text(data, size), "fuzz.input", script, error);
  return 0;
}

/// Arguments separated by NUL bytes; every --set is also read the way the program reads it.
int CommandLine(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args = {"firetruck"};
  std::string text = Text(data, size), arg;
  for (char c : text) {
    if (c == '\0') {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += c;
    }
  }
  args.push_back(arg);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  eng::RunOptions options;
  std::string error;
  if (eng::ParseOptions(int(args.size()), argv.data(), options, error))
    for (auto& [key, value] : options.sets) eng::AddCommandLineOverride(key, eng::SetValue(value), error);
  eng::ClearGlobalOverrides();
  return 0;
}
/// A downloaded promotion catalogue, read as either of the two kinds.
int Catalogue(const std::uint8_t* data, std::size_t size) {
  std::string text = Text(data, size), error;
  ft::ReadAdMessage(text, error);
  ft::ReadAiAdMessage(text, error);
  return 0;
}
}  // namespace

const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {
      {"scene", Scene},     {"template", TemplateFile}, {"field", Field},
      {"physics", Physics}, {"controller", Controller}, {"bundle", Bundle},
      {"input", Input},     {"cmdline", CommandLine},   {"catalogue", Catalogue},
  };
  return targets;
}

TargetFn FindTarget(std::string_view name) {
  for (auto& t : Targets())
    if (name == t.name) return t.run;
  return nullptr;
}

}  // namespace ft::fuzz
