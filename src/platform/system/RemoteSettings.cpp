/*
 * Holds the installed settings service and implements the offline and fixed ones. Fetch only
 * stores the callback; the next Pump runs it once with the answer's origin. The typed reads of the
 * fixed service parse stored text and fall back to the caller's default when the key is absent or
 * the text does not parse whole.
 */
#include "platform/system/RemoteSettings.h"

#include <charconv>
#include <cstdlib>

namespace RemoteSettings {
namespace {
std::unique_ptr<Service>& Slot() {
    static std::unique_ptr<Service> service = std::make_unique<OfflineService>();
    return service;
}
}  // namespace

const char* OriginName(Origin o) {
    switch (o) {
        case Origin::Default: return "default";
        case Origin::Cached: return "cached";
        case Origin::Remote: return "remote";
    }
    return "default";
}

void OfflineService::Fetch(bool storedEarlier, std::function<void(Origin)> done) {
    answer_ = storedEarlier ? Origin::Cached : Origin::Default;
    // A second Fetch before the Pump replaces the first callback, which then never runs.
    pending_ = std::move(done);
}

void OfflineService::Pump() {
    if (!pending_) return;
    // Moved out and cleared before the call, so the callback may Fetch again and be answered on a
    // later Pump.
    auto done = std::move(pending_);
    pending_ = nullptr;
    done(answer_);
}

void FixedService::Pump() {
    if (!pending_) return;
    auto done = std::move(pending_);
    pending_ = nullptr;
    done(origin_);
}

float FixedService::GetFloat(const std::string& key, float d) const {
    auto it = values_.find(key);
    if (it == values_.end()) return d;
    char* end = nullptr;
    const float v = std::strtof(it->second.c_str(), &end);
    // Text must be non-empty and fully consumed: "0.5" is read, "0.5x" gives d.
    return end && *end == '\0' && end != it->second.c_str() ? v : d;
}

int FixedService::GetInt(const std::string& key, int d) const {
    auto it = values_.find(key);
    if (it == values_.end()) return d;
    int v = 0;
    const auto* first = it->second.data();
    const auto* last = first + it->second.size();
    auto [p, ec] = std::from_chars(first, last, v);
    // "45" is read; "0.5" stops at the point and an overflowing number sets ec, so both give d.
    return ec == std::errc() && p == last ? v : d;
}

bool FixedService::GetBool(const std::string& key, bool d) const {
    auto it = values_.find(key);
    if (it == values_.end()) return d;
    if (it->second == "true" || it->second == "1") return true;
    if (it->second == "false" || it->second == "0") return false;
    return d;
}

Service& Current() { return *Slot(); }
// A null service installs the offline one, so Current can always dereference the slot.
void Use(std::unique_ptr<Service> service) { Slot() = service ? std::move(service) : std::make_unique<OfflineService>(); }
void ResetForTests() { Slot() = std::make_unique<OfflineService>(); }
}  // namespace RemoteSettings
