/*
 * Builds a bracket of sixteen slots and redraws it for the controller's current run. PrepareUI
 * blanks the slots and lines, UpdateUI_Rewards and UpdateUI_EnemyBoxers write the run's data, and
 * then one stage method uncovers, crosses out and highlights. That order matters: the stage
 * methods don't clear an earlier stage's slot marks, and UpdateUI_Rewards shows prizes that a
 * stage method hides. The reading methods keep no state of their own but inspect the drawn
 * objects, so building, drawing and reading depend on the same slot and child numbers.
 */
#include "progression/NetLeaguesTable.h"

#include "app/GameController.h"
#include "fighters/BoxerArt.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"
#include "progression/NetLeaguesCTRL.h"
#include "progression/ProgressionArt.h"

using namespace UIKit;

namespace {
// This order is shared by kSlotPos, AllBoxerSlots, the lists of named slots and the controller's
// SlotId, so they must change together. LB2, LB3, LM4 and LM5 are the player's path.
enum SlotIndex { LT1, LT2, LT3, LB1, LB2, LB3, LM4, LM5, RT1, RT2, RT3, RB1, RB2, RB3, RM4, RM5 };

// Half the width is also where the bracket lines start and stop, so a new size moves their ends
// too.
constexpr Vec2 kSlotSize{136, 156};
// The alpha of a beaten boxer's name.
constexpr float kDim = 0.3f;
// Its alpha must stay below 1, which is how LitStage tells an idle line from a lit one.
const Color kLineIdle = Color(1, 1, 1, 0.28f);

// Slot centres in the 1600 x 800 table.
constexpr std::array<Vec2, 16> kSlotPos{{
    {-690, 250}, {-690, 82}, {-450, 166}, {-690, -82}, {-690, -250}, {-450, -166}, {-215, 0}, {-92, -262},
    {690, 250},  {690, 82},  {450, 166},  {690, -82},  {690, -250},  {450, -166},  {215, 0},  {92, -262},
}};

NetLeaguesCTRL* Ctrl() { return NetLeaguesCTRL::instance; }

// An id outside the boxer list, or a missing GameController, gives an empty name instead of a read
// past the list.
std::string NameOf(int id) {
    GameController* gc = GameController::instance;
    if (!gc || id < 0 || id >= static_cast<int>(gc->AllBoxers.size())) return "";
    return gc->AllBoxers[static_cast<size_t>(id)].naming.boxerName;
}

// Passes null on, so a chain such as Child(Slot(i), 4) needs just one test at its end.
GameObject* Child(const GameObject* o, int i) { return o ? o->ChildAt(i) : nullptr; }

void SetShown(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// A straight piece of a bracket line between two points (horizontal or vertical).
Image* Line(GameObject* parent, std::vector<Ref<Image>>& into, Vec2 a, Vec2 b) {
    const Vec2 centre{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    const Vec2 size{std::max(std::abs(b.x - a.x), 0.0f) + 8, std::max(std::abs(b.y - a.y), 0.0f) + 8};
    Image* line = MakeImage(parent, "Line", PillSprite(Color::white), {0.5f, 0.5f}, centre, size, kLineIdle);
    line->type = ImageType::Sliced;
    line->raycastTarget = false;
    // Filed under its stage so that LightLines can recolour it later.
    into.push_back(Ref<Image>(line));
    return line;
}

// Two slots feeding a winner's slot: out from each, down the join, in to the winner.
void Join(GameObject* parent, std::vector<Ref<Image>>& into, int a, int b, int winner) {
    // a and b must share an x, since only a's is used for both. The winner's height should lie
    // between theirs, or the last piece won't touch the join.
    const Vec2 pa = kSlotPos[static_cast<size_t>(a)], pb = kSlotPos[static_cast<size_t>(b)];
    const Vec2 pw = kSlotPos[static_cast<size_t>(winner)];
    const float dir = pw.x > pa.x ? 1.0f : -1.0f;
    // The lines run from slot edge to slot edge, and dir mirrors them for the right half. For LT1
    // and LT3, from = -690 + 68 = -622 and to = -450 - 68 = -518, so the join stands at -570; for
    // RT1 and RT3 the same sums give 622, 518 and 570.
    const float from = pa.x + dir * kSlotSize.x * 0.5f;
    const float to = pw.x - dir * kSlotSize.x * 0.5f;
    const float mid = (from + to) * 0.5f;
    Line(parent, into, {from, pa.y}, {mid, pa.y});
    Line(parent, into, {from, pb.y}, {mid, pb.y});
    Line(parent, into, {mid, pa.y}, {mid, pb.y});
    Line(parent, into, {mid, pw.y}, {to, pw.y});
}

// The child order is both the drawing order and the numbering used by PrepareUI, Reveal, Eliminate
// and the reading methods, so a new part belongs at the end. A fresh slot is covered, with its
// glow and cross off and no face or name yet.
GameObject* BuildSlot(GameObject* parent, const char* name, Vec2 pos, bool player) {
    GameObject* slot = Element(parent, std::string(name) + "_GO", {0.5f, 0.5f}, pos, kSlotSize);
    // 0: the glow of the player's current slot.
    Image* glow = MakeImage(slot, "Highlight", PanelSprite(Palette::Yellow, Palette::Orange), {0.5f, 0.5f}, {0, 0},
                            {kSlotSize.x + 26, kSlotSize.y + 26});
    // The glow is 26 larger than the card drawn over it, so it shows as a rim 13 wide on each
    // side.
    glow->type = ImageType::Sliced;
    glow->raycastTarget = false;
    glow->gameObject()->SetActive(false);
    // 1: the card.
    Image* back = MakeImage(slot, "Back", PanelSprite(player ? Palette::Green : Palette::Blue, Palette::Navy), {0.5f, 0.5f},
                            {0, 0}, kSlotSize);
    back->type = ImageType::Sliced;
    back->raycastTarget = false;
    // 2: the face; 3: the name.
    Image* face = MakeImage(slot, "Face", Sprite{}, {0.5f, 1}, {0, -56}, {100, 100});
    face->preserveAspect = true;
    face->raycastTarget = false;
    Text* label = Label(slot, "Name", "", 24, {0.5f, 0}, {0, 22}, {kSlotSize.x - 8, 34}, Color::white, 3);
    // A long name shrinks to fit on one line instead of wrapping.
    label->bestFit = true;
    label->wrap = false;
    // 4: the cover of a slot not reached yet.
    Image* cover = MakeImage(slot, "Cover", PanelSprite(Palette::Navy, Palette::Navy), {0.5f, 0.5f}, {0, 0}, kSlotSize);
    cover->type = ImageType::Sliced;
    cover->raycastTarget = false;
    Label(cover->gameObject(), "Mark", "?", 84, {0.5f, 0.5f}, {0, 4}, {100, 110}, Palette::Grey, 0);
    // 5: the cross over a beaten boxer.
    Text* cross = Label(slot, "Eliminated", "X", 130, {0.5f, 0.5f}, {0, 14}, {130, 130}, Palette::Red, 8);
    cross->outlineColor = Color::white;
    cross->raycastTarget = false;
    cross->gameObject()->SetActive(false);
    return slot;
}
}  // namespace

// Points the copy's references at the copy's own objects; any left out would still lead to the
// table it was cloned from. A new Ref member has to be added here.
void NetLeaguesTable::OnCloned(const CloneMap& map) {
    LeageNameTEXT = map.Remap(LeageNameTEXT);
    for (auto* lines : {&Lines_Quarter, &Lines_Semi, &Lines_Final, &Lines_Boss})
        for (Ref<Image>& l : *lines) l = map.Remap(l);
    BottomPanel = map.Remap(BottomPanel);
    RewardsPanel = map.Remap(RewardsPanel);
    // AllBoxerSlots and the named members are separate references to the same slots, so both sets
    // are remapped.
    for (Ref<GameObject>& s : AllBoxerSlots) s = map.Remap(s);
    Ref<GameObject>* named[] = {&LT1_GO, &LT2_GO, &LT3_GO, &LB1_GO, &LB2_GO, &LB3_GO, &LM4_GO, &LM5_GO,
                                &RT1_GO, &RT2_GO, &RT3_GO, &RB1_GO, &RB2_GO, &RB3_GO, &RM4_GO, &RM5_GO};
    for (Ref<GameObject>* n : named) *n = map.Remap(*n);
}

// Null for an index outside the list, which includes any index before Build has filled it.
GameObject* NetLeaguesTable::Slot(int i) const {
    return i >= 0 && i < static_cast<int>(AllBoxerSlots.size()) ? AllBoxerSlots[static_cast<size_t>(i)].get() : nullptr;
}

// ------------------------------------------------------------------------------------ drawing

void NetLeaguesTable::PrepareUI() {
    // Without a controller the table keeps whatever it showed before.
    NetLeaguesCTRL* c = Ctrl();
    if (!c) return;
    const int s = c->CurrentStepID;
    if (Text* t = LeageNameTEXT.get()) t->SetText(c->CurrentName() + " LEAGUE");
    if (GameObject* bottom = BottomPanel.get()) {
        if (GameObject* bar = bottom->ChildAt(0)) {
            // CurrentStepID counts from 0: step 0 fills 0.25 and reads 1/4, step 3 fills 1 and
            // reads 4/4.
            if (Image* fill = BarFill(bar)) fill->fillAmount = static_cast<float>(s + 1) * 0.25f;
            if (GameObject* l = bar->ChildAt(1))
                if (auto* t = l->GetComponent<Text>()) t->SetText(std::to_string(s + 1) + "/" + std::to_string(4));
        }
        if (GameObject* icon = bottom->ChildAt(1))
            if (auto* img = icon->GetComponent<Image>())
                img->sprite = ProgressionArt::RewardIcon(2 + c->BossRewardType[static_cast<size_t>(c->CurrNetLeagueType)]);
    }
    // Takes back what Reveal, Highlight and Eliminate do, the dimmed name included. The prize rows
    // aren't touched here; UpdateUI_Rewards brings those back.
    for (int i = 0; i < 16; ++i) {
        GameObject* slot = Slot(i);
        SetShown(Child(slot, 0), false);
        SetShown(Child(slot, 2), false);
        SetShown(Child(slot, 3), false);
        SetShown(Child(slot, 4), true);
        SetShown(Child(slot, 5), false);
        if (GameObject* name = Child(slot, 3))
            if (auto* t = name->GetComponent<Text>()) t->color.a = 1;
    }
    // Matches no stage, so all the lines go idle.
    LightLines(-1);
}

// Shows all four prize rows again, so it has to come before the stage method, whose HidePrizes
// removes the ones already won.
void NetLeaguesTable::UpdateUI_Rewards() {
    NetLeaguesCTRL* c = Ctrl();
    GameObject* panel = RewardsPanel.get();
    if (!c || !panel) return;
    for (int i = 0; i < 3; ++i) {
        GameObject* row = panel->ChildAt(i);
        SetShown(row, true);
        // A reward list with fewer than three entries gives +0 for the rest instead of reading
        // past its end.
        const int amount = i < static_cast<int>(c->L_RewardAmount.size()) ? c->L_RewardAmount[static_cast<size_t>(i)] : 0;
        if (GameObject* l = Child(row, 2))
            if (auto* t = l->GetComponent<Text>()) t->SetText("+" + std::to_string(amount));
    }
    if (GameObject* boss = panel->ChildAt(3)) {
        SetShown(boss, true);
        if (GameObject* icon = boss->ChildAt(1))
            if (auto* img = icon->GetComponent<Image>())
                img->sprite = ProgressionArt::RewardIcon(2 + c->BossRewardType[static_cast<size_t>(c->CurrNetLeagueType)]);
    }
}

// Writes faces and names into covered slots as well but doesn't show them, which leaves Reveal
// with nothing but switches to set.
void NetLeaguesTable::UpdateUI_EnemyBoxers() {
    NetLeaguesCTRL* c = Ctrl();
    if (!c) return;
    for (int i = 0; i < 16; ++i) {
        GameObject* slot = Slot(i);
        const int id = c->SlotId(i);
        if (GameObject* face = Child(slot, 2))
            if (auto* img = face->GetComponent<Image>()) img->sprite = BoxerArt::IconFaceFor(id);
        if (GameObject* name = Child(slot, 3))
            if (auto* t = name->GetComponent<Text>()) t->SetText(NameOf(id));
    }
}

// The face and name are switched on as well as the cover off, because PrepareUI hides them too.
void NetLeaguesTable::Reveal(std::initializer_list<int> slots) {
    for (int i : slots) {
        GameObject* slot = Slot(i);
        SetShown(Child(slot, 2), true);
        SetShown(Child(slot, 3), true);
        SetShown(Child(slot, 4), false);
    }
}

// The cross is drawn above the cover, so a slot crossed out before being revealed would show it
// over the question mark. The stage methods therefore reveal first the slots they cross out.
void NetLeaguesTable::Eliminate(int i) {
    GameObject* slot = Slot(i);
    SetShown(Child(slot, 5), true);
    if (GameObject* name = Child(slot, 3))
        if (auto* t = name->GetComponent<Text>()) t->color.a = kDim;
}

// Adds a glow without removing an earlier one; PrepareUI does the removing.
void NetLeaguesTable::Highlight(int i) { SetShown(Child(Slot(i), 0), true); }

// One pass sets both the lit and the idle colours, so at most one stage is lit, whatever was lit
// before.
void NetLeaguesTable::LightLines(int stage) {
    const std::vector<Ref<Image>>* sets[] = {&Lines_Quarter, &Lines_Semi, &Lines_Final, &Lines_Boss};
    for (int k = 0; k < 4; ++k)
        for (const Ref<Image>& l : *sets[k])
            if (Image* img = l.get()) img->color = k == stage ? Color::white : kLineIdle;
}

// Hides the first count rows, the stages already won: 1 removes QUARTER, 3 leaves just the boss's
// box.
void NetLeaguesTable::HidePrizes(int count) {
    if (GameObject* panel = RewardsPanel.get())
        for (int i = 0; i < count; ++i) SetShown(panel->ChildAt(i), false);
}

// Needs no controller, since nobody is out yet. The boss's slot, RM5, is open from the first stage
// on.
void NetLeaguesTable::UpdateUI_Quarter() {
    LightLines(0);
    Reveal({LT1, LT2, LB1, LB2, RT1, RT2, RB1, RB2, RM5});
    Highlight(LB2);
}

void NetLeaguesTable::UpdateUI_Semi() {
    NetLeaguesCTRL* c = Ctrl();
    if (!c) return;
    LightLines(1);
    HidePrizes(1);
    Reveal({LT1, LT2, LB1, LB2, RT1, RT2, RB1, RB2, LT3, LB3, RT3, RB3, RM5});
    Highlight(LB3);
    // Out in the first round: the player's quarter-final opponent, and the loser of each other pair.
    Eliminate(LB1);
    // The loser is the one whose id isn't in the winner's slot. With LT1 = 7, LT2 = 3 and LT3 = 3,
    // LT1 differs from LT3 and is crossed out; with LT3 = 7 it is LT2. One of each pair is crossed
    // out whatever the ids are.
    Eliminate(c->LT1_id != c->LT3_id ? LT1 : LT2);
    Eliminate(c->RT1_id != c->RT3_id ? RT1 : RT2);
    Eliminate(c->RB1_id != c->RB3_id ? RB1 : RB2);
}

void NetLeaguesTable::UpdateUI_Final() {
    NetLeaguesCTRL* c = Ctrl();
    if (!c) return;
    LightLines(2);
    HidePrizes(2);
    Reveal({LT1, LT2, LB1, LB2, RT1, RT2, RB1, RB2, LT3, LB3, RT3, RB3, LM4, RM4, RM5});
    Highlight(LM4);
    // The left side is the player's alone; on the right only the finalist is still in.
    for (int i : {LT1, LT2, LB1, LT3}) Eliminate(i);
    // RM4 holds the right side's finalist, so whichever of RT3 and RB3 has another id lost the
    // semi-final.
    Eliminate(c->RT3_id != c->RM4_id ? RT3 : RB3);
    // The finalist's first-round slot is found by id. With RT1 = 5, RT2 = 2, RB1 = 8, RB2 = 4 and
    // RM4 = 5, RT1 stays clear and the other three are crossed out. This counts on an id appearing
    // once among the four.
    for (int i : {RT1, RT2, RB1, RB2})
        if (c->SlotId(i) != c->RM4_id) Eliminate(i);
}

// Reads no ids, because the outcome is fixed by now: apart from the boss and the player's own four
// slots, everybody is out, the beaten finalist in RM4 included.
void NetLeaguesTable::UpdateUI_Boss() {
    LightLines(3);
    HidePrizes(3);
    Reveal({LT1, LT2, LT3, LB1, LB2, LB3, LM4, LM5, RT1, RT2, RT3, RB1, RB2, RB3, RM4, RM5});
    for (int i = 0; i < 16; ++i)
        if (i != RM5 && i != LB2 && i != LB3 && i != LM4 && i != LM5) Eliminate(i);
    Highlight(LM5);
}

// ------------------------------------------------------------------------------------ reading

bool NetLeaguesTable::Revealed(int i) const {
    // activeSelf is the object's own switch, so the answer holds while the panel around the table
    // is hidden. A missing slot counts as not revealed.
    GameObject* cover = Child(Slot(i), 4);
    return cover && !cover->activeSelf();
}
bool NetLeaguesTable::Eliminated(int i) const {
    GameObject* mark = Child(Slot(i), 5);
    return mark && mark->activeSelf();
}
bool NetLeaguesTable::Highlighted(int i) const {
    GameObject* glow = Child(Slot(i), 0);
    return glow && glow->activeSelf();
}
// 1 for a boxer still in, kDim for a beaten one, and 0 when there is no such slot or label.
float NetLeaguesTable::NameAlpha(int i) const {
    GameObject* name = Child(Slot(i), 3);
    auto* t = name ? name->GetComponent<Text>() : nullptr;
    return t ? t->color.a : 0;
}
// Rows 0 to 2 are the stages' diamonds and row 3 is the boss's box.
bool NetLeaguesTable::PrizeShown(int i) const {
    GameObject* panel = RewardsPanel.get();
    GameObject* row = panel ? panel->ChildAt(i) : nullptr;
    return row && row->activeSelf();
}
std::string NetLeaguesTable::ProgressText() const {
    GameObject* bar = BottomPanel ? BottomPanel->ChildAt(0) : nullptr;
    GameObject* l = Child(bar, 1);
    auto* t = l ? l->GetComponent<Text>() : nullptr;
    return t ? t->text() : "";
}
// 0 means there is no bar to read, as even the first step fills a quarter.
float NetLeaguesTable::ProgressFill() const {
    GameObject* bar = BottomPanel ? BottomPanel->ChildAt(0) : nullptr;
    Image* fill = bar ? BarFill(bar) : nullptr;
    return fill ? fill->fillAmount : 0;
}
// Looking at the first line of each set is enough, since LightLines colours a set as a whole.
// White has alpha 1 and passes, the idle 0.28 doesn't; -1 means no stage is lit.
int NetLeaguesTable::LitStage() const {
    const std::vector<Ref<Image>>* sets[] = {&Lines_Quarter, &Lines_Semi, &Lines_Final, &Lines_Boss};
    for (int k = 0; k < 4; ++k)
        if (!sets[k]->empty() && sets[k]->front() && sets[k]->front()->color.a >= 1) return k;
    return -1;
}

// ----------------------------------------------------------------------------------- building

NetLeaguesTable* NetLeaguesTable::Build(GameObject* parent, Vec2 pos, float scale) {
    GameObject* root = Element(parent, "NetLeaguesTable", {0.5f, 0.5f}, pos, {1600, 800});
    // Positions and sizes below are all in the unscaled 1600 x 800 space, so this one scale
    // resizes the table as a whole.
    root->SetLocalScale({scale, scale});
    auto* table = root->AddComponent<NetLeaguesTable>();
    // The lines first, so the slots are drawn over their ends.
    GameObject* lines = Element(root, "Lines", {0.5f, 0.5f}, {0, 0}, {1600, 800});
    // Lines are filed under the stage fought over them: those leading into LT3 light up in the
    // quarter-final, those into LM4 in the semi-final.
    Join(lines, table->Lines_Quarter, LT1, LT2, LT3);
    Join(lines, table->Lines_Quarter, LB1, LB2, LB3);
    Join(lines, table->Lines_Quarter, RT1, RT2, RT3);
    Join(lines, table->Lines_Quarter, RB1, RB2, RB3);
    Join(lines, table->Lines_Semi, LT3, LB3, LM4);
    Join(lines, table->Lines_Semi, RT3, RB3, RM4);
    // LM4's right edge, -215 + 68 = -147. RM4 mirrors it, so the final's line spans -147 to 147;
    // this holds while the two slots are symmetric and at height 0.
    const float inner = kSlotPos[LM4].x + kSlotSize.x * 0.5f;
    Line(lines, table->Lines_Final, {inner, 0}, {-inner, 0});
    // Drops from the middle of the final's line to the boss's row at -262, then bridges the gap
    // between LM5 and RM5, from -92 + 68 = -24 to 24.
    Line(lines, table->Lines_Boss, {0, 0}, {0, kSlotPos[LM5].y});
    Line(lines, table->Lines_Boss, {kSlotPos[LM5].x + kSlotSize.x * 0.5f, kSlotPos[LM5].y},
         {kSlotPos[RM5].x - kSlotSize.x * 0.5f, kSlotPos[RM5].y});

    table->LeageNameTEXT = Ref<Text>(Label(root, "LeagueName", "LEAGUE", 64, {0.5f, 1}, {0, -36}, {760, 84}, Palette::Yellow, 7));
    Text* final = Label(root, "FinalCaption", "FINAL", 34, {0.5f, 0.5f}, {0, 34}, {220, 44}, Color::white, 4);
    final->raycastTarget = false;
    Label(root, "BossCaption", "BOSS", 34, {0.5f, 0.5f}, {0, -160}, {220, 44}, Palette::Orange, 4);

    // The prizes: one row per won stage, then the boss's box.
    GameObject* rewards = Element(root, "RewardsPanel", {0.5f, 0.5f}, {0, 206}, {330, 240});
    const char* stages[] = {"QUARTER", "SEMI", "FINAL"};
    // The rows sit at -28, -84 and -140. UpdateUI_Rewards writes the amount by its place as child
    // 2, after the stage and the icon.
    for (int i = 0; i < 3; ++i) {
        GameObject* row = Element(rewards, std::string("Prize") + std::to_string(i), {0.5f, 1}, {0, -28 - 56.0f * i}, {330, 54});
        Label(row, "Stage", stages[i], 28, {0, 0.5f}, {70, 0}, {140, 44}, Color::white, 3, TextAnchor::MiddleLeft);
        MakeImage(row, "Icon", DiamondSprite(), {1, 0.5f}, {-30, 0}, {48, 48})->raycastTarget = false;
        Label(row, "Amount", "+0", 38, {1, 0.5f}, {-110, 2}, {110, 50}, Palette::Yellow, 4, TextAnchor::MiddleRight);
    }
    // Added fourth so that it is child 3, where UpdateUI_Rewards and PrizeShown look for it. It
    // sits at -28 - 168 - 6 = -202.
    GameObject* boss = Element(rewards, "BossPrize", {0.5f, 1}, {0, -28 - 56.0f * 3 - 6}, {330, 66});
    Label(boss, "Stage", "BOSS", 28, {0, 0.5f}, {70, 0}, {140, 44}, Palette::Orange, 3, TextAnchor::MiddleLeft);
    MakeImage(boss, "Icon", ProgressionArt::SimpleBoxIcon(), {1, 0.5f}, {-40, 0}, {70, 70})->raycastTarget = false;
    table->RewardsPanel = Ref<GameObject>(rewards);

    // The run's progress and the boss's box.
    GameObject* bottom = Element(root, "BottomPanel", {0.5f, 0}, {0, 30}, {520, 60});
    // The bar must be child 0 of the bottom panel and the box icon child 1, as PrepareUI expects.
    // The quarter fill and "1/4" match step 0.
    GameObject* bar = ProgressBar(bottom, "Progress", {0.5f, 0.5f}, {-40, 0}, {400, 50}, Palette::Green, 0.25f);
    if (GameObject* l = bar->ChildAt(1))
        if (auto* t = l->GetComponent<Text>()) t->SetText("1/4");
    MakeImage(bottom, "BossPrize", ProgressionArt::SimpleBoxIcon(), {1, 0.5f}, {-30, 0}, {70, 70})->raycastTarget = false;
    table->BottomPanel = Ref<GameObject>(bottom);

    const auto& names = NetLeaguesCTRL::SlotNames();
    // Listed in SlotIndex order, because the loop below pairs entry i with slot i.
    Ref<GameObject>* named[] = {&table->LT1_GO, &table->LT2_GO, &table->LT3_GO, &table->LB1_GO, &table->LB2_GO, &table->LB3_GO,
                                &table->LM4_GO, &table->LM5_GO, &table->RT1_GO, &table->RT2_GO, &table->RT3_GO, &table->RB1_GO,
                                &table->RB2_GO, &table->RB3_GO, &table->RM4_GO, &table->RM5_GO};
    for (int i = 0; i < 16; ++i) {
        // The slots on the player's path get green cards, the others blue.
        const bool player = i == LB2 || i == LB3 || i == LM4 || i == LM5;
        GameObject* slot = BuildSlot(root, names[static_cast<size_t>(i)], kSlotPos[static_cast<size_t>(i)], player);
        // Appended in index order, which is what lets Slot(i) return slot i.
        table->AllBoxerSlots.push_back(Ref<GameObject>(slot));
        *named[i] = Ref<GameObject>(slot);
    }
    // Comes last because it works on the slots and panels just made. Without a controller it
    // changes nothing, and the covered slots stand as built.
    table->PrepareUI();
    return table;
}
