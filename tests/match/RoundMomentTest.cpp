// The round's moment: the end banner by how the round was decided, and the revive card's title.
#include <gtest/gtest.h>

#include "match/HitFixture.h"
#include "match/RoundMoment.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"

namespace {
using GM = GameController::GameMode;

// Sets up a lost round for each way of losing, ends it, and reads the wording the player sees:
// first the banner, then the title of the revive card. Both come from the same cause, so an empty
// life gives the knockout wording and an empty clock the time wording.
class RoundMomentTest : public HitFixture {
protected:
    // Returns the text of the first matching label below an object of the root's name, hidden ones
    // included. When nothing matches it returns an empty string, so a missing banner shows up as a
    // wrong text.
    static std::string TextUnder(const char* root, const char* label) {
        for (GameObject* o : Engine::Get().AllObjects())
            if (o && o->name() == root)
                for (Text* t : o->GetComponentsInChildren<Text>(true))
                    if (t->gameObject()->name() == label) return t->text();
        return "";
    }
};

TEST_F(RoundMomentTest, BannerAndReviveTitleFollowHowTheRoundWasLost) {
    struct Case {
        const char* name;
        GM mode;
        ModeValues values;  // the player loses every one of them
        const char* banner;
        const char* title;
    };
    // The soccer rows differ in the cause. In the first the player leads 2 to 1 with 20 s left,
    // but his life of 100 against 700 loses it. In the second the lives are level at 500, the
    // clock is at 0 and the 0 to 1 score decides.
    const Case cases[] = {
        {"crazy on the clock", GM::CrazyMode, {0, 6, 0, 0, 0}, "TIME!", "TIME'S UP!"},
        {"real on life", GM::RealMode, {0, 0, 0, 455, 0}, "K.O.!", "KNOCKED OUT!"},
        {"kick on life", GM::KickMode, {0, 0, 0, 175, 0}, "K.O.!", "KNOCKED OUT!"},
        {"trap on life", GM::TrapMode, {0, 0, 0, 600, 20}, "K.O.!", "KNOCKED OUT!"},
        {"soccer on a life", GM::SoccerMode, {2, 1, 100, 700, 20}, "K.O.!", "KNOCKED OUT!"},
        {"soccer on the clock", GM::SoccerMode, {0, 1, 500, 500, 0}, "TIME!", "TIME'S UP!"},
    };
    ArenaScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().LoadSceneNow("Arena_Scene");  // a clean arena for each
        crazy = nullptr;  // gone with the last arena
        real = nullptr;
        UIKit::MakeCanvas("UI Canvas");
        // Makes the revive available again, since the card is not offered without it.
        GameData::instance->FirstTimeKnockouted = true;
        ModeValues v = c.values;
        Match(c.mode);
        if (crazy) {
            crazy->SetleftScore(v.leftScore);
            crazy->SetrightScore(v.rightScore);
        }
        if (real) real->SetleftLife(0);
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
        match->RoundEnded();
        // Read before a frame has run: the banner is up as soon as RoundEnded returns.
        EXPECT_EQ(TextUnder("UIRoundBanner", "Text"), c.banner);
        RunSeconds(3);
        ASSERT_TRUE(match->UIReviveScreen && match->UIReviveScreen->activeSelf());
        EXPECT_EQ(TextUnder("UIReviveScreen", "Title"), c.title);
        // The banner has gone by then, with the slow motion.
        Ref<GameObject> banner = FindByName("UIRoundBanner");
        // Either ending is accepted, destroyed or just hidden.
        EXPECT_TRUE(!banner || !banner->activeInHierarchy());
    }
}
}  // namespace
