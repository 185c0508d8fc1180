#pragma once
// The bracket of a league tournament: sixteen slots (faces and names, a cover, the eliminated
// mark and the highlight), the lines between the rounds, the league's title, its three diamond
// prizes with the boss's box, and the run's progress. NetLeaguesCTRL draws it stage by stage; one
// sits in the menu's league table panel and one on the announcer's league card.
//
// Slot layout by child index: 0 "Highlight", 1 "Back", 2 "Face", 3 "Name", 4 "Cover",
// 5 "Eliminated".
#include <array>
#include <vector>

#include "platform/core/Engine.h"

class Text;
class Image;

class NetLeaguesTable : public ComponentOf<NetLeaguesTable> {
public:
    Ref<Text> LeageNameTEXT;
    std::vector<Ref<Image>> Lines_Quarter, Lines_Semi, Lines_Final, Lines_Boss;
    Ref<GameObject> BottomPanel;   // 0 the progress bar, 1 the boss prize icon
    Ref<GameObject> RewardsPanel;  // 0-2 the three prizes, 3 the boss prize
    std::vector<Ref<GameObject>> AllBoxerSlots;  // in NetLeaguesCTRL::SlotNames() order
    Ref<GameObject> LT1_GO, LT2_GO, LT3_GO, LB1_GO, LB2_GO, LB3_GO, LM4_GO, LM5_GO;
    Ref<GameObject> RT1_GO, RT2_GO, RT3_GO, RB1_GO, RB2_GO, RB3_GO, RM4_GO, RM5_GO;

    NetLeaguesTable() = default;
    NetLeaguesTable(const NetLeaguesTable&) = default;
    void OnCloned(const CloneMap& map) override;

    void PrepareUI();
    void UpdateUI_Rewards();
    void UpdateUI_EnemyBoxers();
    void UpdateUI_Quarter();
    void UpdateUI_Semi();
    void UpdateUI_Final();
    void UpdateUI_Boss();

    // What a slot shows (tests and the report).
    bool Revealed(int slot) const;
    bool Eliminated(int slot) const;
    bool Highlighted(int slot) const;
    float NameAlpha(int slot) const;
    bool PrizeShown(int i) const;
    std::string ProgressText() const;
    float ProgressFill() const;
    // The stage whose lines are drawn in full white (-1 none).
    int LitStage() const;

    // Builds a table of 1600 x 800 canvas units under the parent, centred at `pos`.
    static NetLeaguesTable* Build(GameObject* parent, Vec2 pos, float scale = 1);

private:
    GameObject* Slot(int i) const;
    void Reveal(std::initializer_list<int> slots);
    void Eliminate(int slot);
    void Highlight(int slot);
    void LightLines(int stage);
    void HidePrizes(int count);
};
