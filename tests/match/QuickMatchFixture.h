#pragma once
// A rules-only match (HitFixture) with the arena's result screens built under a canvas and the
// quick-match results installed in the hooks, as the arena scene and start-up do. Sounds come
// from placeholder banks, so tests can tell which clip played.
#include <string>
#include <vector>

#include "app/sounds/GameSounds.h"
#include "match/EndScreen.h"
#include "match/HitFixture.h"
#include "match/InMatchScreens.h"
#include "match/PrizeOverlay.h"
#include "match/QuickMatchResults.h"
#include "match/ScoreCounter.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"

class QuickMatchFixture : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        GameSounds::BuildWith(false);
        GameController::instance->LoadSoundBanks();
        InstallResultHooks();
        EndScreen::autoClaim = false;
        AcceptTerms();
    }
    void TearDown() override {
        MatchHooks::ResultsShown = nullptr;
        MatchHooks::BTN_Back = nullptr;
        EndScreen::autoClaim = false;
        Audio::ClearRecorded();
        GameSounds::Clear();
        HitFixture::TearDown();
    }

    // A live match of the mode with the result screens in place.
    void Screens(GM mode, bool leftIsAi = false) {
        Match(mode, false, leftIsAi);
        canvas = UIKit::MakeCanvas("UI Canvas");
        BuildEndScreens(canvas, *match);
        Frame();
    }
    // The round is decided: the end sequence runs and hands over.
    void EndRound() {
        match->RoundEnded();
        RunSeconds(1.2f);
    }
    EndScreen* Screen() const { return match->UIEndScreen->GetComponent<EndScreen>(); }
    bool EndShown() const { return match->UIEndScreen && match->UIEndScreen->activeInHierarchy(); }
    std::string Headline() const { return Screen()->headline->text(); }
    GameObject* Row(int i) const { return match->UIEndScreen->ChildAt(0)->ChildAt(2)->ChildAt(i); }
    GameObject* Claim() const { return Screen()->ButtonQuickMatchClaimRewardGO.get(); }
    int Coins() { return Record().CurrentCoins(); }
    // The coins of the save file on disk.
    int SavedCoins() const {
        const std::string text = Read();
        const auto at = text.find("\"m_CurrentCoins\":");
        return at == std::string::npos ? -1 : std::stoi(text.substr(at + 17));
    }
    static bool PlayedClip(const std::string& clip) {
        for (const auto& e : Audio::Recorded())
            if (e.clip == clip) return true;
        return false;
    }
    static std::string Clip(const std::string& bank, int index) {
        return GameSounds::Bank(bank).at(static_cast<size_t>(index))->Name();
    }

    GameObject* canvas = nullptr;
};
