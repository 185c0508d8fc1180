/*
 * Holds a sound as 16-bit samples, either given at once or rendered on demand from a recipe. Pcm
 * is the gate to them: the first call on a lazy clip runs the recipe under renderLock_ and
 * publishes the result through rendered_, and Samples and SaveWav both read through it.
 * LetGoSamples takes the clip back to its unrendered state, so the next Pcm call runs the recipe
 * again. Clips are shared as const, which is why these const methods change the stored samples.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/core/Log.h"

// hasRecipe_ is taken from recipe_, as the parameter has been moved from by then; recipe_ must
// therefore be declared before it.
AudioClip::AudioClip(std::string name, SampleBuffer buffer, float duration, Recipe recipe, bool rendered)
    : name_(std::move(name)), duration_(duration), recipe_(std::move(recipe)),
      hasRecipe_(static_cast<bool>(recipe_)), rendered_(rendered) {
    Keep(std::move(buffer));
}

// NaN and infinities become silence. The scale is symmetric: -1 gives -32767, 0.5 gives 16384, and
// 1.7 is clamped to 32767.
int16_t AudioClip::Quantize(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

void AudioClip::Keep(SampleBuffer&& buffer) const {
    channels_ = buffer.channels;
    sampleRate_ = buffer.sampleRate;
    pcm_.resize(buffer.data.size());
    for (size_t i = 0; i < pcm_.size(); ++i) pcm_[i] = Quantize(buffer.data[i]);
    // Swapping with an empty vector frees the float storage at once, where clear() would keep its
    // capacity.
    std::vector<float>().swap(buffer.data);
}

AudioClipRef AudioClip::FromSamples(std::string name, SampleBuffer samples) {
    if (samples.channels < 1 || samples.channels > 2) samples.channels = 1;
    float seconds = samples.Seconds();
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), seconds, Recipe{}, true);
}

// Counts as rendered from the start, so Pcm returns no samples and only the duration has meaning.
AudioClipRef AudioClip::Placeholder(std::string name, float seconds, int channels) {
    SampleBuffer empty;
    empty.channels = channels == 2 ? 2 : 1;
    return std::make_shared<const AudioClip>(std::move(name), std::move(empty), std::max(0.0f, seconds), Recipe{},
                                             true);
}

AudioClipRef AudioClip::Lazy(std::string name, float estimatedSeconds, Recipe recipe, int channels) {
    SampleBuffer empty;
    empty.channels = channels == 2 ? 2 : 1;
    // Must be read before the recipe is moved. Without a recipe the clip behaves like a
    // placeholder.
    bool rendered = !recipe;
    return std::make_shared<const AudioClip>(std::move(name), std::move(empty), std::max(0.0f, estimatedSeconds),
                                             std::move(recipe), rendered);
}

// The reference is to the clip's own buffer, which LetGoSamples empties, so it must not be used
// across that call. The acquire load pairs with the release store below: a thread that sees true
// also sees the finished samples.
const std::vector<int16_t>& AudioClip::Pcm() const {
    if (rendered_.load(std::memory_order_acquire)) return pcm_;
    std::lock_guard lock(renderLock_);  // a clip being rendered elsewhere is waited for, whole
    // Checked again because another thread may have rendered the clip while this one waited for
    // the lock.
    if (!rendered_.load(std::memory_order_relaxed)) {
        // The recipe stays: a clip that lets its samples go renders them again from it.
        if (recipe_) {
            SampleBuffer out = recipe_();
            if (out.channels < 1 || out.channels > 2) {
                Log::Errorf("VESK| Audio clip {} rendered with {} channels; dropped", name_, out.channels);
                out = SampleBuffer{};
                // A dropped render leaves an empty clip of zero length that still counts as
                // rendered.
                out.channels = channels_;
            }
            Keep(std::move(out));
            const size_t frames = pcm_.size() / static_cast<size_t>(channels_);
            // The real length replaces the estimate: 88200 stereo samples at 44100 Hz are 44100
            // frames, or 1 second.
            duration_.store(sampleRate_ > 0 ? static_cast<float>(frames) / static_cast<float>(sampleRate_) : 0.0f,
                            std::memory_order_relaxed);
        }
        rendered_.store(true, std::memory_order_release);
    }
    return pcm_;
}

bool AudioClip::LetGoSamples() const {
    if (!hasRecipe_) return false;
    std::unique_lock lock(renderLock_, std::try_to_lock);  // never waits for a render
    if (!lock.owns_lock() || !rendered_.load(std::memory_order_relaxed)) return false;
    // The flag goes down before the samples do, so a Pcm call arriving now waits at the lock
    // instead of taking the buffer being emptied.
    rendered_.store(false, std::memory_order_release);
    std::vector<int16_t>().swap(pcm_);
    return true;
}

SampleBuffer AudioClip::Samples() const {
    const std::vector<int16_t>& pcm = Pcm();
    SampleBuffer out;
    out.channels = channels_;
    out.sampleRate = sampleRate_;
    out.data.resize(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) out.data[i] = static_cast<float>(pcm[i]) / 32767.0f;
    return out;
}

namespace {
// Writes the low byte first on any host, as WAV requires.
void PutU32(std::FILE* f, uint32_t v) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}
void PutU16(std::FILE* f, uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}
}  // namespace

bool AudioClip::SaveWav(const std::string& path) const {
    const std::vector<int16_t>& pcm = Pcm();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Log::Errorf("VESK| Could not write sound file {}", path);
        return false;
    }
    const uint16_t channels = static_cast<uint16_t>(channels_);
    const uint32_t rate = static_cast<uint32_t>(sampleRate_);
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // Counts everything after this field: the 44-byte header less 8, plus the data.
    PutU32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    PutU32(f, 16);
    PutU16(f, 1);
    PutU16(f, channels);
    PutU32(f, rate);
    PutU32(f, rate * channels * 2);
    PutU16(f, static_cast<uint16_t>(channels * 2));
    PutU16(f, 16);
    std::fwrite("data", 1, 4, f);
    PutU32(f, dataBytes);
    std::vector<unsigned char> bytes(pcm.size() * 2);
    for (size_t i = 0; i < pcm.size(); ++i) {
        auto u = static_cast<uint16_t>(pcm[i]);
        bytes[2 * i] = static_cast<unsigned char>(u & 0xff);
        bytes[2 * i + 1] = static_cast<unsigned char>(u >> 8);
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs even after a short write, and its result counts because buffered bytes may fail
    // only then.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) Log::Errorf("VESK| Could not write sound file {}", path);
    return ok;
}
