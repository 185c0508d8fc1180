#pragma once
// A sound clip: a name and its samples (interleaved when stereo, 44100 Hz). Recipes make float
// samples; the clip keeps them once, as the 16-bit PCM the mixer plays, so a stereo clip goes to
// the device without a copy.
//
// Clips are shared, immutable handles (AudioClipRef). A clip may be:
//  - rendered: samples present;
//  - lazy: it carries a recipe that renders the samples the first time they are asked for
//    (so start-up stays quick); a sound worker may render it ahead, and asking for the samples
//    while it does waits for the whole clip;
//  - a placeholder: only a name and a duration, no samples (the null audio backend skips
//    synthesis so headless runs start at once).
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <cstdint>

// What recipes make (and Samples() hands back, from the kept 16-bit PCM).
struct SampleBuffer {
    std::vector<float> data;  // interleaved when channels == 2
    int channels = 1;
    int sampleRate = 44100;
    size_t Frames() const { return channels > 0 ? data.size() / static_cast<size_t>(channels) : 0; }
    float Seconds() const { return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f; }
};

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    using Recipe = std::function<SampleBuffer()>;

    static AudioClipRef FromSamples(std::string name, SampleBuffer samples);
    static AudioClipRef Placeholder(std::string name, float seconds, int channels = 1);
    // Renders on first use of Samples(); until then Duration() answers the estimate.
    static AudioClipRef Lazy(std::string name, float estimatedSeconds, Recipe recipe, int channels = 1);

    const std::string& Name() const { return name_; }
    float Duration() const { return duration_.load(std::memory_order_relaxed); }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }

    // True when samples exist or can be rendered (false for a placeholder).
    bool CanPlay() const { return IsRendered() ? !pcm_.empty() : hasRecipe_; }
    bool IsRendered() const { return rendered_.load(std::memory_order_acquire); }
    bool IsPending() const { return !IsRendered() && hasRecipe_; }
    // The samples as kept: 16-bit, interleaved when stereo; renders a lazy clip now. Empty for a
    // placeholder.
    const std::vector<int16_t>& Pcm() const;
    // The same samples as floats (a copy made on each call: tests and tools).
    SampleBuffer Samples() const;
    void Render() const { (void)Pcm(); }
    // How a float sample is kept: clamped to -1..1, rounded to 16 bits.
    static int16_t Quantize(float v);
    // A lazy clip lets its samples go (rendered again when next asked for); false, and nothing
    // changes, for other clips and while the clip is being rendered.
    bool LetGoSamples() const;

    // Writes a 16-bit PCM WAV file (renders a lazy clip first). False (logged) on failure.
    bool SaveWav(const std::string& path) const;

    AudioClip(std::string name, SampleBuffer buffer, float duration, Recipe recipe, bool rendered);

private:
    void Keep(SampleBuffer&& buffer) const;
    std::string name_;
    mutable std::vector<int16_t> pcm_;  // written once, under renderLock_, before rendered_ is set
    mutable int channels_ = 1;
    mutable int sampleRate_ = 44100;
    mutable std::atomic<float> duration_{0};
    mutable Recipe recipe_;
    const bool hasRecipe_;
    mutable std::atomic<bool> rendered_{false};
    mutable std::mutex renderLock_;
};
