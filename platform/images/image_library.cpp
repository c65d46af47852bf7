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
std::map<int16_t, Picture> pictures;

// Calls the status bar once for each percent.
Progress ProgressOn(StatusBar bar) {
    constexpr int16_t kSteps = 100;
    return [bar, steps = uint64_t{0}](uint64_t done, uint64_t total) mutable {
        for (; bar.callback && steps < std::min(done, total) * kSteps / total; ++steps) {
            if (bar.callback(bar.user_data, kSteps) != 0) return false;
        }
        return true;
    };
}

std::string ReadPart(HFILE file, size_t offset, size_t length) {
    const std::optional<size_t> size = SizeOfOpenFile(file);
    if (!size || *size < offset) throw DecodeError(kImageCannotOpen);
    std::string bytes(std::min(length, *size - offset), '\0');
    if (ReadOpenFile(file, offset, bytes) != bytes.size()) throw DecodeError(kImageCannotOpen);
    return bytes;
}

Picture Decode(std::string_view bytes, int page, const Progress& progress) {
    const std::optional<ImageType> type = TypeOfImage(bytes);
    if (!type) throw DecodeError(kImageUnknownFormat);
    if (page < 0 || (page > 0 && type != kTiffImage && type != kDcxImage))
        throw DecodeError(kImageNoSuchPage);
    switch (*type) {
        case kPcxImage: return DecodePcx(bytes, progress);
        case kDcxImage: return DecodeDcx(bytes, page, progress);
        case kTargaImage: return DecodeTarga(bytes, progress);
        case kTiffImage: return DecodeWithQt(bytes, "tiff", page, progress);
        case kBmpImage: return DecodeBmp(bytes, progress);
        case kGifImage: return DecodeWithQt(bytes, "gif", page, progress);
        case kJpegImage: return DecodeWithQt(bytes, "jpeg", page, progress);
        default: return DecodeWithQt(bytes, "png", page, progress);
    }
}

int16_t Keep(Picture picture) {
    int16_t handle = 0;
    while (pictures.contains(handle)) {
        if (handle++ == INT16_MAX) throw DecodeError(kImageNoMemory);
    }
    pictures.emplace(handle, std::move(picture));
    return handle;
}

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
        if (const auto type = TypeOfImage(ReadPart(file.handle(), 0, kLongestHeader))) return *type;
        return kImageUnknownFormat;
    });
}

int16_t IMG_SET_STATUSBAR(void* user_data, ImageProgress* progress, BOOL on) {
    status_bar = on ? StatusBar{progress, user_data} : StatusBar{};
    return 0;
}

int16_t IMG_DECOMPRESS_BITMAP_FD(HFILE file, uint32_t offset, uint32_t length, int16_t page) {
    return AnswerOf([&] {
        const std::string bytes = ReadPart(file, offset, length == 0 ? SIZE_MAX : length);
        return Keep(Decode(bytes, page, ProgressOn(status_bar)));
    });
}

HGLOBAL IMG_BITMAP_INFO(int16_t bitmap, int16_t* width, int16_t* height, int16_t* bits_per_pixel) {
    const auto found = pictures.find(bitmap);
    if (found == pictures.end()) return {};
    const BITMAPINFOHEADER& header = found->second.header();
    if (width) *width = Saturate<int16_t>(header.biWidth);
    if (height) *height = Saturate<int16_t>(header.biHeight);
    if (bits_per_pixel) *bits_per_pixel = Saturate<int16_t>(header.biBitCount);
    return found->second.block();
}

int16_t IMG_DELETE_BITMAP(int16_t bitmap) { return pictures.erase(bitmap) != 0 ? 0 : kImageDamaged; }

}  // namespace platform

#define ENTRY(name) \
    extern "C" int16_t name() { return platform::kImageNotServed; }
#include "platform/images/unserved_entries.inc"
#undef ENTRY

platform::BOOL LibMain(platform::HINSTANCE) { return 1; }

platform::BOOL WEP() {
    platform::images::pictures.clear();
    return 1;
}
