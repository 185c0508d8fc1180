#pragma once
// The boot scene's loading screen. It lets the menu appear only once the save is loaded, which
// the game data store signals here.
struct LoadingCTRL {
    static inline bool savingsLoaded = false;
};
