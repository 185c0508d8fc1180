#pragma once
// The game's music: cheerful cartoon loops composed and rendered from code. Each loop joins its
// end to its start, so the music channel can repeat it forever.
#include <string>
#include <vector>

#include "platform/audio/Synth.h"

namespace MusicTracks {

struct TrackInfo {
    std::string name;  // clip name
    float bpm;
    int bars;          // of 4 beats
    float Seconds() const { return static_cast<float>(bars) * 4.0f * 60.0f / bpm; }
};

// Entry 0 is the menu's track; the others play in the arena.
const std::vector<TrackInfo>& Tracks();
// Renders one track (index into Tracks()); stereo.
Synth::Stereo Render(size_t index);

}  // namespace MusicTracks
