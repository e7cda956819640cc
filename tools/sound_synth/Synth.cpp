/*
 * Turns a recipe into samples, and samples into WAV bytes. Render sizes one interleaved buffer,
 * has each layer add itself to it, then applies echo, loop folding or tail trimming, an end fade
 * and peak scaling, each step working on what the last one left. Oscillator phases, noise and
 * filter memory belong to a single layer's rendering, so layers meet only in the summed buffer and
 * the final scaling.
 */
#include "tools/sound_synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>

#include "engine/io/AtomicFile.h"

namespace tools::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Filter coefficients are recomputed this often while a cutoff sweeps.
constexpr int kFilterBlock = 16;
// Anything that rings past its layer's end (echo) is cut this long after the last layer.
constexpr float kEchoTailSeconds = 1.5f;
// Relative level (-60 dB) below which a clip's end counts as silence and is cut.
constexpr float kSilence = 0.001f;

// Deterministic noise: xorshift32.
struct Noise {
    uint32_t state;
    // Zero is a fixed point of xorshift and would give a constant -1, so seed 0 gets its own
    // state. The multiplier is odd, so no other seed can wrap to zero.
    explicit Noise(uint32_t seed) : state(seed ? seed * 2654435761u : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
};

// A two-pole (RBJ biquad) filter.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The last two inputs and outputs. Set leaves them alone, so the cutoff can move mid-layer
    // without restarting the filter.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void Set(bool lowpass, double hz, double q, double rate) {
        // Keeps the cutoff below half the sample rate, where the formulas stop holding: at 44100
        // the ceiling is 19845 Hz.
        hz = std::clamp(hz, 10.0, rate * 0.45);
        const double w = kTwoPi * hz / rate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        if (lowpass) {
            b0 = (1.0 - c) / 2.0 / a0;
            b1 = (1.0 - c) / a0;
        } else {
            b0 = (1.0 + c) / 2.0 / a0;
            b1 = -(1.0 + c) / a0;
        }
        b2 = b0;
        a1 = -2.0 * c / a0;
        a2 = (1.0 - alpha) / a0;
    }
    double Process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Smooths the discontinuity of a naive square or saw edge (polyBLEP), which keeps the bright
// waves from sounding harsh through aliasing.
double PolyBlep(double t, double dt) {
    if (dt <= 0) {
        return 0;
    }
    // Just after the edge the correction runs from -1 back to 0 over one phase step; the branch
    // below mirrors it, rising from 0 to 1 just before the wrap.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

// `phase` must already be wrapped to 0..1, and `dt` is its advance per sample. The noise waves
// yield 0 here because RenderLayer generates them itself.
double Oscillator(Wave wave, double phase, double dt, double duty) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Wave::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        case Wave::Square: {
            double v = phase < duty ? 1.0 : -1.0;
            v += PolyBlep(phase, dt);
            // The falling edge sits at `duty`, so the phase is shifted to put that edge at 0: with
            // duty 0.25, phase 0.1 becomes 0.85.
            double shifted = phase - duty;
            if (shifted < 0) {
                shifted += 1.0;
            }
            v -= PolyBlep(shifted, dt);
            return v;
        }
        default:
            return 0;
    }
}

// Envelope level at `t` seconds after note on, with note off at `off`.
double EnvelopeAt(const Envelope& e, double t, double off) {
    // The level while the note is on. Release also starts from it, so a note let go mid-attack
    // fades from the level it had reached. A zero attack or decay skips its branch and never
    // divides.
    auto held = [&](double x) {
        if (x < e.attack) {
            return 0.5 - 0.5 * std::cos(std::numbers::pi * x / e.attack);
        }
        x -= e.attack;
        if (x < e.decay) {
            const double k = 1.0 - x / e.decay;
            return e.sustain + (1.0 - e.sustain) * k * k;
        }
        return double(e.sustain);
    };
    if (t < off) {
        return held(t);
    }
    // The 2 ms floor avoids dividing by zero and an abrupt cut; RenderLayer renders 2 ms past the
    // layer's end to leave room for it.
    const double release = std::max(0.002, double(e.release));
    const double r = (t - off) / release;
    if (r >= 1.0) {
        return 0;
    }
    const double k = 1.0 - r;
    return held(off) * k * k;
}

void RenderLayer(const Layer& l, int rate, int channels, std::vector<float>& mix) {
    const size_t frames = mix.size() / size_t(channels);
    const size_t first = size_t(std::llround(double(l.start) * rate));
    const size_t last = std::min(frames, size_t(std::ceil(double(l.End() + 0.002f) * rate)));
    if (first >= last) {
        return;
    }
    const double sweepTime = l.sweepTime > 0 ? l.sweepTime : std::max(1e-4f, l.duration);
    // Becomes the reciprocal of the summed amplitudes: partials of 1 and 0.5 are scaled by 1/1.5,
    // so adding partials does not raise the level.
    double partialAmplitude = 0;
    for (const auto& p : l.partials) {
        partialAmplitude += std::fabs(p.second);
    }
    partialAmplitude = partialAmplitude > 0 ? 1.0 / partialAmplitude : 0;
    std::vector<double> phases(l.partials.size(), 0.0);
    Noise noise(l.seed);
    double held = 0;
    // Starts full so that held noise draws a value on the first sample.
    double holdPhase = 1.0;
    Biquad low;
    Biquad high;
    const bool useLow = l.lowpass > 0;
    const bool sweepLow = useLow && l.lowpassEnd > 0;
    if (useLow) {
        low.Set(true, l.lowpass, l.resonance, rate);
    }
    if (l.highpass > 0) {
        high.Set(false, l.highpass, 0.707, rate);
    }
    // Equal-power pan: centre gives both sides a gain of 1, hard right gives 0 and about 1.414.
    const double panAngle = (double(l.pan) + 1.0) * std::numbers::pi / 4.0;
    const double gainLeft = channels == 2 ? std::cos(panAngle) * std::numbers::sqrt2 : 1.0;
    const double gainRight = channels == 2 ? std::sin(panAngle) * std::numbers::sqrt2 : 1.0;

    for (size_t n = first; n < last; ++n) {
        const double t = double(n - first) / rate;
        double hz = l.freq;
        if (l.freqEnd > 0) {
            // Past the sweep time the pitch stays at `freqEnd`. Halfway from 220 to 880 Hz, the
            // exponential sweep is at 440 and the linear one at 550.
            const double s = std::min(1.0, t / sweepTime);
            hz = l.exponentialSweep && l.freq > 0 ? l.freq * std::pow(double(l.freqEnd) / l.freq, s)
                                                  : l.freq + (l.freqEnd - l.freq) * s;
        }
        if (l.vibratoDepth > 0) {
            hz *= std::pow(2.0, l.vibratoDepth * std::sin(kTwoPi * l.vibratoRate * t) / 12.0);
        }
        double v = 0;
        if (l.wave == Wave::Noise) {
            v = noise.Next();
        } else if (l.wave == Wave::NoiseHold) {
            // For held noise the pitch sets how often a new value is drawn: 441 Hz at 44100 holds
            // each for about 100 samples.
            holdPhase += hz / rate;
            if (holdPhase >= 1.0) {
                holdPhase -= std::floor(holdPhase);
                held = noise.Next();
            }
            v = held;
        } else {
            for (size_t k = 0; k < l.partials.size(); ++k) {
                const double dt = hz * l.partials[k].first / rate;
                v += l.partials[k].second * Oscillator(l.wave, phases[k], dt, l.duty);
                // Accumulating phase, rather than computing it from `t`, keeps the wave continuous
                // while the pitch moves.
                phases[k] += dt;
                phases[k] -= std::floor(phases[k]);
            }
            v *= partialAmplitude;
        }
        if (sweepLow && (n - first) % kFilterBlock == 0) {
            const double s = std::min(1.0, t / std::max(1e-4f, l.duration));
            low.Set(true, l.lowpass * std::pow(double(l.lowpassEnd) / l.lowpass, s), l.resonance, rate);
        }
        if (useLow) {
            v = low.Process(v);
        }
        if (l.highpass > 0) {
            v = high.Process(v);
        }
        // The envelope comes after the filters, so their ringing fades out with the note.
        double level = EnvelopeAt(l.envelope, t, l.duration) * l.gain;
        if (l.tremoloDepth > 0) {
            level *= 1.0 - l.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * l.tremoloRate * t));
        }
        v *= level;
        if (channels == 2) {
            mix[2 * n] += float(v * gainLeft);
            mix[2 * n + 1] += float(v * gainRight);
        } else {
            mix[n] += float(v);
        }
    }
}

void ApplyEcho(const Echo& e, int rate, int channels, std::vector<float>& mix) {
    if (e.delay <= 0 || e.mix <= 0) {
        return;
    }
    // Whole frames times channels, and at least one frame, so the loop below reads only entries of
    // `line` already written, even with the stereo swap.
    const size_t delay = std::max<size_t>(1, size_t(std::llround(double(e.delay) * rate))) * size_t(channels);
    std::vector<float> line(mix.size(), 0.0f);
    for (size_t i = delay; i < mix.size(); ++i) {
        // Stereo: the repeats alternate sides (ping-pong) by feeding each channel from the other.
        const size_t from = channels == 2 ? ((i - delay) ^ 1) : i - delay;
        // With feedback 0.3 the repeats come at 1, 0.3, 0.09 of the source, before `mix` scales
        // them.
        line[i] = mix[from] + e.feedback * line[from];
    }
    for (size_t i = 0; i < mix.size(); ++i) {
        mix[i] += e.mix * line[i];
    }
}

}  // namespace

Audio Render(const SoundRecipe& r) {
    Audio audio;
    audio.sampleRate = r.sampleRate;
    audio.channels = r.channels;
    float end = 0;
    for (const Layer& l : r.layers) {
        end = std::max(end, l.End());
    }
    const float echoTail = r.echo.delay > 0 ? kEchoTailSeconds : 0.0f;
    const float length = r.length > 0 ? r.length : end + r.tail + echoTail;
    // A loop renders past its end, then folds what rings on into its beginning.
    const float rendered = r.loop ? std::max(length, end) + echoTail + 0.1f : length;
    const size_t frames = size_t(std::ceil(double(rendered) * r.sampleRate));
    std::vector<float> mix(frames * size_t(r.channels), 0.0f);
    for (const Layer& l : r.layers) {
        RenderLayer(l, r.sampleRate, r.channels, mix);
    }
    ApplyEcho(r.echo, r.sampleRate, r.channels, mix);
    const size_t keep = size_t(std::llround(double(length) * r.sampleRate)) * size_t(r.channels);
    if (r.loop) {
        for (size_t i = keep; i < mix.size(); ++i) {
            // The modulo wraps as often as needed, so a tail longer than the loop itself still
            // lands inside it.
            mix[i % keep] += mix[i];
        }
    }
    mix.resize(std::min(keep, mix.size()));
    // Only a clip with no explicit length is trimmed.
    if (!r.loop && r.length <= 0) {
        // Echoes and long releases fade far below hearing: end the clip where it falls silent.
        float loudest = 0;
        for (float s : mix) {
            loudest = std::max(loudest, std::fabs(s));
        }
        const float threshold = loudest * kSilence;
        size_t last = mix.size();
        while (last > 0 && std::fabs(mix[last - 1]) <= threshold) {
            --last;
        }
        // Keeps 10 ms after the last audible sample; the division below rounds up to whole frames
        // so the channels stay paired.
        const size_t margin = size_t(r.sampleRate / 100) * size_t(r.channels);
        size_t frames = (last + margin + size_t(r.channels) - 1) / size_t(r.channels);
        mix.resize(std::min(mix.size(), frames * size_t(r.channels)));
    }
    // Loops are not faded, since that would leave a dip at the seam.
    if (!r.loop) {
        // A few milliseconds of fade so the last sample is silence whatever the layers did.
        const size_t fade = std::min(mix.size() / size_t(r.channels), size_t(r.sampleRate / 200));
        for (size_t k = 0; k < fade; ++k) {
            const float g = float(k) / float(fade);
            for (int c = 0; c < r.channels; ++c) {
                mix[mix.size() - (k + 1) * size_t(r.channels) + size_t(c)] *= g;
            }
        }
    }
    float peak = 0;
    for (float s : mix) {
        peak = std::max(peak, std::fabs(s));
    }
    // Scales quiet mixes up as well as loud ones down: a peak of 0.2 with a target of 0.8
    // multiplies by 4. Silence is left as it is.
    if (peak > 0) {
        const float scale = r.peak / peak;
        for (float& s : mix) {
            s *= scale;
        }
    }
    audio.samples = std::move(mix);
    return audio;
}

bool WriteWav(const std::string& path, const Audio& a, std::string& error) {
    std::string out;
    // Bytes are emitted low first, as WAV requires, whatever the host's byte order.
    auto u32 = [&](uint32_t v) { out.append({char(v), char(v >> 8), char(v >> 16), char(v >> 24)}); };
    auto u16 = [&](uint16_t v) { out.append({char(v), char(v >> 8)}); };
    const uint32_t dataBytes = uint32_t(a.samples.size() * 2);
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The size of everything after this field: the 44-byte header less its first 8 bytes, plus the
    // data.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(uint16_t(a.channels));
    u32(uint32_t(a.sampleRate));
    u32(uint32_t(a.sampleRate * a.channels * 2));
    u16(uint16_t(a.channels * 2));
    u16(16);
    out += "data";
    u32(dataBytes);
    for (float sample : a.samples) {
        // Clamping first keeps out-of-range samples from wrapping around in 16 bits.
        const auto v = int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        out.push_back(char(v & 0xFF));
        out.push_back(char((v >> 8) & 0xFF));
    }
    return engine::WriteFileAtomically(path, out, error);
}

}  // namespace tools::synth
