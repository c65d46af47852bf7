/*
 * Answers the calls of an engine's entry table: it lists faces, gives their metrics, opens font
 * contexts and renders glyphs through them. Handles are checked first, and the work then runs
 * inside Serve, which turns what is thrown into a report and a failure value. The face table is
 * built when first needed and is shared by all instances; contexts point into it, so they must be
 * gone before it is dropped.
 */
#include "fonts/engines/engine_frame.h"

#include "fonts/context_list.h"
#include "fonts/engines/glyph_block.h"
#include "platform/kernel/text.h"
#include "runtime/boundary.h"
#include "runtime/format_text.h"

namespace varnholt {

// What one open context needs between calls. The bitmap and the outline are kept apart, so that
// asking for one does not displace the other.
struct EngineFontContext {
    // A caller asks for each glyph twice, for its size and for its bytes.
    struct LatestGlyph {
        // Matches no mapped code, so the first request always renders.
        int code = -1;
        std::string bytes;
    };

    uint16_t magic;
    const CallerInstance* instance;
    FontContextRequest request;
    // Owned by face_table, not by the context.
    fonts::Face* face;
    std::shared_ptr<const void> hold;
    LatestGlyph bitmap;
    LatestGlyph outline;
};

// Takes no caller instance, so it does not go through Serve.
extern "C" BOOL KFE_INFO(PluginInfoBlock* info, void* table) { return GetPluginInfo(info, table); }

namespace fonts {
namespace {

// The texts with %d and %s must keep that order, since MessageAbout passes the code and then the
// name.
constexpr StringResource kFamilyStrings[] = {
    {kVersionWord, "Version "},
    {kCannotLoadResource, "Can't load Font Engine resource"},
    {kBadProfile, "Error reading Font Engine profile information"},
    {kOutOfLocalMemory, "Out of local memory"},
    {kOutOfGlobalMemory, "Out of global memory"},
    {kInconsistency, "Internal inconsistency detected in Font Engine"},
    {kInvalidInstance, "Invalid Font Engine caller instance handle"},
    {kInvalidContext, "Invalid Font Context handle"},
    {kInvalidCode, "Invalid character code: %d\r\nTypeface: %s"},
    {kCodeUnavailable, "Character code %d unavailable.\r\nTypeface: %s"},
    {kBadParameter, "Font Engine passed bad parameter"},
    {kContextLeftOpen, "Font Context not closed by caller"},
};

std::optional<FaceTable> face_table;
ContextList<EngineFontContext, kFontContextMagic> contexts;

void Report(const CallerInstance& instance, const EngineMessage& message) {
    const char* text = message.text.empty() ? nullptr : message.text.c_str();
    ReportMessage(instance, message.site, message.id, text, message.flags);
}

// The frame of an entry: reports whatever `body` throws, and then answers `failure`.
template <typename Result, typename Body>
Result Serve(const CallerInstance* instance, Result failure, Body body) {
    // The handlers below dereference the instance for their reports, so it is checked before
    // anything else.
    if (!ValidateInstance(instance)) return failure;
    // An EngineMessage is caught inside and reported under its own site and id. Whatever else is
    // thrown, even by that Report, reaches Guarded and is reported as out of memory or as an
    // inconsistency.
    return Guarded(
        [&]() -> Result {
            try {
                return body();
            } catch (const EngineMessage& message) {
                Report(*instance, message);
                return failure;
            }
        },
        [&](Failure kind) {
            Report(*instance,
                   {"kfecom", kind == Failure::kOutOfMemory ? kOutOfGlobalMemory : kInconsistency});
            return failure;
        });
}

bool ValidateContext(const EngineFontContext* context) {
    if (contexts.IsLive(context)) return true;
    // A dead context cannot be asked for its instance, so the error is shown directly. This runs
    // outside Serve, hence a Guarded of its own around loading and formatting the text.
    Guarded([] {
        ShowInvalidHandle(LoadModuleString(kInvalidContext), FormatText("%s Error", ModuleShortName()));
    });
    return false;
}

const FaceTable& Faces(const CallerInstance& instance) {
    // If ListFaces throws, the table stays empty and the next call tries again. Warnings about
    // faces left out go to the instance that caused the listing, not to later ones.
    if (!face_table) face_table = ThisEngine().ListFaces(instance);
    return *face_table;
}

Face& FaceAt(const CallerInstance& instance, int index, uint16_t refusal) {
    const FaceTable& faces = Faces(instance);
    // With 3 faces, 0 to 2 pass while -1 and 3 are refused. The entry chooses the message through
    // `refusal`.
    if (index < 0 || index >= std::ssize(faces)) throw EngineMessage{"kfeinter", refusal};
    return *faces[index];
}

int32_t KFEEnumFaces(CallerInstance* instance, FaceRecord* records) {
    return Serve<int32_t>(instance, 0, [&] {
        const FaceTable& faces = Faces(*instance);
        // Null asks for the size: 3 faces answer three times the size of a record. A second call
        // with a buffer of that size fills it and answers 3. No length is passed, so the caller
        // must provide enough room.
        if (!records) return faces.size() * sizeof(FaceRecord);
        for (size_t i = 0; i < faces.size(); ++i) {
            records[i] = faces[i]->record();
            // The index that the other entries take as `face`. It is set in the caller's copy; the
            // face's own record keeps its value.
            records[i].engine_index = static_cast<int16_t>(i);
        }
        return faces.size();
    });
}

int16_t KFEGetFaceMetrics(CallerInstance* instance, int16_t face, EngineFaceMetrics* metrics) {
    return Serve<int16_t>(instance, 0, [&]() -> int16_t {
        // The face is looked up and measured even when only the size is asked for, so a bad index
        // fails in both cases.
        const FaceData& data = FaceAt(*instance, face, kBadParameter).Data();
        if (!metrics) return sizeof data.metrics;
        *metrics = data.metrics;
        return 1;
    });
}

BOOL KFEGetCharMetrics(CallerInstance* instance, int16_t face, int16_t code, CharMetrics* metrics) {
    return Serve<BOOL>(instance, false, [&] {
        if (!metrics || !IsCharacterCode(code)) throw EngineMessage{"kfeinter", kBadParameter};
        const std::optional<CharMetrics> measured = FaceAt(*instance, face, kBadParameter).Character(code);
        // A code without measurements answers false with no report and leaves the caller's struct
        // as it was.
        if (measured) *metrics = *measured;
        return measured.has_value();
    });
}

EngineFontContext* KFECreateFontContext(CallerInstance* instance, const FontContextRequest* request) {
    return Serve<EngineFontContext*>(instance, nullptr, [&] {
        if (!request) throw EngineMessage{"kfeinter", kBadParameter};
        Face& face = FaceAt(*instance, request->face, kInconsistency);
        // The face is opened before Add is called, so a failure to open leaves no context behind.
        // The request is copied and need not outlive the call.
        return contexts.Add({.instance = instance, .request = *request, .face = &face, .hold = face.Open()});
    });
}

BOOL KFECloseFontContext(EngineFontContext* context) {
    if (!ValidateContext(context)) return false;
    contexts.Remove(context);
    return true;
}

// The frame of the two glyph entries. `render` takes the mapped code.
template <typename Render>
GlyphAnswer ServeGlyph(const EngineFontContext& context, EngineFontContext::LatestGlyph& latest, int code,
                       void* buffer, Render render) {
    return Serve<GlyphAnswer>(context.instance, 0, [&] {
        if (!IsCharacterCode(code))
            throw context.face->MessageAbout("kfeinter", ThisEngine().bad_code_message, code);
        const int mapped = context.face->Data().Mapped(code);
        // Compared after mapping, so two codes outside the face's range share one rendering of the
        // default character.
        if (mapped != latest.code) {
            // Lets go of the old bytes before the new ones are made. If `render` throws, the code
            // stays -1 and the next request renders again.
            latest = {};
            latest = {mapped, render(mapped)};
        }
        // The buffer must hold the size that a call with a null buffer answers. That call has
        // already kept the bytes, so this one need not draw again.
        if (buffer) latest.bytes.copy(static_cast<char*>(buffer), latest.bytes.size());
        return GlyphOfSize(latest.bytes.size());
    });
}

GlyphAnswer KFEGetGlyphBitmap(EngineFontContext* context, int16_t code, void* buffer) {
    // The context must be checked first, since the style is read through it.
    if (!ValidateContext(context) || !(context->face->record().style & kStyleBitmaps)) return 0;
    return ServeGlyph(*context, context->bitmap, code, buffer,
                      [&](int mapped) { return context->face->RenderBitmap(mapped, context->request); });
}

GlyphAnswer KFEGetGlyphOutline(EngineFontContext* context, int16_t code, void* buffer) {
    if (!ValidateContext(context)) return 0;
    return ServeGlyph(*context, context->outline, code, buffer, [&](int mapped) {
        try {
            return context->face->RenderOutline(mapped);
        } catch (const EngineMessage& message) {
            // Failing errors go on to Serve. Others are reported here and the empty outline is
            // kept as the latest glyph, so the second request for the same code does not repeat
            // the warning. That outline is a polygon count of 0, two bytes long.
            if (message.flags & MSG_FAIL) throw;
            Report(*context->instance, message);
            return EmptyOutline();
        }
    });
}

int16_t KFEFindFaceByFile(CallerInstance* instance, const char* file_name) {
    return Serve<int16_t>(instance, -1, [&]() -> int16_t {
        // Faces without a file answer an empty name, so an empty search would match the first of
        // them.
        if (TextOrEmpty(file_name).empty()) return -1;
        const FaceTable& faces = Faces(*instance);
        const auto found = std::ranges::find_if(
            faces, [&](const auto& face) { return EqualsIgnoreCase(face->FileName(), file_name); });
        return static_cast<int16_t>(found == faces.end() ? -1 : found - faces.begin());
    });
}

bool FreeEngineInstance(CallerInstance& instance) {
    // Each pass must remove the context it found, or FirstOf would find it again.
    while (const EngineFontContext* context = contexts.FirstOf(instance)) {
        contexts.Remove(context);
        Report(instance, {.site = "kfeinter", .id = kContextLeftOpen, .flags = MSG_INFO});
    }
    // The instance being freed is still counted, so 1 means it is the last. Its contexts are gone
    // by now, and nothing points into the table any more.
    if (InstanceCount() == 1) face_table.reset();
    return true;
}

// Matched to the fields of KfeEntryTable by position, so the order must not change.
constexpr KfeEntryTable kEntryTable = {CreateCallerInstance, DestroyCallerInstance, KFE_INFO,
                                       KFEEnumFaces,         KFEGetFaceMetrics,     KFEGetCharMetrics,
                                       KFECreateFontContext, KFECloseFontContext,   KFEGetGlyphBitmap,
                                       KFEGetGlyphOutline,   KFEFindFaceByFile};

constexpr PluginFamily kFamily = {.interface_version = kFontEngineVersion,
                                  .family_code = 4,
                                  .long_name = kLongName,
                                  .short_name = kShortName,
                                  .help_file = kHelpFile,
                                  .invalid_instance = kInvalidInstance,
                                  .common_module = "kfecom",
                                  .strings = kFamilyStrings};

}  // namespace
}  // namespace fonts

const PluginDescriptor& ThisPlugin() {
    const fonts::EngineDescriptor& engine = fonts::ThisEngine();
    // Static because callers keep a reference; it is filled from the engine's descriptor on the
    // first call only.
    static const PluginDescriptor plugin = {.family = fonts::kFamily,
                                            .plugin_id = engine.plugin_id,
                                            .version_text = engine.version_text,
                                            .entry_table = EntryTableBytes(fonts::kEntryTable),
                                            .strings = engine.strings,
                                            .InitPluginLibrary = engine.InitEngine,
                                            .FreePluginInstance = fonts::FreeEngineInstance};
    return plugin;
}

}  // namespace varnholt
