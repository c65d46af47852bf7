// KTIBIT2, the import filter for bitmap files. The image library does the reading.

#include "graphicsimport/bitmap/image_number.h"
#include "graphicsimport/bitmap/library_loader.h"
#include "graphicsimport/host_sink.h"
#include "platform/graphics/dib.h"
#include "platform/kernel/scope_exit.h"
#include "runtime/boundary.h"
#include "runtime/global_block.h"
#include "runtime/import/import_filter.h"

namespace varnholt::graphicsimport::bitmap {
namespace {

// The second and third ids follow on from the first, as 15604 and 15605.
enum : uint16_t { BIT_UNKNOWN_FORMAT = 15603, BIT_NO_SUCH_IMAGE, BIT_UNSUPPORTED };

constexpr StringResource kStrings[] = {
    {kTiffKeyString, "TIFImageNum"},
    {kDcxKeyString, "DCXImageNum"},
    {BIT_UNKNOWN_FORMAT, "Unknown bitmap file format!"},
    {BIT_NO_SUCH_IMAGE, "Specified image number not in file!"},
    {BIT_UNSUPPORTED, "Unsupported kind of bitmap!"},
    {kLibraryFileString, "ACCUSOF2.DLL"},
    {kLoaderHelpString, "BILLOAD.HLP"},
    {BIL_NO_STRING, "Can't load string resource"},
    {BIL_NOT_FOUND, "Can't locate Bitmap Image Library DLL"},
    {BIL_CANNOT_LOAD, "Can't load Bitmap Image Library DLL"},
    {BIL_NO_ENTRY, "GetProcAddress failure\n"},
};

// Turns a negative result of the image library into the id of a message. A code not listed is
// reported as a file that cannot be opened. The KTI_ ids have no row in kStrings.
uint16_t MessageOf(int16_t error) {
    switch (error) {
        case kImageNoSuchPage: return BIT_NO_SUCH_IMAGE;
        case kImageUnsupported: return BIT_UNSUPPORTED;
        case kImageUnknownFormat: return BIT_UNKNOWN_FORMAT;
        case kImageDamaged: return KTI_BAD_FORMAT;
        case kImageNoMemory: return KTI_NO_MEMORY;
        default: return KTI_CANNOT_OPEN;
    }
}

class BitmapImporter : public Importer {
  public:
    // The copy of a memory image is a member, so that its path stays good for the type check, the
    // options and the reading alike. If it cannot be written, the import stops before any of them.
    explicit BitmapImporter(ImportContext& context)
        : context_(context), library_(LoadImgLib(context.instance().callback)) {
        // The library reads only files.
        if (context.is_image() && !copy_.emplace("KTI", context.SourceOpen().bytes()).ok())
            throw ImportStopped(IMPR_CANTOPEN);
    }

    // Must succeed before Read, because Decompress uses the image number without testing for it.
    // No number chosen gives false.
    bool ReadOptions() override {
        image_number_ = ChooseImageNumber(context_, FileType());
        return image_number_.has_value();
    }

    // The source is left unused, since the library looks at the file by its path. A negative type
    // is an error, and one above kLastImageType is unknown here.
    bool Check(Source&) override {
        const int16_t type = FileType();
        return type >= 0 && type <= kLastImageType;
    }

    void Read(Source&) override {
        const OpenFile file(Path());
        if (file.handle() == HFILE_ERROR) throw ImportStopped(IMPR_CANTOPEN);
        HostSink sink(context_);
        // Begin is sent before decompressing, so an error in Decompress ends the import with no
        // End sent.
        sink.Begin();
        SendBitmap(Decompress(file), sink);
        sink.End();
    }

  private:
    const std::string& Path() const { return copy_ ? copy_->path() : context_.file_name(); }
    int16_t FileType() const { return library_.GetFileType(Path().c_str()); }

    int16_t Decompress(const OpenFile& file) {
        library_.SetStatusBar(this, ImgProgress, true);
        // Image numbers count from 1 and the library's pages from 0, so image 1 is page 0.
        const int16_t bitmap = library_.Decompress(file.handle(), 0, 0, *image_number_ - 1);
        // Switched off before the result is looked at, so that the throws below do not leave the
        // library holding a pointer to this importer.
        library_.SetStatusBar(this, ImgProgress, false);
        if (bitmap >= 0) return bitmap;
        // Asked before the error is translated, so that a person who cancels is not shown a
        // message about a bad file.
        if (context_.cancelled()) throw ImportStopped(IMPR_CANCELLED);
        throw ImportError("bitimp", MessageOf(bitmap));
    }

    // Static, because the library takes a plain function; the importer comes back through
    // user_data. The gauge counts the calls, so the third call with a total of 10 shows 3 of 10.
    // The result is true once the person has cancelled.
    static int16_t ImgProgress(void* user_data, int16_t total) {
        auto& importer = *static_cast<BitmapImporter*>(user_data);
        return Guarded([&] {
            importer.context_.UpdateGauge(++importer.progress_calls_, total);
            return importer.context_.cancelled();
        });
    }

    void SendBitmap(int16_t bitmap, DrawingSink& sink) const {
        // Runs on return and on a throw alike, and so after the sink has had the bytes.
        const ScopeExit deleter([&] { library_.DeleteBitmap(bitmap); });
        int16_t ignored = 0;
        // The three values that the library also reports are not needed, as the size is read from
        // the header in the block.
        const std::string_view packed =
            GlobalBytes(library_.BitmapInfo(bitmap, &ignored, &ignored, &ignored));
        if (packed.empty()) throw ImportError("bitimp", KTI_NO_MEMORY);
        const auto header = ByteReader(packed).Read<BITMAPINFOHEADER>();
        // The bounds are in pixels: a picture 640 wide and 480 high gets max_x 640 and max_y 480.
        sink.Bitmap(packed.data(), {.max_y = static_cast<double>(header.biHeight),
                                    .max_x = static_cast<double>(header.biWidth)});
    }

    // Held by reference, so the context must outlive the importer.
    ImportContext& context_;
    ImageLibrary library_;
    std::optional<TemporaryFile> copy_;  // Of a memory image.
    // Counted from 1, and empty until ReadOptions has set it.
    std::optional<int> image_number_;
    uint64_t progress_calls_ = 0;
};

// The capability names bitmaps alone, which matches the one kind of object that SendBitmap sends.
constexpr ImportFilter kFilter = {
    .family = kGraphicsImport,
    .plugin_id = 120,
    .capability = MaskOf(DR_BITMAP),
    .short_name = "KTIBIT",
    .long_name = "Bitmap Images",
    .extension = "TIF",
    .version_text = "1.05",
    .source_module = "bitimp",
    .SetupImport = NewImporter<BitmapImporter>,
    .strings = kStrings,
    .reads_file_by_name = true,  // A large picture would be copied in only to be refused.
};

}  // namespace
}  // namespace varnholt::graphicsimport::bitmap

// The filter is a constant with static storage, so the reference stays valid as long as the module
// is loaded.
const varnholt::ImportFilter& varnholt::ThisFilter() { return graphicsimport::bitmap::kFilter; }
