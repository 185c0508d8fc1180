/*
 * Builds the pieces shared by the menu's overlays out of UIKit elements and hands them back hidden
 * or ready to press. A window starts inactive and is shown by its owner; its close button goes
 * through MainUICtrl, so closing follows the menu's own route instead of just hiding the root.
 * Badges are hung on entries looked up by name in a tree that is already built.
 */
#include "menus/MenuOverlayKit.h"

#include <algorithm>

#include "menus/MainUICtrl.h"
#include "menus/MenuArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace MenuOverlayKit {
using namespace UIKit;

GameObject* OverlayWindow(GameObject* layer, const std::string& name, Vec2 size, const std::string& title, Color band) {
    GameObject* root = GameObject::Create(name, layer);
    RectOf(root)->Stretch();
    root->SetTag("OverlayUI");
    Image* dim = MakeImage(root, "Backdrop", Sprite{}, {0.5f, 0.5f}, {0, 0}, {10, 10}, Color(0.04f, 0.05f, 0.12f, 0.7f));
    RectOf(dim->gameObject())->Stretch();
    // The card's top edge stays below the coin and diamond balances on the menu's top bar (they end
    // about 140 units below the top of a 1080-unit canvas), so a tall window sits a little low.
    const float drop = std::max(10.0f, size.y / 2 - 380.0f);
    // The card's centre sits drop units below the middle, which keeps its top edge at most 380
    // above it. A height of 900 gives 450 - 380 = 70, so the edge is at 380; a height of 700 gives
    // -30, which is raised to 10, so the edge is at 340.
    GameObject* card = Panel(root, "Window", {0.5f, 0.5f}, {0, -drop}, size, Palette::Cream, Palette::Navy);
    Image* strip = MakeImage(card, "TitleBand", PillSprite(band), {0.5f, 1}, {0, 0}, {740, 120});
    strip->type = ImageType::Sliced;
    Label(strip->gameObject(), "Title", title, 66, {0.5f, 0.5f}, {0, 4}, {690, 104}, Color::white, 6);
    root->SetActive(false);
    return root;
}

Button* CloseButton(GameObject* card, const Ref<GameObject>& overlay) {
    // Inside the card's corner, so it never reaches up over the balances.
    Button* close = MakeButton(card, "button_Close", "", {1, 1}, {-68, -68}, {110, 110}, Palette::Red, 10);
    if (GameObject* l = close->gameObject()->ChildAt(0)) l->SetActive(false);
    MakeImage(close->gameObject(), "Icon", MenuArt::Icon("cross"), {0.5f, 0.5f}, {0, 4}, {70, 70})->raycastTarget = false;
    close->gameObject()->SetTag("X");
    // The lambda keeps its own copy of the Ref, since the parameter is gone by the time of a
    // press. The menu is looked up at each press, and without one the press does nothing.
    close->onClick.AddListener([overlay] {
        if (MainUICtrl* menu = MainUICtrl::instance) {
            menu->PlayButtonSound();
            menu->CloseOverlay(overlay);
        }
    });
    return close;
}

GameObject* EntryBadge(GameObject* root, std::string_view entryName, const std::string& badgeName) {
    GameObject* entry = FindBelow(root, entryName);
    if (!entry) return nullptr;
    Image* dot = MakeImage(entry, badgeName, PillSprite(Palette::Red), {1, 1}, {-22, -18}, {62, 62});
    dot->raycastTarget = false;
    Label(dot->gameObject(), "Text", "!", 44, {0.5f, 0.5f}, {0, 2}, {50, 56}, Color::white, 3);
    dot->gameObject()->SetActive(false);
    return dot->gameObject();
}

// Searches depth first, starting with o itself, and returns the first match, so with duplicate
// names the earlier branch wins.
GameObject* FindBelow(GameObject* o, std::string_view name) {
    if (!o) return nullptr;
    if (o->name() == name) return o;
    for (GameObject* c : o->children())
        if (GameObject* hit = FindBelow(c, name)) return hit;
    return nullptr;
}
}  // namespace MenuOverlayKit
