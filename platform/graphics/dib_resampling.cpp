#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/graphics/dib_image.h"

namespace platform {
namespace {

// The pixels of the bitmap that one pixel of the result covers along an axis. Lengths are counted in units of
// which a pixel of the bitmap holds as many as the result has pixels, and one of the result as many as the
// bitmap has, so that every overlap is a whole number and the weights of a span add up to the bitmap's count.
struct Span {
    int first;
    int count;
    uint32_t first_weight;
    uint32_t last_weight;  // When the count is above 1; those between weigh a whole pixel.
};

std::vector<Span> SpansOf(int from, int to) {
    std::vector<Span> spans(to);
    for (int j = 0; j < to; ++j) {
        const int64_t start = int64_t{j} * from;
        const int64_t end = start + from;
        const auto first = static_cast<int>(start / to);
        const auto last = static_cast<int>((end - 1) / to);
        spans[j] = {first, last - first + 1,
                    static_cast<uint32_t>(std::min(int64_t{first + 1} * to, end) - start),
                    static_cast<uint32_t>(end - int64_t{last} * to)};
    }
    return spans;
}

// A row of one bit a pixel is summed as the weight of its set pixels, from which the two colours are mixed.
// The set pixels before each byte are counted once for the row.
class BitCounts {
  public:
    void Count(const uint8_t* row, size_t bytes) {
        row_ = row;
        before_.resize(bytes + 1);
        for (size_t i = 0; i < bytes; ++i) before_[i + 1] = before_[i] + kSetInByte[row[i]];
    }

    // Of the pixels left of a column of the row.
    uint32_t SetBefore(unsigned x) const { return before_[x / 8] + kSetInByte[row_[x / 8] >> (8 - x % 8)]; }

    uint32_t IsSet(unsigned x) const { return row_[x / 8] >> (7 - x % 8) & 1U; }

  private:
    static constexpr auto kSetInByte = [] {
        std::array<uint8_t, 256> counts{};
        for (int i = 0; i < 256; ++i)
            counts[i] = static_cast<uint8_t>(std::popcount(static_cast<unsigned>(i)));
        return counts;
    }();

    const uint8_t* row_ = nullptr;
    std::vector<uint32_t> before_;
};

void SumBits(const BitCounts& bits, std::span<const Span> spans, uint32_t pixel_weight, uint64_t* sums) {
    for (const Span& span : spans) {
        const auto first = static_cast<unsigned>(span.first);
        uint64_t sum = uint64_t{span.first_weight} * bits.IsSet(first);
        if (span.count > 1) {
            const unsigned last = first + span.count - 1;
            sum +=
                uint64_t{pixel_weight} * (bits.SetBefore(last) - bits.SetBefore(first) - bits.IsSet(first));
            sum += uint64_t{span.last_weight} * bits.IsSet(last);
        }
        *sums++ = sum;
    }
}

// Any other row is summed in its three channels.
template <typename ColourAt>
void SumColours(ColourAt colour_at, std::span<const Span> spans, uint32_t pixel_weight, uint64_t* sums) {
    for (const Span& span : spans) {
        uint64_t red = 0;
        uint64_t green = 0;
        uint64_t blue = 0;
        const auto add = [&](QRgb colour, uint64_t weight) {
            red += qRed(colour) * weight;
            green += qGreen(colour) * weight;
            blue += qBlue(colour) * weight;
        };
        add(colour_at(span.first), span.first_weight);
        if (span.count > 1) {
            uint64_t middle_red = 0;
            uint64_t middle_green = 0;
            uint64_t middle_blue = 0;
            for (int x = span.first + 1; x < span.first + span.count - 1; ++x) {
                const QRgb colour = colour_at(x);
                middle_red += qRed(colour);
                middle_green += qGreen(colour);
                middle_blue += qBlue(colour);
            }
            red += middle_red * pixel_weight;
            green += middle_green * pixel_weight;
            blue += middle_blue * pixel_weight;
            add(colour_at(span.first + span.count - 1), span.last_weight);
        }
        *sums++ = red;
        *sums++ = green;
        *sums++ = blue;
    }
}

// Where the rows of the bitmap are, from the top, and how one is summed.
class Rows {
  public:
    explicit Rows(const Dib& dib)
        : dib_(dib), bit_count_(dib.header.biBitCount), palette_(PaletteOfDib(dib)) {
        if (dib.header.biCompression != BI_RGB) {
            // A few bytes of runs can describe any picture, so they are decoded whole, a byte a pixel, within
            // the bounded size that runs may have.
            decoded_ = ImageOfDib(dib);
            if (decoded_.isNull()) throw std::bad_alloc();
            bit_count_ = 8;
        }
    }

    int channels() const { return bit_count_ == 1 ? 1 : 3; }

    void Sum(int top_row, std::span<const Span> spans, uint32_t pixel_weight, uint64_t* sums) const {
        const uint8_t* row = RowAt(top_row);
        const unsigned bit_count = bit_count_;
        if (bit_count == 1) {
            bit_counts_.Count(row, DibRowBytes(dib_.header.biWidth, 1));
            return SumBits(bit_counts_, spans, pixel_weight, sums);
        }
        if (bit_count <= 8) {
            return SumColours([&](int x) { return palette_[DibIndexAt(row, x, bit_count)]; }, spans,
                              pixel_weight, sums);
        }
        if (bit_count == 24) {
            return SumColours([row](int x) { return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); },
                              spans, pixel_weight, sums);
        }
        SumColours([&](int x) { return DibColourAt(row, x, bit_count); }, spans, pixel_weight, sums);
    }

    // The colour of a one-bit pixel that is set to that fraction.
    QRgb Mixed(uint64_t set, uint64_t total) const {
        const auto channel = [&](int shift) {
            const uint64_t clear = palette_[0] >> shift & 0xFF;
            const uint64_t full = palette_[1] >> shift & 0xFF;
            return static_cast<QRgb>((clear * (total - set) + full * set + total / 2) / total) << shift;
        };
        return qRgb(0, 0, 0) | channel(16) | channel(8) | channel(0);
    }

  private:
    const uint8_t* RowAt(int top_row) const {
        if (!decoded_.isNull()) return decoded_.constScanLine(top_row);
        const int stored = dib_.header.biHeight > 0 ? dib_.header.biHeight - 1 - top_row : top_row;
        return reinterpret_cast<const uint8_t*>(dib_.bits.data()) +
               stored * DibRowBytes(dib_.header.biWidth, bit_count_);
    }

    const Dib& dib_;
    unsigned bit_count_;
    DibPalette palette_;
    QImage decoded_;
    mutable BitCounts bit_counts_;
};

}  // namespace

QImage ResampledDib(const Dib& dib, QSize size) {
    const QSize own(dib.header.biWidth, std::abs(dib.header.biHeight));
    if (size == own) {
        QImage image = ImageOfDib(dib);
        if (image.isNull()) throw std::bad_alloc();
        return image;
    }
    const Rows rows(dib);
    const std::vector<Span> columns = SpansOf(own.width(), size.width());
    const int channels = rows.channels();
    QImage result(size, QImage::Format_RGB32);
    if (result.isNull()) throw std::bad_alloc();
    std::vector<uint64_t> row_sums(columns.size() * channels);
    std::vector<uint64_t> sums(row_sums.size());
    const uint64_t total = uint64_t{static_cast<uint32_t>(own.width())} * static_cast<uint32_t>(own.height());
    const auto add = [&](uint64_t weight) {
        for (size_t i = 0; i < sums.size(); ++i) sums[i] += row_sums[i] * weight;
    };
    const auto finish = [&](int y) {
        auto* pixels = reinterpret_cast<QRgb*>(result.scanLine(y));
        const auto average = [&](size_t i) { return static_cast<int>((sums[i] + total / 2) / total); };
        for (int x = 0; x < size.width(); ++x) {
            pixels[x] = channels == 1 ? rows.Mixed(sums[x], total)
                                      : qRgb(average(3 * x), average(3 * x + 1), average(3 * x + 2));
        }
        std::ranges::fill(sums, 0);
    };
    // The rows follow the spans of the columns' scheme: a row of the bitmap is `size.height()` units high and
    // one of the result `own.height()`, so that a row of the bitmap falls on one or two of the result.
    int y = 0;
    for (int row = 0; row < own.height(); ++row) {
        rows.Sum(row, columns, static_cast<uint32_t>(size.width()), row_sums.data());
        const int64_t start = int64_t{row} * size.height();
        const int64_t end = start + size.height();
        const int64_t boundary = int64_t{y + 1} * own.height();
        add(static_cast<uint64_t>(std::min(end, boundary) - start));
        if (end >= boundary) {
            finish(y++);
            if (end > boundary) add(static_cast<uint64_t>(end - boundary));
        }
    }
    return result;
}

}  // namespace platform
