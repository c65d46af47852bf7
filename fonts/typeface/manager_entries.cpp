// KTTYPE2: the entries, what is kept for each caller, and the font contexts.

#include <unordered_map>

#include "fonts/context_list.h"
#include "fonts/typeface/engine_set.h"
#include "fonts/typeface/face_match.h"
#include "fonts/typeface/glyph_caches.h"
#include "fonts/typeface/messages.h"
#include "platform/kernel/byte_reader.h"
#include "platform/kernel/scope_exit.h"
#include "runtime/boundary.h"

namespace varnholt {

struct FontContext {
    uint16_t magic;
    const CallerInstance* instance;
    FontContextRequest request;
    const fonts::GlyphCaches* caches;
    const KfeEntryTable* engine;
    EngineFontContext* engine_context;
};

extern "C" BOOL KTT_INFO(PluginInfoBlock* info, void* table) {
    if (!info) return false;
    info->requested_version = kTypeManagerVersion;
    return FillPluginInfo(*info, table);
}

namespace fonts {
namespace {

// Messages carry another family code than the handshake.
constexpr uint16_t kReportedFamily = 2;

struct Caller {
    EngineSet engines;
    GlyphCaches caches;
};

// A caller is deleted with its instance only. When the process ends, the engines' own data goes before this
// library's, so nothing may call them from here then.
std::unordered_map<const CallerInstance*, Caller*> callers;
ContextList<FontContext, kFontContextMagic> contexts;

// Reports what `body` throws, and then answers `failure`.
template <typename Result, typename Body>
Result Reported(const CallerInstance& instance, Result failure, Body body) {
    return Guarded([&]() -> Result { return body(); },
                   [&](Failure kind) {
                       const uint16_t id =
                           kind == Failure::kOutOfMemory ? kOutOfGlobalMemory : kInconsistency;
                       ReportMessage(instance, "kttcom", id, nullptr, kFailingError);
                       return failure;
                   });
}

// The frame of an entry that takes an instance.
template <typename Result, typename Body>
Result Serve(const CallerInstance* instance, Result failure, Body body) {
    if (!ValidateInstance(instance)) return failure;
    return Reported(*instance, failure, [&] { return body(*callers.at(instance)); });
}

bool CheckArguments(const CallerInstance* instance, bool are_good, ReportSite site = "kttinter") {
    return are_good || ReportMessage(*instance, site, kBadArgument, nullptr, kFailingError);
}

bool ValidateContext(const FontContext* context) {
    if (contexts.IsLive(context)) return ValidateInstance(context->instance);
    ShowInvalidHandle(LoadModuleString(kInvalidContext));
    return false;
}

// Hands `take` a face's metrics and the bytes of its kerning pairs.
template <typename Take>
BOOL WithFaceMetrics(const CallerInstance* instance, int16_t face, const void* buffer, Take take) {
    return Serve<BOOL>(instance, false, [&](Caller& caller) {
        if (!CheckArguments(instance, buffer && caller.engines.HasFace(face))) return false;
        const FaceSource source = caller.engines.SourceOf(face);
        const int bytes = source.engine.KFEGetFaceMetrics(source.instance, source.face, nullptr);
        if (bytes <= 0) return false;
        std::string block(bytes, '\0');
        auto* room = reinterpret_cast<EngineFaceMetrics*>(block.data());
        if (!source.engine.KFEGetFaceMetrics(source.instance, source.face, room)) return false;
        ByteReader reader(block);
        const auto metrics = reader.Read<EngineFaceMetrics>();
        take(metrics, reader.ReadBytes(metrics.kerning_pair_count * kKerningPairBytes));
        return true;
    });
}

int32_t KTTEnumFaces(TypeManagerInstance* instance, FaceRecord* records) {
    return Serve<int32_t>(instance, 0, [&](Caller& caller) {
        const std::span<const FaceRecord> faces = caller.engines.Faces();
        if (records) std::ranges::copy(faces, records);
        return records ? faces.size() : faces.size_bytes();
    });
}

BOOL KTTGetFace(TypeManagerInstance* instance, int16_t face, FaceRecord* record) {
    return Serve<BOOL>(instance, false, [&](Caller& caller) {
        if (!CheckArguments(instance, record && caller.engines.HasFace(face))) return false;
        *record = caller.engines.Faces()[face];
        return true;
    });
}

int16_t KTTMatchFace(TypeManagerInstance* instance, const FaceRecord* request) {
    return Serve<int16_t>(instance, -1, [&](Caller& caller) {
        return CheckArguments(instance, request != nullptr) ? MatchFace(caller.engines.Faces(), *request)
                                                            : -1;
    });
}

BOOL KTTGetFaceMetrics(TypeManagerInstance* instance, int16_t face, FaceMetrics* metrics) {
    return WithFaceMetrics(instance, face, metrics, [&](const EngineFaceMetrics& given, std::string_view) {
        static_cast<MetricWords&>(*metrics) = given;
        std::ranges::copy(given.widths, metrics->widths);
        metrics->kerning_pair_count = given.kerning_pair_count;
    });
}

BOOL KTTGetCharMetrics(TypeManagerInstance* instance, int16_t face, int16_t code, CharMetrics* metrics) {
    return Serve<BOOL>(instance, false, [&](Caller& caller) -> BOOL {
        if (!CheckArguments(instance, metrics && IsCharacterCode(code) && caller.engines.HasFace(face)))
            return false;
        const FaceSource source = caller.engines.SourceOf(face);
        return source.engine.KFEGetCharMetrics(source.instance, source.face, code, metrics);
    });
}

BOOL KTTGetKerningPairs(TypeManagerInstance* instance, int16_t face, void* pairs) {
    return WithFaceMetrics(instance, face, pairs, [&](const EngineFaceMetrics&, std::string_view given) {
        given.copy(static_cast<char*>(pairs), given.size());
    });
}

FontContext* KTTCreateFontContext(TypeManagerInstance* instance, const FontContextRequest* request) {
    return Serve<FontContext*>(instance, nullptr, [&](Caller& caller) -> FontContext* {
        if (!CheckArguments(instance, request && caller.engines.HasFace(request->face))) return nullptr;
        const FaceSource source = caller.engines.SourceOf(request->face);
        FontContextRequest engine_request = *request;
        engine_request.face = source.face;
        EngineFontContext* opened = source.engine.KFECreateFontContext(source.instance, &engine_request);
        if (!opened) return nullptr;
        ScopeExit close([&] { source.engine.KFECloseFontContext(opened); });
        FontContext* context = contexts.Add({.instance = instance,
                                             .request = *request,
                                             .caches = &caller.caches,
                                             .engine = &source.engine,
                                             .engine_context = opened});
        close.Dismiss();
        return context;
    });
}

BOOL CloseContext(const FontContext* context) {
    const BOOL closed = context->engine->KFECloseFontContext(context->engine_context);
    contexts.Remove(context);
    return closed;
}

BOOL KTTCloseFontContext(FontContext* context) { return ValidateContext(context) && CloseContext(context); }

GlyphAnswer KTTGetGlyphBitmap(FontContext* context, int16_t code, void* buffer) {
    if (!ValidateContext(context) || !CheckArguments(context->instance, IsCharacterCode(code))) return 0;
    const FontContextRequest& size = context->request;
    return context->caches->Fetch(
        BitmapKey{code, size.face, size.width, size.height, size.rotation}, buffer,
        [&] { return context->engine->KFEGetGlyphBitmap(context->engine_context, code, buffer); });
}

GlyphAnswer KTTGetGlyphOutline(FontContext* context, int16_t code, void* buffer) {
    if (!ValidateContext(context) || !CheckArguments(context->instance, IsCharacterCode(code))) return 0;
    return context->caches->Fetch(OutlineKey{code, context->request.face}, buffer, [&] {
        return context->engine->KFEGetGlyphOutline(context->engine_context, code, buffer);
    });
}

bool InitManagerInstance(CallerInstance& instance) {
    instance.family_code = kReportedFamily;
    return Reported(instance, false, [&] {
        ReportVersion(instance);
        auto caller = std::make_unique<Caller>();
        if (!caller->caches.Open(instance) || !caller->engines.Open(instance)) return false;
        Caller*& place = callers[&instance];
        place = caller.release();
        return true;
    });
}

bool FreeManagerInstance(CallerInstance& instance) {
    while (const FontContext* context = contexts.FirstOf(instance)) {
        CloseContext(context);
        ReportMessage(instance, "kttinter", kContextLeftOpen, nullptr, MSG_INFO);
    }
    const std::unique_ptr<Caller> caller(callers.at(&instance));
    callers.erase(&instance);
    return caller->engines.Close(instance);
}

constexpr KttEntryTable kEntryTable = {
    CreateCallerInstance, DestroyCallerInstance, KTT_INFO,          KTTEnumFaces,       KTTGetFace,
    KTTMatchFace,         KTTGetFaceMetrics,     KTTGetCharMetrics, KTTGetKerningPairs, KTTCreateFontContext,
    KTTCloseFontContext,  KTTGetGlyphBitmap,     KTTGetGlyphOutline};

constexpr PluginFamily kFamily = {.interface_version = kTypeManagerVersion,
                                  .family_code = 10,
                                  .long_name = kLongName,
                                  .short_name = kShortName,
                                  .help_file = kHelpFile,
                                  .invalid_instance = kInvalidInstance,
                                  .common_module = "kttcom",
                                  .strings = kManagerStrings};

}  // namespace
}  // namespace fonts

const PluginDescriptor& ThisPlugin() {
    static const PluginDescriptor plugin = {.family = fonts::kFamily,
                                            .plugin_id = 103,
                                            .capability = 1,
                                            .version_text = "1.03",
                                            .entry_table = EntryTableBytes(fonts::kEntryTable),
                                            .InitPluginInstance = fonts::InitManagerInstance,
                                            .FreePluginInstance = fonts::FreeManagerInstance};
    return plugin;
}

}  // namespace varnholt
