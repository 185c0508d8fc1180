#include "app/GameController.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "app/GameControllerHooks.h"
#include "match/InGameController.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Device.h"
#include "platform/system/Random.h"
#include "platform/system/SecureClock.h"
#include "save/GameData.h"

namespace {

bool Call(const std::function<bool()>& hook) { return hook && hook(); }

bool InMainMenu() {
    if (GameControllerHooks::MainMenuExists) return GameControllerHooks::MainMenuExists();
    return Engine::Get().ActiveSceneName() == "Main_Scene";
}

}  // namespace

void GameController::Awake() {
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    // A desktop game keeps running when its window is in the background; nothing to switch on.
    DontDestroyOnLoad(gameObject());
    CurrRealDateTime = DateTime::FromSystemTime(std::time(nullptr));
    ApplyRotationPolicy();
    CheckUnclaimedPrize();

    auto file = AuthoringDataFolder() / "boxers.json";
    BoxerCatalogue catalogue = LoadBoxerCatalogue(file);
    for (const auto& e : catalogue.errors) Log::Error(e);
    AllBoxers = std::move(catalogue.boxers);
    Log::Debugf("VESK| Boxer catalogue: {} boxers from {}", AllBoxers.size(), file.string());
}

void GameController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameController::Start() {
    // The frame loop paces itself to 60 frames per second, the game's target rate.
    m_SoundsVolume = Audio::EffectsVolume();
    m_MusicsVolume = Audio::MusicVolume();
    CurrRealDateTime = SecureClock::Now();
    StartSequence(AddOneSecondToTime());
    RandomMap();
}

Sequence GameController::AddOneSecondToTime() {
    for (;;) {
        co_await Wait(1.0f);
        CurrRealDateTime = CurrRealDateTime.AddSeconds(1);
    }
}

void GameController::ApplyRotationPolicy() {
    // Landscape on both sides only when the device's own auto-rotate setting is on; a desktop has
    // none, so the window keeps its orientation.
    AutoRotationOn = Device::AutoRotateEnabled();
}

void GameController::CheckUnclaimedPrize() {
    if (PlayerPrefs::GetInt("unclaimedPrizeBool", 0) <= 0) return;
    if (PlayerPrefs::GetInt("unclaimedPrizeId", -1) >= 0) {
        Log::Debug("VESK| There is unclaimed prize, adding claim UI to Queue!");
        StartPageQueue.push(StartPageType::UnclaimedPrize);
    } else {
        Log::Error("VESK| There is unclaimed prize, but id is null!");
    }
}

void GameController::CheckMemoryForFPS() {
    int memory = Device::SystemMemoryMB();
    bool on = memory >= MinimumDeviceMemoryForFX;
    if (GameData::instance && GameData::instance->CurrSaveData) GameData::instance->CurrSaveData->SetscreenEnabled(on);
    if (on) {
        Log::Debugf("VESK| Screenshots turned on. Current memory: {}", memory);
    } else {
        Log::Debugf("VESK| Screenshots turned off. Not enough memory. Curr memory: {}", memory);
    }
}

void GameController::FixFirstUpdate() {
    if (GameData::instance && GameData::instance->CurrSaveData)
        GameData::FixFirstUpdate(*GameData::instance->CurrSaveData, AppVersionString());
}

void GameController::RandomMap() {
    const int count = static_cast<int>(Maps.size());
    if (count == 0) {
        Log::Error("VESK| RandomMap: there are no arenas");
        return;
    }
    int index = 0;
    if (count == 1) {
        // With one arena the redraw below would never end: take it.
        Log::Error("VESK| RandomMap: only one arena; it is used every time");
    } else {
        do {
            index = Random::Range(0, count);
        } while (index == currentMapID);
    }
    currentMapID = index;
    CurrentMap = Maps[static_cast<size_t>(index)];
}

void GameController::PauseTheGameAndAudioForADs(bool _mute, bool _FreezeGame) {
    if (_mute) {
        PreviousTimeScale = Time::timeScale == 0 ? 1.0f : Time::timeScale;
        if (_FreezeGame) Time::timeScale = 0;
        ShowingAds = true;
        Audio::SetEffectsVolume(0);
        Audio::SetMusicVolume(0);
    } else {
        Time::timeScale = PreviousTimeScale;
        ShowingAds = false;
        Audio::SetEffectsVolume(m_SoundsVolume);
        Audio::SetMusicVolume(m_MusicsVolume);
    }
}

bool GameController::TutorialHoldsTime() const {
    if (Call(GameControllerHooks::TutorialOverlayShowing)) return true;
    return GameData::instance && GameData::instance->CurrSaveData && GameData::instance->CurrSaveData->TutorialStep == 7;
}

void GameController::FocusChanged(bool focus) {
    InGameController* arena = InGameController::instance;
    if (focus) {
        ApplyRotationPolicy();
        CurrRealDateTime = SecureClock::Now();
        if (arena) {
            if (!arena->gameIsLive || TutorialHoldsTime()) {
                Time::timeScale = PreviousTimeScale;
            } else {
                arena->PuaseTheGameNOW();
            }
        } else if (InMainMenu()) {
            Time::timeScale = PreviousTimeScale;
        }
        if (GameControllerHooks::CancelAllNotifications) GameControllerHooks::CancelAllNotifications();
        return;
    }
    PreviousTimeScale = 1;
    if (arena && arena->gameIsLive && !TutorialHoldsTime()) {
        arena->PuaseTheGameNOW();  // the pause menu stops time itself
        return;
    }
    if (arena || InMainMenu()) Time::timeScale = 0;
}

void GameController::SaveIfAllowed() {
    if (PlayerPrefs::GetInt("TermsAccepted", 0) != 1) return;
    if (!GameData::instance || !GameData::instance->CurrSaveData || !GameData::instance->savingsLoaded) return;
    GameData::instance->SaveGameData();
}

void GameController::OnApplicationFocus(bool focus) {
    Log::Debug(std::string("VESK| OnApplicationFocus ") + (focus ? "True" : "False"));
    FocusChanged(focus);
}

void GameController::OnApplicationPause(bool paused) {
    Log::Debug(std::string("VESK| OnApplicationPause ") + (paused ? "True" : "False"));
    FocusChanged(!paused);
    SaveIfAllowed();
}

void GameController::OnApplicationQuit() { SaveIfAllowed(); }

DateTime GameController::Now() { return instance ? instance->CurrRealDateTime : SecureClock::Now(); }

std::string GameController::FormatDate(const DateTime& t) { return t.ToString(); }

bool GameController::TryParseDate(std::string_view text, DateTime* out) {
    DateTime parsed;
    bool ok = DateTime::TryParseExact(text, parsed);
    if (ok && out) *out = parsed;
    return ok;
}

std::string GameController::LocaleDateTime(const DateTime& t) {
    std::tm tm{};
    tm.tm_year = t.Year() - 1900;
    tm.tm_mon = t.Month() - 1;
    tm.tm_mday = t.Day();
    tm.tm_hour = t.Hour();
    tm.tm_min = t.Minute();
    tm.tm_sec = t.Second();
    tm.tm_wday = t.DayOfWeek();
    tm.tm_yday = t.DayOfYear() - 1;
    tm.tm_isdst = -1;
    std::locale loc = std::locale::classic();
    try {
        loc = std::locale(std::locale::classic(), "", std::locale::time);
    } catch (const std::exception&) {
        // An unknown locale in the environment: the neutral form serves.
    }
    std::ostringstream out;
    out.imbue(loc);
    out << std::put_time(&tm, "%x %X");
    return out.str();
}

std::string GameController::AppVersionString() { return Device::AppVersion(); }
