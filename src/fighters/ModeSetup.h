#pragma once
// Plugs the fighters' side of the match in: the rule components of every mode (with the
// props that Trap and Soccer place),
// the carry-over of their values across a reload of the arena, the AI on a spawned rig, and the
// haptics manager. Called once at start-up, after the long-lived managers exist.
void InstallModeHooks();
