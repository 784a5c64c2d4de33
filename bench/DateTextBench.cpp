// Formatting and parsing of one million dates in the user-facing forms.
#include "values/DateType.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Times the formatting of dates in three format codes, and the parsing of typed and of ISO texts,
// over one shared series of dates. Dates and Texts build their vectors on first use and keep them
// for later calls. Each benchmark fetches its input before the timed loop, so that building it
// isn't measured.
constexpr int kDates = 1000000;

// One million dates and times, minutes apart over about two years from 2014.
const std::vector<DateValue>& Dates()
{
    static const std::vector<DateValue> dates = [] {
        std::vector<DateValue> v;
        v.reserve(kDates);
        const DateValue start = MakeDateValue(2014, 1, 1, 0, 0, 0);
        // Steps of 67 minutes, each counted from the start so that rounding doesn't add up. As 67
        // and 1440 share no factor, 1,440 successive dates meet every minute of the day once; the
        // last date lies about 46,528 days after the first.
        for (int i = 0; i < kDates; ++i)
            v.push_back({start.m_dt + i * 67.0 / 1440.0, DATE_VALID});
        return v;
    }();
    return dates;
}

// The same dates as typed texts in the code-2 form ("1/31/14 3:45 PM").
const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = [] {
        CDateType dt;
        std::vector<std::string> v;
        v.reserve(kDates);
        for (const DateValue& d : Dates())
            v.push_back(dt.FormatDateValue(2, d));
        return v;
    }();
    return texts;
}

void FormatMillionDates(benchmark::State& state)
{
    const int code = static_cast<int>(state.range(0));
    CDateType dt;
    const auto& dates = Dates();
    for (auto _ : state) {
        for (const DateValue& d : dates) {
            std::string text = dt.FormatDateValue(code, d);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * kDates);
}
BENCHMARK(FormatMillionDates)->Arg(2)->Arg(4)->Arg(63)->Unit(benchmark::kMillisecond);

void ParseMillionTypedDates(benchmark::State& state)
{
    CDateType dt;
    const auto& texts = Texts();
    // 1899-12-30 is day zero of OLE dates, so this value amounts to a bare time of day, 08:00.
    const DateValue defaultTime = MakeDateValue(1899, 12, 30, 8, 0, 0);
    for (auto _ : state) {
        for (const std::string& t : texts) {
            DateValue v;
            benchmark::DoNotOptimize(dt.ParseDateValue(t, v, defaultTime));
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(state.iterations() * kDates);
}
BENCHMARK(ParseMillionTypedDates)->Unit(benchmark::kMillisecond);

void ParseMillionIsoDates(benchmark::State& state)
{
    CDateType dt;
    std::vector<std::string> texts;
    texts.reserve(kDates);
    for (const DateValue& d : Dates())
        texts.push_back(dt.FormatDateValue(DATE_FORMAT_ISO_DATE_TIME, d));
    for (auto _ : state) {
        for (const std::string& t : texts) {
            // A fresh value for each text keeps one parse from seeing the result of the one
            // before.
            DateValue v;
            benchmark::DoNotOptimize(ParseIsoDateTime(t, v));
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(state.iterations() * kDates);
}
BENCHMARK(ParseMillionIsoDates)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
