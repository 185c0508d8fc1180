// Tumbrix 2 entry point: parse the flags, bring up the platform, run the main loop.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/AppOptions.h"
#include "app/Catalogue.h"
#include "app/InputScript.h"
#include "app/GameController.h"
#include "app/BootReport.h"
#include "app/BootScene.h"
#include "app/Catalogue.h"
#include "app/LoadingCTRL.h"
#include "app/GameLoop.h"
#include "menus/TutorialCTRL.h"
#include "app/Managers.h"
#include "fighters/BoxerTemplates.h"
#include "match/Announcer.h"
#include "match/ArenaScene.h"
#include "match/Arenas.h"
#include "app/sounds/GameSounds.h"
#include "fighters/ModeSetup.h"
#include "match/EndScreen.h"
#include "match/InGameController.h"
#include "match/MatchReport.h"
#include "app/RunReport.h"
#include "menus/MainScene.h"
#include "menus/MainUICtrl.h"
#include "menus/MenuHooks.h"
#include "match/QuickMatchResults.h"
#include "match/RefereeCtrl.h"
#include "progression/NetLeaguesMatch.h"
#include "progression/LeaguesMenu.h"
#include "progression/ProgressionMatch.h"
#include "progression/StoryMissionsMenu.h"
#include "progression/NetLeaguesMenu.h"
#include "progression/StoryCTRL.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameLog.h"
#include "save/GameData.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/SdlEvents.h"
#include "platform/render/ArtWorkers.h"
#include "platform/render/Font.h"
#include "platform/render/GameWindow.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shapes.h"
#include "platform/ui/Showcase.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Storage.h"
#include "platform/system/Alert.h"
#include "platform/system/DateTime.h"
#include "platform/system/Device.h"
#include "platform/system/Notifications.h"
#include "platform/system/ShareSheet.h"
#include "platform/system/Random.h"
#include "platform/system/SecureClock.h"
#include "progression/ProgressionMenu.h"
#include "progression/ProgressionReport.h"
#include "services/AD_Manager.h"
#include "services/Services.h"
#include "services/SDK_Manager.h"

// For --frame-log: the scene, and in a match its phase (before it goes live, live, its end
// sequence, the revive offer, the results).
static std::string DescribeFrame() {
    std::string out = Engine::Get().ActiveSceneName();
    const InGameController* match = InGameController::instance;
    if (!match) return out;
    const MatchReport& report = MatchReport::Get();
    if (report.handedOver) return out + " results";
    if (match->UIReviveScreen && match->UIReviveScreen->activeSelf()) return out + " revive";
    if (report.decided) return out + " end";
    return out + (match->gameIsLive && !match->timeIsFreezed ? " live" : " waiting");
}

// The flags that choose the match: mode, boxers, an AI on the left.
static void ApplyMatchOptions(const AppOptions& o) {
    if (GameController* gc = GameController::instance) {
        static const std::pair<const char*, GameController::GameMode> kModes[] = {
            {"crazy", GameController::GameMode::CrazyMode}, {"real", GameController::GameMode::RealMode},
            {"kick", GameController::GameMode::KickMode},   {"trap", GameController::GameMode::TrapMode},
            {"soccer", GameController::GameMode::SoccerMode}};
        for (auto& [name, mode] : kModes)
            if (o.mode == name) gc->_GameMode = mode;
    }
    if (GameData* gd = GameData::instance) {
        if (o.leftBoxer >= 0) gd->LeftBoxerId = o.leftBoxer;
        if (o.rightBoxer >= 0) gd->RightBoxerId = o.rightBoxer;
    }
    ArenaSceneOptions::leftIsAi = o.leftAI;
    ArenaSceneOptions::autoplay = o.autoplay;
}

int main(int argc, char** argv) {
    // The art and sound workers would each get a heap of their own that keeps the big pictures it
    // once held; two heaps between all threads keep a window's memory down at no cost in speed.
    mallopt(M_ARENA_MAX, 2);
    // Pictures and sounds of an eighth of a megabyte or more get pages of their own, handed back to
    // the system when freed. (glibc's default would raise that bar to the size of each big block once
    // freed, and keep the freed pictures of start-up in the heap for the rest of the run.) An eighth,
    // not a quarter: blocks between the two, made and let go through a match, otherwise leave about
    // 10 MB of a window's heap resident in the fight; a match makes only about a thousand of them,
    // so mapping each its own pages costs next to nothing.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    GameLoop::InstallSignalHandlers();
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options;
    std::string error;
    if (!ParseAppOptions(args, options, error)) {
        std::fprintf(stderr, "tumbrix2: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(AppHelpText().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("tumbrix2 %s\n", TUMBRIX_VERSION);
        return 0;
    }
    Log::SetVerbose(options.verbose);
    if (!options.frameLog.empty()) {
        if (!FrameLog::Open(options.frameLog)) {
            std::fprintf(stderr, "tumbrix2: --frame-log: cannot write %s\n", options.frameLog.c_str());
            return 2;
        }
        FrameLog::SetPhaseSource(DescribeFrame);
    }
    Engine& engine = Engine::Get();
    engine.headless = options.headless;
    Alert::SetWindowed(!options.headless);

    // A bad input script is refused before anything starts.
    InputScript script;
    if (!options.inputScript.empty() && !script.LoadFile(options.inputScript, error)) {
        std::fprintf(stderr, "tumbrix2: %s\n", error.c_str());
        return 2;
    }

    // The boxer catalogue: without the boxers a match starts with there is no game to play, and
    // nothing is credited or saved.
    {
        const BoxerCatalogue catalogue = LoadBoxerCatalogue(AuthoringDataFolder() / "boxers.json");
        const GameData defaults;
        std::string why;
        if (!CataloguePlayable(catalogue, std::max(defaults.LeftBoxerId, defaults.RightBoxerId), why)) {
            Alert::Show("Tumbrix 2", "Tumbrix 2 cannot start: " + why);
            return 1;
        }
        const int last = static_cast<int>(catalogue.boxers.size()) - 1;
        for (auto [flag, id] : {std::pair{"--left", options.leftBoxer}, std::pair{"--right", options.rightBoxer}}) {
            if (id > last) {
                std::fprintf(stderr, "tumbrix2: %s: no boxer with id %d (ids 0 to %d) (see --help)\n", flag, id, last);
                return 2;
            }
        }
    }

    // Where saves and screenshots live. One running copy per data folder: two would overwrite
    // each other's progress.
    if (!options.dataDir.empty()) Storage::SetDataFolder(options.dataDir);
    if (!options.cacheDir.empty()) Storage::SetCacheFolder(options.cacheDir);
    {
        int lockFd = -1;  // held until the process ends
        std::string lockError;
        const auto folder = Storage::DataFolder();
        switch (Storage::LockFolder(folder, lockFd, lockError)) {
            case Storage::FolderLock::Locked:
                Storage::RemoveStaleTemporaryFiles(folder);
                break;
            case Storage::FolderLock::HeldElsewhere:
                Alert::Show("Tumbrix 2", "Tumbrix 2 is already running with this data folder");
                return 1;
            case Storage::FolderLock::Failed:
                Log::Errorf("VESK| Storage: {}; carrying on without the data folder lock", lockError);
                break;
        }
    }
    PlayerPrefs::Load();
    // The game clock never starts earlier than the last game time an earlier run kept.
    SecureClock::LoadKept();

    // Same seed and input: same match. Headless runs default to seed 1, windowed ones to a fresh one.
    unsigned seed = options.seed ? *options.seed : (options.headless ? 1u : std::random_device{}());
    Random::InitState(seed);

    // The game clock: headless time moves exactly with the frames, never with the wall clock.
    DateTime start{};
    if (!options.clock.empty() && !DateTime::TryParseExact(options.clock, start)) {
        std::fprintf(stderr, "tumbrix2: --clock: expected \"MM/dd/yyyy HH:mm:ss\", got '%s'\n", options.clock.c_str());
        return 2;
    }
    if (!options.headless) ShareSheet::UseDesktopBackend();
    // Reminders go to the desktop's notification server; a headless run only records them.
    if (!options.headless) Notifications::UseDBusBackend();
    if (options.headless) {
        Device::UseNullBackend();
        if (options.clock.empty()) SecureClock::UseManualTimeFromDevice();
        else SecureClock::UseManualTime(start);
        GameLoop::clockAdvance = [](double s) { SecureClock::Advance(s); };
    } else if (!options.clock.empty()) {
        SecureClock::SetStart(start);
    }
    // Preferences are flushed at the end of any frame that changed them, and on quit.
    engine.AddHook(FramePhase::EndOfFrame, [] {
        PlayerPrefs::FlushIfDirty();
        Device::ReapFinishedChildren();
    });
    GameLoop::onQuit = [] { PlayerPrefs::Save(); };

    // The window, or an offscreen picture when headless. No display: say so and stop.
    const bool haveDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
    if (!options.headless && !haveDisplay) {
        std::fprintf(stderr, "tumbrix2: no display to open a window on; try --headless\n");
        return 1;
    }
    // A window opens as it was left (size, position, fullscreen), on a display that exists.
    GameWindow::Placement placement;
    placement.width = options.width;
    placement.height = options.height;
    if (!options.headless) {
        placement = GameWindow::Remembered(placement);
        if (options.sizeGiven) {
            placement.width = options.width;
            placement.height = options.height;
        }
        placement = GameWindow::FitToDisplays(placement, GameWindow::DisplayBounds());
        placement.fullscreen = placement.fullscreen || options.fullscreen;
    }
    std::optional<std::pair<int, int>> position;
    if (placement.x && placement.y) position = std::pair{*placement.x, *placement.y};
    if (!Renderer::Init(options.headless, placement.width, placement.height, "Tumbrix 2", position)) {
        std::fprintf(stderr, "tumbrix2: cannot open a window (no display?); try --headless\n");
        return 1;
    }
    if (!options.headless && placement.fullscreen) GameWindow::SetFullscreen(true);
    Input::SetScreenSize({static_cast<float>(Renderer::Width()), static_cast<float>(Renderer::Height())});
    if (!options.headless) {
        Input::InitGamepads();
        // The window is remembered whenever the game ends through its quit.
        GameLoop::onQuit = [] {
            GameWindow::Remember(GameWindow::Current());
            PlayerPrefs::Save();
        };
    }
    // Art is painted when first drawn; a run that draws paints it ahead on a few worker threads.
    // A headless run without a screenshot shows no picture at all: its art is only sized.
    if (!options.headless || !options.screenshotFile.empty()) {
        ArtWorkers::Start(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 3));
        Fonts::LoadFontListAhead();
    } else {
        ShapeBaker::picturesNeeded = false;
    }

    // Sound: the real mixer in a window (one log line and silence when no device opens).
    Audio::Init(options.headless, options.mute);
    GameSounds::Build(options.headless);

    // Scenes and templates (built on first use). The arenas must be known before the global
    // controller takes its catalogue of them.
    engine.RegisterScene("Empty", [] {});
    RegisterShowcaseScene();
    RegisterArenaScene();
    RegisterMainScene();
    InstallProgressionMenu();
    StoryMissionsMenu::InstallMenuHooks();
    NetLeaguesMenu::InstallMenuHooks();
    LeaguesMenu::InstallMenuHooks();
    RegisterArenaTemplates();
    RegisterBoxerTemplates();
    RegisterBootScene();
    // A player's start opens on the boot; a match flag alone starts its match straight away.
    const bool matchFlags = !options.mode.empty() || options.leftBoxer >= 0 || options.rightBoxer >= 0 || options.leftAI ||
                            !options.progression.empty();
    std::string first = !options.scene.empty() ? options.scene : (matchFlags ? "Arena_Scene" : "Boot_Scene");
    if (!engine.HasScene(first)) {
        std::fprintf(stderr, "tumbrix2: unknown scene '%s'\n", first.c_str());
        return 2;
    }
    if (!options.open.empty()) {
        const auto& pages = MenuHooks::OpenPages();
        if (!pages.count(options.open)) {
            std::string known;
            for (const auto& [name, fn] : pages) known += (known.empty() ? "" : ", ") + name;
            std::fprintf(stderr, "tumbrix2: --open: unknown page '%s' (known: %s)\n", options.open.c_str(), known.c_str());
            return 2;
        }
        MainUICtrl::openAtStart = options.open;
    }
    // The boot scene's managers survive every scene; they run their first frame, then the
    // first scene loads at the end of it.
    CreateLongLivedManagers();
    InstallModeHooks();
    InstallResultHooks();
    InstallServices(GameManagerGO());
    RefereeCtrl::InstallHooks();
    // --report and --until-result: the match recorder outlives the arena's reloads.
    MatchReport::Get().seed = seed;
    InstallProgressionReport();
    InstallBootReport();
    Announcer::Install();
    TutorialCTRL::Install();
    GameLoop::resultReached = [] { return MatchReport::ResultReached(); };
    EndScreen::autoClaim = options.claim;
    // The story and the missions live for the whole run, from the loaded save on.
    EnsureProgressionControllers();
    ProgressionMatch::InstallHooks();
    NetLeaguesMatch::InstallHooks();
    LeaguesMenu::InstallMatchHooks();
    MatchHooks::BuildProgressionScreens = [](GameObject* canvas, InGameController& match) {
        EnsureProgressionControllers();
        ProgressionMatch::BuildScreens(canvas, match);
    };
    ApplyMatchOptions(options);
    // The boot's page of the privacy policy is the one local page the browser may be given.
    Device::SetLocalPagesFolder(AuthoringDataFolder().string());
    // Started past the boot: the services run as after a boot once the terms are accepted.
    if (first != "Boot_Scene") LoadingCTRL::StartWithoutBoot(GameManagerGO());
    // A run that opens the arena straight away plays a new match, as the menu's Play would.
    if (first == "Arena_Scene" && GameData::instance) GameData::instance->ResetCarryOverForNewMatch();
    if (!options.progression.empty()) {
        std::string message;
        if (int status = ProgressionMatch::SetUpFromCommandLine(options.progression, options.leftBoxer, message)) {
            std::fprintf(stderr, "tumbrix2: %s\n", message.c_str());
            return status;
        }
    }
    engine.LoadScene(first);

    LoopServices services;
    services.pumpEvents = [](WindowEvents& ev) { Input::PumpSdlEvents(ev); };
    services.savePNG = [](const std::string& path) { return Renderer::SavePNG(path); };
    services.presentWaitsForDisplay = [] { return Renderer::PresentWaitsForDisplay(); };
    services.onResize = [](int w, int h) {
        Renderer::OnResize(w, h);
        // The drawn size in pixels, which a high-DPI window makes larger than its size in points.
        Input::SetScreenSize({static_cast<float>(Renderer::Width()), static_cast<float>(Renderer::Height())});
    };
    if (!options.headless)
        services.toggleFullscreen = [] {
            GameWindow::ToggleFullscreen();
            GameWindow::Remember(GameWindow::Current());
        };
    GameLoop loop(options, services);
    loop.UseScript(std::move(script));
    int status = loop.Run();
    ArtWorkers::Stop();
    if (!options.reportFile.empty() && !RunReport::WriteReport(options.reportFile)) {
        std::fprintf(stderr, "tumbrix2: the report %s could not be written\n", options.reportFile.c_str());
        status = 1;
    }
    // The run's last save did not reach the disk: the progress of this run is lost, so say so.
    if ((GameData::instance && GameData::instance->LastWriteFailed()) || PlayerPrefs::IsDirty()) {
        std::fprintf(stderr, "tumbrix2: the last save could not be written; this run's progress is not on disk\n");
        status = 1;
    }
    engine.Shutdown();
    Audio::Shutdown();
    Input::ShutdownGamepads();
    Renderer::Shutdown(/*keepPictures=*/false);
    return status;
}
