#include "fuzz/fuzz_target.h"
#include "platform/images/decoders.h"
#include "platform/kernel/byte_reader.h"

// Our own decoders: PCX, DCX, TGA and BMP.
void FuzzOne(std::string_view input) {
    using namespace platform;
    using namespace platform::images;
    const Progress go_on = [](uint64_t, uint64_t) { return true; };
    // NOLINTBEGIN(bugprone-empty-catch): each is an orderly end.
    try {
        const std::optional<ImageType> type = TypeOfImage(input);
        if (type == kPcxImage) DecodePcx(input, go_on);
        if (type == kTargaImage) DecodeTarga(input, go_on);
        if (type == kBmpImage) DecodeBmp(input, go_on);
        for (int page = 0; type == kDcxImage && page < 3; ++page) DecodeDcx(input, page, go_on);
    } catch (const DecodeError&) {
    } catch (const TruncatedInput&) {
    }
    // NOLINTEND(bugprone-empty-catch)
}
