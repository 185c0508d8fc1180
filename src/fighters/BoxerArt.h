#pragma once
// The boxers' pictures, drawn from code: every catalogue boxer's body parts, its four faces, its
// portrait and face icons, and the training dummy. Each boxer's pictures are baked the first time
// they are asked for and kept for the rest of the run.
//
// Sizes are world units at 100 pixels per unit (kBoxerArtPixelsPerUnit), every sprite pivoted at
// the centre of its rig segment. All pictures are drawn for a fighter who faces right (+x); the
// right fighter is the same art mirrored by its rig.
//   head      circle of radius 2 (the picture is the whole head: ~4.4 wide with the hair)
//   torso     3.2 x 6 (chest or top above, shorts with the waistband below)
//   upperArm  2.8 x 0.9, long axis along x
//   forearm   2.6 x 1.0 with the glove (~1.8 across) at the +x end
//   leg       1.2 x 3.6, long axis along y, shorts at the top (+y)
//   foot      2 x 0.6, a boxing shoe whose toe points +x
//   shadow    a soft dark ellipse ~4 x 0.8
//   icon      portrait (head and shoulders on a round badge), iconFace the face alone; both
//             256 x 256 pixels, for the menus.
// A full set holds about 9 MB of pixels; menus that show many boxers use IconFor / IconFaceFor.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

inline constexpr float kBoxerArtPixelsPerUnit = 100.0f;
inline constexpr int kBoxerIconPixels = 256;

struct BoxerSprites {
    Sprite headIdle, headKicking, headKicked, headDead, torso, upperArm, forearm, leg, foot, shadow, icon,
        iconFace;
};

enum class HairStyle { Bald, Buzz, Short, Spiky, Mohawk, Afro, Curly, Long, Ponytail, Bun, Pigtails, Slick, Flattop,
                       Topknot, SideTufts };
enum class FacialHair { None, Stubble, Moustache, Handlebar, Goatee, Beard, BigBeard };
enum class Brows { Normal, Thick, Thin, Angry, Unibrow };
enum class Headgear { None, Headband, Headguard, Cap, CapBack, Bandana, Crown, Tiara, Nemes, VikingHelmet, ChefHat,
                      PirateHat, SpaceHelmet, Beanie, NinjaHood, LuchaMask, CowboyHat, TopHat, CaptainHat, ArmyCap,
                      Horns, Antenna };
enum class Top { Bare, Tank, Crop, Gi, Jacket };
enum class ShortsPattern { None, Dots, Stars, Flames, Stripes, Checks };

// Small marks that make a boxer stand out; any number of them.
enum class LookDetail : uint32_t {
    Sunglasses = 1u << 0, Glasses = 1u << 1, Monocle = 1u << 2, Eyepatch = 1u << 3, Scar = 1u << 4,
    Tattoo = 1u << 5, Earring = 1u << 6, Freckles = 1u << 7, Blush = 1u << 8, TigerStripes = 1u << 9,
    Bolt = 1u << 10, WarPaint = 1u << 11, Stitches = 1u << 12, ClownNose = 1u << 13, ClownPaint = 1u << 14,
    Belly = 1u << 15, ChampBelt = 1u << 16, Chain = 1u << 17, NoseRing = 1u << 18, Bandage = 1u << 19,
    Bolts = 1u << 20, Muzzle = 1u << 21, Wrinkles = 1u << 22, Flower = 1u << 23, Muscles = 1u << 24,
    Visor = 1u << 25, GoldTooth = 1u << 26,
};

struct BoxerLook {
    bool male = true;
    Color skin = Color::RGB8(241, 194, 150);
    HairStyle hair = HairStyle::Short;
    Color hairColor = Color::RGB8(70, 45, 30);
    FacialHair facialHair = FacialHair::None;
    Color facialHairColor = Color::RGB8(70, 45, 30);
    Brows brows = Brows::Normal;
    Headgear headgear = Headgear::None;
    Color headgearColor = Color::RGB8(220, 40, 40);
    Color accentColor = Color::RGB8(255, 210, 60);  // second colour of headgear and details
    Top top = Top::Bare;
    Color topColor = Color::RGB8(240, 240, 240);
    Color shorts = Color::RGB8(210, 40, 45);
    Color stripe = Color::RGB8(255, 255, 255);
    ShortsPattern pattern = ShortsPattern::None;
    Color patternColor = Color::RGB8(255, 255, 255);
    Color gloves = Color::RGB8(215, 30, 35);
    Color shoes = Color::RGB8(40, 40, 48);
    Color socks = Color::RGB8(245, 245, 245);
    Color eyes = Color::RGB8(60, 40, 30);
    uint32_t details = 0;
    bool dummy = false;  // the training dummy: a stitched sack instead of a face

    bool Has(LookDetail d) const { return (details & static_cast<uint32_t>(d)) != 0; }
    // A text that changes whenever anything drawn changes (cache keys, tests).
    std::string Key() const;
};

// Reads a catalogue "look" object. Missing or malformed members fall back to defaults; each is
// logged once with a "VESK| " line naming the boxer. Never fails.
BoxerLook ParseBoxerLook(const nlohmann::json& look, bool isMale, const std::string& boxerName);

namespace BoxerArt {
// Pictures of the catalogue boxer, baked on first use. An unknown id gets the default look.
const BoxerSprites& SpritesFor(int boxerId);
// Only the portrait or the face of a catalogue boxer (menus, lists of all boxers): baked alone,
// about 0.3 MB each, and the same pictures as SpritesFor(id).icon / .iconFace.
const Sprite& IconFor(int boxerId);
const Sprite& IconFaceFor(int boxerId);
// The training dummy's pictures.
const BoxerSprites& DummySprites();
// The look of the catalogue boxer (from the running game's catalogue, else data/boxers.json).
BoxerLook LookFor(int boxerId);
// Bakes a full set for any look (tests, previews). Not cached.
BoxerSprites Bake(const BoxerLook& look, const std::string& keyPrefix);
// Drops every baked set and the catalogue read (tests).
void ResetForTests();
}  // namespace BoxerArt

class GameObject;
namespace BoxerArt {
// A still boxer made of sprite objects in a guard stance (menus, previews, screenshots). The root
// stands 3.2 above the floor line, like the rig's; faceLeft mirrors it. Drawn at sortingOrder
// baseOrder .. baseOrder + 9.
GameObject* BuildStandingPreview(const BoxerSprites& sprites, Vec2 rootPosition, bool faceLeft,
                                 GameObject* parent = nullptr, int baseOrder = 0);
}  // namespace BoxerArt
