// Speed of reading scenario files, good and hostile: a saved file, and files within the
// size limit built to make a reader slow or greedy (many members, a long text quoted in the
// refusal, deep nesting, a million periods). Each is opened or refused as the program does.

#include "base/failure.h"
#include "flow/scenario.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace zev;

// A saved scenario at the default inputs, with `member` added as an unknown member.
std::string SavedWith(const std::string& member)
{
    std::string text = ScenarioToJson(TScenario{});
    if (!member.empty())
        text.insert(1, "\"author\": " + member + ",");
    return text;
}

// Files near the 16 MiB limit.
std::string Repeated(std::size_t count, char c)
{
    return std::string(count, c);
}

std::string ManyMembers(int count)
{
    std::string members = "{";
    for (int k = 0; k < count; ++k)
        members += "\"k" + std::to_string(k) + "\":0,";
    members.back() = '}';
    return members;
}

std::string ManyRows(int count)
{
    std::string rows = "[";
    for (int r = 0; r < count; ++r)
        rows += "[2008,2008,1.5],";
    rows.back() = ']';
    return rows;
}

void Read(benchmark::State& bench, const std::string& text)
{
    for ([[maybe_unused]] auto _ : bench) {
        bool refused = false;
        try {
            benchmark::DoNotOptimize(ScenarioFromJson(text, "a.zev"));
        } catch (const Failure&) {
            refused = true;
        }
        benchmark::DoNotOptimize(refused);
    }
    bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void Saved(benchmark::State& bench)
{
    TScenario scenario;
    for (auto& text : scenario.Texts)
        text = "1";
    Read(bench, ScenarioToJson(scenario));
}

void Members(benchmark::State& bench)
{
    Read(bench, SavedWith(ManyMembers(static_cast<int>(bench.range(0)))));
}

void LongFormat(benchmark::State& bench)
{
    std::string text = SavedWith("");
    text.replace(text.find("zev-scenario"), 12, Repeated(15000000, 'x'));
    Read(bench, text);
}

void DeepNesting(benchmark::State& bench)
{
    Read(bench, Repeated(16000000, '['));
}

void MillionRows(benchmark::State& bench)
{
    Read(bench, SavedWith(ManyRows(1000000)));
}

BENCHMARK(Saved)->Unit(benchmark::kMicrosecond);
// 80 000 members are opened (they are ignored), 200 000 refused as too many values.
BENCHMARK(Members)->Arg(20000)->Arg(80000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(LongFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(DeepNesting)->Unit(benchmark::kMillisecond);
BENCHMARK(MillionRows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
