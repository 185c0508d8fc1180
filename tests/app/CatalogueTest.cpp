// The shipped boxer catalogue and the reader's handling of broken catalogues.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/Catalogue.h"
#include "save/SaveData.h"

namespace {

using TT = LockSettings::TrophyType;

// Runs the reader on the boxers.json in the authoring folder, then checks rules that span several
// entries: ids, names, free boxers, price kinds and daily-reward days.
TEST(BoxerCatalogueData, ShippedCatalogueIsCompleteAndConsistent) {
    auto file = AuthoringDataFolder() / "boxers.json";
    BoxerCatalogue cat = LoadBoxerCatalogue(file);
    // Reader errors are added as failures without stopping, so one run lists them all.
    for (const auto& e : cat.errors) ADD_FAILURE() << e;
    const auto& b = cat.boxers;
    // Fatal on failure, because b[0], b[1] and b[2] are indexed directly further down.
    ASSERT_GE(b.size(), 41u);

    std::map<TT, int> kinds;
    std::vector<std::string> names;
    for (size_t i = 0; i < b.size(); ++i) {
        // An id must equal its position in the list, so boxer 2 can be read as b[2].
        EXPECT_EQ(b[i].naming.boxerID, static_cast<int>(i));
        names.push_back(b[i].naming.boxerName);
        if (b[i].lockSettings) ++kinds[b[i].lockSettings->_PriceType];
    }
    // Sorting puts equal names side by side, which adjacent_find needs: Bo, Al, Bo becomes Al, Bo,
    // Bo and the pair is found.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "names are unique";

    EXPECT_FALSE(b[0].lockSettings) << "boxer 0 is free";
    EXPECT_FALSE(b[2].lockSettings) << "boxer 2, the default left boxer, is free";
    ASSERT_TRUE(b[1].lockSettings);
    EXPECT_EQ(b[1].lockSettings->_PriceType, TT::Coins);
    EXPECT_LE(b[1].lockSettings->cost, SaveData().CurrentCoins()) << "a new player can buy boxer 1";
    // A kind that no boxer uses was never counted, so operator[] yields 0 and the check fails by
    // name instead of throwing.
    for (int k = 0; k <= 7; ++k) EXPECT_GT(kinds[static_cast<TT>(k)], 0) << "price kind " << k;

    // For a daily-reward boxer the cost field holds the day number, not a number of coins.
    for (int day : {3, 7}) {
        auto n = std::count_if(b.begin(), b.end(), [&](const BoxerTemplate& t) {
            return t.lockSettings && t.lockSettings->_PriceType == TT::DailyReward && t.lockSettings->cost == day;
        });
        EXPECT_EQ(n, 1) << "exactly one daily-reward boxer for day " << day;
    }
}

TEST(BoxerCatalogueData, BrokenFileOrEntriesAreNamedAndKeepTheirSlots) {
    BoxerCatalogue notJson = ParseBoxerCatalogue("{\"boxers\": [", "broken.json");
    ASSERT_EQ(notJson.errors.size(), 1u);
    EXPECT_NE(notJson.errors[0].find("broken.json"), std::string::npos);
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    EXPECT_EQ(notJson.errors[0].rfind("VESK| ", 0), 0u);
    EXPECT_TRUE(notJson.boxers.empty());

    EXPECT_FALSE(ParseBoxerCatalogue(R"({"fighters": []})", "f.json").ok());
    EXPECT_FALSE(ParseBoxerCatalogue(R"({"boxers": []})", "f.json").ok());

    // Entries 0 and 3 are valid. Entry 1 has three faults (itIsMale, _PriceType, cost) and entry 2
    // has two (wrong id, no name).
    const char* text = R"({"boxers": [
        {"Naming": {"boxerID": 0, "boxerName": "Alpha"}, "itIsMale": true},
        {"Naming": {"boxerID": 1, "boxerName": "Bravo"}, "itIsMale": "yes",
         "LockSettings": {"_PriceType": "Gold", "cost": -4}},
        {"Naming": {"boxerID": 7}, "itIsMale": false},
        {"Naming": {"boxerID": 3, "boxerName": "Delta"}, "itIsMale": false,
         "LockSettings": {"_PriceType": "Diamonds", "cost": 30}, "look": {"hair": "mohawk"}}
    ]})";
    BoxerCatalogue cat = ParseBoxerCatalogue(text, "cat.json");
    ASSERT_EQ(cat.boxers.size(), 4u);
    // Both pieces must occur in the same message, so a complaint about the right field in the
    // wrong entry does not count.
    auto mentions = [&](const std::string& a, const std::string& b) {
        return std::any_of(cat.errors.begin(), cat.errors.end(), [&](const std::string& e) {
            return e.find(a) != std::string::npos && e.find(b) != std::string::npos;
        });
    };
    EXPECT_TRUE(mentions("cat.json: entry 1 (\"Bravo\")", "itIsMale"));
    EXPECT_TRUE(mentions("entry 1", "_PriceType"));
    EXPECT_TRUE(mentions("entry 1", "cost"));
    EXPECT_TRUE(mentions("entry 2", "boxerName"));
    EXPECT_TRUE(mentions("entry 2", "boxerID"));
    // Three faults in entry 1 plus two in entry 2. The exact total also catches extra messages
    // about the valid entries.
    EXPECT_EQ(cat.errors.size(), 5u);

    EXPECT_EQ(cat.boxers[1].naming.boxerName, "Bravo");
    ASSERT_TRUE(cat.boxers[1].lockSettings) << "a broken price keeps the boxer locked";
    // The unknown kind "Gold" is replaced by CrazyTrophy, and the lock itself stays.
    EXPECT_EQ(cat.boxers[1].lockSettings->_PriceType, TT::CrazyTrophy);
    // The substitute name comes from the slot, 2, and not from the id 7 written in the entry.
    EXPECT_EQ(cat.boxers[2].naming.boxerName, "Boxer 2");
    EXPECT_EQ(cat.boxers[3].naming.boxerID, 3) << "later entries keep their ids";
    EXPECT_EQ(cat.boxers[3].lockSettings->cost, 30);
    EXPECT_EQ(cat.boxers[3].look.value("hair", ""), "mohawk");

    BoxerCatalogue missing = LoadBoxerCatalogue("/nonexistent/boxers.json");
    // Must hold before errors[0] is read on the next line.
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.errors[0].find("/nonexistent/boxers.json"), std::string::npos);
}

}  // namespace
