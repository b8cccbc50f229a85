#pragma once
// Small sound-making kit for the clip synthesiser: mono float buffers at one rate,
// a fixed-seed noise source, oscillators, envelopes and filters.
// Everything is deterministic: no clocks, no library random distributions.
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace clipsynth {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

using Buf = std::vector<float>;

inline size_t Samples(double seconds) { return size_t(std::lround(seconds * kRate)); }
inline Buf Silence(double seconds) { return Buf(Samples(seconds), 0.f); }
inline double Seconds(size_t i) { return double(i) / kRate; }

/// MIDI note number to Hz (69 = A4 = 440 Hz).
inline double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

/// splitmix64: the same numbers on every platform and standard library.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// Uniform in [0, 1).
  double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  /// White noise sample in [-1, 1).
  float Noise() { return float(Unit() * 2 - 1); }
  int Int(int lo, int hi) { return lo + int(Unit() * (hi - lo + 1)); }

 private:
  std::uint64_t s_;
};

// ---- waveforms of a phase in [0, 1) ----

/// Correction for a unit step at phase 0 (band-limits square and saw edges).
inline double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}
inline double SineWave(double ph) { return std::sin(kTwoPi * ph); }
inline double TriWave(double ph) { return ph < 0.5 ? 4 * ph - 1 : 3 - 4 * ph; }
/// dt = frequency / rate (for the edge correction).
inline double SawWave(double ph, double dt) { return 2 * ph - 1 - PolyBlep(ph, dt); }
inline double SquareWave(double ph, double dt, double duty = 0.5) {
  double v = ph < duty ? 1.0 : -1.0;
  v += PolyBlep(ph, dt);
  double p2 = ph - duty;
  if (p2 < 0) p2 += 1;
  v -= PolyBlep(p2, dt);
  return v;
}

/// Phase accumulator; Step returns the phase before advancing.
struct Phase {
  double ph = 0;
  double Step(double hz) {
    double p = ph;
    ph += hz / kRate;
    ph -= std::floor(ph);
    return p;
  }
};

// ---- envelopes (t in seconds from the start of the sound) ----

/// Attack, then exponential decay with time constant `tau`.
inline double Pluck(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}
/// Linear attack/release around a flat top of total length `len`.
inline double Gate(double t, double len, double attack, double release) {
  if (t < 0 || t > len) return 0;
  double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  double r = release > 0 ? std::min(1.0, (len - t) / release) : 1.0;
  return std::min(a, r);
}
/// Smooth bump 0 -> 1 -> 0 over [0, len] (raised sine).
inline double Bump(double t, double len) {
  if (t < 0 || t > len) return 0;
  return 0.5 - 0.5 * std::cos(kTwoPi * t / len);
}
inline double Lerp(double a, double b, double x) { return a + (b - a) * x; }
inline double Clamp01(double x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

// ---- filters ----

struct OnePoleLP {
  double a = 0, y = 0;
  void SetCutoff(double hz) { a = 1 - std::exp(-kTwoPi * hz / kRate); }
  double Run(double x) { return y += a * (x - y); }
};
struct OnePoleHP {
  OnePoleLP lp;
  void SetCutoff(double hz) { lp.SetCutoff(hz); }
  double Run(double x) { return x - lp.Run(x); }
};

/// RBJ cookbook biquad.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  void BandPass(double hz, double q);  // unity gain at the centre
  void LowPass(double hz, double q = 0.7071);
  void HighPass(double hz, double q = 0.7071);
  double Run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

/// Runs `f` over the buffer twice and keeps the second pass, so a filter's state at the
/// start equals its state at the end: the result loops without a seam.
void RunCircular(Buf& b, const std::function<double(double)>& f);

// ---- buffer helpers ----

float Peak(const Buf& b);
/// Scales so the highest absolute sample is `peak`.
void Normalize(Buf& b, float peak);
/// Short fades at both ends so one-shots neither start nor end with a click.
void FadeEdges(Buf& b, double inSeconds, double outSeconds);
/// Adds `src` × gain at `atSeconds`; with `wrap` the part past the end continues at the start.
void MixAt(Buf& dst, const Buf& src, double atSeconds, float gain = 1.f, bool wrap = false);
/// Rotates a loop so it starts at the quietest rising zero crossing within `searchSeconds`.
void StartAtZeroCrossing(Buf& b, double searchSeconds);

// ---- voice-like sounds ----

/// Formant frequencies of a vowel (Hz).
struct Vowel {
  double f1, f2, f3;
};
inline constexpr Vowel kVowelA{800, 1250, 2600};
inline constexpr Vowel kVowelO{500, 900, 2400};
inline constexpr Vowel kVowelU{350, 750, 2300};
inline constexpr Vowel kVowelE{550, 1850, 2600};
inline constexpr Vowel kVowelI{320, 2300, 3000};

struct VoiceShape {
  double seconds = 0.5;
  std::function<double(double t)> pitch;                                 // Hz over time
  std::function<Vowel(double t)> vowel;                                  // formants over time
  std::function<double(double t)> amp;                                   // 0..1 over time
  std::function<double(double t)> breath = [](double) { return 0.05; };  // noise share 0..1
  double formantScale = 1.0;                                             // > 1 for small creatures
  double roughness = 0;                                                  // growl: amplitude wobble 0..1
  double roughHz = 30;
};
/// Pulse source through three formant filters: cartoon voices, cheers and growls.
Buf Voice(const VoiceShape& v, Rng& rng);
/// Interpolates two vowels.
Vowel Blend(const Vowel& a, const Vowel& b, double x);

}  // namespace clipsynth
