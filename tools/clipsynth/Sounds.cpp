// Effects: buttons, horns, brakes, engines, water, springs, machines, bells, sparkles.
#include <algorithm>

#include "tools/clipsynth/ClipList.h"

namespace clipsynth {

namespace {

/// Phase of a whole-number frequency at sample i, exact: loops of whole seconds wrap cleanly.
double ExactPhase(long long hz, size_t i) { return double((hz * (long long)i) % kRate) / kRate; }

/// A band of noise with an exponential decay, `tau` seconds.
Buf NoiseHit(double len, double hz, double q, double tau, Rng& r) {
  Buf b = Silence(len);
  Biquad f;
  f.BandPass(hz, q);
  // The noise begins at full level with no attack, which makes the hit sharp. Later samples fall
  // to about 37 percent after each tau.
  for (size_t i = 0; i < b.size(); ++i) b[i] = float(f.Run(r.Noise()) * std::exp(-Seconds(i) / tau));
  return b;
}

/// Sine whose frequency follows `hz(t)`, shaped by `env(t)`.
template <class F, class E>
Buf Sweep(double len, F hz, E env) {
  Buf b = Silence(len);
  Phase p;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Seconds(i);
    // The phase is accumulated from the changing frequency. Computing sin(2 pi hz(t) t) directly
    // would bend the pitch wrongly during a sweep.
    b[i] = float(SineWave(p.Step(hz(t))) * env(t));
  }
  return b;
}

/// A struck object: decaying partials (ratio to `hz`, amplitude, decay seconds).
struct Partial {
  double ratio, amp, tau;
};
Buf Strike(double len, double hz, std::initializer_list<Partial> partials) {
  Buf b = Silence(len);
  for (const Partial& p : partials) {
    // A fresh phase per partial starts them together at zero. Their sum can go above 1, which is
    // fine for a raw sound.
    Phase ph;
    for (size_t i = 0; i < b.size(); ++i) {
      double t = Seconds(i);
      b[i] += float(SineWave(ph.Step(hz * p.ratio)) * p.amp * Pluck(t, 0.0015, p.tau));
    }
  }
  return b;
}

/// A horn note: two detuned saws through a warm low-pass; a little scoop up at the start.
Buf Honk(double len, std::initializer_list<double> freqs, double brightness = 2200, bool square = false) {
  Buf b = Silence(len + 0.06);
  for (double f0 : freqs) {
    // The two copies drift slowly against each other: at 392 Hz they are about 2.4 Hz apart, which
    // gives the horn its thickness.
    for (double detune : {0.997, 1.003}) {
      Phase p;
      for (size_t i = 0; i < b.size(); ++i) {
        double t = Seconds(i);
        // Starts 4 percent flat, about 376 Hz for a 392 Hz note, and reaches pitch with a time
        // constant of 30 ms.
        double hz = f0 * detune * (1 - 0.04 * std::exp(-t / 0.03));
        double ph = p.Step(hz);
        double w = square ? SquareWave(ph, hz / kRate, 0.3) : SawWave(ph, hz / kRate);
        b[i] += float(w * 0.5);
      }
    }
  }
  Biquad lp, body;
  lp.LowPass(brightness, 0.9);
  body.BandPass(900, 1.5);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Seconds(i);
    double x = b[i];
    // Both filters take the unfiltered sum, side by side. The second lifts the range around 900 Hz
    // on top of the low-passed horn.
    double y = lp.Run(x) + body.Run(x) * 0.6;
    b[i] = float(y * Gate(t, len, 0.015, 0.05));
  }
  return b;
}

/// A short click: filtered noise plus a tiny tone.
Buf Click(double hz, double tone, Rng& r) {
  // The noise gives the snap and the quieter tone gives the click a pitch. Both last 0.03 seconds,
  // so the mix loses nothing.
  Buf b = NoiseHit(0.03, hz, 2.5, 0.004, r);
  Buf t = Sweep(
      0.03, [&](double) { return tone; }, [](double t) { return 0.4 * Pluck(t, 0.0005, 0.008); });
  MixAt(b, t, 0);
  return b;
}

}  // namespace

Buf ButtonPress(double s, Rng& r) {
  // Drops from 1200 Hz to about 535 Hz in the first tenth of a second, though the short decay
  // leaves mostly the start audible.
  Buf b = Sweep(
      s, [](double t) { return 500 + 700 * std::exp(-t * 30); }, [](double t) { return Pluck(t, 0.002, 0.03); });
  MixAt(b, NoiseHit(0.02, 2500, 1.5, 0.003, r), 0, 0.6f);
  return b;
}

Buf SwitchPlastic(double s, Rng& r) {
  // The full-length silence fixes the clip's size. MixAt never makes its target longer, so a layer
  // reaching past the end would be cut; here the second click ends at 0.08 seconds.
  Buf b = Silence(s);
  MixAt(b, Click(3200, 1900, r), 0.0);
  MixAt(b, Click(2600, 1500, r), 0.05, 0.8f);
  return b;
}

Buf HornSingle(double s, Rng&) {
  Buf b = Silence(s);
  MixAt(b, Honk(0.4, {392, 494}), 0);
  return b;
}

Buf HornDouble(double s, Rng&) {
  Buf b = Silence(s);
  MixAt(b, Honk(0.18, {349, 440}), 0);
  // The first honk fades out at 0.18 seconds, leaving a tenth of a second of silence before the
  // second, which ends at 0.54 of the clip's 0.6 seconds.
  MixAt(b, Honk(0.26, {349, 440}), 0.28);
  return b;
}

Buf HornToy(double s, Rng&) {
  Buf b = Silence(s);
  MixAt(b, Honk(0.14, {587, 740}, 3000, true), 0);
  MixAt(b, Honk(0.2, {659, 831}, 3000, true), 0.2);
  return b;
}

Buf HornTruck(double s, Rng&) {
  Buf b = Silence(s);
  MixAt(b, Honk(0.55, {147, 196, 247}, 1600), 0);
  return b;
}

Buf HornAir(double s, Rng&) {
  // Long air horn with a slow swell and a gentle wobble.
  Buf b = Silence(s);
  for (double f0 : {185.0, 233.0, 277.0}) {
    Phase p, vib;
    for (size_t i = 0; i < b.size(); ++i) {
      // The wobble is 0.6 percent of the pitch at 5.5 Hz. Its phase restarts for each note of the
      // chord, so the three waver together.
      double hz = f0 * (1 + 0.006 * SineWave(vib.Step(5.5)));
      b[i] += float(SawWave(p.Step(hz), hz / kRate) * 0.4);
    }
  }
  Biquad lp;
  lp.LowPass(1800, 0.8);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Seconds(i);
    // Closes 0.05 seconds before the end. For the 1.3 second clip the release runs from 1.0 to
    // 1.25 seconds.
    b[i] = float(lp.Run(b[i]) * Gate(t, s - 0.05, 0.12, 0.25));
  }
  return b;
}

Buf LogoHorn(double s, Rng&) {
  Buf b = Silence(s);
  // Short enough to finish before the logo screen moves on half a second later.
  MixAt(b, Honk(0.16, {523, 659}, 2600), 0);
  // Ends at 0.46 seconds, so the whole second honk fits in the 0.55 second clip.
  MixAt(b, Honk(0.24, {523, 659}, 2600), 0.22);
  return b;
}

namespace {
// A wavering tone glides from f0 to f1 over skid noise, both under one envelope. The release takes
// the last 35 percent of the length, so it scales with len.
Buf Squeal(double len, double f0, double f1, Rng& r) {
  Buf b = Silence(len);
  Phase p, vib;
  Biquad skid;
  skid.BandPass(1300, 0.9);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Seconds(i);
    double x = t / len;
    double hz = Lerp(f0, f1, x) + 35 * SineWave(vib.Step(9));
    double ph = p.Step(hz);
    // The overtone is taken from the doubled phase of the main tone, so it stays exactly one
    // octave above through the glide and the wobble.
    double tone = SineWave(ph) + 0.25 * SineWave(std::fmod(ph * 2, 1.0));
    double env = Gate(t, len, 0.03, len * 0.35);
    b[i] =
        float(tone * 0.5 * env + skid.Run(r.Noise()) * 0.45 * env * (1 - 0.6 * x));  // squeal first, tyre hiss under it
  }
  return b;
}
}  // namespace

Buf BrakeSqueal(double s, Rng& r) { return Squeal(s, 2100, 1750, r); }

Buf LogoBraking(double s, Rng& r) {
  Buf b = Silence(s);
  MixAt(b, Squeal(1.05, 2300, 1650, r), 0);
  // The truck rocks to a halt.
  Buf thud = Sweep(
      0.3, [](double t) { return 90 - 40 * t; }, [](double t) { return Pluck(t, 0.002, 0.07); });
  // Lands 0.05 seconds before the squeal has fully faded, so there is no gap between them, and
  // ends at 1.3 seconds inside the 1.4 second clip.
  MixAt(b, thud, 1.0, 0.9f);
  return b;
}

Buf EngineLoop(double s, Rng& r) {
  // Firing pulses at a whole-number rate with combustion noise; filtered circularly.
  Buf b = Silence(s);
  // Cycles per second, which must come out as whole cycles over the clip length or the loop
  // clicks. The first is 14 times the second and twice the third, so the three patterns line up
  // again four times a second.
  const long long fire = 56, chug = 4, sub = 28;
  for (size_t i = 0; i < b.size(); ++i) {
    double ph = ExactPhase(fire, i);
    // Jumps to 0.72 at each firing and falls to about -0.28 before the next. Any constant offset
    // left over is taken out by the 35 Hz high-pass below.
    double pulse = std::exp(-ph * 6) - 0.28;
    double am = 1 + 0.12 * SineWave(ExactPhase(chug, i));
    double x = pulse * am + 0.35 * SineWave(ExactPhase(sub, i)) + r.Noise() * 0.25 * std::exp(-ph * 4);
    b[i] = float(x);
  }
  Biquad lp, hp;
  lp.LowPass(900, 0.8);
  hp.HighPass(35);
  RunCircular(b, [&](double x) { return hp.Run(lp.Run(x)); });
  return b;
}

Buf SirenLoop(double s, Rng&) {
  // Two-tone "nee-naw" with short glides; total phase is a whole number of cycles.
  size_t n = Samples(s);
  // The frequency curve is stored first, because the correction k needs the total number of cycles
  // before the first sample can be made.
  std::vector<double> hz(n);
  const double hi = 740, lo = 587, glide = 0.04, half = s / 2;
  for (size_t i = 0; i < n; ++i) {
    double t = Seconds(i);
    double u = std::fmod(t, half);
    bool first = t < half;
    double a = first ? hi : lo, c = first ? lo : hi;
    // The last 40 ms of each half slide to the other tone. The second slide ends on the high tone
    // the clip starts with, so the pitch meets at the seam as well.
    hz[i] = u > half - glide ? Lerp(a, c, (u - (half - glide)) / glide) : a;
  }
  double cycles = 0;
  for (double h : hz) cycles += h / kRate;
  // Stretches the curve to a whole number of cycles so the phase is back at zero where the loop
  // repeats. A 2 second clip has about 1327 cycles, and rounding moves that by half a cycle at
  // most, a pitch change of under 0.04 percent.
  double k = std::round(cycles) / cycles;
  Buf b(n);
  double ph = 0;
  for (size_t i = 0; i < n; ++i) {
    double f = hz[i] * k;
    b[i] = float(0.7 * TriWave(ph) + 0.3 * SquareWave(ph, f / kRate));
    ph += f / kRate;
    ph -= std::floor(ph);
  }
  Biquad lp;
  lp.LowPass(2600, 0.7);
  RunCircular(b, [&](double x) { return lp.Run(x); });
  return b;
}

Buf MachineLoop(double s, Rng& r) {
  // Motor whirr with a wobble and gear ticks, all on whole-number rates.
  Buf b = Silence(s);
  for (size_t i = 0; i < b.size(); ++i) {
    double am = 1 + 0.25 * SineWave(ExactPhase(8, i));
    // The saw needs its frequency over the rate for the edge correction, so the 120 appears twice
    // and must be changed in both places.
    double whirr = SawWave(ExactPhase(120, i), 120.0 / kRate) * 0.5 + SineWave(ExactPhase(240, i)) * 0.3;
    b[i] = float(whirr * am + r.Noise() * 0.15 * (1 + 0.5 * SineWave(ExactPhase(16, i))));
  }
  Biquad lp;
  lp.LowPass(1400, 0.9);
  RunCircular(b, [&](double x) { return lp.Run(x); });
  // Mixed in after the low-pass so the ticks stay bright. Spacing them by s * k / ticks makes the
  // gap across the seam equal to the others: 12 ticks in one second, 83 ms apart.
  int ticks = int(std::lround(12 * s));
  for (int k = 0; k < ticks; ++k) MixAt(b, Click(2200, 1200, r), s * k / ticks, 0.35f, true);
  return b;
}

Buf SprayLoop(double s, Rng& r) {
  // Hiss of a water jet: band-limited noise with a slow flutter, plus a low rush.
  Buf hiss = Silence(s), rush = Silence(s);
  for (float& x : hiss) x = r.Noise();
  for (float& x : rush) x = r.Noise();
  Biquad hp, lp, lp2;
  hp.HighPass(1200);
  lp.LowPass(6500);
  // The two filters together leave roughly 1200 to 6500 Hz. The circular run makes their state at
  // the start match the end, so the hiss has no step at the seam.
  RunCircular(hiss, [&](double x) { return lp.Run(hp.Run(x)); });
  lp2.LowPass(350);
  RunCircular(rush, [&](double x) { return lp2.Run(x); });
  // Whole cycles over the clip, 6 and 14 for 2 seconds, so the flutter ends at the level where it
  // began. Rounding keeps that true for lengths that are not whole seconds.
  long long cyc3 = std::llround(3 * s), cyc7 = std::llround(7 * s);
  size_t n = hiss.size();
  Buf b(n);
  for (size_t i = 0; i < n; ++i) {
    double u = double(i) / n;
    double flutter = 1 + 0.15 * std::sin(kTwoPi * cyc3 * u) + 0.08 * std::sin(kTwoPi * cyc7 * u);
    b[i] = float(hiss[i] * flutter + rush[i] * 2.0);
  }
  return b;
}

Buf FireOut(double s, Rng& r) {
  // A sizzle that dies away, crackles, and a soft puff of steam.
  Buf b = Silence(s);
  Biquad hp;
  hp.HighPass(2500);
  for (size_t i = 0; i < b.size(); ++i) b[i] = float(hp.Run(r.Noise()) * 0.6 * Pluck(Seconds(i), 0.01, 0.3));
  for (int k = 0; k < 40; ++k) {
    double at = r.Range(0, 0.55);
    // Crackles get quieter the later they fall, from 0.9 at the start to about 0.2 at half a
    // second, in step with the dying sizzle.
    MixAt(b, NoiseHit(0.02, r.Range(1500, 5000), 3, 0.003, r), at, float(0.9 * std::exp(-at * 3)));
  }
  Buf puff = Silence(0.4);
  OnePoleLP lp;
  lp.SetCutoff(600);
  // The low-pass removes most of the noise's energy, and the factor 3 raises what is left.
  for (size_t i = 0; i < puff.size(); ++i) puff[i] = float(lp.Run(r.Noise()) * 3 * Bump(Seconds(i), 0.4));
  MixAt(b, puff, 0.05);
  return b;
}

namespace {
// The pitch rises to 3.5 times its start, for example 600 to 2100 Hz, while the sound decays. The
// decay follows len, so short bubbles keep the same shape.
Buf Bubble(double hz, double len) {
  return Sweep(
      len, [=](double t) { return hz * (1 + 2.5 * t / len); }, [=](double t) { return Pluck(t, 0.003, len / 3); });
}
Buf Wash(double len, double from, double to, double tau, Rng& r) {
  Buf b = Silence(len);
  Biquad bp;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Seconds(i);
    // Glides by equal ratios, the way pitch is heard, and holds at the target after 60 percent of
    // the length. In a 0.7 second Splash it starts at 2800 Hz, passes about 1183 Hz at 0.21
    // seconds and settles on 500 Hz at 0.42.
    if (i % 32 == 0) bp.BandPass(from * std::pow(to / from, Clamp01(t / (len * 0.6))), 1.2);
    b[i] = float(bp.Run(r.Noise()) * 1.6 * Pluck(t, 0.006, tau));
  }
  return b;
}
}  // namespace

Buf Splash(double s, Rng& r) {
  Buf b = Silence(s);
  MixAt(b, Wash(s, 2800, 500, 0.15, r), 0);
  // The latest and longest bubble ends at 0.57 seconds, inside the 0.7 second clip.
  for (int k = 0; k < 7; ++k) MixAt(b, Bubble(r.Range(450, 1100), r.Range(0.04, 0.07)), r.Range(0.05, 0.5), 0.35f);
  return b;
}

Buf SmallSplash(double s, Rng& r) {
  Buf b = Silence(s);
  MixAt(b, Wash(s * 0.7, 3200, 800, 0.09, r), 0, 0.8f);
  for (int k = 0; k < 10; ++k) MixAt(b, Bubble(r.Range(600, 1400), r.Range(0.03, 0.06)), r.Range(0.03, 0.45), 0.3f);
  return b;
}

Buf DropPlop(double s, Rng& r) {
  // The quick rise from 350 to 1100 Hz in the first 50 ms makes the plop. The two branches meet at
  // 1100, so the pitch does not jump.
  Buf b = Sweep(
      s, [](double t) { return t < 0.05 ? 350 + 750 * t / 0.05 : 1100; },
      [](double t) { return Pluck(t, 0.002, 0.06); });
  MixAt(b, NoiseHit(0.05, 3000, 1.5, 0.01, r), 0, 0.4f);
  return b;
}

Buf SpringBoing(double s, Rng&) {
  Buf b = Silence(s);
  Phase p, wob;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Seconds(i);
    // The wobble starts at 35 percent of the pitch and dies away like a spring coming to rest,
    // while the centre creeps up from 180 to 216 Hz over 0.8 seconds.
    double hz = 180 * (1 + 0.35 * SineWave(wob.Step(14)) * std::exp(-t * 4)) * (1 + 0.25 * t);
    double ph = p.Step(hz);
    b[i] = float((SineWave(ph) + 0.3 * TriWave(std::fmod(ph * 2, 1.0))) * Pluck(t, 0.003, 0.25));
  }
  return b;
}

Buf JumpWhistle(double s, Rng&) {
  Buf b = Silence(s);
  Phase p, vib;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Seconds(i);
    // Climbs 1.6 octaves over the clip, from 450 to about 1364 Hz. Using t / s keeps the same
    // range for any length.
    double hz = 450 * std::pow(2.0, 1.6 * t / s) * (1 + 0.01 * SineWave(vib.Step(7)));
    b[i] = float(SineWave(p.Step(hz)) * Gate(t, s, 0.02, 0.08));
  }
  return b;
}

Buf JumpBoing(double s, Rng&) {
  Buf b = Silence(s);
  Phase p, vib;
  OnePoleLP lp;
  lp.SetCutoff(3000);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Seconds(i);
    // Triples the pitch over the clip, from 300 to 900 Hz, with a fast 18 Hz wobble of 5 percent
    // for the rubbery sound.
    double hz = 300 * std::pow(3.0, t / s) * (1 + 0.05 * SineWave(vib.Step(18)));
    b[i] = float(lp.Run(SquareWave(p.Step(hz), hz / kRate, 0.25)) * Gate(t, s, 0.01, 0.1));
  }
  return b;
}

Buf Landing(double s, Rng& r) {
  Buf b = Sweep(
      s, [](double t) { return 45 + 35 * std::exp(-t / 0.05); }, [](double t) { return Pluck(t, 0.002, 0.1); });
  Buf thump = Silence(0.1);
  OnePoleLP lp;
  lp.SetCutoff(400);
  for (size_t i = 0; i < thump.size(); ++i) thump[i] = float(lp.Run(r.Noise()) * 4 * Pluck(Seconds(i), 0.001, 0.03));
  MixAt(b, thump, 0);
  // The ratios are not whole numbers, so the partials do not blend into one note and sound like
  // metal. The high ones die first, as in a real struck object.
  MixAt(b, Strike(0.3, 420, {{1, 1, 0.08}, {2.69, 0.7, 0.06}, {4.1, 0.5, 0.04}, {6.3, 0.3, 0.03}}), 0.005, 0.3f);
  Buf spring = Sweep(
      0.25, [](double t) { return 260 + 40 * std::sin(kTwoPi * 20 * t); },
      [](double t) { return Pluck(t, 0.005, 0.07); });
  // Comes in at 70 ms, when the thump has mostly died, and ends at 0.32 seconds.
  MixAt(b, spring, 0.07, 0.25f);
  return b;
}

Buf BumpSoft(double s, Rng& r) {
  Buf b = Strike(s, 190, {{1, 1, 0.06}, {2.95, 0.5, 0.03}, {5.2, 0.2, 0.015}});
  MixAt(b, NoiseHit(0.02, 1200, 1, 0.004, r), 0, 0.5f);
  return b;
}

Buf BumpRattle(double s, Rng& r) {
  Buf b = Strike(s, 240, {{1, 1, 0.05}, {2.7, 0.5, 0.03}});
  // Five clicks 45 ms apart, from 0.05 to 0.23 seconds, with the gain falling from 0.6 to 0.2 as
  // the rattle settles.
  for (int k = 0; k < 5; ++k)
    MixAt(b, Click(r.Range(1800, 3200), r.Range(700, 1100), r), 0.05 + 0.045 * k, float(0.6 - 0.1 * k));
  return b;
}

namespace {
Buf Ratchet(double s, double from, double to, bool faster, Rng& r) {
  Buf b = Silence(s);
  Phase p;
  Biquad bp;
  bp.BandPass(900, 1.5);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Seconds(i);
    double hz = from * std::pow(to / from, t / s);
    b[i] = float(bp.Run(SawWave(p.Step(hz), hz / kRate)) * 0.8 * Gate(t, s, 0.03, 0.1));
  }
  double t = 0.01;
  int k = 0;
  // Stops 0.05 seconds before the end so that the last click, 0.03 seconds long, is not cut off.
  while (t < s - 0.05) {
    double x = t / s;
    MixAt(b, Click(Lerp(2000, 3200, faster ? x : 1 - x), 900, r), t, 0.6f);
    // Changes the gap between clicks from 60 towards 35 ms when speeding up and the other way when
    // slowing down. The click pitch above follows the same flag, so faster also means brighter.
    t += faster ? Lerp(0.06, 0.035, x) : Lerp(0.035, 0.06, x);
    ++k;
  }
  return b;
}
}  // namespace

Buf RotateUp(double s, Rng& r) { return Ratchet(s, 300, 650, true, r); }
Buf RotateDown(double s, Rng& r) { return Ratchet(s, 650, 300, false, r); }

Buf BridgeCreak(double s, Rng& r) {
  // Stick-slip pulses through two wood resonances, then a clunk as the bridge settles.
  Buf src = Silence(s);
  double t = 0;
  while (t < 0.85) {
    // Two swells, from 0 to 0.45 and from 0.38 to 0.85 seconds, overlap a little, so the creak
    // comes in two strokes without a full stop between them.
    double contour = Bump(t, 0.45) + Bump(t - 0.38, 0.47);
    // Stays between 9 and 71 pulses a second. It must remain above zero, because the step to the
    // next pulse is 1 / rate and the loop ends only if time moves forward.
    double rate = 40 + 25 * std::sin(kTwoPi * 1.3 * t) + r.Range(-6, 6);
    size_t at = Samples(t);
    if (at < src.size()) src[at] += float(contour * r.Range(0.6, 1.0));
    t += 1.0 / rate;
  }
  Biquad a, c;
  a.BandPass(620, 4);
  c.BandPass(1450, 5);
  Buf b(src.size());
  for (size_t i = 0; i < b.size(); ++i) b[i] = float(a.Run(src[i]) * 6 + c.Run(src[i]) * 4);
  Normalize(b, 1.f);  // the creak carries the sound; the clunk only closes it
  Buf clunk = Strike(0.35, 92, {{1, 1, 0.08}, {3.1, 0.6, 0.04}, {5.4, 0.3, 0.02}});
  MixAt(clunk, NoiseHit(0.05, 800, 1, 0.01, r), 0, 0.4f);
  // With the creak at peak 1, this makes the clunk 70 percent as high, whatever level the filters
  // and partials gave.
  Normalize(clunk, 0.7f);
  // The clunk would run to 1.25 seconds, so a 1.2 second clip drops its last 50 ms, when its
  // longest partial is down to about 2 percent.
  MixAt(b, clunk, 0.9);
  return b;
}

Buf FireBell(double s, Rng& r) {
  // Hammer strikes into bell resonators (decay tau -> Q = pi f tau).
  Buf hits = Silence(s);
  double t = 0;
  // About 16 strikes a second with up to 4 ms of jitter, so they do not sound mechanical. They
  // stop at 1.45 seconds and the rest of the clip is left for the ringing.
  while (t < 1.45) {
    size_t at = Samples(t);
    // A strike is 8 samples of noise fading to an eighth, short enough to excite the low and the
    // high modes alike.
    for (int k = 0; k < 8 && at + k < hits.size(); ++k) hits[at + k] += float(r.Noise() * (1 - k / 8.0));
    t += 1.0 / 16 + r.Range(-0.004, 0.004);
  }
  struct Mode {
    double hz, tau, amp;
  };
  const Mode modes[] = {{830, 0.9, 1.0}, {1660, 0.6, 0.5}, {2290, 0.45, 0.6}, {4480, 0.25, 0.3}, {7410, 0.12, 0.15}};
  Buf b = Silence(s);
  for (const Mode& m : modes) {
    Biquad res;
    // Dividing by 8 makes the ring eight times shorter than the table's tau: 0.9 at 830 Hz gives a
    // Q of about 293 and a decay of about 0.11 seconds, so fast strikes stay distinct.
    res.BandPass(m.hz, kPi * m.hz * m.tau / 8);
    for (size_t i = 0; i < b.size(); ++i) b[i] += float(res.Run(hits[i]) * m.amp);
  }
  return b;
}

namespace {
/// A bright plucked note: sine with a little square for sparkle.
Buf Bling(double hz, double len, double tau) {
  Buf b = Silence(len);
  Phase p;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = Seconds(i);
    double ph = p.Step(hz);
    b[i] = float((SineWave(ph) + 0.25 * SquareWave(ph, hz / kRate)) * Pluck(t, 0.002, tau));
  }
  return b;
}
// Scatters short high notes between two times given in seconds. They last 0.12 seconds, so `to`
// should lie at least that far before the end of the buffer.
void Glints(Buf& b, int count, double from, double to, Rng& r, float gain) {
  for (int k = 0; k < count; ++k) MixAt(b, Bling(r.Range(2500, 4800), 0.12, 0.03), r.Range(from, to), gain);
}
}  // namespace

Buf Sparkle(double s, Rng& r) {
  Buf b = Silence(s);
  MixAt(b, Bling(NoteHz(88), 0.3, 0.1), 0);       // E6
  MixAt(b, Bling(NoteHz(95), 0.35, 0.12), 0.07);  // B6
  Glints(b, 4, 0.05, 0.25, r, 0.15f);
  return b;
}

Buf CoinMagic(double s, Rng& r) {
  Buf b = Silence(s);
  MixAt(b, Bling(NoteHz(83), 0.1, 0.05), 0);     // B5
  MixAt(b, Bling(NoteHz(88), 0.7, 0.22), 0.08);  // E6
  // The run climbs 88, 90, 92, 95, 97, 99; the extra semitone from the fourth note on makes the
  // one wider step.
  for (int k = 0; k < 6; ++k) MixAt(b, Bling(NoteHz(88 + 2 * k + (k > 2 ? 1 : 0)), 0.2, 0.05), 0.15 + 0.05 * k, 0.25f);
  Glints(b, 6, 0.1, 0.55, r, 0.1f);
  return b;
}

Buf Milestone(double s, Rng& r) {
  Buf b = Silence(s);
  const int arp[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int k = 0; k < 4; ++k) MixAt(b, Bling(NoteHz(arp[k]), 0.35, 0.12), 0.09 * k, 0.6f);
  // The four notes return together as a chord once the run is over. Its length s - 0.4 makes it
  // end exactly with the clip, so s must be above 0.4.
  for (int k = 0; k < 4; ++k) MixAt(b, Bling(NoteHz(arp[k]), s - 0.4, 0.45), 0.4, 0.4f);
  Glints(b, 8, 0.35, 1.1, r, 0.08f);
  return b;
}

Buf IdeaDing(double s, Rng&) {
  Buf b = Strike(s, NoteHz(91), {{1, 1, 0.3}, {2.0, 0.4, 0.2}, {3.0, 0.2, 0.1}, {4.2, 0.1, 0.05}});  // G6
  Buf glint = Sweep(
      0.12, [](double t) { return 2000 + 8000 * t; }, [](double t) { return Bump(t, 0.12) * 0.3; });
  MixAt(b, glint, 0);
  return b;
}

Buf NewBrand(double s, Rng& r) {
  Buf b = Silence(s);
  const int up[] = {72, 76, 79, 83, 84, 88, 91, 95};  // C maj7 climbing
  for (int k = 0; k < 8; ++k) MixAt(b, Bling(NoteHz(up[k]), 0.4, 0.15), 0.07 * k, 0.5f);
  // Starts after the last climbing note at 0.49 seconds and ends with the clip, so s must be above
  // 0.6.
  for (int n : {72, 76, 79, 84}) MixAt(b, Bling(NoteHz(n), s - 0.6, 0.35), 0.6, 0.35f);
  Buf swish = Silence(0.6);
  Biquad bp;
  for (size_t i = 0; i < swish.size(); ++i) {
    double t = Seconds(i);
    // Opens the band from 2000 to 8000 Hz over the swish; changing coefficients keeps the filter's
    // state, so the retuning makes no break.
    if (i % 32 == 0) bp.BandPass(2000 + 6000 * t / 0.6, 3);
    swish[i] = float(bp.Run(r.Noise()) * Bump(t, 0.6));
  }
  MixAt(b, swish, 0, 0.5f);
  Glints(b, 10, 0.5, 1.2, r, 0.08f);
  return b;
}

Buf EndPop(double s, Rng& r) {
  Buf b = Sweep(
      0.12, [](double t) { return 200 + 500 * std::exp(-t * 40); }, [](double t) { return Pluck(t, 0.001, 0.03); });
  // The sweep is only 0.12 seconds long, so it is padded with silence to the clip length. This has
  // to come before the mixing, or the note added at 0.08 seconds would be cut off at 0.12.
  b.resize(Samples(s), 0.f);
  MixAt(b, NoiseHit(0.02, 1800, 1, 0.003, r), 0, 0.5f);
  MixAt(b, Bling(NoteHz(91), 0.35, 0.12), 0.08, 0.35f);
  return b;
}

}  // namespace clipsynth
