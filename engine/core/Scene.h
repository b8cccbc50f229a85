#pragma once
// Scenes by name: "content/scenes/<name>.scene.json" in the content folder, or scene
// text registered by a loaded bundle. Loading replaces every non-persistent object;
// a scene that fails to load leaves the running one as it was.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Async.h"

namespace eng {

/// Asynchronous scene load: progress rises to 0.9 while reading; activation waits
/// until `allowSceneActivation` is true, then the scene replaces the old one.
class SceneLoadOperation : public AsyncOperation {
 public:
  bool allowSceneActivation = true;
  std::string sceneName;
  bool failed = false;
};
using SceneLoadPtr = std::shared_ptr<SceneLoadOperation>;

/// A scene's JSON text and where it came from: the file or bundle entry every error about it names.
struct SceneSource {
  std::string text;
  std::string file;
};

class SceneManager {
 public:
  explicit SceneManager(std::string scenesDir);

  /// Replaces the scene at the end of this frame. False (and an error) if it cannot be found.
  bool LoadScene(const std::string& name);
  SceneLoadPtr LoadSceneAsync(const std::string& name);
  /// Loads now (start-up, tests). False, with the error logged, if missing or broken.
  bool LoadSceneNow(const std::string& name);

  bool Exists(const std::string& name) const;
  const std::string& activeScene() const { return active_; }

  /// Scene text from a bundle; it wins over the content folder while registered.
  void AddSceneSource(const std::string& name, SceneSource source);
  void RemoveSceneSource(const std::string& name);

  /// Called after every completed load with the scene's name.
  int OnSceneLoaded(std::function<void(const std::string&)> fn);
  void RemoveSceneLoaded(int id);

  /// Frame hooks (Engine): advances asynchronous loads, performs pending ones.
  void UpdateAsync();
  void ProcessPending();

  const std::string& scenesDir() const { return dir_; }
  void setScenesDir(std::string d) { dir_ = std::move(d); }
  /// Names how the following loads come about ("FadeAsync", ...): traced with each
  /// `scene.loaded` until changed. Empty for loads nobody labelled.
  void setLoadLabel(std::string label) { loadLabel_ = std::move(label); }
  /// Last load error text (empty after a good load).
  const std::string& lastError() const { return lastError_; }

 private:
  /// Nothing, with `err` set, when the scene cannot be had.
  std::optional<SceneSource> ReadSource(const std::string& name, std::string& err) const;
  bool Activate(const std::string& name, const SceneSource& source);

  std::string dir_;
  std::string active_;
  std::string lastError_;
  std::string loadLabel_;
  std::map<std::string, SceneSource> sources_;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> loaded_;
  int nextId_ = 1;
  std::string pendingSync_;
  struct Pending {
    SceneLoadPtr op;
    SceneSource source;
    int framesWaited = 0;
    bool read = false;
  };
  std::vector<Pending> async_;
};

}  // namespace eng
