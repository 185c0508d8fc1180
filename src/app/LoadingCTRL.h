#pragma once
// The boot scene's loading screen. It loads the next scene (the menu, or a quick match while the
// game has no menu) in the background and lets it appear only when three things hold: the player
// has accepted the terms of use, the services have been started, and the save is loaded (which
// the game data store signals here). On a first start it asks for the terms once.
#include <memory>
#include <string>

#include "platform/core/Engine.h"

class Text;
class Image;
struct AsyncOperation;

class LoadingCTRL : public ComponentOf<LoadingCTRL> {
public:
    static inline LoadingCTRL* instance = nullptr;
    // Set by the game data store once the save is loaded.
    static inline bool savingsLoaded = false;

    // Scene references.
    Ref<GameObject> _GameManagerGO;  // the services object (long-lived, inactive until started)
    Ref<GameObject> TermsPanel;
    Ref<Text> PercentageText;
    Ref<Image> FillImage;
    Ref<Text> StartedTimeAwake;
    Ref<GameObject> LoadingCanvas;

    std::string StringForPreparingText = "Starting game";
    bool m_preparingTextShowed = false;
    bool termsAccepted = false;
    bool sdksStarted = false;

    LoadingCTRL() = default;
    LoadingCTRL(const LoadingCTRL&) = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The terms panel: ACCEPT, and the privacy-policy link.
    void AcceptTerms();
    void GoToTerms();

    // The scene the boot opens: "Main_Scene" when the game has it, else "Arena_Scene".
    static std::string NextScene();
    // The label under the bar for a progress of 0..1: the percentage without decimals below
    // 99 %, empty from there on (the waiting text takes over).
    static std::string PercentLabel(float p);
    // The waiting text at a step: text, ".text.", "..text..", "...text...", and round again.
    static std::string WaitingText(const std::string& text, int step);
    // The services object switched on, the advert manager told whether this is a first start.
    // The boot does it when it starts the services; a run started in another scene does it at
    // once when the terms are accepted.
    static void SwitchOnServices(GameObject* services);
    // A run that starts in another scene: the services run as after a boot when the terms are
    // accepted, and stay off (nothing is saved) when they are not.
    static void StartWithoutBoot(GameObject* services);
    // The page of the privacy policy shipped with the game's data.
    static std::string PrivacyPolicyPath();

    // What the run reports of the boot.
    struct Report {
        bool ran = false;
        bool termsPanelShown = false;
        bool termsAccepted = false;
        double activatedAt = -1;  // run seconds when the load was released, -1 for never
        std::string nextScene;
        int privacyPolicyOpened = 0;
    };
    static Report& RunReport();

private:
    Sequence StartSDKs();
    Sequence LoadNextScene();
    Sequence PreparingText();
    std::shared_ptr<AsyncOperation> m_load;
    bool m_sdkStarting = false;
};
