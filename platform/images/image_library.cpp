/*
 * Decodes images from open files into pictures that callers know by a small number. A request goes
 * through FilePart, which bounds the reads, then a check of the size that the headers announce,
 * then the decoder for the type, and Keep stores the result. The entry points that read files run
 * inside AnswerOf, which turns exceptions into result codes. They share the status bar, which is
 * to be set before a decode, and the table of pictures.
 */
#include "platform/images/image_library.h"

#include <map>

#include "platform/images/decoders.h"
#include "platform/kernel/byte_reader.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/text.h"

namespace platform::images {
namespace {

struct StatusBar {
    ImageProgress* callback = nullptr;
    void* user_data = nullptr;
};

StatusBar status_bar;
// Keyed by the handles given to callers. A picture stays until IMG_DELETE_BITMAP removes it or WEP
// clears the table.
std::map<int16_t, Picture> pictures;

// Calls the status bar once for each percent.
Progress ProgressOn(StatusBar bar) {
    constexpr int16_t kSteps = 100;
    return [bar, steps = uint64_t{0}](uint64_t done, uint64_t total) mutable {
        // At 50 of 200 the target is 25, so the callback runs until 25 steps have been reported,
        // however many are still due. Capping done at total keeps the steps within 100. Without a
        // callback the loop ends at once and decoding goes on.
        for (; bar.callback && steps < std::min(done, total) * kSteps / total; ++steps) {
            if (bar.callback(bar.user_data, kSteps) != 0) return false;
        }
        return true;
    };
}

// The bytes of an open file from an offset on, as many as a length allows.
class FilePart {
  public:
    FilePart(HFILE file, uint64_t offset, uint64_t length) : file_(file), offset_(offset) {
        const std::optional<size_t> size = SizeOfOpenFile(file);
        if (!size || *size < offset) throw DecodeError(kImageCannotOpen);
        // A length that reaches past the end of the file is cut to what is there, and an offset
        // right at the end gives an empty part.
        size_ = std::min(length, *size - offset);
    }

    uint64_t size() const { return size_; }

    std::string Read(uint64_t at, uint64_t length) const {
        // A read past the end is shortened, not refused: in a part of 100 bytes, 128 bytes from 90
        // give 10. Only a file that delivers fewer bytes than its size promised is an error.
        std::string bytes(at < size_ ? std::min(length, size_ - at) : 0, '\0');
        if (ReadOpenFile(file_, offset_ + at, bytes) != bytes.size()) throw DecodeError(kImageCannotOpen);
        return bytes;
    }

  private:
    HFILE file_;
    uint64_t offset_;
    uint64_t size_ = 0;
};

ImageType TypeOfPage(std::string_view start, int page) {
    const std::optional<ImageType> type = TypeOfImage(start);
    if (!type) throw DecodeError(kImageUnknownFormat);
    // Pages count from 0, and only TIFF and DCX files may be asked for a later one.
    if (page < 0 || (page > 0 && type != kTiffImage && type != kDcxImage))
        throw DecodeError(kImageNoSuchPage);
    return *type;
}

// Qt's name of a format that its readers decode.
const char* QtFormatOf(ImageType type) {
    switch (type) {
        case kTiffImage: return "tiff";
        case kGifImage: return "gif";
        case kJpegImage: return "jpeg";
        // Only PNG gets here, since both callers handle the PCX, DCX, Targa and BMP types
        // themselves.
        default: return "png";
    }
}

Picture Decode(std::string_view bytes, int page, const Progress& progress) {
    const ImageType type = TypeOfPage(bytes, page);
    switch (type) {
        case kPcxImage: return DecodePcx(bytes, progress);
        case kDcxImage: return DecodeDcx(bytes, page, progress);
        case kTargaImage: return DecodeTarga(bytes, progress);
        case kBmpImage: return DecodeBmp(bytes, progress);
        default: return DecodeWithQt(bytes, QtFormatOf(type), page, progress);
    }
}

// What the file's headers say of the page, where they tell it.
std::optional<PictureShape> AnnouncedShape(const FilePart& part, int page) {
    constexpr size_t kStart = size_t{8} << 10;  // More than any header, and every page of a DCX file.
    constexpr size_t kPcxHeader = 128;
    const std::string start = part.Read(0, kStart);
    try {
        const ImageType type = TypeOfPage(start, page);
        switch (type) {
            case kPcxImage: return AnnouncedPcx(start, part.size());
            case kDcxImage: {
                const auto [first, next] = DcxPage(start, page);
                // The last page has 0 for the next one and so runs to the end of the part: a page
                // at 4000 in a part of 9000 bytes has 5000.
                const uint64_t end = std::min<uint64_t>(next > first ? next : part.size(), part.size());
                if (first >= end) return std::nullopt;
                return AnnouncedPcx(part.Read(first, kPcxHeader), end - first);
            }
            case kTargaImage: return AnnouncedTarga(start, part.size());
            case kBmpImage: return AnnouncedBmp(start, part.size());
            default: {
                // The reader refers to part, so it may be used only during this call.
                const FileReader read = [&part](uint64_t at, size_t length) { return part.Read(at, length); };
                return AnnouncedByQt(read, part.size(), QtFormatOf(type), page);
            }
        }
    } catch (const DecodeError&) {
    } catch (const TruncatedInput&) {
    }
    return std::nullopt;  // The decoder will say what is wrong.
}

// Gives out the lowest free handle: with 0, 1 and 2 in use and 1 deleted, the next picture becomes
// 1. Once 0 to INT16_MAX are all taken it throws.
int16_t Keep(Picture picture) {
    int16_t handle = 0;
    while (pictures.contains(handle)) {
        if (handle++ == INT16_MAX) throw DecodeError(kImageNoMemory);
    }
    pictures.emplace(handle, std::move(picture));
    return handle;
}

// Keeps exceptions from leaving an entry point, which would end the program because of noexcept.
// Whatever is neither a DecodeError nor a TruncatedInput, such as a failed allocation, is answered
// as lack of memory.
template <typename Body>
int16_t AnswerOf(const Body& body) noexcept {
    try {
        return body();
    } catch (const DecodeError& error) {
        return error.code;
    } catch (const TruncatedInput&) {
        return kImageDamaged;
    } catch (...) {
        return kImageNoMemory;
    }
}

}  // namespace
}  // namespace platform::images

namespace platform {

using namespace images;

int16_t IMGLOW_GET_FILETYPE(const char* path) {
    return AnswerOf([&]() -> int16_t {
        constexpr size_t kLongestHeader = 128;
        const OpenFile file(TextOrEmpty(path));
        if (const auto type = TypeOfImage(FilePart(file.handle(), 0, kLongestHeader).Read(0, kLongestHeader)))
            return *type;
        return kImageUnknownFormat;
    });
}

int16_t IMG_SET_STATUSBAR(void* user_data, ImageProgress* progress, BOOL on) {
    // A decode takes its own copy of this when it starts.
    status_bar = on ? StatusBar{progress, user_data} : StatusBar{};
    return 0;
}

int16_t IMG_DECOMPRESS_BITMAP_FD(HFILE file, uint32_t offset, uint32_t length, int16_t page) {
    return AnswerOf([&] {
        // A length of 0 stands for everything from the offset to the end of the file.
        const FilePart part(file, offset, length == 0 ? UINT64_MAX : length);
        // An over-large picture is refused from its header, before the file is copied in.
        const std::optional<PictureShape> shape = AnnouncedShape(part, page);
        // Without an announced shape the decode goes ahead, and its own error becomes the answer.
        if (shape && shape->IsOverLarge()) throw DecodeError(kImageNoMemory);
        return Keep(Decode(part.Read(0, part.size()), page, ProgressOn(status_bar)));
    });
}

HGLOBAL IMG_BITMAP_INFO(int16_t bitmap, int16_t* width, int16_t* height, int16_t* bits_per_pixel) {
    const auto found = pictures.find(bitmap);
    // An unknown handle leaves the three outputs untouched.
    if (found == pictures.end()) return {};
    const BITMAPINFOHEADER& header = found->second.header();
    if (width) *width = Saturate<int16_t>(header.biWidth);
    if (height) *height = Saturate<int16_t>(header.biHeight);
    if (bits_per_pixel) *bits_per_pixel = Saturate<int16_t>(header.biBitCount);
    return found->second.block();
}

// Deleting a handle twice answers kImageDamaged, unless Keep has given it to a new picture in
// between.
int16_t IMG_DELETE_BITMAP(int16_t bitmap) { return pictures.erase(bitmap) != 0 ? 0 : kImageDamaged; }

}  // namespace platform

// Each ENTRY in the included list becomes a function of C linkage that does nothing but answer
// kImageNotServed.
#define ENTRY(name) \
    extern "C" int16_t name() { return platform::kImageNotServed; }
#include "platform/images/unserved_entries.inc"
#undef ENTRY

platform::BOOL LibMain(platform::HINSTANCE) { return 1; }

// Drops the pictures still kept, so handles given out before are no longer found.
platform::BOOL WEP() {
    platform::images::pictures.clear();
    return 1;
}
