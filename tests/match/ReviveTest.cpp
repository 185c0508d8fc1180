// The revive: one per match, the carry-over of every mode, the continuation of the arena, and
// the screen's watch button, which is a premium button and stays disabled.
#include <gtest/gtest.h>

#include "match/HitFixture.h"
#include "app/sounds/GameSounds.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIKit.h"
#include "services/AD_Manager.h"
#include "services/PremiumButtonCTRL.h"

namespace {
using GM = GameController::GameMode;

// Brings a match to a lost round and follows what a revive does: SuccessReviveReward stores the
// running values in GameData, spends the one revive and reloads the arena, and the next Match
// continues from there. The tests that revive need ArenaScene() first, so there is a scene to load
// again. The last test stays on the offer itself and shows that its watch button cannot be used.
class ReviveTest : public HitFixture {
protected:
};

TEST_F(ReviveTest, CarryOverByMode) {
    // The running values are left score, right score, left life, right life and round time, as
    // they stand when the round is lost. Fields that a mode does not have are left at zero.
    struct Case {
        const char* name;
        GM mode;
        ModeValues running;
    };
    const Case cases[] = {
        {"crazy", GM::CrazyMode, {3, 5, 0, 0, 0}},
        {"real", GM::RealMode, {0, 0, 0, 455, 0}},
        {"kick", GM::KickMode, {0, 0, 0, 175, 0}},
        {"trap", GM::TrapMode, {0, 0, 40, 600, 12.5f}},
        {"soccer, low life raised", GM::SoccerMode, {1, 2, 250, 700, 20}},
        {"soccer, high life kept", GM::SoccerMode, {1, 2, 500, 700, 20}},
    };
    ArenaScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData& gd = *GameData::instance;
        // The previous case's revive has flipped both flags, so they are set back for a fresh
        // first knockout.
        gd.FirstTimeKnockouted = true;
        gd.itIsReset = false;
        ModeValues v = c.running;
        Match(c.mode);
        // A Ref turns null when its object is destroyed, which is how the reload is detected
        // below. A raw pointer would just dangle.
        Ref<GameObject> old = match->gameObject();
        match->gameIsLive = false;
        // Just the rules of the current mode are set, so these checks pick the right block. Kick
        // matches run on the real rules and have no block of their own.
        if (crazy) {
            crazy->SetleftScore(v.leftScore);
            crazy->SetrightScore(v.rightScore);
        }
        if (real) real->SetrightLife(v.rightLife);
        if (trap) {
            trap->SetleftLife(v.leftLife);
            trap->SetrightLife(v.rightLife);
            trap->roundTime = v.roundTime;
        }
        if (soccer) {
            soccer->SetleftScore(v.leftScore);
            soccer->SetrightScore(v.rightScore);
            soccer->SetleftLife(v.leftLife);
            soccer->SetrightLife(v.rightLife);
            soccer->roundTime = v.roundTime;
        }
        match->SuccessReviveReward();
        EXPECT_FALSE(gd.FirstTimeKnockouted);
        EXPECT_TRUE(gd.itIsReset);
        switch (c.mode) {
            case GM::CrazyMode:
                // The clock had no part in the setup: a revived crazy match goes on with 10 s.
                EXPECT_FLOAT_EQ(gd.crazy_saved_roundTime, 10);
                EXPECT_EQ(gd.crazy_saved_leftScore, 3);
                EXPECT_EQ(gd.crazy_saved_rightScore, 5);
                break;
            case GM::RealMode:
            case GM::KickMode:
                // The fallen fighter comes back with 300 life, while the opponent keeps what he
                // had.
                EXPECT_EQ(gd.real_saved_leftLife, 300);
                EXPECT_EQ(gd.real_saved_rightLife, v.rightLife);
                break;
            case GM::TrapMode:
                EXPECT_EQ(gd.trap_saved_leftLife, 300);
                EXPECT_EQ(gd.trap_saved_rightLife, 600);
                // Trap keeps its running clock of 12.5 s, unlike soccer, where 20 s becomes 10.
                EXPECT_FLOAT_EQ(gd.trap_saved_roundTime, 12.5f);
                break;
            case GM::SoccerMode:
                EXPECT_FLOAT_EQ(gd.soccer_saved_roundTime, 10);
                EXPECT_EQ(gd.soccer_saved_leftScore, 1);
                EXPECT_EQ(gd.soccer_saved_rightScore, 2);
                // 300 is a floor, not a fixed value: 250 is raised to 300 and 500 stays 500.
                EXPECT_EQ(gd.soccer_saved_leftLife, std::max(300, v.leftLife));
                EXPECT_EQ(gd.soccer_saved_rightLife, 700);
                break;
        }
        Frame();
        EXPECT_FALSE(old) << "the arena is loaded again";
        // These pointed into the arena that has just gone. Left in place, they would send the next
        // case into the rules of a dead match.
        crazy = nullptr;
        real = nullptr;
        trap = nullptr;
        soccer = nullptr;
    }
}

TEST_F(ReviveTest, RevivedMatchLostAgainGoesStraightToTheResults) {
    ArenaScene();
    Match(GM::CrazyMode);
    crazy->SetrightScore(2);
    match->RoundEnded();
    RunSeconds(2);
    ASSERT_TRUE(match->UIReviveScreen && match->UIReviveScreen->activeSelf());
    // Called in place of watching a video, as the reward would do.
    match->SuccessReviveReward();
    Frame();
    EXPECT_TRUE(results.empty()) << "a revive computes no results";
    EXPECT_EQ(MatchReport::Get().revives, 1);

    Match(GM::CrazyMode);  // the continued match, lost again
    crazy->SetrightScore(3);
    match->RoundEnded();
    RunSeconds(2);
    // The revive was spent above, so this loss shows no offer and hands over to the quick-match
    // results.
    EXPECT_FALSE(match->UIReviveScreen && match->UIReviveScreen->activeSelf());
    EXPECT_EQ(results, std::vector<std::string>{"quick"});
}

TEST_F(ReviveTest, WatchButtonIsAPremiumButtonThatStaysDisabledLooksItAndRefusesAPress) {
    GameSounds::BuildWith(false);
    GameController::instance->AC_SFXs = GameSounds::Bank("AC_SFXs");
    GameObject* ads = GameObject::Create("AD_Manager");
    ads->AddComponent<AD_Manager>();
    Match(GM::CrazyMode);
    crazy->SetrightScore(2);
    match->RoundEnded();
    RunSeconds(1.1f);
    Button* watch = nullptr;
    // The button is built at run time, so it is looked up by name among all objects; empty entries
    // in that list are skipped.
    for (GameObject* o : Engine::Get().AllObjects())
        if (o && o->name() == "ButtonRevive") watch = o->GetComponent<Button>();
    ASSERT_NE(watch, nullptr);
    auto* premium = watch->gameObject()->GetComponent<PremiumButtonCTRL>();
    ASSERT_NE(premium, nullptr);
    EXPECT_EQ(premium->CurrentRewardedType, PremiumButtonCTRL::RewardedType::rewarded_revive);
    // Time for the button to be switched on by a later update, which must not happen.
    RunSeconds(2);
    EXPECT_TRUE(watch->gameObject()->activeInHierarchy());
    EXPECT_FALSE(watch->interactable);
    match->BTN_RequestReviveReward();  // no video plays; nothing changes
    EXPECT_TRUE(GameData::instance->FirstTimeKnockouted);
    EXPECT_TRUE(match->UIReviveScreen->activeSelf());

    // It looks it: a grey face, the label and the AD badge dimmed.
    EXPECT_EQ(watch->gameObject()->GetComponent<Image>()->sprite.key(), UIKit::ButtonSprite(UIKit::Palette::Grey).key());
    for (const char* part : {"AdTag", "Icon"})
        for (GameObject* o : Engine::Get().AllObjects())
            if (o && o->name() == part && o->parent() == watch->gameObject())
                EXPECT_LT(o->GetComponent<Image>()->stateTint.a, 0.6f) << part;
    // A press plays the refused buzz and asks for nothing.
    Audio::ClearRecorded();
    int asked = 0;
    watch->onClick.AddListener([&asked] { ++asked; });
    // Both components sit on the same object, so the press is given to both. The listener counts
    // whether the button let it through.
    premium->OnPointerClick(PointerEventData{});
    watch->OnPointerClick(PointerEventData{});
    EXPECT_EQ(asked, 0);
    const auto& sfx = GameSounds::Bank("AC_SFXs");
    // Checked before the bank is indexed, as reading past its end would be undefined.
    ASSERT_GT(sfx.size(), static_cast<size_t>(GameSounds::Sfx::Refused));
    bool buzzed = false;
    for (const auto& e : Audio::Recorded()) buzzed |= e.clip == sfx[GameSounds::Sfx::Refused]->Name();
    EXPECT_TRUE(buzzed);
    GameSounds::Clear();
}
}  // namespace
