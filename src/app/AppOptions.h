#pragma once
// Command-line flags of the tumbrix2 binary.
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    std::string scene;          // empty: the game's first scene
    std::string open;           // a menu page or overlay to open after the menu start
    std::string mode;           // crazy|real|kick|trap|soccer, empty: default
    int leftBoxer = -1;
    int rightBoxer = -1;
    bool leftAI = false;
    std::string progression;    // "story" or "mission:K"; empty: a quick match
    bool autoplay = false;      // a scripted player drives the player's controls
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string cacheDir;
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;     // --size was passed (a window then opens at that size)
    double seconds = -1;        // real seconds to run, -1: until quit
    bool untilResult = false;
    bool claim = false;
    std::string reportFile;
    std::string screenshotFile;
    double screenshotAt = -1;
    double killAt = -1;         // SIGKILL itself after the frame at this many real seconds, -1: never
    std::string inputScript;
    std::string frameLog;       // a line per frame of what it did (tools/frame_times.py reads it)
    std::string clock;          // "MM/dd/yyyy HH:mm:ss"
    bool fullscreen = false;
    bool mute = false;
    bool verbose = false;
    bool showHelp = false;
    bool showVersion = false;
};

// Parses argv. Returns false with a one-line message naming the bad flag or value.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);
std::string AppHelpText();
// Scenes from which no match can ever be reached (so --until-result would never end).
bool SceneNeverReachesAMatch(const std::string& scene);
