#pragma once
// "Boot_Scene": the loading screen a player's start opens on (the title, the filling bar with its
// percentage or the waiting text, the start-up timing line) with the terms-of-use panel, and the
// LoadingCTRL that loads the next scene behind it.
void RegisterBootScene();
void BuildBootScene();
