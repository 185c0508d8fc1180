#pragma once
// Named collision layers (0..31) and the mask type the queries take.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : value(bits) {}
    constexpr operator uint32_t() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
    }
    static constexpr LayerMask FromLayer(int layer) {
        return (layer >= 0 && layer < 32) ? LayerMask(1u << layer) : LayerMask(0);
    }
    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }

    // Layer index of a name, -1 when no layer carries it.
    static int NameToLayer(std::string_view name);
    // Name of a layer, "" when unnamed or out of range.
    static const std::string& LayerToName(int layer);
    // Mask of the named layers; unknown names are logged and skipped.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

// The game's layers. Layer 8 is the ground the fighters stand on.
namespace Layers {
constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;
constexpr int Water = 4;
constexpr int UI = 5;
constexpr int Ground = 8;
constexpr int BodyLeft = 9;
constexpr int BodyRight = 10;
constexpr int FrontLeft = 11;
constexpr int FrontRight = 12;
constexpr int BackLeft = 13;
constexpr int BackRight = 14;
constexpr int LegLeft = 15;
constexpr int LegRight = 16;
constexpr int SoccerBody = 17;
constexpr int SoccerBall = 18;
}  // namespace Layers
