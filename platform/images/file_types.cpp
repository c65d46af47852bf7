/*
 * Tells the type of an image from its first bytes, trying the fixed signatures before the checks
 * for PCX and Targa.
 */
#include "platform/images/decoders.h"

namespace platform::images {

std::optional<ImageType> TypeOfImage(std::string_view bytes) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the zero bytes of the TIFF signatures, where a plain literal would end
    // at the first of them.
    static constexpr std::pair<std::string_view, ImageType> kSignatures[] = {
        {"II*\0"sv, kTiffImage},    {"MM\0*"sv, kTiffImage},         {"BM", kBmpImage},
        {"GIF87a", kGifImage},      {"GIF89a", kGifImage},           {"\xFF\xD8\xFF", kJpegImage},
        {"\x89PNG\r\n", kPngImage}, {"\xB1\x68\xDE\x3A", kDcxImage},
    };
    for (const auto& [signature, type] : kSignatures) {
        if (bytes.starts_with(signature)) return type;
    }
    if (IsPcx(bytes)) return kPcxImage;
    if (IsTarga(bytes)) return kTargaImage;
    return std::nullopt;
}

}  // namespace platform::images
