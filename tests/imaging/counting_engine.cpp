/*
 * Stands in for a font engine by binding the one the recorder names, handing out its entry table
 * and counting the glyph requests that pass through.
 */
#include "runtime/plugin_binding.h"
#include "tests/imaging/recorder.h"

namespace varnholt::test {
namespace {

PluginLibrary<KfeEntryTable> engine;

template <auto kSlot>
GlyphAnswer Counted(EngineFontContext* context, int16_t code, void* buffer) {
    ++SharedRecorder().glyph_requests;
    return (engine.table().*kSlot)(context, code, buffer);
}

}  // namespace

extern "C" BOOL KFE_INFO(PluginInfoBlock* info, void* table) {
    if (engine.Bind(SharedRecorder().counted_engine, kFontEngineInfoExport, kFontEngineVersion) !=
        BindResult::kBound)
        return false;
    // The reference is to the caller's copy, so the replacements leave engine.table() intact and
    // Counted still reaches the real functions.
    KfeEntryTable& entries = *static_cast<KfeEntryTable*>(table) = engine.table();
    entries.KFEGetGlyphBitmap = Counted<&KfeEntryTable::KFEGetGlyphBitmap>;
    entries.KFEGetGlyphOutline = Counted<&KfeEntryTable::KFEGetGlyphOutline>;
    *info = engine.info();
    return true;
}

}  // namespace varnholt::test

platform::BOOL WEP() {
    varnholt::test::engine = {};
    return true;
}
