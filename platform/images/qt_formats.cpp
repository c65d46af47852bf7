// The formats that Qt's image readers decode.

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include <QImage>
#include <QImageReader>

#include "platform/graphics/dib_image.h"
#include "platform/images/decoders.h"
#include "platform/kernel/scope_exit.h"

namespace platform::images {
namespace {

// The libraries behind the PNG and TIFF readers print their complaints, and Qt has no way to tell them not
// to. The stream is exchanged, not the descriptor, so that other ways to standard error stay open.
class StandardErrorTo {
  public:
    explicit StandardErrorTo(FILE* stream) : former_(stream ? std::exchange(stderr, stream) : stderr) {}
    StandardErrorTo(const StandardErrorTo&) = delete;
    StandardErrorTo& operator=(const StandardErrorTo&) = delete;
    ~StandardErrorTo() { stderr = former_; }

  private:
    FILE* former_;
};

// The readers' complaints would go to the program's standard error.
class Muted {
  public:
    Muted() : handler_(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {})) {}
    Muted(const Muted&) = delete;
    Muted& operator=(const Muted&) = delete;
    ~Muted() { qInstallMessageHandler(handler_); }

  private:
    QtMessageHandler handler_;
    std::unique_ptr<FILE, int (*)(FILE*)> nowhere_{std::fopen("/dev/null", "we"), std::fclose};
    StandardErrorTo muted_{nowhere_.get()};
};

// Reads a file in place, for a reader that is asked only what the file's header says.
class FileDevice : public QIODevice {
  public:
    FileDevice(const FileReader& read, uint64_t size) : read_(read), size_(size) {
        QIODevice::open(ReadOnly | Unbuffered);
    }

    qint64 size() const override { return static_cast<qint64>(size_); }

  private:
    // Nothing may be thrown through a reader. A failure looks like the end of the file, as Cancel does below.
    qint64 readData(char* buffer, qint64 wanted) override {
        try {
            const std::string bytes = read_(pos(), wanted);
            return static_cast<qint64>(bytes.copy(buffer, bytes.size()));
        } catch (...) {
            return 0;
        }
    }
    qint64 writeData(const char*, qint64) override { return -1; }

    const FileReader& read_;
    uint64_t size_;
};

// Shows a reader's progress by how much it has read.
class WatchedDevice : public QIODevice {
  public:
    WatchedDevice(std::string_view bytes, const Progress& progress) : bytes_(bytes), progress_(progress) {
        QIODevice::open(ReadOnly | Unbuffered);
    }

    qint64 size() const override { return std::ssize(bytes_); }
    bool cancelled() const { return cancelled_; }

    // Whether the latest read got less than it asked for, and whether it got nothing.
    bool ran_short() const { return latest_.got < latest_.wanted; }
    bool ran_dry() const { return ran_short() && latest_.got == 0; }

  private:
    // Cancel looks like the end of the file, since an answer of -1 overruns a buffer in the TIFF reader.
    qint64 readData(char* buffer, qint64 wanted) override {
        latest_ = {wanted, 0};
        if (cancelled_ || pos() >= size()) return 0;
        latest_.got = static_cast<qint64>(bytes_.copy(buffer, wanted, pos()));
        read_ += latest_.got;
        const StandardErrorTo audible(callers_errors_);
        cancelled_ = !progress_(read_, bytes_.size());
        return latest_.got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

    std::string_view bytes_;
    const Progress& progress_;
    FILE* callers_errors_ = stderr;
    uint64_t read_ = 0;
    struct {
        qint64 wanted = 0;
        qint64 got = 0;
    } latest_;
    bool cancelled_ = false;
};

// The format that the reader will answer, as far as it tells before it reads. That of GIF tells nothing.
QImage::Format FormatOf(const QImageReader& reader) {
    const QImage::Format format = reader.imageFormat();
    return format == QImage::Format_Invalid ? QImage::Format_ARGB32 : format;
}

unsigned BitsOf(QImage::Format format) { return QImage::toPixelFormat(format).bitsPerPixel(); }

// The bits a pixel of the picture that is kept of an image of Qt's: the image's own depth, whatever Qt
// answers it in. A GIF has a table of at most 256 colours, which Qt's reader answers in 32 bits a pixel.
unsigned PictureDepthOf(QImage::Format format, bool is_gif) {
    switch (format) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB: return 1;
        case QImage::Format_Indexed8:
        case QImage::Format_Grayscale8:
        case QImage::Format_Grayscale16: return 8;
        default: return is_gif ? 8 : 24;
    }
}

bool IsGif(const char* format) { return std::string_view(format) == "gif"; }

// Each code of a GIF's pixels has three bits at least and stands for 4096 pixels at most.
constexpr uint64_t kMostGifPixelsPerByte = 8 * 4096 / 3;

// What the picture of the page needs, which the reader knows from the file's header.
PictureShape ShapeOf(QImageReader& reader, const char* format, int page) {
    if (!reader.canRead()) {
        throw DecodeError(reader.error() == QImageReader::UnsupportedFormatError ? kImageUnsupported
                                                                                 : kImageDamaged);
    }
    if (page > 0 && !reader.jumpToImage(page)) throw DecodeError(kImageNoSuchPage);
    const QSize size = reader.size();
    if (size.isEmpty()) throw DecodeError(kImageDamaged);
    // Qt would make room for more pixels than the file can hold before it finds the file short.
    const uint64_t pixels =
        uint64_t{static_cast<uint32_t>(size.width())} * static_cast<uint32_t>(size.height());
    if (IsGif(format) && pixels / kMostGifPixelsPerByte > static_cast<uint64_t>(reader.device()->size()))
        throw DecodeError(kImageDamaged);
    return {.width = static_cast<uint64_t>(size.width()),
            .height = static_cast<uint64_t>(size.height()),
            .bit_count = PictureDepthOf(FormatOf(reader), IsGif(format))};
}

// An image whose rows are as long as those of a picture of the depth.
QImage::Format FormatOfPicture(unsigned depth) {
    if (depth == 1) return QImage::Format_Mono;
    return depth == 8 ? QImage::Format_Indexed8 : QImage::Format_RGB888;
}

// A reader answers no image alike for a damaged file and for memory that it could not have. Memory was the
// cause where the image and the picture to be made of it cannot both be had now. Neither is filled.
void ThrowIfShortOfMemory(const QImageReader& reader, const PictureShape& shape) {
    const auto width = static_cast<int>(shape.width);
    const auto height = static_cast<int>(shape.height);
    if (QImage(width, height, FormatOf(reader)).isNull() ||
        QImage(width, height, FormatOfPicture(shape.bit_count)).isNull())
        throw DecodeError(kImageNoMemory);
}

QImage ReadImage(WatchedDevice& device, const char* format, int page) {
    const Muted muted;
    const int limit = QImageReader::allocationLimit();
    const ScopeExit restorer([&] { QImageReader::setAllocationLimit(limit); });

    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    const PictureShape shape = ShapeOf(reader, format, page);
    if (shape.IsOverLarge()) throw DecodeError(kImageNoMemory);
    // Qt's own limit counts four bytes for every pixel, which refuses a large scan in black and white, and
    // its readers answer 16-bit channels in eight bytes. The picture is kept at its own depth, within its
    // limit.
    const unsigned bits = std::max(BitsOf(FormatOf(reader)), 32U);
    QImageReader::setAllocationLimit(static_cast<int>(DibRowBytes(shape.width, bits) * shape.height >> 20) +
                                     1);
    QImage image = reader.read();
    if (image.isNull()) ThrowIfShortOfMemory(reader, shape);
    return image;
}

COLORREF OverWhite(QRgb colour) {
    return images::OverWhite(qRed(colour), qGreen(colour), qBlue(colour), qAlpha(colour));
}

constexpr uint8_t ReversedBits(uint8_t byte) {
    uint8_t reversed = 0;
    for (int bit = 0; bit < 8; ++bit) reversed = static_cast<uint8_t>(reversed << 1 | (byte >> bit & 1));
    return reversed;
}

// Qt's conversions of a whole image run on threads of its own, so the rows are copied or converted here.
Picture IndexedPicture(const QImage& image, std::span<const QRgb> colours) {
    Picture picture(image.width(), image.height(), image.depth());
    for (size_t i = 0; i < colours.size(); ++i) picture.SetColour(i, OverWhite(colours[i]));
    const size_t row_bytes = (int64_t{image.width()} * image.depth() + 7) / 8;
    const bool is_reversed = image.format() == QImage::Format_MonoLSB;
    for (int y = 0; y < image.height(); ++y) {
        char* row = picture.Row(y).data();
        std::memcpy(row, image.constScanLine(y), row_bytes);
        if (is_reversed) {
            for (char& byte : std::span(row, row_bytes))
                byte = static_cast<char>(ReversedBits(static_cast<uint8_t>(byte)));
        }
    }
    return picture;
}

std::array<QRgb, 256> GreyLevels() {
    std::array<QRgb, 256> levels;
    for (int i = 0; i < 256; ++i) levels[i] = qRgb(i, i, i);
    return levels;
}

Picture GreyPicture(const QImage& image) {
    Picture picture(image.width(), image.height(), 8);
    for (int i = 0; i < 256; ++i) picture.SetColour(i, RGB(i, i, i));
    for (int y = 0; y < image.height(); ++y) {
        const auto* pixels = reinterpret_cast<const uint16_t*>(image.constScanLine(y));
        char* row = picture.Row(y).data();
        for (int x = 0; x < image.width(); ++x) row[x] = static_cast<char>(ScaledLevel(pixels[x], 0xFFFF));
    }
    return picture;
}

Picture TrueColourPicture(const QImage& image) {
    Picture picture(image.width(), image.height(), 24);
    QImage scratch;
    for (int y = 0; y < image.height(); ++y) {
        const std::span<char> row = picture.Row(y);
        for (size_t x = 0; const QRgb colour : RgbRow(image, y, scratch))
            SetPixel(row, x++, OverWhite(colour));
    }
    return picture;
}

// The index of each colour of a table of up to 256, found by its hash.
class ColourIndex {
  public:
    // Nothing once the colours are more than a table holds.
    std::optional<uint8_t> Of(QRgb colour) {
        if (colour == latest_ && !colours_.empty()) return latest_index_;
        size_t slot = (colour * 0x9E3779B1U) >> 22;
        for (; slots_[slot] != 0; slot = (slot + 1) % slots_.size()) {
            if (colours_[slots_[slot] - 1] == colour) return Remember(colour, slots_[slot] - 1);
        }
        if (colours_.size() == 256) return std::nullopt;
        colours_.push_back(colour);
        slots_[slot] = static_cast<uint16_t>(colours_.size());
        return Remember(colour, colours_.size() - 1);
    }

    std::span<const QRgb> colours() const { return colours_; }

  private:
    uint8_t Remember(QRgb colour, size_t index) {
        latest_ = colour;
        return latest_index_ = static_cast<uint8_t>(index);
    }

    std::vector<QRgb> colours_;
    std::array<uint16_t, 1024> slots_{};  // One more than the index, or 0 for an empty slot.
    QRgb latest_ = 0;
    uint8_t latest_index_ = 0;
};

// Nothing where the image has more colours than a table holds.
std::optional<Picture> ReindexedPicture(const QImage& image) {
    Picture picture(image.width(), image.height(), 8);
    ColourIndex index;
    QImage scratch;
    for (int y = 0; y < image.height(); ++y) {
        char* row = picture.Row(y).data();
        for (const QRgb colour : RgbRow(image, y, scratch)) {
            const std::optional<uint8_t> found = index.Of(colour);
            if (!found) return std::nullopt;
            *row++ = static_cast<char>(*found);
        }
    }
    for (size_t i = 0; i < index.colours().size(); ++i) picture.SetColour(i, OverWhite(index.colours()[i]));
    return picture;
}

Picture PictureOf(const QImage& image, const char* format) {
    switch (image.format()) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
        case QImage::Format_Indexed8: {
            const QList<QRgb> colours = image.colorTable();
            return IndexedPicture(image, {colours.begin(), colours.end()});
        }
        case QImage::Format_Grayscale8: return IndexedPicture(image, GreyLevels());
        case QImage::Format_Grayscale16: return GreyPicture(image);
        default: break;
    }
    if (PictureDepthOf(image.format(), IsGif(format)) == 8) {
        if (std::optional<Picture> picture = ReindexedPicture(image)) return std::move(*picture);
    }
    return TrueColourPicture(image);
}

}  // namespace

std::optional<PictureShape> AnnouncedByQt(const FileReader& read, uint64_t size, const char* format,
                                          int page) {
    const Muted muted;
    FileDevice device(read, size);
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    try {
        return ShapeOf(reader, format, page);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

Picture DecodeWithQt(std::string_view bytes, const char* format, int page, const Progress& progress) {
    WatchedDevice device(bytes, progress);
    QImage image;
    try {
        image = ReadImage(device, format, page);
    } catch (const DecodeError&) {
        if (!device.cancelled()) throw;
    }
    if (device.cancelled()) throw DecodeError(kImageCancelled);
    // Some readers answer as much of the image as they have when the file ends. That of BMP asks for just
    // what it needs, the others for a buffer's worth.
    const bool cut_short = std::string_view(format) == "bmp" ? device.ran_short() : device.ran_dry();
    if (image.isNull() || cut_short) throw DecodeError(kImageDamaged);
    return PictureOf(image, format);
}

}  // namespace platform::images
