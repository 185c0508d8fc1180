/*
 * Settles a finished quick match: it turns the end text into a headline, a voice, statistics and a
 * reward, opens the end screen and picks the next opponent. InstallResultHooks connects these
 * functions to MatchHooks, through which they are meant to be called, so it has to run before a
 * match ends. The end text drives everything and is compared literally, so its wording must match
 * in RewardFor, in the calculation and wherever it is set.
 */
#include "match/QuickMatchResults.h"

#include "app/GameController.h"
#include "match/EndScreen.h"
#include "match/InGameController.h"
#include "match/InMatchScreens.h"
#include "match/MatchHooks.h"
#include "match/MatchReport.h"
#include "platform/core/Log.h"
#include "platform/system/Random.h"
#include "save/GameData.h"
#include "save/LiveRecord.h"

namespace {
using GM = GameController::GameMode;
using Sound = GameController::SoundType;

}  // namespace

namespace QuickMatchResults {

// A loss and a tie pay 50 in every mode, while a win pays by mode, for example 250 in Trap. An
// unknown text or mode gives -1, meaning no reward.
int RewardFor(const std::string& endText, int gameMode) {
    if (endText == "RIGHT WON!" || endText == "TIE GAME!") return 50;
    if (endText != "LEFT WON!") return -1;
    switch (static_cast<GM>(gameMode)) {
        case GM::CrazyMode: return 150;
        // Kick plays by Real mode's rules and pays as Real does.
        case GM::RealMode:
        case GM::KickMode: return 100;
        case GM::TrapMode: return 250;
        case GM::SoccerMode: return 200;
    }
    return -1;
}

// Counts the candidates before drawing, because the redraw loop would never end without one. With
// 5 boxers, left 1 and right 3, three remain; with both sides on 2, four remain. An id outside the
// catalogue takes nothing away. With no candidate left the old opponent stays.
int NextOpponent(int leftId, int rightId, int catalogueSize) {
    int distinct = catalogueSize;
    if (leftId >= 0 && leftId < catalogueSize) --distinct;
    if (rightId >= 0 && rightId < catalogueSize && rightId != leftId) --distinct;
    if (distinct < 1) {
        Log::Error("VESK| Too few boxers in the catalogue to draw a new opponent");
        return rightId;
    }
    int id = Random::Range(0, catalogueSize);
    while (id == leftId || id == rightId) id = Random::Range(0, catalogueSize);
    return id;
}

void CalculateGameResultForQuickMatches(InGameController& match) {
    GameController* gc = GameController::instance;
    // True only for one player fighting the computer from the left side. Wins and losses open the
    // screen, play a voice and change statistics only in that case.
    const bool human = gc && !gc->TwoPlayer && !match.leftIsAi;
    const GM mode = gc ? gc->_GameMode : GM::CrazyMode;
    const std::string& endText = match.m_currEndText;
    SaveData* record = LiveRecord();

    std::string headline;
    int voice = -1;
    bool open = false;
    if (endText == "LEFT WON!") {
        if (human) {
            voice = 0;
            headline = "YOU WIN!";
            open = true;
            GameData* gd = GameData::instance;
            // The ladder is told while the beaten opponent is still known from the match; the id
            // for the next fight is chosen further down.
            if (gd && gd->itIsOldLeagues && MatchHooks::LadderMatchWon) MatchHooks::LadderMatchWon(match.currentRightBoxerId);
            if (record) {
                record->Stat_WinToAI = SaturatingAdd(record->Stat_WinToAI, 1);
                if (mode == GM::TrapMode) record->Stat_WinToAITrap = SaturatingAdd(record->Stat_WinToAITrap, 1);
                if (mode == GM::SoccerMode) record->Stat_WinToAISoccer = SaturatingAdd(record->Stat_WinToAISoccer, 1);
            }
        }
    } else if (endText == "RIGHT WON!") {
        if (human) {
            voice = 2;
            headline = "YOU LOSE!";
            open = true;
            if (record) record->Stat_LoseToAI = SaturatingAdd(record->Stat_LoseToAI, 1);
        }
    } else if (endText == "TIE GAME!") {
        voice = 1;
        headline = "TIE GAME!";
        open = true;
        if (record) record->Stat_DrawToAI = SaturatingAdd(record->Stat_DrawToAI, 1);
    } else {
        Log::Error("VESK| Something went wrong with end text!..");
    }
    if (voice >= 0 && gc) gc->PlaySound(Sound::VoiceEndScreen, voice);

    if (open) {
        const int reward = RewardFor(endText, static_cast<int>(mode));
        if (reward > 0) {
            // Stored on the match as well as passed to the screen, and only when there is
            // something to pay.
            match.QuickMReward_Type = 0;
            match.QuickMReward_Amount = reward;
        }
        if (EndScreen* screen = EndScreen::Current()) {
            screen->Open(headline, reward, endText == "LEFT WON!");
            if (endText == "LEFT WON!" && MatchHooks::PreviewScreenShotOnUINOW)
                MatchHooks::PreviewScreenShotOnUINOW(screen->pictureBlock.get());
        } else {
            Log::Error("VESK| The quick-match end screen is missing");
        }
    }

    // Whatever the result: the replay shows its curtain, and the next quick match gets a new
    // opponent, except that a ladder fight keeps its own, so the replay retries the fight.
    match.canShowTransitionStart = true;
    if (GameData* gd = GameData::instance) {
        const int count = gc ? static_cast<int>(gc->AllBoxers.size()) : 0;
        // A missing hook or a negative answer means no ladder opponent, and a random one is drawn
        // instead.
        const int ladder = gd->itIsOldLeagues && MatchHooks::LadderOpponent ? MatchHooks::LadderOpponent() : -1;
        // Without a game controller the count is 0, so NextOpponent logs an error and keeps the
        // current id.
        gd->RightBoxerId = ladder >= 0 ? ladder : NextOpponent(gd->LeftBoxerId, gd->RightBoxerId, count);
    }
    // These checks come last, so they see the statistics already updated.
    if (MatchHooks::CheckForRoundAchs) MatchHooks::CheckForRoundAchs();
    if (MatchHooks::CheckAllDQ) MatchHooks::CheckAllDQ();
}

bool ResultsShown() {
    EndScreen* screen = EndScreen::Current();
    // Not every result opens a screen, a two-player win for example. Such a match counts as shown
    // at once, or a caller waiting for the result would wait forever.
    if (!screen || !screen->opened()) return true;
    return screen->Settled();
}

}  // namespace QuickMatchResults

void InstallResultHooks() {
    MatchHooks::CalculateGameResultForQuickMatches = [](InGameController& match) {
        QuickMatchResults::CalculateGameResultForQuickMatches(match);
    };
    MatchHooks::ResultsShown = [] { return QuickMatchResults::ResultsShown(); };
    // Goes to the in-match screens when they exist and otherwise pauses the match directly; with
    // neither, it does nothing.
    MatchHooks::BTN_Back = [] {
        if (InMatchScreens::instance) InMatchScreens::instance->BTN_Back();
        else if (InGameController::instance) InGameController::instance->PauseTheGame();
    };
}
