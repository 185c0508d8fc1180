/*
 * Runs the intro before a match starts: a headline, a pause, then a shouted call, with play held
 * back until the bell. The progression flags in GameData pick the call index, headline, pause
 * length and card, and BuildUIAnnouncer makes one hidden screen whose children are found by index.
 * SwitchUIAnnouncer fills that screen, plays its clip, stops the animator at frame 60 for the
 * pause and lets it run on to the call at frame 130. The clip hides the screen, which ends the
 * sequence's last wait. A single stored record follows each run for the report, and Install has to
 * run first to connect both.
 */
#include "match/Announcer.h"

#include <cmath>

#include "app/GameController.h"
#include "app/ReportSections.h"
#include "fighters/BoxerArt.h"
#include "match/InGameController.h"
#include "platform/core/Math.h"
#include "platform/render/Shapes.h"
#include "platform/system/Random.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorHelpers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"
#include "save/GameData.h"
#include "services/AD_Manager.h"

using namespace UIKit;

namespace Announcer {
namespace {
// Empty until the first announcer starts, then overwritten by each later one, so the report
// describes only the latest.
std::optional<Record> g_last;

// The ribbon behind the texts: dark in the middle, fading out at both ends.
Sprite RibbonSprite() {
    return Shapes::Painted("announcer:ribbon", 1024, 64, {}, [](ShapeBaker& b) {
        for (int x = 0; x < 1024; ++x) {
            // t is 0 at the middle and 1 at both ends. Alpha holds at 0.78 until t passes 0.65,
            // about 332 pixels from the middle, then falls linearly to 0: at t = 0.825 it is 0.39.
            float t = std::abs(x - 511.5f) / 511.5f;
            float a = 0.78f * std::clamp((1.0f - t) / 0.35f, 0.0f, 1.0f);
            ShapeStyle st;
            st.fill = Color(0.07f, 0.08f, 0.18f, a);
            // Each column is its own one-pixel rectangle because the alpha changes with x.
            b.RoundedRect({static_cast<float>(x), 0}, {1, 64}, 0, st);
        }
    });
}

// The burst behind the call: a red-orange star with many rays.
Sprite BurstSprite() {
    return Shapes::Painted("announcer:burst", 600, 600, {}, [](ShapeBaker& b) {
        ShapeStyle st;
        st.gradient = GradientKind::Radial;
        st.fill = Color::RGB8(255, 200, 60);
        st.fill2 = Color::RGB8(236, 60, 40);
        st.outline = 10;
        st.outlineColor = Palette::Navy;
        std::vector<Vec2> pts;
        const int rays = 16;
        // Two points per ray make 32 points, 11.25 degrees apart. Even ones are tips at radius 290
        // and odd ones notches at 190, so the tips stay 10 pixels inside the 600-pixel picture.
        for (int i = 0; i < rays * 2; ++i) {
            float a = static_cast<float>(i) / (rays * 2) * 6.2831853f;
            float r = (i % 2 == 0) ? 290.0f : 190.0f;
            pts.push_back({300 + r * std::cos(a), 300 + r * std::sin(a)});
        }
        b.Polygon(pts, st);
    });
}

// Only the outline is visible: the fill has zero alpha, and the white line leaves the colour and
// fading to the image that shows it.
Sprite RingSprite() {
    return Shapes::Painted("announcer:ring", 400, 400, {}, [](ShapeBaker& b) {
        ShapeStyle st;
        st.fill = Color(1, 1, 1, 0);
        st.outline = 16;
        st.outlineColor = Color::white;
        b.Circle({200, 200}, 190, st);
    });
}

// Cards start inactive, and SwitchUIAnnouncer turns on at most one per match. The -330 here is
// also the resting height in the clip, so change both together.
GameObject* MakeCard(GameObject* parent, const std::string& name) {
    GameObject* card = Panel(parent, name, {0.5f, 0.5f}, {0, -330}, {760, 200}, Color::white, Palette::Navy);
    card->SetActive(false);
    return card;
}

// The text starts blank and is filled in by child index when the sequence runs, so the order of
// these calls within a card matters.
Text* CardText(GameObject* card, const std::string& name, float size, Vec2 pos, Vec2 box, TextAnchor align) {
    return Label(card, name, "", size, {0.5f, 0.5f}, pos, box, Color::white, 5, align);
}

// The label of an element (its own, or the first below it).
void SetText(GameObject* o, const std::string& text) {
    // A missing child is skipped, so callers can pass the result of ChildAt unchecked. The
    // headline carries its own Text, while the call is an image with its Text one level below.
    if (!o) return;
    Text* t = o->GetComponent<Text>();
    if (!t) t = o->GetComponentInChildren<Text>(true);
    if (t) t->SetText(text);
}

// Falls back to purple for text that does not parse. An empty string counts as "no colour given"
// and is not logged; anything else that fails is.
Color CardColour(const std::string& html) {
    Color c;
    if (TryParseHtmlColor(html, c)) return c;
    if (!html.empty()) Log::Errorf("VESK| announcer: not a colour: '{}'", html);
    return Palette::Purple;
}

// Characters of a UTF-8 text (not its bytes).
size_t Characters(const std::string& s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted. An accented letter stored as
    // C3 A9 adds 1 for C3 and 0 for A9.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The order of the tests decides when several flags are set: missions win over story, and story
// over leagues. Without game data the match counts as Quick.
Progression CurrentProgression() {
    GameData* gd = GameData::instance;
    if (!gd) return Progression::Quick;
    if (gd->itIsMissions) return Progression::Mission;
    if (gd->itIsStory) return Progression::Story;
    if (gd->itIsNetLeagues) return Progression::League;
    return Progression::Quick;
}

// Each hook is tested before it is called, so a progression with no hook installed simply has no
// card. False means the caller must show none of the cards.
bool CardInfo(Progression p, AnnouncerCardInfo& info) {
    switch (p) {
        case Progression::Mission: return MatchHooks::MissionAnnouncerCard && MatchHooks::MissionAnnouncerCard(info);
        case Progression::Story: return MatchHooks::StoryAnnouncerCard && MatchHooks::StoryAnnouncerCard(info);
        case Progression::League: return MatchHooks::LeagueAnnouncerCard && MatchHooks::LeagueAnnouncerCard(info);
        case Progression::Quick: return false;
    }
    return false;
}
}  // namespace

int CallIndex(Progression progression, bool bossFight) {
    // A match without a boss draws from 3 to 5 whatever its progression; a Quick boss fight ends
    // up in the same range below.
    if (!bossFight) return Random::RangeInclusive(3, 5);
    switch (progression) {
        case Progression::League: return Random::RangeInclusive(0, 2);
        case Progression::Story:
        case Progression::Mission: return 0;
        case Progression::Quick: break;
    }
    return Random::RangeInclusive(3, 5);
}

Headline HeadlineFor(Progression progression, bool bossFight, const AnnouncerCardInfo& info) {
    switch (progression) {
        case Progression::Mission:
            // The goal is read from the screen, so a long one is held longer: 24 characters get 1
            // second, 25 get 2. Counting characters keeps accented text from reaching the limit
            // early.
            return {info.description, Characters(info.description) > 24 ? 2.0f : 1.0f, Card::Mission};
        case Progression::Story: return {bossFight ? "BOSS LEVEL!" : "READY!", 2.0f, Card::Story};
        // The text is empty on purpose, since the large league card covers the headline's place.
        case Progression::League: return {"", 2.5f, Card::League};
        case Progression::Quick: break;
    }
    return {"READY!", 0.0f, Card::None};
}

// The order in which children are created is a contract: the clip addresses them as "#0" to "#5"
// and SwitchUIAnnouncer uses the same indices. Inserting a child in between would shift both.
GameObject* BuildUIAnnouncer(GameObject* canvas) {
    GameObject* root = GameObject::Create("UIAnnouncer", canvas);
    auto* rt = root->AddComponent<RectTransform>();
    // The strip spans the canvas width and is anchored at mid-height. Offsets of -190 and 250 make
    // it 440 units high, centred 30 above the middle.
    rt->SetAnchors({0, 0.5f}, {1, 0.5f});
    rt->SetOffsetMin({0, -190});
    rt->SetOffsetMax({0, 250});
    auto* ribbon = root->AddComponent<Image>();
    ribbon->sprite = RibbonSprite();
    ribbon->raycastTarget = false;

    Text* headline = Label(root, "Headline", "READY!", 150, {0.5f, 0.5f}, {0, 60}, {1700, 230}, Palette::Yellow, 12);
    headline->outlineColor = Palette::Navy;
    headline->shadowOffset = {0, -12};
    // The call: a burst with the call's words over it.
    Image* burst = MakeImage(root, "Call", BurstSprite(), {0.5f, 0.5f}, {0, 40}, {520, 520});
    burst->raycastTarget = false;
    Text* call = Label(burst->gameObject(), "Text", "FIGHT!", 220, {0.5f, 0.5f}, {0, 0}, {1700, 300}, Color::white, 16);
    call->outlineColor = Color::RGB8(120, 16, 30);
    call->shadowOffset = {0, -14};

    GameObject* mission = MakeCard(root, "MissionCard");
    CardText(mission, "Title", 60, {60, 40}, {600, 80}, TextAnchor::MiddleLeft);
    CardText(mission, "Mode", 44, {60, -40}, {600, 64}, TextAnchor::MiddleLeft);
    MakeImage(mission, "Face", Sprite{}, {0, 0.5f}, {100, 0}, {170, 170})->preserveAspect = true;
    // The mission title and mode sit right of the face.
    for (int i : {0, 1}) mission->ChildAt(i)->GetComponent<RectTransform>()->anchoredPosition.x += 40;

    // A light ring that spreads from the call as it lands.
    MakeImage(root, "Ring", RingSprite(), {0.5f, 0.5f}, {0, 40}, {700, 700}, Color(1, 1, 1, 0))->raycastTarget = false;

    // This is child 4, because the ring above it took index 3.
    GameObject* story = MakeCard(root, "StoryCard");
    CardText(story, "Chapter", 48, {0, 56}, {700, 60}, TextAnchor::MiddleCenter);
    CardText(story, "ChapterName", 64, {0, -2}, {700, 76}, TextAnchor::MiddleCenter);
    CardText(story, "Mode", 40, {0, -62}, {700, 52}, TextAnchor::MiddleCenter);

    // The league card is large: it carries the tournament's whole bracket over the ribbon (a
    // league match has no headline to show there).
    GameObject* league = MakeCard(root, "LeagueCard");
    league->GetComponent<Image>()->color = Palette::Purple;
    // MakeCard gives every card the small size and place; the league card replaces both here, and
    // its -60 must match the clip's resting height.
    if (auto* lrt = league->GetComponent<RectTransform>()) {
        lrt->sizeDelta = {1500, 800};
        lrt->anchoredPosition = {0, -60};
    }
    CardText(league, "Title", 60, {0, 340}, {700, 80}, TextAnchor::MiddleCenter);
    Element(league, "Bracket", {0.5f, 0.5f}, {0, -20}, {1440, 720});

    // The one state: the headline drops in and stands at frame 60 (the announcer pauses there),
    // leaves, the call bursts out by frame 130 (its voice), and everything goes by the end.
    auto clip = AnimationClip::Make("Announce", kAnnouncerFrames, 60, ClipEnd::Deactivate);
    // The empty path keys the root itself, so these alphas fade the whole screen: in over 10
    // frames, out from 172 to 188, just before the clip ends at 190.
    clip->KeyAlpha("", 0, 0).KeyAlpha("", 10, 1).KeyAlpha("", 172, 1).KeyAlpha("", 188, 0);
    // The headline lands at frame 24 and keeps its place until 62. That margin around frame 60
    // means the pause catches it standing still, even if the stop comes a frame or so late.
    clip->KeyPosition("#0", 0, {0, 760}, Ease::OutBack).KeyPosition("#0", 24, {0, 60}).KeyPosition("#0", 62, {0, 60});
    clip->KeyScale("#0", 0, {1, 1}).KeyScale("#0", 62, {1, 1}, Ease::InQuad).KeyScale("#0", 82, {1.35f, 1.35f});
    clip->KeyAlpha("#0", 0, 1).KeyAlpha("#0", 64, 1).KeyAlpha("#0", 82, 0);
    // All three cards are keyed alike although at most one is active, so one clip serves every
    // progression. They rise from below between frames 8 and 32 and fade with the headline.
    for (const char* c : {"#2", "#4", "#5"}) {
        const bool league = std::string_view(c) == "#5";
        // The league card is 800 units high against 200 for the others, so it starts lower and
        // rests nearer the middle.
        const float startY = league ? -1300.0f : -900.0f, restY = league ? -60.0f : -330.0f;
        clip->KeyPosition(c, 0, {0, startY}).KeyPosition(c, 8, {0, startY}, Ease::OutBack).KeyPosition(c, 32, {0, restY});
        clip->KeyAlpha(c, 0, 1).KeyAlpha(c, 66, 1).KeyAlpha(c, 84, 0);
    }
    // Zero scale keeps the call out of sight until frame 108. It overshoots to 1.45 at 124,
    // settles to 1 at 134, then grows again while it fades.
    clip->KeyScale("#1", 0, {0, 0}).KeyScale("#1", 108, {0, 0}, Ease::OutQuad).KeyScale("#1", 124, {1.45f, 1.45f}, Ease::InOutQuad)
        .KeyScale("#1", 134, {1, 1}).KeyScale("#1", 168, {1.04f, 1.04f}, Ease::InQuad).KeyScale("#1", 188, {1.5f, 1.5f});
    clip->KeyAlpha("#1", 0, 1).KeyAlpha("#1", 170, 1).KeyAlpha("#1", 188, 0);
    clip->KeyRotation("#1", 108, -30, Ease::OutQuad).KeyRotation("#1", 130, 0);
    clip->KeyScale("#3", 0, {0.4f, 0.4f}).KeyScale("#3", 124, {0.4f, 0.4f}, Ease::OutQuad).KeyScale("#3", 150, {2.6f, 2.6f});
    // Neighbouring keys at 123 and 124 make the ring appear at once instead of fading in slowly
    // from frame 0. Frame 124 is the call's largest moment.
    clip->KeyAlpha("#3", 0, 0).KeyAlpha("#3", 123, 0).KeyAlpha("#3", 124, 0.9f, Ease::OutQuad).KeyAlpha("#3", 150, 0);
    auto ctrl = std::make_shared<AnimatorController>();
    // The state name must stay the same as the one SwitchUIAnnouncer passes to Play.
    ctrl->AddState("Announce", clip);
    root->AddComponent<Animator>()->controller = ctrl;
    root->SetActive(false);
    return root;
}

// Returns the stored record itself, not a copy, so the sequence can complete it in place when it
// ends.
std::optional<Record>& Last() { return g_last; }

void Install() {
    MatchHooks::StartAnnouncer = [](InGameController& match) { match.StartSequence(match.SwitchUIAnnouncer()); };
    ReportSections::Add("announcer", [] {
        // Before the first announcer there is nothing to report, and the section stays an empty
        // value.
        if (!g_last) return ReportSections::Json();
        ReportSections::Json j;
        j["call"] = g_last->call;
        j["callIndex"] = g_last->callIndex;
        j["headline"] = g_last->headline;
        j["pauseSeconds"] = g_last->pauseSeconds;
        // An announcer still running at the end of the run reports its seconds so far.
        const double frozen = g_last->running ? Time::time - g_last->frozenAt : g_last->frozenSeconds;
        // Rounds to hundredths: 4.5678 becomes 456.78, then 457, then 4.57.
        j["frozenSeconds"] = std::round(frozen * 100.0) / 100.0;
        return j;
    });
}
}  // namespace Announcer

// ----------------------------------------------------------------------------- the sequence

Sequence InGameController::UIAnimatorPlayingTime(Ref<Animator> _currAnimator, float _targetFrame) {
    co_await WaitForAnimationFrame(_currAnimator, _targetFrame);
}

// Checks once per frame and ends when the screen goes inactive or the reference is empty. The
// clip's end is what normally deactivates it.
Sequence InGameController::UIAnnouncerLive() {
    while (UIAnnouncer && UIAnnouncer->activeSelf()) co_await NextFrame();
}

Sequence InGameController::SwitchUIAnnouncer() {
    using Announcer::Card;
    // 1. Controls away; the voice tells a match is on.
    if (GameObject* controls = UIBigCtrlBUTTONS.get()) controls->SetActive(false);
    if (GameController* gc = GameController::instance) gc->PlaySound(GameController::SoundType::VoiceGotMatch, 0);

    // 2-3. The call, the headline and the pause, by the match's progression.
    const Announcer::Progression progression = Announcer::CurrentProgression();
    AnnouncerCardInfo info;
    const bool hasCard = Announcer::CardInfo(progression, info);
    // The same index picks the words here and the voice at frame 130, so the text table and the
    // voice list must keep the same order.
    m_announcerCallIndex = Announcer::CallIndex(progression, itIsBossFight);
    Announcer::Headline head = Announcer::HeadlineFor(progression, itIsBossFight, info);
    m_announcerPauseTime = head.pauseSeconds;
    Announcer::Record record;
    record.frozenAt = Time::time;
    record.running = true;
    record.call = m_announcerSecondTexts[m_announcerCallIndex];
    record.callIndex = m_announcerCallIndex;
    record.headline = head.text;
    record.pauseSeconds = head.pauseSeconds;
    // Stored before the first wait, marked as running, so a run that stops mid-announcer still has
    // something to report.
    Announcer::Last() = record;

    GameObject* screen = UIAnnouncer.get();
    const float frozenAt = Time::time;
    if (!screen) {
        Log::Error("VESK| UIAnnouncer is missing: the match starts without its announcer");
    } else {
        Announcer::SetText(screen->ChildAt(0), head.text);
        Announcer::SetText(screen->ChildAt(1), record.call);
        // The screen is reused, so a card left active by an earlier announcer is cleared before
        // this match's card is chosen.
        for (int i : {2, 4, 5})
            if (GameObject* c = screen->ChildAt(i)) c->SetActive(false);
        if (hasCard && head.card == Card::Mission) {
            if (GameObject* card = screen->ChildAt(2)) {
                // The id counts from zero and the player sees it from one: id 0 reads "Mission
                // #1".
                Announcer::SetText(card->ChildAt(0), "Mission #" + std::to_string(info.tempMissionId + 1));
                Announcer::SetText(card->ChildAt(1), info.modeName);
                if (GameObject* face = card->ChildAt(2))
                    if (auto* img = face->GetComponent<Image>()) img->sprite = BoxerArt::IconFaceFor(info.enemyId);
                if (auto* img = card->GetComponent<Image>()) img->color = Announcer::CardColour(info.colorHtml);
                card->SetActive(true);
            }
        } else if (hasCard && head.card == Card::Story) {
            if (GameObject* card = screen->ChildAt(4)) {
                Announcer::SetText(card->ChildAt(0), "CHAPTER " + std::to_string(info.chapter));
                Announcer::SetText(card->ChildAt(1), info.chapterName);
                Announcer::SetText(card->ChildAt(2), info.modeName);
                if (auto* img = card->GetComponent<Image>()) img->color = Announcer::CardColour(info.colorHtml);
                card->SetActive(true);
            }
        } else if (hasCard && head.card == Card::League) {
            if (GameObject* card = screen->ChildAt(5)) {
                Announcer::SetText(card->ChildAt(0), info.leagueTypeName + " LEAGUE");
                card->SetActive(true);
            }
            // Set outside the card check, so the question gets the league's name even if the card
            // child is missing.
            if (MatchHooks::SetLeaveLeagueQuestion) MatchHooks::SetLeaveLeagueQuestion(info.leagueTypeName + " LEAGUE?");
        }

        // 4. Freeze input and run the screen up to its headline.
        timeIsFreezed = true;
        // Shown only after the texts and card are set, so no frame displays the previous match's
        // content.
        screen->SetActive(true);
        Ref<Animator> anim(screen->GetComponent<Animator>());
        if (anim) {
            anim->Play("Announce", 0);
            // Remembered because the pause sets the speed to 0; the restored value need not be 1.
            m_announcerPrevSpeed = anim->speed;
        }
        co_await UIAnimatorPlayingTime(anim, 60);
        // 5. Hold the headline.
        if (anim) anim->speed = 0;
        co_await Wait(m_announcerPauseTime);
        // 6. On to the call.
        if (anim) anim->speed = m_announcerPrevSpeed;
        // The speed has to be restored before this wait: at speed 0 the animator would never reach
        // frame 130.
        co_await UIAnimatorPlayingTime(anim, 130);
        // 7. The call's voice; the screen hides itself at its end.
        if (GameController* gc = GameController::instance)
            gc->PlaySound(GameController::SoundType::VoiceAnnouncers, m_announcerCallIndex);
        // With no animator no clip would ever hide the screen, and the wait below would not end.
        // Hiding it here lets the match go on.
        if (!anim && UIAnnouncer) {
            Log::Error("VESK| UIAnnouncer has no animator: hidden at once");
            UIAnnouncer->SetActive(false);
        }
        co_await UIAnnouncerLive();
    }
    // 8. The bell: play.
    if (GameController* gc = GameController::instance) gc->PlaySound(GameController::SoundType::RoundRing, 0);
    // Both paths meet here, so the match is released and the controls return even when there was
    // no screen to show.
    timeIsFreezed = false;
    if (GameObject* controls = UIBigCtrlBUTTONS.get()) controls->SetActive(true);
    if (AD_Manager::instance) AD_Manager::instance->UpdateBannerNOW(1);
    if (Announcer::Last()) {
        // Covers the whole wait, pause included. Clearing running afterwards makes the report use
        // this fixed value instead of counting on.
        Announcer::Last()->frozenSeconds = static_cast<float>(Time::time - frozenAt);
        Announcer::Last()->running = false;
    }
}
