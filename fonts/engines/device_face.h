// What the TrueType and ATM engines share: their faces come from font enumeration, and are measured and drawn
// as logical fonts on a memory device context.
#pragma once

#include <exception>

#include "fonts/engines/engine_frame.h"
#include "platform/graphics/faces.h"
#include "platform/graphics/glyphs.h"
#include "runtime/face_font.h"

namespace varnholt::fonts {

inline constexpr size_t kMostPolygons = 50;

// Each engine has these under ids of its own.
inline constexpr char kCannotCreateDCText[] = "Can't create screen-compatible memory DC";
inline constexpr char kCannotCreateFontText[] = "Can't create the Windows logical font";
inline constexpr char kCannotSelectFontText[] = "Can't select Windows logical font onto memory DC";
inline constexpr char kCannotSelectBitmapText[] = "Can't select glyph bitmap onto memory DC";

// How the two engines differ in what they share.
struct DeviceEngine {
    FontPrecision precision;
    const char* source_module;

    // Ids in the engine's string table.
    uint16_t cannot_create_dc;
    uint16_t cannot_create_font;
    uint16_t cannot_select_font;
    uint16_t cannot_select_bitmap;
    uint16_t cannot_draw;     // Takes a code and a face's name.
    uint16_t cannot_measure;  // Takes a face's name.
    uint16_t bad_metrics;     // Likewise.
};

// A memory device context that draws a font in white on black.
class MemoryFont {
  public:
    MemoryFont(const DeviceEngine& engine, const LOGFONT& font);

    HDC dc() const { return dc_.get(); }

  private:
    GdiObject font_;
    MemoryDC dc_;
};

class DeviceFace : public Face {
  public:
    // `em` is the cell height at which the face is measured and traced.
    DeviceFace(const DeviceEngine& engine, const FaceRecord& record, int16_t em)
        : Face(record), engine_(engine), em_(em) {}

    std::string RenderBitmap(int code, const FontContextRequest& size) override;

  protected:
    MemoryFont DesignFont() const;
    FaceData MeasureFace() override;

  private:
    const DeviceEngine& engine_;
    int16_t em_;
};

// Keeps what is thrown in a callback until the call that made the callback has returned.
class CallbackGuard {
  public:
    // Answers whether to go on.
    template <typename Body>
    BOOL Run(Body body) noexcept {
        try {
            body();
        } catch (...) {
            thrown_ = std::current_exception();
        }
        return !thrown_;
    }

    void Rethrow() const {
        if (thrown_) std::rethrow_exception(thrown_);
    }

  private:
    std::exception_ptr thrown_;
};

// The data of an engine's enumeration callbacks.
struct FaceListing {
    const DeviceEngine& engine;
    const CallerInstance& instance;
    FaceTable faces;
    CallbackGuard guard;

    // Nothing, with a warning, for a face without an average width.
    std::optional<FaceRecord> RecordOf(const EnumeratedFace& face) const;
};

FaceTable ListDeviceFaces(const DeviceEngine& engine, const CallerInstance& instance, FontFamilyProc* proc);

}  // namespace varnholt::fonts
