/*
 * Spreads glyph making over many frames. Queue stores a root and installs two hooks once: one
 * notes when the frame starts, the other passes the time left at its end to Step. Step turns
 * queued roots into single texts and works through them until its deadline.
 */
#include "platform/ui/GlyphsAhead.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/FrameLog.h"
#include "platform/ui/Text.h"

namespace GlyphsAhead {
namespace {
using Clock = std::chrono::steady_clock;
std::vector<Ref<GameObject>> g_roots;  // queued, their texts not yet listed
std::deque<Ref<Text>> g_queue;
Clock::time_point g_frameStart = Clock::now();
bool g_hooked = false;

void Hook() {
    if (g_hooked) return;
    g_hooked = true;
    Engine::Get().AddHook(FramePhase::Input, [] { g_frameStart = Clock::now(); });
    Engine::Get().AddHook(FramePhase::EndOfFrame, [] {
        if (g_queue.empty() && g_roots.empty()) return;
        const double used = std::chrono::duration<double, std::milli>(Clock::now() - g_frameStart).count();
        // With 7.2 ms used the step gets 0.8 ms; with 9 ms used the value is negative and Step
        // returns at once.
        Step(std::min(kStepMs, kFrameMs - used));
    });
}
}  // namespace

void Queue(GameObject* root) {
    if (!root) return;
    g_roots.emplace_back(root);
    Hook();
}

void Step(double ms) {
    if (ms <= 0) return;
    // A screen's texts are listed at its first step, so parts added once its scene started (a
    // panel given to it) are in the list.
    for (const Ref<GameObject>& root : g_roots) {
        if (!root) continue;
        std::vector<Text*> texts;
        root->GetComponentsInChildren<Text>(texts, true);
        for (Text* t : texts) g_queue.emplace_back(t);
    }
    g_roots.clear();
    if (g_queue.empty()) return;
    FrameLog::Work work("glyphsAhead", "");
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
    while (!g_queue.empty()) {
        Text* t = g_queue.front().get();
        // A false result leaves the text at the front, so the next step goes on with it. Destroyed
        // texts and those already active are just dropped from the queue.
        if (t && !t->gameObject()->activeInHierarchy() && !t->PrepareGlyphs(deadline)) return;
        g_queue.pop_front();
    }
}

size_t Pending() { return g_queue.size() + g_roots.size(); }
void Clear() {
    g_roots.clear();
    g_queue.clear();
}
}  // namespace GlyphsAhead
