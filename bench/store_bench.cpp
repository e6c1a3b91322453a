// Costs of the save store at the sizes the game gives it: the first-run defaults (about 19,400 keys,
// once per installation), the flush after a level's stains change (201 keys), and opening a full save
// at launch.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/store/Store.h"
#include "game/app/AppDelegate.h"
#include "game/app/SavedKeys.h"

namespace fs = std::filesystem;

namespace {

// A temporary directory for one benchmark's save, with the log echo off while it exists. Declare
// it before any Store that uses it, so that the store is destroyed before the directory is
// removed.
struct Scratch {
    Scratch() {
        // mkdtemp writes the final name over the X's in place, so the pattern is the real path
        // only after it succeeds.
        std::string pattern = (fs::temp_directory_path() / "vorn-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        vorn::setLogEcho(false);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
        vorn::setLogEcho(true);
    }
    std::string file() const { return (dir / "save.db").string(); }
    void clear() const {
        // Removing a file that does not exist is no error, so the first round may find none of the
        // three.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file() + suffix);
    }
    fs::path dir;
};

// Each round times opening a new file, writing, flushing and closing, as the store is destroyed at
// the end of the loop body. The next clear() therefore runs on a closed store.
void BM_StoreFirstRunDefaults(benchmark::State& state) {
    Scratch scratch;
    for (auto _ : state) {
        state.PauseTiming();
        scratch.clear();
        state.ResumeTiming();
        vorn::Store store(scratch.file());
        AppDelegate::writeFirstRunDefaults(store);
        if (!store.flush()) state.SkipWithError("flush failed");
    }
    state.SetItemsProcessed(state.iterations() * 19445);
}
BENCHMARK(BM_StoreFirstRunDefaults)->Unit(benchmark::kMillisecond);

void BM_StoreFlushOfALevelsStains(benchmark::State& state) {
    Scratch scratch;
    vorn::Store store(scratch.file());
    AppDelegate::writeFirstRunDefaults(store);
    // Empties the dirty set of the defaults, so that the count checked below comes from the stains
    // alone.
    store.flush();
    int round = 0;
    for (auto _ : state) {
        // A new round number gives every key a value different from the one written the round
        // before.
        ++round;
        store.setInt(SavedKeys::bloodPointer(2, 14), round % 100);
        for (int k = 0; k < SavedKeys::kStains; ++k) {
            store.setInt(SavedKeys::bloodX(2, 14, k), round * 7 + k);
            store.setInt(SavedKeys::bloodY(2, 14, k), round * 3 + k);
        }
        // One pointer plus an x and a y for each of 100 stains: 1 + 2 × 100 = 201.
        if (store.dirtyCount() != 201) state.SkipWithError("not 201 dirty keys");
        if (!store.flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_StoreFlushOfALevelsStains)->Unit(benchmark::kMicrosecond);

void BM_StoreOpenAndReadAFullSave(benchmark::State& state) {
    Scratch scratch;
    {
        // This store is closed by the end of the block, before the timed opens; the size check
        // below stops the run if its keys did not reach the file.
        vorn::Store store(scratch.file());
        AppDelegate::writeFirstRunDefaults(store);
    }
    const std::string probe = SavedKeys::bloodY(3, 30, 99);
    for (auto _ : state) {
        vorn::Store store(scratch.file());
        if (store.size() != 19445) state.SkipWithError("the save did not read back whole");
        benchmark::DoNotOptimize(store.getInt(probe));
    }
}
BENCHMARK(BM_StoreOpenAndReadAFullSave)->Unit(benchmark::kMillisecond);

}  // namespace
