/*
 * Keeps the list of live drawables, which the constructors and destructor maintain, and the list
 * of sorting layer names, where a name's position is its value.
 */
#include "platform/render/WorldDrawable.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Log.h"

namespace {
std::vector<WorldDrawable*>& Registry() {
    // Made on first use, so a drawable built during static initialisation finds the list ready.
    static std::vector<WorldDrawable*> r;
    return r;
}
uint64_t g_serial = 0;
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> n{"Background", "Default"};
    return n;
}
}  // namespace

WorldDrawable::WorldDrawable() : drawSerial_(++g_serial) { Registry().push_back(this); }
// A copy is a drawable of its own, so it registers itself and sorts by its own, later serial.
WorldDrawable::WorldDrawable(const WorldDrawable&) : drawSerial_(++g_serial) { Registry().push_back(this); }
WorldDrawable::~WorldDrawable() {
    auto& r = Registry();
    auto it = std::find(r.begin(), r.end(), this);
    if (it != r.end()) r.erase(it);
}
const std::vector<WorldDrawable*>& WorldDrawable::All() { return Registry(); }

namespace SortingLayers {
void Define(const std::vector<std::string>& names) {
    auto& n = LayerNames();
    n = names;
    // Keeps a place for drawables with an empty layer name: defining "Ground" and "Top" gives
    // Default 0, Ground 1 and Top 2.
    if (std::find(n.begin(), n.end(), "Default") == n.end()) n.insert(n.begin(), "Default");
}
int Value(std::string_view name) {
    auto& n = LayerNames();
    if (name.empty()) name = "Default";
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    n.emplace_back(name);
    Log::Debugf("VESK| Sorting layer '{}' added at the top", name);
    return static_cast<int>(n.size() - 1);
}
const std::vector<std::string>& Names() { return LayerNames(); }
}  // namespace SortingLayers
