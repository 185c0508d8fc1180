#pragma once
// The analytics, attribution, install-tracking and social wrappers. This build sends nothing
// anywhere: whatever the game hands them is dropped on the spot. They sit on the services object
// so the places that would report an event have somewhere to call.
#include <map>
#include <string>

#include "platform/core/Engine.h"

class SDK_Analytics : public ComponentOf<SDK_Analytics> {
public:
    static inline SDK_Analytics* instance = nullptr;
    void Awake() override { if (!instance) instance = this; }
    void OnDestroy() override { if (instance == this) instance = nullptr; }
    void LogEvent(const std::string&, const std::map<std::string, std::string>& = {}) {}
};

class SDK_Attribution : public ComponentOf<SDK_Attribution> {
public:
    static inline SDK_Attribution* instance = nullptr;
    void Awake() override { if (!instance) instance = this; }
    void OnDestroy() override { if (instance == this) instance = nullptr; }
    void TrackEvent(const std::string&) {}
};

class SDK_InstallTracking : public ComponentOf<SDK_InstallTracking> {
public:
    static inline SDK_InstallTracking* instance = nullptr;
    void Awake() override { if (!instance) instance = this; }
    void OnDestroy() override { if (instance == this) instance = nullptr; }
    void TrackInstall() {}
};

class SDK_Social : public ComponentOf<SDK_Social> {
public:
    static inline SDK_Social* instance = nullptr;
    void Awake() override { if (!instance) instance = this; }
    void OnDestroy() override { if (instance == this) instance = nullptr; }
    void LogEvent(const std::string&) {}
};
