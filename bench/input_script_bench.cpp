// Reading input files: in frame order, as recordings are written, and in reverse order, the worst
// case for keeping events sorted as they arrive.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/InputScript.h"

namespace {

std::string lines(int count, bool reversed) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text +=
            std::to_string(reversed ? count - i : i) + (i % 2 ? " key up 39\n" : " touch began 1 10.5 20\n");
    return text;
}

void BM_ParseInputFile(benchmark::State& state) {
    const std::string text = lines(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        vorn::InputScript script;
        std::string error;
        if (!vorn::InputScript::parse(text, script, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(script.events().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// 300,000 lines, in order and reversed.
BENCHMARK(BM_ParseInputFile)->Args({300000, 0})->Args({300000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
