#pragma once
// The start announcer of the arena: before a new match a headline drops in ("READY!", a
// mission's goal, a story chapter's call), holds, and the start call bursts out ("FIGHT!",
// "LET'S GO!", "START!" or a boss call) with its voice and the bell; input stays frozen meanwhile.
// The sequence itself is InGameController::SwitchUIAnnouncer; this holds its choices, its screen
// and what the run reports of it.
#include <optional>
#include <string>

#include "match/MatchHooks.h"

class GameObject;

namespace Announcer {
enum class Progression { Quick, Mission, Story, League };
enum class Card { None, Mission, Story, League };

// The call index: a boss fight in a league tournament draws from 0-2, one in the story or a
// mission is 0; every other match draws from 3-5.
int CallIndex(Progression progression, bool bossFight);

// The headline, the pause at frame 60 and the card, by the match's progression.
struct Headline {
    std::string text;
    float pauseSeconds = 0;
    Card card = Card::None;
};
Headline HeadlineFor(Progression progression, bool bossFight, const AnnouncerCardInfo& info);

// The announcer screen (a ribbon across the middle): child 0 the headline, 1 the call (a burst
// holding the call's words), 2 the mission card, 3 a ring spreading from the call, 4 the story
// card, 5 the league card. Its animator's
// one state holds the headline at frame 60, calls at frame 130 and hides it at its end.
GameObject* BuildUIAnnouncer(GameObject* canvas);
inline constexpr float kAnnouncerFrames = 190;

// The last announcer of the run (the --report's `announcer`).
struct Record {
    std::string call;
    int callIndex = -1;
    std::string headline;
    float pauseSeconds = 0;
    float frozenSeconds = 0;  // game seconds from the freeze to the release
    double frozenAt = 0;      // game time of the freeze
    bool running = false;     // not released yet
};
std::optional<Record>& Last();

// Fills the match's announcer slot and the report's `announcer` field.
void Install();
}  // namespace Announcer
