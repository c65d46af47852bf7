// Plays a metafile's records against a model of a device context, and sends what they draw.
#pragma once

#include <functional>

#include "graphicsimport/metafile/object_table.h"
#include "platform/kernel/byte_reader.h"

namespace varnholt::graphicsimport::metafile {

inline constexpr uint16_t WMF_NO_PATTERN = 15800;

// The width of a text in the logical units of its font, which is the font that the text is drawn with.
using TextWidth = std::function<double(const LOGFONT& font, std::string_view text)>;

// Without the machine's faces: each character half as wide as the font is high, or as wide as the font says.
double EstimatedTextWidth(const LOGFONT& font, std::string_view text);

class Player {
  public:
    Player(DrawingSink& sink, DeviceState initial, uint16_t object_count, int units_per_inch,
           TextWidth text_width)
        : sink_(sink),
          state_(std::move(initial)),
          objects_(object_count),
          units_per_inch_(units_per_inch),
          text_width_(std::move(text_width)) {}

    // A function that has no effect on the records is passed over. Parameters that are too few for their
    // function are the error KTI_BAD_FORMAT.
    void Play(uint16_t function, ByteReader parameters);

  private:
    void Dispatch(uint16_t function);

    // Parameters are in the reverse order of the call's arguments.
    int16_t ReadInt() { return record_.Read<int16_t>(); }
    uint16_t ReadWord() { return record_.Read<uint16_t>(); }
    POINT ReadPoint();
    RECT ReadRect();
    void ConvertLogicalPoints(uint64_t count);

    // A record that creates an object may end before its fields do: each that it lacks keeps the value of a
    // new object, so that the object still takes its slot.
    template <typename Field>
    void ReadField(Field& field);

    void Save();
    void Restore(int level);
    void CreatePen();
    void CreateBrush();
    void CreatePatternBrush();
    void CreateFont();
    void CreatePalette();
    void CreateRegion();
    void Select(const Object& object);
    void SetPaletteEntries();

    Traits Outlined();
    Traits Filled();
    void DrawLineTo(POINT to);
    void DrawPolyline();
    void DrawPolygon();
    void DrawPolyPolygon();
    void DrawRoundRect();
    void DrawArc(DrawingRecordType type);
    void PaintRegion();
    void DrawTextOut();
    void DrawExtTextOut();
    void DrawTextAt(POINT at, std::string_view text, ByteReader advances = {});
    void AdvancePosition(std::string_view text, ByteReader advances, double angle);
    ExtentRect ReadDestination();
    void DrawPatBlt();
    void DrawStretchDib();
    void DrawBlit(uint16_t function, size_t source_bytes);
    void DrawPattern();
    void DrawBitmap(uint16_t usage);

    DrawingSink& sink_;
    DeviceState state_;
    std::vector<DeviceState> saved_;
    ObjectTable objects_;
    int units_per_inch_;
    TextWidth text_width_;  // For a text whose record does not give its advances.
    POINT position_;

    // Of the record at hand.
    ByteReader record_;
    std::vector<DrawingPoint> points_;
    LineAttributes line_;
    FillAttributes fill_;
};

}  // namespace varnholt::graphicsimport::metafile
