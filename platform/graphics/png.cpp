#include "platform/graphics/png.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <new>

#include <QBuffer>

#include "platform/graphics/drawing_object.h"

namespace platform {
namespace {

// The encoder's library prints its failures on standard error, which is for the libraries' messages: the
// failure is reported by the caller instead.
class QuietStandardError {
  public:
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nothing >= 0) dup2(nothing, STDERR_FILENO);
        if (nothing >= 0) close(nothing);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;
    ~QuietStandardError() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }

  private:
    int saved_;
};

bool SavedQuietly(const QImage& image, QBuffer& buffer, int quality) {
    const QuietStandardError quiet;
    return image.save(&buffer, "PNG", quality);
}

}  // namespace

std::string EncodePng(HBITMAP bitmap) {
    // Light compression: the strongest takes several times as long, for a slightly smaller file.
    constexpr int kQuality = 80;
    const auto found = FindObject<Bitmap>(bitmap);
    if (!found || !found->surface) return {};
    // An image that could not be allocated is null, which the encoder would take for bad dimensions; the
    // encoder fails for nothing but memory, as it writes to memory.
    const QImage& image = found->surface->image();
    QBuffer buffer;
    if (image.isNull() || !SavedQuietly(image, buffer, kQuality)) throw std::bad_alloc();
    return buffer.data().toStdString();
}

}  // namespace platform
