/*
 * Translates drawing calls into metafile records, appended to one byte string that begins with
 * room for the header. A drawing method first brings player_, the state a player will have at that
 * point, into line with the device context, recording the differences, and then records the
 * drawing. Saving and restoring push and pop copies of player_, while object_table_ mirrors the
 * slots in which a player keeps pens, brushes and fonts. Finish comes last: it adds the end
 * record, fills in the header and gives the bytes away.
 */
#include "platform/graphics/metafile_device.h"

#include <cstring>
#include <numeric>

#include "platform/graphics/dib_image.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/qt_bridge.h"
#include "platform/kernel/scope_exit.h"
#include "platform/kernel/text.h"

namespace platform {
namespace {

// Records hold counts and sides as signed words, so neither can pass 32767.
constexpr size_t kLargestCount = std::numeric_limits<int16_t>::max();
constexpr int kReferenceDotsPerInch = 96;
constexpr uint16_t DIB_RGB_COLORS = 0;
// A negative number is relative: -1 restores the most recent save, however deep it is.
constexpr int16_t kLatestSave = -1;

constexpr uint16_t Word(int64_t value) { return static_cast<uint16_t>(value); }

// A point and a rectangle as a record's arguments have them: backwards.
std::array<int16_t, 2> Reversed(POINT point) { return {point.y, point.x}; }
std::array<int16_t, 4> Reversed(const RECT& rect) { return {rect.bottom, rect.right, rect.top, rect.left}; }
// The sides are saturated because they can outgrow a word where the corners fit: from -30000 to
// 30000 is 60000, recorded as 32767.
std::array<int16_t, 4> SizeAndCorner(const RECT& rect) {
    return {Saturate<int16_t>(rect.Height()), Saturate<int16_t>(rect.Width()), rect.top, rect.left};
}

// A parameter is a number, a record or a range of either, and fills whole words.
template <typename Parameter>
void Append(std::string& bytes, const Parameter& parameter) {
    if constexpr (std::ranges::range<Parameter>) {
        const auto items = std::as_bytes(std::span(parameter));
        if (!items.empty()) bytes.append(reinterpret_cast<const char*>(items.data()), items.size());
    } else {
        bytes.append(reinterpret_cast<const char*>(&parameter), sizeof parameter);
    }
    // The header and the records before have even sizes, so an odd total comes from this
    // parameter: five characters of text get one zero byte.
    if (bytes.size() % 2 != 0) bytes += '\0';
}

// The bitmaps that every player knows.
bool IsPlain(const BITMAPINFOHEADER& header) {
    // A positive height means that the rows run from the bottom up.
    return header.biHeight > 0 && header.biCompression == BI_RGB &&
           (header.biBitCount <= 8 || header.biBitCount == 24);
}

// Other programs find the Greek letters only under the name that this face has on their systems.
LOGFONT Portable(LOGFONT font) {
    if (FieldText(font.face_name) == "Standard Symbols PS") SetField(font.face_name, "Symbol");
    return font;
}

// Some players squeeze a text into the sum of its advances. A last advance of 0 moves no character of a
// left-aligned text, so the character's own width is recorded in its place.
std::vector<int16_t> RecordedAdvances(const DcState& state, const TextRun& run) {
    std::vector<int16_t> advances(run.advances.begin(), run.advances.end());
    if (advances.empty() || advances.back() != 0 || (state.text_alignment & TA_CENTER)) return advances;
    // The font measures in device pixels, an advance counts logical units: 12 pixels at 2 pixels a
    // unit become 6.
    const double width = state.RealisedFont().Width(ToQString(run.text.substr(run.text.size() - 1)));
    advances.back() =
        static_cast<int16_t>(std::min<double>(INT16_MAX, width / state.mapping.Scale().width()));
    return advances;
}

}  // namespace

// Appends a head with size 0, then the parameters just as they are passed, and fills in the size
// once it is known: a head and one word are 8 bytes, so 4 words. Callers must pass the parameters
// in the order of the file.
template <typename... Parameters>
void MetafileDevice::Record(uint16_t function, const Parameters&... parameters) {
    const size_t start = bytes_.size();
    // When an append throws, the partial record is cut off, so bytes_ still ends with a whole one.
    ScopeExit take_back([&] { bytes_.resize(start); });
    Append(bytes_, METARECORD{0, function});
    (Append(bytes_, parameters), ...);
    take_back.Dismiss();

    const size_t size = bytes_.size() - start;
    const auto words = static_cast<uint32_t>(size / 2);
    std::memcpy(&bytes_[start], &words, sizeof words);
    largest_record_ = std::max(largest_record_, size);
    // Saves count as unused only while nothing follows them; any other record pins them in the
    // file.
    unused_saves_ = function == META_SAVEDC ? unused_saves_ + 1 : 0;
}

// Can be called only once, since the bytes are moved out of the device.
std::string MetafileDevice::Finish(const DcState& state) {
    // Without this, a mapping set after the last drawing would be missing from the metafile.
    UseMapping(state.mapping);
    Record(META_EOF);
    if (bytes_.size() > std::numeric_limits<uint32_t>::max()) return {};
    // The object table never shrinks, so its length is the number of slots that a player has to
    // provide. The largest record is known only now, after META_EOF.
    const METAHEADER header{.file_words = static_cast<uint32_t>(bytes_.size() / 2),
                            .object_count = Word(std::ssize(object_table_)),
                            .largest_record_words = static_cast<uint32_t>(largest_record_ / 2)};
    std::memcpy(bytes_.data(), &header, sizeof header);
    return std::move(bytes_);
}

int MetafileDevice::Capability(int index) const {
    if (index == TECHNOLOGY) return DT_METAFILE;
    return index == LOGPIXELSX || index == LOGPIXELSY ? kReferenceDotsPerInch : 0;
}

// The mapping is recorded before player_ is copied, so the copy includes it and a later restore
// returns to it.
void MetafileDevice::Saved(const DcState& state) {
    // A player looks for the picture's window outside any saved state.
    UseMapping(state.mapping);
    saved_.push_back(player_);
    Record(META_SAVEDC);
}

void MetafileDevice::Restored() {
    if (saved_.empty()) return;
    if (unused_saves_ > 0) {
        // Nothing was recorded since the save, so the pair can vanish. A META_SAVEDC is a bare
        // head, which makes this exactly the last record. The largest record needs no correction,
        // as META_EOF is just as long.
        bytes_.resize(bytes_.size() - sizeof(METARECORD));
        --unused_saves_;
    } else {
        Record(META_RESTOREDC, kLatestSave);
    }
    player_ = std::move(saved_.back());
    saved_.pop_back();
    // Must follow the restore: only now does the player let go of the objects selected since the
    // save.
    DeleteUnusedObjects();
}

// Records the parts of the mapping that differ from the player's. A viewport left at its defaults
// is not recorded and stays whatever the player has. The reference `known` points into player_,
// which is why player_ is updated last.
void MetafileDevice::UseMapping(const Mapping& mapping) {
    const Mapping& known = player_.mapping;
    // The mode goes first, because extents are ignored while a mode with a fixed unit is in force.
    if (mapping.mode != known.mode) Record(META_SETMAPMODE, Word(mapping.mode));
    if (mapping.window_origin != known.window_origin || mapping.window_extent != known.window_extent) {
        Record(META_SETWINDOWORG, Reversed(mapping.window_origin));
        Record(META_SETWINDOWEXT, Reversed(mapping.window_extent));
    }
    if (mapping.viewport_origin != known.viewport_origin)
        Record(META_SETVIEWPORTORG, Reversed(mapping.viewport_origin));
    if (mapping.viewport_extent != known.viewport_extent)
        Record(META_SETVIEWPORTEXT, Reversed(mapping.viewport_extent));
    player_.mapping = mapping;
}

// An empty optional differs from every value, so the first use is always recorded. The value is
// remembered after the record is written; if that throws, the setting still counts as unchanged.
template <typename Value>
void MetafileDevice::UseSetting(uint16_t function, std::optional<Value>& setting, Value value) {
    if (setting != value) Record(function, value);
    setting = value;
}

// Selects an object in the player, creating it there first if no slot has it. Objects are compared
// by address, and the table's shared pointer keeps an address from being reused while its slot is
// filled. With pen A in slot 0, pen B is created in slot 1 and selected, and then slot 0 is
// deleted; if A returns, it is created anew in slot 0.
template <typename Create>
void MetafileDevice::UseObject(Object& selected, const Object& object, Create create) {
    if (selected == object) return;
    auto slot = std::ranges::find(object_table_, object);
    if (slot == object_table_.end()) {
        // A null entry is a deleted slot. Taking the first one keeps these numbers equal to the
        // player's, which has no other way to learn them.
        slot = std::ranges::find(object_table_, Object());
        if (slot == object_table_.end()) slot = object_table_.emplace(slot);
        create();
        *slot = object;
    }
    Record(META_SELECTOBJECT, Word(slot - object_table_.begin()));
    selected = object;
    // The object selected before can be deleted only after another has taken its place.
    DeleteUnusedObjects();
}

// An object that a saved state uses must stay, since a restore selects it again without creating
// it. Emptying the entry frees the slot here just as the record does in the player.
void MetafileDevice::DeleteUnusedObjects() {
    for (Object& object : object_table_) {
        const auto uses = [&](const PlayerState& state) { return state.Uses(object); };
        if (!object || uses(player_) || std::ranges::any_of(saved_, uses)) continue;
        Record(META_DELETEOBJECT, Word(&object - object_table_.data()));
        object = nullptr;
    }
}

void MetafileDevice::UseBackground(const DcState& state) {
    UseSetting(META_SETBKMODE, player_.background_mode, Word(state.background_mode));
    UseSetting(META_SETBKCOLOR, player_.background_colour, state.background_colour);
}

void MetafileDevice::UsePen(const DcState& state) {
    const LOGPEN& pen = state.pen->description;
    UseMapping(state.mapping);
    // The gaps of a broken line show the background, so its mode and colour matter here; a solid
    // or null pen has no gaps.
    if (pen.style != PS_SOLID && pen.style != PS_NULL) UseBackground(state);
    UseObject(player_.pen, state.pen,
              [&] { Record(META_CREATEPENINDIRECT, pen.style, POINT(pen.width, 0), pen.colour); });
}

// Creation differs by style: a pattern is recorded with its whole packed bitmap, any other brush
// as style, colour and hatch. Only a hatch leaves gaps that show the background.
void MetafileDevice::UseBrush(const DcState& state) {
    const LOGBRUSH& brush = state.brush->description;
    UseMapping(state.mapping);
    if (brush.style == BS_HATCHED) UseBackground(state);
    UseObject(player_.brush, state.brush, [&] {
        if (brush.style == BS_DIBPATTERN) {
            Record(META_DIBCREATEPATTERNBRUSH, brush.style, DIB_RGB_COLORS, brush.pattern);
        } else {
            Record(META_CREATEBRUSHINDIRECT, brush.style, brush.colour, brush.hatch);
        }
    });
}

void MetafileDevice::UseFont(const DcState& state) {
    UseMapping(state.mapping);
    UseBackground(state);
    UseSetting(META_SETTEXTCOLOR, player_.text_colour, state.text_colour);
    UseSetting(META_SETTEXTALIGN, player_.text_alignment, state.text_alignment);
    UseObject(player_.font, state.font,
              [&] { Record(META_CREATEFONTINDIRECT, Portable(state.font->description)); });
}

// Answers false before anything is recorded, so a refused line leaves no trace in the metafile.
bool MetafileDevice::Polyline(const DcState& state, std::span<const POINT> points) {
    if (points.size() > kLargestCount) return false;
    UsePen(state);
    Record(META_POLYLINE, Word(std::ssize(points)), points);
    return true;
}

bool MetafileDevice::PolyPolygon(const DcState& state, std::span<const POINT> points,
                                 std::span<const int> ring_sizes) {
    // The rings lie one after another, so sizes of 4 and 3 use the first 7 points. The sum must
    // not exceed the points given.
    points = points.first(std::reduce(ring_sizes.begin(), ring_sizes.end()));
    if (ring_sizes.size() > kLargestCount ||
        std::ranges::any_of(ring_sizes, [](size_t size) { return size > kLargestCount; }))
        return false;
    UsePen(state);
    UseBrush(state);
    // Only the size of each ring is limited. Two rings of 20000 points are accepted, as
    // META_POLYPOLYGON counts each ring and not the total.
    if (ring_sizes.size() == 1) {
        Record(META_POLYGON, Word(std::ssize(points)), points);
    } else {
        Record(META_POLYPOLYGON, Word(std::ssize(ring_sizes)),
               std::vector<int16_t>(ring_sizes.begin(), ring_sizes.end()), points);
    }
    return true;
}

bool MetafileDevice::DrawFigure(const DcState& state, const Figure& figure) {
    UsePen(state);
    UseBrush(state);
    // The box is the first argument of each of these calls, so it comes last in the record.
    const auto box = Reversed(figure.box);
    switch (figure.kind) {
        case Figure::kRectangle: Record(META_RECTANGLE, box); break;
        case Figure::kEllipse: Record(META_ELLIPSE, box); break;
        case Figure::kRoundRect: Record(META_ROUNDRECT, Reversed(figure.first), box); break;
        case Figure::kPie: Record(META_PIE, Reversed(figure.second), Reversed(figure.first), box); break;
    }
    return true;
}

bool MetafileDevice::DrawText(const DcState& state, const TextRun& run) {
    if (run.text.size() > kLargestCount) return false;
    UseFont(state);
    const uint16_t length = Word(std::ssize(run.text));
    // The short record has no room for options, a rectangle or advances. Its position follows the
    // text, which Append has padded to a whole word.
    if (run.options == 0 && run.advances.empty()) {
        Record(META_TEXTOUT, length, run.text, Reversed(run.at));
    } else {
        // The options tell a player whether a rectangle follows, so with options of 0 it must be
        // left out. Empty advances add no words either.
        Record(META_EXTTEXTOUT, Reversed(run.at), length, run.options,
               std::span(&run.rect, run.options == 0 ? 0 : 1), run.text, RecordedAdvances(state, run));
    }
    return true;
}

bool MetafileDevice::Blit(const DcState& state, const RECT& area, const Surface* source, QPoint source_origin,
                          uint32_t operation) {
    // Needed with a source too, because the operation may combine the source with the brush.
    UseBrush(state);
    if (!source) {
        Record(META_PATBLT, operation, SizeAndCorner(area));
        return true;
    }
    // The player's pixels are unknown, so each pixel of the source covers one logical unit.
    const QRect part = QRect(source_origin, QSize(area.Width(), area.Height())) & QRect({}, source->size());
    // The target shrinks with the clipped source. From a 100 by 100 source at (90, 0), an area of
    // 20 by 20 at (10, 10) gets 10 by 20 pixels, still at (10, 10). Without an overlap no image is
    // recorded, and the call still succeeds.
    const QRect target = part.translated(QPoint(area.left, area.top) - source_origin);
    if (!part.isEmpty()) RecordImage(FromQRect(target), source->Copy(part), operation);
    return true;
}

// A bitmap of a colour table keeps its own bits where its rows only need turning or decoding; any other, and
// one larger than a record counts, is recorded in 24 bits a pixel, reduced as it would be on a device.
bool MetafileDevice::DrawDib(const DcState& state, const RECT& area, const Dib& dib) {
    const BITMAPINFOHEADER& header = dib.header;
    UseMapping(state.mapping);
    const QSize own(header.biWidth, std::abs(header.biHeight));
    const bool fits = std::cmp_less_equal(std::max(own.width(), own.height()), kLargestCount);
    if (fits && IsPlain(header)) {
        RecordBitmap(area, dib, SRCCOPY);
        return true;
    }
    if (fits && header.biBitCount <= 8) {
        const QImage image = ImageOfDib(dib);
        if (image.isNull()) throw std::bad_alloc();
        RecordImage(area, image, SRCCOPY);
        return true;
    }
    // The sides are limited separately, so 40000 by 10 becomes 32767 by 10. The area is unchanged,
    // and the player stretches the bitmap back over it.
    RecordImage(area, ResampledDib(dib, own.boundedTo(QSize(kLargestCount, kLargestCount))), SRCCOPY);
    return true;
}

// An image of a colour table is recorded with its own bits, any other as one of 24 bits a pixel, converted
// here rather than by Qt, which would convert a large one on threads of its own. Its rows have the bitmap's
// own padding.
void MetafileDevice::RecordImage(const RECT& area, const QImage& image, uint32_t operation) {
    // Format_Mono has the leftmost pixel in the highest bit, as a bitmap does. Format_MonoLSB does
    // not, and so takes the way of 24 bits.
    const bool is_indexed =
        image.format() == QImage::Format_Mono || image.format() == QImage::Format_Indexed8;
    const uint16_t bit_count = is_indexed ? static_cast<uint16_t>(image.depth()) : 24;
    const size_t row_bytes = DibRowBytes(image.width(), bit_count);
    std::string bits(row_bytes * image.height(), '\0');
    QImage scratch;
    for (int y = 0; y < image.height(); ++y) {
        char* row = &bits[y * row_bytes];
        // The recorded height is positive, so the image's last row is written first.
        const int source_row = image.height() - 1 - y;
        if (is_indexed) {
            std::memcpy(row, image.constScanLine(source_row),
                        std::min<size_t>(row_bytes, image.bytesPerLine()));
            continue;
        }
        for (int x = 0; const QRgb colour : RgbRow(image, source_row, scratch)) {
            // A bitmap stores blue first. Bytes after the last pixel keep the zeros that the
            // string was filled with.
            row[3 * x] = static_cast<char>(qBlue(colour));
            row[3 * x + 1] = static_cast<char>(qGreen(colour));
            row[3 * x + 2] = static_cast<char>(qRed(colour));
            ++x;
        }
    }
    std::vector<RGBQUAD> colours;
    for (const QRgb colour : is_indexed ? image.colorTable() : QList<QRgb>())
        colours.push_back({.rgbBlue = static_cast<uint8_t>(qBlue(colour)),
                           .rgbGreen = static_cast<uint8_t>(qGreen(colour)),
                           .rgbRed = static_cast<uint8_t>(qRed(colour))});
    RecordBitmap(
        area,
        {{.biWidth = image.width(), .biHeight = image.height(), .biBitCount = bit_count}, colours, bits},
        operation);
}

void MetafileDevice::RecordBitmap(const RECT& area, const Dib& dib, uint32_t operation) {
    // Some players take the size of the colour table from the bit count alone, and others draw black without
    // its count.
    std::vector<RGBQUAD> colours(dib.colours.begin(), dib.colours.end());
    // Missing entries become black and surplus ones are dropped: 4 bits a pixel always give 16
    // entries, 24 bits none.
    colours.resize(dib.header.biBitCount <= 8 ? size_t{1} << dib.header.biBitCount : 0);
    const BITMAPINFOHEADER header{.biWidth = dib.header.biWidth,
                                  .biHeight = dib.header.biHeight,
                                  .biBitCount = dib.header.biBitCount,
                                  .biClrUsed = static_cast<uint32_t>(colours.size())};
    // The source rectangle is the whole bitmap. Bits beyond what the new header calls for are cut
    // off.
    Record(META_STRETCHDIB, operation, DIB_RGB_COLORS, SizeAndCorner({0, 0, header.biWidth, header.biHeight}),
           SizeAndCorner(area), header, colours, dib.bits.substr(0, SizesOfDib(header)->bits));
}

}  // namespace platform
