// The start-up check of the shipped drawings: every SVG under the assets read and checked, against the whole
// logic-only start of the engine that runs it.
#include <benchmark/benchmark.h>

#include "platform/harness.hpp"
#include "platform/svg_check.hpp"

using namespace cinder;

namespace {

void check_shipped_svgs(benchmark::State& state) {
    Harness h(logic_only());
    const std::filesystem::path assets = h.engine().asset_dir();
    for (auto _ : state) benchmark::DoNotOptimize(report_broken_svgs(assets));
}
BENCHMARK(check_shipped_svgs)->Unit(benchmark::kMillisecond);

void logic_only_engine_start(benchmark::State& state) {
    for (auto _ : state) {
        Harness h(logic_only());
        benchmark::DoNotOptimize(h.ok());
    }
}
BENCHMARK(logic_only_engine_start)->Unit(benchmark::kMillisecond);

}  // namespace
