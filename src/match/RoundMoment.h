#pragma once
// The moment a round ends: why it ended, the big "K.O.!" or "TIME!" banner that drops in during
// the slow motion with its slam, and the puff of smoke and stars the beaten opponent leaves when
// the end sequence takes it away.
#include "app/GameController.h"
#include "match/MatchHooks.h"
#include "platform/core/Engine.h"

// A life run out (a knockout, a death) or the clock.
enum class RoundEndReason { KnockOut, Time };

// Crazy rounds end on the clock; Real, Kick and Trap on a life; Soccer on a life when one is
// down to its deciding value (109), else on the clock.
RoundEndReason ReasonForRoundEnd(GameController::GameMode mode, const ModeValues& values);
const char* RoundBannerText(RoundEndReason reason);  // "K.O.!" or "TIME!"
const char* ReviveTitleText(RoundEndReason reason);  // "KNOCKED OUT!" or "TIME'S UP!"

// Drops the banner in on canvas (it goes by itself after about two seconds of real time) and
// plays its slam. Returns the banner's root, "UIRoundBanner".
GameObject* ShowRoundBanner(GameObject* canvas, RoundEndReason reason);
// Queues the banner's burst for the round ends the mode can have on the art workers, so the
// banner finds it painted (it is built the moment the round ends and shown the next frame).
void PaintRoundBannerAhead(GameController::GameMode mode);
// Smoke and stars at a world position, gone by themselves.
GameObject* SpawnSmokePuff(Vec2 worldPos);
