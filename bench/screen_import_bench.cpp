// Reading a 60 x 40 picture of a screen into a font and a map, beside its
// floor: decoding the same picture from PNG (see floor.h for the columns).
// With 128 distinct cells it is a plain read; with all 2,400 cells distinct,
// 2,272 merges bring them down to 128 characters. A picture over three
// fonts is read into three, beside the single-font import of it.

#include <benchmark/benchmark.h>

#include <random>
#include <set>

#include "assets/png_codec.h"
#include "floor.h"
#include "imports/screen_fonts_import.h"
#include "imports/screen_import.h"

namespace {

using namespace pw;

// The picture at scale 1 (480 x 320) of a screen with `distinct` different
// random cells, each used at least once.
RgbImage benchPicture(bool multicolour, int distinct) {
    std::mt19937_64 rng(2400);
    std::set<std::uint64_t> seen;
    std::vector<std::uint64_t> glyphs;
    while (static_cast<int>(glyphs.size()) < distinct)
        if (const std::uint64_t g = rng(); seen.insert(g).second) glyphs.push_back(g);
    const ColorRegisters colors;
    RgbImage picture{8 * ViewWidth, 8 * ViewHeight,
                     std::vector<std::uint8_t>(static_cast<std::size_t>(64) * ViewWidth * ViewHeight * 3)};
    // Each cell drawn on its own, as the screen may hold more cells than a font.
    ScreenMap one{};
    one[0][0] = 0;
    for (int k = 0; k < ViewWidth * ViewHeight; ++k) {
        PackedFont font{};
        const std::uint64_t g = glyphs[k < distinct ? k : rng() % distinct];
        for (int y = 0; y < 8; ++y) font[y] = static_cast<std::uint8_t>(g >> (8 * y));
        const RgbImage cell = screenImage(font, one, 1, 1, colors, multicolour, 1);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) picture.setPixel(8 * (k % ViewWidth) + x, 8 * (k / ViewWidth) + y, cell.pixel(x, y));
    }
    return picture;
}

// range(0): 0 one-colour, 1 four-colour; range(1): distinct cells.
void BM_ScreenImport(benchmark::State& state) {
    const bool multicolour = state.range(0) != 0;
    const RgbImage picture = benchPicture(multicolour, static_cast<int>(state.range(1)));
    std::vector<unsigned char> png;
    if (const Outcome encoded = encodePng(picture, png); !encoded) {
        state.SkipWithError(encoded.reason().c_str());
        return;
    }
    const ColorRegisters colors;
    ScreenImportOptions options;
    options.multicolour = multicolour;
    ScreenImport result;
    RgbImage decoded;
    bench::measureBeside(
        state, 1,
        [&] {
            if (const Outcome imported = importScreenPicture(picture, colors, options, result); !imported)
                state.SkipWithError(imported.reason().c_str());
            benchmark::DoNotOptimize(result.map.cells.data());
        },
        [&] {
            benchmark::DoNotOptimize(decodePng(png.data(), png.size(), decoded).ok());
            benchmark::DoNotOptimize(decoded.rgb.data());
        });
    state.counters["changed"] = benchmark::Counter(static_cast<double>(result.report.atariPixelsChanged));
}
BENCHMARK(BM_ScreenImport)
    ->ArgNames({"four_colour", "distinct"})
    ->ArgsProduct({{0, 1}, {128, 2400}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A 60 x 40 picture in three bands of rows (14, 13 and 13), each drawn from
// 120 glyphs of its own: 360 distinct cells, which three fonts hold exactly.
RgbImage threeFontPicture(bool multicolour) {
    std::mt19937_64 rng(360);
    std::set<std::uint64_t> seen{0};
    std::vector<std::uint64_t> glyphs;
    while (glyphs.size() < 360)
        if (const std::uint64_t g = rng(); seen.insert(g).second) glyphs.push_back(g);
    const ColorRegisters colors;
    RgbImage picture{8 * ViewWidth, 8 * ViewHeight,
                     std::vector<std::uint8_t>(static_cast<std::size_t>(64) * ViewWidth * ViewHeight * 3)};
    const int bandTop[4] = {0, 14, 27, ViewHeight};
    for (int b = 0; b < 3; ++b) {
        PackedFont font{};
        for (int code = 0; code < 120; ++code)
            for (int y = 0; y < 8; ++y) font[8 * code + y] = static_cast<std::uint8_t>(glyphs[120 * b + code] >> (8 * y));
        ScreenMap map{};
        for (auto& column : map) column.fill(EmptyCell);
        // The band's first two rows show all its glyphs, the others any.
        for (int k = 0; k < ViewWidth * (bandTop[b + 1] - bandTop[b]); ++k)
            map[k % ViewWidth][bandTop[b] + k / ViewWidth] = k < 120 ? k : static_cast<int>(rng() % 120);
        const RgbImage band = screenImage(font, map, ViewWidth, ViewHeight, colors, multicolour, 1);
        for (int y = 8 * bandTop[b]; y < 8 * bandTop[b + 1]; ++y)
            for (int x = 0; x < picture.width; ++x) picture.setPixel(x, y, band.pixel(x, y));
    }
    return picture;
}

// The picture of three fonts read into three fonts, beside the single-font
// import of the same picture, which merges its 360 cells into one font.
// range(0): 0 one-colour, 1 four-colour.
void BM_ScreenImportThreeFonts(benchmark::State& state) {
    const bool multicolour = state.range(0) != 0;
    const RgbImage picture = threeFontPicture(multicolour);
    const ColorRegisters colors;
    ScreenImportOptions options;
    options.multicolour = multicolour;
    ScreenFontsImport result;
    ScreenImport single;
    bench::measureBeside(
        state, 1,
        [&] {
            if (const Outcome imported = importScreenFonts(picture, colors, options, 3, 1, result); !imported)
                state.SkipWithError(imported.reason().c_str());
            benchmark::DoNotOptimize(result.map.cells.data());
        },
        [&] {
            if (const Outcome imported = importScreenPicture(picture, colors, options, single); !imported)
                state.SkipWithError(imported.reason().c_str());
            benchmark::DoNotOptimize(single.map.cells.data());
        });
    state.counters["fonts"] = benchmark::Counter(static_cast<double>(result.fonts.size()));
    state.counters["changed"] = benchmark::Counter(static_cast<double>(result.report.atariPixelsChanged));
}
BENCHMARK(BM_ScreenImportThreeFonts)
    ->ArgNames({"four_colour"})
    ->DenseRange(0, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
