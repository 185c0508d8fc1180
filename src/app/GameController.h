#pragma once
// The global controller: the one object that lives for the whole run. It owns the game clock that
// every timer reads, the date format of stored timestamps, the fighter and arena catalogues, the
// mode of the next match, the queue of pages the menu opens by itself, and the reaction to the
// application losing or regaining focus (pause, resynchronise the clock, save).
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "app/Catalogue.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/render/Sprite.h"
#include "platform/system/DateTime.h"

class GameController : public ComponentOf<GameController> {
public:
    enum class GameMode { CrazyMode = 0, RealMode = 1, KickMode = 2, TrapMode = 3, SoccerMode = 4 };
    enum class StartPageType { DailyRewards = 0, StoryMode = 1, MissionMode = 2, LeaguesNet = 3, UnclaimedPrize = 4 };
    enum class SoundType {
        MalePunch = 0,
        FemalePunch = 1,
        HitDetected = 2,
        RoundRing = 3,
        RefereeWhistle = 4,
        Tired = 5,
        ButtonClick = 6,
        BoxerUnlocked = 7,
        GoalCheers = 8,
        AchUnlocked = 9,
        SFXManual = 10,
        VoiceChooseBoxer = 11,
        VoiceAnnouncers = 12,
        VoiceEndScreen = 13,
        VoiceCompliments = 14,
        VoiceKnockout = 15,
        VoiceGotMatch = 16,
    };
    enum class RewardVideoType { Coin = 0, Diamond = 1, Boxer = 2 };
    enum class GameState { MainMenu = 0, InGame = 1 };

    static inline GameController* instance = nullptr;
    static inline bool AutoRotationOn = false;

    // Match set-up and scene-to-scene flags.
    GameMode _GameMode = GameMode::CrazyMode;
    bool TwoPlayer = false;
    bool HideAllInGameUI = false;
    bool ShowingAds = false;
    int MinimumDeviceMemoryForFX = 2100;
    float PreviousTimeScale = 1;
    bool canShowTransitionFinish = true;
    bool canShowTransitionTRX2 = false;

    // Catalogues.
    std::vector<BoxerTemplate> AllBoxers;  // loaded from data/boxers.json at creation
    Ref<GameObject> DummyBoxer;
    Ref<GameObject> BloodFXForAllBoxers;
    std::vector<Ref<GameObject>> Maps;
    Ref<GameObject> CurrentMap;
    int currentMapID = 0;

    // The photo of the player's last punch this match (empty until the first capture; a new
    // match clears it). Kept here, outside the arena, so it outlives the arena's screens.
    static inline Sprite savedTexture2D;

    // The game clock and the one format of stored timestamps.
    DateTime CurrRealDateTime;
    std::string date_format_string = "MM/dd/yyyy HH:mm:ss";

    // Audio: the sound banks and the volumes restored after an advert.
    float m_SoundsVolume = 0.4555f;
    float m_MusicsVolume = 0.333f;
    bool canPlayComplimentForKick = true;
    float KickVoiceComlimentTimer = 0;
    float timerStaticCount = 2;
    std::vector<AudioClipRef> AC_MalePunches, AC_FemalePunches, AC_HitDetected, AC_ChooseBoxer, AC_Compliments,
        AC_Knockout, AC_SFXs, AC_Announcers, AC_EndScreen, AC_MUSICS;
    AudioClipRef AC_GotMatch;

    // Pages the main menu opens by itself, one per opening of the menu.
    bool StartPageCanShow = false;
    std::queue<StartPageType> StartPageQueue;

    GameController() = default;
    GameController(const GameController&) = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // One effect or voice clip as a one-shot on the effects channel; nothing while the player has
    // switched effects off. `manualChoice` is the index for SFXManual, VoiceAnnouncers and
    // VoiceEndScreen and is ignored by every other type.
    void PlaySound(SoundType _typeOfSound, int manualChoice = 0);
    // Stops whatever plays on the effects channel.
    void StopSound();
    // 0: the menu track from its start; 1: an arena track, keeping one that already runs. Any other
    // value does nothing.
    void PlayMusic(int sceneNumber);
    // Takes the sound banks from the game's built sounds (done at creation when they are built).
    void LoadSoundBanks();
    // Takes the arenas registered as templates "Maps/0", "Maps/1", ... up to the first missing
    // number (done at creation).
    void LoadMaps(const std::string& prefix = "Maps/");

    void PauseTheGameAndAudioForADs(bool _mute, bool _FreezeGame);
    // Draws the arena of the next match, never the previous one.
    void RandomMap();
    // Screenshots on when the device has at least MinimumDeviceMemoryForFX megabytes.
    void CheckMemoryForFPS();
    // The first-update fix of the live record.
    void FixFirstUpdate();
    // A wait of `time` seconds of real time, unaffected by the time scale.
    static WaitAwaiter WaitForRealSeconds(float time) { return WaitReal(time); }

    // The game's current time: the clock of the live controller, else the tamper-resistant clock.
    static DateTime Now();
    // Stored timestamps: "MM/dd/yyyy HH:mm:ss", invariant culture, read back with an exact parse.
    static std::string FormatDate(const DateTime& t);
    static bool TryParseDate(std::string_view text, DateTime* out = nullptr);
    // The user's own date-and-time form (LC_TIME), as shown in the save's time stamp.
    static std::string LocaleDateTime(const DateTime& t);
    static std::string AppVersionString();

private:
    Sequence AddOneSecondToTime();
    void ApplyRotationPolicy();
    bool SoundsOn() const;
    bool MusicOn() const;
    void CheckUnclaimedPrize();
    void FocusChanged(bool focus);
    bool TutorialHoldsTime() const;
    void SaveIfAllowed();
};
