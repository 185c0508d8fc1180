// Boxer selection: the page of the boxer shown, its lock, and the fighter standing on the stage.
#include "fighters/BoxerArt.h"
#include "fighters/BoxerTemplates.h"
#include "fighters/LeftBoxer.h"
#include "menus/MainUICtrl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/GameData.h"

namespace {
SaveData* Record() {
    GameData* gd = GameData::instance;
    return gd && gd->CurrSaveData ? gd->CurrSaveData.get() : nullptr;
}
}  // namespace

void MainUICtrl::AddBoxersToScroll() {
    m_boxerPage = ClampBoxer(LastSelectedBoxer());
    m_leftBoxerID = m_boxerPage;
    OnScrollSelectionChanged(false);
}

void MainUICtrl::GoToBoxerPage(int page) {
    const int count = static_cast<int>(AllBoxers.size());
    if (count <= 0) return;
    m_boxerPage = ((page % count) + count) % count;
    OnScrollSelectionChanged(true);
}

void MainUICtrl::OnScrollSelectionChanged(bool sfxPlay) {
    if (sfxPlay) PlaySoundManual8();
    const int page = m_boxerPage;
    SaveData* rec = Record();
    const bool locked = rec && rec->IsBoxerLocked(page);
    if (Text* name = BoxerNameText.get())
        name->SetText(page >= 0 && page < static_cast<int>(AllBoxers.size()) ? AllBoxers[static_cast<size_t>(page)].naming.boxerName
                                                                               : std::string());
    if (Image* portrait = BoxerPagePortrait.get()) {
        portrait->sprite = BoxerArt::IconFor(page);
        portrait->color = locked ? GrayColor : WhiteColor;
    }
    if (GameObject* lock = BoxerPageLock.get()) lock->SetActive(locked);
    // A locked boxer cannot be played.
    if (GameObject* play = Choose_Play_BTN.get())
        if (auto* b = play->GetComponent<Button>()) b->interactable = !locked;
    ShowStageBoxer(page);
}

void MainUICtrl::ShowStageBoxer(int id) {
    GameObject* spot = StageSpawn.get();
    if (!spot) return;
    if (m_stageBoxer && m_stageBoxerId == id) return;
    if (GameObject* old = m_stageBoxer.get()) Destroy(old);
    m_stageBoxer.Reset();
    if (LeftBoxer* rig = SpawnLeftRig(BoxerPrefab(ClampBoxer(id)), spot->position())) {
        m_stageBoxer = Ref<GameObject>(rig->gameObject());
        m_stageBoxerId = id;
    }
}
