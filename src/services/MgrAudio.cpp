/*
 * Turns a clip name into a playing source and keeps a reference to it, so that later calls can
 * find, control and remove it. The play methods that start from a name fetch the clip first,
 * create or reuse a source, register it, set clip, loop and volume, and then call Play. For sounds
 * that don't loop, a timed step is scheduled that removes or unregisters them after the clip's
 * length. The registries don't own the sources: an object can die with its scene while its entry
 * stays, so lookups treat a dead reference like a missing one. A registry and its name list must
 * change together, because the global operations walk the list and look each name up in the map.
 */
#include "src/services/MgrAudio.h"

#include <algorithm>
#include <exception>

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/BundleName.h"
#include "src/core/App.h"
#include "src/core/MgrBundle.h"
#include "src/core/MgrResource.h"
#include "src/core/MgrTool.h"

namespace ft {

FT_REGISTER_COMPONENT(MgrAudio)

eng::Ref<eng::Object> MgrAudio::AudioRoot;
// One-shots are in no registry, so the children of this root are the only way ForEachSource can
// reach them.
eng::Ref<eng::Object> MgrAudio::MultAudioRoot;

namespace {

// Shared by keyed, bundle-clip and persistent objects. RemoveEntry compares it with the start of
// the object's name, so "PayBGMAudio:x" does not count as a match for "Audio:".
constexpr const char* kKeyedPrefix = "Audio:";
constexpr const char* kOneShotPrefix = "MultAudio:";
constexpr const char* kBgmPrefix = "PayBGMAudio:";
constexpr const char* kJointPrefix = "JointAudio:";

// Gives null both for a name that was never registered and for an entry whose source has died, so
// callers need one test only.
MgrAudio::Source* Alive(const MgrAudio::Registry& map, const std::string& name) {
  auto it = map.find(name);
  return it == map.end() ? nullptr : it->second.get();
}

}  // namespace

// The UseVolumeRatio field is bound to the bare flag. The rescaling of live sources is part of the
// UseVolumeRatio(bool) setter, not of this binding.
void MgrAudio::Describe(eng::TypeBuilder<MgrAudio>& t) {
  t.field("VolumeRatio", &MgrAudio::VolumeRatio).field("UseVolumeRatio", &MgrAudio::useVolumeRatio_);
  t.method("ClearAudioRegistry", &MgrAudio::ClearAudioRegistry)
      .method("StopAudio", &MgrAudio::StopAudio)
      .method("PauseAudio", &MgrAudio::PauseAudio)
      .method("RemoveJointAudio", &MgrAudio::RemoveJointAudio);
}

// ---------------------------------------------------------------- helpers

eng::AudioClipPtr MgrAudio::LoadClip(const std::string& name) const {
  // An empty name and an absent resource service skip the load and end in the same warning and
  // null result as a clip that isn't found.
  eng::AudioClipPtr clip;
  if (MgrResource* resources = App::GetResource(); resources && !name.empty())
    clip = resources->LoadResource<eng::AudioClip>(name, ResourceCategory::AudioRoot);
  if (!clip) eng::Log::Warning("There is no this audio clip : " + name);
  return clip;
}

// The root is taken by reference so that a replacement is stored back in the static member, and
// later sources share it.
MgrAudio::Source* MgrAudio::NewSource(const std::string& objectName, eng::Ref<eng::Object>& root,
                                      const char* rootName) {
  // A scene change destroys the root, so the first sound afterwards creates a new one here.
  if (!root || root->destroyed()) root = eng::Object::Create(rootName);
  eng::Object* obj = eng::Object::Create(objectName, root.get());
  auto* s = obj->AddComponent<Source>();
  // The sound must start at the caller's own Play, after clip and volume are set.
  s->playOnAwake = false;
  return s;
}

// `name` must not refer to the key inside `map` or to an element of `names`: the erase would
// destroy the string while it is still needed. `names` is null for the background registry, which
// has no list.
void MgrAudio::Forget(Registry& map, std::vector<std::string>* names, const std::string& name) {
  map.erase(name);
  if (names) names->erase(std::remove(names->begin(), names->end(), name), names->end());
}

bool MgrAudio::RemoveEntry(Registry& map, std::vector<std::string>* names, const std::string& name,
                           const std::string& prefix) {
  auto it = map.find(name);
  if (it == map.end()) return false;
  // With a dead source there is nothing to destroy, but the entry is still dropped and the result
  // is still true.
  if (Source* s = it->second.get()) {
    // An object that no longer carries our name is not ours to destroy: only the source goes.
    if (s->name().rfind(prefix, 0) == 0)
      eng::Object::Destroy(s->gameObject());
    else
      eng::Component::Destroy(s);
  }
  Forget(map, names, name);
  return true;
}

// The action receives the service as an argument instead of capturing `this`, so it can run only
// after the check that the service still exists.
void MgrAudio::Later(float seconds, std::function<void(MgrAudio&)> action, bool realTime) {
  MgrTool* tool = App::GetTool();
  if (!tool) {
    eng::Log::Error("MgrAudio: no tool service (is the resource \"App\" missing?); a timed audio step is dropped");
    return;
  }
  eng::Ref<MgrAudio> self(this);
  tool->DelayCall(
      seconds,
      [self, action = std::move(action)] {
        if (self) action(*self);
      },
      realTime);
}

// Background tracks and exempt one-shots are not visited, whatever `also` says. An exception from
// the callback is caught for one-shots only; from a registered source it ends the walk and reaches
// the caller.
void MgrAudio::ForEachSource(AudioSets also, const std::function<void(Source&)>& fn) {
  if (MultAudioRoot) {
    // Walk a snapshot: a callback may create or destroy one-shots.
    std::vector<eng::Ref<eng::Object>> children;
    for (auto& c : MultAudioRoot->children()) children.emplace_back(c.get());
    for (auto& child : children) {
      if (!child || child->destroyed()) continue;
      try {
        Source* s = child->GetComponent<Source>();
        // Caught a few lines below, so a child without a source is logged and the remaining
        // children still get their turn.
        if (!s) throw std::runtime_error("\"" + child->name() + "\" under MultAudio Root has no audio source");
        fn(*s);
      } catch (const std::exception& e) {
        eng::Log::Info(e.what());
      }
    }
  }
  // The names are copied and each is looked up again just before use, so a callback may unregister
  // entries; those already gone are skipped.
  auto walk = [&fn](const Registry& map, const std::vector<std::string>& names) {
    for (const auto& name : std::vector<std::string>(names))
      if (Source* s = Alive(map, name)) fn(*s);
  };
  walk(KeyedSources, KeyedNames);
  if (also.bundle) walk(ClipSources, ClipNames);
  if (also.persistent) walk(PersistentSources, PersistentNames);
  if (also.object) walk(ObjectSources, ObjectNames);
  if (also.joint) walk(JointSources, JointNames);
}

// ---------------------------------------------------------------- volume ratio

void MgrAudio::UseVolumeRatio(bool on) {
  // Without this test, a second call with the same value would scale the live volumes twice.
  if (on == useVolumeRatio_) return;
  ApplyVolumeRatio(on);
  useVolumeRatio_ = on;
}

void MgrAudio::ApplyVolumeRatio(bool on) {
  // A zero ratio cannot be undone by dividing; such volumes stay at 0.
  if (!on && VolumeRatio == 0) return;
  // With a ratio of 0.25, switching on turns 0.8 into 0.2 and switching off turns it back into
  // 0.8. This works only if VolumeRatio keeps its value in between.
  float ratio = VolumeRatio;
  // The object set is left out because PlayObjectAudio sets its volume without the ratio, so
  // dividing it would make it too loud.
  ForEachSource({.bundle = true, .persistent = true, .joint = true},
                [on, ratio](Source& s) { s.volume = on ? s.volume * ratio : s.volume / ratio; });
}

// ---------------------------------------------------------------- keyed

MgrAudio::Source* MgrAudio::PlayAudio(const std::string& name, bool loop, float volume, float pitch, OnReady onReady,
                                      bool bypassRatio) {
  Source* source = nullptr;
  // For a live entry the loop, volume, pitch and bypass arguments are ignored; the source is only
  // started again if it is silent.
  if (auto it = KeyedSources.find(name); it != KeyedSources.end()) {
    if (!it->second) {
      // Its object died behind our back (a scene change): start over with these settings.
      Forget(KeyedSources, &KeyedNames, name);
      // Recurses once at most, since the entry has just been erased and the next call takes the
      // creating branch.
      return PlayAudio(name, loop, volume, pitch, std::move(onReady), bypassRatio);
    }
    source = it->second.get();
    if (!source->isPlaying()) source->Play();
  } else {
    eng::AudioClipPtr clip = LoadClip(name);
    if (!clip) return nullptr;
    source = NewSource(kKeyedPrefix + name, AudioRoot, "Audio Root");
    KeyedSources[name] = SourceRef(source);
    KeyedNames.push_back(name);
    source->clip = clip;
    source->loop = loop;
    source->volume = bypassRatio ? volume : Ratioed(volume);
    source->pitch = pitch;
    source->Play();
    if (!loop) {
      // The timer remembers this object, not just the name. If a 5 s clip is removed after 2 s and
      // played again at 3 s, the first timer fires at 5 s, finds its object gone and leaves the
      // new source alone.
      eng::Ref<eng::Object> obj(source->gameObject());
      Later(
          float(clip->length()),
          [obj, name](MgrAudio& self) {
            if (obj) self.RemoveAudioLater(name, 0, false);
          },
          false);
    }
  }
  // Runs before the method returns, for a reused source too, but not when the clip is missing.
  if (onReady) onReady(source);
  return source;
}

void MgrAudio::StopAudio(const std::string& name) {
  if (Source* s = Alive(KeyedSources, name)) s->Stop();
  if (Source* s = Alive(ClipSources, name)) s->Stop();
}

// Reaches the keyed source only, while StopAudio also covers a bundle clip of the same name.
void MgrAudio::PauseAudio(const std::string& name) {
  if (Source* s = Alive(KeyedSources, name)) s->Pause();
}

MgrAudio::Source* MgrAudio::FindAudio(const std::string& name) const {
  if (Source* s = Alive(KeyedSources, name)) return s;
  if (Source* s = Alive(ClipSources, name)) return s;
  return Alive(PersistentSources, name);
}

// The first live source decides, even if it is silent: a stopped keyed source gives false while a
// bundle clip of that name plays. Persistent comes before bundle-clip here, the reverse of
// FindAudio.
bool MgrAudio::IsAudioPlaying(const std::string& name) const {
  for (const Registry* map : {&KeyedSources, &PersistentSources, &ClipSources})
    if (Source* s = Alive(*map, name)) return s->isPlaying();
  return false;
}

MgrAudio::Source* MgrAudio::PlayRandomAudio(const std::vector<std::string>& names, bool keyed) {
  if (names.empty()) {
    eng::Log::Warning("PlayRandomAudio: no clip names to choose from");
    return nullptr;
  }
  const std::string& pick = eng::Random::Pick(names);
  return keyed ? PlayAudio(pick, true, 1.f, 1.f) : PlayMultAudio(pick, 1, 1, false);
}

// ---------------------------------------------------------------- one-shot

MgrAudio::Source* MgrAudio::PlayMultAudio(const std::string& name, float volume, float pitch, bool exempt) {
  eng::AudioClipPtr clip = LoadClip(name);
  if (!clip) return nullptr;
  Source* source = exempt ? NewSource(kOneShotPrefix + name, AudioRoot, "Audio Root")
                          : NewSource(kOneShotPrefix + name, MultAudioRoot, "MultAudio Root");
  source->clip = clip;
  source->volume = exempt ? volume : Ratioed(volume);
  source->pitch = pitch;
  source->Play();
  // Several one-shots may share a name, so the timer holds the object itself. The reference is
  // empty if the scene took the object first.
  eng::Ref<eng::Object> obj(source->gameObject());
  Later(
      float(clip->length()),
      [obj](MgrAudio&) {
        try {
          if (obj) eng::Object::Destroy(obj.get());
        } catch (const std::exception& e) {
          eng::Log::Info(e.what());
        }
      },
      exempt);
  return source;
}

// ---------------------------------------------------------------- background

MgrAudio::Source* MgrAudio::PlayBgmAudio(const std::string& name, float volume) {
  eng::AudioClipPtr clip = LoadClip(name);
  if (!clip) return nullptr;
  // A dead entry also gives null and is then overwritten in place; there is no name list to keep
  // in step.
  Source* source = Alive(BgmSources, name);
  if (!source) {
    // A registered track that is still alive is reused, so the music does not restart.
    source = NewSource(kBgmPrefix + name, AudioRoot, "Audio Root");
    BgmSources[name] = SourceRef(source);
  }
  // Unlike PlayAudio, these settings are also applied to a reused track. The volume is taken as
  // given, without the ratio.
  source->clip = clip;
  source->loop = true;
  source->volume = volume;
  source->pitch = 1;
  if (!source->isPlaying()) source->Play();
  return source;
}

MgrAudio::Source* MgrAudio::FindBgmAudio(const std::string& name) const { return Alive(BgmSources, name); }

// ---------------------------------------------------------------- object-bound

MgrAudio::Source* MgrAudio::PlayObjectAudio(eng::Object* object, const std::string& name, bool loop, float volume,
                                            float pitch) {
  if (!object || object->destroyed()) {
    eng::Log::Warning("PlayObjectAudio: no object to play \"" + name + "\" on");
    return nullptr;
  }
  eng::AudioClipPtr clip = LoadClip(name);
  if (!clip) return nullptr;
  // A source already on the object is reused, so a second clip replaces the first instead of
  // playing beside it.
  Source* source = object->GetComponent<Source>();
  if (!source) {
    source = object->AddComponent<Source>();
    source->playOnAwake = false;
  }
  // The key is the object's name, not the clip's. Of several objects with one name, the first
  // living holder keeps the entry; the others still play but can't be found through the registry.
  const std::string key = object->name();
  auto it = ObjectSources.find(key);
  if (it == ObjectSources.end()) {
    ObjectSources[key] = SourceRef(source);
    ObjectNames.push_back(key);
  } else if (!it->second) {
    it->second = SourceRef(source);  // the first holder of the name is gone
  }
  source->clip = clip;
  source->loop = loop;
  source->volume = volume;
  source->pitch = pitch;
  source->Play();
  if (!loop) {
    // The object belongs to the caller, so the end of the clip destroys nothing: the source is
    // unregistered and its clip released. The weak pointer keeps the timer from holding the clip
    // in memory.
    SourceRef ref(source);
    std::weak_ptr<eng::AudioClip> played = clip;
    Later(
        float(clip->length()),
        [ref, key, played](MgrAudio& self) {
          if (!ref) return;
          // The entry may by now belong to another object of the same name, so it is dropped only
          // if it still points to this source.
          if (Alive(self.ObjectSources, key) == ref.get()) Forget(self.ObjectSources, &self.ObjectNames, key);
          // Let go of the clip unless a later looping play on this source uses it.
          if (ref->clip == played.lock() && !ref->loop) ref->clip.reset();
        },
        false);
  }
  return source;
}

MgrAudio::Source* MgrAudio::PlayRandomObjectAudio(eng::Object* object, const std::vector<std::string>& names,
                                                  bool loop) {
  if (names.empty()) {
    eng::Log::Warning("PlayRandomObjectAudio: no clip names to choose from");
    return nullptr;
  }
  return PlayObjectAudio(object, eng::Random::Pick(names), loop, 1, 1);
}

void MgrAudio::MuteObjectAudio(eng::Object* object, bool mute) {
  if (Source* s = FindObjectAudio(object)) s->mute = mute;
}

bool MgrAudio::IsObjectAudioPlaying(eng::Object* object) const {
  Source* s = FindObjectAudio(object);
  return s && s->isPlaying();
}

bool MgrAudio::IsObjectAudioMuted(eng::Object* object) const {
  Source* s = FindObjectAudio(object);
  return s && s->mute;
}

// Goes by the object's current name, so a rename after the play call hides its source from the
// mute and state queries.
MgrAudio::Source* MgrAudio::FindObjectAudio(eng::Object* object) const {
  return object ? Alive(ObjectSources, object->name()) : nullptr;
}

std::vector<MgrAudio::Source*> MgrAudio::ListObjectAudio() const {
  std::vector<Source*> out;
  for (const auto& name : ObjectNames)
    if (Source* s = Alive(ObjectSources, name)) out.push_back(s);
  return out;
}

// ---------------------------------------------------------------- joint

MgrAudio::Source* MgrAudio::PlayJointAudio(const std::string& key, const std::vector<std::string>& names,
                                           const std::vector<float>& gaps, OnReady onReady, float volume, float pitch) {
  // The end of a sequence doesn't free its key. It stays taken until RemoveJointAudio, the death
  // of the source or ClearAudioRegistry.
  if (auto it = JointSources.find(key); it != JointSources.end()) {
    if (it->second) return nullptr;
    Forget(JointSources, &JointNames, key);
  }
  Source* source = NewSource(kJointPrefix + key, AudioRoot, "Audio Root");
  JointSources[key] = SourceRef(source);
  JointNames.push_back(key);
  source->volume = Ratioed(volume);
  source->pitch = pitch;
  source->Play();
  StartRoutine(JointSequence(SourceRef(source), names, gaps));
  if (onReady) onReady(source);
  return source;
}

// The parameters are copies because the routine goes on after PlayJointAudio has returned;
// references to the caller's vectors would dangle.
eng::Routine MgrAudio::JointSequence(SourceRef source, std::vector<std::string> names, std::vector<float> gaps) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Checked again after each wait, as the source may have been removed meanwhile. A missing clip
    // also ends the sequence and the later names are not played.
    if (!source) co_return;
    eng::AudioClipPtr clip = LoadClip(names[i]);
    if (!clip) co_return;
    eng::Log::Info(eng::Format("i: {0} clipName: {1},time:{2}", i, clip->clipName(), eng::Time::time()));
    source->clip = clip;
    source->Play();
    // A gap list shorter than the names counts as 0 from there on. With clips of 2 s and 3 s and
    // gaps {0.5}, the second starts at 2.5 s and the routine ends at 5.5 s.
    float gap = i < gaps.size() ? gaps[i] : 0.f;
    co_await eng::WaitSeconds{float(clip->length()) + gap};
  }
  eng::Log::Info(eng::Format("{0}", eng::Time::time()));
}

// Doesn't cancel the routine itself, which ends once it wakes from its wait and finds the source
// gone.
void MgrAudio::RemoveJointAudio(const std::string& key) { RemoveEntry(JointSources, &JointNames, key, kJointPrefix); }

// ---------------------------------------------------------------- bundle clip

void MgrAudio::PlayBundleAudio(const std::string& name, OnReady onReady, bool loop, float volume) {
  if (loop) {
    Source* s = Alive(ClipSources, name);
    // A loop that is already playing is left as it is, and onReady is not called.
    if (s && s->isPlaying()) return;
  }
  App* app = App::Instance();
  if (app && app->_AssetType == AssetSource::Bundle) {
    MgrBundle* bundles = App::GetBundle();
    if (!bundles) return;
    eng::Ref<MgrAudio> self(this);
    // Everything is captured by value, since the asset may arrive after this call has returned and
    // its arguments are gone.
    auto delivered = [self, onReady, name, loop, volume](eng::AssetPtr asset) {
      if (self) self->PlayClipAudio(asset, onReady, name, loop, volume);
    };
    StartRoutine(bundles->LoadAssetAsync(eng::BundleNameFor(name), name, delivered, true));
  } else {
    MgrResource* resources = App::GetResource();
    // A failed load is not reported here: the null asset travels on to PlayClipAudio, which warns
    // if it has to create a source from it.
    eng::AssetPtr asset = resources ? resources->LoadResource("BundleAudios/" + name, ResourceCategory::Root) : nullptr;
    auto play = [asset, onReady, name, loop, volume](MgrAudio& self) {
      self.PlayClipAudio(asset, onReady, name, loop, volume);
    };
    // The play step waits 0.1 s of real time, so the caller can't expect a registered source or an
    // onReady call on return.
    Later(0.1f, play, true);
  }
}

void MgrAudio::PlayRandomBundleAudio(const std::vector<std::string>& names, OnReady onReady, bool loop) {
  if (names.empty()) {
    eng::Log::Warning("PlayRandomBundleAudio: no clip names to choose from");
    return;
  }
  PlayBundleAudio(eng::Random::Pick(names), std::move(onReady), loop, 1);
}

MgrAudio::Source* MgrAudio::PlayClipAudio(const eng::AssetPtr& asset, OnReady onReady, const std::string& name,
                                          bool loop, float volume) {
  Source* source = nullptr;
  // For a live entry the asset, loop and volume arguments are not used.
  if (auto it = ClipSources.find(name); it != ClipSources.end()) {
    if (!it->second) {
      Forget(ClipSources, &ClipNames, name);
      return PlayClipAudio(asset, std::move(onReady), name, loop, volume);
    }
    source = it->second.get();
    if (!source->isPlaying()) source->Play();
  } else {
    // Null both for a missing asset and for one that is not an audio clip.
    auto loaded = std::dynamic_pointer_cast<eng::AudioClip>(asset);
    if (!loaded) {
      eng::Log::Warning("There is no this audio clip : " + name);
      return nullptr;
    }
    // Holds the loaded asset until RemoveNow or ClearAudioRegistry drops it.
    ClipAssets[name] = asset;
    // Our own copy, so the bundle's asset can be let go while this plays.
    auto clip = std::make_shared<eng::AudioClip>(*loaded);
    source = NewSource(kKeyedPrefix + name, AudioRoot, "Audio Root");
    ClipSources[name] = SourceRef(source);
    ClipNames.push_back(name);
    source->clip = clip;
    source->loop = loop;
    source->volume = Ratioed(volume);
    source->Play();
    if (!loop) RemoveAudioLater(name, float(clip->length()), false);
  }
  if (onReady) onReady(source);
  return source;
}

// ---------------------------------------------------------------- persistent

MgrAudio::Source* MgrAudio::PlayPersistentAudio(const std::string& name, bool loop, float volume, float pitch) {
  if (auto it = PersistentSources.find(name); it != PersistentSources.end()) {
    if (!it->second) {
      Forget(PersistentSources, &PersistentNames, name);
      return PlayPersistentAudio(name, loop, volume, pitch);
    }
    Source* source = it->second.get();
    if (!source->isPlaying()) source->Play();
    return source;
  }
  eng::AudioClipPtr clip = LoadClip(name);
  if (!clip) return nullptr;
  // Created without a parent instead of through NewSource, because anything under "Audio Root"
  // would die with the scene.
  eng::Object* obj = eng::Object::Create(kKeyedPrefix + name);
  obj->DontDestroyOnLoad();
  auto* source = obj->AddComponent<Source>();
  source->playOnAwake = false;
  PersistentSources[name] = SourceRef(source);
  PersistentNames.push_back(name);
  source->clip = clip;
  source->loop = loop;
  source->volume = Ratioed(volume);
  source->pitch = pitch;
  source->Play();
  if (!loop) RemoveAudioLater(name, float(clip->length()), true);
  return source;
}

// ---------------------------------------------------------------- removal

void MgrAudio::RemoveAudioLater(const std::string& name, float delay, bool persistent) {
  // While the game is slowed or paused, removals still follow the clock the sound plays on.
  bool realTime = eng::Time::timeScale() != 1.f;
  // A persistent sound outlives the scene change that drops the tool service's calls, so
  // its removal waits on this service instead.
  if (persistent)
    StartRoutine(RemovePersistentLater(name, delay, realTime));
  else
    Later(
        delay, [name](MgrAudio& self) { self.RemoveNow(name, false); }, realTime);
}

// The clock was chosen when the removal was scheduled; a later change of the time scale doesn't
// switch it.
eng::Routine MgrAudio::RemovePersistentLater(std::string name, float delay, bool realTime) {
  if (realTime)
    co_await eng::WaitRealSeconds{delay};
  else
    co_await eng::WaitSeconds{delay};
  RemoveNow(name, true);
}

void MgrAudio::RemoveNow(const std::string& name, bool persistent) {
  if (persistent) {
    RemoveEntry(PersistentSources, &PersistentNames, name, kKeyedPrefix);
    return;
  }
  // One name can stand in several registries, and all three kinds go together: the end of a keyed
  // clip also removes a background track registered under the same name.
  RemoveEntry(KeyedSources, &KeyedNames, name, kKeyedPrefix);
  RemoveEntry(BgmSources, nullptr, name, kBgmPrefix);
  // Our hold on the asset must go before UnloadUnused runs, or the asset would still count as
  // used.
  bool hadClip = ClipAssets.erase(name) > 0;
  // RemoveEntry has to stand on the left of the ||. The other way round, a true hadClip would skip
  // it and leave the source registered.
  if (RemoveEntry(ClipSources, &ClipNames, name, kKeyedPrefix) || hadClip)
    eng::Engine::Get().resources().UnloadUnused();
}

// ---------------------------------------------------------------- global operations

void MgrAudio::PauseAllAudio(AudioSets also) {
  ForEachSource(also, [](Source& s) { s.Pause(); });
}

void MgrAudio::ResumeAllAudio(AudioSets also) {
  ForEachSource(also, [](Source& s) { s.Play(); });
}

// Stopped sources stay registered, so ResumeAllAudio can start them again.
void MgrAudio::StopAllAudio(AudioSets also) {
  ForEachSource(also, [](Source& s) { s.Stop(); });
}

void MgrAudio::MuteAllAudio(bool mute, AudioSets also) {
  ForEachSource(also, [mute](Source& s) { s.mute = mute; });
}

void MgrAudio::SyncAudioPitch(bool normal, AudioSets also) {
  // At a time scale of 0.5 each visited source gets pitch 0.5. Going back to normal sets 1, not
  // the pitch the source was created with, so a custom 1.2 is lost.
  float pitch = normal ? 1.f : eng::Time::timeScale();
  ForEachSource(also, [pitch](Source& s) { s.pitch = pitch; });
}

// The persistent registry is left out on purpose of its lifetime: those sources outlive the scene.
// Maps and lists are emptied together, since a name left in a list would be added again by the
// next play and then visited twice. Removal timers still pending find no entry and do nothing to
// it.
void MgrAudio::ClearAudioRegistry() {
  ClipAssets.clear();
  ObjectSources.clear();
  JointSources.clear();
  KeyedSources.clear();
  KeyedNames.clear();
  ClipSources.clear();
  ClipNames.clear();
  JointNames.clear();
  ObjectNames.clear();
  BgmSources.clear();
}

}  // namespace ft
