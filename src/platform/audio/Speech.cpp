#include "platform/audio/Speech.h"

#include "platform/core/Log.h"

#if defined(TUMBRIX_HAVE_ESPEAK)
#include <espeak-ng/speak_lib.h>
#endif

namespace Speech {

#if defined(TUMBRIX_HAVE_ESPEAK)
namespace {
int g_rate = 0;        // engine sample rate once started
bool g_tried = false;  // start is attempted once
std::vector<short> g_collect;

int Collect(short* wav, int numsamples, espeak_EVENT*) {
    if (wav && numsamples > 0) g_collect.insert(g_collect.end(), wav, wav + numsamples);
    return 0;
}

bool Start() {
    if (g_tried) return g_rate > 0;
    g_tried = true;
    int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, 0);
    if (rate <= 0) {
        Log::Error("VESK| Speech: espeak-ng did not start; voices use synthesised cues");
        return false;
    }
    espeak_SetSynthCallback(Collect);
    g_rate = rate;
    return true;
}
}  // namespace

bool Available() { return Start(); }

Synth::Buffer Render(const std::string& text, const Voice& voice) {
    if (text.empty() || !Start()) return {};
    if (espeak_SetVoiceByName(voice.name.c_str()) != EE_OK && espeak_SetVoiceByName("en") != EE_OK) {
        Log::Errorf("VESK| Speech: no voice {}", voice.name);
        return {};
    }
    espeak_SetParameter(espeakRATE, voice.rate, 0);
    espeak_SetParameter(espeakPITCH, voice.pitch, 0);
    espeak_SetParameter(espeakRANGE, voice.range, 0);
    g_collect.clear();
    espeak_ERROR err = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                                    nullptr);
    if (err != EE_OK) {
        Log::Errorf("VESK| Speech: could not say \"{}\"", text);
        return {};
    }
    espeak_Synchronize();
    Synth::Buffer mono(g_collect.size());
    for (size_t i = 0; i < g_collect.size(); ++i) mono[i] = static_cast<float>(g_collect[i]) / 32768.0f;
    g_collect.clear();
    return Synth::Resample(mono, g_rate, Synth::kRate);
}

#else

bool Available() { return false; }
Synth::Buffer Render(const std::string&, const Voice&) { return {}; }

#endif

}  // namespace Speech
