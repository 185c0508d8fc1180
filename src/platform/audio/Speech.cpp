/*
 * Turns a line of text into mono float samples through espeak-ng, or answers with empty buffers
 * when built without it. The first call to either public function tries to open the library and
 * start the engine, and the outcome holds for the rest of the process. Rendering picks a voice,
 * lets the engine push 16-bit chunks into a shared vector through a callback, then converts them
 * to the synthesiser's rate. That vector and the engine state are global and unlocked, so calls
 * must not overlap.
 */
#include "platform/audio/Speech.h"

#include "platform/core/Log.h"

#if defined(TUMBRIX_HAVE_ESPEAK)
#include <espeak-ng/speak_lib.h>

#include "platform/core/SharedLibrary.h"
#endif

namespace Speech {

#if defined(TUMBRIX_HAVE_ESPEAK)
namespace {
// espeak-ng is opened with the first line spoken, so runs that never speak never load it.
#define TUMBRIX_ESPEAK_FUNCTIONS(X) \
    X(Initialize) X(SetSynthCallback) X(SetVoiceByName) X(SetParameter) X(Synth) X(Synchronize)
struct EspeakApi {
#define TUMBRIX_ESPEAK_POINTER(name) decltype(&espeak_##name) name = nullptr;
    TUMBRIX_ESPEAK_FUNCTIONS(TUMBRIX_ESPEAK_POINTER)
#undef TUMBRIX_ESPEAK_POINTER
};
EspeakApi g_es;
bool OpenEspeak() {
    static SharedLibrary lib({"libespeak-ng.so.1", "libespeak-ng.so"}, "speech (voices use synthesised cues)");
    return lib.Open([](SharedLibrary& l) {
        bool ok = true;
// The bind stands before "&& ok", so one missing symbol fails the open but the rest are still
// tried.
#define TUMBRIX_ESPEAK_BIND(name) ok = l.Bind(g_es.name, "espeak_" #name) && ok;
        TUMBRIX_ESPEAK_FUNCTIONS(TUMBRIX_ESPEAK_BIND)
#undef TUMBRIX_ESPEAK_BIND
        return ok;
    });
}

int g_rate = 0;        // engine sample rate once started
bool g_tried = false;  // start is attempted once
std::vector<short> g_collect;

int Collect(short* wav, int numsamples, espeak_EVENT*) {
    // Speech arrives in pieces, some calls carrying no samples; returning 0 lets synthesis go on.
    if (wav && numsamples > 0) g_collect.insert(g_collect.end(), wav, wav + numsamples);
    return 0;
}

bool Start() {
    if (g_tried) return g_rate > 0;
    // Set before the attempt, so a failure is remembered too and not retried.
    g_tried = true;
    if (!OpenEspeak()) return false;
    int rate = g_es.Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, 0);
    if (rate <= 0) {
        Log::Error("VESK| Speech: espeak-ng did not start; voices use synthesised cues");
        return false;
    }
    g_es.SetSynthCallback(Collect);
    g_rate = rate;
    return true;
}
}  // namespace

bool Available() { return Start(); }

Synth::Buffer Render(const std::string& text, const Voice& voice) {
    if (text.empty() || !Start()) return {};
    if (g_es.SetVoiceByName(voice.name.c_str()) != EE_OK && g_es.SetVoiceByName("en") != EE_OK) {
        Log::Errorf("VESK| Speech: no voice {}", voice.name);
        return {};
    }
    g_es.SetParameter(espeakRATE, voice.rate, 0);
    g_es.SetParameter(espeakPITCH, voice.pitch, 0);
    g_es.SetParameter(espeakRANGE, voice.range, 0);
    g_collect.clear();
    // The size counts the terminating zero, hence the + 1.
    espeak_ERROR err = g_es.Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                                    nullptr);
    if (err != EE_OK) {
        Log::Errorf("VESK| Speech: could not say \"{}\"", text);
        return {};
    }
    g_es.Synchronize();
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
