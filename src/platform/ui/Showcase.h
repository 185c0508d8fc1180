#pragma once
// The "UI_Showcase" scene: every widget of the UI toolkit, a few baked shapes in the world and
// a particle burst, to look at and to screenshot.
void RegisterShowcaseScene();
// Builds the scene's objects into the active scene (the registered builder calls it).
void BuildShowcaseScene();
