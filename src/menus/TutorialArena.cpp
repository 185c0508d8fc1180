/*
 * Runs the arena part of the tutorial: the talks, the hand pointer, the hit, jump and marker
 * counters, and the changes to the fighters and controls that each step needs. TutorialCTRL holds
 * the step and the counts; RunTutorialMode starts a sequence that reads the step and sets the
 * scene for it. UpdateInGameUI turns the counts into filled marks and moves on from the punching
 * and jumping steps, while a touched marker reports to TutorialCTRL. Whoever changes the step must
 * store it before calling RunTutorialMode, because the sequence picks its case from the stored
 * value.
 */
#include "menus/TutorialArena.h"

#include <algorithm>

#include "app/GameController.h"
#include "fighters/LeftBoxer.h"
#include "match/CameraCTRL.h"
#include "match/HeadController.h"
#include "match/InGameController.h"
#include "menus/HandPointer.h"
#include "menus/MasterTalkTutorial.h"
#include "menus/TutorialArt.h"
#include "menus/TutorialCTRL.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/Random.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"
#include "save/GameData.h"

using namespace UIKit;

namespace {
using Sound = GameController::SoundType;
// Marks per counter, indexed by counter number: 0 hits, 1 jumps, 2 markers. The first is also the
// goal of step 0, which ends at the seventh quick punch.
constexpr int kMarks[3] = {7, 2, 2};

void Play(int manual) {
    if (GameController::instance) GameController::instance->PlaySound(Sound::SFXManual, manual);
}

// Accepts null, so lookups that may fail can be passed straight in, and leaves an object alone
// when it already has the wanted state.
void SetActive(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

InGameController* Match() { return InGameController::instance; }

// Valid for controls 0 to 3; another index, or no running match, gives null, which the helpers
// below pass on quietly.
GameObject* Control(int i) {
    InGameController* m = Match();
    return m && i >= 0 && i < 4 ? m->UIControllBtns[static_cast<size_t>(i)].get() : nullptr;
}

GameObject* ControlFace(int i) {
    GameObject* c = Control(i);
    return c ? c->ChildAt(0) : nullptr;
}

// Locks or frees the button on the control's face without hiding it, so a control can stay in view
// while it takes no presses.
void SetControlInteractable(int i, bool on) {
    if (GameObject* face = ControlFace(i))
        if (auto* b = face->GetComponent<Button>()) b->interactable = on;
}

// Showing a control also brings back the first child of its face unless icon is false. Hiding
// touches only the control itself and leaves that child as it was.
void ShowControl(int i, bool on, bool icon = true) {
    SetActive(Control(i), on);
    if (on && icon)
        if (GameObject* face = ControlFace(i)) SetActive(face->ChildAt(0), true);
}

// Switches off the first three children of the Crazy panel, and the panel itself only when
// panelToo is set.
void HideCrazyElements(bool panelToo) {
    InGameController* m = Match();
    GameObject* crazy = m ? m->UICrazyMode.get() : nullptr;
    if (!crazy) return;
    for (int i = 0; i < 3; ++i) SetActive(crazy->ChildAt(i), false);
    if (panelToo) SetActive(crazy, false);
}

GameObject* PlayerRoot() {
    InGameController* m = Match();
    LeftBoxer* left = m ? m->_leftBoxer.get() : nullptr;
    return left ? left->gameObject() : nullptr;
}

// The body the steps pin and free is on the second child of the player's root, so this depends on
// the child order of the rig.
Rigidbody2D* PlayerBody() {
    GameObject* root = PlayerRoot();
    GameObject* body = root ? root->ChildAt(1) : nullptr;
    return body ? body->GetComponent<Rigidbody2D>() : nullptr;
}

GameObject* Dummy() { return FindWithTag("Right").get(); }

// Moves a whole rig: its bodies keep their places relative to the root.
void MoveRig(GameObject* root, Vec2 to) {
    if (!root) return;
    // Taken before the root moves, as afterwards the difference would be zero. Sending the dummy
    // from (8, 4.2) to (40, 4.2) gives (32, 0), which every body found then gets too. Velocities
    // are cleared so the rig doesn't carry its old motion to the new place.
    const Vec2 delta = to - root->position();
    root->SetPosition(to);
    for (Rigidbody2D* rb : root->GetComponentsInChildren<Rigidbody2D>(true)) {
        rb->SetPosition(rb->position() + delta);
        rb->SetVelocity({0, 0});
    }
}

void MoveDummyAway() {
    if (GameObject* d = Dummy()) MoveRig(d, {40, 4.2f});
}

std::shared_ptr<AnimatorController> CounterController() {
    auto show = AnimationClip::Make("Show", 18);
    show->KeyScale("", 0, {0.3f, 0.3f}).KeyScale("", 16, {1, 1}, Ease::OutBack);
    // This clip ends by deactivating the counter, so FinishCounter only has to pull the trigger.
    auto finish = AnimationClip::Make("Finish", 16, 60, ClipEnd::Deactivate);
    finish->KeyScale("", 0, {1, 1}).KeyScale("", 6, {1.12f, 1.12f}).KeyScale("", 16, {0, 0}, Ease::InQuad);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Show", show);
    c->AddState("Finish", finish);
    c->AddParameter("Finish", ParamType::Trigger);
    c->AddAnyStateTransition("Finish").When("Finish");
    return c;
}

GameObject* BuildCounter(GameObject* panel, const std::string& name, const std::string& title, int marks,
                         Sprite (*mark)(bool)) {
    const float markSize = 96, gap = 14;
    // Each mark takes 96 + 14 = 110 units beside 260 for the caption and margins: seven marks give
    // 1030, two give 480.
    const float width = 260 + marks * (markSize + gap);
    GameObject* c = Element(panel, name, {0.5f, 0.5f}, {0, 0}, {width, 150});
    auto* bg = c->AddComponent<Image>();
    bg->sprite = PanelSprite(Color::RGB8(34, 38, 72).WithAlpha(0.92f), Palette::Yellow);
    bg->type = ImageType::Sliced;
    Text* caption = Label(c, "Title", title, 44, {0, 0.5f}, {135, 0}, {230, 110}, Palette::Yellow, 4);
    caption->wrap = false;
    caption->bestFit = true;
    caption->minFontSize = 24;
    // Must stay the second child, after the caption, because FillMarks finds the row by index. For
    // seven marks the row is 770 wide and centred at 250 + 385 = 635, so it starts where the
    // caption's box ends.
    GameObject* row = Element(c, "Marks", {0, 0.5f}, {250 + marks * (markSize + gap) / 2, 0}, {marks * (markSize + gap), 110});
    for (int i = 0; i < marks; ++i) {
        GameObject* m = Element(row, "Mark" + std::to_string(i), {0, 0.5f}, {(markSize + gap) * (i + 0.5f), 0}, {markSize, markSize});
        // Child 0 is the empty picture and child 1 the filled one lying over it. FillMarks
        // switches only child 1, so the order must hold.
        MakeImage(m, "Empty", mark(false), {0.5f, 0.5f}, {0, 0}, {markSize, markSize})->raycastTarget = false;
        Image* on = MakeImage(m, "Filled", mark(true), {0.5f, 0.5f}, {0, 0}, {markSize, markSize});
        on->raycastTarget = false;
        on->gameObject()->SetActive(false);
    }
    c->AddComponent<Animator>()->controller = CounterController();
    c->SetActive(false);
    return c;
}

constexpr float kChevronY = 14;

// The dummy's own hit effect: a puff of straw instead of blood.
void BuildStrawPuff(GameObject* root) {
    auto* p = root->AddComponent<ParticleBurst>();
    p->playOnAwake = false;
    p->count = 16;
    p->speedMin = 5;
    p->speedMax = 12;
    p->direction = 180;
    p->spread = 80;
    p->gravity = 18;
    p->drag = 0.8f;
    p->lifetimeMin = 0.8f;
    p->lifetimeMax = 1.6f;
    p->sizeStart = 0.7f;
    p->sizeEnd = 0.5f;
    p->spin = 400;
    p->aspect = 3.2f;
    p->sprite = TutorialArt::Straw();
    p->startColors = {Color::RGB8(246, 214, 110), Color::RGB8(226, 186, 80), Color::RGB8(200, 150, 60)};
    p->colorOverLife = {Color::white, Color::white, Color::white.WithAlpha(0)};
    p->useFloor = true;
    // A fixed height, as no map is consulted when the template is built; StrawBurst looks for the
    // map's own floor line instead.
    p->floorY = -3.2f;
    p->sortingOrder = 60;
}

// The marker: a glowing ring on the floor, a beam of light, a chevron bouncing over it and a
// trigger zone.
void BuildMarker(GameObject* root) {
    root->SetName("Marker");
    root->SetTag("Marker");
    // Sized to the fighters (a boxer stands about 18 units tall) so it reads from across the ring.
    GameObject* glow = GameObject::Create("Glow", root);
    auto* g = glow->AddComponent<SpriteRenderer>();
    g->sprite = TutorialArt::FloorGlow();
    g->drawSize = {15.0f, 4.6f};
    g->sortingOrder = -5;
    GameObject* beam = GameObject::Create("Beam", root);
    beam->SetLocalPosition({0, 11});
    auto* b = beam->AddComponent<SpriteRenderer>();
    b->sprite = TutorialArt::LightBeam();
    b->drawSize = {9.0f, 22.0f};
    b->sortingOrder = -6;
    GameObject* chevron = GameObject::Create("Chevron", root);
    chevron->SetLocalPosition({0, kChevronY});
    auto* cr = chevron->AddComponent<SpriteRenderer>();
    cr->sprite = TutorialArt::Chevron();
    cr->drawSize = {5.0f, 4.5f};
    cr->sortingOrder = 40;
    GameObject* zone = GameObject::Create("Trigger", root);
    zone->SetLocalPosition({0, 9});
    auto* box = zone->AddComponent<BoxCollider2D>();
    // Centred 9 above the marker's root and 18 tall, the zone reaches from the floor to 18, about
    // a boxer's height, so a fighter in mid-jump still touches it.
    box->SetSize({5, 18});
    box->SetIsTrigger(true);
    zone->AddComponent<MarkerCTRL>();
    GameObject* burst = GameObject::Create("Burst", root);
    burst->SetLocalPosition({0, 0.5f});
    auto* p = burst->AddComponent<ParticleBurst>();
    p->count = 40;
    p->speedMin = 6;
    p->speedMax = 14;
    p->spread = 120;
    p->gravity = 14;
    p->lifetimeMin = 0.5f;
    p->lifetimeMax = 1.0f;
    p->speedMin = 12;
    p->speedMax = 26;
    p->gravity = 30;
    p->sizeStart = 1.2f;
    p->sizeEnd = 0.2f;
    p->startColors = {Color::RGB8(255, 226, 90), Color::white, Color::RGB8(255, 170, 40)};
    p->sortingOrder = 45;
    // Stays off until the first key of the Done clip switches it on.
    burst->SetActive(false);

    // The clips address the children by the names given above, so renaming Chevron, Beam, Glow or
    // Burst means changing the keys as well. The first and last keys are equal, which lets the
    // loop restart without a jump.
    auto idle = AnimationClip::Make("Idle", 60, 60, ClipEnd::Loop);
    idle->KeyPosition("Chevron", 0, {0, kChevronY}, Ease::InOutQuad)
        .KeyPosition("Chevron", 30, {0, kChevronY + 2}, Ease::InOutQuad)
        .KeyPosition("Chevron", 60, {0, kChevronY});
    idle->KeyAlpha("Beam", 0, 0.8f, Ease::InOutQuad).KeyAlpha("Beam", 30, 0.45f, Ease::InOutQuad).KeyAlpha("Beam", 60, 0.8f);
    idle->KeyScale("Glow", 0, {1, 1}, Ease::InOutQuad).KeyScale("Glow", 30, {1.08f, 1.08f}, Ease::InOutQuad).KeyScale("Glow", 60, {1, 1});
    // Runs to frame 40, past the last fade at 24, and then deactivates the whole marker.
    auto done = AnimationClip::Make("Done", 40, 60, ClipEnd::Deactivate);
    done->KeyActive("Burst", 0, true);
    done->KeyScale("Glow", 0, {1, 1}).KeyScale("Glow", 20, {1.6f, 1.6f}, Ease::OutQuad);
    done->KeyAlpha("Glow", 0, 1).KeyAlpha("Glow", 24, 0);
    done->KeyScale("Chevron", 0, {1, 1}).KeyScale("Chevron", 12, {0, 0}, Ease::InQuad);
    done->KeyAlpha("Beam", 0, 1).KeyAlpha("Beam", 16, 0);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", idle);
    c->AddState("Done", done);
    c->AddParameter("Done", ParamType::Trigger);
    c->AddAnyStateTransition("Done").When("Done");
    root->AddComponent<Animator>()->controller = c;
}
}  // namespace

// ---------------------------------------------------------------------------------- building

void TutorialArena::Awake() { instance = this; }

void TutorialArena::OnDestroy() {
    // Cleared only if it still points here, so an old arena going away doesn't wipe out the entry
    // of a newer one.
    if (instance == this) instance = nullptr;
}

void TutorialArena::Build(GameObject* canvas) {
    GameObject* root = Element(canvas, "TutorialScreens", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    if (auto* rt = root->GetComponent<RectTransform>()) rt->Stretch();
    auto* t = root->AddComponent<TutorialArena>();
    // The training panel along the top.
    GameObject* panel = Element(root, "TutorialUIOverlay", {0.5f, 1}, {0, -120}, {1200, 160});
    // The order of these three calls fixes the child indices that ShowCounter, FinishCounter and
    // FillMarks use as counter numbers, and it must match kMarks.
    BuildCounter(panel, "PunchCounter", "HITS", kMarks[0], TutorialArt::GloveMark);
    BuildCounter(panel, "JumpCounter", "JUMPS", kMarks[1], TutorialArt::JumpMark);
    BuildCounter(panel, "MarkerCounter", "MARKERS", kMarks[2], TutorialArt::FlagMark);
    panel->SetActive(false);
    t->TutorialUIOverlay = Ref<GameObject>(panel);
    GameObject* pointer = BuildHandPointer(root, false);
    t->HandPointerTut = Ref<GameObject>(pointer);
    t->Pointer = Ref<HandPointer>(pointer->GetComponent<HandPointer>());
    GameObject* talk = BuildTalkOverlay(root);
    t->HeadTalkingTutOVERLAY = Ref<GameObject>(talk);
    t->Talk = Ref<MasterTalkTutorial>(talk->GetComponent<MasterTalkTutorial>());
}

void TutorialArena::RegisterTemplates() {
    Engine& e = Engine::Get();
    // Each name is checked first, so calling this again for another match registers nothing twice.
    if (!e.HasTemplate("Tutorial/Marker")) e.RegisterTemplate("Tutorial/Marker", BuildMarker);
    if (!e.HasTemplate("Tutorial/StrawPuff")) e.RegisterTemplate("Tutorial/StrawPuff", BuildStrawPuff);
}

// ------------------------------------------------------------------------------- the talks

void TutorialArena::OpenTalk(int hint, const std::string& trigger) {
    TutorialCTRL* t = TutorialCTRL::instance;
    MasterTalkTutorial* talk = Talk.get();
    // With no controller, no talk overlay or an index outside the arena hints nothing opens, and
    // m_hint keeps its value. A sequence that then waits in TalkingMaster goes on, as no talk is
    // showing.
    if (!t || !talk || hint < 0 || hint >= static_cast<int>(t->Hints.arena.size())) return;
    m_hint = hint;
    talk->Open(t->Hints.arena[static_cast<size_t>(hint)], trigger);
}

// Holds the calling sequence until the talk overlay is no longer visible; it ends at once when
// none is open.
Sequence TutorialArena::TalkingMaster() {
    co_await Until([this] { return !TalkShowing(); });
}

bool TutorialArena::TalkShowing() const { return HeadTalkingTutOVERLAY && HeadTalkingTutOVERLAY->activeInHierarchy(); }

bool TutorialArena::OverlayShowing() const {
    return TalkShowing() || (HandPointerTut && HandPointerTut->activeInHierarchy());
}

void TutorialArena::StartEndTalk(int hint, const std::string& line1, const std::string& line2) {
    TutorialCTRL* t = TutorialCTRL::instance;
    if (!t || hint < 0 || hint >= static_cast<int>(t->Hints.arena.size())) return;
    // The lines stay rewritten for the rest of the run.
    HintDATA& h = t->Hints.arena[static_cast<size_t>(hint)];
    // This writes into the shared hint, not a copy, and must come before OpenTalk, which reads the
    // same entry.
    h.TalkingTexts = {line1, line2};
    // Only this exact first line changes the face; with other text the hint keeps the icon it
    // already has.
    if (line1 == "YOU WIN!") h.TalkingHeadIcon = CoachFace::Cheering;
    OpenTalk(hint, "FirstStart");
}

// Each object is filled only while its overlay is visible and is otherwise left as the caller
// passed it.
void TutorialArena::ReportInto(nlohmann::ordered_json& talk, nlohmann::ordered_json& pointer) const {
    if (TalkShowing() && Talk) {
        const MasterTalkTutorial& m = *Talk;
        const Vec2 at = ScriptPointOf(HeadTalkingTutOVERLAY->ChildAt(2));
        talk = {{"hint", m_hint},          {"scene", "Arena_Scene"}, {"line", std::max(0, m._currTextID - 1)},
                {"typing", m._typingText}, {"x", std::lround(at.x)}, {"y", std::lround(at.y)}};
    }
    if (HandPointerTut && HandPointerTut->activeInHierarchy() && Pointer) {
        const Vec2 at = Pointer->ScriptPoint();
        GameObject* target = Pointer->Target.get();
        pointer = {{"target", target ? target->name() : ""}, {"x", std::lround(at.x)}, {"y", std::lround(at.y)}};
    }
}

// ------------------------------------------------------------------------------ the counters

void TutorialArena::ShowCounter(int counter) {
    GameObject* panel = TutorialUIOverlay.get();
    if (!panel) return;
    SetActive(panel, true);
    // Leaves just the chosen counter on, and the call after it empties the marks from any earlier
    // use.
    for (int i = 0; i < 3; ++i) SetActive(panel->ChildAt(i), i == counter);
    FillMarks(counter, 0);
}

void TutorialArena::FinishCounter(int counter) {
    GameObject* panel = TutorialUIOverlay.get();
    GameObject* c = panel ? panel->ChildAt(counter) : nullptr;
    // A counter that is already off is skipped, so finishing twice does no harm.
    if (!c || !c->activeSelf()) return;
    if (auto* a = c->GetComponent<Animator>()) a->SetTrigger("Finish");
    else c->SetActive(false);
}

// Sets every mark from the total instead of adding one, so a repeated call changes nothing. With
// filled = 3 of seven, marks 0 to 2 light up and 3 to 6 go dark; a total above the row's length
// fills it all.
void TutorialArena::FillMarks(int counter, int filled) {
    GameObject* panel = TutorialUIOverlay.get();
    GameObject* c = panel ? panel->ChildAt(counter) : nullptr;
    GameObject* row = c ? c->ChildAt(1) : nullptr;
    if (!row) return;
    for (int i = 0; i < row->childCount(); ++i)
        if (GameObject* mark = row->ChildAt(i)) SetActive(mark->ChildAt(1), i < filled);
}

void TutorialArena::UpdateInGameUI() {
    TutorialCTRL* t = TutorialCTRL::instance;
    if (!t || !t->itIsTutorial) return;
    switch (t->TutorialType) {
        case 0: {
            const int n = t->QuickPunches(), m = kMarks[0];
            // Counts 1 to 6 only light marks. The seventh punch stores step 1 and starts its
            // sequence, and zero is ignored.
            if (n > 0 && n < m) {
                Play(10);
                FillMarks(0, n);
            } else if (n >= m) {
                t->SetStep(1);
                FillMarks(0, m);
                RunTutorialMode();
            }
            break;
        }
        case 2: {
            const int n = t->Jumps();
            if (n <= 0) break;
            // The second jump ends the exercise. The step is stored first, so the new sequence
            // sees 3 and not 2.
            if (n > 1) {
                t->SetStep(3);
                RunTutorialMode();
            }
            Play(10);
            if (n > 2) t->SetJumps(2);
            else Play(10);
            FillMarks(1, std::min(n, kMarks[1]));
            break;
        }
        // Both marker steps share one counter, so the second marker's mark joins the first. Unlike
        // punches and jumps, nothing here moves the step on; this case only shows the count.
        case 4:
        case 5: {
            const int n = t->Markers();
            if (n <= 0) break;
            Play(10);
            if (n > 2) t->SetMarkers(2);
            // The count is capped at the two marks the row has.
            FillMarks(2, std::min(n, kMarks[2]));
            break;
        }
        default: break;
    }
}

// -------------------------------------------------------------------------- the hand pointer

void TutorialArena::PointAtControl(int button, bool closeOnPress) {
    GameObject* face = ControlFace(button);
    HandPointer* p = Pointer.get();
    if (!face || !p) return;
    // A face without an EventTrigger is still pointed at, with null passed for its triggers.
    auto* trigger = face->GetComponent<EventTrigger>();
    // A lean taken through the hand stays held until the next step lets it go.
    const bool lean = button == 0 || button == 1;
    p->PointAtTriggers(Control(button), trigger ? trigger->triggers : nullptr, closeOnPress, lean);
}

void TutorialArena::StrawBurst(Vec2 at) {
    GameObject* fx = GameObject::Create("StrawBurst");
    fx->SetPosition(at);
    auto* p = fx->AddComponent<ParticleBurst>();
    // Held back until every field below is set and Play is called by hand.
    p->playOnAwake = false;
    p->count = Random::RangeInclusive(90, 100);
    p->speedMin = 5;
    p->speedMax = 16;
    p->spread = 360;
    p->gravity = 18;
    p->drag = 0.6f;
    p->lifetimeMin = 1.2f;
    p->lifetimeMax = 2.3f;
    p->sizeStart = 0.9f;
    p->sizeEnd = 0.6f;
    p->spin = 540;
    p->aspect = 3.2f;
    p->sprite = TutorialArt::Straw();
    p->startColors = {Color::RGB8(246, 214, 110), Color::RGB8(226, 186, 80), Color::RGB8(200, 150, 60),
                      Color::RGB8(150, 96, 50)};
    p->colorOverLife = {Color::white, Color::white, Color::white.WithAlpha(0)};
    p->useFloor = true;
    p->floorY = -3.2f;
    // When the current map has a child named Level_Line, its height replaces the default floor, so
    // the straw lands on that map's ground.
    if (InGameController* m = Match())
        if (GameObject* map = m->m_currentMap.get())
            if (Ref<GameObject> line = map->FindChild("Level_Line")) p->floorY = line->position().y;
    p->sortingOrder = 60;
    p->Play();
    // Longer than the longest straw lifetime of 2.3, so the object goes only after its particles
    // have faded.
    Destroy(fx, 2.5f);
}

// ---------------------------------------------------------------------------- the sequence

void TutorialArena::RunTutorialMode() { StartSequence(SetTutorialMode()); }

// Does nothing outside the tutorial or without a match. Steps 1 and 3 run into the next by
// themselves, and step 6 sets up step 7; steps 0, 2, 4 and 5 finish their setup and leave the
// player to act.
Sequence TutorialArena::SetTutorialMode() {
    TutorialCTRL* t = TutorialCTRL::instance;
    if (!t || !t->itIsTutorial) co_return;
    InGameController* match = Match();
    if (!match) co_return;
    t->CurrInGameCTRL = Ref<InGameController>(match);
    // The step is read once, so a sequence stays in its case even if the step changes during one
    // of its waits.
    switch (t->TutorialType) {
        case 0: {
            t->SetAnalytics(0);
            OpenTalk(0, "FirstStart");
            HideCrazyElements(true);
            for (int i = 0; i < 4; ++i) ShowControl(i, false);
            if (GameObject* d = Dummy()) MoveRig(d, {8, 4.2f});
            // Only the player's x is set; the height is kept, so the boxer isn't lifted off the
            // floor or pushed into it.
            if (GameObject* p = PlayerRoot()) MoveRig(p, {-0.4f, p->position().y});
            co_await Wait(0.5f);
            // The bag's hits throw straw (the heads are armed by now).
            if (GameObject* d = Dummy())
                if (GameObject* head = d->ChildAt(0))
                    if (auto* hc = head->GetComponent<HeadController>(); hc && Engine::Get().HasTemplate("Tutorial/StrawPuff"))
                        hc->bloodParticleFX = Ref<GameObject>(Engine::Get().LoadTemplate("Tutorial/StrawPuff"));
            // Only the arms move while the player punches.
            if (Rigidbody2D* body = PlayerBody()) {
                // The body stays static through step 1 as well; step 2 makes it dynamic again.
                body->SetBodyType(RigidbodyType2D::Static);
                body->SetRotation(-2);
            }
            // The controls hidden above stay away until the talk is closed, and only then do the
            // punch button, the hand and the counter appear.
            co_await TalkingMaster();
            t->SetAnalytics(1);
            ShowControl(2, true);
            ShowControl(3, false);
            // The hand isn't closed by a press here, as the exercise takes seven punches; the
            // leaning steps pass true instead.
            PointAtControl(2, false);
            ShowCounter(0);
            break;
        }
        case 1: {
            t->SetAnalytics(2);
            // Leaves the full row of marks in view for half a second before the counter shrinks
            // away.
            co_await Wait(0.5f);
            FinishCounter(0);
            OpenTalk(1, "MidStart");
            co_await TalkingMaster();
            t->SetAnalytics(3);
            t->SetStep(2);
            RunTutorialMode();
            break;
        }
        case 2: {
            // Only the jumps of the exercise count.
            t->ResetJumpsQuietly();
            if (GameObject* d = Dummy()) {
                // The burst starts at the head, or at the root when there is no head. The place is
                // read before the dummy is switched off.
                Vec2 at = d->position();
                if (GameObject* head = d->ChildAt(0)) at = head->position();
                d->SetActive(false);
                StrawBurst(at);
                if (CameraCTRL* cam = CameraCTRL::OnMainCamera()) {
                    Ref<GameObject> dummy(d);
                    // Drops the dummy, its parts and entries that no longer exist from the
                    // camera's targets, so the view stops framing a fighter who has left the ring.
                    std::erase_if(cam->Targets, [d](const Ref<GameObject>& target) {
                        return !target || target.get() == d || target->IsChildOf(d);
                    });
                }
            }
            // A static body can't be moved by forces, so without this the player couldn't jump.
            if (Rigidbody2D* body = PlayerBody()) body->SetBodyType(RigidbodyType2D::Dynamic);
            co_await Wait(0.1f);
            HideCrazyElements(false);
            ShowControl(0, false);
            ShowControl(1, false);
            ShowControl(2, true);
            // The punch button stays in view but takes no presses, which leaves jumping as the
            // only move.
            SetControlInteractable(2, false);
            ShowControl(3, true);
            PointAtControl(3, false);
            // With x and rotation frozen the body can only go straight up and down; steps 4 and 5
            // lift this so the player can walk.
            if (Rigidbody2D* body = PlayerBody()) body->SetConstraints(FreezePositionX | FreezeRotation);
            ShowCounter(1);
            break;
        }
        case 3: {
            t->SetAnalytics(4);
            co_await Wait(0.5f);
            FinishCounter(1);
            OpenTalk(2, "MidStart");
            // The talk isn't awaited here. Step 4 starts under it and waits for it near its own
            // end, after the controls and the first marker are in place.
            t->SetStep(4);
            RunTutorialMode();
            break;
        }
        case 4: {
            co_await Wait(0.1f);
            MoveDummyAway();
            co_await Wait(1.0f);
            ShowControl(0, true);
            ShowControl(1, true);
            PointAtControl(1, true);
            if (Rigidbody2D* body = PlayerBody()) body->SetConstraints(RigidbodyConstraintsNone);
            co_await Wait(0.5f);
            t->AddMarkerTarget(true);
            // Also empties the marks. Step 5 doesn't call this again, so the mark of the first
            // marker stays lit.
            ShowCounter(2);
            // Picks up the talk opened by step 3; only the analytics call still depends on it.
            co_await TalkingMaster();
            t->SetAnalytics(5);
            break;
        }
        case 5: {
            t->SetAnalytics(6);
            co_await Wait(0.1f);
            MoveDummyAway();
            co_await Wait(0.1f);
            // Lets go of the lean that step 4's hand left held, before the hand points at the
            // other direction.
            if (InGameController* m = Match()) m->LeftButtonBackUp();
            ShowControl(0, true);
            ShowControl(1, true);
            PointAtControl(0, true);
            if (Rigidbody2D* body = PlayerBody()) body->SetConstraints(RigidbodyConstraintsNone);
            co_await Wait(0.5f);
            t->AddMarkerTarget(false);
            break;
        }
        case 6: {
            t->SetAnalytics(7);
            // Releases the lean held since step 5, so the player doesn't keep walking during the
            // closing talk.
            if (InGameController* m = Match()) m->LeftButtonForwardUp();
            FinishCounter(2);
            co_await Wait(1.0f);
            OpenTalk(3, "MidStart");
            co_await TalkingMaster();
            // The first real fight: a normal Crazy round against boxer 20, behind the VS curtain.
            if (GameData* gd = GameData::instance) gd->RightBoxerId = 20;
            // Stored, like the opponent and the mode, before ReloadMode is called, so the new
            // round starts from these values.
            t->SetStep(7);
            if (GameController* gc = GameController::instance) gc->_GameMode = GameController::GameMode::CrazyMode;
            if (InGameController* m = Match()) {
                m->canShowTransitionStart = true;
                m->ReloadMode();
            }
            break;
        }
        case 7: {
            // Reported only when GameData exists and itIsReset is not set.
            if (GameData* gd = GameData::instance; gd && !gd->itIsReset) t->SetAnalytics(8);
            // The pause button stays hidden for this fight (the match keeps it so).
            if (match->UIPauseButton) match->UIPauseButton->SetActive(false);
            break;
        }
        default: break;
    }
}

// ----------------------------------------------------------------------------- the marker

void MarkerCTRL::OnTriggerEnter2D(const Collision2D& touch) {
    GameObject* root = touch.root.get();
    // The check is on the root of whatever touched, so any part of the player's boxer counts,
    // while other objects are ignored.
    if (!enabled || !root || !root->CompareTag("Left")) return;
    // Switched off before anything else, because a boxer has several bodies and the next one to
    // enter would count the same marker again.
    enabled = false;
    // The Animator is on the marker's root, one level above this trigger zone. Its Done state
    // plays the burst and hides the marker.
    if (GameObject* marker = gameObject()->parent())
        if (auto* a = marker->GetComponent<Animator>()) a->SetTrigger("Done");
    if (GameController::instance) GameController::instance->PlaySound(Sound::AchUnlocked, 0);
    if (TutorialCTRL::instance) TutorialCTRL::instance->MarkerAchieved();
}
