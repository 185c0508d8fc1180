// Cost of a save: serialising the record of a player with every list full and writing it
// atomically (temporary file, fsync, backup link, rename, folder fsync), against the same
// serialisation to memory only.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "save/SaveFormat.h"

namespace {

// Joins n flags with '^', every third one "0" starting with the first: n = 4 gives "0^1^1^0", and
// n = 0 an empty string.
std::string Flags(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? "^" : "") + std::string(i % 3 ? "1" : "0");
    return s;
}

// Built from constants only, with no clock or random input, so both benchmarks serialise the same
// record in every run.
SaveData FullRecord() {
    SaveData d;
    d.UpdatedFirst = true;
    d.FirstInstallAppVersion = "0.1.0";
    d.InstallDate = "12/24/2026 09:05:00";
    d.DailyRewardsTime = "12/31/2026 21:15:42";
    d.SavingsTimeStamp = "12/31/26 21:15:42";
    for (int i = 0; i < 44; ++i) {
        d.Boxers_Available.push_back(SaveData::BoxerEntry(i, "Boxer Number " + std::to_string(i)));
        d.Boxers_Locked_IDs.push_back(i);
    }
    for (int i = 0; i < 20; ++i) d.Achievements_Unlocked.push_back(i % 2 == 0);
    d.Missions_Done_Data = Flags(60);
    d.Missions_UnLocked_Data = Flags(60);
    d.Leagues_Done_Data = Flags(30);
    d.Leagues_UnLocked_Data = Flags(30);
    d.Leagues_RewardCollected_Data = Flags(30);
    d.Story_Done_Data = Flags(40);
    d.CurrentLeagueName = "Champions League";
    d.SetCurrentCoins(123456);
    d.SetCurrentDiamonds(789);
    d.Stat_WinToAI = 1234;
    return d;
}

void BM_SaveSerialise_Only(benchmark::State& state) {
    const SaveData d = FullRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = SerialiseSaveData(d);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveSerialise_Only);

void BM_SaveWrite_Atomic(benchmark::State& state) {
    Log::SetQuiet(true);
    // mkdtemp overwrites the X's in place, so this must be a writable array; from then on it holds
    // the real folder path, used for the file and for the removal.
    char tmpl[] = "/tmp/tumbrix-savebench-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path file = std::filesystem::path(tmpl) / "Save.json";
    const SaveData d = FullRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        // Serialising is timed here too, so the cost of the write alone is the difference from
        // BM_SaveSerialise_Only.
        std::string text = SerialiseSaveData(d);
        bytes = text.size();
        if (!Storage::AtomicWriteFile(file, text, /*keepBackup=*/true)) {
            state.SkipWithError("write failed");
            // Leaves the loop instead of returning, so the temporary folder is still removed.
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}
// Reported in microseconds, while BM_SaveSerialise_Only keeps the library's default of
// nanoseconds; convert before comparing the two.
BENCHMARK(BM_SaveWrite_Atomic)->Unit(benchmark::kMicrosecond);

}  // namespace
