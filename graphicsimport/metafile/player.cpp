/*
 * Plays metafile records against a model of the device context and sends what they draw to the
 * sink. Play sets the cursor of the current record and Dispatch chooses the handler, which reads
 * its parameters in the order in which the record holds them, mostly the reverse of the drawing
 * call's. Some handlers change the state or the object table, and others convert points through
 * the state and draw with its pen, brush or font. The current position and the saved states last
 * from record to record.
 */
#include "graphicsimport/metafile/player.h"

#include <cmath>
#include <numeric>

#include "graphicsimport/metafile/packed_bitmap.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/metafile_format.h"
#include "platform/kernel/text.h"
#include "runtime/numbers.h"

namespace varnholt::graphicsimport::metafile {
namespace {

constexpr uint16_t TA_UPDATECP = 0x0001;
constexpr size_t kWord = sizeof(uint16_t);
constexpr size_t kRasterOperation = sizeof(uint32_t);

}  // namespace

// Without a width of its own, a character counts as half the height: three characters at height
// 138 give 207.
double EstimatedTextWidth(const LOGFONT& font, std::string_view text) {
    const double average = font.width != 0 ? std::abs(font.width) : std::abs(font.height) / 2.0;
    return average * text.size();
}

// Handlers may read without checking lengths, since running off the record's end becomes a format
// error here.
void Player::Play(uint16_t function, ByteReader parameters) {
    record_ = parameters;
    try {
        Dispatch(function);
    } catch (const TruncatedInput&) {
        throw ImportError("wmfrec", KTI_BAD_FORMAT);
    }
}

void Player::Dispatch(uint16_t function) {
    // A function without a case is skipped, and its parameters go unread.
    switch (function) {
        case META_SAVEDC: return Save();
        case META_RESTOREDC: return Restore(ReadInt());
        case META_SETBKMODE: state_.background_mode = ReadInt(); return;
        case META_SETTEXTALIGN: state_.text_alignment = ReadWord(); return;
        case META_SETBKCOLOR: state_.background_colour = record_.Read<COLORREF>(); return;
        case META_SETTEXTCOLOR: state_.text_colour = record_.Read<COLORREF>(); return;
        // Setting the origin also moves the current position there.
        case META_SETWINDOWORG: position_ = state_.window.origin = ReadPoint(); return;
        case META_SETWINDOWEXT: state_.window.extent = ReadPoint(); return;
        case META_SETMAPMODE: state_.is_anisotropic = ReadInt() == MM_ANISOTROPIC; return;
        case META_SETVIEWPORTORG:
        case META_SETVIEWPORTEXT: state_.has_viewport = true; return;
        case META_MOVETO: position_ = ReadPoint(); return;

        case META_CREATEPENINDIRECT: return CreatePen();
        case META_CREATEBRUSHINDIRECT: return CreateBrush();
        case META_DIBCREATEPATTERNBRUSH: return CreatePatternBrush();
        case META_CREATEFONTINDIRECT: return CreateFont();
        case META_CREATEPALETTE: return CreatePalette();
        case META_CREATEREGION: return CreateRegion();
        case META_CREATEBITMAP:
        case META_CREATEBITMAPINDIRECT:
        case META_CREATEBRUSH:
        // Objects that are not supported still take a slot. Without the placeholder, the numbers
        // of later objects would be off.
        case META_CREATEPATTERNBRUSH: return objects_.AddGdiObject(Placeholder{});
        case META_SELECTOBJECT:
        case META_SELECTPALETTE: return Select(objects_.At(ReadWord()));
        case META_DELETEOBJECT: return objects_.Delete(ReadWord());
        case META_SETPALENTRIES: return SetPaletteEntries();

        case META_LINETO: return DrawLineTo(ReadPoint());
        case META_POLYLINE: return DrawPolyline();
        case META_POLYGON: return DrawPolygon();
        case META_POLYPOLYGON: return DrawPolyPolygon();
        case META_ELLIPSE: return sink_.Ellipse(state_.Convert(ReadRect()), Filled());
        case META_RECTANGLE: return sink_.Rectangle(state_.Convert(ReadRect()), Filled());
        case META_ROUNDRECT: return DrawRoundRect();
        case META_ARC: return DrawArc(DR_ARC);
        case META_PIE: return DrawArc(DR_PIE);
        case META_CHORD: return DrawArc(DR_CHORD);
        case META_PAINTREGION: return PaintRegion();
        case META_TEXTOUT: return DrawTextOut();
        case META_EXTTEXTOUT: return DrawExtTextOut();
        case META_PATBLT: return DrawPatBlt();
        case META_STRETCHDIB: return DrawStretchDib();
        case META_DIBSTRETCHBLT: return DrawBlit(function, sizeof(RECT));
        case META_DIBBITBLT: return DrawBlit(function, sizeof(POINT));
    }
}

POINT Player::ReadPoint() {
    // y is stored first, so it must be read before the braces read x.
    const int16_t y = ReadInt();
    return {ReadInt(), y};
}

// The bottom right corner comes before the top left one, each with y first.
RECT Player::ReadRect() {
    const POINT second = ReadPoint();
    const POINT first = ReadPoint();
    return {first.x, first.y, second.x, second.y};
}

// In a list, unlike a parameter, x comes first.
void Player::ConvertLogicalPoints(uint64_t count) {
    // Taking the block first checks the count against the record before points_ grows.
    ByteReader list = record_.ReadBlock(count * sizeof(POINT));
    points_.resize(count);
    for (DrawingPoint& point : points_) point = state_.Convert(list.Read<POINT>());
}

void Player::Save() {
    // The copy is saved before the page is noted, so a restore also brings back the page as it
    // was, or its absence.
    saved_.push_back(state_);
    state_.NotePage();
}

// A level above 0 counts from the first save, one below 0 back from the latest.
void Player::Restore(int level) {
    // With three saves, level 1 gives index 0 and level -1 gives index 2. Level 0 gives 3, which
    // is refused like any other index outside the list.
    const int64_t index = level > 0 ? level - 1 : std::ssize(saved_) + level;
    if (index < 0 || index >= std::ssize(saved_)) {
        sink_.Report("wmfrec", KTI_INCONSISTENT, 0, MSG_WARNING);
        throw ImportStopped(KTI_INCONSISTENT);
    }
    state_ = std::move(saved_[index]);
    // Drops the restored state and those saved after it.
    saved_.resize(index);
}

// A field that the record cannot fill keeps its default. The leftover bytes are skipped, so that a
// shorter field after it does not take them: a lone word where a brush's colour is due must not
// become its hatch.
template <typename Field>
void Player::ReadField(Field& field) {
    if (record_.Holds(sizeof field)) {
        field = record_.Read<Field>();
    } else {
        record_.Skip(record_.remaining());
    }
}

void Player::CreatePen() {
    LOGPEN pen;
    // The record holds the width as a point, of which x counts.
    POINT width = {pen.width, 0};
    ReadField(pen.style);
    ReadField(width);
    ReadField(pen.colour);
    pen.width = width.x;
    objects_.AddGdiObject(pen);
}

void Player::CreateBrush() {
    Brush brush;
    ReadField(brush.style);
    ReadField(brush.colour);
    ReadField(brush.hatch);
    objects_.AddGdiObject(std::move(brush));
}

void Player::CreatePatternBrush() {
    // The colour matters when the bitmap is missing and the brush paints solid.
    Brush brush = {.colour = state_.background_colour};
    uint16_t usage = DIB_RGB_COLORS;
    ReadField(brush.style);
    ReadField(usage);
    try {
        // Palette indices are resolved now, so later changes to the palette do not reach this
        // brush.
        brush.pattern = std::make_shared<const std::string>(ReadPackedBitmap(record_, usage, state_.palette));
    } catch (const TruncatedInput&) {
        // Without its bitmap, the brush paints as a solid one.
    }
    objects_.AddGdiObject(std::move(brush));
}

// The record may end with the face's name, or hold more than its field.
void Player::CreateFont() {
    std::string bytes(record_.Rest().substr(0, sizeof(LOGFONT)));
    // Pads a short record with zeros, so the fields that it lacks read as zero.
    bytes.resize(sizeof(LOGFONT));
    objects_.AddGdiObject(ByteReader(bytes).Read<LOGFONT>());
}

void Player::CreatePalette() {
    uint16_t version = 0;
    uint16_t count = 0;
    ReadField(version);
    ReadField(count);
    const auto palette = std::make_shared<std::vector<PaletteEntry>>();
    // The count is an upper limit: a short record gives a palette of the entries that it has.
    while (palette->size() < count && record_.Holds(sizeof(PaletteEntry)))
        palette->push_back(record_.Read<PaletteEntry>());
    objects_.AddGdiObject(palette);
}

void Player::CreateRegion() {
    constexpr size_t kBoundsOffset = 14;
    Region region;
    // The bounds are converted with the window in force at creation, not the one at painting.
    if (record_.Holds(kBoundsOffset + sizeof(RECT)))
        region.bounds = state_.Convert(record_.ReadAt<RECT>(kBoundsOffset));
    objects_.AddGdiObject(region);
}

// A placeholder or a region matches none of these and leaves the state as it is.
void Player::Select(const Object& object) {
    if (const auto* pen = std::get_if<LOGPEN>(&object)) state_.pen = *pen;
    if (const auto* brush = std::get_if<Brush>(&object)) state_.brush = *brush;
    if (const auto* font = std::get_if<LOGFONT>(&object)) state_.font = *font;
    if (const auto* palette = std::get_if<Palette>(&object)) state_.palette = *palette;
}

void Player::SetPaletteEntries() {
    const size_t start = ReadWord();
    const size_t end = start + ReadWord();
    if (end > (state_.palette ? state_.palette->size() : 0)) throw ImportError("wmfrec", KTI_BAD_FORMAT);
    // The vector is shared, so the new colours also show in the object table and in saved states
    // that have this palette selected.
    for (size_t i = start; i < end; ++i) (*state_.palette)[i] = record_.Read<PaletteEntry>();
}

// The traits point at line_, and those of Filled at fill_ as well, so they describe one drawing
// call until the next of these two.
Traits Player::Outlined() {
    line_ = state_.PenToLineAttributes(units_per_inch_);
    return {&line_};
}

Traits Player::Filled() {
    fill_ = state_.BrushToFill();
    return {Outlined().line, &fill_};
}

void Player::DrawLineTo(POINT to) {
    // The elements are evaluated in order: the exchange yields the old position as the start and
    // stores the new one.
    const DrawingPoint ends[] = {state_.Convert(std::exchange(position_, to)), state_.Convert(to)};
    sink_.Polyline(ends, Outlined());
}

void Player::DrawPolyline() {
    ConvertLogicalPoints(ReadWord());
    sink_.Polyline(points_, Outlined());
}

void Player::DrawPolygon() {
    ConvertLogicalPoints(ReadWord());
    sink_.Polygon(points_, Filled());
}

void Player::DrawPolyPolygon() {
    ByteReader counts = record_.ReadBlock(ReadWord() * kWord);
    std::vector<uint32_t> ring_sizes;
    while (!counts.AtEnd()) ring_sizes.push_back(counts.Read<uint16_t>());
    // The sum starts as a uint64_t because it takes the type of its start: 65535 rings of 65535
    // points make 4294836225, too much for an int.
    ConvertLogicalPoints(std::accumulate(ring_sizes.begin(), ring_sizes.end(), uint64_t{0}));
    sink_.Polygon(points_, ring_sizes, Filled());
}

void Player::DrawRoundRect() {
    const POINT corner = ReadPoint();
    const DrawingPoint scale = state_.Scale();
    // The record gives the whole corner ellipse and the sink gets half of it: 20 by 10 at scale 1
    // becomes 10 and 5.
    sink_.RoundRect(state_.Convert(ReadRect()), {corner.x * scale.x / 2, corner.y * scale.y / 2}, Filled());
}

void Player::DrawArc(DrawingRecordType type) {
    // The end point comes before the start point, and the rectangle last.
    const POINT end = ReadPoint();
    const POINT start = ReadPoint();
    Figure figure = state_.Convert(ReadRect());
    figure.start = state_.Convert(start);
    figure.end = state_.Convert(end);
    sink_.Arc(type, figure, type == DR_ARC ? Outlined() : Filled());
}

void Player::PaintRegion() {
    const auto* region = std::get_if<Region>(&objects_.At(ReadWord()));
    if (!region) throw ImportError("wmfrec", KTI_BAD_FORMAT);
    // A region without bounds paints nothing, while one with them already has the records' units
    // and needs no conversion.
    if (!region->bounds) return;
    const Traits traits = Filled();
    // Must follow Filled, which sets line_ from the pen. The traits point at it, so the change
    // reaches the sink.
    line_.style = LinePattern::kNone;
    sink_.Rectangle(*region->bounds, traits);
}

void Player::DrawTextOut() {
    const std::string_view text = record_.ReadBytes(ReadWord());
    // Text is padded to whole words: 5 bytes have one more behind them.
    record_.Skip(text.size() % kWord);
    DrawTextAt(ReadPoint(), text);
}

void Player::DrawExtTextOut() {
    const POINT at = ReadPoint();
    const uint16_t length = ReadWord();
    // The rectangle is in the record just when one of these options is set.
    if (ReadWord() & (ETO_OPAQUE | ETO_CLIPPED)) record_.Skip(sizeof(RECT));
    const std::string_view text = record_.ReadBytes(length);
    const size_t padding = length % kWord;
    // A text of 5 bytes needs 1 + 10 more for its advances. With fewer, it is drawn as if it had
    // none.
    if (!record_.Holds(padding + length * kWord)) return DrawTextAt(at, text);
    record_.Skip(padding);
    DrawTextAt(at, text, record_);
}

// Formulas are written as one text for each font, with advances that jump to where the next character is due.
// A record has no advances, so such a text is sent in pieces, cut where one is wider than any character.
void Player::DrawTextAt(POINT at, std::string_view text, ByteReader advances) {
    constexpr double kWidestCharacter = 1.05;  // In heights of the font.
    const bool at_position = (state_.text_alignment & TA_UPDATECP) != 0;
    const POINT origin = at_position ? position_ : at;
    const TextStyle style = state_.FontToTextStyle();
    // The pieces are placed from the left end, so text aligned right or centred stays whole.
    const bool may_cut = !advances.AtEnd() && style.height > 0 && (state_.text_alignment & TA_CENTER) == 0;
    DrawingPoint piece_at = state_.Convert(origin);
    size_t piece = 0;
    // A cursor of its own leaves advances at the start for AdvancePosition, which adds them all up
    // again.
    ByteReader piece_advances = advances;
    double distance = 0;
    for (size_t next = 1; may_cut && next < text.size(); ++next) {
        const auto advance = piece_advances.Read<int16_t>();
        distance += advance;
        // At height 100, advances of 60, 300 and 50 cut "abc" after the b, as 300 is more than
        // 105. "ab" goes at the origin and "c" 360 along.
        if (advance <= kWidestCharacter * std::abs(state_.font.height)) continue;
        sink_.Text(piece_at, text.substr(piece, next - piece), style);
        piece = next;
        // Measured from the origin with the full distance, so rounding does not build up from
        // piece to piece.
        piece_at = state_.Convert(state_.AlongBaseline(origin, distance, style.angle));
    }
    sink_.Text(piece_at, text.substr(piece), style);
    if (at_position) AdvancePosition(text, advances, style.angle);
}

// Past the text, or back before it when it ends at the position. A centred one leaves it.
void Player::AdvancePosition(std::string_view text, ByteReader advances, double angle) {
    const int horizontal = state_.text_alignment & TA_CENTER;
    if (horizontal == TA_CENTER) return;
    double width = 0;
    if (advances.AtEnd()) {
        // Without advances the width must be measured, in the font that the record is drawn with.
        width = text_width_(state_.DrawnFont(), text);
    } else {
        for (size_t i = 0; i < text.size(); ++i) width += advances.Read<int16_t>();
    }
    const DrawingPoint end = state_.AlongBaseline(position_, horizontal == TA_RIGHT ? -width : width, angle);
    // Rounded first, because narrowing to an integer would drop the fraction: 142.6 becomes 143.
    position_ = {TruncateTo<int16_t>(std::round(end.x)), TruncateTo<int16_t>(std::round(end.y))};
}

ExtentRect Player::ReadDestination() {
    // The size comes before the corner in the record, so it is read into a local first.
    const POINT size = ReadPoint();
    return state_.Destination(ReadPoint(), size);
}

void Player::DrawPatBlt() {
    record_.Skip(kRasterOperation);
    DrawPattern();
}

void Player::DrawStretchDib() {
    record_.Skip(kRasterOperation);
    const uint16_t usage = ReadWord();
    record_.Skip(sizeof(RECT));  // The source.
    DrawBitmap(usage);
}

void Player::DrawBlit(uint16_t function, size_t source_bytes) {
    record_.Skip(kRasterOperation + source_bytes);
    // A function's high byte counts the words of the call itself. A record of just those has no bitmap, and
    // an unused word where the source device context was.
    if (record_.size() != (function >> 8) * kWord) return DrawBitmap(DIB_RGB_COLORS);
    // META_DIBBITBLT is 0x0940, so its 9 words are 2 of raster operation, 2 of source, this one, 2
    // of size and 2 of corner.
    record_.Skip(kWord);
    DrawPattern();
}

void Player::DrawPattern() {
    const ExtentRect destination = ReadDestination();
    // Without a pattern nothing is painted: the host gets a warning and the import goes on.
    if (state_.brush.pattern) return sink_.Bitmap(state_.brush.pattern->data(), destination);
    sink_.Report("wmfrec", WMF_NO_PATTERN, 0, MSG_WARNING);
}

void Player::DrawBitmap(uint16_t usage) {
    // Read before the bitmap, which takes the rest of the record.
    const ExtentRect destination = ReadDestination();
    // The packed bytes are a temporary that lasts until this call returns.
    sink_.Bitmap(ReadPackedBitmap(record_, usage, state_.palette).data(), destination);
}

}  // namespace varnholt::graphicsimport::metafile
