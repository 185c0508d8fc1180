// Start-up with a huge preference store: reading a prefs.json of 40,000 keys through the store,
// against parsing the same text with the JSON library alone. The ratio should stay near 1 (the
// store adds a type check per key, nothing that grows faster than the file).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Storage.h"

namespace {

std::string HugePrefs(int keys) {
    nlohmann::json j = nlohmann::json::object();
    for (int i = 0; i < keys; ++i) {
        const std::string k = "Key_" + std::to_string(i * 7919 % 100003);
        if (i % 3 == 0) j[k] = i;
        else if (i % 3 == 1) j[k] = i * 0.5;
        else j[k] = "value " + std::to_string(i);
    }
    return j.dump(2);
}

struct PrefsFolder {
    std::filesystem::path dir;
    PrefsFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tumbrix-prefs-bench-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
    }
    ~PrefsFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_PrefsHuge_JsonParseOnly(benchmark::State& state) {
    const std::string text = HugePrefs(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j.size());
    }
}
BENCHMARK(BM_PrefsHuge_JsonParseOnly)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_PrefsHuge_StoreLoadAndSave(benchmark::State& state) {
    PrefsFolder folder;
    Storage::SetDataFolder(folder.dir);
    Log::SetQuiet(true);
    Storage::AtomicWriteFile(folder.dir / "prefs.json", HugePrefs(static_cast<int>(state.range(0))), false);
    for (auto _ : state) {
        PlayerPrefs::ReloadForTests();
        benchmark::DoNotOptimize(PlayerPrefs::GetInt("Key_0"));
        PlayerPrefs::SetInt("Changed", static_cast<int>(state.iterations()));
        PlayerPrefs::Save();
    }
    PlayerPrefs::ResetForTests();
    Storage::SetDataFolder({});
    Log::SetQuiet(false);
}
BENCHMARK(BM_PrefsHuge_StoreLoadAndSave)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
