/*
 * Holds the fixed table that ties a clip's name and folder to its format, length, loop flag, peak
 * level and recipe function. AllClips builds the table on first use and hands out the same vector
 * from then on, and FindClip searches it from top to bottom. The four music loops are listed in
 * both folders with the same recipe and length, so a change to one of those rows usually needs the
 * same change in its twin.
 */
#include "tools/clipsynth/ClipList.h"

namespace clipsynth {

namespace {
// One-letter aliases keep the rows below narrow enough to read as columns.
constexpr ClipFormat W = ClipFormat::Wav;
constexpr ClipFormat O = ClipFormat::Ogg;
constexpr const char* A = "Audios";
constexpr const char* B = "BundleAudios";
}  // namespace

// Music is Ogg Vorbis (long, kept small); everything else is 16-bit mono WAV.
// The music loops are also in BundleAudios/ for the bundle-clip path.
const std::vector<ClipEntry>& AllClips() {
  // A function-local static is built once, on the first call, and lives until the program ends, so
  // references and the pointers from FindClip stay valid. The length of a music loop also sets its
  // tempo, because Render divides it by the number of steps: 12.8 seconds over the 64 steps of
  // TitleLoop gives 0.2 seconds per eighth note, and a longer clip would play slower.
  static const std::vector<ClipEntry> clips = {
      // name                      folder fmt  seconds loop   peak  recipe
      // start-up screens
      {"welcome", A, O, 5.2, false, 0.70f, WelcomeJingle},
      {"logo_braking", A, W, 1.4, false, 0.80f, LogoBraking},
      {"logo_horn", A, W, 0.55, false, 0.80f, LogoHorn},
      {"kolvanir_idea", A, W, 0.7, false, 0.75f, IdeaDing},
      {"kolvanir_aha", A, W, 0.6, false, 0.85f, Aha},
      {"kolvanir_water", A, W, 0.6, false, 0.75f, SmallSplash},
      {"kolvanir_new_brand", A, W, 1.5, false, 0.75f, NewBrand},
      {"kolvanir_end", A, W, 0.5, false, 0.75f, EndPop},
      // title and fire station
      {"fire_station_ring_short", A, W, 2.2, false, 0.75f, FireBell},
      {"short_retro-game_0015", A, O, 3.2, false, 0.70f, StationJingle},
      {"loop1_2_retro-game", A, O, 12.8, true, 0.65f, TitleLoop},
      // buttons
      {"button_press", A, W, 0.15, false, 0.80f, ButtonPress},
      // driving
      {"engine_loop_high", A, W, 1.0, true, 0.70f, EngineLoop},
      {"firetruck_loop", A, W, 2.0, true, 0.55f, SirenLoop},
      {"car_brake", A, W, 0.8, false, 0.75f, BrakeSqueal},
      {"car_horn_1", A, W, 0.5, false, 0.80f, HornSingle},
      {"car_horn_2", A, W, 0.6, false, 0.80f, HornDouble},
      {"car_horn_3", A, W, 0.5, false, 0.80f, HornToy},
      {"car_horn_4", A, W, 0.7, false, 0.80f, HornTruck},
      {"car_horn_10", A, W, 1.3, false, 0.80f, HornAir},
      {"cartoon_jump_1", A, W, 0.4, false, 0.75f, JumpWhistle},
      {"cartoon_jump_2", A, W, 0.45, false, 0.75f, JumpBoing},
      {"dino_jump", A, W, 0.35, false, 0.85f, DinoHup},
      {"car_truck_lading", A, W, 0.5, false, 0.85f, Landing},
      {"spring_boing", A, W, 0.8, false, 0.80f, SpringBoing},
      {"water_2", A, W, 0.7, false, 0.75f, Splash},
      {"water-drop-hitting", A, W, 0.35, false, 0.75f, DropPlop},
      {"bump_hit_1", A, W, 0.3, false, 0.85f, BumpSoft},
      {"bump_hit_2", A, W, 0.4, false, 0.85f, BumpRattle},
      // mechanisms
      {"switch_plastic", A, W, 0.15, false, 0.75f, SwitchPlastic},
      {"rotate_up", A, W, 0.6, false, 0.70f, RotateUp},
      {"rotate_down", A, W, 0.6, false, 0.70f, RotateDown},
      {"bridge_change", A, W, 1.2, false, 0.80f, BridgeCreak},
      {"machine-move-loop", A, W, 1.0, true, 0.55f, MachineLoop},
      {"loop5_retro-game", A, O, 12.0, true, 0.65f, MechanismLoop},
      {"loop6_retro-game", A, O, 11.2, true, 0.65f, DinoParadeLoop},
      // fire fighting
      {"fire-extinguish_loop", A, W, 2.0, true, 0.45f, SprayLoop},
      {"fire_out", A, W, 0.9, false, 0.70f, FireOut},
      {"indextouch", A, W, 0.45, false, 0.70f, Sparkle},
      {"level-complete_01", A, O, 2.8, false, 0.70f, LevelComplete},
      {"loop6_4_5_retro-game", A, O, 9.6, true, 0.65f, FireFightLoop},
      {"end_cheers", A, W, 2.6, false, 0.80f, Cheers},
      {"coin_magic", A, W, 0.8, false, 0.70f, CoinMagic},
      {"milestone_1", A, W, 1.6, false, 0.70f, Milestone},
      // characters
      {"m_aha_1", A, W, 0.55, false, 0.85f, Aha1},
      {"m_aha_2", A, W, 0.6, false, 0.85f, Aha2},
      {"m_aha_3", A, W, 0.55, false, 0.85f, Aha3},
      {"m_aha_6", A, W, 0.8, false, 0.85f, Aha6},
      {"m_aha_7", A, W, 0.9, false, 0.85f, Aha7},
      {"cute_dino_01", A, W, 0.8, false, 0.85f, CuteDino},
      // long music for the bundle-clip path
      {"loop1_2_retro-game", B, O, 12.8, true, 0.65f, TitleLoop},
      {"loop5_retro-game", B, O, 12.0, true, 0.65f, MechanismLoop},
      {"loop6_retro-game", B, O, 11.2, true, 0.65f, DinoParadeLoop},
      {"loop6_4_5_retro-game", B, O, 9.6, true, 0.65f, FireFightLoop},
  };
  return clips;
}

const ClipEntry* FindClip(const std::string& name, const std::string& folder) {
  // The folder has to match too, since a name such as "loop5_retro-game" has one row in "Audios"
  // and one in "BundleAudios". The comparison is by exact text, including case.
  for (const ClipEntry& c : AllClips())
    if (name == c.name && folder == c.folder) return &c;
  // A miss is a null pointer, not an error, so the caller has to test for it.
  return nullptr;
}

}  // namespace clipsynth
