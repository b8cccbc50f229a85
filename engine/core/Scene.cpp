/*
 * Finds scenes by name, builds them and swaps them in for the running one. LoadScene and
 * LoadSceneAsync only queue a request; UpdateAsync reads the text for asynchronous ones, and
 * ProcessPending later hands queued scenes to Activate, which LoadSceneNow reaches directly.
 * Activate builds the new objects before it touches the old ones, so a parse or content error
 * costs nothing but the attempt. Failures are logged and kept in lastError_.
 */
#include "engine/core/Scene.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/ContentJson.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/PlainName.h"
#include "engine/core/Template.h"
#include "engine/core/Trace.h"

namespace eng {

SceneManager::SceneManager(std::string scenesDir) : dir_(std::move(scenesDir)) {}

std::optional<SceneSource> SceneManager::ReadSource(const std::string& name, std::string& err) const {
  if (auto it = sources_.find(name); it != sources_.end()) return it->second;
  // The name becomes part of a file path, so it has to pass this check first. Registered sources
  // are looked up before it and may have other names.
  if (!IsPlainName(name)) {
    err = "no scene \"" + Excerpt(name) + "\" (scene names are plain names: letters, digits, '_', '-', '.')";
    return std::nullopt;
  }
  SceneSource source{.text = {}, .file = dir_ + "/" + name + ".scene.json"};
  std::error_code ec;
  if (std::filesystem::is_directory(source.file, ec)) {
    err = source.file + ": is a folder, expected a scene file";
    return std::nullopt;
  }
  if (!ReadTextFile(source.file, source.text)) {
    err = "no scene \"" + name + "\" (" + source.file + ")";
    return std::nullopt;
  }
  return source;
}

bool SceneManager::Exists(const std::string& name) const {
  if (sources_.count(name)) return true;
  if (!IsPlainName(name)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(dir_ + "/" + name + ".scene.json", ec);
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!Exists(name)) {
    lastError_ = "no scene \"" + Excerpt(name) + "\"";
    Log::ContentError(lastError_);
    return false;
  }
  // Only existence has been checked: a broken file shows up later, in ProcessPending. A second
  // call before then replaces the first name.
  pendingSync_ = name;
  return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  std::string err;
  auto source = ReadSource(name, err);
  if (!source) {
    lastError_ = err;
    Log::ContentError(err);
    return false;
  }
  return Activate(name, *source);
}

SceneLoadPtr SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName = name;
  async_.push_back({op, {}, 0, false});
  return op;
}

void SceneManager::UpdateAsync() {
  for (auto& p : async_) {
    // The text is read in one call and framesWaited rises from the next one on, so activation
    // comes after the second UpdateAsync at the earliest.
    if (p.read) {
      ++p.framesWaited;
      continue;
    }
    std::string err;
    p.read = true;
    auto source = ReadSource(p.op->sceneName, err);
    if (!source) {
      lastError_ = err;
      Log::ContentError(err);
      p.op->failed = true;
      p.op->Finish();
      continue;
    }
    p.source = std::move(*source);
    p.op->SetProgress(0.9f);
  }
  std::erase_if(async_, [](const Pending& p) { return p.op->isDone(); });
}

void SceneManager::ProcessPending() {
  for (size_t i = 0; i < async_.size(); ++i) {
    // A copy, because callbacks run by Activate may queue another load and move the elements of
    // async_. The operation itself is shared with the caller.
    auto p = async_[i];
    if (!p.read || p.framesWaited < 1 || !p.op->allowSceneActivation || p.op->isDone()) continue;
    bool ok = Activate(p.op->sceneName, p.source);
    p.op->failed = !ok;
    p.op->Finish();
    // Only one activation per frame, like a real loader.
    break;
  }
  std::erase_if(async_, [](const Pending& p) { return p.op->isDone(); });
  if (!pendingSync_.empty()) {
    // Taken out before loading, so a LoadScene call made by a callback stays queued for the next
    // pass. Running after the asynchronous activation, this scene is the one that remains.
    std::string name = std::move(pendingSync_);
    pendingSync_.clear();
    LoadSceneNow(name);
  }
}

bool SceneManager::Activate(const std::string& name, const SceneSource& source) {
  const std::string& text = source.text;
  const std::string& file = source.file;
  nlohmann::json doc;
  std::string why;
  if (!ParseContentJson(text, doc, why)) {
    lastError_ = file + ": " + why;
    Log::ContentError(lastError_);
    return false;
  }
  Engine& engine = Engine::Get();
  World& world = engine.world();
  std::vector<Object*> roots;
  // Remembers what was staged before, so that a failed build discards its own objects only.
  size_t mark = world.stagedCount();
  try {
    roots = BuildSceneObjects(doc, file);
  } catch (const ContentError& e) {
    world.DiscardStagedSince(mark);
    lastError_ = e.what();
    Log::ContentError(lastError_);
    return false;
  }
  // Services hear of the unloading while the old objects still exist; the new roots are committed
  // only after those have been destroyed.
  for (auto* s : engine.orderedServices()) s->SceneUnloading();
  world.DestroyNonPersistent();
  for (Object* r : roots) world.CommitStaged(r, nullptr);
  active_ = name;
  lastError_.clear();
  Trace::Event("scene.loaded", loadLabel_.empty() ? name : name + " " + loadLabel_);
  // Iterates over a copy, since a callback may add or remove listeners. One removed during this
  // round is still called in it.
  auto callbacks = loaded_;
  for (auto& [id, fn] : callbacks) fn(name);
  return true;
}

void SceneManager::AddSceneSource(const std::string& name, SceneSource source) { sources_[name] = std::move(source); }

void SceneManager::RemoveSceneSource(const std::string& name) { sources_.erase(name); }

int SceneManager::OnSceneLoaded(std::function<void(const std::string&)> fn) {
  loaded_.emplace_back(nextId_, std::move(fn));
  return nextId_++;
}

void SceneManager::RemoveSceneLoaded(int id) {
  std::erase_if(loaded_, [id](auto& p) { return p.first == id; });
}

}  // namespace eng
