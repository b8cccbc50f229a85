/*
 * Runs small timed jobs: delayed calls, random timers, scale effects on pressed objects and web
 * requests. Delays, effects and split form posts are routines on this component, so CancelAllTools
 * can end them; random timers are a list that Update walks. The scale effects share scaleTweens_,
 * where the newest effect on an object takes a token and an older one stops when it next looks.
 * Pops are also held back by _ShakeLists and the last press, so repeated taps do not stack.
 */
#include "src/core/MgrTool.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"

namespace ft {

FT_REGISTER_COMPONENT(MgrTool)

namespace {
float Dt(bool realTime) { return realTime ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime(); }

const std::vector<std::pair<float, float>> kPopLarge = {{1.3f, 0.10f}, {0.9f, 0.09f},  {1.2f, 0.08f},
                                                        {1.0f, 0.07f}, {1.05f, 0.06f}, {1.0f, 0.05f}};
const std::vector<std::pair<float, float>> kPopMedium = {{1.1f, 0.10f}, {0.9f, 0.09f}, {1.05f, 0.08f}, {1.0f, 0.07f}};
const std::vector<std::pair<float, float>> kPopSmall = {{1.1f, 0.10f}, {1.0f, 0.10f}};
const std::vector<std::pair<float, float>> kPopTiny = {{1.05f, 0.10f}, {1.0f, 0.10f}};
}  // namespace

eng::Routine MgrTool::DelayRoutine(float seconds, std::function<void()> action, bool realTime) {
  if (realTime)
    co_await eng::WaitRealSeconds{seconds};
  else
    co_await eng::WaitSeconds{seconds};
  if (action) action();
}

eng::Routine MgrTool::EndOfFrameRoutine(std::function<void()> action) {
  co_await eng::WaitEndOfFrame{};
  if (action) action();
}

void MgrTool::DelayCall(float seconds, std::function<void()> action, bool realTime) {
  StartRoutine(DelayRoutine(seconds, std::move(action), realTime));
}

void MgrTool::CallAtEndOfFrame(std::function<void()> action) { StartRoutine(EndOfFrameRoutine(std::move(action))); }

float MgrTool::DrawInterval(float min, float max) { return eng::Random::Range(min, max); }

void MgrTool::AddRandomTimer(eng::Object* owner, std::function<void()> action, float minInterval, float maxInterval) {
  // The first interval is drawn now and counted from 0, so the action does not run on being added.
  randomTimers.push_back({eng::Ref<eng::Object>(owner), std::move(action), nullptr, minInterval, maxInterval,
                          DrawInterval(minInterval, maxInterval), 0});
}

void MgrTool::AddRandomTimer(eng::Object* owner, std::function<void(float)> intervalAction, float minInterval,
                             float maxInterval) {
  randomTimers.push_back({eng::Ref<eng::Object>(owner), nullptr, std::move(intervalAction), minInterval, maxInterval,
                          DrawInterval(minInterval, maxInterval), 0});
}

void MgrTool::Update() {
  for (size_t i = 0; i < randomTimers.size();) {
    RandomTimer& t = randomTimers[i];
    if (!t.owner) {
      // A timer ends with its owner. The next one moves into slot i, so i stays.
      randomTimers.erase(randomTimers.begin() + long(i));
      continue;
    }
    // The frame that fires adds no time: with an interval of 1 s and frames of 0.4 s, elapsed goes
    // 0.4, 0.8, 1.2, and the action runs in the fourth frame.
    if (t.elapsed > t.interval) {
      // Copies: an action may add timers and move the list.
      auto action = t.action;
      auto intervalAction = t.intervalAction;
      float interval = t.interval;
      // The timer is reset before the actions run, because `t` may dangle after them. The interval
      // action gets the interval that has just passed, not the new one.
      t.interval = DrawInterval(t.minInterval, t.maxInterval);
      t.elapsed = 0;
      if (action) action();
      if (intervalAction) intervalAction(interval);
    } else {
      t.elapsed += eng::Time::unscaledDeltaTime();
    }
    ++i;
  }
}

// ---- press feedback ----

bool MgrTool::Ignored(eng::Object* obj) const {
  // A press blocks pops on the same object for 0.5 s of game time; a pop still waiting or moving
  // after that blocks them through _ShakeLists.
  if (lastPressedObject.get() == obj && eng::Time::time() - lastPressTime < 0.5) return true;
  for (auto& o : _ShakeLists)
    if (o.get() == obj) return true;
  return false;
}

void MgrTool::MarkPressed(eng::Object* obj) {
  lastPressedObject = eng::Ref<eng::Object>(obj);
  lastPressTime = eng::Time::time();
}

int MgrTool::TakeScaleTween(eng::Object* obj) {
  // Each object has one entry with its latest token. If a pop holds 7 and a pulse takes 8, the pop
  // finds 8 instead of 7 in its next frame and ends without touching the scale again.
  int token = nextToken_++;
  for (auto& [o, t] : scaleTweens_)
    if (o == obj) {
      t = token;
      return token;
    }
  scaleTweens_.emplace_back(obj, token);
  return token;
}

eng::Routine MgrTool::ScaleSegment(MgrTool* self, eng::Ref<eng::Object> obj, eng::Vec3 target, float seconds,
                                   bool realTime, int token, bool* superseded) {
  auto current = [&] {
    for (auto& [o, t] : self->scaleTweens_)
      if (o == obj.raw()) return t == token;
    return false;
  };
  eng::Vec3 from = obj->transform().localScale();
  float elapsed = 0;
  while (elapsed < seconds) {
    co_await eng::NextFrame{};
    // Checked after each wait and before writing, since the object may have been destroyed or
    // taken by another effect meanwhile. `superseded` tells the waiting caller to skip its
    // remaining steps.
    if (!obj || !current()) {
      *superseded = true;
      co_return;
    }
    elapsed += Dt(realTime);
    // The clamp lands the last frame exactly on the target: 0.12 s into a 0.10 s segment gives k =
    // 1, not 1.2.
    float k = seconds > 0 ? std::min(elapsed / seconds, 1.f) : 1.f;
    obj->transform().setLocalScale(eng::Vec3::Lerp(from, target, k));
  }
}

eng::Routine MgrTool::PopRoutine(MgrTool* self, eng::Ref<eng::Object> obj, float delay, bool realTime,
                                 std::vector<std::pair<float, float>> steps) {
  self->MarkPressed(obj.get());
  if (delay > 0) {
    if (realTime)
      co_await eng::WaitRealSeconds{delay};
    else
      co_await eng::WaitSeconds{delay};
  } else {
    co_await eng::NextFrame{};
  }
  if (obj) {
    // The base and the token are taken only after the delay, so an effect already running is not
    // cut off while this one waits.
    eng::Vec3 base = obj->transform().localScale();
    int token = self->TakeScaleTween(obj.get());
    bool superseded = false;
    for (auto& [factor, seconds] : steps) {
      co_await ScaleSegment(self, obj, base * factor, seconds, realTime, token, &superseded);
      if (superseded || !obj) break;
    }
  }
  // Finished and cut-short pops both pass here; without it the object would go on refusing pops.
  // Entries of destroyed objects go too.
  std::erase_if(self->_ShakeLists, [&](const eng::Ref<eng::Object>& o) { return o.raw() == obj.raw() || !o; });
}

void MgrTool::Pop(eng::Object* obj, float delay, bool realTime, std::vector<std::pair<float, float>> steps) {
  if (!obj || Ignored(obj)) return;
  // Listed before the routine starts, so a second tap during the delay is already ignored.
  _ShakeLists.emplace_back(obj);
  StartRoutine(PopRoutine(this, eng::Ref<eng::Object>(obj), delay, realTime, std::move(steps)));
}

void MgrTool::PopLarge(eng::Object* obj, float delay, bool realTime) { Pop(obj, delay, realTime, kPopLarge); }
void MgrTool::PopMedium(eng::Object* obj, float delay, bool realTime) { Pop(obj, delay, realTime, kPopMedium); }
void MgrTool::PopSmall(eng::Object* obj, float delay, bool realTime) { Pop(obj, delay, realTime, kPopSmall); }
void MgrTool::PopTiny(eng::Object* obj, float delay, bool realTime) { Pop(obj, delay, realTime, kPopTiny); }

eng::Routine MgrTool::SquashRoutine(MgrTool* self, eng::Ref<eng::Object> obj, bool realTime) {
  // These targets are absolute scales, unlike the pop factors, which is why SquashStretch first
  // sets the scale to 1.
  static const std::pair<eng::Vec3, float> steps[] = {{{1.12f, 0.88f, 0}, 0.10f}, {{0.88f, 1.12f, 0}, 0.09f},
                                                      {{1.07f, 0.93f, 0}, 0.08f}, {{0.93f, 1.07f, 0}, 0.07f},
                                                      {{1.03f, 0.97f, 0}, 0.06f}, {{1, 1, 0}, 0.05f}};
  int token = self->TakeScaleTween(obj.get());
  bool superseded = false;
  for (auto& [target, seconds] : steps) {
    co_await ScaleSegment(self, obj, target, seconds, realTime, token, &superseded);
    if (superseded || !obj) break;
  }
}

void MgrTool::SquashStretch(eng::Object* obj, bool realTime) {
  if (!obj) return;
  // Ignored is not asked: each call restarts the effect, even over a running pop. The mark holds
  // back pops for the next 0.5 s.
  MarkPressed(obj);
  obj->transform().setLocalScale({1, 1, 1});
  StartRoutine(SquashRoutine(this, eng::Ref<eng::Object>(obj), realTime));
}

eng::Routine MgrTool::PulseRoutine(MgrTool* self, eng::Ref<eng::Object> obj, float duration, float factor) {
  // Two linear tweens as one: out towards base x factor over `duration`; 0.1 s later a
  // second tween back to the base over `duration` takes the scale over from wherever it is.
  eng::Vec3 base = obj->transform().localScale();
  int token = self->TakeScaleTween(obj.get());
  auto owned = [self, &obj, token] {
    if (!obj) return false;
    for (auto& [o, t] : self->scaleTweens_)
      if (o == obj.raw()) return t == token;
    return false;
  };
  float t = 0;
  while (t < 0.1f) {
    co_await eng::NextFrame{};
    if (!owned()) co_return;
    t += eng::Time::deltaTime();
    // With duration 0.2 and factor 1.2, k reaches 0.1 / 0.2 = 0.5, so the way out stops at 1.1 x
    // base; the way back then takes the full 0.2 s.
    float k = duration > 0 ? std::min(std::min(t, 0.1f) / duration, 1.f) : 1.f;
    obj->transform().setLocalScale(eng::Vec3::Lerp(base, base * factor, k));
  }
  eng::Vec3 from = obj->transform().localScale();
  t = 0;
  while (t < duration) {
    co_await eng::NextFrame{};
    if (!owned()) co_return;
    t += eng::Time::deltaTime();
    obj->transform().setLocalScale(eng::Vec3::Lerp(from, base, std::min(t / duration, 1.f)));
  }
}

void MgrTool::PulseScale(eng::Object* obj, float duration, float factor) {
  if (!obj) return;
  StartRoutine(PulseRoutine(this, eng::Ref<eng::Object>(obj), duration, factor));
}

int MgrTool::RandomExcept(int min, int max, int excluded) {
  // No other value to draw: give the range's start rather than spin for ever or draw from nothing.
  if (max <= min || (max - min == 1 && min == excluded)) return min;
  for (;;) {
    // max itself is never drawn: RandomExcept(0, 3, 1) draws up to 2 and repeats while the value
    // is 1.
    int v = eng::Random::Range(min, max - 1);
    if (v != excluded) return v;
  }
}

// ---- gestures ----

void MgrTool::SetGestures(bool enabled) {
  const eng::TypeInfo* type = eng::TypeRegistry::Find("FingerGestures");
  if (!type) return;
  eng::Component* root = nullptr;
  eng::Engine::Get().world().ForEachObject([&](eng::Object& o) {
    if (!root && o.activeInHierarchy())
      if (eng::Component* c = o.GetComponent(*type)) root = c;
  });
  if (root) root->setEnabled(enabled);
}

void MgrTool::DisableGestures(bool apply) {
  // False leaves the gestures as they are; it does not enable them.
  if (apply) SetGestures(false);
}
void MgrTool::EnableGestures(bool apply) {
  if (apply) SetGestures(true);
}

void MgrTool::CancelAllTools() {
  // Stopped routines do not reach their own clean-up, so the lists are emptied here. Pending
  // DelayCall actions are dropped too, among them a view removal put off by
  // MgrPrefab::DestroyView.
  _ShakeLists.clear();
  randomTimers.clear();
  scaleTweens_.clear();
  StopAllRoutines();
}

// ---- web and files ----

std::string MgrTool::QueryUrl(const std::string& url, const std::optional<QueryMap>& parameters) {
  if (!parameters) return url;
  // Each pair ends in "&", the last one too: a = 1 gives url?a=1&. A map that is present but empty
  // still adds the "?".
  std::string out = url + "?";
  // A "&" or "=" inside a value must not start a parameter of its own.
  for (auto& [k, v] : *parameters) out += eng::EscapeQueryPart(k) + "=" + eng::EscapeQueryPart(v) + "&";
  return out;
}

void MgrTool::Report(const eng::WebRequest& req, const std::function<void(std::string, std::string)>& onDone) {
  if (!req.error().empty()) {
    eng::Log::Info(req.error());
    if (onDone) onDone(req.error(), "");
  } else if (onDone) {
    onDone("", req.text());
  }
}

eng::Routine MgrTool::GetWithQuery(std::string url, std::optional<QueryMap> parameters,
                                   std::function<void(std::string, std::string)> onDone) {
  auto req = eng::WebRequest::Get(QueryUrl(url, parameters));
  co_await req->Send();
  Report(*req, onDone);
}

eng::Routine MgrTool::PostForm(std::string url, FormMap form, std::function<void(std::string, std::string)> onDone) {
  auto req = eng::WebRequest::PostForm(url, form);
  co_await req->Send();
  Report(*req, onDone);
}

void MgrTool::PostFormSplit(std::string url, FormMap form, std::function<void(std::string)> onSuccess,
                            std::function<void(std::string)> onError) {
  StartRoutine(PostForm(std::move(url), std::move(form), [onSuccess, onError](std::string error, std::string text) {
    if (!error.empty()) {
      if (onError) onError(error);
    } else if (!text.empty()) {
      if (onSuccess) onSuccess(text);
    } else if (onError) {
      // An empty reply counts as an error here, with a fixed message, so onSuccess always gets
      // some text.
      onError("服务器返回数据为空！");
    }
  }));
}

eng::Routine MgrTool::PostFormSimple(std::string url, FormMap form, std::function<void(std::string)> onSuccess) {
  auto req = eng::WebRequest::PostForm(url, form);
  co_await req->Send();
  // A failure is only logged and the caller hears nothing, while an empty reply does reach
  // onSuccess.
  if (!req->error().empty())
    eng::Log::Info(req->error());
  else if (onSuccess)
    onSuccess(req->text());
}

eng::Bytes MgrTool::ReadFileBytes(const std::string& path) {
  eng::Log::Info(" texture path:   " + path);
  eng::Bytes bytes;
  if (!eng::ReadFile(path, bytes)) {
    eng::Log::Error("cannot read the file " + path);
    // An empty result stands for an unreadable file and for an empty one alike; the log tells
    // which.
    return {};
  }
  eng::Log::Info(std::to_string(bytes.size()));
  return bytes;
}

}  // namespace ft
