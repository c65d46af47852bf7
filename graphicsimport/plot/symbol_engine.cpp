/*
 * Binds the symbol font engine once, at construction, and then turns symbol set names into faces
 * by asking it. A failure to load ends in a warning and an empty instance_, which later lookups
 * take as "set not known", so an import goes on without the engine. Lookups are const and keep
 * nothing between calls.
 */
#include "graphicsimport/plot/symbol_engine.h"

#include "graphicsimport/plot/plot_strings.h"
#include "platform/kernel/text.h"
#include "runtime/locator.h"
#include "runtime/plugin_frame.h"

namespace varnholt::graphicsimport::plot {

SymbolEngine::SymbolEngine(const CallerInstance& caller) {
    if (const uint16_t warning = Load(caller))
        ReportMessage(caller, "pltinter", warning, nullptr, MSG_WARNING);
}

// Answers the id of a warning, or 0.
uint16_t SymbolEngine::Load(const CallerInstance& caller) {
    const char* file_name = LoadModuleString(PLT_ENGINE_FILE);
    if (!file_name) return KTI_NO_RESOURCE;
    const auto path = LocateFile(LibraryInstance(), file_name);
    if (!path) return PLT_ENGINE_NOT_FOUND;
    // The engine is bound before an instance is asked of it, since CreateInstance works through
    // the bound table. Each way to fail has its own id, so that the warning tells which step it
    // was.
    switch (library_.Bind(*path, kFontEngineInfoExport, kFontEngineVersion)) {
        case BindResult::kCannotLoad: return PLT_ENGINE_NOT_LOADED;
        case BindResult::kNoExport: return PLT_ENGINE_NO_EXPORT;
        case BindResult::kIncompatible: return PLT_ENGINE_INCOMPATIBLE;
        case BindResult::kBound: break;
    }
    instance_ = CreateInstance(library_.table(), ClientOf(caller, caller.interface_version));
    return instance_ ? 0 : PLT_ENGINE_NO_INSTANCE;
}

SymbolFace SymbolEngine::SelectSymbolSet(std::string_view name) const {
    // The name may carry a NUL and more after it; without one, find gives npos and substr keeps it
    // all.
    std::string file_name = CopyFileNamePart(name.substr(0, name.find('\0')));
    if (file_name.find('.') == std::string::npos) file_name += ".SYM";
    SymbolFace face;
    // A plain "roman" that the engine does not know becomes "roman.SYM" and then "KT ROMAN". Only
    // the name is replaced: a style or width ratio that Describe had already found stays.
    if (!Describe(file_name, face)) face.name = "KT " + ToUpper(file_name.substr(0, file_name.rfind('.')));
    return face;
}

// After false, the face has what was found before the step that failed.
bool SymbolEngine::Describe(const std::string& file_name, SymbolFace& face) const {
    CallerInstance* engine = instance_.get();
    // Without an instance the engine's table must not be called, so the index is made -1, as for
    // an unknown file.
    const int16_t index = engine ? library_->KFEFindFaceByFile(engine, file_name.c_str()) : -1;
    if (index < 0) return false;

    // The call without a buffer gives the size in bytes. A negative answer is raised to 0 first,
    // because dividing it by the unsigned sizeof would make a huge count.
    std::vector<FaceRecord> faces(std::max(library_->KFEEnumFaces(engine, nullptr), 0) / sizeof(FaceRecord));
    if (index >= std::ssize(faces) || library_->KFEEnumFaces(engine, faces.data()) == 0) return false;
    const FaceRecord& record = faces[index];
    face.name = FieldText(record.name);
    face.style_word = record.style;
    face.pitch_and_family = record.pitch_and_family;
    face.width_ratio = record.width_ratio;

    // A symbol face has no kerning pairs to follow its metrics.
    EngineFaceMetrics metrics;
    if (library_->KFEGetFaceMetrics(engine, index, nullptr) != sizeof metrics ||
        library_->KFEGetFaceMetrics(engine, index, &metrics) == 0)
        return false;
    // Plotter multiplies a symbol's size by em / 21, so an em of 42 doubles the height.
    face.em = metrics.em;
    return true;
}

}  // namespace varnholt::graphicsimport::plot
