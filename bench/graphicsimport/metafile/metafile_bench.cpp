#include "bench/support/ratio.h"
#include "tests/support/bytes.h"
#include "tests/support/import_run.h"

namespace varnholt::bench {
namespace {

using test::Bytes;
using test::Words;

constexpr int kTexts = 20'000;
constexpr int kTextsARow = 20;

std::string Record(uint16_t function, const std::string& parameters = "") {
    return Bytes(static_cast<uint32_t>(3 + parameters.size() / 2), function, parameters);
}

std::string Metafile(const std::string& records) {
    const std::string body = records + Record(0);
    return Bytes(Words(1, 9, 0x300), static_cast<uint32_t>(9 + body.size() / 2), Words(3), uint32_t{100},
                 Words(0), body);
}

struct Font {
    int height;
    std::string_view face = "Arial";
};

// Texts that move the current position on, each in the font given for it, which the filter measures.
template <typename FontOf>
std::string Texts(FontOf font_of) {
    constexpr uint16_t kSetWindowExt = 0x020C, kMoveTo = 0x0214, kSetTextAlign = 0x012E, kCreateFont = 0x02FB,
                       kSelectObject = 0x012D, kDeleteObject = 0x01F0, kExtTextOut = 0x0521;
    constexpr int kUpdateCurrentPosition = 1;
    std::string records =
        Record(kSetWindowExt, Words(-100, 100)) + Record(kSetTextAlign, Words(kUpdateCurrentPosition));
    for (int i = 0; i < kTexts; ++i) {
        if (i % kTextsARow == 0) records += Record(kMoveTo, Words(i, 0));
        const Font font = font_of(i);
        std::string name(font.face);
        name.resize(name.size() / 2 * 2 + 2);  // Ended by a NUL, in whole words.
        records += Record(kCreateFont, Bytes(Words(font.height, 0, 0, 0, 400, 0, 0, 0, 0), name));
        records += Record(kSelectObject, Words(0)) + Record(kDeleteObject, Words(0));
        records += Record(kExtTextOut, Bytes(Words(5), "Hello?", Words(0, 0)));
    }
    return Metafile(records);
}

void Import(const test::GraphicsImportRun& run, std::string_view bytes) {
    if (run.Image(bytes, [](const void*) { return true; }) != IMPR_DONE)
        throw std::runtime_error("The import failed");
}

// Five hundred fonts in turn, changed for every text, against the same number of fonts changed for every
// twentieth text only: the cost of a text must not depend on how often its font changes.
void MeasureTextsWhoseFontChangesEveryTime(benchmark::State& state) {
    const test::TestHost host;
    const test::GraphicsImportRun run(host, test::PackageFile("KTIWMF2.DLL"));
    const std::string every_text = Texts([](int i) { return Font{-(30 + i % 500)}; });
    const std::string every_twentieth = Texts([](int i) { return Font{-(30 + i / kTextsARow % 500)}; });
    MeasureRatio(state, 2, [&] { Import(run, every_text); }, [&] { Import(run, every_twentieth); });
}

// Four faces in three hundred sizes each, changed for every text, against one font for all texts: the cost of
// a text must not depend on how many fonts a picture cycles through.
void MeasureTextsThatCycleThroughManyFonts(benchmark::State& state) {
    constexpr std::string_view kFaces[] = {"Arial", "Times New Roman", "Courier New", "Nimbus Roman"};
    const test::TestHost host;
    const test::GraphicsImportRun run(host, test::PackageFile("KTIWMF2.DLL"));
    const std::string many = Texts([&](int i) { return Font{-(30 + i / 4 % 300), kFaces[i % 4]}; });
    const std::string one = Texts([](int) { return Font{-30}; });
    MeasureRatio(state, 2, [&] { Import(run, many); }, [&] { Import(run, one); });
}

BENCHMARK(MeasureTextsWhoseFontChangesEveryTime)->Iterations(3);
BENCHMARK(MeasureTextsThatCycleThroughManyFonts)->Iterations(3);

}  // namespace
}  // namespace varnholt::bench
