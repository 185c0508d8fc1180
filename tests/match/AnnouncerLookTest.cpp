// Pictures of the start announcer for looking at by eye (TUMBRIX_ART_SHOTS names the folder): the
// mission, story and league cards under their headlines, and the call, at 1280x720 and 2400x1080.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameController.h"
#include "app/Managers.h"
#include "match/Announcer.h"
#include "match/ArenaScene.h"
#include "match/Arenas.h"
#include "match/InGameController.h"
#include "match/MatchHooks.h"
#include "platform/render/Renderer.h"
#include "save/GameData.h"
#include "support/EngineFixture.h"

namespace {
class AnnouncerLookTest : public EngineFixture {
protected:
    // The hooks are global, so cards set here would otherwise turn up in the matches of later
    // tests.
    void TearDown() override {
        MatchHooks::StartAnnouncer = nullptr;
        MatchHooks::MissionAnnouncerCard = MatchHooks::StoryAnnouncerCard = MatchHooks::LeagueAnnouncerCard = nullptr;
        EngineFixture::TearDown();
    }
};

TEST_F(AnnouncerLookTest, Pictures) {
    const char* dir = std::getenv("TUMBRIX_ART_SHOTS");
    if (!dir) GTEST_SKIP() << "set TUMBRIX_ART_SHOTS to write the pictures";
    RegisterArenaScene();
    RegisterArenaTemplates();
    Announcer::Install();
    // The cards are filled by hand, so the pictures need no real mission, story or league behind
    // them. Returning true reports that there is a card to show.
    MatchHooks::MissionAnnouncerCard = [](AnnouncerCardInfo& i) {
        i.tempMissionId = 2;
        i.modeName = "Crazy Mode";
        i.enemyId = 7;
        i.colorHtml = "#E8434F";
        i.description = "Land 15 head hits in one round!";
        return true;
    };
    MatchHooks::StoryAnnouncerCard = [](AnnouncerCardInfo& i) {
        i.chapter = 3;
        i.chapterName = "Harbour Brawl";
        i.modeName = "Real Mode";
        i.colorHtml = "#2E9BE6";
        return true;
    };
    MatchHooks::LeagueAnnouncerCard = [](AnnouncerCardInfo& i) {
        i.leagueTypeName = "GOLD";
        return true;
    };
    struct Size {
        int w, h;
    };
    // The quick match sets none of the three flags below. It must stay last, because the picture
    // of the call is taken from the match loaded last.
    const char* kinds[] = {"mission", "story", "league", "quick"};
    for (Size size : {Size{1280, 720}, Size{2400, 1080}}) {
        const std::string tag = std::to_string(size.w) + "x" + std::to_string(size.h);
        // Each size has a renderer and managers of its own. The engine is reset at the end of the
        // round, so they have to be created again here.
        ASSERT_TRUE(Renderer::Init(true, size.w, size.h, "look"));
        CreateLongLivedManagers();
        Frame();
        for (const char* kind : kinds) {
            GameData* gd = GameData::instance;
            gd->itIsMissions = std::string(kind) == "mission";
            gd->itIsStory = std::string(kind) == "story";
            gd->itIsNetLeagues = std::string(kind) == "league";
            GameController::instance->canShowTransitionFinish = false;
            Engine::Get().LoadSceneNow("Arena_Scene");
            // 0.9 s is about frame 54, before the hold at frame 60, so card and headline are both
            // on screen.
            RunSeconds(0.9f);
            Renderer::DrawScene();
            EXPECT_TRUE(Renderer::SavePNG(std::string(dir) + "/announcer-" + kind + "-" + tag + ".png"));
        }
        // Together with the 0.9 s this makes 2.3 s, or frame 138, just past the call at frame 130.
        // That holds only for the quick match, which has no pause; a mission text of 31
        // characters, for instance, would put the call off by 2 s.
        RunSeconds(1.4f);
        Renderer::DrawScene();
        EXPECT_TRUE(Renderer::SavePNG(std::string(dir) + "/announcer-call-" + tag + ".png"));
        Engine::Get().Reset();
        Renderer::Shutdown();
    }
}
}  // namespace
