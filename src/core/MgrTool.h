#pragma once
// Small timing and feedback utilities shared by the whole game: delayed calls in game
// or real time, the press-feedback "pops", random repeating timers, gesture on/off,
// and web and file helpers. Its routines live on the persistent root, so a delayed
// call outlives the scene that asked for it until a scene change cancels them all.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace eng {
class WebRequest;
}

namespace ft {

/// Query parameters in the order they are appended.
using QueryMap = std::vector<std::pair<std::string, std::string>>;
using FormMap = std::vector<std::pair<std::string, std::string>>;

struct RandomTimer {
  eng::Ref<eng::Object> owner;
  std::function<void()> action;
  std::function<void(float)> intervalAction;
  float minInterval = 0, maxInterval = 0;
  float interval = 0;
  float elapsed = 0;
};

class MgrTool : public eng::Component {
  FT_COMPONENT(MgrTool, eng::Component)
  std::vector<RandomTimer> randomTimers;
  std::vector<eng::Ref<eng::Object>> _ShakeLists;
  eng::Ref<eng::Object> lastPressedObject;
  double lastPressTime = -1e9;

  /// Calls `action` after `seconds` of game time (or real time). Not cancellable on its own.
  void DelayCall(float seconds, std::function<void()> action, bool realTime = false);
  void CallAtEndOfFrame(std::function<void()> action);
  void AddRandomTimer(eng::Object* owner, std::function<void()> action, float minInterval, float maxInterval);
  void AddRandomTimer(eng::Object* owner, std::function<void(float)> intervalAction, float minInterval,
                      float maxInterval);

  void PopLarge(eng::Object* obj, float delay = 0, bool realTime = false);
  void PopMedium(eng::Object* obj, float delay = 0, bool realTime = false);
  void PopSmall(eng::Object* obj, float delay = 0, bool realTime = false);
  void PopTiny(eng::Object* obj, float delay = 0, bool realTime = false);
  void SquashStretch(eng::Object* obj, bool realTime = false);
  void PulseScale(eng::Object* obj, float duration, float factor);

  /// Uniform in [min, max) but never `excluded` (another value must exist).
  int RandomExcept(int min, int max, int excluded);

  void DisableGestures(bool apply);
  void EnableGestures(bool apply);
  /// Drops every timer, pop and pending call of this service.
  void CancelAllTools();

  /// GET url (+ "?k=v&..." when `parameters` is given); onDone(error, text).
  eng::Routine GetWithQuery(std::string url, std::optional<QueryMap> parameters,
                            std::function<void(std::string, std::string)> onDone);
  eng::Routine PostForm(std::string url, FormMap form, std::function<void(std::string, std::string)> onDone);
  void PostFormSplit(std::string url, FormMap form, std::function<void(std::string)> onSuccess,
                     std::function<void(std::string)> onError);
  eng::Routine PostFormSimple(std::string url, FormMap form, std::function<void(std::string)> onSuccess);
  /// The whole file, or an empty array (with an error logged) when it cannot be read.
  eng::Bytes ReadFileBytes(const std::string& path);

  /// The address GetWithQuery requests.
  static std::string QueryUrl(const std::string& url, const std::optional<QueryMap>& parameters);

  void Update() override;

 private:
  void Pop(eng::Object* obj, float delay, bool realTime, std::vector<std::pair<float, float>> steps);
  bool Ignored(eng::Object* obj) const;
  void MarkPressed(eng::Object* obj);
  void SetGestures(bool enabled);
  /// Logs an error and hands the result of a finished request to onDone(error, text).
  static void Report(const eng::WebRequest& req, const std::function<void(std::string, std::string)>& onDone);
  float DrawInterval(float min, float max);
  static eng::Routine PopRoutine(MgrTool* self, eng::Ref<eng::Object> obj, float delay, bool realTime,
                                 std::vector<std::pair<float, float>> steps);
  static eng::Routine SquashRoutine(MgrTool* self, eng::Ref<eng::Object> obj, bool realTime);
  static eng::Routine PulseRoutine(MgrTool* self, eng::Ref<eng::Object> obj, float duration, float factor);
  static eng::Routine DelayRoutine(float seconds, std::function<void()> action, bool realTime);
  static eng::Routine EndOfFrameRoutine(std::function<void()> action);
  /// A linear scale tween, then its wait; false if another tween took the object over.
  static eng::Routine ScaleSegment(MgrTool* self, eng::Ref<eng::Object> obj, eng::Vec3 target, float seconds,
                                   bool realTime, int token, bool* superseded);
  int TakeScaleTween(eng::Object* obj);
  std::vector<std::pair<eng::Object*, int>> scaleTweens_;  // object -> token of its current scale tween
  int nextToken_ = 1;
};

}  // namespace ft
