#pragma once
// Small building blocks that the menu's own overlays share: a dimmed, tagged overlay root with its
// window card and title band, the round close button, and the red badge on a home entry.
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/ui/UIKit.h"

class Button;

namespace MenuOverlayKit {
// A hidden overlay root tagged "OverlayUI" over the layer: child 0 the dimmed backdrop, child 1
// the window card ("Window") of `size` with its title band, its top edge clear of the top bar.
GameObject* OverlayWindow(GameObject* layer, const std::string& name, Vec2 size, const std::string& title, Color band);
// The round close button inside the card's top-right corner, tagged "X"; it closes `overlay`.
Button* CloseButton(GameObject* card, const Ref<GameObject>& overlay);
// A hidden red "!" badge at the top-right corner of the named entry under `root`; null if absent.
GameObject* EntryBadge(GameObject* root, std::string_view entryName, const std::string& badgeName);
// A descendant by name, hidden ones included (the menu is built before it is shown).
GameObject* FindBelow(GameObject* o, std::string_view name);
}  // namespace MenuOverlayKit
