/*
 * Measures text work at three depths: rendering with the cache emptied each time, rendering served
 * from the cache, and layout alone at several wrap widths. Each case makes one untimed call first,
 * so that first-use costs such as opening fonts stay out of the loop.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "platform/engine/ui/TextRasterizer.h"

namespace {

std::string Paragraph() {
    std::string text;
    // Whole sentences of 48 characters are appended until the length reaches 200, so five make 240
    // and the cut below trims the last one.
    while (text.size() < 200)
        text += "The doll tries on a straw hat and a blue dress. ";
    return text.substr(0, 200);
}

// About 2,000 characters of one paragraph: words of varied length, so lines break at many places.
std::string LongParagraph() {
    const char* words[] = {"The", "doll",   "tries", "on",     "a",   "straw", "hat,",  "a",  "sparkly", "blue",   "dress",
                           "and", "ballet", "shoes", "before", "the", "tea",   "party", "in", "the",     "garden."};
    std::string text;
    for (std::size_t i = 0; text.size() < 2000; ++i) {
        // The index wraps over the 21 words, so the list repeats until the text is long enough.
        text += words[i % std::size(words)];
        text += ' ';
    }
    return text.substr(0, 2000);
}

void BM_TextLayoutCold(benchmark::State& state) {
    TextRasterizer text;
    TextStyle style;
    style.pixelSize = 24;
    style.wrapWidth = 400;
    std::string paragraph = Paragraph();
    text.RenderCached("warm the fonts", style);
    for (auto _ : state) {
        // Without this, every pass after the first would find the paragraph cached. The clearing
        // itself is part of the measured time.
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
    // Fills the cache with the same text and style the loop asks for; changing either would make
    // the first timed pass a miss.
    text.RenderCached(paragraph, style);
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.RenderCached(paragraph, style));
    }
}
BENCHMARK(BM_TextLayoutCached)->Unit(benchmark::kMicrosecond);

// Lays out (shapes and wraps, no pixels) a long paragraph at the wrap width given; the fonts are open.
void BM_TextLayoutLongParagraph(benchmark::State& state) {
    TextRasterizer text;
    TextStyle style;
    style.pixelSize = 24;
    style.wrapWidth = static_cast<int>(state.range(0));
    std::string paragraph = LongParagraph();
    text.Layout("warm the fonts", style);
    std::size_t lines = 0;
    for (auto _ : state) {
        TextLayout layout = text.Layout(paragraph, style);
        lines = layout.lines.size();
        benchmark::DoNotOptimize(layout);
    }
    state.counters["lines"] = static_cast<double>(lines);
    // Items are bytes, equal to characters in this ASCII text, so the reported rate is characters
    // laid out per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(paragraph.size()));
}
BENCHMARK(BM_TextLayoutLongParagraph)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);

}  // namespace
