#pragma once
// The match recorder behind --report and --until-result. It is a plain object, not part of any
// scene, so it outlives the reloads of the arena that continue one match (a referee's reset, a
// revive): its counters run from the start of a match to its end, and a new match (a rematch,
// or a match started from the menu) starts them again. The report it writes holds no paths or
// wall-clock times, so two runs with the same flags give the same report.
#include <string>

#include "match/MatchHooks.h"
#include "platform/core/Object.h"

class InGameController;

class MatchReport {
public:
    static MatchReport& Get();

    // Counters of the match.
    int hitsOnLeft = 0;   // blows the left fighter took while the match was live
    int hitsOnRight = 0;
    int combos = 0;
    int knockouts = 0;
    int refereeResets = 0;
    int revives = 0;
    // Game seconds of play: while the match is live and its time is not frozen (no announcer, no
    // pause, no end sequence), summed over the reloads that continue the match.
    double playSeconds = 0;
    // Hazard hits the match accepted (Trap), by the fighter hit.
    int sawHitsOnLeft = 0, sawHitsOnRight = 0;
    int spikeHitsOnLeft = 0, spikeHitsOnRight = 0;
    // Soccer: kicks the ball took, its highest speed (after the cap), the reloads after a goal
    // and the live seconds the off-screen ball marker showed.
    int ballKicks = 0;
    float ballMaxSpeed = 0;
    int goalReloads = 0;
    float ballMarkerSeconds = 0;
    // The end of the match.
    std::string endText;
    bool decided = false;     // RoundEnded was called
    bool handedOver = false;  // the end sequence handed over to the results
    // The result screen that opened ("UIEndScreen", empty for none), its reward (type code and
    // amount, -1 for none) and the coin balance once the reward was credited (-1 before).
    std::string resultScreen;
    int rewardType = -1;
    int rewardAmount = -1;
    int balanceAfterClaim = -1;
    // The match.
    std::string mode = "CrazyMode";
    int leftBoxerId = 0;
    int rightBoxerId = 0;
    ModeValues values;
    unsigned seed = 0;

    // Called at every entry of the rules: a controller seen for the first time starts the
    // counters again unless it continues the match (the store's itIsReset).
    void Observe(const InGameController& controller);
    // Takes the running mode's scores and lives.
    void Snapshot(const InGameController& controller);

    // Whether --until-result may stop: the match is decided and handed over to the results (and
    // the result screen, where one reports it, has finished).
    static bool ResultReached();

    // The JSON report (pretty-printed); frames and game seconds are those of the run so far.
    std::string ToJson() const;
    bool WriteFile(const std::string& path) const;
    // At exit: takes the live match's values (when an arena still runs), then writes the file.
    bool WriteReport(const std::string& path);
    void TakeLive();

    // Back to a fresh recorder (tests).
    void Clear();

private:
    Ref<InGameController> m_controller;
};
