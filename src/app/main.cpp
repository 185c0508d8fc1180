// Tumbrix 2 entry point: parse the flags, bring up the platform, run the main loop.
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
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
    Engine& engine = Engine::Get();
    engine.headless = options.headless;

    // Until the game's own scenes exist, start in an empty frame loop.
    engine.RegisterScene("Empty", [] {});
    std::string first = options.scene.empty() ? "Empty" : options.scene;
    if (!engine.HasScene(first)) {
        std::fprintf(stderr, "tumbrix2: unknown scene '%s'\n", first.c_str());
        return 2;
    }
    engine.LoadSceneNow(first);

    LoopServices services;
    GameLoop loop(options, services);
    int status = loop.Run();
    engine.Shutdown();
    return status;
}
