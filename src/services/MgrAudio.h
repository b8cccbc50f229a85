#pragma once
// Every sound of the game, by clip name. No pooling: each request makes its own
// object with one AudioSource; named registries let later requests find, restart,
// stop, pause or mute what was made. Scene-bound sources live under the per-scene
// objects "Audio Root" and "MultAudio Root" and die with the scene; the registries
// are forgotten at each scene change (ClearAudioRegistry). Only persistent sources survive.
#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace ft {

class MgrAudio : public eng::Component {
  FT_COMPONENT(MgrAudio, eng::Component)
 public:
  using Source = eng::AudioSource;
  using SourceRef = eng::Ref<eng::AudioSource>;
  using OnReady = std::function<void(eng::AudioSource*)>;
  using Registry = std::map<std::string, SourceRef>;

  /// Parent of keyed, background, joint and bundle-clip sources (and exempt one-shots).
  static eng::Ref<eng::Object> AudioRoot;
  /// Parent of the one-shot sources the global operations walk.
  static eng::Ref<eng::Object> MultAudioRoot;

  /// Global volume factor for new sources while UseVolumeRatio is on.
  float VolumeRatio = 0.25f;

  Registry KeyedSources, ObjectSources, BgmSources, JointSources, ClipSources, PersistentSources;
  std::map<std::string, eng::AssetPtr> ClipAssets;
  /// Insertion order of the registries above; walks go through these.
  std::vector<std::string> KeyedNames, ClipNames, ObjectNames, JointNames, PersistentNames;

  bool UseVolumeRatio() const { return useVolumeRatio_; }
  /// Rescales the live sources when the value changes.
  void UseVolumeRatio(bool on);
  /// Multiplies (on) or divides (off) the volume of every one-shot, keyed, bundle-clip,
  /// persistent and joint source by VolumeRatio.
  void ApplyVolumeRatio(bool on);

  // ---- keyed: one live source per name ----
  Source* PlayAudio(const std::string& name, bool loop = false, float volume = 1, float pitch = 1,
                    OnReady onReady = nullptr, bool bypassRatio = false);
  /// (name, volume[, bypassRatio]): not looping, pitch 1.
  template <class V>
  requires(std::is_arithmetic_v<V> && !std::same_as<V, bool>) Source* PlayAudio(const std::string& name, V volume,
                                                                                bool bypassRatio = false) {
    return PlayAudio(name, false, float(volume), 1.f, nullptr, bypassRatio);
  }
  /// (name, loop, volume, bypassRatio), pitch 1.
  template <class B>
  requires std::same_as<B, bool> Source* PlayAudio(const std::string& name, bool loop, float volume, B bypassRatio) {
    return PlayAudio(name, loop, volume, 1.f, nullptr, bool(bypassRatio));
  }
  /// Stops the keyed and the bundle-clip source of that name; both stay registered.
  void StopAudio(const std::string& name);
  void PauseAudio(const std::string& name);
  /// Keyed, else bundle-clip, else persistent source of that name; null if none.
  Source* FindAudio(const std::string& name) const;
  /// Playing state of the keyed, else persistent, else bundle-clip source; false if none.
  bool IsAudioPlaying(const std::string& name) const;
  /// One name picked uniformly: keyed looping play, or a one-shot.
  Source* PlayRandomAudio(const std::vector<std::string>& names, bool keyed);

  // ---- one-shot: a new source per call, destroyed after the clip's length ----
  /// An exempt one-shot sits under AudioRoot (outside every global operation), ignores
  /// the ratio and times its end in real time, so it finishes while the game is paused.
  Source* PlayMultAudio(const std::string& name, float volume = 1, float pitch = 1, bool exempt = false);

  // ---- background track ----
  Source* PlayBgmAudio(const std::string& name, float volume);
  Source* FindBgmAudio(const std::string& name) const;

  // ---- object-bound: the caller's own object carries the source ----
  Source* PlayObjectAudio(eng::Object* object, const std::string& name, bool loop, float volume = 1, float pitch = 1);
  Source* PlayRandomObjectAudio(eng::Object* object, const std::vector<std::string>& names, bool loop);
  void MuteObjectAudio(eng::Object* object, bool mute);
  bool IsObjectAudioPlaying(eng::Object* object) const;
  bool IsObjectAudioMuted(eng::Object* object) const;
  Source* FindObjectAudio(eng::Object* object) const;
  std::vector<Source*> ListObjectAudio() const;

  // ---- joint: clips one after another on one source ----
  /// Each clip plays for its length plus gaps[i] seconds of game time. Null (and nothing
  /// happens) while the key's source is still alive.
  Source* PlayJointAudio(const std::string& key, const std::vector<std::string>& names, const std::vector<float>& gaps,
                         OnReady onReady = nullptr, float volume = 1, float pitch = 1);
  void RemoveJointAudio(const std::string& key);

  // ---- bundle clip: long, rare sounds from bundles (or "BundleAudios/" in the build) ----
  void PlayBundleAudio(const std::string& name, OnReady onReady = nullptr, bool loop = false, float volume = 1);
  template <class V>
  requires(std::is_arithmetic_v<V> && !std::same_as<V, bool>) void PlayBundleAudio(const std::string& name, V volume) {
    PlayBundleAudio(name, nullptr, false, float(volume));
  }
  void PlayBundleAudio(const std::string& name, bool loop, float volume) {
    PlayBundleAudio(name, nullptr, loop, volume);
  }
  void PlayRandomBundleAudio(const std::vector<std::string>& names, OnReady onReady, bool loop);
  /// Plays a loaded clip asset as the bundle clip `name`.
  Source* PlayClipAudio(const eng::AssetPtr& asset, OnReady onReady, const std::string& name, bool loop, float volume);

  // ---- persistent: top level, survives scene changes and ClearAudioRegistry ----
  Source* PlayPersistentAudio(const std::string& name, bool loop = false, float volume = 1, float pitch = 1);

  /// After `delay` seconds (real time while the time scale is not 1) destroys and
  /// unregisters the keyed, background and bundle-clip entries of `name`, or with
  /// `persistent` the persistent entry.
  void RemoveAudioLater(const std::string& name, float delay, bool persistent);

  // ---- global operations over every one-shot and keyed source, plus the sets asked for ----
  /// The registries a global operation reaches besides the one-shot and keyed sources,
  /// named at the call: SyncAudioPitch(true, {.object = true, .joint = true}).
  struct AudioSets {
    bool bundle = false, persistent = false, object = false, joint = false;
  };
  void PauseAllAudio(AudioSets also);
  /// Starts each source again; a paused one continues.
  void ResumeAllAudio(AudioSets also);
  void StopAllAudio(AudioSets also);
  void MuteAllAudio(bool mute, AudioSets also);
  /// Pitch 1 when `normal`, else the game's time scale.
  void SyncAudioPitch(bool normal, AudioSets also);
  // The same, flag by flag, as views and scripts call them.
  void PauseAllAudio(bool withBundle = false, bool withPersistent = false) {
    PauseAllAudio(AudioSets{.bundle = withBundle, .persistent = withPersistent});
  }
  void ResumeAllAudio(bool withBundle = false, bool withPersistent = false) {
    ResumeAllAudio(AudioSets{.bundle = withBundle, .persistent = withPersistent});
  }
  void StopAllAudio(bool withBundle = false, bool withPersistent = false) {
    StopAllAudio(AudioSets{.bundle = withBundle, .persistent = withPersistent});
  }
  void MuteAllAudio(bool mute, bool withBundle = false, bool withPersistent = false) {
    MuteAllAudio(mute, AudioSets{.bundle = withBundle, .persistent = withPersistent});
  }
  void SyncAudioPitch(bool normal, bool withBundle = false, bool withPersistent = false, bool withObject = false,
                      bool withJoint = false) {
    SyncAudioPitch(normal, AudioSets{.bundle = withBundle,
                                     .persistent = withPersistent,
                                     .object = withObject,
                                     .joint = withJoint});
  }

  /// Forgets every scene-bound registration (scene changes); neither stops nor destroys.
  void ClearAudioRegistry();

  static void Describe(eng::TypeBuilder<MgrAudio>& t);

 private:
  /// Every one-shot and keyed source, then those of the sets in `also`.
  void ForEachSource(AudioSets also, const std::function<void(Source&)>& fn);
  float Ratioed(float volume) const { return useVolumeRatio_ ? volume * VolumeRatio : volume; }
  eng::AudioClipPtr LoadClip(const std::string& name) const;
  Source* NewSource(const std::string& objectName, eng::Ref<eng::Object>& root, const char* rootName);
  static void Forget(Registry& map, std::vector<std::string>* names, const std::string& name);
  /// Destroys the entry's object when it carries `prefix`, else only its source; true if there was an entry.
  static bool RemoveEntry(Registry& map, std::vector<std::string>* names, const std::string& name,
                          const std::string& prefix);
  void RemoveNow(const std::string& name, bool persistent);
  eng::Routine RemovePersistentLater(std::string name, float delay, bool realTime);
  void Later(float seconds, std::function<void(MgrAudio&)> action, bool realTime);
  eng::Routine JointSequence(SourceRef source, std::vector<std::string> names, std::vector<float> gaps);

  bool useVolumeRatio_ = false;
};

}  // namespace ft
