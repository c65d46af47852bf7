#include "fuzz/fuzz_target.h"
#include "platform/images/decoders.h"
#include "platform/kernel/byte_reader.h"

// Our own decoders: PCX, DCX, TGA and BMP.
void FuzzOne(std::string_view input) {
    using namespace platform;
    using namespace platform::images;
    const Progress go_on = [](uint64_t, uint64_t) { return true; };
    const auto attempt = [](const auto& step) {
        // NOLINTBEGIN(bugprone-empty-catch): each is an orderly end.
        try {
            step();
        } catch (const DecodeError&) {
        } catch (const TruncatedInput&) {
        }
        // NOLINTEND(bugprone-empty-catch)
    };
    const std::optional<ImageType> type = TypeOfImage(input);
    // The headers are read from the start of a file alone too, before it is copied in.
    const std::string_view start = input.substr(0, input.size() / 2);
    attempt([&] {
        if (type == kPcxImage) AnnouncedPcx(start, input.size());
        if (type == kTargaImage) AnnouncedTarga(start, input.size());
        if (type == kBmpImage) AnnouncedBmp(start, input.size());
    });
    attempt([&] {
        if (type == kPcxImage) DecodePcx(input, go_on);
        if (type == kTargaImage) DecodeTarga(input, go_on);
        if (type == kBmpImage) DecodeBmp(input, go_on);
    });
    for (int page = 0; type == kDcxImage && page < 3; ++page) attempt([&] { DecodeDcx(input, page, go_on); });
}
