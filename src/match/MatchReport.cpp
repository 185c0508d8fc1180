/*
 * Collects one match's counters and end state in a single process-wide object and turns them into
 * a JSON report. Observe ties the recorder to the running controller and decides whether the
 * counters restart, and Snapshot copies the scores and lives of the mode. WriteReport runs the
 * whole path: TakeLive refreshes the values from the arena that still runs, ToJson builds the text
 * and WriteFile stores it. ResultReached only reads the same state.
 */
#include "match/MatchReport.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/GameController.h"
#include "app/ReportSections.h"
#include "match/InGameController.h"
#include "platform/storage/AtomicFile.h"
#include "save/GameData.h"

namespace {
// ToJson compares the recorded mode with "TrapMode" and "SoccerMode", so a name changed here must
// change there too, or those modes' counters come out as null.
const char* ModeName(GameController::GameMode m) {
    switch (m) {
        case GameController::GameMode::CrazyMode: return "CrazyMode";
        case GameController::GameMode::RealMode: return "RealMode";
        case GameController::GameMode::KickMode: return "KickMode";
        case GameController::GameMode::TrapMode: return "TrapMode";
        case GameController::GameMode::SoccerMode: return "SoccerMode";
    }
    // Reached only by a value outside the enum, which is reported as Crazy.
    return "CrazyMode";
}
}  // namespace

MatchReport& MatchReport::Get() {
    static MatchReport report;
    return report;
}

void MatchReport::Clear() {
    // Replacing the whole object also drops the remembered controller, so the next Observe treats
    // even the same one as new. The seed has to be carried across, or it would fall back to 0.
    const unsigned keepSeed = seed;
    *this = MatchReport();
    seed = keepSeed;
}

void MatchReport::Observe(const InGameController& controller) {
    // Repeated calls for the same controller end here, so the counters are not wiped in mid-match.
    if (m_controller == &controller) return;
    const bool continuation = GameData::instance && GameData::instance->itIsReset;
    if (!continuation) {
        hitsOnLeft = hitsOnRight = combos = knockouts = refereeResets = revives = 0;
        playSeconds = 0;
        sawHitsOnLeft = sawHitsOnRight = spikeHitsOnLeft = spikeHitsOnRight = 0;
        ballKicks = goalReloads = 0;
        ballMaxSpeed = ballMarkerSeconds = 0;
    }
    m_controller = Ref<InGameController>(const_cast<InGameController*>(&controller));
    // The end state is cleared even when the match continues: a revive, say, keeps its hits but
    // must not keep the earlier decision or result screen.
    endText.clear();
    decided = false;
    handedOver = false;
    resultScreen.clear();
    rewardType = rewardAmount = balanceAfterClaim = -1;
    if (GameController::instance) mode = ModeName(GameController::instance->_GameMode);
    leftBoxerId = controller.currentLeftBoxerId;
    rightBoxerId = controller.currentRightBoxerId;
    Snapshot(controller);
}

void MatchReport::Snapshot(const InGameController& controller) {
    ModeValues v;
    // Reads into a local first, so a failed read leaves the last good values in place.
    if (controller.ReadModeValues(v)) values = v;
}

bool MatchReport::ResultReached() {
    const MatchReport& r = Get();
    if (!r.handedOver) return false;
    // Without a hook nothing can report on a result screen, so the handover alone is enough.
    return !MatchHooks::ResultsShown || MatchHooks::ResultsShown();
}

std::string MatchReport::ToJson() const {
    nlohmann::ordered_json j;
    j["mode"] = mode;
    j["endText"] = endText;
    j["leftScore"] = values.leftScore;
    j["rightScore"] = values.rightScore;
    j["leftLife"] = values.leftLife;
    j["rightLife"] = values.rightLife;
    j["hitsOnLeft"] = hitsOnLeft;
    j["hitsOnRight"] = hitsOnRight;
    j["combos"] = combos;
    j["knockouts"] = knockouts;
    j["refereeResets"] = refereeResets;
    j["revives"] = revives;
    // The hazards' and the ball's counters, null in the modes without them.
    const bool trap = mode == "TrapMode", soccer = mode == "SoccerMode";
    // Writes null instead of 0, so a reader can tell "does not apply" from "none happened".
    auto only = [](bool applies, auto value) { return applies ? nlohmann::ordered_json(value) : nlohmann::ordered_json(); };
    j["sawHitsOnLeft"] = only(trap, sawHitsOnLeft);
    j["sawHitsOnRight"] = only(trap, sawHitsOnRight);
    j["spikeHitsOnLeft"] = only(trap, spikeHitsOnLeft);
    j["spikeHitsOnRight"] = only(trap, spikeHitsOnRight);
    j["ballKicks"] = only(soccer, ballKicks);
    // Rounds to two decimals: 12.346 becomes 1234.6, then 1235, then 12.35.
    j["ballMaxSpeed"] = only(soccer, std::round(ballMaxSpeed * 100.0) / 100.0);
    j["goalReloads"] = only(soccer, goalReloads);
    j["ballMarkerSeconds"] = only(soccer, std::round(ballMarkerSeconds * 1000.0) / 1000.0);
    j["decided"] = decided;
    j["seed"] = seed;
    j["frames"] = Time::frameCount;
    j["gameSeconds"] = std::round(Time::time * 1000.0) / 1000.0;
    j["playSeconds"] = std::round(playSeconds * 1000.0) / 1000.0;
    j["leftBoxerId"] = leftBoxerId;
    j["rightBoxerId"] = rightBoxerId;
    j["resultScreen"] = resultScreen.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(resultScreen);
    j["reward"] = {{"type", rewardType}, {"amount", rewardAmount}};
    j["balanceAfterClaim"] = balanceAfterClaim >= 0 ? nlohmann::ordered_json(balanceAfterClaim) : nlohmann::ordered_json();
    ReportSections::WriteInto(j);
    return j.dump(2) + "\n";
}

bool MatchReport::WriteFile(const std::string& path) const {
    std::string error;
    if (!Storage::WriteWholeFile(path, ToJson(), &error)) {
        Log::Error("VESK| Cannot write the match report: " + error);
        return false;
    }
    return true;
}

void MatchReport::TakeLive() {
    if (InGameController* igc = InGameController::instance) {
        Observe(*igc);
        // Needed after Observe, which returns early for a known controller without taking its
        // values.
        Snapshot(*igc);
    }
}

bool MatchReport::WriteReport(const std::string& path) {
    TakeLive();
    return WriteFile(path);
}
