// Chiptune jingles and music loops: pulse-wave melodies, triangle bass, noise drums.
// Patterns are written one token per eighth note: a note ("C5", "F#4", "Bb3"), "-" to
// hold the previous note, "." for a rest; drums use "k" kick, "s" snare, "h" hat.
// Shorter tracks repeat to the length of the longest one.
#include <sstream>
#include <stdexcept>
#include <string>

#include "tools/clipsynth/ClipList.h"

namespace clipsynth {

namespace {

// The pulse names give the share of the cycle spent high, in percent, with 12 standing for 12.5.
// Drums tracks hold drum letters instead of notes and never reach Note or Midi.
enum class Wave { Pulse12, Pulse25, Pulse50, Triangle, Drums };

struct Track {
  Wave wave;
  float gain;
  std::string pattern;
};

struct Song {
  std::vector<Track> tracks;
  double stepSeconds = 0;  // 0: loops fit their steps into the clip length
};

// Splits on any run of white space, so the double spaces between bars are only for the reader. An
// empty pattern gives an empty list, which Render skips.
std::vector<std::string> Tokens(const std::string& pattern) {
  std::istringstream in(pattern);
  std::vector<std::string> out;
  std::string t;
  while (in >> t) out.push_back(t);
  return out;
}

int Midi(const std::string& tok) {
  // Semitones above C, indexed by letter from A. The octave number changes at C, which is why A
  // and B have the highest values.
  static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (tok.size() < 2 || tok[0] < 'A' || tok[0] > 'G') throw std::runtime_error("bad note \"" + tok + "\"");
  int semis = base[tok[0] - 'A'];
  size_t i = 1;
  if (tok[i] == '#')
    ++semis, ++i;
  else if (tok[i] == 'b')
    --semis, ++i;
  // What follows the letter and sign must be a number, and std::stoi throws if it is missing. "A4"
  // gives 12 * 5 + 9 = 69, and "Bb3" gives 12 * 4 + 11 - 1 = 58.
  int octave = std::stoi(tok.substr(i));
  return 12 * (octave + 1) + semis;
}

/// One note: attack, a slight decay to a sustain level, release after its length.
Buf Note(Wave wave, double hz, double len) {
  // The buffer is longer than the note by this tail, so a note runs on a little past the length it
  // was asked for.
  const double release = wave == Wave::Triangle ? 0.03 : 0.06;
  Buf b = Silence(len + release);
  Phase p, vib;
  double duty = wave == Wave::Pulse12 ? 0.125 : wave == Wave::Pulse25 ? 0.25 : 0.5;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Seconds(i);
    double f = hz;
    // Vibrato sets in after 0.18 seconds, so short notes stay straight. It is 0.4 percent deep,
    // under 2 Hz either way at A4, and its phase starts at zero so the pitch does not jump when it
    // begins.
    if (t > 0.18 && wave != Wave::Triangle) f *= 1 + 0.004 * SineWave(vib.Step(5.5));
    double ph = p.Step(f);
    double w = wave == Wave::Triangle ? TriWave(ph) : SquareWave(ph, f / kRate, duty);
    // A 4 ms ramp from zero avoids a click at the start.
    double env = std::min(1.0, t / 0.004);
    if (wave != Wave::Triangle)
      env *= (0.7 + 0.3 * std::exp(-t / 0.08)) * std::exp(-t / 1.5);  // long notes fade like a plucked chip voice
    // Falls in a straight line from the level reached at len to zero at the end of the buffer; the
    // lower bound keeps rounding from turning the gain negative.
    if (t > len) env *= std::max(0.0, 1 - (t - len) / release);
    b[i] = float(w * env);
  }
  return b;
}

// An unknown letter gives an empty buffer, which MixAt adds as nothing, so a typing slip in a drum
// pattern is silent where a bad note throws. Snare and hat draw from r but the kick does not, so
// adding a snare or hat changes the noise of the hits rendered after it.
Buf Drum(char kind, Rng& r) {
  Buf b;
  if (kind == 'k') {
    b = Silence(0.18);
    Phase p;
    for (size_t i = 0; i < b.size(); ++i) {
      double t = Seconds(i);
      // The pitch drops from 135 Hz towards 45 Hz within a few hundredths of a second, which gives
      // the beat its thump.
      b[i] = float(SineWave(p.Step(45 + 90 * std::exp(-t / 0.02))) * Pluck(t, 0.001, 0.06));
    }
  } else if (kind == 's') {
    b = Silence(0.15);
    Biquad bp;
    bp.BandPass(1800, 0.8);
    Phase p;
    for (size_t i = 0; i < b.size(); ++i) {
      double t = Seconds(i);
      b[i] =
          float(bp.Run(r.Noise()) * 1.4 * Pluck(t, 0.001, 0.05) + SineWave(p.Step(190)) * 0.4 * Pluck(t, 0.001, 0.03));
    }
  } else if (kind == 'h') {
    b = Silence(0.05);
    OnePoleHP hp;
    hp.SetCutoff(6000);
    for (size_t i = 0; i < b.size(); ++i) b[i] = float(hp.Run(r.Noise()) * 0.5 * Pluck(Seconds(i), 0.0005, 0.012));
  }
  return b;
}

// Splits the patterns into tokens, finds the step length, then mixes track after track into one
// buffer of the exact clip length. The tracks are simply added, so the sum may pass full scale and
// still needs levelling afterwards.
Buf Render(const Song& song, double seconds, bool loop, Rng& r) {
  size_t steps = 0;
  std::vector<std::vector<std::string>> toks;
  for (auto& t : song.tracks) {
    toks.push_back(Tokens(t.pattern));
    steps = std::max(steps, toks.back().size());
  }
  // A jingle has a fixed step and needs spare time at the end: 32 steps of 0.15 fill 4.8 of the
  // 5.2 seconds of "welcome". A loop must fill its clip exactly, or the beat would stumble at the
  // seam.
  double step = song.stepSeconds > 0 ? song.stepSeconds : seconds / double(steps);
  Buf out = Silence(seconds);
  for (size_t ti = 0; ti < song.tracks.size(); ++ti) {
    const Track& tr = song.tracks[ti];
    const auto& tk = toks[ti];
    // Guards the remainder operations below against dividing by zero.
    if (tk.empty()) continue;
    // Runs to the longest track's step count, and the remainder restarts shorter patterns: 8 drum
    // tokens play eight times in a 64-step loop. A length that does not divide the total is cut
    // off in its last round.
    for (size_t s = 0; s < steps; ++s) {
      const std::string& tok = tk[s % tk.size()];
      // A hold was already counted by the note before it, so here it is passed over like a rest. A
      // hold straight after a rest is therefore silent.
      if (tok == "-" || tok == ".") continue;
      double at = s * step;
      if (tr.wave == Wave::Drums) {
        // Letters written together in one token, such as "kh", are struck at the same moment.
        for (char c : tok) MixAt(out, Drum(c, r), at, tr.gain, loop);
        continue;
      }
      // Counts the holds that follow. "C5 - - -" at 0.15 seconds a step gives held = 4 and a note
      // of 4 * 0.15 * 0.92 = 0.552 seconds. The count stops at the last step, so a note cannot be
      // held from the end of a loop into its start.
      size_t held = 1;
      while (s + held < steps && tk[(s + held) % tk.size()] == "-") ++held;
      // The 0.92 starts the release before the next step, so repeated notes are heard as separate
      // strokes.
      Buf n = Note(tr.wave, NoteHz(Midi(tok)), held * step * 0.92);
      // In a loop the tail of a late note carries on at the start of the buffer; in a jingle it is
      // cut at the end.
      MixAt(out, n, at, tr.gain, loop);
    }
  }
  // Round off the edges of the pulse waves.
  OnePoleLP lp;
  // The filter starts from rest. A jingle can begin that way, but a loop would jump at the seam,
  // so it goes through RunCircular.
  lp.SetCutoff(7000);
  if (loop)
    RunCircular(out, [&](double x) { return lp.Run(x); });
  else
    for (float& x : out) x = float(lp.Run(x));
  return out;
}

}  // namespace

Buf WelcomeJingle(double s, Rng& r) {
  Song song;
  song.stepSeconds = 0.15;
  song.tracks = {
      {Wave::Pulse25, 0.5f, "C5 E5 G5 C6 - - G5 - A5 G5 E5 G5 C6 - - - D6 - B5 - G5 - D6 - E6 - - - - - - -"},
      {Wave::Pulse12, 0.2f, "E4 - - - - - - - F4 - - - E4 - - - D4 - - - - - - - G4 - - - - - - -"},
      {Wave::Pulse12, 0.2f, "G4 - - - - - - - A4 - - - G4 - - - G4 - - - F4 - - - C5 - - - - - - -"},
      {Wave::Triangle, 0.6f, "C3 - - - G2 - - - F2 - - - C3 - - - G2 - - - G2 - - - C3 - - - - - - -"},
      {Wave::Drums, 0.5f, "k . h . s . h . k . h . s . h . k . h . s . h . k . . . . . . ."},
  };
  return Render(song, s, false, r);
}

Buf StationJingle(double s, Rng& r) {
  Song song;
  // 24 steps of 0.12 take 2.88 of the 3.2 seconds in the clip table. A longer pattern needs a
  // longer clip, or its last notes are dropped.
  song.stepSeconds = 0.12;
  song.tracks = {
      {Wave::Pulse25, 0.5f, "G4 C5 E5 G5 - E5 G5 - A5 G5 A5 B5 C6 - - - - - - - . . . ."},
      {Wave::Pulse12, 0.2f, "E4 - - - - - - - F4 - - - E4 - - - - - - - . . . ."},
      {Wave::Triangle, 0.6f, "C3 - - - - - - - F2 - - - C3 - - - - - - - . . . ."},
      {Wave::Drums, 0.5f, "k . h . s . h . k . h . k . . . . . . . . . . ."},
  };
  return Render(song, s, false, r);
}

Buf LevelComplete(double s, Rng& r) {
  Song song;
  song.stepSeconds = 0.11;
  song.tracks = {
      {Wave::Pulse25, 0.5f, "C5 E5 G5 C6 . G5 C6 - E6 - - - D6 - E6 - - - - - . . . ."},
      {Wave::Pulse12, 0.2f, "E4 - - - - - - - G4 - - - B4 - C5 - - - - - . . . ."},
      {Wave::Triangle, 0.6f, "C3 - - - - - - - G2 - - - G2 - C3 - - - - - . . . ."},
      {Wave::Drums, 0.5f, "k . . . s . . . k . . . k s k s k . . . . . . ."},
  };
  return Render(song, s, false, r);
}

Buf TitleLoop(double s, Rng& r) {
  Song song;
  // Melody, chords and bass are 64 tokens each, eight bars of eight. Adding a token to one of them
  // raises the step count for the whole song, which speeds it up and shifts the shorter tracks
  // against it.
  song.tracks = {
      {Wave::Pulse25, 0.45f,
       "C5 . E5 G5 . E5 G5 A5  G5 - E5 . C5 . D5 E5  F5 . A5 C6 . A5 G5 F5  E5 - G5 . E5 . D5 -"
       " C5 . E5 G5 . C6 B5 A5  G5 - E5 . F5 . A5 -  G5 . F5 E5 D5 . E5 F5  E5 - D5 - C5 - . ."},
      {Wave::Pulse12, 0.15f,
       ". G4 . E4 . G4 . E4  . G4 . E4 . G4 . E4  . A4 . F4 . A4 . F4  . G4 . E4 . G4 . E4"
       " . G4 . E4 . A4 . E4  . A4 . F4 . A4 . F4  . B4 . G4 . B4 . G4  . G4 . E4 . . . ."},
      {Wave::Triangle, 0.6f,
       "C3 . G3 . C3 . G3 .  C3 . G3 . C3 . G3 .  F2 . C3 . F2 . C3 .  C3 . G3 . C3 . G3 ."
       " C3 . G3 . A2 . E3 .  F2 . C3 . F2 . C3 .  G2 . D3 . G2 . B2 .  C3 . G3 . C3 - . ."},
      {Wave::Drums, 0.4f, "k . h k s . h ."},
  };
  return Render(song, s, true, r);
}

Buf MechanismLoop(double s, Rng& r) {
  Song song;
  // The second pulse track is a single bar that repeats under the whole melody, so only the melody
  // and bass need editing to change the tune's length.
  song.tracks = {
      {Wave::Pulse50, 0.35f,
       "G4 . B4 . D5 . B4 .  C5 . E5 . D5 . B4 .  A4 . C5 . B4 . G4 .  A4 - - . D4 . . ."
       " G4 . B4 . D5 . G5 .  E5 . C5 . D5 . B4 .  C5 . A4 . B4 . A4 .  G4 - - . . . . ."},
      {Wave::Pulse12, 0.15f, ". D5 . . . D5 . ."},
      {Wave::Triangle, 0.6f,
       "G2 . D3 . G2 . D3 .  C3 . G3 . G2 . D3 .  D3 . A2 . G2 . B2 .  D3 . A2 . D3 . F#3 ."
       " G2 . D3 . G2 . D3 .  C3 . G2 . G2 . D3 .  A2 . E3 . D3 . F#3 .  G2 . D3 . G2 . . ."},
      {Wave::Drums, 0.4f, "k . h . k s h ."},
  };
  return Render(song, s, true, r);
}

Buf DinoParadeLoop(double s, Rng& r) {
  Song song;
  song.tracks = {
      {Wave::Pulse25, 0.45f,
       "F5 . C5 . F5 A5 - .  G5 . E5 . C5 - . .  D5 . F5 . A5 . G5 F5  E5 - G5 - C5 - . ."
       " F5 . C5 . F5 A5 - C6  Bb5 . A5 . G5 - F5 .  G5 . A5 . Bb5 . G5 E5  F5 - - - . . . ."},
      {Wave::Triangle, 0.6f,
       "F2 . C3 . F2 . C3 .  C3 . G2 . C3 . G2 .  Bb2 . F3 . Bb2 . F3 .  C3 . G2 . C3 . E3 ."
       " F2 . C3 . F2 . C3 .  Bb2 . F3 . C3 . G2 .  C3 . G2 . C3 . E3 .  F2 . C3 . F2 . . ."},
      {Wave::Drums, 0.4f, "k h s h k h s h"},
  };
  return Render(song, s, true, r);
}

Buf FireFightLoop(double s, Rng& r) {
  Song song;
  song.tracks = {
      {Wave::Pulse25, 0.45f,
       "E5 E5 . G5 . E5 D5 C5  D5 - G4 - . . . .  E5 E5 . G5 . A5 G5 E5  D5 - - - . . . ."
       " F5 F5 . A5 . F5 E5 D5  E5 - C5 - . . . .  D5 D5 . E5 . F5 E5 D5  C5 - - - G4 - . ."},
      {Wave::Pulse12, 0.12f,
       "G4 . G4 . G4 . G4 .  B4 . B4 . B4 . B4 .  G4 . G4 . A4 . A4 .  B4 . B4 . B4 . B4 ."
       " A4 . A4 . A4 . A4 .  G4 . G4 . A4 . A4 .  B4 . B4 . B4 . B4 .  G4 . G4 . B4 . B4 ."},
      {Wave::Triangle, 0.55f,
       "C3 C3 C3 C3 C3 C3 C3 C3  G2 G2 G2 G2 G2 G2 G2 G2  C3 C3 C3 C3 A2 A2 A2 A2  G2 G2 G2 G2 G2 G2 G2 G2"
       " F2 F2 F2 F2 F2 F2 F2 F2  C3 C3 C3 C3 A2 A2 A2 A2  G2 G2 G2 G2 G2 G2 G2 G2  C3 C3 C3 C3 G2 G2 G2 G2"},
      {Wave::Drums, 0.4f, "k h s h k k s h"},
  };
  return Render(song, s, true, r);
}

}  // namespace clipsynth
