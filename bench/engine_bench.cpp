// SPDX-License-Identifier: MIT
// The engine's costs without a display: one tick per running animation, and one AnimateFloat
// from creation to deletion.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "animation/TAnimatable.h"
#include "animation/TAnimationEngine.h"
#include "animation/TFloatAnimation.h"
#include "animation/TManualClock.h"
#include "objects/TPosition.h"

namespace {

// The smallest thing with a "Position.X": what a shape offers an animation, without Qt.
class TDot : public TAnimatable {
    PUBLISHED_CLASS(TDot, TAnimatable)
    static void Publish(TClassInfo& info);

public:
    TPosition& Position() { return FPosition; }

private:
    TPosition FPosition;
};

void TDot::Publish(TClassInfo& info)
{
    info.Properties = {
        ObjectProperty<&TDot::Position>("Position"),
    };
}

void EngineTick(benchmark::State& state)
{
    TManualClock clock;
    const auto count = std::size_t(state.range(0));
    TTreeObject root;
    for (std::size_t i = 0; i < count; ++i) {
        auto& dot = root.Add<TDot>();
        auto& animation = dot.Add<TFloatAnimation>();
        animation.SetPropertyName("Position.X");
        animation.SetStopValue(263);
        animation.SetDuration(86400); // the longest run there is: at a millisecond a tick, it never ends while measured
        animation.SetInterpolation(TInterpolationType::itBack);
        animation.Start();
    }
    for (auto _ : state)
        clock.Advance(1);
    state.SetComplexityN(state.range(0));
    state.counters["per_animation"] =
        benchmark::Counter(double(count) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(EngineTick)->RangeMultiplier(10)->Range(1, 10000)->Complexity(benchmark::oN);

void AnimateFloat(benchmark::State& state)
{
    TManualClock clock;
    TDot dot;
    for (auto _ : state) {
        dot.AnimateFloat("Position.X", 263, 1, TAnimationType::atInOut, TInterpolationType::itCubic);
        clock.Advance(500);
        clock.Advance(600); // finishes, and frees itself at the end of the tick
    }
    if (dot.ChildrenCount() != 0)
        state.SkipWithError("one-shot animations were left behind");
}
BENCHMARK(AnimateFloat);

} // namespace

BENCHMARK_MAIN();
