/*
 * Turns the command-line arguments into an AppOptions and holds the usage text. ParseAppOptions
 * walks the arguments once from left to right, checks values as it meets them and stops at the
 * first bad one with a message in error. Checks that need two flags together run after the walk,
 * so the order of the flags doesn't matter to them. Nothing here acts on an option: the caller
 * reads the filled struct.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <set>

namespace {
// Accepts a decimal whole number only when from_chars uses up the whole text, so "12x", " 12",
// "+12" and the empty string are refused. lo and hi are themselves allowed. out may already hold a
// number when the answer is false (50000 against a limit of 9999), so read it only after true.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}
bool ParseSeconds(const std::string& s, double& out) {
    // stod throws on empty text, on text that isn't a number and on overflow; the catch turns
    // these into false.
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        // used must reach the end, so "5s" (used 1, size 2) fails. NaN and infinity fail the
        // comparisons, so true means a finite time from 0 up to, but not including, 1e7.
        return used == s.size() && out >= 0 && out < 1e7;
    } catch (...) {
        return false;
    }
}
}  // namespace

// The match is exact and case-sensitive. An empty name, which means that no --scene was given, is
// neither of the two, so the default start passes.
bool SceneNeverReachesAMatch(const std::string& scene) { return scene == "UI_Showcase" || scene == "Empty"; }

// The raw string is returned as it stands, so its indents and line breaks are part of the output.
// Text added to it must not contain a closing parenthesis directly followed by a double quote,
// which would end the literal early. The flags are listed by hand: one added to ParseAppOptions
// needs its own entry here.
std::string AppHelpText() {
    return R"(Tumbrix 2 - a cartoon physics boxing game

Usage: tumbrix2 [flags]

  --headless            run without a window or sound, fixed 1/60 s frames, as fast as possible
  --scene NAME          start in this scene past the boot (Arena_Scene, Main_Scene, UI_Showcase,
                        ...); without it the game boots (a match flag alone starts its match)
  --open NAME           in the menu, open a page or overlay after start (ModeSelect, Boxers,
                        Shop, Settings, Achievements, ...)
  --mode MODE           match mode: crazy, real, kick, trap or soccer
  --left ID             boxer id of the left fighter
  --right ID            boxer id of the right fighter
  --left-ai             let the AI drive the left fighter too
  --progression P       play the next match of a progression: story (the current story step)
                        or mission:K (mission slot K of the current set, 0 to 4)
                        or league:T[:S] (pay league T's fee, 0 Real 1 Crazy 2 Soccer 3 Trap,
                        draw its bracket and play stage S, 0 to 3, as if S were won), or
                        ladder (the offered fight of the league ladder)
  --autoplay            a scripted player presses the player's own controls
  --seed N              seed of the random source (same seed and input: same match)
  --data-dir DIR        where saves and settings live (default $XDG_DATA_HOME/tumbrix2)
  --cache-dir DIR       where screenshots go (default $XDG_CACHE_HOME/tumbrix2)
  --size WxH            screen size (default 1280x720; a window otherwise opens as it was left)
  --seconds S           quit after S seconds of real time
  --until-result        quit once the match is decided and its results are shown
  --claim               press the result screen's claim button as soon as it accepts it
  --report FILE         write a JSON summary of the run at exit
  --screenshot FILE     write a PNG of the frame at --at seconds of real time
  --at S                when to take the screenshot (default 1)
  --kill-at S           end the process with SIGKILL after the frame at S seconds of real
                        time: no quit save, no flush, no report (crash-safety tests)
  --input-script FILE   scripted keys and pointer presses: lines "SECONDS KEY down|up",
                        "SECONDS press|release|click X Y" (canvas 1920x1080),
                        "SECONDS minimize|restore"; keys are
                        SDL key names in any case (M, Space, Return, Escape, Left)
  --clock TEXT          start the game clock at "MM/dd/yyyy HH:mm:ss"
  --frame-log FILE      write a JSON line per frame: its time, the main thread's CPU time and
                        what it painted, uploaded or built (tools/frame_times.py reads it)
  --fullscreen          start in desktop fullscreen (F11 or Alt+Enter toggles it)
  --mute                silence all sound
  --verbose             print debug log lines
  --help                show this text
  --version             print the version
)";
}

// args must start at the first flag, without the program name, which would be refused as unknown.
// Fields without a flag keep what the caller put in o, a repeated flag takes its last value, and
// on false o still holds what was read so far. --help and --version only set a field, so a bad
// flag after them still fails the call.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
    static const std::set<std::string> kModes{"crazy", "real", "kick", "trap", "soccer"};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the flag's value, so the loop doesn't read that value as a flag. The next
        // argument is taken whatever it looks like. a was bound before the step and still names
        // the flag, which the later messages rely on.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--left-ai") {
            o.leftAI = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--progression") {
            if (!value(o.progression)) return false;
            const std::string& p = o.progression;
            // "mission:" is 8 characters, so the slot digit is p[8] and the whole is 9 long:
            // "mission:4" passes, "mission:5" and "mission:10" don't. The size test comes first so
            // that p[8] exists.
            const bool mission = p.size() == 9 && p.rfind("mission:", 0) == 0 && p[8] >= '0' && p[8] <= '4';
            auto d03 = [](char c) { return c >= '0' && c <= '3'; };
            // "league:" is 7 characters, so T is p[7]. The text either ends there (size 8,
            // "league:2") or goes on with a colon and S (size 10, "league:2:3"). Size 9, as in
            // "league:2:", is refused.
            const bool league = p.rfind("league:", 0) == 0 && p.size() >= 8 && d03(p[7]) &&
                                (p.size() == 8 || (p.size() == 10 && p[8] == ':' && d03(p[9])));
            // The comma operator stores the message and then yields false; the value checks below
            // use the same form.
            if (p != "story" && p != "ladder" && !mission && !league)
                return error = "--progression: expected story, mission:K with K from 0 to 4, league:T[:S] with T and S from 0 to 3, or ladder, got '" + p + "'", false;
        } else if (a == "--until-result") {
            o.untilResult = true;
        } else if (a == "--claim") {
            o.claim = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            o.showHelp = true;
        } else if (a == "--version") {
            o.showVersion = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
            // value() accepts an empty argument, so it is refused here: an empty scene already
            // stands for no scene given.
            if (o.scene.empty()) return error = "--scene needs a scene name", false;
        } else if (a == "--open") {
            if (!value(o.open)) return false;
            if (o.open.empty()) return error = "--open needs a page name", false;
        } else if (a == "--mode") {
            if (!value(o.mode)) return false;
            if (!kModes.count(o.mode)) return error = "--mode: unknown mode '" + o.mode + "'", false;
        } else if (a == "--left" || a == "--right") {
            if (!value(v)) return false;
            // Only the range is checked, not whether the catalogue holds such a boxer. The field's
            // default of -1 can't be passed in.
            if (!ParseInt(v, 0, 9999, n)) return error = a + ": not a boxer id: '" + v + "'", false;
            (a == "--left" ? o.leftBoxer : o.rightBoxer) = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // 4294967295 is the largest 32-bit unsigned value, so the cast below keeps the number.
            // seed is optional, which keeps --seed 0 apart from no seed.
            if (!ParseInt(v, 0, 4294967295LL, n)) return error = "--seed: not a number: '" + v + "'", false;
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
            if (o.dataDir.empty()) return error = "--data-dir needs a non-empty value", false;
        } else if (a == "--cache-dir") {
            if (!value(o.cacheDir)) return false;
            if (o.cacheDir.empty()) return error = "--cache-dir needs a non-empty value", false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            auto x = v.find('x');
            long long w = 0, h = 0;
            // "1280x720" splits at index 4 into "1280" and "720". A second x stays in the right
            // part and makes ParseInt fail. The npos test must come first, since npos + 1 wraps to
            // 0.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 64, 16384, w) ||
                !ParseInt(v.substr(x + 1), 64, 16384, h))
                return error = "--size: expected WxH, got '" + v + "'", false;
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
            // Set even for 1280x720, so asking for the default size can be told from not asking.
            o.sizeGiven = true;
        } else if (a == "--seconds" || a == "--at" || a == "--kill-at") {
            if (!value(v)) return false;
            double s = 0;
            if (!ParseSeconds(v, s)) return error = a + ": not a number of seconds: '" + v + "'", false;
            (a == "--seconds" ? o.seconds : a == "--at" ? o.screenshotAt : o.killAt) = s;
        } else if (a == "--report") {
            if (!value(o.reportFile)) return false;
            if (o.reportFile.empty()) return error = "--report needs a non-empty value", false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return false;
            if (o.screenshotFile.empty()) return error = "--screenshot needs a non-empty value", false;
        } else if (a == "--input-script") {
            if (!value(o.inputScript)) return false;
            if (o.inputScript.empty()) return error = "--input-script needs a non-empty value", false;
        } else if (a == "--frame-log") {
            if (!value(o.frameLog)) return false;
            if (o.frameLog.empty()) return error = "--frame-log needs a non-empty value", false;
        } else if (a == "--clock") {
            if (!value(o.clock)) return false;
            if (o.clock.empty()) return error = "--clock needs a non-empty value", false;
        } else {
            error = "unknown flag: " + a;
            return false;
        }
    }
    // Done after the loop so that --at may stand before or after --screenshot. ParseSeconds
    // refuses negatives, so a negative time means that --at was not given; --at 0 is kept.
    if (!o.screenshotFile.empty() && o.screenshotAt < 0) o.screenshotAt = 1.0;
    // This holds even when --seconds is given as well.
    if (o.untilResult && SceneNeverReachesAMatch(o.scene))
        return error = "--until-result: scene '" + o.scene + "' never reaches a match (it would run until --seconds)",
               false;
    return true;
}
