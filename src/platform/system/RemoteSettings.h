#pragma once
// Settings the game could receive from a remote configuration service. This build runs offline:
// the offline backend answers a fetch on the next pump (the next frame) with no network at all,
// saying "cached" when the game reports that an earlier start stored the settings, else "default",
// and its configuration holds no values (every read gives the caller's default). Tests may install
// a service of their own that answers "remote" with values.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace RemoteSettings {
enum class Origin { Default, Cached, Remote };
const char* OriginName(Origin o);  // "default", "cached", "remote"

class Service {
public:
    virtual ~Service() = default;
    // Asks for a fresh set; `done` runs from a later Pump with the answer's origin.
    virtual void Fetch(bool storedEarlier, std::function<void(Origin)> done) = 0;
    // Delivers answers that are due (called once a frame).
    virtual void Pump() = 0;
    // The application configuration of the last answer.
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
};

// Answers on the next pump, from nothing but what it was told.
class OfflineService : public Service {
public:
    void Fetch(bool storedEarlier, std::function<void(Origin)> done) override;
    void Pump() override;
    float GetFloat(const std::string&, float d) const override { return d; }
    int GetInt(const std::string&, int d) const override { return d; }
    bool GetBool(const std::string&, bool d) const override { return d; }

private:
    std::function<void(Origin)> pending_;
    Origin answer_ = Origin::Default;
};

// A fixed answer and configuration, for tests (numbers as text: "45", "1", "0.5").
class FixedService : public Service {
public:
    FixedService(Origin origin, std::map<std::string, std::string> values) : origin_(origin), values_(std::move(values)) {}
    void Fetch(bool, std::function<void(Origin)> done) override { pending_ = std::move(done); }
    void Pump() override;
    float GetFloat(const std::string& key, float d) const override;
    int GetInt(const std::string& key, int d) const override;
    bool GetBool(const std::string& key, bool d) const override;

private:
    Origin origin_;
    std::map<std::string, std::string> values_;
    std::function<void(Origin)> pending_;
};

// The service the game uses (the offline one unless replaced).
Service& Current();
void Use(std::unique_ptr<Service> service);
void ResetForTests();
}  // namespace RemoteSettings
