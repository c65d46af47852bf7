// Usage: write_photo OUT.jpg WIDTH HEIGHT
// Writes the benchmarks' photograph: smooth fields of colour with a fine grain, as a JPEG of a camera's
// quality. Python has no JPEG writer of its own, so Qt writes it.

#include <cstdint>
#include <cstdio>
#include <string>

#include <QImage>
#include <QImageWriter>

int main(int argc, char** argv) {
    constexpr int kQuality = 90;
    if (argc != 4) return 2;
    const int width = std::stoi(argv[2]);
    const int height = std::stoi(argv[3]);
    QImage photo(width, height, QImage::Format_RGB32);
    if (photo.isNull()) return 1;
    uint32_t grain = 1;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < width; ++x) {
            grain = grain * 1103515245 + 12345;
            const int noise = static_cast<int>(grain >> 28);
            row[x] = qRgb((x / 48 + noise) % 256, (y / 30 + noise) % 256, ((x + y) / 72 + noise) % 256);
        }
    }
    QImageWriter writer(argv[1], "jpeg");
    writer.setQuality(kQuality);
    if (writer.write(photo)) return 0;
    std::fprintf(stderr, "%s\n", writer.errorString().toLocal8Bit().constData());
    return 1;
}
