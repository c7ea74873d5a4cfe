// SPDX-License-Identifier: MIT
// What the circle cache saves, without a display: painting the demo's circle (50 px, a one-pixel
// outline) at a new sub-pixel place each time, rendered as a path the way it was before the cache,
// copied from the cache, and the first use of a place, which renders the image it keeps.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "controls/painting/TCircleCache.h"

namespace {

const TCircleCache::TLook kLook{qRgb(255, 255, 255), qRgb(0, 0, 0), 1};

// A canvas the size of the demo's panel, at the device pixel ratio given in tenths.
QImage Canvas(const benchmark::State& state)
{
    const double ratio = double(state.range(0)) / 10;
    QImage canvas(int(313 * ratio), int(121 * ratio), QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(QColor(0xfa, 0xfa, 0xfa));
    return canvas;
}

// Sweeps the circle across the panel in steps that cover every eighth of a pixel.
double NextX(double x)
{
    x += 4.37;
    return x > 263 ? x - 263 : x;
}

void CircleRendered(benchmark::State& state)
{
    QImage canvas = Canvas(state);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    double x = 0;
    for (auto _ : state) {
        TCircleCache::Render(painter, QRectF(x, 35.5, 50, 50), kLook);
        x = NextX(x);
    }
}

void CircleFromCache(benchmark::State& state)
{
    QImage canvas = Canvas(state);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    TCircleCache::Shared().Clear();
    double x = 0;
    for (auto _ : state) {
        TCircleCache::Shared().Draw(painter, QRectF(x, 35.5, 50, 50), kLook);
        x = NextX(x);
    }
    state.counters["images"] = double(TCircleCache::Shared().ImageCount());
}

// Every draw a miss: the cache is emptied first, outside the timing.
void CircleFirstDrawAtAPlace(benchmark::State& state)
{
    QImage canvas = Canvas(state);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    double x = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TCircleCache::Shared().Clear();
        state.ResumeTiming();
        TCircleCache::Shared().Draw(painter, QRectF(x, 35.5, 50, 50), kLook);
        x = NextX(x);
    }
}

} // namespace

// Device pixel ratios 1, 1.5 and 2, in tenths.
BENCHMARK(CircleRendered)->Arg(10)->Arg(15)->Arg(20);
BENCHMARK(CircleFromCache)->Arg(10)->Arg(15)->Arg(20);
BENCHMARK(CircleFirstDrawAtAPlace)->Arg(10)->Arg(15)->Arg(20);

BENCHMARK_MAIN();
