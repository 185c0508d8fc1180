#pragma once
// "Arena_Scene": the camera, the match UI (controls, mode panels, pause menu) and the match
// controller, which builds the match itself when it wakes.
void RegisterArenaScene();

// Set from the command line before the scene loads.
struct ArenaSceneOptions {
    static inline bool leftIsAi = false;
    static inline bool autoplay = false;  // the scripted player drives the player's controls
};
void BuildArenaScene();
