// Cartoon voices: the dinosaurs' "aha" calls, hups, chirps and the children's cheer.
#include "tools/clipsynth/ClipList.h"

namespace clipsynth {

namespace {

/// "a-HA": a short low syllable, a breathy onset, then a higher syllable that rises and settles.
struct AhaShape {
  double len;
  double low;     // pitch of the first syllable
  double high;    // peak pitch of the second
  double second;  // start of the second syllable
  double scale;   // formant scale (smaller creature = higher)
  double wobble;  // giggle depth 0..1
};

Buf MakeAha(const AhaShape& a, Rng& r) {
  VoiceShape v;
  v.seconds = a.len;
  const double firstEnd = a.second - 0.05;
  v.pitch = [=](double t) {
    if (t < a.second) return a.low * (1 - 0.05 * t / a.second);
    double u = (t - a.second) / (a.len - a.second);
    double rise = u < 0.35 ? u / 0.35 : 1 - 0.15 * (u - 0.35) / 0.65;
    return Lerp(a.low * 1.05, a.high, rise);
  };
  v.vowel = [=](double t) { return t < a.second ? Blend(kVowelE, kVowelA, Clamp01(t / firstEnd)) : kVowelA; };
  v.amp = [=](double t) {
    if (t < a.second) return 0.7 * Gate(t, firstEnd, 0.02, 0.04);
    return Gate(t - a.second, a.len - a.second - 0.01, 0.015, 0.12);
  };
  v.breath = [=](double t) { return (t >= a.second - 0.02 && t < a.second + 0.05) ? 0.8 : 0.06; };
  v.formantScale = a.scale;
  v.roughness = a.wobble;
  v.roughHz = 11;
  return Voice(v, r);
}

}  // namespace

Buf Aha(double s, Rng& r) { return MakeAha({s, 240, 360, 0.22, 1.0, 0}, r); }
Buf Aha1(double s, Rng& r) { return MakeAha({s, 260, 430, 0.2, 1.15, 0}, r); }
Buf Aha2(double s, Rng& r) { return MakeAha({s, 300, 480, 0.22, 1.2, 0.25}, r); }
Buf Aha3(double s, Rng& r) { return MakeAha({s, 340, 540, 0.18, 1.3, 0}, r); }

Buf Aha6(double s, Rng& r) {
  // "a-haaa" with a happy wobble at the end.
  Buf b = MakeAha({s, 280, 450, 0.2, 1.2, 0}, r);
  Phase vib;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Seconds(i);
    if (t > 0.45) b[i] *= float(1 - 0.25 * (0.5 + 0.5 * SineWave(vib.Step(7))));
  }
  return b;
}

Buf Aha7(double s, Rng& r) {
  // A wide-open "aaah" that falls away.
  VoiceShape v;
  v.seconds = s;
  v.pitch = [=](double t) { return 380 * std::pow(0.7, t / s) * (1 + 0.02 * std::sin(kTwoPi * 6 * t)); };
  v.vowel = [=](double t) { return Blend(kVowelO, kVowelA, Clamp01(t / 0.2)); };
  v.amp = [=](double t) { return Gate(t, s - 0.02, 0.04, 0.3); };
  v.breath = [](double t) { return t < 0.05 ? 0.6 : 0.08; };
  v.formantScale = 1.2;
  return Voice(v, r);
}

Buf DinoHup(double s, Rng& r) {
  VoiceShape v;
  v.seconds = s;
  v.pitch = [=](double t) { return 320 + 140 * Clamp01(t / (s * 0.6)); };
  v.vowel = [=](double t) { return Blend(kVowelU, kVowelA, Clamp01(t / (s * 0.5))); };
  v.amp = [=](double t) { return Gate(t, s - 0.02, 0.01, 0.12); };
  v.breath = [](double t) { return t < 0.04 ? 0.9 : 0.1; };
  v.formantScale = 1.3;
  v.roughness = 0.2;
  v.roughHz = 35;
  return Voice(v, r);
}

Buf CuteDino(double s, Rng& r) {
  // Chirpy little roar: up, over and down, with a trill and a soft growl.
  VoiceShape v;
  v.seconds = s;
  v.pitch = [=](double t) {
    double u = t / s;
    double contour = u < 0.35 ? Lerp(520, 780, u / 0.35) : Lerp(780, 600, (u - 0.35) / 0.65);
    return contour * (1 + 0.06 * std::sin(kTwoPi * 22 * t));
  };
  v.vowel = [=](double t) { return Blend(kVowelA, kVowelO, Clamp01(t / s)); };
  v.amp = [=](double t) { return Gate(t, s - 0.02, 0.03, 0.25); };
  v.formantScale = 1.35;
  v.roughness = 0.25;
  v.roughHz = 40;
  return Voice(v, r);
}

Buf Cheers(double s, Rng& r) {
  // Children cheering "yeah!" at once, with clapping.
  Buf b = Silence(s);
  for (int k = 0; k < 10; ++k) {
    double len = r.Range(1.0, 1.9);
    double at = r.Range(0, 0.35);
    if (at + len > s) len = s - at;
    double p0 = r.Range(280, 480);
    double vib = r.Range(5, 8);
    VoiceShape v;
    v.seconds = len;
    v.pitch = [=](double t) {
      double up = t < 0.2 ? 1 + 0.15 * t / 0.2 : 1.15 - 0.2 * (t - 0.2) / len;
      return p0 * up * (1 + 0.02 * std::sin(kTwoPi * vib * t));
    };
    v.vowel = [](double t) { return Blend(kVowelE, kVowelA, Clamp01(t / 0.15)); };
    v.amp = [=](double t) { return Gate(t, len, 0.06, 0.4); };
    v.breath = [](double) { return 0.15; };
    v.formantScale = r.Range(1.1, 1.3);
    MixAt(b, Voice(v, r), at, 0.3f);
  }
  // A bright major chord swells under the voices.
  for (int note : {72, 76, 79, 84}) {
    Phase p;
    for (size_t i = 0; i < b.size(); ++i) {
      double t = Seconds(i);
      b[i] += float(TriWave(p.Step(NoteHz(note))) * 0.05 * Gate(t, s, 0.3, 1.2));
    }
  }
  for (int k = 0; k < 28; ++k) {
    double at = r.Range(0.2, s - 0.3);
    Buf clap = Silence(0.05);
    Biquad bp;
    bp.BandPass(r.Range(1000, 1600), 1.5);
    for (size_t i = 0; i < clap.size(); ++i) clap[i] = float(bp.Run(r.Noise()) * Pluck(Seconds(i), 0.001, 0.012));
    MixAt(b, clap, at, float(0.8 * (1 - at / s)));
  }
  return b;
}

}  // namespace clipsynth
