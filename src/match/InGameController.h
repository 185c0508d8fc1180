#pragma once
// The match controller of the arena scene: builds one match (mode, arena, fighters, controls),
// turns the player's input into commands of the left fighter, and hands hits, knockouts and the
// end of the round to the rules. One per load of "Arena_Scene".
#include <array>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Animator.h"

class LeftBoxer;
class RightBoxer;
class ModeCTRLCrazy;
class ModeCTRLReal;
class ModeCTRLTrap;
class ModeCTRLSoccer;

class InGameController : public ComponentOf<InGameController> {
public:
    static inline InGameController* instance = nullptr;

    // Match state.
    bool gameIsLive = false;
    bool timeIsFreezed = false;
    bool itIsBossFight = false;
    bool leftIsAi = false;
    bool m_aiLeft = false;
    int currentLeftBoxerId = 0;
    int currentRightBoxerId = 0;
    Ref<LeftBoxer> _leftBoxer;
    Ref<RightBoxer> _rightBoxer;
    float leftBoxerX = 0;
    float rightBoxerX = 0;
    Ref<GameObject> m_currentMap;
    Ref<GameObject> LeftSpawnPoint1;
    Ref<GameObject> RightSpawnPoint1;
    Ref<ModeCTRLCrazy> m_currCrazyMode;
    Ref<ModeCTRLReal> m_currRealMode;
    Ref<ModeCTRLTrap> m_currTrapMode;
    Ref<ModeCTRLSoccer> m_currSoccerMode;
    bool m_leftBackPressed = false;
    bool m_leftForwPressed = false;
    bool m_rightBackPressed = false;
    bool m_rightForwPressed = false;
    float UIControllBtnsDefaultY = 13;
    bool gamePaused = false;
    bool changingSceneToMainMenu = false;
    bool canShowTransitionStart = false;
    bool canShowTransitionFinish = true;
    int ComboPunches = 0;
    SequenceHandle ComboResetCoroutine;
    SequenceHandle ShowENDCoroutine;
    std::string m_currEndText;
    bool _DevMissionPass = false;
    std::array<std::string, 6> m_announcerSecondTexts{"BOSS FIGHT!", "FINAL FIGHT!", "FINAL ROUND!",
                                                      "FIGHT!",      "LET'S GO!",    "START!"};
    Color LigthBlueColor = Color::RGB8(48, 177, 231, 255);
    Color LigthRedColor = Color::RGB8(233, 66, 81, 255);
    // Reward bookkeeping of the result screens: amounts and types, -1 for none.
    int QuickMReward_Type = -1;
    int QuickMReward_Amount = -1;
    int StoryReward_Type = -1;
    int StoryReward_Amount = -1;
    int NetLeagueReward_Type = -1;
    int NetLeagueReward_Amount = -1;
    bool currentStoryAllBosses = false;
    bool currentStoryIsFinal = false;

    // Scene references (built with the arena scene).
    std::array<Ref<GameObject>, 4> UIControllBtns;  // 0 left-forward, 1 left-back, 2 right-forward, 3 right-back
    Ref<GameObject> UIBigCtrlBUTTONS;
    Ref<GameObject> UILeftCTRLBottom;
    Ref<GameObject> UIRightCTRLBottom;
    Ref<GameObject> UICrazyMode;
    Ref<GameObject> UIRealMode;
    Ref<GameObject> UITrapMode;
    Ref<GameObject> UISoccerMode;
    Ref<GameObject> UIEndlessMode;
    Ref<GameObject> UIOneHitMode;
    Ref<GameObject> BallSign;
    Ref<GameObject> Map_Test_Delete;
    Ref<GameObject> UIPauseMENU;
    Ref<GameObject> UIPauseButton;  // hidden while a screen of the end of the match shows
    Ref<GameObject> UIEndScreen;
    Ref<GameObject> UIReviveScreen;
    Ref<GameObject> UIAnnouncer;
    Ref<GameObject> UIPrizeOverlay;
    Ref<GameObject> TransitionUIStart;   // the rematch curtain (closes)
    Ref<GameObject> TransitionUIFinish;  // the arena's opening curtain
    Ref<GameObject> TransitionUI_TRX2;   // the wipe toward the menu
    Ref<GameObject> KnockoutFX;
    Ref<GameObject> KnockoutReviveFX;
    Ref<GameObject> GoalFX;
    Ref<GameObject> GoalText;
    Ref<GameObject> WhiteConfetti;
    Ref<GameObject> UIConfettiGO;
    Ref<GameObject> LeftGate;
    Ref<GameObject> RightGate;

    // Life cycle.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Controls (on-screen buttons and the keyboard).
    void LeftButtonBackDown();
    void LeftButtonBackUp();
    void LeftButtonForwardDown();
    void LeftButtonForwardUp();
    void RightButtonBackDown();
    void RightButtonBackUp();
    void RightButtonForwardDown();
    void RightButtonForwardUp();

    void SpawnBoxers(bool spawnLeft, bool spawnRight);
    void ResetBoxers();
    void ReloadMode();
    void PauseTheGame();
    void PuaseTheGameNOW();
    void ReturnFocusToUI() {}
    void StartChangeScene();
    // Fills and shows the rematch curtain when the result screens asked for it.
    void SetStartTransition();

    // Hits, knockouts, jumps and the end of the round.
    void HitDetected(bool hitDetectByLeftBoxer, int hitPower);
    void KnockoutDetected(bool isItLeft, bool state);
    void JumpDetected(bool jumpDetectByLeftBoxer);
    void RoundEnded();
    // A claim button of the result screen's daily-quest panel (1-3 the quests, 4 the bonus).
    void BTN_CollectDailyQuestReward(int _DQType);
    // A mission's goal was reached (1, "MISSION COMPLETED!") or failed (2, "MISSION FAILED!"):
    // slow motion and the end sequence, unless it already runs. Other values do nothing.
    void StopMission(int _DoneInt);

    Sequence ReloadModeLocal();
    Sequence ChangeScene();

    // The start announcer of a new match: names the match, freezes input until the call.
    Sequence SwitchUIAnnouncer();
    // Waits, frame by frame, while UIAnnouncer is shown.
    Sequence UIAnnouncerLive();
    // Waits until an animation reaches a frame (counted at 60 per second of animation); ends
    // after 0.1 s when the animator's object is hidden.
    static Sequence UIAnimatorPlayingTime(Ref<Animator> _currAnimator, float _targetFrame);
    int m_announcerCallIndex = -1;
    float m_announcerPauseTime = 0;
    float m_announcerPrevSpeed = 1;

    // Escape and the gamepad's Start do nothing while a tutorial, the announcer or an end,
    // revive or prize screen holds the match.
    bool BackKeyBlocked() const;

private:
    void ModeSetup();
    void ArenaSetup();
    GameObject* BareArena();
    void ControlLayout();
    void ReadKeyboard();
    void PressVisual(int button, bool down);
    void SetControlsClickable(bool clickable);
    bool HandlersBlocked() const;
    bool m_created = false;
    int m_controlsClickable = -1;  // unknown until the first frame
    // What the keyboard has told each of the four controls (back, forward, jump, punch): a key
    // held while the controls could not take it is told once they can.
    bool m_keyboardSaysDown[4] = {};

    // --- fight rules ---
public:
    // The end sequence: _Manual 0 from RoundEnded, 1 "MISSION COMPLETED!", 2 "MISSION FAILED!".
    Sequence ShowEND(int _Manual);
    // The revive screen: watch (a rewarded video; none plays), its success, and skip/time-out.
    void BTN_RequestReviveReward();
    void SuccessReviveReward();
    void SkipReviveBoxer(bool _playRingSound);
    // One revive per match: the carry-over of the mode, then the arena again as a continuation.
    void ReviveBoxer();
    // The running mode's scores, lives and clock; false when no mode component runs.
    bool ReadModeValues(struct ModeValues& out) const;
    // The texts the end sequence works with.
    std::string endText = "Round Ended!";
    std::string SecondText;
    // Why the round ended (a life or the clock), taken when it is decided; picks the end banner
    // and the revive screen's title. 0 a life run out, 1 the clock.
    int m_roundEndReason = 0;

private:
    void ComboDetector();
    Sequence ComboReset();
    void DarkenArena();
    void HideControlButtons();
    void HideModePanel();
    void HideAllModePanels();
    bool m_roundEnded = false;
    bool m_showEndStarted = false;
    bool m_resultsHandedOver = false;
};
