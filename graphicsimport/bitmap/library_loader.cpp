/*
 * Finds the image library by a file name from the module's strings, loads it and looks up its
 * entry points. The steps depend on each other, so the first that fails is reported and ends the
 * import, and a caller of LoadImgLib gets a library with its entries filled in or an exception.
 */
#include "graphicsimport/bitmap/library_loader.h"

#include <algorithm>

#include "runtime/import/import_error.h"
#include "runtime/locator.h"
#include "runtime/module.h"

namespace varnholt::graphicsimport::bitmap {
namespace {

constexpr uint16_t kLoaderId = 55;
constexpr uint16_t kLoaderFamily = 8;

// A library that lacks one of these is not the one that we know, though they are never called.
constexpr const char* kOtherEntries[] = {
#define ENTRY(name) #name,
#include "platform/images/unserved_entries.inc"
#undef ENTRY
};

// Reports before it throws, under the same string id. As it never returns, LoadImgLib can use the
// path or the module right after the check that calls it.
[[noreturn]] void Fail(MessageCallback callback, ReportSite site, uint16_t string_id) {
    const Reporter reporter = {callback,          kLoaderId, kLoaderFamily,
                               LibraryInstance(), "BILLOAD", LoadModuleString(kLoaderHelpString)};
    reporter.Report(site, string_id, nullptr, kFailingError);
    throw ImportStopped(string_id);
}

bool FindEntries(ImageLibrary& library) {
    // The type of the entry comes from the pointer passed in, so each lookup takes its signature
    // from the field it fills.
    const auto find = [&]<typename Entry>(Entry*& entry, const char* name) {
        entry = library.module.Find<Entry>(name);
        return entry != nullptr;
    };
    // The search stops at the first missing name and leaves the later pointers null. LoadImgLib
    // throws in that case, so no such half-filled struct gets out.
    return find(library.Decompress, "IMG_DECOMPRESS_BITMAP_FD") &&
           find(library.BitmapInfo, "IMG_BITMAP_INFO") && find(library.DeleteBitmap, "IMG_DELETE_BITMAP") &&
           find(library.GetFileType, "IMGLOW_GET_FILETYPE") &&
           find(library.SetStatusBar, "IMG_SET_STATUSBAR") &&
           std::ranges::all_of(kOtherEntries,
                               [&](const char* name) { return library.module.Find<void()>(name); });
}

}  // namespace

ImageLibrary LoadImgLib(MessageCallback callback) {
    const char* file_name = LoadModuleString(kLibraryFileString);
    if (!file_name) Fail(callback, "bilload", BIL_NO_STRING);
    const std::optional<std::string> path = LocateFile(LibraryInstance(), file_name);
    if (!path) Fail(callback, "bilload", BIL_NOT_FOUND);
    // The entry pointers hold good only while the module stays loaded, which is why the module is
    // kept in the same struct.
    ImageLibrary library = {Library(*path)};
    if (!library.module) Fail(callback, "bilload", BIL_CANNOT_LOAD);
    if (!FindEntries(library)) Fail(callback, "bilload", BIL_NO_ENTRY);
    return library;
}

}  // namespace varnholt::graphicsimport::bitmap
