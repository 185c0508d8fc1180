// The global controller's sounds and music: which bank each sound type plays from, the effects and
// music switches, the gap between crowd compliments, bad indices, the menu and arena tracks, and
// the arenas taken from their templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/sounds/GameSounds.h"
#include "platform/audio/Audio.h"
#include "save/SaveFixture.h"

namespace {

using ST = GameController::SoundType;

// Boots the game on placeholder clips and reads results from the recorded plays. Since the
// recording is global, tests clear it before counting or count on from the empty state left by
// SetUp.
class GameControllerSoundTest : public SaveFixture {
protected:
    // The banks must exist before Boot, as the controller takes them at creation. Music is stopped
    // and the recording cleared afterwards, so nothing played during boot is counted.
    void SetUp() override {
        SaveFixture::SetUp();
        GameSounds::BuildWith(false);  // placeholders: names and lengths, nothing synthesised
        Boot();
        gc = GameController::instance;
        Audio::StopMusic();
        Audio::ClearRecorded();
    }
    void TearDown() override {
        Audio::StopMusic();
        Audio::ClearRecorded();
        GameSounds::Clear();
        SaveFixture::TearDown();
    }
    // Clip names played on a channel since the last clear.
    static std::vector<std::string> Played(const std::string& channel) {
        // Keeps play order and repeats, so tests can compare both the sequence and the number of
        // plays.
        std::vector<std::string> out;
        for (const auto& e : Audio::Recorded())
            if (e.channel == channel) out.push_back(e.clip);
        return out;
    }
    static std::set<std::string> Names(const std::string& bank) {
        std::set<std::string> out;
        for (const auto& c : GameSounds::Bank(bank)) out.insert(c->Name());
        return out;
    }
    static std::string NameAt(const std::string& bank, int index) {
        // at() throws for an index outside the bank, including -1, which the cast turns into a
        // huge value.
        return GameSounds::Bank(bank).at(static_cast<size_t>(index))->Name();
    }
    GameController* gc = nullptr;
};

// One row of the sound table: the request made to PlaySound and the bank and slot that must answer
// it.
struct SoundCase {
    ST type;
    int manualChoice;
    const char* bank;
    int index;  // -1: any entry of the bank, drawn at random
};

// Several rows pass a manualChoice that must be ignored: RoundRing gets 7 but plays slot 1, and
// VoiceGotMatch gets 9 but plays slot 0. SFXManual, VoiceAnnouncers and VoiceEndScreen do use it
// as the slot.
const SoundCase kSoundCases[] = {
    {ST::MalePunch, 5, "AC_MalePunches", -1},
    {ST::FemalePunch, 0, "AC_FemalePunches", -1},
    {ST::HitDetected, 0, "AC_HitDetected", -1},
    {ST::RoundRing, 7, "AC_SFXs", 1},
    {ST::RefereeWhistle, 0, "AC_SFXs", 2},
    {ST::Tired, 0, "AC_SFXs", 3},
    {ST::ButtonClick, 12, "AC_SFXs", 0},
    {ST::BoxerUnlocked, 0, "AC_SFXs", 4},
    {ST::GoalCheers, 0, "AC_SFXs", 5},
    {ST::AchUnlocked, 0, "AC_SFXs", 6},
    {ST::SFXManual, 17, "AC_SFXs", 17},
    {ST::VoiceChooseBoxer, 0, "AC_ChooseBoxer", -1},
    {ST::VoiceAnnouncers, 7, "AC_Announcers", 7},
    {ST::VoiceEndScreen, 2, "AC_EndScreen", 2},
    {ST::VoiceCompliments, 3, "AC_Compliments", -1},
    {ST::VoiceKnockout, 0, "AC_Knockout", -1},
    {ST::VoiceGotMatch, 9, "AC_GotMatch", 0},
};

TEST_F(GameControllerSoundTest, EveryTypePlaysOneClipOfItsBank) {
    for (const auto& c : kSoundCases) {
        SCOPED_TRACE(c.bank + std::string(" #") + std::to_string(static_cast<int>(c.type)));
        std::set<std::string> heard;
        // Forty draws make a false alarm very unlikely: with two equally likely clips, the chance
        // of hearing just one is 2 in 2^40.
        for (int i = 0; i < 40; ++i) {
            // Reopens the compliment gap on each pass; otherwise the second compliment would be
            // dropped and the count of one would fail.
            gc->canPlayComplimentForKick = true;
            Audio::ClearRecorded();
            gc->PlaySound(c.type, c.manualChoice);
            auto played = Played("effects");
            ASSERT_EQ(played.size(), 1u);
            heard.insert(played[0]);
            if (c.index >= 0) {
                EXPECT_EQ(played[0], NameAt(c.bank, c.index));
            } else {
                EXPECT_TRUE(Names(c.bank).count(played[0])) << played[0];
            }
        }
        if (c.index < 0) {
            // Two different clips are enough to show that the choice is not fixed.
            EXPECT_GT(heard.size(), 1u) << "drawn at random";
        }
    }
    EXPECT_TRUE(Played("music").empty());
}

TEST_F(GameControllerSoundTest, EveryIndexTheScreensUsePlaysAndBadOnesPlayNothing) {
    struct Indexed {
        ST type;
        const char* bank;
        // The bad lists hold -1 and the first index past the bank. For AC_SFXs slot 22 still plays
        // and 23 does not.
        std::vector<int> good, bad;
    };
    const Indexed cases[] = {
        {ST::SFXManual, "AC_SFXs", {0, 2, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22}, {-1, 23, 1000}},
        {ST::VoiceAnnouncers, "AC_Announcers", {0, 1, 2, 3, 4, 5, 6, 7}, {-1, 8}},
        {ST::VoiceEndScreen, "AC_EndScreen", {0, 1, 2}, {-1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bank);
        for (int i : c.good) {
            Audio::ClearRecorded();
            gc->PlaySound(c.type, i);
            // Comparing the whole list checks two things at once: one clip was played, and it was
            // the one in that slot.
            EXPECT_EQ(Played("effects"), std::vector<std::string>{NameAt(c.bank, i)}) << i;
        }
        for (int i : c.bad) {
            Audio::ClearRecorded();
            // Cleared so that the message found below must come from this very call.
            Log::ClearRecent();
            gc->PlaySound(c.type, i);
            EXPECT_TRUE(Played("effects").empty()) << i;
            EXPECT_TRUE(Log::Contains("VESK| PlaySound: no clip " + std::to_string(i) + " in " + c.bank)) << i;
        }
    }
}

TEST_F(GameControllerSoundTest, EffectsSwitchedOffPlayNothingAndLeaveTheComplimentGapAlone) {
    Record().SetsfxEnabled(false);
    // The table includes a compliment, so this also shows that a muted compliment neither closes
    // the gap nor starts its timer.
    for (const auto& c : kSoundCases) gc->PlaySound(c.type, c.manualChoice);
    EXPECT_TRUE(Played("effects").empty());
    EXPECT_TRUE(gc->canPlayComplimentForKick);
    EXPECT_EQ(gc->KickVoiceComlimentTimer, 0);

    Record().SetsfxEnabled(true);
    gc->PlaySound(ST::SFXManual, 10);
    EXPECT_EQ(Played("effects").size(), 1u);
    gc->StopSound();  // the null device has nothing audible; stopping must still be safe
    EXPECT_EQ(Audio::PlayingEffects(), 0);
}

// In game time the requests come at 0 s, 1 s, 1 s again after a 3 s pause, and 2.5 s. The first
// and last play, and the two between are dropped.
TEST_F(GameControllerSoundTest, ComplimentsComeAtMostOncePerTwoSecondsOfGameTime) {
    gc->PlaySound(ST::VoiceCompliments, 0);
    EXPECT_EQ(Played("effects").size(), 1u);
    EXPECT_FALSE(gc->canPlayComplimentForKick);

    RunSeconds(1);
    gc->PlaySound(ST::VoiceCompliments, 0);
    EXPECT_EQ(Played("effects").size(), 1u) << "1 s later: dropped, not queued";

    Time::timeScale = 0;  // paused: the gap does not run out in real time
    // Four real seconds have now passed since the first compliment but just one of game time, so a
    // gap measured in real time would be over.
    RunSeconds(3);
    gc->PlaySound(ST::VoiceCompliments, 0);
    EXPECT_EQ(Played("effects").size(), 1u);
    Time::timeScale = 1;

    RunSeconds(1.5f);  // 2.5 s of game time since the first
    EXPECT_TRUE(gc->canPlayComplimentForKick);
    EXPECT_EQ(gc->KickVoiceComlimentTimer, 0);
    gc->PlaySound(ST::VoiceCompliments, 0);
    EXPECT_EQ(Played("effects").size(), 2u);
    // A few more frames give a queued compliment the chance to show itself.
    RunFrames(5);
    EXPECT_EQ(Played("effects").size(), 2u) << "a dropped request never plays later";
}

TEST_F(GameControllerSoundTest, MenuMusicStartsOverAndTheArenaKeepsItsTrack) {
    const auto& musics = GameSounds::Bank("AC_MUSICS");
    // Slot 0 is the menu track and the rest are arena tracks, so three entries leave at least two
    // to draw from.
    ASSERT_GE(musics.size(), 3u);
    const std::string menu = musics[0]->Name();

    gc->PlayMusic(0);
    gc->PlayMusic(0);
    EXPECT_EQ(Played("music"), (std::vector<std::string>{menu, menu})) << "from the start each time";

    gc->PlayMusic(1);
    // Remembered because the choice is random; the later calls must leave this same track running.
    const std::string arena = Audio::CurrentMusicName();
    EXPECT_NE(arena, menu) << "the menu track gives way to an arena track";
    EXPECT_FALSE(arena.empty());
    gc->PlayMusic(1);
    RunSeconds(1);
    gc->PlayMusic(1);
    // Two menu starts plus one arena start. The repeated arena calls added nothing.
    EXPECT_EQ(Played("music").size(), 3u) << "a running arena track runs on";
    EXPECT_EQ(Audio::CurrentMusicName(), arena);

    // The argument picks menu (0) or arena (1) and is not a slot in the bank: 2 changes nothing
    // although the bank has a slot 2.
    for (int other : {-1, 2, 7}) gc->PlayMusic(other);
    EXPECT_EQ(Played("music").size(), 3u);
    EXPECT_EQ(Audio::CurrentMusicName(), arena);

    std::set<std::string> arenaTracks;
    for (int i = 0; i < 60; ++i) {
        // Without the stop, the running arena track would be kept and no new one drawn.
        Audio::StopMusic();
        gc->PlayMusic(1);
        arenaTracks.insert(Audio::CurrentMusicName());
    }
    EXPECT_FALSE(arenaTracks.count(menu));
    EXPECT_EQ(arenaTracks.size(), musics.size() - 1) << "every arena track is drawn";
}

TEST_F(GameControllerSoundTest, MusicSwitchedOffKeepsTheChannelSilent) {
    gc->PlayMusic(1);
    ASSERT_TRUE(Audio::IsMusicPlaying());
    // The running track is stopped by the next PlayMusic call, which is why one is made before the
    // check.
    Record().SetmusicEnabled(false);
    gc->PlayMusic(1);
    EXPECT_FALSE(Audio::IsMusicPlaying()) << "the arena stops a running track";
    gc->PlayMusic(0);
    EXPECT_FALSE(Audio::IsMusicPlaying());
    // The one entry is the start before the switch; calls made while music is off are not recorded
    // as plays.
    EXPECT_EQ(Played("music").size(), 1u);

    Record().SetmusicEnabled(true);
    gc->PlayMusic(0);
    EXPECT_EQ(Audio::CurrentMusicName(), GameSounds::Bank("AC_MUSICS")[0]->Name());
}

TEST_F(GameControllerSoundTest, VolumesAtTheFirstFrameAreTheOnesRestoredAfterAnAdvert) {
    // The volumes are global and survive the restart, so the original values are kept here and put
    // back at the end.
    const float effects = Audio::EffectsVolume(), music = Audio::MusicVolume();
    Audio::SetEffectsVolume(0.7f);
    Audio::SetMusicVolume(0.2f);
    Restart();
    // The restart creates a new controller, so the pointer taken in SetUp has to be replaced
    // before use.
    gc = GameController::instance;
    EXPECT_FLOAT_EQ(gc->m_SoundsVolume, 0.7f);
    EXPECT_FLOAT_EQ(gc->m_MusicsVolume, 0.2f);
    EXPECT_FALSE(gc->AC_SFXs.empty()) << "banks taken at creation";
    Audio::SetEffectsVolume(effects);
    Audio::SetMusicVolume(music);
}

TEST_F(GameControllerSoundTest, ArenasComeFromTheirTemplatesAndAreDrawnWithoutRepeats) {
    for (int i = 0; i < 3; ++i)
        Engine::Get().RegisterTemplate("SoundTest/Maps/" + std::to_string(i), [](GameObject*) {});
    Engine::Get().RegisterTemplate("SoundTest/Maps/4", [](GameObject*) {});  // after a gap: not an arena
    // Numbers are tried upward from 0 until one is missing: 0, 1 and 2 load, 3 is absent, and so 4
    // is not reached.
    gc->LoadMaps("SoundTest/Maps/");
    ASSERT_EQ(gc->Maps.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(gc->Maps[static_cast<size_t>(i)].get(), Engine::Get().LoadTemplate("SoundTest/Maps/" + std::to_string(i)));

    gc->currentMapID = 0;
    for (int i = 0; i < 50; ++i) {
        const int before = gc->currentMapID;
        gc->RandomMap();
        // Fifty draws in a row must each differ from the arena before, and CurrentMap must move
        // together with the id.
        ASSERT_NE(gc->currentMapID, before);
        EXPECT_EQ(gc->CurrentMap.get(), gc->Maps[static_cast<size_t>(gc->currentMapID)].get());
    }

    // A folder without templates empties the list; the three arenas loaded before are not kept.
    gc->LoadMaps("SoundTest/None/");
    EXPECT_TRUE(gc->Maps.empty());
}

}  // namespace
