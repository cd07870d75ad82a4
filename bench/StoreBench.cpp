#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/PreferenceStore.h"

namespace glyphora {
namespace {

// A store file in a fresh folder under the temporary folder ($TMPDIR: point it at a real disk to see
// the cost of a durable write there), removed afterwards.
class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "glyphora-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder = pattern;
        store = PreferenceStore::OpenFile(folder / "preferences.sqlite");
    }
    ~ScratchStore() {
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    PreferenceStore& Store() { return *store; }

private:
    std::filesystem::path folder;
    std::unique_ptr<PreferenceStore> store;
};

// The game reads the coin balance and hint stocks whenever a view refreshes.
void GetIntHotRead(benchmark::State& state) {
    ScratchStore scratch;
    scratch.Store().SetInt("COINS", 100);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scratch.Store().GetInt("COINS"));
    }
}
BENCHMARK(GetIntHotRead);

// Every Set is synced to disk before it returns; the wait is wall time, not CPU time.
void SetIntDurableWrite(benchmark::State& state) {
    ScratchStore scratch;
    int32_t coins = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scratch.Store().SetInt("COINS", ++coins));
    }
}
BENCHMARK(SetIntDurableWrite)->UseRealTime();

}  // namespace
}  // namespace glyphora
