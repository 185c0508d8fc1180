#pragma once
// Ready-made widgets with the game's cartoon look: rounded gradient buttons with a dark outline,
// a glossy top and a 3D lip, soft-shadowed panels, capsule bars with gradient fills, switches,
// outlined labels and scroll views. Every builder makes ordinary objects and components, so
// screens may restyle or re-parent whatever they get.
#include <string>

#include "platform/core/Object.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Text.h"

namespace UIKit {
namespace Palette {
inline constexpr Color Blue = Color::RGB8(48, 160, 240);
inline constexpr Color Green = Color::RGB8(92, 200, 72);
inline constexpr Color Orange = Color::RGB8(255, 156, 36);
inline constexpr Color Red = Color::RGB8(236, 72, 84);
inline constexpr Color Purple = Color::RGB8(150, 96, 226);
inline constexpr Color Yellow = Color::RGB8(255, 206, 48);
inline constexpr Color Grey = Color::RGB8(150, 156, 172);
inline constexpr Color Navy = Color::RGB8(34, 38, 72);
inline constexpr Color Cream = Color::RGB8(255, 248, 232);
inline constexpr Color White = Color::RGB8(255, 255, 255);
}  // namespace Palette

Color Darker(Color c, float k);   // k of 0.5 = half as bright
Color Lighter(Color c, float k);  // k of 0.5 = half way to white

// Sprites (baked once per colour).
Sprite ButtonSprite(Color base);
Sprite PanelSprite(Color fill, Color outline);
Sprite BarBackSprite();
Sprite BarFillSprite(Color fill);
Sprite PillSprite(Color fill);
Sprite CoinSprite();
Sprite DiamondSprite();

// A root canvas (1920x1080 reference) on a new root object.
GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0, float matchWidthOrHeight = 0);
// A child element placed by its centre relative to an anchor of the parent.
GameObject* Element(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);
// A full-screen layer over its parent that dims what lies below and catches every pointer,
// so only the overlay's own widgets respond (modal screens). Add the screen's panels under it.
GameObject* Overlay(GameObject* parent, const std::string& name, float dim = 0.55f);
Image* MakeImage(GameObject* parent, const std::string& name, const Sprite& sprite, Vec2 anchor, Vec2 position,
                 Vec2 size, Color colour = Color::white);
GameObject* Panel(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                  Color fill = Palette::Cream, Color outline = Palette::Navy);
// Label filling its element; white with a dark outline unless told otherwise.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, float fontSize, Vec2 anchor,
            Vec2 position, Vec2 size, Color colour = Color::white, float outline = 4,
            TextAnchor align = TextAnchor::MiddleCenter);
Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 position,
                   Vec2 size, Color base = Palette::Green, float fontSize = 52);
// A capsule bar; its child 0 "Fill" is a filled image (fillAmount), child 1 "Label" a text.
GameObject* ProgressBar(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                        Color fill, float amount);
Image* BarFill(GameObject* bar);
Switch* MakeSwitch(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, bool on);
// Confetti going off once inside a canvas (speeds and sizes in canvas units).
ParticleBurst* Confetti(GameObject* parent, Vec2 anchor, Vec2 position, int count = 90);
// A clipped scroll view; content is returned through the ScrollRect. Paged views lay out their
// content's children as pages; free views get a vertical or horizontal list layout.
ScrollRect* ScrollView(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                       bool horizontal, bool paged);
}  // namespace UIKit
