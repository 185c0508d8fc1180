#pragma once
// The story and missions in the main menu: fills the menu's slots for them (their panels, their
// data and timers, the opponents of the next match) and the --open pages "Story" and "Missions".
namespace StoryMissionsMenu {
void InstallMenuHooks();
}  // namespace StoryMissionsMenu
