#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/ui/TextRasterizer.h"

namespace {

std::string Paragraph() {
    std::string text;
    while (text.size() < 200)
        text += "The doll tries on a straw hat and a blue dress. ";
    return text.substr(0, 200);
}

void BM_TextLayoutCold(benchmark::State& state) {
    TextRasterizer text;
    TextStyle style;
    style.pixelSize = 24;
    style.wrapWidth = 400;
    std::string paragraph = Paragraph();
    text.RenderCached("warm the fonts", style);
    for (auto _ : state) {
        text.ClearCache();
        benchmark::DoNotOptimize(text.RenderCached(paragraph, style));
    }
}
BENCHMARK(BM_TextLayoutCold)->Unit(benchmark::kMicrosecond);

void BM_TextLayoutCached(benchmark::State& state) {
    TextRasterizer text;
    TextStyle style;
    style.pixelSize = 24;
    style.wrapWidth = 400;
    std::string paragraph = Paragraph();
    text.RenderCached(paragraph, style);
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.RenderCached(paragraph, style));
    }
}
BENCHMARK(BM_TextLayoutCached)->Unit(benchmark::kMicrosecond);

}  // namespace
