#pragma once
// The arenas: one template per arena at "Maps/0", "Maps/1", ... (GameController::LoadMaps takes
// them in that order) and the plain fallback arena at "Maps/Test". Every arena's children, in
// order:
//   0  "SpawnLeft"   left spawn point (-5, 0): a fighter's root stands 3.2 above the floor line
//   1  "Decor"       the backdrop: sky pieces, crowd, skyline, sea, ...
//   2  "SpawnRight"  right spawn point (5, 0)
//   3  "Floor"       static BoxCollider2D on layer 8 ("Ground"), top surface at y = -3.2,
//                    spanning x -140..140, with static walls at x = +-70 beyond the play area
//   4  "SideRight"   right side piece at x = 44 (a post, a wall), with a static wall collider
//   5  "SideLeft"    left side piece at x = -44; Soccer moves 4 to x = 38 and 5 to x = -38
//   6  "Level_Line"  the floor line at y = -3.2
//   7  "Background"  the full-screen backdrop
//   8  "Lights"      light beams and glows over the backdrop
//   9  "Crowd"       shown normally (banners, spectators); hidden in Soccer
//   10 "SoccerPitch" hidden normally; the pitch markings that Soccer shows
//   11 "MapBlack"    tagged "MapBlack", hidden: the black veil the end of a match darkens with
// All arena art draws in the sorting layer "arena" (below "Default", where the fighters, the
// hazards and the ball draw), at orders up to kArenaTopSortingOrder. Pictures are baked the first time an arena is instantiated.
#include <string>
#include <vector>

#include "platform/core/Object.h"

inline constexpr float kArenaFloorY = -3.2f;
// The fighters start with their heads just inside the AI's attack distance (10), so a round
// opens with blows instead of a slow walk across the ring.
inline constexpr float kArenaSpawnX = 5.0f;
inline constexpr float kArenaSpawnY = 0.0f;
inline constexpr float kArenaSidePieceX = 44.0f;
inline constexpr float kArenaSoccerSidePieceX = 38.0f;
inline constexpr float kArenaFloorHalfWidth = 140.0f;
inline constexpr float kArenaOuterWallX = 70.0f;
inline constexpr int kArenaTopSortingOrder = -50;
inline constexpr const char* kTestArenaPath = "Maps/Test";
inline constexpr const char* kArenaSortingLayer = "arena";
// The sorting layers of the arena scene, back to front.
void DefineArenaSortingLayers();

// Registers every arena template and "Maps/Test" (once; later calls do nothing). Call before
// GameController::LoadMaps.
void RegisterArenaTemplates();
// "Maps/0" ... in order (without "Maps/Test").
std::vector<std::string> ArenaTemplatePaths();
// The display name of arena i ("Ring", "Rooftop", ...), "" when out of range.
std::string ArenaName(int index);

// Sets its object's sprite from the arena picture named key when the object first wakes, so a
// template costs nothing until an arena is instantiated.
class ArenaArtSprite : public ComponentOf<ArenaArtSprite> {
public:
    std::string key;
    void Awake() override;
};
