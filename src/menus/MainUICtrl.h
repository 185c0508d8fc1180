#pragma once
// The controller of the menu scene "Main_Scene": the menu's position (MenuStates), its panels and
// the back key, the camera gliding between home and the stage, the pages the menu opens by itself,
// the locked missions and tournaments entries, and Play, which writes the next match into the
// store and loads the arena behind the curtain. It also drives the menu's small screens: the
// balances, the prize overlay, messages, settings, the controls chooser, the shop and the
// achievements list. One per load of "Main_Scene".
#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/Catalogue.h"
#include "app/GameController.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"

class Camera;
class ScrollRect;
class Text;
class Image;
class Button;

class MainUICtrl : public ComponentOf<MainUICtrl> {
public:
    enum class MenuStates {
        HomeMenuSelect = 0,
        ModeSelect = 1,
        StorySelect = 2,
        BoxerSelect = 3,
        MissionsSelect = 4,
        NetLeagues = 5,
        NetLeaguesNET = 6,
    };
    static const char* StateName(MenuStates s);

    static inline MainUICtrl* instance = nullptr;
    // --open NAME: opened once, after the first menu start of the run.
    static inline std::string openAtStart;

    MenuStates _MenuState = MenuStates::HomeMenuSelect;
    std::vector<BoxerTemplate> AllBoxers;
    bool twoPlayer = false;
    bool _UnlockedMissionsTut = false;
    bool _UnlockedLeaguesTut = false;
    int CurrEntryFeeErrors = 0;
    bool changingScene = false;

    // Camera.
    Ref<Camera> m_cam;
    Vec2 CameraTargetPosition{0, 23};
    float CameraZoomSize = 20;
    float xVelocity = 0, yVelocity = 0, zoomVelocity = 0;
    float smoothTime = 0.3f;
    float defCamXPosition = -11.64f;

    // Colours.
    Color LigthBlueColor = Color::RGB8(48, 177, 231, 255);
    Color DarkBlueColor = Color::RGB8(9, 60, 81, 255);
    Color LigthRedColor = Color::RGB8(233, 66, 81, 255);
    Color DarkRedColor = Color::RGB8(71, 7, 13, 255);
    Color LigthGoldColor = Color::RGB8(252, 202, 13, 255);
    Color WhiteColor = Color::RGB8(255, 255, 255, 255);
    Color HalfWhiteColor = Color::RGB8(255, 255, 255, 120);
    Color GrayColor = Color::RGB8(86, 86, 86, 255);
    Color BTNLightGrayColor = Color::RGB8(77, 77, 77, 255);
    Color BTNDarkGrayColor = Color::RGB8(26, 26, 26, 255);

    // Panels and home buttons.
    Ref<GameObject> HomeMenu, ModeSelectMenu, StoryMenu, MissionsMenu, LeaguesMenu, NetLeaguesMenu,
        NetLeaguesTableMenu, BoxerMenu;
    Ref<GameObject> button_StoryMode, button_ChallengingMissions, button_MasterLeagues;
    Ref<GameObject> Choose_Play_BTN;
    Ref<Image> HomePortrait;
    Ref<Text> HomeFighterName;
    Ref<Text> BoxerNameText;
    // Boxer selection: the roster scroll, one page per catalogue boxer, and each page's parts.
    struct BoxerPage {
        Ref<GameObject> root;
        Ref<Image> portrait;
        Ref<GameObject> badges;             // badges 0..3, one per way of obtaining
        Ref<GameObject> lockPanel;          // frame, icons, price label, captions
        std::vector<Ref<Image>> lockParts;  // what the looks tint: frame, icons, price, captions
        Ref<GameObject> icons;              // one icon per price kind, in the kinds' order
        Ref<Text> price;
        std::array<Ref<Text>, 3> captions;  // middle, above, below
        Ref<GameObject> actions;            // 0 main, 1 diamond, 2 video, 3 social, 4 fifth
        Ref<Text> mainLabel;
        Ref<GameObject> videoMark;
    };
    Ref<ScrollRect> BoxerScroll;
    std::vector<BoxerPage> BoxerPages;
    Ref<GameObject> BoxerDiamondElement;  // shown only while a diamond-priced boxer is on the page
    Ref<GameObject> PlayIndicator;        // the scroll's play mark, shown on playable boxers
    std::array<Ref<GameObject>, 2> ScrollDecorations;  // first and last page's end pieces
    float SocialUnlockDelay = 1.5f;
    Ref<GameObject> BackButton;  // the on-screen back arrow (hidden at home)
    // Overlays used by navigation.
    Ref<GameObject> OverlayNetLeaguesMSG, UnclaimedOverlay, LoadingTutorialOverlay, TransitionUI, TransitionUI_TRX2,
        HeadTalkingTutOVERLAY, HandPointerTut, button_Overlay_Prize_GETIT;
    Ref<Text> LeaveLeagueQuestion;
    // The small screens.
    Ref<GameObject> CoinsAndDiamondsBalance, ShopOverlay, YouGotPrizeUIOverlay, OverlayOopsMessage, OverlaySettings,
        ControlsOverlay, AchievmentsOverlay, DeleteConfirmOverlay, DailyQuestsOverlay;
    Ref<Text> OopsMsgText;
    std::array<Ref<Text>, 2> BalanceLabels;      // the bar's coins, diamonds
    std::array<Ref<Text>, 2> ShopBalanceLabels;  // the shop's coins, diamonds
    std::array<Ref<GameObject>, 4> SettingsSwitches;  // music, sound, vibration, screenshots
    std::array<Ref<GameObject>, 2> ControlsMarks;     // one button, four buttons
    std::array<Sprite, 2> boolImages;                 // locked, unlocked
    Ref<GameObject> AchievementsContent;              // the list's rows
    int RewardCoinsAmount = 150;
    int RewardDiamondsAmount = 5;
    // Entries shown as "COMING SOON" while their part is absent, by name.
    std::map<std::string, Ref<GameObject>> ComingSoon;
    Ref<GameObject> StageSpawn;  // where the player's fighter stands on the stage
    Ref<GameObject> m_stageBoxer;

    MainUICtrl() = default;
    MainUICtrl(const MainUICtrl&) = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The boxer last chosen for play: shown on home, written to the save record.
    int LastSelectedBoxer() const { return m_LastSelectedBoxer; }
    void SetLastSelectedBoxer(int id);
    // The fighters of the next match; out-of-range ids wrap (above the last: 0; negative: the last).
    int leftBoxerID() const { return m_leftBoxerID; }
    void SetleftBoxerID(int id) { m_leftBoxerID = ClampBoxer(id); }
    int rightBoxerID() const { return m_rightBoxerID; }
    void SetrightBoxerID(int id) { m_rightBoxerID = ClampBoxer(id); }
    int ClampBoxer(int id) const;

    // ---- navigation (buttons)
    void BTN_QuickMatch();
    void BTN_SelectMode(GameController::GameMode mode);
    void BTN_OpenLeagues();  // the sixth mode card: the league ladder over the cards
    void BTN_Story();
    void BTN_Missions();
    void BTN_NetLeagues();
    void BTN_StoryFIGHTPressed();
    void BTN_MissionSelected(int missionID);
    void BTN_NetLeaguesSelect(int _Type);
    void BTN_NetLeaguesFIGHTPressed();
    void BTN_LeaguesFIGHTPressed();
    void BTN_NetLeagueLeave();
    void BTN_Play();
    void BTN_Home();
    void BTN_StoryContinue();
    void BTN_LeaguesContinue();
    void Missions_OnScrollSelectionChanged();
    void BTN_CollectDailyQuestReward(int _DQType);
    void BTN_GetMissionsRewardLootBox();
    void BTN_ClaimUnclaimedPrize();
    void BTN_LootBoxes();
    void BTN_DailyRewards();
    void BTN_DailyQuests();
    void BTN_Achievements();
    void BTN_Shop();
    void PlayButtonSound();
    void PlayLootBoxSound();
    void ReturnFocusToUI() {}
    // Opens an overlay (tagged "OverlayUI") and closes it (its close buttons are tagged "X").
    void OpenOverlay(const Ref<GameObject>& overlay);
    void CloseOverlay(const Ref<GameObject>& overlay);

    // ---- boxer selection (the page of the current boxer)
    void AddBoxersToScroll();
    void OnScrollSelectionChanged(bool sfxPlay);
    int Boxer_Select_CurrentPage() const { return m_boxerPage; }
    void GoToBoxerPage(int page);
    void AddBoxerPrize(int _BoxerID, bool _saveToData);
    // The action of every page button: obtains the boxer of the page at rest by its price kind.
    void BuyThisBoxerAndUnlock();
    // A rewarded video watched towards boxer `_BoxerID`; the last one of its count unlocks it.
    void UnlockBoxerFromReward(int _BoxerID);
    void HideLockInBoxerSelectMenu(int _BoxerID, bool sfxOn);
    // The address of the publisher's social page, from data/links.json ("social").
    static std::string SocialPageAddress();

    // ---- the small screens
    void SetCoinsDiamondsUI();
    void AddCoins(int _amountToAdd, bool _saveToData);
    void AddDiamonds(int _amountToAdd, bool _saveToData);
    void RequestRewardCoins(int _amountToAdd);
    void RequestRewardDiamonds(int _amountToAdd);
    // The free box's rewarded video ("rewarded_open_lootbox", value 0).
    void RequestRewardFreeLootBox();
    void BTN_ShowMsg(const std::string& MSG, bool _itIserrorMsg);
    void BTN_Settings();
    void BTN_MusicOnOff();
    void BTN_SoundOnOff();
    void BTN_VibrationsOnOff();
    void BTN_ScreenShotsOnOff();
    void BTN_AskDeleteAllSaves();
    void BTN_DeleteAllSaves();
    void SetControlsUI();
    void BTN_SwitchControls(bool SetAsFourBTN);
    void BTN_TOGGLE_ShowCtrlSet(int _value);
    void SetAchievementsUI();
    static int IntParseFast(const std::string& value);

    // ---- state the report reads
    std::vector<std::string> ActivePanels() const;

    // Shows a panel at once (ending a hide still under way); hides one with its animation.
    void ShowPanel(const Ref<GameObject>& panel);
    void HidePanel(const Ref<GameObject>& panel);

private:
    void MenuStart();
    void CheckLocks();
    void ApplyBoxerLockLook(int page);
    void SetBoxerPageLook(int page, bool selected);
    int StartingBoxerPage() const;
    Sequence SocialUnlock(int boxer);
    void ApplyLockLook(GameObject* button, bool unlocked, Color unlockedBackground, const std::string& lockText);
    void ResetSavedMatchState();
    void ShowNextStartPage();
    void BoxerSetup();
    void SetCamera(float y, float zoom);
    void ShowComingSoon();
    void ApplySwitchLook(int index, bool on);
    void ShowStageBoxer(int id);
    void PlaySoundManual8();
    void OpenAtStart();
    bool BackBlocked() const;
    void FillTransition();
    int RandomOpponent();
    Sequence ChangeScene();
    Sequence ShowTRX2();

    int m_LastSelectedBoxer = 0;
    int m_leftBoxerID = 0;
    int m_rightBoxerID = 0;
    int m_boxerPage = 0;
    int m_previousBoxerPage = -1;
    std::vector<int> m_socialPending;  // boxers whose social unlock is on its way
    int m_netLeagueType = 0;
    int m_stageBoxerId = -1;
    std::map<const GameObject*, SequenceHandle> m_hiding;
};

// The target written into row `row` (counted from 0) of the achievements list.
int AchievementTarget(int row);
