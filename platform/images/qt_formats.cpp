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

// Qt's own limit counts four bytes for every pixel, which refuses a large scan in black and white.
int AllocationLimitFor(const QImageReader& reader) {
    const QSize size = reader.size();
    if (size.isEmpty()) throw DecodeError(kImageDamaged);
    const QImage::Format format = reader.imageFormat();
    const int bits = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    if (DibRowBytes(size.width(), bits) > kLargestPicture / size.height()) throw DecodeError(kImageNoMemory);
    return static_cast<int>(DibRowBytes(size.width(), 32) * size.height() >> 20) + 1;
}

QImage ReadImage(WatchedDevice& device, const char* format, int page) {
    // The readers' complaints would go to the program's standard error.
    const QtMessageHandler handler =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const std::unique_ptr<FILE, int (*)(FILE*)> nowhere(std::fopen("/dev/null", "we"), std::fclose);
    const StandardErrorTo muted(nowhere.get());
    const int limit = QImageReader::allocationLimit();
    const ScopeExit restorer([&] {
        qInstallMessageHandler(handler);
        QImageReader::setAllocationLimit(limit);
    });

    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead()) {
        throw DecodeError(reader.error() == QImageReader::UnsupportedFormatError ? kImageUnsupported
                                                                                 : kImageDamaged);
    }
    if (page > 0 && !reader.jumpToImage(page)) throw DecodeError(kImageNoSuchPage);
    QImageReader::setAllocationLimit(AllocationLimitFor(reader));
    return reader.read();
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
