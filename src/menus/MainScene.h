#pragma once
// "Main_Scene": the lit stage with the player's fighter, the menu camera, and the menu canvas with
// its panels (home, mode cards, boxer selection and the progressions' panels) and its overlays
// in drawing order, all handed to the MainUICtrl that wakes last.
void BuildMainScene();
// Registers the scene and the pages that --open knows.
void RegisterMainScene();
