/*
 * Sets filter coefficients and works on whole buffers: scaling, fading, mixing and turning loops
 * so that they join well. The filters keep their running state in the object while the
 * coefficients can be replaced at any time, which lets Voice glide its formants during a sound.
 * Voice is the fullest user, sending one pulse and noise source through three such filters side by
 * side.
 */
#include "tools/clipsynth/Dsp.h"

#include <algorithm>

namespace clipsynth {

namespace {
struct Coeffs {
  double w0, cw, sw, alpha;
};
Coeffs Prepare(double hz, double q) {
  // Keeps the angle below half a turn, at most 9922.5 Hz at this rate. Beyond 11025 Hz the sine
  // would turn negative, and alpha with it, and the filter would blow up.
  hz = std::clamp(hz, 10.0, kRate * 0.45);
  Coeffs c;
  c.w0 = kTwoPi * hz / kRate;
  c.cw = std::cos(c.w0);
  c.sw = std::sin(c.w0);
  c.alpha = c.sw / (2 * q);
  return c;
}
}  // namespace

void Biquad::BandPass(double hz, double q) {
  Coeffs c = Prepare(hz, q);
  double a0 = 1 + c.alpha;
  b0 = c.alpha / a0;
  b1 = 0;
  b2 = -c.alpha / a0;
  a1 = -2 * c.cw / a0;
  a2 = (1 - c.alpha) / a0;
}

void Biquad::LowPass(double hz, double q) {
  Coeffs c = Prepare(hz, q);
  double a0 = 1 + c.alpha;
  b0 = (1 - c.cw) / 2 / a0;
  b1 = (1 - c.cw) / a0;
  b2 = b0;
  a1 = -2 * c.cw / a0;
  a2 = (1 - c.alpha) / a0;
}

void Biquad::HighPass(double hz, double q) {
  Coeffs c = Prepare(hz, q);
  double a0 = 1 + c.alpha;
  b0 = (1 + c.cw) / 2 / a0;
  b1 = -(1 + c.cw) / a0;
  b2 = b0;
  a1 = -2 * c.cw / a0;
  a2 = (1 - c.alpha) / a0;
}

void RunCircular(Buf& b, const std::function<double(double)>& f) {
  for (float x : b) f(x);
  for (float& x : b) x = float(f(x));
}

float Peak(const Buf& b) {
  float p = 0;
  for (float x : b) p = std::max(p, std::fabs(x));
  return p;
}

void Normalize(Buf& b, float peak) {
  float p = Peak(b);
  // A silent buffer stays silent; scaling it would divide by zero.
  if (p <= 0) return;
  float g = peak / p;
  for (float& x : b) x *= g;
}

void FadeEdges(Buf& b, double inSeconds, double outSeconds) {
  size_t in = std::min(b.size(), Samples(inSeconds));
  size_t out = std::min(b.size(), Samples(outSeconds));
  // Step 0 has gain 0, so the outermost sample becomes exactly zero. In a very short buffer the
  // two fades overlap and multiply.
  for (size_t i = 0; i < in; ++i) b[i] *= float(double(i) / in);
  for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= float(double(i) / out);
}

void MixAt(Buf& dst, const Buf& src, double atSeconds, float gain, bool wrap) {
  if (dst.empty()) return;
  long long at = std::llround(atSeconds * kRate);
  long long n = (long long)dst.size();
  for (size_t i = 0; i < src.size(); ++i) {
    long long j = at + (long long)i;
    if (wrap) {
      // The remainder keeps the sign in C++, so with 10 samples position -1 stays -1 and needs the
      // correction to reach 9.
      j %= n;
      if (j < 0) j += n;
    } else if (j < 0 || j >= n) {
      continue;
    }
    dst[size_t(j)] += src[i] * gain;
  }
}

void StartAtZeroCrossing(Buf& b, double searchSeconds) {
  size_t n = b.size();
  if (n < 4) return;
  size_t limit = std::min(n, std::max<size_t>(2, Samples(searchSeconds)));
  size_t best = 0;
  double bestScore = 1e9;
  for (size_t i = 0; i < limit; ++i) {
    // Sample 0 is compared with the last one, because they are neighbours once the loop repeats.
    // With no rising crossing in range, best stays 0 and nothing moves.
    float prev = b[(i + n - 1) % n];
    float cur = b[i];
    if (prev < 0 && cur >= 0) {
      double score = std::max(std::fabs(prev), std::fabs(cur));
      if (score < bestScore) {
        bestScore = score;
        best = i;
      }
    }
  }
  std::rotate(b.begin(), b.begin() + long(best), b.end());
}

Vowel Blend(const Vowel& a, const Vowel& b, double x) {
  return {Lerp(a.f1, b.f1, x), Lerp(a.f2, b.f2, x), Lerp(a.f3, b.f3, x)};
}

Buf Voice(const VoiceShape& v, Rng& rng) {
  Buf out = Silence(v.seconds);
  Phase glottis, wobble;
  Biquad f1, f2, f3;
  OnePoleLP tilt;
  tilt.SetCutoff(2500);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Seconds(i);
    double hz = v.pitch(t);
    // Retuning about every 1.5 ms is fine enough for a smooth glide and saves trigonometry per
    // sample.
    if (i % 32 == 0) {
      Vowel w = v.vowel(t);
      f1.BandPass(w.f1 * v.formantScale, 6);
      f2.BandPass(w.f2 * v.formantScale, 9);
      f3.BandPass(w.f3 * v.formantScale, 12);
    }
    double ph = glottis.Step(hz);
    // Glottal pulse: a saw softened by a gentle low-pass, plus breath noise.
    double src = tilt.Run(SawWave(ph, hz / kRate));
    double br = Clamp01(v.breath(t));
    src = src * (1 - br) + rng.Noise() * br * 0.8;
    double y = f1.Run(src) * 1.0 + f2.Run(src) * 0.55 + f3.Run(src) * 0.25;
    double a = v.amp(t);
    // A roughness of 0.4 swings the level between 1 and 0.6.
    if (v.roughness > 0) a *= 1 - v.roughness * (0.5 + 0.5 * SineWave(wobble.Step(v.roughHz)));
    out[i] = float(y * a);
  }
  return out;
}

}  // namespace clipsynth
