/*
 * Runs the loading screen: it loads the next scene in the background but holds back its opening
 * until the terms are accepted, the services have been switched on and the savings are loaded.
 * Start launches the load at once and, if the terms were accepted in an earlier run, the services
 * beside it. Otherwise the load loop shows the terms panel when it has finished, and AcceptTerms
 * starts the services. The sequences meet only through shared flags, which the load loop tests
 * each frame.
 */
#include "app/LoadingCTRL.h"

#include <algorithm>
#include <fmt/format.h>

#include "app/Catalogue.h"
#include "app/GameController.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Device.h"
#include "platform/ui/AnimatorHelpers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/GameData.h"
#include "services/AD_Manager.h"

// The record is static, so it outlives the controller and can still be read after the loading
// scene is gone.
LoadingCTRL::Report& LoadingCTRL::RunReport() {
    static Report report;
    return report;
}

std::string LoadingCTRL::NextScene() {
    return Engine::Get().HasScene("Main_Scene") ? "Main_Scene" : "Arena_Scene";
}

std::string LoadingCTRL::PercentLabel(float p) {
    const float percent = p * 100.0f;
    // The empty string is a signal to LoadNextScene to change from percentages to the waiting
    // text. Below that, 0.456 gives "46%" and a negative value gives "0%".
    if (percent >= 99.0f) return {};
    return fmt::format("{:.0f}%", std::max(0.0f, percent));
}

std::string LoadingCTRL::WaitingText(const std::string& text, int step) {
    // The added 4 keeps the count between 0 and 3 even for a negative step: -1 gives 3 dots, and 6
    // gives 2.
    const int dots = ((step % 4) + 4) % 4;
    const std::string d(static_cast<size_t>(dots), '.');
    return d + text + d;
}

std::string LoadingCTRL::PrivacyPolicyPath() { return (AuthoringDataFolder() / "privacy-policy.html").string(); }

void LoadingCTRL::SwitchOnServices(GameObject* services) {
    // The flag is set before the services object is activated, so code that runs on activation
    // already finds it. A missing preference counts as a first start.
    if (AD_Manager::instance) AD_Manager::instance->AppFirstStart = PlayerPrefs::GetInt("AppFirstStart", 1) > 0;
    if (services) services->SetActive(true);
    else Log::Error("VESK| LoadingCTRL: there is no _GameManagerGO to switch on");
}

void LoadingCTRL::StartWithoutBoot(GameObject* services) {
    // With no loading screen there is nobody to ask for the terms, so the services stay off unless
    // an earlier run stored the acceptance.
    if (PlayerPrefs::GetInt("TermsAccepted", 0) == 1) SwitchOnServices(services);
}

// ------------------------------------------------------------------------------ life cycle

void LoadingCTRL::Awake() {
    // A second controller removes itself and returns before it can replace the instance or touch
    // the report.
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    Report& r = RunReport();
    r.ran = true;
    r.nextScene = NextScene();
    // Very wide screens lay the loading screen out by its height.
    if (Camera* cam = Camera::main(); cam && cam->aspect() > 2.0f)
        if (GameObject* canvas = LoadingCanvas.get())
            if (auto* c = canvas->GetComponent<Canvas>()) c->matchWidthOrHeight = 1;
    if (Text* t = StartedTimeAwake.get()) t->SetText(fmt::format("Awake time: {:.2f}", Time::realtimeSinceStartup()));
}

void LoadingCTRL::OnDestroy() {
    // The check matters when a duplicate is destroyed, since the first controller must stay
    // registered.
    if (instance == this) instance = nullptr;
}

void LoadingCTRL::Start() {
    termsAccepted = PlayerPrefs::GetInt("TermsAccepted", 0) == 1;
    RunReport().termsAccepted = termsAccepted;
    if (termsAccepted) StartSequence(StartSDKs());
    // The load does not wait for the terms, so it goes on while the player has yet to accept them.
    StartSequence(LoadNextScene());
}

void LoadingCTRL::Update() {
    // Return presses ACCEPT while the terms are asked for.
    if (TermsPanel && TermsPanel->activeSelf() && !termsAccepted &&
        (Input::GetKeyDown("Return") || Input::GetKeyDown("KP Enter")))
        AcceptTerms();
}

// ----------------------------------------------------------------------------- sequences

Sequence LoadingCTRL::StartSDKs() {
    // The flag is never cleared here, so the services are switched on at most once per controller.
    if (m_sdkStarting) co_return;
    m_sdkStarting = true;
    SwitchOnServices(_GameManagerGO.get());
    co_await Wait(1.0f);
    // This follows from the elapsed second alone; no service is asked whether it is ready.
    sdksStarted = true;
}

Sequence LoadingCTRL::LoadNextScene() {
    co_await Wait(0.2f);
    const std::string next = NextScene();
    // Without the menu the boot goes straight to a quick match: a new match's values, as Play sets.
    if (next == "Arena_Scene" && GameData::instance) GameData::instance->ResetCarryOverForNewMatch();
    m_load = Engine::Get().LoadSceneAsync(next);
    if (!m_load) {
        // The sequence ends here, so the loading screen stays up and the terms panel is not shown
        // by it.
        Log::Errorf("VESK| LoadingCTRL: cannot load {}", next);
        co_return;
    }
    // This must be set before the first wait below, or the scene could open before the conditions
    // are checked.
    m_load->allowSceneActivation = false;
    while (!m_load->isDone) {
        // Progress counts as complete at 0.9 because the rest is the activation being held back. A
        // progress of 0.45 therefore shows as 50%.
        const float p = std::min(1.0f, m_load->progress / 0.9f);
        if (Image* fill = FillImage.get()) fill->fillAmount = p;
        const std::string label = PercentLabel(p);
        if (!label.empty()) {
            if (Text* t = PercentageText.get()) t->SetText(label);
        } else if (!m_preparingTextShowed) {
            // PreparingText loops without end, so without this flag every further frame would
            // start another copy.
            m_preparingTextShowed = true;
            StartSequence(PreparingText());
        }
        // Loaded, only the activation left: open once all three conditions hold, else ask for
        // the terms when they are still missing.
        if (m_load->progress >= 0.9f && !m_load->allowSceneActivation) {
            if (termsAccepted && sdksStarted && savingsLoaded) {
                m_load->allowSceneActivation = true;
                RunReport().activatedAt = Time::realtimeSinceStartup();
                Log::Debugf("VESK| LoadingCTRL: opening {}", next);
            } else if (TermsPanel && !TermsPanel->activeSelf() && !termsAccepted) {
                // Once AcceptTerms has set termsAccepted, this branch can't bring the panel back
                // while it is being hidden.
                TermsPanel->SetActive(true);
                RunReport().termsPanelShown = true;
            }
        }
        co_await NextFrame();
    }
}

Sequence LoadingCTRL::PreparingText() {
    for (int step = 0;; ++step) {
        if (Text* t = PercentageText.get()) t->SetText(WaitingText(StringForPreparingText, step));
        co_await Wait(0.3f);
    }
}

// -------------------------------------------------------------------------------- buttons

void LoadingCTRL::AcceptTerms() {
    // A second press while the panel is still closing does nothing.
    if (termsAccepted) return;
    if (GameController* gc = GameController::instance) gc->PlaySound(GameController::SoundType::ButtonClick, 0);
    PlayerPrefs::SetInt("TermsAccepted", 1);
    // Saving at once keeps the acceptance even if the game dies before its normal quit.
    PlayerPrefs::Save();
    termsAccepted = true;
    RunReport().termsAccepted = true;
    if (TermsPanel) StartSequence(HidePanel(TermsPanel));
    // The load loop can open the scene about a second after this, once sdksStarted is set,
    // provided the load and the savings are done.
    StartSequence(StartSDKs());
}

void LoadingCTRL::GoToTerms() {
    if (GameController* gc = GameController::instance) gc->PlaySound(GameController::SoundType::ButtonClick, 0);
    const std::string url = Device::LocalPageURL(PrivacyPolicyPath());
    // An empty address is treated as a failure without trying to open it, and only a successful
    // opening is counted in the report.
    if (url.empty() || !Device::OpenURL(url)) {
        Log::Error("VESK| LoadingCTRL: the privacy policy page could not be opened");
        return;
    }
    RunReport().privacyPolicyOpened++;
}
