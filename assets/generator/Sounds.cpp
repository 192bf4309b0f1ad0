// The game's sound effects, synthesised: each a short mix of tones, sweeps
// and filtered noise shaped by an envelope. The tuned instruments (flies,
// stomp, xylophone, flute, clarinet) hold one steady pitch, given by the
// catalogue, so that the game's note table plays them in tune.
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "assets/generator/Assets.h"

namespace vesk::gen {

namespace {

// A buffer of float samples at one rate, written by adding voices.
struct Track {
  double rate;
  std::vector<double> s;
  Track(double sampleRate, double seconds)
      : rate(sampleRate), s(static_cast<size_t>(std::lround(sampleRate * seconds)), 0.0) {}
  double seconds() const { return static_cast<double>(s.size()) / rate; }
  double time(size_t i) const { return static_cast<double>(i) / rate; }
};

// Adds an oscillator whose frequency and amplitude follow functions of time.
// wave(phase in cycles) gives the waveform.
void addVoice(Track& t, const std::function<double(double)>& freq,
              const std::function<double(double)>& amp, const std::function<double(double)>& wave,
              double startPhase = 0.0) {
  double phase = startPhase;
  for (size_t i = 0; i < t.s.size(); ++i) {
    const double time = t.time(i);
    t.s[i] += amp(time) * wave(phase);
    phase += freq(time) / t.rate;
    phase -= std::floor(phase);
  }
}

double sine(double p) { return std::sin(kTau * p); }
double triangle(double p) { return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p; }

// A band-limited buzz: the harmonics of freq(t) below the Nyquist limit,
// harmonic n at level 1/n (a sawtooth), or odd ones only (a square wave).
void addBuzz(Track& t, const std::function<double(double)>& freq,
             const std::function<double(double)>& amp, bool oddOnly) {
  double phase = 0;
  for (size_t i = 0; i < t.s.size(); ++i) {
    const double time = t.time(i), f = freq(time);
    double v = 0;
    for (int n = 1; n * f < t.rate * 0.45 && n < 60; n += oddOnly ? 2 : 1) {
      const double taper =
          std::min(1.0, (t.rate * 0.45 - n * f) / (t.rate * 0.05));  // no clicks at the limit
      v += taper * std::sin(kTau * phase * n) / n;
    }
    t.s[i] += amp(time) * v * 0.6;
    phase += f / t.rate;
    phase -= std::floor(phase);
  }
}

// An envelope that starts at 'start' with a soft attack and then decays.
std::function<double(double)> delayed(double start, double level, double decay) {
  return [=](double x) {
    if (x < start) return 0.0;
    const double a = std::min(1.0, (x - start) / 0.004);
    return a * level * std::exp(-(x - start) / decay);
  };
}

// Band-passes a copy of the track around centre(t).
Track bandPass(const Track& in, const std::function<double(double)>& centre, double q) {
  Track out = in;
  double y1 = 0, y2 = 0;
  for (size_t i = 0; i < in.s.size(); ++i) {
    const double w = kTau * centre(in.time(i)) / in.rate;
    const double r = std::exp(-w / (2.0 * q));
    const double y = (1.0 - r) * in.s[i] + 2.0 * r * std::cos(w) * y1 - r * r * y2;
    y2 = y1;
    y1 = y;
    out.s[i] = y;
  }
  return out;
}

// Exponential decay after a short linear attack.
std::function<double(double)> pluck(double level, double attack, double decay) {
  return [=](double t) {
    return t < attack ? level * t / attack : level * std::exp(-(t - attack) / decay);
  };
}

// Attack, hold, release within a total length.
std::function<double(double)> swell(double level, double attack, double release, double length) {
  return [=](double t) {
    if (t < attack) return level * t / attack;
    if (t > length - release) return std::max(0.0, level * (length - t) / release);
    return level;
  };
}

// Adds white noise through a two-pole band-pass around centre(t).
void addNoise(Track& t, uint32_t seed, const std::function<double(double)>& centre, double q,
              const std::function<double(double)>& amp) {
  Noise n(seed);
  double y1 = 0, y2 = 0;
  for (size_t i = 0; i < t.s.size(); ++i) {
    const double time = t.time(i);
    const double w = kTau * std::min(centre(time), t.rate * 0.45) / t.rate;
    const double r = std::exp(-w / (2.0 * q));
    const double a1 = 2.0 * r * std::cos(w), a2 = -r * r;
    const double x = static_cast<double>(n.next() % 20001u) / 10000.0 - 1.0;
    const double y = (1.0 - r) * x + a1 * y1 + a2 * y2;
    y2 = y1;
    y1 = y;
    t.s[i] += amp(time) * y * 2.0;
  }
}

// Passes the track through a two-pole resonator (a vowel formant) and mixes
// it with the dry signal.
void formant(Track& t, const std::function<double(double)>& centre, double q, double wet) {
  const Track y = bandPass(t, centre, q);
  for (size_t i = 0; i < t.s.size(); ++i) t.s[i] = (1.0 - wet) * t.s[i] + wet * y.s[i] * 3.0;
}

// Scales to the given peak, fades the last few milliseconds and converts.
std::vector<int16_t> finish(const Track& t, double peak = 0.85) {
  double m = 0;
  for (double v : t.s) m = std::max(m, std::abs(v));
  const double g = m > 0 ? peak * 32767.0 / m : 0.0;
  const size_t fade = static_cast<size_t>(t.rate * 0.004);
  std::vector<int16_t> out(t.s.size());
  for (size_t i = 0; i < t.s.size(); ++i) {
    double v = t.s[i] * g;
    if (i + fade >= t.s.size())
      v *= static_cast<double>(t.s.size() - i) / static_cast<double>(fade + 1);
    out[i] = static_cast<int16_t>(std::lround(std::clamp(v, -32767.0, 32767.0)));
  }
  return out;
}

std::function<double(double)> constant(double v) {
  return [v](double) { return v; };
}

// A tuned tone: partials (multiple, level) of the pitch, under one envelope.
std::vector<int16_t> tuned(int rate, double pitch, double seconds,
                           const std::function<double(double)>& env,
                           std::initializer_list<std::pair<double, double>> partials,
                           double partialDecay) {
  Track t(rate, seconds);
  for (auto [mult, level] : partials) {
    if (pitch * mult >= rate * 0.45) continue;  // keep below the Nyquist limit
    const bool fundamental = mult == 1.0;
    addVoice(
        t, constant(pitch * mult),
        [=](double time) {
          return level * env(time) * (fundamental ? 1.0 : std::exp(-time / partialDecay));
        },
        sine, 0.125);
  }
  return finish(t);
}

std::vector<int16_t> jump(int rate) {
  Track t(rate, 0.22);
  addBuzz(
      t, [](double x) { return 260.0 + 900.0 * x / 0.22 + 300 * x * x; }, pluck(0.7, 0.005, 0.09),
      true);
  addVoice(
      t, [](double x) { return 520.0 + 1800.0 * x / 0.22; }, pluck(0.3, 0.005, 0.07), sine);
  formant(t, constant(1400), 1.2, 0.6);
  return finish(t, 0.8);
}

std::vector<int16_t> waterJump(int rate) {
  Track t(rate, 0.34);
  addNoise(
      t, 7, [](double x) { return 2500.0 - 4000.0 * x; }, 1.5, pluck(0.8, 0.004, 0.06));
  addVoice(
      t, [](double x) { return 380.0 + 2600.0 * x; }, delayed(0.05, 0.6, 0.08), sine);
  addVoice(
      t, [](double x) { return 700.0 + 3000.0 * x; }, delayed(0.12, 0.35, 0.05), sine);
  return finish(t);
}

std::vector<int16_t> water(int rate) {
  Track t(rate, 0.5);
  addNoise(
      t, 11, [](double x) { return 1800.0 - 2400.0 * x; }, 1.0, pluck(1.0, 0.01, 0.12));
  addNoise(t, 12, constant(600), 2.0, pluck(0.6, 0.02, 0.2));
  // a few bubbles: short rising chirps
  const double starts[] = {0.06, 0.14, 0.2, 0.29, 0.36};
  for (int i = 0; i < 5; ++i) {
    const double s0 = starts[i], f0 = 500.0 + 170.0 * i;
    addVoice(
        t, [=](double x) { return f0 + 4000.0 * std::max(0.0, x - s0); }, delayed(s0, 0.35, 0.025),
        sine);
  }
  return finish(t);
}

std::vector<int16_t> logs(int rate) {
  Track t(rate, 0.26);
  addVoice(t, constant(190), pluck(0.8, 0.002, 0.06), triangle);
  addVoice(t, constant(455), pluck(0.5, 0.002, 0.035), sine);
  addVoice(t, constant(1130), pluck(0.25, 0.001, 0.015), sine);
  addNoise(t, 21, constant(2500), 1.0, pluck(0.7, 0.001, 0.008));
  return finish(t);
}

std::vector<int16_t> enemy(int rate) {
  Track t(rate, 0.4);
  addBuzz(
      t, [](double x) { return 95.0 + 25.0 * std::sin(kTau * 14.0 * x); },
      swell(0.7, 0.03, 0.12, 0.4), false);
  formant(
      t, [](double x) { return 500.0 + 300.0 * x; }, 3.0, 0.8);
  return finish(t, 0.75);
}

std::vector<int16_t> plof(int rate) {
  Track t(rate, 0.16);
  addVoice(
      t, [](double x) { return 150.0 - 400.0 * x; }, pluck(1.0, 0.003, 0.045), sine);
  addNoise(t, 31, constant(700), 1.0, pluck(0.6, 0.002, 0.02));
  return finish(t, 0.8);
}

std::vector<int16_t> hopper(int rate) {
  Track t(rate, 0.32);
  addVoice(
      t, [](double x) { return 220.0 + 500.0 * x + 60.0 * std::sin(kTau * 22.0 * x); },
      pluck(0.8, 0.004, 0.11), triangle);
  addVoice(
      t, [](double x) { return 440.0 + 1000.0 * x; }, pluck(0.25, 0.004, 0.06), sine);
  return finish(t);
}

std::vector<int16_t> bee(int rate) {
  Track t(rate, 0.36);
  addBuzz(
      t, [](double x) { return 240.0 - 260.0 * x + 18.0 * std::sin(kTau * 30.0 * x); },
      pluck(0.8, 0.005, 0.14), false);
  formant(t, constant(900), 2.0, 0.7);
  addNoise(t, 41, constant(3000), 1.0, pluck(0.25, 0.001, 0.01));
  return finish(t, 0.8);
}

std::vector<int16_t> au(int rate) {
  Track voice(rate, 0.38);
  addBuzz(
      voice, [](double x) { return 360.0 - 280.0 * x + 6.0 * std::sin(kTau * 9.0 * x); },
      swell(0.8, 0.02, 0.14, 0.38), false);
  // Two formants in parallel glide the vowel from "a" to "u".
  const Track f1 = bandPass(
      voice, [](double x) { return 800.0 - 1000.0 * x; }, 5.0);
  const Track f2 = bandPass(
      voice, [](double x) { return 1250.0 - 1100.0 * x; }, 6.0);
  Track t(rate, 0.38);
  for (size_t i = 0; i < t.s.size(); ++i)
    t.s[i] = 0.15 * voice.s[i] + 4.0 * f1.s[i] + 2.5 * f2.s[i];
  return finish(t, 0.8);
}

}  // namespace

std::vector<int16_t> makeSound(const std::string& name, int rate, double pitch) {
  if (name == "JUMP.WAV") return jump(rate);
  if (name == "WATERJMP.WAV") return waterJump(rate);
  if (name == "WATER.WAV") return water(rate);
  if (name == "LOGS.WAV") return logs(rate);
  if (name == "ENEMY.WAV") return enemy(rate);
  if (name == "PLOF.WAV") return plof(rate);
  if (name == "HOPPER.WAV") return hopper(rate);
  if (name == "BEE.WAV") return bee(rate);
  if (name == "AU.WAV") return au(rate);
  if (pitch <= 0) throw std::runtime_error("sound " + name + " needs a pitch");
  // The tuned instruments.
  if (name == "FLIES.WAV")  // a short bright chirp
    return tuned(rate, pitch, 0.16, pluck(1.0, 0.004, 0.06), {{1.0, 1.0}}, 1.0);
  if (name == "HIT.WAV")  // a bell-like ping for the stomp
    return tuned(rate, pitch, 0.3, pluck(1.0, 0.002, 0.09),
                 {{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.2}, {5.4, 0.12}}, 0.03);
  if (name == "XYLOFOON.WAV")  // wooden bar: fundamental and its bright fourth partial
    return tuned(rate, pitch, 0.45, pluck(1.0, 0.002, 0.12), {{1.0, 1.0}, {3.93, 0.35}, {9.2, 0.1}},
                 0.02);
  if (name == "FLUTE.WAV")
    return tuned(rate, pitch, 0.55, swell(1.0, 0.04, 0.18, 0.55),
                 {{1.0, 1.0}, {2.0, 0.18}, {3.0, 0.06}}, 10.0);
  if (name == "CLARINET.WAV")
    return tuned(rate, pitch, 0.5, swell(1.0, 0.03, 0.15, 0.5),
                 {{1.0, 1.0}, {3.0, 0.45}, {5.0, 0.2}, {7.0, 0.1}}, 10.0);
  throw std::runtime_error("no synthesiser for sound " + name);
}

}  // namespace vesk::gen
