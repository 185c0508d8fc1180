/*
 * Builds the menu scene in code: the stage with its colliders, the pages, the top bar and the
 * overlays, and wires their buttons to MainUICtrl methods. The builders receive the controller and
 * store Ref handles in its fields, so panels, labels and badges can be reached later without a
 * search by name. BuildMainScene fixes the order: the controller's object is created inactive, the
 * builders fill its fields, and it is activated last. Siblings are created from back to front, so
 * moving a builder call changes what covers what. MenuHooks functions add panels at fixed points,
 * and RegisterMainScene ties the builder to its scene name.
 */
#include "menus/MainScene.h"

#include <cmath>

#include "app/Curtains.h"
#include "app/GameController.h"
#include "app/ReportSections.h"
#include "match/PrizeOverlay.h"
#include "menus/BoxerPages.h"
#include "menus/DailyRewards.h"
#include "menus/LootBoxArt.h"
#include "menus/LootBoxes.h"
#include "menus/MainUICtrl.h"
#include "menus/MenuArt.h"
#include "menus/MenuHooks.h"
#include "progression/AchievementIcons.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Background.h"
#include "platform/render/Camera.h"
#include "platform/render/Shapes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorHelpers.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UIKit.h"
#include "services/PremiumButtonCTRL.h"

namespace {
using namespace UIKit;
using M = MainUICtrl;
using Mode = GameController::GameMode;

// The boards, their front, the floor collider and the spawn point are offset from this value and
// move with it. The walls, glow, spotlights and camera use absolute heights, so a new value here
// means adjusting those by hand.
constexpr float kFloorTop = 0;  // world height of the stage's boards

// ------------------------------------------------------------------------------ small pieces

template <class F>
void OnClick(Button* b, F fn) {
    // The controller is looked up at the moment of the click instead of being captured, so a click
    // while no MainUICtrl exists does nothing. The action is copied into the listener and must not
    // hold references to a builder's locals.
    b->onClick.AddListener([fn] {
        if (MainUICtrl* m = MainUICtrl::instance) fn(*m);
    });
}

// Built on the first call and then shared by the pages that StretchedPanel makes, so an edit to
// the clip changes them together. The page is fully opaque at key 10 while its scale is still
// easing from 0.96 to 1, which it reaches at key 14.
std::shared_ptr<AnimatorController> PanelAnimation() {
    static std::shared_ptr<AnimatorController> ctrl = [] {
        auto show = AnimationClip::Make("Show", 14, 60, ClipEnd::Hold);
        show->KeyAlpha("", 0, 0).KeyAlpha("", 10, 1);
        show->KeyScale("", 0, {0.96f, 0.96f}, Ease::OutQuad).KeyScale("", 14, {1, 1});
        return ShowHideController(show, FadeOutClip());
    }();
    return ctrl;
}

// Overlays pop their card (child 1) in.
std::shared_ptr<AnimatorController> OverlayAnimation() {
    // The "#1" keys address the root's child 1, so an overlay using this controller must have its
    // card in that place. The card grows from 0.6, overshoots to 1.04 at key 14 and settles at 1
    // at key 22, while the alpha on the root is already full at key 8.
    static std::shared_ptr<AnimatorController> ctrl = [] {
        auto show = AnimationClip::Make("Show", 22, 60, ClipEnd::Hold);
        show->KeyAlpha("", 0, 0).KeyAlpha("", 8, 1);
        show->KeyScale("#1", 0, {0.6f, 0.6f}, Ease::OutBack).KeyScale("#1", 14, {1.04f, 1.04f}, Ease::InOutQuad)
            .KeyScale("#1", 22, {1, 1});
        return ShowHideController(show, FadeOutClip());
    }();
    return ctrl;
}

// Pages are created hidden, and showing one is left to the controller. The CanvasGroup lets the
// animation fade the page as a whole instead of image by image.
GameObject* StretchedPanel(GameObject* parent, const std::string& name) {
    GameObject* p = GameObject::Create(name, parent);
    RectOf(p)->Stretch();
    p->AddComponent<CanvasGroup>();
    p->AddComponent<Animator>()->controller = PanelAnimation();
    p->SetActive(false);
    return p;
}

// An overlay root: tagged, dimmed (child 0), its card as child 1, hidden.
GameObject* OverlayRoot(GameObject* layer, const std::string& name, Vec2 cardSize, const std::string& title,
                        Color titleBand = Palette::Navy) {
    // The order of the children is a contract: the backdrop must stay child 0 and the card child
    // 1. The builders fetch the card with ChildAt(1) and the show animation scales "#1", so an
    // object created before the card would break both.
    GameObject* root = GameObject::Create(name, layer);
    RectOf(root)->Stretch();
    root->SetTag("OverlayUI");
    root->AddComponent<CanvasGroup>();
    root->AddComponent<Animator>()->controller = OverlayAnimation();
    // The 10 by 10 size is a placeholder, since Stretch on the next line fits the backdrop to the
    // root.
    Image* dim = MakeImage(root, "Backdrop", Sprite{}, {0.5f, 0.5f}, {0, 0}, {10, 10}, Color(0.04f, 0.05f, 0.12f, 0.7f));
    RectOf(dim->gameObject())->Stretch();
    GameObject* card = Panel(root, "Card", {0.5f, 0.5f}, {0, -10}, cardSize, Palette::Cream, Palette::Navy);
    // An empty title leaves the band out, as the loading overlay and the message box need; the
    // latter then adds a band of its own. With a title the band is 720 wide until the card is
    // narrower than 880, and the caption stays 40 narrower than the band on either side of that
    // limit. An 800 wide card would get a 640 band and a 600 caption.
    if (!title.empty()) {
        Image* band = MakeImage(card, "TitleBand", PillSprite(titleBand), {0.5f, 1}, {0, 0}, {std::min(720.0f, cardSize.x - 160), 120});
        band->type = ImageType::Sliced;
        Label(band->gameObject(), "Title", title, 66, {0.5f, 0.5f}, {0, 4}, {std::min(680.0f, cardSize.x - 200), 104},
              Color::white, 6);
    }
    root->SetActive(false);
    return root;
}

// The round close button at a card's top-right corner, tagged as a closer.
Button* CloseButton(GameObject* card, const std::function<void(MainUICtrl&)>& action) {
    // MakeButton puts the caption in child 0. It is switched off here because the cross icon,
    // added afterwards, takes its place.
    Button* b = MakeButton(card, "button_Close", "", {1, 1}, {-10, -10}, {110, 110}, Palette::Red, 10);
    if (GameObject* l = b->gameObject()->ChildAt(0)) l->SetActive(false);
    MakeImage(b->gameObject(), "Icon", MenuArt::Icon("cross"), {0.5f, 0.5f}, {0, 4}, {70, 70})->raycastTarget = false;
    b->gameObject()->SetTag("X");
    OnClick(b, action);
    return b;
}

// Makes the button from the white sprite and gives it its colour through the Image tint, so the
// colour can be changed later without another sprite. MakeButton's first child is still the
// caption when this returns, and several callers rely on that to hide or move it.
Button* TintedButton(GameObject* parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos,
                     Vec2 size, Color colour, float fontSize) {
    Button* b = MakeButton(parent, name, caption, anchor, pos, size, Color::white, fontSize);
    if (auto* img = b->gameObject()->GetComponent<Image>()) img->color = colour;
    return b;
}

// A home entry: icon on the left, caption, optional lock badge and unlocked-only sparkle.
Button* EntryButton(GameObject* parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos,
                    Vec2 size, Color colour, const std::string& icon, bool lockable) {
    // The font size, icon and text insets follow the button's height, so one function serves both
    // sizes on the home page. A height of 130 gives a font of 42.9 and an icon of 101.4; a height
    // of 180 gives 59.4 and 140.4.
    Button* b = TintedButton(parent, name, caption, anchor, pos, size, colour, size.y * 0.33f);
    GameObject* o = b->gameObject();
    // The caption has to be fetched before anything else happens to the children. Once it is moved
    // to the end below, child 0 of an entry button is the icon, so later code must not use
    // ChildAt(0) to find the text.
    GameObject* label = o->ChildAt(0);
    // A one-word caption gets a box one line high, so it shrinks to fit rather than breaking.
    const bool oneWord = caption.find(' ') == std::string::npos;
    MakeImage(o, "Icon", MenuArt::Icon(icon), {0, 0.5f}, {size.y * 0.55f, 6}, {size.y * 0.78f, size.y * 0.78f})
        ->raycastTarget = false;
    if (label) {
        // The icon was created after the caption and would be drawn over it. Moving the caption to
        // the end reverses that; the lock badge and the sparkle are created later still and stay
        // above both.
        label->SetAsLastSibling();
        // The first inset equals the button's height and keeps the text clear of the icon. On a
        // 130 high button the vertical insets are 31.2 and 26, leaving a box 72.8 high, against
        // 106 for a caption with a space in it, which may take two lines.
        if (oneWord) RectOf(label)->Stretch(size.y * 1.0f, size.y * 0.24f, 34, size.y * 0.2f);
        else RectOf(label)->Stretch(size.y * 1.0f, 14, 34, 10);
    }
    // Both marks are built whatever the lock state, and neither is hidden here. The badge text
    // starts empty, so a lockable entry looks right only after its state has been applied to it.
    if (lockable) {
        Image* badge = MakeImage(o, "LockBadge", PillSprite(Palette::Navy), {0.5f, 0}, {size.y * 0.35f, -6}, {size.x * 0.78f, 58});
        badge->type = ImageType::Sliced;
        badge->raycastTarget = false;
        Label(badge->gameObject(), "Text", "", 32, {0.5f, 0.5f}, {24, 2}, {size.x * 0.78f - 90, 50}, Palette::Yellow, 0);
        MakeImage(badge->gameObject(), "LockIcon", MenuArt::Icon("lock"), {0, 0.5f}, {34, 4}, {56, 56})->raycastTarget = false;
        Image* spark = MakeImage(o, "Unlocked", MenuArt::Sparkle(), {1, 1}, {-24, -18}, {64, 64});
        spark->raycastTarget = false;
    }
    return b;
}

// "COMING SOON": a card inside a panel while its part is absent.
GameObject* SoonCard(GameObject* parent, const std::string& what, Vec2 pos = {0, -40}) {
    // The object's name matters: BuildMainScene finds the daily quests' card with
    // FindChild("ComingSoon"). The card is one object, so hiding or destroying it uncovers the
    // panel with ribbon, icon and text gone together.
    GameObject* card = Panel(parent, "ComingSoon", {0.5f, 0.5f}, pos, {820, 380}, Palette::Cream, Palette::Navy);
    Image* ribbon = MakeImage(card, "Ribbon", PillSprite(Palette::Orange), {0.5f, 1}, {0, -6}, {560, 110});
    ribbon->type = ImageType::Sliced;
    Label(ribbon->gameObject(), "Text", "COMING SOON", 64, {0.5f, 0.5f}, {0, 4}, {520, 100}, Color::white, 6);
    MakeImage(card, "Icon", MenuArt::Icon("clock"), {0.5f, 0.5f}, {-250, -40}, {170, 170})->raycastTarget = false;
    Text* t = Label(card, "Text", what, 40, {0.5f, 0.5f}, {90, -40}, {500, 200}, Palette::Navy, 0);
    t->wrap = true;
    return card;
}

// A small corner ribbon on an entry whose part is absent.
GameObject* SoonRibbon(GameObject* button, Vec2 size) {
    // Half the ribbon's width less 10 is taken off the x position, so ribbons of different widths
    // keep the same small overhang at the button's right edge: 150 wide gives -65 and 260 wide
    // gives -120.
    Image* r = MakeImage(button, "ComingSoon", PillSprite(Palette::Orange), {1, 1}, {-size.x * 0.5f + 10, -4}, size);
    r->type = ImageType::Sliced;
    r->raycastTarget = false;
    r->gameObject()->SetLocalRotation(-8);
    // The width decides the wording: the 150 wide ribbons of the home page say SOON and the 260
    // wide ones of the mode cards say COMING SOON. The font is 0.56 of the height, so a 66 high
    // ribbon uses about 37.
    Label(r->gameObject(), "Text", size.x > 200 ? "COMING SOON" : "SOON", size.y * 0.56f, {0.5f, 0.5f}, {0, 2},
          size - Vec2{20, 10}, Color::white, 4);
    return r->gameObject();
}

Text* Title(GameObject* panel, const std::string& text) {
    // One line high: a long title shrinks to fit between the back arrow and the balances.
    return Label(panel, "Title", text, 88, {0.5f, 1}, {0, -100}, {660, 104}, Palette::Yellow, 9);
}

// ----------------------------------------------------------------------------------- stage

SpriteRenderer* WorldSprite(GameObject* parent, const char* name, const Sprite& s, Vec2 pos, Vec2 size, int order,
                            Color tint = Color::white) {
    // The position is local to the parent, and drawSize fixes the size in world units whatever the
    // resolution of the sprite. Among the stage sprites a higher sorting order is drawn nearer the
    // viewer.
    GameObject* o = GameObject::Create(name, parent);
    o->SetLocalPosition(pos);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = s;
    r->drawSize = size;
    r->sortingOrder = order;
    r->color = tint;
    return r;
}

// Builds the part of the menu that lives in the world and not on the canvas. The returned object
// is the parent of the scenery and the colliders, so they can be moved or removed together.
GameObject* BuildStage(MainUICtrl& m) {
    GameObject* stage = GameObject::Create("Stage");
    auto* bg = stage->AddComponent<Background>();
    bg->top = Color::RGB8(20, 14, 52);
    bg->bottom = Color::RGB8(88, 28, 96);
    // Back wall glow, spotlights from above, the boards and their front with footlights.
    WorldSprite(stage, "Glow", MenuArt::BackdropGlow(), {0, 12}, {90, 40}, -900);
    // One value drives both the slant baked into the sprite and its place, so the three beams
    // stand at x -12, 0 and 12.
    for (float lean : {-0.4f, 0.0f, 0.4f})
        WorldSprite(stage, "Spotlight", MenuArt::Spotlight(lean), {lean * 30, 24}, {24, 50}, -800);
    // The boards reach from 0.2 down to -3.0 and the front starts at -2.6. The front has the
    // higher order, so it covers the 0.4 overlap and no gap shows between the two.
    WorldSprite(stage, "Boards", MenuArt::StageTop(), {0, kFloorTop - 1.4f}, {80, 3.2f}, -700);
    WorldSprite(stage, "Front", MenuArt::StageFront(), {0, kFloorTop - 8.6f}, {80, 12}, -690);
    // The floor the fighter stands on; its shadow sits on the boards in the menu.
    GameObject* floor = GameObject::Create("Floor", stage);
    // Of the stage's colliders the floor alone is put on the Ground layer; the side walls are not,
    // so a query limited to that layer finds the floor and not them.
    floor->SetLayer(Layers::Ground);
    // The collider is centred on its object and 4 high. With the centre 2 below kFloorTop its
    // upper face lies exactly at kFloorTop; a change of height needs half of it here.
    floor->SetLocalPosition({0, kFloorTop - 2});
    floor->AddComponent<BoxCollider2D>()->SetSize({80, 4});
    // The walls close the stage at the sides. They are 2 wide and centred at -24 and 24, so the
    // inner faces are at -23 and 23, and they reach from -10 up to 50, well past the spawn height.
    for (float x : {-24.0f, 24.0f}) {
        GameObject* wall = GameObject::Create("Wall", stage);
        wall->SetLocalPosition({x, 20});
        wall->AddComponent<BoxCollider2D>()->SetSize({2, 60});
    }
    GameObject* spawn = GameObject::Create("StageSpawn", stage);
    // Eight units above the boards, so a fighter placed here starts clear of the floor collider.
    // The controller gets the point through StageSpawn.
    spawn->SetLocalPosition({0, kFloorTop + 8});
    m.StageSpawn = Ref<GameObject>(spawn);
    return stage;
}

// --------------------------------------------------------------------------------- panels

void BuildHome(GameObject* panels, MainUICtrl& m) {
    // The left column is anchored to the left edge and the right column to the right edge, each
    // 320 inwards, while logo and fighter plate hang from the centre. On a wider screen the
    // columns move apart and leave more of the stage visible between them.
    GameObject* home = StretchedPanel(panels, "HomeMenu");
    m.HomeMenu = Ref<GameObject>(home);
    Text* logo = Label(home, "Logo", "TUMBRIX 2", 140, {0.5f, 1}, {0, -200}, {760, 180}, Palette::Yellow, 12);
    logo->shadowOffset = {0, -12};
    Label(home, "Tagline", "WOBBLY CARTOON BOXING", 38, {0.5f, 1}, {0, -300}, {700, 56}, Color::white, 4);

    const Vec2 big{520, 180}, entry{520, 130};
    Button* quick = EntryButton(home, "button_QuickMatch", "QUICK MATCH", {0, 0.5f}, {320, 250}, big, Palette::Green,
                                "glove", false);
    OnClick(quick, [](M& c) { c.BTN_QuickMatch(); });
    Button* story = EntryButton(home, "button_StoryMode", "STORY", {0, 0.5f}, {320, 70}, entry, Palette::Blue, "book", false);
    // Story, missions and tournaments play the click sound in their own listeners, while the other
    // home buttons go straight to their method. Check this when moving a call, or a click may
    // sound twice or not at all.
    OnClick(story, [](M& c) {
        c.PlayButtonSound();
        c.BTN_Story();
    });
    // The controller keeps the button itself, not its badge or caption, so these have to be found
    // as children of the stored object.
    m.button_StoryMode = Ref<GameObject>(story->gameObject());
    Button* missions = EntryButton(home, "button_ChallengingMissions", "MISSIONS", {0, 0.5f}, {320, -100}, entry,
                                   m.LigthRedColor, "target", true);
    OnClick(missions, [](M& c) {
        c.PlayButtonSound();
        c.BTN_Missions();
    });
    m.button_ChallengingMissions = Ref<GameObject>(missions->gameObject());
    Button* leagues = EntryButton(home, "button_MasterLeagues", "TOURNAMENTS", {0, 0.5f}, {320, -270}, entry,
                                  m.LigthGoldColor, "trophy", true);
    OnClick(leagues, [](M& c) {
        c.PlayButtonSound();
        c.BTN_NetLeagues();
    });
    m.button_MasterLeagues = Ref<GameObject>(leagues->gameObject());

    struct Right {
        const char* name;
        const char* caption;
        Color colour;
        const char* icon;
        const char* soon;
        void (MainUICtrl::*fn)();
    };
    // Each row carries the controller method to call and the key under which its ribbon is stored.
    // A null key means no ribbon, as for the achievements. A new row also needs room in the
    // column, whose height is worked out below.
    const Right rights[] = {
        {"button_LootBoxes", "LOOT BOXES", Palette::Purple, "chest", "LootBoxesBadge", &MainUICtrl::BTN_LootBoxes},
        {"button_DailyRewards", "DAILY REWARDS", Palette::Orange, "gift", "DailyRewardsBadge", &MainUICtrl::BTN_DailyRewards},
        {"button_DailyQuests", "DAILY QUESTS", Color::RGB8(40, 190, 180), "list", "DailyQuestsBadge", &MainUICtrl::BTN_DailyQuests},
        {"button_Achievements", "ACHIEVEMENTS", Color::RGB8(240, 170, 30), "medal", nullptr, &MainUICtrl::BTN_Achievements},
    };
    // Entries are 130 high and step down by 165, which leaves gaps of 35. The four rows land at
    // 250, 85, -80 and -245.
    float y = 250;
    for (const Right& r : rights) {
        Button* b = EntryButton(home, r.name, r.caption, {1, 0.5f}, {-320, y}, entry, r.colour, r.icon, false);
        // The method pointer is copied out of the row because the table is a local that is gone by
        // the time the button is clicked; a captured reference to the row would dangle.
        auto fn = r.fn;
        OnClick(b, [fn](M& c) { (c.*fn)(); });
        if (r.soon) m.ComingSoon[r.soon] = Ref<GameObject>(SoonRibbon(b->gameObject(), {150, 56}));
        y -= 165;
    }
    Button* settings = TintedButton(home, "button_Settings", "", {0, 1}, {100, -100}, {130, 130}, Palette::Purple, 10);
    if (GameObject* l = settings->gameObject()->ChildAt(0)) l->SetActive(false);
    MakeImage(settings->gameObject(), "Icon", MenuArt::Icon("gear"), {0.5f, 0.5f}, {0, 5}, {96, 96})->raycastTarget = false;
    OnClick(settings, [](M& c) { c.BTN_Settings(); });

    // The player's fighter: a name plate under the stage light.
    Image* plate = MakeImage(home, "FighterPlate", PillSprite(Palette::Navy), {0.5f, 0}, {0, 70}, {560, 110});
    plate->type = ImageType::Sliced;
    GameObject* p = plate->gameObject();
    // The ring is an image of 140 and the portrait inside it is 118, so a yellow rim stays
    // visible. The portrait is a child of the ring and moves with it.
    Image* ring = MakeImage(p, "PortraitRing", Shapes::Circle(60, [] {
        ShapeStyle s;
        s.fill = Palette::Yellow;
        s.outline = 6;
        s.outlineColor = Palette::Navy;
        return s;
    }()), {0, 0.5f}, {62, 8}, {140, 140});
    ring->raycastTarget = false;
    // The portrait starts without a picture and the name below starts empty. Both are handed to
    // the controller as Refs because the chosen fighter is not known to this builder.
    m.HomePortrait = Ref<Image>(MakeImage(ring->gameObject(), "Portrait", Sprite{}, {0.5f, 0.5f}, {0, 0}, {118, 118}));
    Label(p, "Caption", "YOUR FIGHTER", 30, {0.5f, 0.5f}, {60, 26}, {380, 40}, Palette::Yellow, 0);
    m.HomeFighterName = Ref<Text>(Label(p, "Name", "", 48, {0.5f, 0.5f}, {60, -16}, {380, 60}, Color::white, 4));
}

// Builds the six mode cards. Five of them pass a game mode to the controller, while the last opens
// the leagues overlay and chooses no mode here.
void BuildModeSelect(GameObject* panels, MainUICtrl& m) {
    GameObject* panel = StretchedPanel(panels, "ModeSelectMenu");
    m.ModeSelectMenu = Ref<GameObject>(panel);
    Title(panel, "CHOOSE A MODE");
    struct Card {
        const char* name;
        const char* title;
        const char* text;
        Color colour;
        const char* icon;
        int mode;  // -1: the ladder
    };
    // The last number is cast straight to GameController::GameMode, so these values must follow
    // that enum's order; renumbering the enum without this table would start the wrong mode. The
    // tests for 3 and 4 below use the same numbers to place the ribbons.
    const Card cards[] = {
        {"button_Mode_Crazy", "CRAZY", "Land the most punches before the clock runs out", Palette::Orange, "clock", 0},
        {"button_Mode_Real", "REAL", "Lives and stamina: knock your rival down", Palette::Red, "heart", 1},
        {"button_Mode_Kick", "KICK", "Real rules, but you fight with kicks", Palette::Blue, "boot", 2},
        {"button_Mode_Trap", "TRAP", "Saws and spikes in the ring", Palette::Grey, "saw", 3},
        {"button_Mode_Soccer", "SOCCER", "Score goals with a giant ball", Palette::Green, "ball", 4},
        {"button_LeagueLadder", "LEAGUES", "Climb the ladder, win the trophy", Palette::Purple, "trophy", -1},
    };
    int i = 0;
    for (const Card& c : cards) {
        // Fills three columns and two rows from the running index. Soccer has index 4, so its
        // column is 4 % 3 = 1, which gives x 0, and it falls in the lower row at y -240. Cards of
        // 460 by 340 then keep gaps of 40 across and 30 down.
        const Vec2 pos{-500.0f + (i % 3) * 500.0f, i < 3 ? 130.0f : -240.0f};
        Image* img = MakeImage(panel, c.name, MenuArt::Card(), {0.5f, 0.5f}, pos, {460, 340}, c.colour);
        img->type = ImageType::Sliced;
        auto* b = img->gameObject()->AddComponent<Button>();
        // The Button is added by hand to a sliced card instead of coming from MakeButton, so it
        // has to be told which graphic takes its state colours.
        b->targetGraphic = img;
        b->disabledColor = Color::RGB8(140, 140, 150);  // solid: the stage does not show through
        GameObject* o = img->gameObject();
        MakeImage(o, "Icon", MenuArt::Icon(c.icon), {0.5f, 1}, {0, -96}, {150, 150})->raycastTarget = false;
        Label(o, "Label", c.title, 66, {0.5f, 0}, {0, 140}, {420, 84}, Color::white, 6);
        Text* t = Label(o, "Text", c.text, 28, {0.5f, 0}, {0, 58}, {400, 70}, Color::white, 3);
        t->wrap = true;
        // A mode of zero is a real mode, so the test must include it. The value is captured by
        // copy, because the loop variable and the table do not outlive this function.
        if (c.mode >= 0) {
            const auto mode = static_cast<Mode>(c.mode);
            OnClick(b, [mode](M& ctl) { ctl.BTN_SelectMode(mode); });
        } else {
            OnClick(b, [](M& ctl) { ctl.BTN_OpenLeagues(); });
        }
        // The ribbons are stored under their own keys, "Mode_Trap" and "Mode_Soccer", which differ
        // from the names of the card objects.
        if (c.mode == 3) m.ComingSoon["Mode_Trap"] = Ref<GameObject>(SoonRibbon(o, {260, 66}));
        if (c.mode == 4) m.ComingSoon["Mode_Soccer"] = Ref<GameObject>(SoonRibbon(o, {260, 66}));
        ++i;
    }
}

// Makes just the page and its title and leaves the content to BoxerPages. BoxerMenu is set before
// BuildPanel runs, so the page can already be reached through the controller there.
void BuildBoxerPage(GameObject* panels, MainUICtrl& m) {
    GameObject* panel = StretchedPanel(panels, "BoxerMenu");
    m.BoxerMenu = Ref<GameObject>(panel);
    Title(panel, "CHOOSE YOUR FIGHTER");
    BoxerPages::BuildPanel(panel, m);
}

// The page name doubles as the key of its placeholder card in ComingSoon, so renaming a page
// renames the key too. Assigning the returned page to a controller field is left to the caller.
GameObject* ProgressionPanel(GameObject* panels, const std::string& name, const std::string& title, const std::string& soon,
                             MainUICtrl& m) {
    GameObject* panel = StretchedPanel(panels, name);
    Title(panel, title);
    m.ComingSoon[name] = Ref<GameObject>(SoonCard(panel, soon));
    return panel;
}

// ------------------------------------------------------------------------------- overlays

void BuildShop(GameObject* layer, MainUICtrl& m) {
    // Builds the balances, a row of four offers and a slot for the cooldown panel. Two offers are
    // shortcuts to other pages and two are rewarded buttons; the premium flag decides which half
    // of the loop builds the card.
    GameObject* root = OverlayRoot(layer, "ShopOverlay", {1560, 820}, "SHOP", Palette::Green);
    m.ShopOverlay = Ref<GameObject>(root);
    GameObject* card = root->ChildAt(1);
    CloseButton(card, [](M& c) {
        c.PlayButtonSound();
        c.CloseOverlay(c.ShopOverlay);
    });
    // The balances.
    for (int i = 0; i < 2; ++i) {
        // Index 0 is coins and index 1 is diamonds. The top bar fills BalanceLabels in the same
        // order, and the two arrays have to keep agreeing.
        Image* pill = MakeImage(card, i ? "Diamonds" : "Coins", PillSprite(Palette::Navy), {0.5f, 1}, {i ? 190.0f : -190.0f, -170},
                                {330, 84});
        pill->type = ImageType::Sliced;
        MakeImage(pill->gameObject(), "Icon", i ? DiamondSprite() : CoinSprite(), {0, 0.5f}, {46, 2}, {74, 74});
        m.ShopBalanceLabels[static_cast<size_t>(i)] =
            Ref<Text>(Label(pill->gameObject(), "Value", "0", 50, {0.5f, 0.5f}, {30, 2}, {220, 70}, Color::white, 4));
    }
    // The scroll view's layout group places the cards, so their own positions are zero. Four cards
    // of 320 with three gaps of 30 need 1370 before any padding, which fits the 1440 wide view; a
    // fifth would need scrolling.
    ScrollRect* list = ScrollView(card, "Offers", {0.5f, 0.5f}, {0, -90}, {1440, 470}, true, false);
    GameObject* content = list->content->gameObject();
    if (auto* lg = content->GetComponent<LayoutGroup>()) lg->spacing = 30;
    struct Offer {
        const char* name;
        const char* title;
        const char* icon;
        Color colour;
        bool premium;
    };
    // The order counts, not just the content: the loop takes index 0 as the loot box shortcut and
    // index 2 as the coin reward. Inserting or moving an offer means changing those two tests.
    const Offer offers[] = {
        {"FreeLootBox", "FREE LOOT BOX", "chest", Palette::Purple, false},
        {"DailyReward", "DAILY REWARD", "gift", Palette::Orange, false},
        {"button_RewardCoins", "+150 COINS", "", Palette::Yellow, true},
        {"button_RewardDiamonds", "+5 DIAMONDS", "", Palette::Blue, true},
    };
    int i = 0;
    for (const Offer& o : offers) {
        Image* c = MakeImage(content, std::string("Offer") + std::to_string(i), MenuArt::Card(), {0, 0.5f}, {0, 0}, {320, 440}, o.colour);
        c->type = ImageType::Sliced;
        GameObject* co = c->gameObject();
        Label(co, "Title", o.title, 44, {0.5f, 1}, {0, -60}, {290, 70}, Color::white, 5);
        if (o.premium) {
            const bool coins = i == 2;
            MakeImage(co, "Icon", coins ? CoinSprite() : DiamondSprite(), {0.5f, 0.5f}, {0, 20}, {170, 170});
            Button* b = TintedButton(co, o.name, "WATCH", {0.5f, 0}, {0, 80}, {260, 110}, Palette::Purple, 44);
            if (GameObject* l = b->gameObject()->ChildAt(0)) RectOf(l)->Stretch(76, 14, 14, 10);
            MakeImage(b->gameObject(), "Video", MenuArt::Icon("video"), {0, 0.5f}, {48, 4}, {60, 60})->raycastTarget = false;
            // The button starts disabled and its Ref is passed to the PremiumButtonCTRL beside it,
            // so it cannot be pressed before something enables it.
            b->interactable = false;
            auto* premium = b->gameObject()->AddComponent<PremiumButtonCTRL>();
            premium->CurrentButton = Ref<Button>(b);
            premium->CurrentRewardedType = coins ? PremiumButtonCTRL::RewardedType::rewarded_add_balance_coins
                                                 : PremiumButtonCTRL::RewardedType::rewarded_add_balance_diamonds;
            // The amount is read from the controller when the button is clicked, while "+150
            // COINS" and "+5 DIAMONDS" are fixed captions in the table. Changing an amount means
            // changing its caption as well.
            if (coins) OnClick(b, [](M& ctl) { ctl.RequestRewardCoins(ctl.RewardCoinsAmount); });
            else OnClick(b, [](M& ctl) { ctl.RequestRewardDiamonds(ctl.RewardDiamondsAmount); });
        } else {
            MakeImage(co, "Icon", MenuArt::Icon(o.icon), {0.5f, 0.5f}, {0, 20}, {170, 170})->raycastTarget = false;
            // A shortcut to the loot boxes or the daily rewards, once they are in the game.
            c->raycastTarget = true;
            auto* shortcut = co->AddComponent<Button>();
            shortcut->targetGraphic = c;
            // White leaves the card's own colour untouched while the shortcut is disabled, so the
            // offer is marked by its SOON pill and not by a faded card.
            shortcut->disabledColor = Color::white;
            shortcut->interactable = false;
            // Replaces the numbered name given above. The object that was "Offer0" becomes
            // "button_ShopFreeLootBox", so the shortcuts must be looked up by the new name.
            co->SetName(std::string("button_Shop") + o.name);
            const bool box = i == 0;
            OnClick(shortcut, [box](M& ctl) {
                // The shop is closed first, so the page that opens next does not share the screen
                // with it.
                ctl.CloseOverlay(ctl.ShopOverlay);
                if (box) ctl.BTN_LootBoxes();
                else ctl.BTN_DailyRewards();
            });
            Image* soon = MakeImage(co, "Soon", PillSprite(Palette::Navy), {0.5f, 0}, {0, 80}, {240, 90});
            soon->type = ImageType::Sliced;
            Label(soon->gameObject(), "Text", "SOON", 50, {0.5f, 0.5f}, {0, 2}, {200, 70}, Palette::Yellow, 0);
            // The keys come out as "ShopFreeLootBox" and "ShopDailyReward". Clearing the pill and
            // enabling the shortcut are separate steps, since the button is not tied to it.
            m.ComingSoon[std::string("Shop") + o.name] = Ref<GameObject>(soon->gameObject());
        }
        ++i;
    }
    // The slot is created even when no hook is set, in which case it stays empty and shows
    // nothing.
    GameObject* slot = Element(card, "CooldownSlot", {0.5f, 0}, {0, 40}, {1200, 60});
    if (MenuHooks::BuildShopCooldownPanel) MenuHooks::BuildShopCooldownPanel(slot);
}

// Builds the list with starting values; AchievementsContent gives the controller the parent of the
// rows so that it can bring them up to date.
void BuildAchievements(GameObject* layer, MainUICtrl& m) {
    GameObject* root = OverlayRoot(layer, "AchievmentsOverlay", {1560, 960}, "ACHIEVEMENTS", Color::RGB8(220, 140, 20));
    m.AchievmentsOverlay = Ref<GameObject>(root);
    GameObject* card = root->ChildAt(1);
    CloseButton(card, [](M& c) {
        c.PlayButtonSound();
        c.CloseOverlay(c.AchievmentsOverlay);
    });
    // Index 0 is the locked picture and index 1 the unlocked one, so a bool can choose between
    // them. Both must be set before the rows are built, because each row's Status image starts
    // from index 0.
    m.boolImages[0] = Shapes::Painted("menu-ach-locked", 110, 110, {}, [](ShapeBaker& b) {
        // A medal still to win: a white disc with its star cut in (tinted by the list).
        ShapeStyle disc;
        disc.fill = Color::white;
        disc.outline = 6;
        disc.outlineColor = Color::RGB8(20, 60, 90);
        b.Circle({55, 55}, 48, disc);
        ShapeStyle star;
        star.fill = Color::RGB8(120, 170, 200);
        std::vector<Vec2> pts;
        for (int i = 0; i < 10; ++i) {
            // Ten points, 0.6283 radians or 36 degrees apart, alternate between radius 30 and 13
            // and so draw a five-pointed star. The first angle is -90 degrees, which puts the
            // first tip at (55, 27). The star's centre is 57 and the disc's 55, a shift of 2.
            const float a = -1.5708f + i * 0.6283f, r = i % 2 ? 13.0f : 30.0f;
            pts.push_back({55 + r * std::cos(a), 57 + r * std::sin(a)});
        }
        b.Polygon(pts, star);
    });
    m.boolImages[1] = Shapes::Star(48, 22, [] {
        ShapeStyle s;
        s.fill = Palette::Yellow;
        s.gradient = GradientKind::Vertical;
        s.fill2 = Color::RGB8(240, 150, 20);
        s.outline = 6;
        s.outlineColor = Palette::Navy;
        return s;
    }());
    ScrollRect* list = ScrollView(card, "List", {0.5f, 0.5f}, {0, -50}, {1460, 820}, false, false);
    GameObject* content = list->content->gameObject();
    m.AchievementsContent = Ref<GameObject>(content);
    // The index counts from 0 for the icon and the target, while the object name and the visible
    // number count from 1: index 0 is "Row1" and shows 1. The number of rows is fixed here, so
    // more achievements need a larger bound.
    for (int row = 0; row < 20; ++row) {
        Image* r = MakeImage(content, "Row" + std::to_string(row + 1), PanelSprite(Color::white, Color::RGB8(200, 200, 214)),
                             {0.5f, 1}, {0, 0}, {1400, 130});
        r->type = ImageType::Sliced;
        // The row's background takes the pointer, so a drag that starts on a row has something to
        // hit, while the pictures lying on it have raycasts switched off.
        r->raycastTarget = true;
        GameObject* o = r->gameObject();
        Image* num = MakeImage(o, "NumberBack", Shapes::Circle(40, [] {
            ShapeStyle s;
            s.fill = Palette::Navy;
            return s;
        }()), {0, 0.5f}, {56, 0}, {70, 70});
        num->raycastTarget = false;
        Label(o, "Number", std::to_string(row + 1), 36, {0, 0.5f}, {56, 2}, {70, 60}, Color::white, 0);
        // The achievement's own medal, with the unlocked star or the locked ring at its corner.
        Image* icon = MakeImage(o, "Icon", AchievementIcons::Icon(row), {0, 0.5f}, {168, 4}, {118, 118});
        icon->preserveAspect = true;
        icon->raycastTarget = false;
        MakeImage(o, "Status", m.boolImages[0], {0, 0.5f}, {214, -34}, {52, 52})->raycastTarget = false;
        Label(o, "Title", "ACHIEVEMENT " + std::to_string(row + 1), 46, {0, 0.5f}, {620, 22}, {720, 60}, Palette::Navy, 0,
              TextAnchor::MiddleLeft);
        Label(o, "Description", "", 30, {0, 0.5f}, {620, -26}, {720, 44}, Color::RGB8(90, 96, 130), 0, TextAnchor::MiddleLeft);
        Image* pill = MakeImage(o, "ProgressBack", PillSprite(Palette::Navy), {1, 0.5f}, {-230, 0}, {260, 80});
        pill->type = ImageType::Sliced;
        pill->raycastTarget = false;
        Label(o, "Progress", std::to_string(AchievementTarget(row)), 44, {1, 0.5f}, {-290, 2}, {120, 60}, Palette::Yellow, 0,
              TextAnchor::MiddleRight);
        Label(o, "Target", "/" + std::to_string(AchievementTarget(row)), 44, {1, 0.5f}, {-170, 2}, {120, 60}, Color::white, 0,
              TextAnchor::MiddleLeft);
        MakeImage(o, "Lock", MenuArt::Icon("lock"), {1, 0.5f}, {-50, 0}, {80, 80})->raycastTarget = false;
    }
}

// The caption is used as the object's name as well as its text, so rewording a row also changes
// how it is found. The height is measured from the top of the content, hence the negative values
// passed in.
GameObject* SettingsRow(GameObject* content, const std::string& caption, const std::string& icon, float y) {
    GameObject* row = Element(content, caption, {0.5f, 1}, {0, y}, {820, 110});
    MakeImage(row, "Icon", MenuArt::Icon(icon), {0, 0.5f}, {60, 0}, {84, 84})->color = Palette::Navy;
    Label(row, "Label", caption, 50, {0, 0.5f}, {330, 2}, {420, 80}, Palette::Navy, 0, TextAnchor::MiddleLeft);
    return row;
}

// Builds its root by hand instead of through OverlayRoot, but must keep the same shape: the
// overlay tag, a CanvasGroup, the backdrop as child 0 and the window as child 1, which the shared
// animation scales. A change to OverlayRoot has to be repeated here.
void BuildSettings(GameObject* layer, MainUICtrl& m) {
    GameObject* root = GameObject::Create("OverlaySettings", layer);
    RectOf(root)->Stretch();
    root->SetTag("OverlayUI");
    root->AddComponent<CanvasGroup>();
    root->AddComponent<Animator>()->controller = OverlayAnimation();
    Image* dim = MakeImage(root, "Backdrop", Sprite{}, {0.5f, 0.5f}, {0, 0}, {10, 10}, Color(0.04f, 0.05f, 0.12f, 0.7f));
    RectOf(dim->gameObject())->Stretch();
    GameObject* window = Panel(root, "Window", {0.5f, 0.5f}, {0, -20}, {980, 860}, Palette::Cream, Palette::Navy);
    // The window has an Animator of its own besides the one on the root. It is driven by the
    // "open" and "close" triggers, separately from the root's fade.
    auto* anim = window->AddComponent<Animator>();
    {
        auto c = std::make_shared<AnimatorController>();
        auto open = AnimationClip::Make("Open", 16, 60, ClipEnd::Hold);
        open->KeyScale("", 0, {0.7f, 0.7f}, Ease::OutBack).KeyScale("", 16, {1, 1});
        auto close = AnimationClip::Make("Close", 16, 60, ClipEnd::Hold);
        close->KeyScale("", 0, {1, 1}).KeyScale("", 16, {0.7f, 0.7f});
        c->AddState("Open", open);
        c->AddState("Close", close);
        c->AddParameter("open", ParamType::Trigger);
        c->AddParameter("close", ParamType::Trigger);
        // Transitions from any state let a trigger take effect in the middle of the other clip, so
        // a quick second press turns the window round. Both clips hold their last key: a closed
        // window stays at scale 0.7 until "open" is set again.
        c->AddAnyStateTransition("Open").When("open");
        c->AddAnyStateTransition("Close").When("close");
        anim->controller = c;
    }
    Image* band = MakeImage(window, "TitleBand", PillSprite(Palette::Purple), {0.5f, 1}, {0, 0}, {620, 120});
    band->type = ImageType::Sliced;
    Label(band->gameObject(), "Title", "SETTINGS", 66, {0.5f, 0.5f}, {0, 4}, {580, 104}, Color::white, 6);
    CloseButton(window, [](M& c) { c.BTN_Settings(); });
    GameObject* content = Element(window, "Content", {0.5f, 0.5f}, {0, 0}, {980, 860});
    struct Row {
        const char* caption;
        const char* icon;
        const char* name;
        void (MainUICtrl::*fn)();
    };
    // The order fixes the indices in SettingsSwitches: music 0, sound 1, vibration 2, screenshots
    // 3. New rows also need a higher loop bound and more room below.
    const Row rows[] = {{"MUSIC", "music", "button_Music", &MainUICtrl::BTN_MusicOnOff},
                        {"SOUND", "sound", "button_Sound", &MainUICtrl::BTN_SoundOnOff},
                        {"VIBRATION", "vibration", "button_Vibration", &MainUICtrl::BTN_VibrationsOnOff},
                        {"SCREENSHOTS", "camera", "button_Screenshots", &MainUICtrl::BTN_ScreenShotsOnOff}};
    // The switches sit at -150, -270, -390 and -510, which leaves -630 for the controls row. A
    // further step of 150 puts the clear button at -780; it is 110 high and ends at -835, 25 above
    // the bottom of the 860 high window.
    float y = -150;
    for (int i = 0; i < 4; ++i) {
        GameObject* row = SettingsRow(content, rows[i].caption, rows[i].icon, y);
        // The switch is created in the on position whatever the saved setting is, so the
        // controller has to set the real state through SettingsSwitches.
        Switch* sw = MakeSwitch(row, rows[i].name, {1, 0.5f}, {-110, 0}, true);
        auto fn = rows[i].fn;
        // The new value is dropped because the controller's methods take no argument and work from
        // their own state. The switch and that state must therefore be in step before the user
        // touches it.
        sw->onValueChanged.AddListener([fn](bool) {
            if (MainUICtrl* c = MainUICtrl::instance) (c->*fn)();
        });
        m.SettingsSwitches[static_cast<size_t>(i)] = Ref<GameObject>(sw->gameObject());
        y -= 120;
    }
    GameObject* controls = SettingsRow(content, "CONTROLS", "controls", y);
    Button* open = TintedButton(controls, "button_Controls", "CHOOSE", {1, 0.5f}, {-140, 0}, {240, 96}, Palette::Blue, 40);
    // The settings stay open underneath. The controls overlay is built after them and is drawn
    // above, so closing it leads back here.
    OnClick(open, [](M& c) {
        c.PlayButtonSound();
        c.OpenOverlay(c.ControlsOverlay);
        c.BTN_TOGGLE_ShowCtrlSet(1);
    });
    y -= 150;
    Button* wipe = TintedButton(content, "button_DeleteAllSaves", "CLEAR TIMERS & HINTS", {0.5f, 1}, {0, y}, {720, 110},
                                Palette::Red, 44);
    if (GameObject* l = wipe->gameObject()->ChildAt(0)) RectOf(l)->Stretch(100, 14, 24, 10);
    MakeImage(wipe->gameObject(), "Icon", MenuArt::Icon("trash"), {0, 0.5f}, {60, 4}, {74, 74})->raycastTarget = false;
    // This only asks. The clearing itself hangs on the button of the confirm overlay, so a slip of
    // the finger here costs nothing.
    OnClick(wipe, [](M& c) { c.BTN_AskDeleteAllSaves(); });
    root->SetActive(false);
    m.OverlaySettings = Ref<GameObject>(root);
}

// A picture of a layout: a dark screen with one or four buttons.
void LayoutPicture(GameObject* parent, bool four) {
    // Each option card gets a small mock-up whose parts are plain images with raycasts off, so a
    // tap on the picture still presses the card beneath.
    GameObject* screen = Panel(parent, "Picture", {0.5f, 1}, {0, -200}, {400, 220}, Color::RGB8(60, 70, 110), Palette::Navy);
    for (Image* i : {MakeImage(screen, "Fighter", MenuArt::Icon("glove"), {0.5f, 0.5f}, {0, 26}, {90, 90})}) i->raycastTarget = false;
    auto button = [screen](Vec2 at, Color c) {
        Image* b = MakeImage(screen, "Button", ButtonSprite(c), {0.5f, 0}, at, {66, 66});
        b->type = ImageType::Sliced;
        b->raycastTarget = false;
    };
    // Four buttons are drawn as two pairs, 75 apart within a pair and 150 between the inner ones,
    // like a left and a right thumb. The other layout shows a pale strip with one button in its
    // middle.
    if (four) {
        button({-150, 50}, Palette::Blue);
        button({-75, 50}, Palette::Blue);
        button({75, 50}, Palette::Green);
        button({150, 50}, Palette::Red);
    } else {
        Image* half = MakeImage(screen, "Halves", Sprite{}, {0.5f, 0}, {0, 50}, {360, 70}, Color(1, 1, 1, 0.15f));
        half->raycastTarget = false;
        button({0, 50}, Palette::Red);
    }
}

// Index 0 is the one-button layout and index 1 the four-button layout, in ControlsMarks too. Both
// ticks are visible when built, so one has to be hidden when the current choice is applied.
// Choosing a layout does not close the overlay from here.
void BuildControls(GameObject* layer, MainUICtrl& m) {
    GameObject* root = OverlayRoot(layer, "ControlsOverlay", {1200, 760}, "CONTROLS", Palette::Blue);
    m.ControlsOverlay = Ref<GameObject>(root);
    GameObject* card = root->ChildAt(1);
    CloseButton(card, [](M& c) {
        c.PlayButtonSound();
        c.CloseOverlay(c.ControlsOverlay);
    });
    for (int i = 0; i < 2; ++i) {
        const bool four = i == 1;
        Image* opt = MakeImage(card, four ? "button_FourButtons" : "button_OneButton", MenuArt::Card(), {0.5f, 0.5f},
                               {four ? 270.0f : -270.0f, -40}, {480, 520}, four ? Palette::Purple : Palette::Orange);
        opt->type = ImageType::Sliced;
        auto* b = opt->gameObject()->AddComponent<Button>();
        b->targetGraphic = opt;
        LayoutPicture(opt->gameObject(), four);
        Label(opt->gameObject(), "Label", four ? "FOUR BUTTONS" : "ONE BUTTON", 52, {0.5f, 0}, {0, 150}, {440, 70},
              Color::white, 5);
        Text* t = Label(opt->gameObject(), "Text", four ? "Lean, jump and punch on their own buttons" : "Tap one side to lean, the other to punch",
                        28, {0.5f, 0}, {0, 86}, {420, 64}, Color::white, 3);
        t->wrap = true;
        Image* mark = MakeImage(opt->gameObject(), "Selected", MenuArt::Icon("tick"), {1, 1}, {-40, -40}, {120, 120});
        mark->raycastTarget = false;
        m.ControlsMarks[static_cast<size_t>(i)] = Ref<GameObject>(mark->gameObject());
        OnClick(b, [four](M& c) { c.BTN_SwitchControls(four); });
    }
}

void BuildDeleteConfirm(GameObject* layer, MainUICtrl& m) {
    GameObject* root = OverlayRoot(layer, "DeleteConfirmOverlay", {1000, 560}, "CLEAR?", Palette::Red);
    m.DeleteConfirmOverlay = Ref<GameObject>(root);
    GameObject* card = root->ChildAt(1);
    Text* q = Label(card, "Question", "Clear all timers, counters and hints? Your coins, boxers and progress stay.", 44,
                    {0.5f, 0.5f}, {0, 40}, {840, 200}, Palette::Navy, 0);
    q->wrap = true;
    // The confirming button lacks the "X" tag, so whatever looks for closers finds CANCEL and
    // never clears anything by accident.
    Button* yes = TintedButton(card, "button_ConfirmDelete", "CLEAR", {0.5f, 0}, {-200, 100}, {320, 120}, Palette::Red, 54);
    OnClick(yes, [](M& c) { c.BTN_DeleteAllSaves(); });
    Button* no = TintedButton(card, "button_Close", "CANCEL", {0.5f, 0}, {200, 100}, {320, 120}, Palette::Green, 54);
    no->gameObject()->SetTag("X");
    OnClick(no, [](M& c) {
        c.PlayButtonSound();
        c.CloseOverlay(c.DeleteConfirmOverlay);
    });
}

// Builds a complete overlay whose content is the coming-soon card. Its caller decides where the
// result is kept, so the overlay must be able to close without knowing a controller field.
GameObject* SoonOverlay(GameObject* layer, const std::string& name, const std::string& title, const std::string& text) {
    GameObject* root = OverlayRoot(layer, name, {1000, 600}, title, Palette::Purple);
    GameObject* card = root->ChildAt(1);
    // The inner card's own background is made transparent, because the overlay's card already
    // frames it; ribbon, icon and text remain. This relies on Panel putting an Image on the object
    // it returns.
    SoonCard(card, text, {0, -50})->GetComponent<Image>()->color = Color(1, 1, 1, 0);
    Ref<GameObject> self(root);
    Button* close = CloseButton(card, [](M&) {});
    // CloseButton's action receives just the controller, which has no fixed field for this
    // overlay. The empty action is removed and replaced by a listener that carries a Ref to the
    // overlay itself.
    close->onClick.RemoveAllListeners();
    close->onClick.AddListener([self] {
        if (MainUICtrl* c = MainUICtrl::instance) {
            c->PlayButtonSound();
            c->CloseOverlay(self);
        }
    });
    return root;
}

// One root holds two panes for two messages, and both are active when built, so whoever opens it
// must show one and hide the other. The panes are children 1 and 2 after the backdrop. The shared
// animation scales child 1, so the leave question fades in without the pop.
void BuildNetLeaguesMessage(GameObject* layer, MainUICtrl& m) {
    GameObject* root = GameObject::Create("OverlayNetLeaguesMSG", layer);
    RectOf(root)->Stretch();
    root->SetTag("OverlayUI");
    root->AddComponent<CanvasGroup>();
    root->AddComponent<Animator>()->controller = OverlayAnimation();
    Image* dim = MakeImage(root, "Backdrop", Sprite{}, {0.5f, 0.5f}, {0, 0}, {10, 10}, Color(0.04f, 0.05f, 0.12f, 0.7f));
    RectOf(dim->gameObject())->Stretch();
    // Pane 0: the coins do not cover the fee.
    GameObject* p0 = Panel(root, "NotEnoughCoins", {0.5f, 0.5f}, {0, 0}, {980, 520});
    Label(p0, "Title", "NOT ENOUGH COINS", 64, {0.5f, 1}, {0, -80}, {860, 90}, Palette::Red, 0);
    Label(p0, "Text", "The entry fee needs more coins. Win quick matches to earn them!", 40, {0.5f, 0.5f}, {0, 10},
          {820, 160}, Palette::Navy, 0)->wrap = true;
    Button* ok = TintedButton(p0, "button_Close", "OK", {0.5f, 0}, {0, 90}, {300, 120}, Palette::Green, 56);
    ok->gameObject()->SetTag("X");
    OnClick(ok, [](M& c) {
        c.PlayButtonSound();
        c.CloseOverlay(c.OverlayNetLeaguesMSG);
    });
    // Pane 1: leave the tournament?
    GameObject* p1 = Panel(root, "LeaveQuestion", {0.5f, 0.5f}, {0, 0}, {980, 560});
    Label(p1, "Title", "LEAVE THE", 56, {0.5f, 1}, {0, -80}, {860, 80}, Palette::Navy, 0);
    // Kept as a Ref so that the league's name can replace the stock wording before the pane is
    // shown.
    m.LeaveLeagueQuestion = Ref<Text>(Label(p1, "Question", "LEAGUE?", 72, {0.5f, 1}, {0, -170}, {860, 100}, Palette::Red, 0));
    Label(p1, "Text", "Your entry fee is paid back.", 36, {0.5f, 0.5f}, {0, -10}, {820, 60}, Palette::Navy, 0);
    Button* leave = TintedButton(p1, "button_NetLeagueLeave", "LEAVE", {0.5f, 0}, {-200, 90}, {320, 120}, Palette::Red, 56);
    OnClick(leave, [](M& c) { c.BTN_NetLeagueLeave(); });
    // Both panes contain a "button_Close", so a search by name from the root is ambiguous; search
    // within the pane instead.
    Button* stay = TintedButton(p1, "button_Close", "STAY", {0.5f, 0}, {200, 90}, {320, 120}, Palette::Green, 56);
    stay->gameObject()->SetTag("X");
    OnClick(stay, [](M& c) {
        c.PlayButtonSound();
        c.CloseOverlay(c.OverlayNetLeaguesMSG);
    });
    root->SetActive(false);
    m.OverlayNetLeaguesMSG = Ref<GameObject>(root);
}

void BuildUnclaimed(GameObject* layer, MainUICtrl& m) {
    GameObject* root = OverlayRoot(layer, "UnclaimedOverlay", {1000, 700}, "YOUR PRIZE", Palette::Purple);
    m.UnclaimedOverlay = Ref<GameObject>(root);
    GameObject* card = root->ChildAt(1);
    // The two box pictures lie on the same spot and both start visible, with the epic one in
    // front. The one that does not match the waiting prize has to be hidden before the overlay
    // opens.
    GameObject* boxes = Element(card, "Boxes", {0.5f, 0.5f}, {0, 50}, {300, 300});
    MakeImage(boxes, "SimpleBox", LootBoxArt::SimpleBox(), {0.5f, 0.5f}, {0, 0}, {280, 280});
    MakeImage(boxes, "EpicBox", LootBoxArt::EpicBox(), {0.5f, 0.5f}, {0, 0}, {300, 300});
    Label(card, "Text", "A prize box is still waiting for you!", 40, {0.5f, 0}, {0, 210}, {860, 60}, Palette::Navy, 0);
    Button* claim = TintedButton(card, "button_ClaimUnclaimedPrize", "CLAIM", {0.5f, 0}, {0, 90}, {360, 130}, Palette::Green, 60);
    // There is no separate close button, so the claim button carries the closer's tag: closing
    // this overlay by way of its tagged button claims the prize.
    claim->gameObject()->SetTag("X");
    OnClick(claim, [](M& c) { c.BTN_ClaimUnclaimedPrize(); });
}

void BuildMessageBox(GameObject* layer, MainUICtrl& m) {
    // The empty title skips the standard band, and a narrower one of 460 is added below. Its
    // caption is a child of the card and not of the band, unlike in the other overlays.
    GameObject* root = OverlayRoot(layer, "OverlayOopsMessage", {900, 540}, "", Palette::Navy);
    m.OverlayOopsMessage = Ref<GameObject>(root);
    GameObject* card = root->ChildAt(1);
    Image* band = MakeImage(card, "TitleBand", PillSprite(Palette::Navy), {0.5f, 1}, {0, 0}, {460, 110});
    band->type = ImageType::Sliced;
    Label(card, "Title", "Great!", 72, {0.5f, 1}, {0, 2}, {420, 100}, Color::white, 6);
    Text* body = Label(card, "Message", "", 46, {0.5f, 0.5f}, {0, 10}, {760, 230}, m.LigthBlueColor, 0);
    body->wrap = true;
    m.OopsMsgText = Ref<Text>(body);
    Button* ok = TintedButton(card, "button_Close", "OK", {0.5f, 0}, {0, 86}, {300, 120}, Palette::Green, 62);
    ok->gameObject()->SetTag("X");
    OnClick(ok, [](M& c) {
        c.PlayButtonSound();
        c.CloseOverlay(c.OverlayOopsMessage);
    });
}

// The curtains: the VS curtain that closes over the menu before the match, and the second half of
// the wipe from the arena, which opens over the menu.
void BuildCurtains(GameObject* layer, MainUICtrl& m) {
    // Neither curtain is hidden here; their starting state is up to Curtains. They carry the
    // overlay tag like the other overlays, so code that walks over that tag meets them too.
    GameObject* curtain = Curtains::BuildVS(layer, "TransitionUI", Curtains::Kind::Closing);
    curtain->SetTag("OverlayUI");
    m.TransitionUI = Ref<GameObject>(curtain);
    GameObject* wipe = Curtains::BuildWipe(layer, "TransitionUI_TRX2", Curtains::Kind::Opening);
    wipe->SetTag("OverlayUI");
    m.TransitionUI_TRX2 = Ref<GameObject>(wipe);
}

void BuildTopBar(GameObject* canvas, MainUICtrl& m) {
    // The bar hangs on the canvas and not on a page, so it does not fade or hide with one. It is
    // created after the pages and before the overlay layer, which puts it above the former and
    // below the latter.
    GameObject* bar = Element(canvas, "CoinsAndDiamondsBalance", {1, 1}, {-300, -95}, {580, 110});
    m.CoinsAndDiamondsBalance = Ref<GameObject>(bar);
    for (int i = 0; i < 2; ++i) {
        // The coin pill is wider because its numbers grow longer. It spans 5 to 245 of the bar and
        // the diamonds span 260 to 450, which leaves the right end for the shop button at 540.
        Image* pill = MakeImage(bar, i ? "Diamonds" : "Coins", PillSprite(Palette::Navy), {0, 0.5f}, {i ? 355.0f : 125.0f, 0},
                                {i ? 190.0f : 240.0f, 84});
        pill->type = ImageType::Sliced;
        MakeImage(pill->gameObject(), "Icon", i ? DiamondSprite() : CoinSprite(), {0, 0.5f}, {14, 2}, {86, 86});
        m.BalanceLabels[static_cast<size_t>(i)] =
            Ref<Text>(Label(pill->gameObject(), "Value", "0", 46, {0.5f, 0.5f}, {24, 2}, {i ? 120.0f : 160.0f, 64},
                            Color::white, 4));
    }
    Button* shop = TintedButton(bar, "button_Shop", "", {1, 0.5f}, {-40, 0}, {96, 96}, Palette::Green, 10);
    if (GameObject* l = shop->gameObject()->ChildAt(0)) l->SetActive(false);
    MakeImage(shop->gameObject(), "Icon", MenuArt::Icon("plus"), {0.5f, 0.5f}, {0, 4}, {62, 62})->raycastTarget = false;
    OnClick(shop, [](M& c) { c.BTN_Shop(); });

    Button* back = TintedButton(canvas, "button_Back", "", {0, 1}, {100, -100}, {130, 130}, Palette::Purple, 10);
    if (GameObject* l = back->gameObject()->ChildAt(0)) l->SetActive(false);
    MakeImage(back->gameObject(), "Icon", MenuArt::Icon("back"), {0.5f, 0.5f}, {0, 5}, {90, 90})->raycastTarget = false;
    OnClick(back, [](M& c) { c.BTN_Home(); });
    // Hidden at first because the button leads to the home page, where it has no use; the
    // controller shows it through BackButton.
    back->gameObject()->SetActive(false);
    m.BackButton = Ref<GameObject>(back->gameObject());
}
}  // namespace

// Runs when the scene is loaded and creates it from nothing. The sequence of calls matters twice
// over: it fills the controller before it wakes, and it settles what is drawn on top.
void BuildMainScene() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetLocalPosition({0, 23});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 20;
    cam->backgroundColor = Color::RGB8(20, 14, 52);

    GameObject* ctrlObj = GameObject::Create("MainUI");
    ctrlObj->SetTag("MainUI");
    // Kept inactive until the last line, so the controller's start-up methods do not run while its
    // Refs are still empty. Values the builders read from it, such as LigthRedColor, must
    // therefore be set on construction and not in Awake.
    ctrlObj->SetActive(false);
    auto* m = ctrlObj->AddComponent<MainUICtrl>();
    BuildStage(*m);

    GameObject* canvas = MakeCanvas("Menu Canvas", 0, 0);
    GameObject* panels = Element(canvas, "Panels", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    RectOf(panels)->Stretch();
    BuildHome(panels, *m);
    BuildModeSelect(panels, *m);
    // Each page's placeholder card lands in ComingSoon under the page's name, while the page
    // itself goes into its own field.
    m->StoryMenu = Ref<GameObject>(ProgressionPanel(panels, "StoryMenu", "STORY", "Forty fights in eight chapters, with a boss at the end of each.", *m));
    m->MissionsMenu = Ref<GameObject>(ProgressionPanel(panels, "MissionsMenu", "MISSIONS", "Five fresh challenges every five hours.", *m));
    m->NetLeaguesMenu = Ref<GameObject>(ProgressionPanel(panels, "NetLeaguesMenu", "TOURNAMENTS", "Eight boxers, one bracket, one trophy.", *m));
    m->NetLeaguesTableMenu = Ref<GameObject>(ProgressionPanel(panels, "NetLeaguesTableMenu", "LEAGUE TABLE", "The bracket of your tournament.", *m));
    BuildBoxerPage(panels, *m);
    BuildTopBar(canvas, *m);

    // Overlays, bottom to top: what is drawn on top closes first.
    GameObject* layer = Element(canvas, "Overlays", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    RectOf(layer)->Stretch();
    BuildShop(layer, *m);
    BuildAchievements(layer, *m);
    BuildSettings(layer, *m);
    BuildControls(layer, *m);
    BuildDeleteConfirm(layer, *m);
    {
        GameObject* leagues = OverlayRoot(layer, "LeaguesMenu", {1400, 760}, "LEAGUES", Palette::Purple);
        GameObject* card = leagues->ChildAt(1);
        m->ComingSoon["LeaguesMenu"] = Ref<GameObject>(SoonCard(card, "Climb the ladder of leagues and win the trophy boxers."));
        // LeaguesMenu is still unset at this point. That is fine, because the listener reads the
        // field when it is clicked and not when it is made.
        CloseButton(card, [](M& c) {
            c.PlayButtonSound();
            c.CloseOverlay(c.LeaguesMenu);
        });
        m->LeaguesMenu = Ref<GameObject>(leagues);
    }
    // These two overlays are kept in the ComingSoon map alone, so their keys are the way to open
    // them or take them out of use.
    m->ComingSoon["LootBoxes"] = Ref<GameObject>(SoonOverlay(layer, "LootBoxesSoon", "LOOT BOXES", "Prize boxes full of coins, diamonds and boxers."));
    m->ComingSoon["DailyRewards"] = Ref<GameObject>(SoonOverlay(layer, "DailyRewardsSoon", "DAILY REWARDS", "Come back every day for a bigger reward."));
    // The daily quests' overlay: the quests build their list into it; until then it says so.
    m->DailyQuestsOverlay = Ref<GameObject>(SoonOverlay(layer, "DailyQuestsOverlay", "DAILY QUESTS", "Four quests a day, and a loot box for finishing them."));
    // The overlay outlives its placeholder, so the inner card gets an entry of its own: the quests
    // can remove the card and fill the overlay around it. The path needs the overlay's card at
    // child 1 and the name that SoonCard gives.
    m->ComingSoon["DailyQuestsCard"] = m->DailyQuestsOverlay->ChildAt(1)->FindChild("ComingSoon");
    // Called after the placeholders exist, so an installed part can replace them through the
    // controller. What it adds is drawn above the overlays made so far and below the tournament
    // message.
    if (MenuHooks::BuildOverlays) MenuHooks::BuildOverlays(*m, layer);
    BuildNetLeaguesMessage(layer, *m);
    BuildUnclaimed(layer, *m);
    // Comes after the unclaimed prize and before the prize overlay, so the box opens over the
    // first and the prize appears over the box.
    if (MenuHooks::BuildBoxOpening) MenuHooks::BuildBoxOpening(*m, layer);
    GameObject* prize = PrizeOverlay::Build(layer);
    // Over the busy menu the prize gets a darker backdrop than over the dimmed arena.
    if (auto* dim = prize->GetComponent<Image>()) dim->color.a = 0.93f;
    m->YouGotPrizeUIOverlay = Ref<GameObject>(prize);
    m->button_Overlay_Prize_GETIT = PrizeOverlay::CollectButton(prize);
    BuildMessageBox(layer, *m);
    // The placeholders are built just when no hook is set, so HeadTalkingTutOVERLAY and
    // HandPointerTut hold an object in that case as well. With a hook, filling both fields is its
    // duty.
    if (MenuHooks::BuildTutorialOverlays) {
        MenuHooks::BuildTutorialOverlays(*m, layer);
    } else {
        // The tutorial's talking master and hand pointer: empty and hidden until the tutorial
        // builds them (nothing opens them before).
        for (auto [name, ref] : {std::pair{"HeadTalkingTutOVERLAY", &m->HeadTalkingTutOVERLAY},
                                 std::pair{"HandPointerTut", &m->HandPointerTut}}) {
            GameObject* o = GameObject::Create(name, layer);
            RectOf(o)->Stretch();
            o->SetTag("OverlayUI");
            o->SetActive(false);
            *ref = Ref<GameObject>(o);
        }
    }
    {
        // It has no title and no close button, so a player cannot dismiss it; the code that opens
        // it must close it or leave the scene.
        GameObject* loading = OverlayRoot(layer, "LoadingTutorialOverlay", {700, 260}, "");
        Label(loading->ChildAt(1), "Text", "LOADING...", 80, {0.5f, 0.5f}, {0, 0}, {600, 120}, Palette::Navy, 0);
        m->LoadingTutorialOverlay = Ref<GameObject>(loading);
    }
    // Built last, so the curtains cover the pages and the overlays, the loading card included.
    BuildCurtains(layer, *m);

    // Wakes the controller now that the builders have filled its fields. Anything it needs on
    // waking has to be built above this line.
    ctrlObj->SetActive(true);
}

void RegisterMainScene() {
    Engine::Get().RegisterScene("Main_Scene", BuildMainScene);
    // The installers must run before the scene is built, because BuildMainScene tests each hook
    // once while building. A hook set later takes effect at the next load of the scene.
    DailyRewards::Install();
    LootBoxes::Install();
    // The menu exists only while its scene is loaded, so the section yields an empty object when
    // there is no controller instead of reading through a null pointer.
    ReportSections::Add("menu", [] {
        MainUICtrl* m = MainUICtrl::instance;
        if (!m) return ReportSections::Json();
        ReportSections::Json j;
        j["state"] = MainUICtrl::StateName(m->_MenuState);
        j["panels"] = m->ActivePanels();
        j["boxerPage"] = m->Boxer_Select_CurrentPage();
        return j;
    });
    // Taken by reference, since entries put into a copy would be lost. The names are keys for
    // opening a page directly, and each entry goes through the same method as the button a player
    // would press.
    auto& pages = MenuHooks::OpenPages();
    pages["ModeSelect"] = [](MainUICtrl& m) { m.BTN_QuickMatch(); };
    // The boxer page is reached in the player's order, quick match and then a mode, so the
    // controller passes through the same states. The current mode is kept if a GameController
    // exists; otherwise CrazyMode is used.
    pages["Boxers"] = [](MainUICtrl& m) {
        m.BTN_QuickMatch();
        m.BTN_SelectMode(GameController::instance ? GameController::instance->_GameMode : GameController::GameMode::CrazyMode);
    };
    pages["Shop"] = [](MainUICtrl& m) { m.BTN_Shop(); };
    pages["Settings"] = [](MainUICtrl& m) { m.BTN_Settings(); };
    pages["Achievements"] = [](MainUICtrl& m) { m.BTN_Achievements(); };
}
