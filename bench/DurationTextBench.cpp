// Parsing and formatting of duration texts: one million durations per run, in English and
// German, across units, styles, elapsed and estimated values.
#include "values/NumberType.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Times duration parsing and formatting on the same generated sample, once per unit language. The
// parse benchmark first formats the sample into texts and then reads them back, so its input
// follows the formatter's output. Samples are made before the timed loops, and both benchmarks
// report through ReportPerDuration once their loop has ended.
constexpr int kDurations = 1000000;

std::vector<PackedDuration> SampleDurations()
{
    std::vector<PackedDuration> durations;
    durations.reserve(kDurations);
    for (int i = 0; i < kDurations; ++i) {
        int unit = i % 12;
        // The product stays below 37 million and fits an int. For i = 5000 the amount is 85,000
        // and the unit 8.
        int amount = (i * 37) % 100000;
        durations.push_back(MakePackedDuration(amount, unit, i % 7 == 0));
    }
    return durations;
}

std::vector<std::string> SampleTexts(const CNumberType& numberType)
{
    std::vector<std::string> texts;
    texts.reserve(kDurations);
    int style = 0;
    // Style and unit advance together, and 6 divides 12, so each unit keeps one style: unit 8 is
    // always written in style 2.
    for (PackedDuration d : SampleDurations())
        texts.push_back(numberType.FormatDuration(d, style++ % 6));
    return texts;
}

// Reports the time of one parse or format.
void ReportPerDuration(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * kDurations);
    // The two flags turn the count into seconds per duration: a pass of 250 ms gives 250 ns.
    state.counters["per_duration"] =
        benchmark::Counter(static_cast<double>(kDurations), benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
}

void BM_ParseDurations(benchmark::State& state)
{
    CNumberType numberType;
    // Must come before SampleTexts, which writes the texts with this object's unit language.
    numberType.SetUnitLanguage(static_cast<int>(state.range(0)));
    const std::vector<std::string> texts = SampleTexts(numberType);
    for (auto _ : state) {
        int accepted = 0;
        for (const std::string& text : texts) {
            PackedDuration d = MakePackedDuration(0, DU_DAYS);
            accepted += numberType.ParseDuration(text, d, DI_ANY);
            benchmark::DoNotOptimize(d);
        }
        benchmark::DoNotOptimize(accepted);
    }
    ReportPerDuration(state);
}

void BM_FormatDurations(benchmark::State& state)
{
    CNumberType numberType;
    numberType.SetUnitLanguage(static_cast<int>(state.range(0)));
    const std::vector<PackedDuration> durations = SampleDurations();
    for (auto _ : state) {
        int style = 0;
        for (PackedDuration d : durations) {
            std::string text = numberType.FormatDuration(d, style++ % 6);
            benchmark::DoNotOptimize(text);
        }
    }
    ReportPerDuration(state);
}

} // namespace

BENCHMARK(BM_ParseDurations)->Arg(LANG_ENGLISH)->Arg(LANG_GERMAN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatDurations)->Arg(LANG_ENGLISH)->Arg(LANG_GERMAN)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
