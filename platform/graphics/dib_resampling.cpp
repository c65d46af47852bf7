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

// The span of pixel `j` of `to`. Where the bitmap is enlarged, a pixel takes the one of the bitmap nearest to
// its centre, with the weight of the whole.
Span SpanAt(int64_t j, int from, int to) {
    if (to > from)
        return {static_cast<int>((2 * j + 1) * from / (2 * int64_t{to})), 1, static_cast<uint32_t>(from), 0};
    const int64_t start = j * from;
    const int64_t end = start + from;
    const auto first = static_cast<int>(start / to);
    const auto last = static_cast<int>((end - 1) / to);
    return {first, last - first + 1, static_cast<uint32_t>(std::min(int64_t{first + 1} * to, end) - start),
            static_cast<uint32_t>(end - int64_t{last} * to)};
}

// Those of `count` pixels from `first` on, counted from the far end where the axis is mirrored.
std::vector<Span> SpansOf(int from, int to, int first, int count, bool mirrored) {
    std::vector<Span> spans(count);
    for (int i = 0; i < count; ++i) spans[i] = SpanAt(mirrored ? to - 1 - (first + i) : first + i, from, to);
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

// Where the rows of the bitmap are, from the top, and how one is summed or read.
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
        if (bit_count_ == 1) {
            bit_counts_.Count(RowAt(top_row), DibRowBytes(dib_.header.biWidth, 1));
            return SumBits(bit_counts_, spans, pixel_weight, sums);
        }
        WithColours(top_row, [&](auto colour_at) { SumColours(colour_at, spans, pixel_weight, sums); });
    }

    // The pixel of each span's first column.
    void Sample(int top_row, std::span<const Span> spans, QRgb* pixels) const {
        WithColours(top_row, [&](auto colour_at) {
            for (const Span& span : spans) *pixels++ = colour_at(span.first);
        });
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
    // Calls `use` with what answers the colour of a column of the row, in Format_RGB32.
    template <typename Use>
    void WithColours(int top_row, const Use& use) const {
        const uint8_t* row = RowAt(top_row);
        const unsigned bit_count = bit_count_;
        if (bit_count == 1) return use([&](int x) { return palette_[row[x / 8] >> (7 - x % 8) & 1U]; });
        if (bit_count <= 8) return use([&](int x) { return palette_[DibIndexAt(row, x, bit_count)]; });
        if (bit_count == 24)
            return use([row](int x) { return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); });
        use([&](int x) { return DibColourAt(row, x, bit_count); });
    }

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

bool IsSampled(std::span<const Span> spans) {
    return std::ranges::all_of(spans, [](const Span& span) { return span.count == 1; });
}

}  // namespace

QImage ResampledDib(const Dib& dib, QSize size, const QRect& part, Qt::Orientations mirrored) {
    const QSize own(dib.header.biWidth, std::abs(dib.header.biHeight));
    const Rows rows(dib);
    const std::vector<Span> columns =
        SpansOf(own.width(), size.width(), part.left(), part.width(), mirrored & Qt::Horizontal);
    const std::vector<Span> lines =
        SpansOf(own.height(), size.height(), part.top(), part.height(), mirrored & Qt::Vertical);
    QImage result(part.size(), QImage::Format_RGB32);
    if (result.isNull()) throw std::bad_alloc();
    const auto pixels_of = [&](int y) { return reinterpret_cast<QRgb*>(result.scanLine(y)); };

    // Where no axis is reduced, each pixel is one of the bitmap, and a row repeats the one above it while
    // they come from the same row of the bitmap.
    if (IsSampled(columns) && IsSampled(lines)) {
        for (int y = 0; y < part.height(); ++y) {
            if (y > 0 && lines[y].first == lines[y - 1].first) {
                std::copy_n(pixels_of(y - 1), part.width(), pixels_of(y));
            } else {
                rows.Sample(lines[y].first, columns, pixels_of(y));
            }
        }
        return result;
    }

    // Otherwise each pixel is the sum of the rows that it covers, each the sum of the columns, over the
    // weights of all: the columns' weights add up to the bitmap's width, and the rows' to its height.
    const int channels = rows.channels();
    std::vector<uint64_t> row_sums(columns.size() * channels);
    std::vector<uint64_t> sums(row_sums.size());
    const uint64_t total = uint64_t{static_cast<uint32_t>(own.width())} * static_cast<uint32_t>(own.height());
    int summed_row = -1;  // The row of the bitmap whose sums row_sums holds.
    const auto add = [&](int row, uint64_t weight) {
        if (row != summed_row)
            rows.Sum(summed_row = row, columns, static_cast<uint32_t>(size.width()), row_sums.data());
        for (size_t i = 0; i < sums.size(); ++i) sums[i] += row_sums[i] * weight;
    };
    for (int y = 0; y < part.height(); ++y) {
        const Span& line = lines[y];
        const auto weight_of = [&](int i) -> uint64_t {
            if (i == 0) return line.first_weight;
            return i == line.count - 1 ? line.last_weight : static_cast<uint64_t>(size.height());
        };
        // A row of the bitmap that falls on two rows of the result is the last of one and the first of the
        // next, in the order in which they are made.
        std::ranges::fill(sums, 0);
        for (int i = 0; i < line.count; ++i) {
            const int j = mirrored & Qt::Vertical ? line.count - 1 - i : i;
            add(line.first + j, weight_of(j));
        }
        QRgb* pixels = pixels_of(y);
        const auto average = [&](size_t i) { return static_cast<int>((sums[i] + total / 2) / total); };
        for (int x = 0; x < part.width(); ++x) {
            pixels[x] = channels == 1 ? rows.Mixed(sums[x], total)
                                      : qRgb(average(3 * x), average(3 * x + 1), average(3 * x + 2));
        }
    }
    return result;
}

}  // namespace platform
