#pragma once
// Every clip the game plays, by its exact name, and how it is made.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/clipsynth/Dsp.h"

namespace clipsynth {

enum class ClipFormat { Wav, Ogg };

/// Makes the raw sound of a clip `seconds` long (before levelling and edge treatment).
using Recipe = Buf (*)(double seconds, Rng& rng);

struct ClipEntry {
  const char* name;    // as the game asks for it: "button_press", "fire-extinguish_loop"
  const char* folder;  // resource folder: "Audios" (looked up by name) or "BundleAudios"
  ClipFormat format;
  double seconds;  // exact length
  bool loop;       // loops must wrap without a seam
  float peak;      // highest sample, fraction of full scale (always <= 0.9)
  Recipe make;

  std::string FileName() const { return std::string(name) + (format == ClipFormat::Wav ? ".wav" : ".ogg"); }
  std::string RelativePath() const { return std::string(folder) + "/" + FileName(); }
};

/// The whole set, in a fixed order.
const std::vector<ClipEntry>& AllClips();
const ClipEntry* FindClip(const std::string& name, const std::string& folder = "Audios");

// Recipes (Sounds.cpp, Voices.cpp, Music.cpp).
Buf ButtonPress(double s, Rng& r);
Buf SwitchPlastic(double s, Rng& r);
Buf HornSingle(double s, Rng& r);
Buf HornDouble(double s, Rng& r);
Buf HornToy(double s, Rng& r);
Buf HornTruck(double s, Rng& r);
Buf HornAir(double s, Rng& r);
Buf LogoHorn(double s, Rng& r);
Buf BrakeSqueal(double s, Rng& r);
Buf LogoBraking(double s, Rng& r);
Buf EngineLoop(double s, Rng& r);
Buf SirenLoop(double s, Rng& r);
Buf MachineLoop(double s, Rng& r);
Buf SprayLoop(double s, Rng& r);
Buf FireOut(double s, Rng& r);
Buf Splash(double s, Rng& r);
Buf SmallSplash(double s, Rng& r);
Buf DropPlop(double s, Rng& r);
Buf SpringBoing(double s, Rng& r);
Buf JumpWhistle(double s, Rng& r);
Buf JumpBoing(double s, Rng& r);
Buf Landing(double s, Rng& r);
Buf BumpSoft(double s, Rng& r);
Buf BumpRattle(double s, Rng& r);
Buf RotateUp(double s, Rng& r);
Buf RotateDown(double s, Rng& r);
Buf BridgeCreak(double s, Rng& r);
Buf FireBell(double s, Rng& r);
Buf Sparkle(double s, Rng& r);
Buf CoinMagic(double s, Rng& r);
Buf Milestone(double s, Rng& r);
Buf IdeaDing(double s, Rng& r);
Buf NewBrand(double s, Rng& r);
Buf EndPop(double s, Rng& r);

Buf DinoHup(double s, Rng& r);
Buf Aha(double s, Rng& r);
Buf Aha1(double s, Rng& r);
Buf Aha2(double s, Rng& r);
Buf Aha3(double s, Rng& r);
Buf Aha6(double s, Rng& r);
Buf Aha7(double s, Rng& r);
Buf CuteDino(double s, Rng& r);
Buf Cheers(double s, Rng& r);

Buf WelcomeJingle(double s, Rng& r);
Buf StationJingle(double s, Rng& r);
Buf LevelComplete(double s, Rng& r);
Buf TitleLoop(double s, Rng& r);
Buf MechanismLoop(double s, Rng& r);
Buf DinoParadeLoop(double s, Rng& r);
Buf FireFightLoop(double s, Rng& r);

}  // namespace clipsynth
