#include "fonts/typeface/glyph_caches.h"

#include "fonts/typeface/messages.h"
#include "runtime/locator.h"

namespace varnholt::fonts {
namespace {

// The loader reports under an identity of its own.
constexpr uint16_t kLoaderId = 54;
constexpr uint16_t kLoaderFamily = 8;

// Answers false.
bool ReportLoadFailure(const CallerInstance& caller, uint16_t id, std::string_view path = {},
                       ReportSite site = "KTCLOAD") {
    const Reporter loader{caller.callback,   kLoaderId,   kLoaderFamily,
                          LibraryInstance(), caller.name, LoadModuleString(kCacheLoaderHelpFile)};
    return loader.Report(site, id, TextWithName(id, path).c_str(), kFailingError);
}

}  // namespace

bool GlyphCaches::Open(const CallerInstance& caller) {
    if (!LoadCacheLibrary(caller)) return false;
    outlines_ = OpenNamed("KTTVectorGlyphs", sizeof(OutlineKey));
    if (outlines_) bitmaps_ = OpenNamed("KTTBitmapGlyphs", sizeof(BitmapKey));
    return bitmaps_ != nullptr;
}

bool GlyphCaches::LoadCacheLibrary(const CallerInstance& caller) {
    const auto path = LocateFile(LibraryInstance(), LoadModuleString(kCacheLibrary));
    if (!path) return ReportLoadFailure(caller, kCannotLocateCache);
    switch (library_.Bind(*path, kCacheInfoExport, kCacheVersion)) {
        case BindResult::kCannotLoad: return ReportLoadFailure(caller, kCannotLoadCache);
        case BindResult::kNoExport: return ReportLoadFailure(caller, kNoCacheExport, *path);
        case BindResult::kIncompatible: return ReportLoadFailure(caller, kIncompatibleCache);
        case BindResult::kBound: break;
    }
    instance_ = CreateInstance(library_.table(), ClientOf(caller, kCacheVersion));
    return instance_ || ReportLoadFailure(caller, kNoCacheInstance);
}

GlyphCaches::OpenCache GlyphCaches::OpenNamed(const char* name, int16_t key_size) const {
    return {library_->KTCOpenCache(instance_.get(), name, key_size), Closer{library_->KTCCloseCache}};
}

}  // namespace varnholt::fonts
