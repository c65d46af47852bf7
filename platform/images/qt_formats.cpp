// The formats that Qt's image readers decode.

#include <cstdio>
#include <cstring>
#include <memory>

#include <QImage>
#include <QImageReader>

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

// The format that the reader will answer, as far as it tells before it reads.
QImage::Format FormatOf(const QImageReader& reader) {
    const QImage::Format format = reader.imageFormat();
    return format == QImage::Format_Invalid ? QImage::Format_ARGB32 : format;
}

// What the reader needs for the page, which it knows from the file's header.
PictureShape ShapeOf(QImageReader& reader, int page) {
    if (!reader.canRead()) {
        throw DecodeError(reader.error() == QImageReader::UnsupportedFormatError ? kImageUnsupported
                                                                                 : kImageDamaged);
    }
    if (page > 0 && !reader.jumpToImage(page)) throw DecodeError(kImageNoSuchPage);
    const QSize size = reader.size();
    if (size.isEmpty()) throw DecodeError(kImageDamaged);
    const auto bits = static_cast<unsigned>(QImage::toPixelFormat(FormatOf(reader)).bitsPerPixel());
    return {.width = static_cast<uint64_t>(size.width()),
            .height = static_cast<uint64_t>(size.height()),
            .bit_count = bits};
}

// An image whose rows are as long as those of a picture of the depth.
QImage::Format FormatOfPicture(int depth) {
    if (depth == 1) return QImage::Format_Mono;
    return depth == 8 ? QImage::Format_Indexed8 : QImage::Format_RGB888;
}

// A reader answers no image alike for a damaged file and for memory that it could not have. Memory was the
// cause where the image and the picture to be made of it cannot both be had now. Neither is filled.
void ThrowIfShortOfMemory(const QImageReader& reader, const PictureShape& shape) {
    const auto width = static_cast<int>(shape.width);
    const auto height = static_cast<int>(shape.height);
    const QImage image(width, height, FormatOf(reader));
    if (image.isNull() || QImage(width, height, FormatOfPicture(image.depth())).isNull())
        throw DecodeError(kImageNoMemory);
}

QImage ReadImage(WatchedDevice& device, const char* format, int page) {
    const Muted muted;
    const int limit = QImageReader::allocationLimit();
    const ScopeExit restorer([&] { QImageReader::setAllocationLimit(limit); });

    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    const PictureShape shape = ShapeOf(reader, page);
    if (shape.IsOverLarge()) throw DecodeError(kImageNoMemory);
    // Qt's own limit counts four bytes for every pixel, which refuses a large scan in black and white.
    QImageReader::setAllocationLimit(static_cast<int>(DibRowBytes(shape.width, 32) * shape.height >> 20) + 1);
    QImage image = reader.read();
    if (image.isNull()) ThrowIfShortOfMemory(reader, shape);
    return image;
}

COLORREF OverWhite(QRgb colour) {
    return images::OverWhite(qRed(colour), qGreen(colour), qBlue(colour), qAlpha(colour));
}

QImage Converted(QImage image, QImage::Format format) {
    image.convertTo(format);
    if (image.isNull()) throw DecodeError(kImageNoMemory);
    return image;
}

Picture IndexedPicture(const QImage& image) {
    Picture picture(image.width(), image.height(), image.depth());
    for (int i = 0; i < image.colorCount(); ++i) picture.SetColour(i, OverWhite(image.color(i)));
    const size_t row_bytes = (int64_t{image.width()} * image.depth() + 7) / 8;
    for (int y = 0; y < image.height(); ++y) std::memcpy(picture.Row(y).data(), image.scanLine(y), row_bytes);
    return picture;
}

Picture TrueColourPicture(const QImage& image) {
    Picture picture(image.width(), image.height(), 24);
    for (int y = 0; y < image.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.scanLine(y));
        const std::span<char> row = picture.Row(y);
        for (int x = 0; x < image.width(); ++x) SetPixel(row, x, OverWhite(pixels[x]));
    }
    return picture;
}

Picture PictureOf(QImage image) {
    if (image.depth() == 1) return IndexedPicture(Converted(std::move(image), QImage::Format_Mono));
    if (image.depth() == 8) return IndexedPicture(Converted(std::move(image), QImage::Format_Indexed8));
    return TrueColourPicture(Converted(std::move(image), QImage::Format_ARGB32));
}

}  // namespace

std::optional<PictureShape> AnnouncedByQt(const FileReader& read, uint64_t size, const char* format,
                                          int page) {
    const Muted muted;
    FileDevice device(read, size);
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    try {
        return ShapeOf(reader, page);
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
    return PictureOf(std::move(image));
}

}  // namespace platform::images
