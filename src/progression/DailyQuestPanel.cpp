/*
 * Builds the daily-quest panel from plain UI elements and keeps references to the parts that
 * change later. Build lays out a column of equal rows, sized from the element it gets, and leaves
 * them with placeholder texts and hidden buttons; it knows nothing about quest state. The quest
 * controller finds the component afterwards and fills in texts, icons, bars and visibility through
 * the stored references. Clicks travel the other way, through the onClaim callback with the quest
 * number. BuildIntoMenuOverlay wraps the same builder for the menu, and OnCloned keeps a copied
 * panel pointing at its own parts.
 */
#include "progression/DailyQuestPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Shapes.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"

using namespace UIKit;

namespace {
const Color kDarkPurple = Color::RGB8(101, 20, 63);
const Color kLightPurple = Color::RGB8(156, 46, 105);

// The polygon walks round the outline of the check mark: the end of the short stroke, the inner
// corner at (54, 56), the end of the long stroke, then the outer corner at (54, 84). The points
// have to stay in that order or the shape crosses itself.
Sprite TickSprite() {
    return Shapes::Painted("dq:tick", 120, 120, {}, [](ShapeBaker& b) {
        ShapeStyle disc;
        disc.fill = Color::RGB8(120, 220, 90);
        disc.gradient = GradientKind::Vertical;
        disc.fill2 = Color::RGB8(52, 160, 52);
        disc.outline = 6;
        disc.outlineColor = Color::RGB8(20, 80, 30);
        disc.gloss = 0.4f;
        disc.shadowBlur = 4;
        disc.shadowOffset = {0, 4};
        b.Circle({60, 58}, 50, disc);
        ShapeStyle tick;
        tick.fill = Color::white;
        tick.outline = 4;
        tick.outlineColor = Color::RGB8(20, 80, 30);
        b.Polygon({{30, 58}, {44, 44}, {54, 56}, {80, 28}, {94, 42}, {54, 84}}, tick);
    });
}

void Quiet(Image* i) { i->raycastTarget = false; }
}  // namespace

// Later shapes cover earlier ones, so the order is body, lid, ribbon, bow loops and knot. The lid
// starts as a copy of the body's style and changes just its two fill colours. The vertical ribbon
// spans y 40 to 146, slightly past the lid's top at 42 and the body's bottom at 144, so it reads
// as wrapped round both.
Sprite DailyQuestPanel::BoxSprite() {
    return Shapes::Painted("dq:box", 160, 160, {}, [](ShapeBaker& b) {
        const Color ink = Color::RGB8(70, 20, 50);
        ShapeStyle body;
        body.fill = Color::RGB8(255, 120, 190);
        body.gradient = GradientKind::Vertical;
        body.fill2 = Color::RGB8(190, 40, 120);
        body.outline = 7;
        body.outlineColor = ink;
        body.shadowBlur = 5;
        body.shadowOffset = {0, 5};
        b.RoundedRect({22, 66}, {116, 78}, 12, body);
        ShapeStyle lid = body;
        lid.fill = Color::RGB8(255, 150, 210);
        lid.fill2 = Color::RGB8(220, 70, 150);
        b.RoundedRect({14, 42}, {132, 34}, 10, lid);
        ShapeStyle ribbon;
        ribbon.fill = Color::RGB8(255, 222, 70);
        ribbon.outline = 5;
        ribbon.outlineColor = ink;
        b.RoundedRect({68, 40}, {24, 106}, 5, ribbon);
        b.Ellipse({60, 32}, {22, 14}, ribbon);
        b.Ellipse({100, 32}, {22, 14}, ribbon);
        b.Circle({80, 38}, 11, ribbon);
    });
}

// A copied component starts with the references of its source. Remapping them makes the copy drive
// its own texts and buttons; a reference added to Row or to the panel has to be added here too, or
// the copy would go on changing the source's element.
void DailyQuestPanel::OnCloned(const CloneMap& map) {
    for (Row& r : rows) {
        r.root = map.Remap(r.root);
        r.rewardIcon = map.Remap(r.rewardIcon);
        r.rewardAmount = map.Remap(r.rewardAmount);
        r.desc = map.Remap(r.desc);
        r.bar = map.Remap(r.bar);
        r.barFill = map.Remap(r.barFill);
        r.progress = map.Remap(r.progress);
        r.claim = map.Remap(r.claim);
        r.claimAmount = map.Remap(r.claimAmount);
        r.claimIcon = map.Remap(r.claimIcon);
        r.collectedMark = map.Remap(r.collectedMark);
    }
    bonusCount = map.Remap(bonusCount);
    bonusClaim = map.Remap(bonusClaim);
    bonusCollectedMark = map.Remap(bonusCollectedMark);
    timerRow = map.Remap(timerRow);
    m_TimerText = map.Remap(m_TimerText);
}

DailyQuestPanel* DailyQuestPanel::Build(GameObject* parent, Vec2 size, bool menu, std::function<void(int)> onClaim,
                                        bool ownTitle) {
    const float W = size.x, H = size.y;
    GameObject* window = Panel(parent, "Window", {0.5f, 0.5f}, {0, 0}, {W, H}, kDarkPurple, Palette::Navy);
    auto* panel = window->AddComponent<DailyQuestPanel>();
    // RedrawBonus reads this later to decide whether the box button stays in view while it cannot
    // be opened.
    panel->inMenu = menu;

    const float margin = menu ? 16 : 10;
    const float header = !ownTitle ? 0 : menu ? 118 : 78;
    const float rowW = W - 2 * margin;
    // Four rows and five margins share the height under the header. The menu's card gives 760
    // without a title: (760 - 0 - 5 * 16) / 4 = 170 per row, so k is about 1.42 and a 30-unit text
    // becomes about 42.
    const float rowH = (H - header - margin * 5) / 4;
    const float k = rowH / 120;  // text sizes follow the row height

    if (ownTitle) {
        Text* title = Label(window, "Title", "DAILY QUESTS", menu ? 72 : 46, {0.5f, 1}, {0, -header * 0.52f},
                            {W - 40, header * 0.8f}, Palette::Yellow, menu ? 7 : 5);
        title->bestFit = true;
    }

    auto rowAt = [&](int r) {
        // Rows hang from the top edge, so y is negative and marks the row's centre. With a height
        // of 170 and a margin of 16, row 0 sits at -101 and row 3 at -659; its lower edge at -744
        // leaves the last margin of 16.
        const float y = -(header + margin + rowH * 0.5f + r * (rowH + margin));
        return Panel(window, "Quest" + std::to_string(r + 1), {0.5f, 1}, {0, y}, {rowW, rowH}, kLightPurple,
                     Color::RGB8(60, 10, 40));
    };
    // The claim button: CLAIM over the reward it pays.
    const Vec2 claimSize{std::min(rowW * 0.27f, 230.0f), rowH * 0.78f};
    // Measured from the row's right edge to the button's centre, which leaves a gap of 12 * k
    // beside the button.
    const Vec2 claimPos{-claimSize.x * 0.5f - 12 * k, 0};
    auto claimButton = [&](GameObject* row, int n, const std::string& caption, Color base) {
        Button* b = MakeButton(row, "button_DailyQuestClaim" + std::to_string(n), caption, {1, 0.5f}, claimPos,
                               claimSize, base, 34 * k);
        if (GameObject* l = b->gameObject()->ChildAt(0)) {
            // Keeps the caption out of the lower part of the button, where the quest rows put the
            // reward's icon and amount and the bonus row its box.
            RectOf(l)->Stretch(10, claimSize.y * 0.42f, 10, 6);
            if (auto* t = l->GetComponent<Text>()) t->bestFit = true;
        }
        // The callback is copied into the listener because clicks come long after Build has
        // returned and its parameters are gone.
        b->onClick.AddListener([onClaim, n] {
            if (onClaim) onClaim(n);
        });
        return b;
    };
    // The tick is centred where the claim button is, so the two must not show together. RedrawRow
    // and RedrawBonus ensure this by tying the tick to the collected flag and the button to its
    // absence.
    auto tick = [&](GameObject* row) {
        Image* t = MakeImage(row, "Collected", TickSprite(), {1, 0.5f}, {claimPos.x, 0}, {rowH * 0.8f, rowH * 0.8f});
        Quiet(t);
        t->gameObject()->SetActive(false);
        return Ref<GameObject>(t->gameObject());
    };

    const float leftW = rowW * 0.19f;
    const float midX = leftW + 8 * k;  // left edge of the description and bar
    // What the reward column and the button leave over. Of the 40 * k taken off, 8 * k lies left
    // of the text and 12 * k right of the button, so 20 * k separates the text from the button.
    const float midW = rowW - leftW - claimSize.x - 40 * k;
    for (int r = 0; r < 3; ++r) {
        Row& row = panel->rows[static_cast<size_t>(r)];
        GameObject* o = rowAt(r);
        row.root = Ref<GameObject>(o);
        Image* icon = MakeImage(o, "RewardIcon", CoinSprite(), {0, 0.5f}, {leftW * 0.5f, 14 * k}, {54 * k, 54 * k});
        icon->preserveAspect = true;
        Quiet(icon);
        row.rewardIcon = Ref<Image>(icon);
        row.rewardAmount = Ref<Text>(Label(o, "RewardAmount", "0", 32 * k, {0, 0.5f}, {leftW * 0.5f, -32 * k},
                                           {leftW, 40 * k}, Palette::Yellow, 4));
        Text* desc = Label(o, "Description", "", 30 * k, {0, 0.5f}, {midX + midW * 0.5f, 24 * k}, {midW, 56 * k},
                           Color::white, 4, TextAnchor::MiddleLeft);
        desc->bestFit = true;
        desc->minFontSize = 14;
        row.desc = Ref<Text>(desc);
        GameObject* bar = ProgressBar(o, "Bar", {0, 0.5f}, {midX + midW * 0.5f, -28 * k}, {midW, 38 * k},
                                      Palette::Yellow, 0);
        row.bar = Ref<GameObject>(bar);
        row.barFill = Ref<Image>(BarFill(bar));
        // The bar's label is its child 1. If it is missing the reference stays empty, and
        // RedrawRow skips it.
        if (GameObject* l = bar->ChildAt(1)) row.progress = Ref<Text>(l->GetComponent<Text>());
        Button* claim = claimButton(o, r + 1, "CLAIM", Palette::Green);
        row.claim = Ref<Button>(claim);
        Image* cIcon = MakeImage(claim->gameObject(), "Icon", CoinSprite(), {0.5f, 0}, {-30 * k, claimSize.y * 0.28f},
                                 {34 * k, 34 * k});
        cIcon->preserveAspect = true;
        Quiet(cIcon);
        row.claimIcon = Ref<Image>(cIcon);
        row.claimAmount = Ref<Text>(Label(claim->gameObject(), "Amount", "0", 30 * k, {0.5f, 0},
                                          {18 * k, claimSize.y * 0.28f}, {claimSize.x * 0.5f, 36 * k}, Color::white,
                                          3, TextAnchor::MiddleLeft));
        claim->gameObject()->SetActive(false);
        row.collectedMark = tick(o);
        if (r == 2) {
            // Playing with a fighter has no count: its description takes the whole middle.
            bar->SetActive(false);
            RectOf(desc->gameObject())->anchoredPosition.y = 0;
            RectOf(desc->gameObject())->sizeDelta.y = 96 * k;
        }
    }

    // The bonus row.
    GameObject* bonus = rowAt(3);
    Image* box = MakeImage(bonus, "BoxIcon", BoxSprite(), {0, 0.5f}, {leftW * 0.5f, 0}, {rowH * 0.86f, rowH * 0.86f});
    box->preserveAspect = true;
    Quiet(box);
    Text* bonusDesc = Label(bonus, "Description", "BONUS BOX", 32 * k, {0, 0.5f}, {midX + midW * 0.5f, 24 * k},
                            {midW, 52 * k}, Palette::Yellow, 4, TextAnchor::MiddleLeft);
    bonusDesc->bestFit = true;
    GameObject* count = ProgressBar(bonus, "Bar", {0, 0.5f}, {midX + midW * 0.5f, -28 * k}, {midW, 38 * k},
                                    Color::RGB8(255, 120, 190), 0);
    if (GameObject* l = count->ChildAt(1)) panel->bonusCount = Ref<Text>(l->GetComponent<Text>());
    // Takes the same place as the count bar. RedrawBonus shows one or the other, so both can use
    // the full middle width.
    GameObject* timer = Element(bonus, "Timer", {0, 0.5f}, {midX + midW * 0.5f, -28 * k}, {midW, 44 * k});
    Text* timerLabel = Label(timer, "Label", "NEW QUESTS IN", 24 * k, {0, 0.5f}, {midW * 0.27f, 0},
                             {midW * 0.54f, 40 * k}, Color::white, 3, TextAnchor::MiddleLeft);
    timerLabel->bestFit = true;
    panel->m_TimerText = Ref<Text>(Label(timer, "Time", "00:00:00", 34 * k, {1, 0.5f}, {-midW * 0.22f, 0},
                                         {midW * 0.44f, 44 * k}, Palette::Yellow, 4, TextAnchor::MiddleRight));
    timer->SetActive(false);
    panel->timerRow = Ref<GameObject>(timer);
    // Hidden behind the timer once the bonus is collected.
    count->SetActive(true);
    Button* open = claimButton(bonus, 4, "OPEN", kLightPurple);
    open->gameObject()->SetActive(false);
    Image* openBox = MakeImage(open->gameObject(), "Icon", BoxSprite(), {0.5f, 0}, {0, claimSize.y * 0.3f},
                               {44 * k, 44 * k});
    openBox->preserveAspect = true;
    Quiet(openBox);
    panel->bonusClaim = Ref<Button>(open);
    panel->bonusCollectedMark = tick(bonus);
    return panel;
}

// Returns null when the overlay or its card is missing. The panel's area is added as the card's
// newest child and would cover the older ones, so the title band and then the close button are
// moved behind it in sibling order, which draws them last and leaves the button on top.
DailyQuestPanel* DailyQuestPanel::BuildIntoMenuOverlay(GameObject* overlay, std::function<void(int)> onClaim) {
    GameObject* card = overlay ? overlay->ChildAt(1) : nullptr;
    if (!card) {
        Log::Error("VESK| The menu's quest overlay has no card to hold the quests");
        return nullptr;
    }
    // The area below is 1180 by 760, centred 34 under the middle: it starts 104 below the card's
    // top and ends 36 above its bottom.
    const Vec2 cardSize{1240, 900};
    RectOf(card)->sizeDelta = cardSize;
    // Under the card's title band, above its bottom edge.
    GameObject* area = Element(card, "DailyQuests", {0.5f, 0.5f}, {0, -34}, {cardSize.x - 60, cardSize.y - 140});
    DailyQuestPanel* panel = Build(area, {cardSize.x - 60, cardSize.y - 140}, true, std::move(onClaim), false);
    // The band and the close button stay on top of the panel.
    for (const char* name : {"TitleBand", "button_Close"})
        if (Ref<GameObject> o = card->FindChild(name)) o->SetAsLastSibling();
    return panel;
}
