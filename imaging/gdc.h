// A graphics device context: a processor's device context, and the state that this library adds to it.
//
// A processor may dispatch messages while it draws, so the host can destroy a context or end its instance in
// the middle of a call. Each entry therefore holds a share of its context, and a context one of all it uses.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "imaging/core/dashing.h"
#include "imaging/instance.h"
#include "imaging/messages.h"

namespace varnholt::imaging {

struct GdcTextState {
    FaceRecord face;  // As requested.
    float height = 0;
    COLORREF colour = RGB(0, 0, 0);
    TextAlignWord alignment = kTextTop | kTextLeft;
    TextModeWord mode = kDefaultTextMode;

    // Null while the font is dirty: until it is needed, after anything that it depends on has changed.
    std::shared_ptr<const RealizedFont> font;
};

// Where the latest polyline that the library dashed has ended.
struct DashState {
    int16_t style = 0;
    DevicePoint end;
    DashPhase phase;
};

// What IMAPushGDC saves.
struct GdcState {
    Matrix3D matrix;
    std::array<Matrix3D, kMatrixStackDepth> matrix_stack;
    size_t matrix_depth = 0;
    GdcTextState text;
    int16_t symbol = 0;
    float symbol_size = 0;
    int16_t custom_line_style = 0;  // 0 while the pen has one of the processor's own styles.
    float line_style_unit = 1;
    DashState dash;
};

struct Gdc {
    // Calls an entry of the processor that takes the ODC first.
    template <typename Result, typename... Parameters>
    Result Call(Result (*OpEntryTable::*slot)(ODC, Parameters...),
                std::type_identity_t<Parameters>... arguments) const {
        if (table.*slot) return (table.*slot)(odc, arguments...);
        Fail("gdc", kNullProcessorSlot, kFailingWarning | MSG_INTERNAL);
        return {};
    }

    int16_t Capability(int16_t index) const { return Call(&OpEntryTable::KTOGetOutputCaps, index); }
    bool HasPixels() const { return kind != kMetafileGdc && kind != kFileGdc; }
    void MarkFontDirty() { state.text.font.reset(); }

    std::shared_ptr<ImaInstance> instance;
    std::shared_ptr<OpInstance> processor;
    int16_t index = 0;
    GdcKind kind{};
    GDC handle{};
    OpEntryTable table{};  // The processor may have rewritten this copy.
    ODC odc{};
    GdcState state;
    std::vector<GdcState> saved_states;
    std::vector<std::byte> user_bytes;
};

bool PushGdc(Gdc& gdc);
bool PopGdc(Gdc& gdc);

// Saves a context's state, and the processor's pen, brush and mapping, for a scope.
class SavedGdc {
  public:
    explicit SavedGdc(Gdc& gdc) : gdc_(gdc), pushed_(PushGdc(gdc)) {}
    SavedGdc(const SavedGdc&) = delete;
    SavedGdc& operator=(const SavedGdc&) = delete;
    ~SavedGdc() {
        if (pushed_) PopGdc(gdc_);
    }

    explicit operator bool() const { return pushed_; }

  private:
    Gdc& gdc_;
    bool pushed_;
};

}  // namespace varnholt::imaging
