/*
 * Builds the widgets of boxer selection, many of them blank or hidden until the menu controller
 * fills them in. BuildPanel makes the fixed parts and stores references to them in the
 * controller's fields, while BuildPage makes one roster page and returns its references in a
 * BoxerPage for the caller to keep. Input goes the other way: the button handlers and the scroll's
 * page listener look up MainUICtrl::instance when they fire and call its methods, so no handler
 * keeps a pointer to the controller.
 */
#include "menus/BoxerPages.h"

#include "fighters/BoxerArt.h"
#include "menus/MenuArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"

namespace {
using namespace UIKit;

// The roster strip runs along the bottom of the screen, below the stage's boards, so the boxer
// of the page at rest stands in full view above it.
constexpr Vec2 kStripCentre{0, 200};  // from the bottom centre of the panel
constexpr Vec2 kStripSize{1400, 380};
// The distance from one page to the next. With pages 380 wide it leaves a gap of 40, and the end
// posts of BuildPanel stand in that gap.
constexpr float kPageStep = 420;
constexpr Vec2 kPageSize{380, 370};

// The controller is looked up at the press instead of being captured at building, so a press while
// there is no instance does nothing.
template <class F>
void OnClick(Button* b, F fn) {
    b->onClick.AddListener([fn] {
        if (MainUICtrl* m = MainUICtrl::instance) fn(*m);
    });
}

Button* ColouredButton(GameObject* parent, const std::string& name, const std::string& caption, Vec2 pos, Vec2 size,
                       Color colour, float fontSize) {
    Button* b = MakeButton(parent, name, caption, {0.5f, 0.5f}, pos, size, Color::white, fontSize);
    if (auto* img = b->gameObject()->GetComponent<Image>()) img->color = colour;
    return b;
}

// An icon at the left of a button, its caption moved right to make room.
void ButtonIcon(Button* b, const Sprite& icon, const std::string& name) {
    GameObject* o = b->gameObject();
    const Vec2 size = RectOf(o)->sizeDelta;
    // Sizes follow the button's height: at 92 the icon is about 61 square and centred 50 from the
    // left edge, and the caption's box then begins about 78 from that edge.
    Image* img = MakeImage(o, name, icon, {0, 0.5f}, {size.y * 0.5f + 4, 3}, {size.y * 0.66f, size.y * 0.66f});
    img->raycastTarget = false;
    if (GameObject* label = o->ChildAt(0)) {
        // The icon was added after the caption, so the caption is moved back to the end. BuildPage
        // counts on this when it looks for the label as the last child.
        label->SetAsLastSibling();
        RectOf(label)->Stretch(size.y * 0.85f, 10, 10, 8);
    }
}

// A corner ribbon of the page's badge group.
void Badge(GameObject* group, const std::string& name, const std::string& text, Color colour) {
    Image* r = MakeImage(group, name, PillSprite(colour), {0.5f, 0.5f}, {-104, 158}, {170, 50});
    r->type = ImageType::Sliced;
    r->raycastTarget = false;
    r->gameObject()->SetLocalRotation(8);
    Label(r->gameObject(), "Text", text, 28, {0.5f, 0.5f}, {0, 1}, {150, 42}, Color::white, 3);
    // Every ribbon gets the same place and tilt, so two shown together would cover each other;
    // each one starts hidden.
    r->gameObject()->SetActive(false);
}

// The icons of the price kinds, in the kinds' order.
Sprite KindIcon(int kind) {
    switch (kind) {
        case 0: return MenuArt::Icon("trophy");
        case 1: return MenuArt::Icon("medal");
        case 2: return MenuArt::Icon("camera");
        case 3: return CoinSprite();
        case 4: return DiamondSprite();
        case 5: return MenuArt::Icon("video");
        case 6: return MenuArt::Icon("gift");
        default: return Sprite{};
    }
}
}  // namespace

namespace BoxerPages {

// The index names the page and picks its portrait but does not place it: pages built one after
// another share the same position until they are moved.
MainUICtrl::BoxerPage BuildPage(GameObject* content, int index, MainUICtrl& m) {
    MainUICtrl::BoxerPage p;
    GameObject* page = Element(content, "BoxerPage_" + std::to_string(index), {0, 0.5f}, {0, 0}, kPageSize);
    p.root = Ref<GameObject>(page);

    Image* card = MakeImage(page, "Card", MenuArt::Card(), {0.5f, 0.5f}, {0, 48}, {360, 250});
    card->type = ImageType::Sliced;
    card->raycastTarget = false;
    Image* portrait = MakeImage(page, "Portrait", BoxerArt::IconFor(index), {0.5f, 0.5f}, {0, 48}, {210, 210});
    portrait->raycastTarget = false;
    p.portrait = Ref<Image>(portrait);

    GameObject* badges = Element(page, "Badges", {0.5f, 0.5f}, {0, 0}, kPageSize);
    Badge(badges, "Badge0", "PREMIUM", Palette::Purple);
    Badge(badges, "Badge1", "FREE", Palette::Green);
    Badge(badges, "Badge2", "TROPHY", Color::RGB8(230, 160, 20));
    Badge(badges, "Badge3", "NEW", Palette::Red);
    // Hidden on two levels: to show one ribbon, both this group and the ribbon itself have to be
    // switched on.
    badges->SetActive(false);
    p.badges = Ref<GameObject>(badges);

    // The lock panel fills the card's right half; the portrait moves left while it shows.
    GameObject* lock = Element(page, "LockPanel", {0.5f, 0.5f}, {92, 48}, {176, 236});
    Image* frame = MakeImage(lock, "Frame", PillSprite(Palette::Navy), {0.5f, 0.5f}, {0, 0}, {176, 236});
    frame->type = ImageType::Sliced;
    frame->raycastTarget = false;
    // lockParts holds the frame first and then the seven icons, so the icon of kind k is at k + 1;
    // the coin, kind 3, is lockParts[4]. A part added in between would shift them.
    p.lockParts.push_back(Ref<Image>(frame));
    GameObject* icons = Element(lock, "Icons", {0.5f, 0.5f}, {-40, 72}, {70, 70});
    for (int kind = 0; kind < 7; ++kind) {
        Image* icon = MakeImage(icons, "Icon" + std::to_string(kind), KindIcon(kind), {0.5f, 0.5f}, {0, 0}, {66, 66});
        icon->raycastTarget = false;
        icon->gameObject()->SetActive(false);
        p.lockParts.push_back(Ref<Image>(icon));
    }
    p.icons = Ref<GameObject>(icons);
    Text* price = Label(lock, "Price", "", 38, {0.5f, 0.5f}, {36, 72}, {100, 60}, Palette::Yellow, 3);
    p.price = Ref<Text>(price);
    // The slots do not follow the order on screen: 1 is the line above, 0 the large one in the
    // middle and 2 the line below.
    p.captions[1] = Ref<Text>(Label(lock, "CaptionAbove", "", 22, {0.5f, 0.5f}, {0, 18}, {166, 34}, Color::white, 2));
    p.captions[0] = Ref<Text>(Label(lock, "CaptionMiddle", "", 40, {0.5f, 0.5f}, {0, -22}, {166, 50}, Palette::Yellow, 3));
    p.captions[2] = Ref<Text>(Label(lock, "CaptionBelow", "", 22, {0.5f, 0.5f}, {0, -62}, {166, 34}, Color::white, 2));
    lock->SetActive(false);
    p.lockPanel = Ref<GameObject>(lock);

    // The buttons that obtain a locked boxer; the lock look shows the ones of its price kind.
    GameObject* actions = Element(page, "Actions", {0.5f, 0.5f}, {0, -132}, {kPageSize.x, 100});
    Button* main = ColouredButton(actions, "button_BoxerBuy", "BUY", {0, 0}, {240, 92}, Palette::Green, 50);
    ButtonIcon(main, MenuArt::Icon("video"), "VideoMark");
    GameObject* mark = main->gameObject()->FindChild("VideoMark").get();
    if (mark) mark->SetActive(false);
    // ButtonIcon left the caption last and moved right. As the video mark starts hidden, the
    // caption is stretched over the whole button again, so its box overlaps the mark if that is
    // merely switched on.
    if (GameObject* label = main->gameObject()->ChildAt(main->gameObject()->childCount() - 1))
        RectOf(label)->Stretch(14, 10, 14, 8);
    p.mainLabel = Ref<Text>(main->gameObject()->GetComponentInChildren<Text>(true));
    p.videoMark = Ref<GameObject>(mark);
    Button* diamond = ColouredButton(actions, "button_BoxerDiamond", "BUY", {0, 0}, {240, 92}, Palette::Blue, 50);
    ButtonIcon(diamond, DiamondSprite(), "Diamond");
    Button* video = ColouredButton(actions, "button_BoxerVideo", "", {128, 0}, {96, 92}, Palette::Purple, 10);
    // This button shows an icon alone, so its empty caption is switched off.
    if (GameObject* l = video->gameObject()->ChildAt(0)) l->SetActive(false);
    MakeImage(video->gameObject(), "Icon", MenuArt::Icon("video"), {0.5f, 0.5f}, {0, 3}, {64, 64})->raycastTarget = false;
    Button* social = ColouredButton(actions, "button_BoxerSocial", "FOLLOW", {0, 0}, {260, 92}, Color::RGB8(214, 62, 150), 44);
    ButtonIcon(social, MenuArt::Icon("camera"), "Icon");
    Button* fifth = ColouredButton(actions, "button_BoxerFifth", "GET", {0, 0}, {240, 92}, Palette::Orange, 50);
    // All five run the same handler, which is not told which button was pressed, so the way of
    // paying has to come from the controller's own state. The buttons and their group both start
    // hidden, and both must be switched on to show one.
    for (Button* b : {main, diamond, video, social, fifth}) {
        OnClick(b, [](MainUICtrl& c) { c.BuyThisBoxerAndUnlock(); });
        b->gameObject()->SetActive(false);
    }
    actions->SetActive(false);
    p.actions = Ref<GameObject>(actions);
    (void)m;
    return p;
}

void BuildPanel(GameObject* panel, MainUICtrl& m) {
    // The name of the boxer at rest, above the roster, across the stage from Play.
    Image* plate = MakeImage(panel, "NamePlate", PillSprite(Palette::Navy), {0, 0.5f}, {350, -20}, {600, 104});
    plate->type = ImageType::Sliced;
    m.BoxerNameText = Ref<Text>(Label(plate->gameObject(), "Name", "", 58, {0.5f, 0.5f}, {0, 2}, {520, 86}, Color::white, 5));
    Image* gem = MakeImage(plate->gameObject(), "DiamondBoxer", DiamondSprite(), {1, 0.5f}, {-4, 4}, {86, 86});
    gem->raycastTarget = false;
    gem->gameObject()->SetActive(false);
    m.BoxerDiamondElement = Ref<GameObject>(gem->gameObject());

    ScrollRect* scroll = ScrollView(panel, "BoxerScroll", {0.5f, 0}, kStripCentre, kStripSize, true, true);
    // Snapping moves by the spacing of the pages. The strip is 1400 wide, so a little over three
    // steps of 420 are in view at once.
    scroll->pageSize = kPageStep;
    scroll->flingSpeed = 900;
    m.BoxerScroll = Ref<ScrollRect>(scroll);
    scroll->onPageChanged.AddListener([](int page) {
        // A report of the page the controller already holds is dropped, so a page it chose itself
        // is not sent back to it as a new choice.
        MainUICtrl* c = MainUICtrl::instance;
        if (c && page != c->Boxer_Select_CurrentPage()) c->GoToBoxerPage(page);
    });
    // The end pieces: a gold post before the first page and after the last.
    for (int end = 0; end < 2; ++end) {
        // The offsets are meant from a page's centre: half a step less 6 puts the posts at -204
        // and 204, and a post 18 wide then covers 195 to 213, just outside the page's edge at 190.
        // The height of 48 is that of the card on its page.
        Image* post = MakeImage(panel, end == 0 ? "ScrollStart" : "ScrollEnd", PillSprite(Palette::Yellow), {0.5f, 0.5f},
                                {end == 0 ? -(kPageStep * 0.5f) + 6 : kPageStep * 0.5f - 6, 48}, {18, 230});
        post->type = ImageType::Sliced;
        post->raycastTarget = false;
        MakeImage(post->gameObject(), "Star", MenuArt::Sparkle(), {0.5f, 1}, {0, 6}, {64, 64})->raycastTarget = false;
        post->gameObject()->SetActive(false);  // shown once moved onto its page
        m.ScrollDecorations[static_cast<size_t>(end)] = Ref<GameObject>(post->gameObject());
    }

    // The play mark sits on the page at rest while its boxer can be played.
    Image* ready = MakeImage(panel, "PlayIndicator", PillSprite(Palette::Green), {0.5f, 0}, {150, kStripCentre.y + 152}, {78, 78});
    ready->raycastTarget = false;
    MakeImage(ready->gameObject(), "Tick", MenuArt::Icon("tick"), {0.5f, 0.5f}, {0, 2}, {56, 56})->raycastTarget = false;
    m.PlayIndicator = Ref<GameObject>(ready->gameObject());

    // Side -1 is the arrow to the previous page, 1 the one to the next. Centred at 790 and 130
    // wide, an arrow begins at 725, which is 25 clear of the strip's edge at 700.
    for (int side : {-1, 1}) {
        Button* arrow = MakeButton(panel, side < 0 ? "button_PrevBoxer" : "button_NextBoxer", "", {0.5f, 0},
                                   {side * 790.0f, kStripCentre.y + 48}, {130, 150}, Color::white, 10);
        if (auto* img = arrow->gameObject()->GetComponent<Image>()) img->color = Palette::Blue;
        if (GameObject* l = arrow->gameObject()->ChildAt(0)) l->SetActive(false);
        Image* icon = MakeImage(arrow->gameObject(), "Icon", MenuArt::Icon(side < 0 ? "back" : "forward"), {0.5f, 0.5f}, {0, 5},
                                {90, 90});
        icon->raycastTarget = false;
        // The current page is read at the press, so the step starts from wherever the roster is
        // then; side is copied into the handler because the loop variable is gone by that time.
        OnClick(arrow, [side](MainUICtrl& c) { c.GoToBoxerPage(c.Boxer_Select_CurrentPage() + side); });
    }

    Button* play = MakeButton(panel, "Choose_Play_BTN", "PLAY", {1, 0.5f}, {-250, -20}, {400, 160}, Color::white, 80);
    if (auto* img = play->gameObject()->GetComponent<Image>()) img->color = Palette::Green;
    OnClick(play, [](MainUICtrl& c) { c.BTN_Play(); });
    m.Choose_Play_BTN = Ref<GameObject>(play->gameObject());
}
}  // namespace BoxerPages
