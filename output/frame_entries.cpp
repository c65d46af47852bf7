/*
 * Turns calls on an ODC handle into calls on the OutputContext behind it, and gathers them in a
 * table that a processor then completes or overrides. State queries and changes go through
 * WithContext with the module to report under, while figures and text go through Draw. Pen and
 * brush settings are merely stored in the context's Attributes here; the context makes real tools
 * from them later, when it draws. Required and RequiredArray are called inside the lambdas, so a
 * failure there arises within WithContext or Draw and not in the entry itself.
 */
#include "output/frame_entries.h"

#include "output/context_table.h"
#include "platform/graphics/dib.h"

namespace varnholt::output {
namespace {

BOOL KTOPushODC(ODC odc) {
    const auto push = [](OutputContext& context) {
        context.Push();
        return true;
    };
    return WithContext(odc, kModules.entries, push, kOutOfLocalMemory);
}

BOOL KTOPopODC(ODC odc) {
    return WithContext(odc, kModules.entries, [](OutputContext& context) {
        context.Pop();
        return true;
    });
}

int16_t KTOGetOutputCaps(ODC odc, int16_t index) {
    return WithContext(odc, kModules.entries,
                       [&](OutputContext& context) { return context.Capability(index); });
}

BOOL KTOSetMapMode(ODC odc, int16_t mode) {
    return WithContext(odc, kModules.mapping, [&](OutputContext& context) {
        context.ChangeMapMode(mode);
        return true;
    });
}

int16_t KTOGetMapMode(ODC odc) {
    return WithContext(odc, kModules.mapping, [](OutputContext& context) { return context.MapMode(); });
}

// Either pointer may be null as far as this entry goes. The context decides what that means; the
// GDI context leaves that half of its window as it was.
BOOL KTOSetWindow(ODC odc, const POINT* origin, const POINT* extent) {
    return WithContext(odc, kModules.mapping, [&](OutputContext& context) {
        context.ChangeWindow(origin, extent);
        return true;
    });
}

BOOL KTOGetWindow(ODC odc, POINT* origin, POINT* extent) {
    return WithContext(odc, kModules.mapping,
                       [&](OutputContext& context) { return CopyFrame(context.Window(), origin, extent); });
}

// One body serves the plain setters: kTool picks the pen or the brush in Attributes and kField the
// member inside it. Value is deduced from the type of the table slot that the function is assigned
// to, so the caller's type is converted to the field's type at the assignment.
template <auto kTool, auto kField, typename Value>
BOOL SetAttribute(ODC odc, Value value) {
    return WithContext(odc, kModules.attributes, [&](OutputContext& context) {
        context.attributes().*kTool.*kField = value;
        return true;
    });
}

// The lambda answers a copy of the field, not a reference into the context. The result has to
// match the return type of the table slot exactly, since function pointers of different return
// types do not convert.
template <auto kTool, auto kField>
auto GetAttribute(ODC odc) {
    return WithContext(odc, kModules.attributes,
                       [](OutputContext& context) { return context.attributes().*kTool.*kField; });
}

// Setting a pattern does not change the brush style. The GDI context looks at the pattern only
// when the style is kBrushPattern.
BOOL KTOSetBrushPattern(ODC odc, const void* pattern, uint16_t bytes) {
    return WithContext(odc, kModules.attributes, [&](OutputContext& context) {
        const std::string_view packed(RequiredArray(static_cast<const char*>(pattern), bytes).data(), bytes);
        // The check comes before the store, so a refused pattern leaves the former one in place.
        if (!ParsePackedDib(packed)) throw OutputError(kModules.attributes, kBadParameter);
        // The bytes are copied, so the caller may free its buffer after the call. The string is
        // const because copies of the attributes can share it: a new pattern replaces the pointer
        // and never alters the shared bytes.
        context.attributes().brush.pattern = std::make_shared<const std::string>(packed);
        return true;
    });
}

// A caller can pass a null buffer first to learn the size and then call again with room for that
// many bytes; the buffer's own size is not known here. The size fits the result, because
// KTOSetBrushPattern takes its length as a uint16_t.
uint16_t KTOGetBrushPattern(ODC odc, void* buffer) {
    return WithContext(odc, kModules.attributes, [&](OutputContext& context) -> uint16_t {
        const auto& pattern = context.attributes().brush.pattern;
        // Zero means that no pattern has been set, and the buffer is then left untouched.
        if (!pattern) return 0;
        if (buffer) std::ranges::copy(*pattern, static_cast<char*>(buffer));
        return pattern->size();
    });
}

BOOL KTOSetBrushOrg(ODC odc, const POINT* origin) {
    return WithContext(odc, kModules.attributes, [&](OutputContext& context) {
        context.attributes().brush.origin = Required(origin);
        return true;
    });
}

BOOL KTOGetBrushOrg(ODC odc, POINT* origin) {
    return WithContext(odc, kModules.attributes, [&](OutputContext& context) {
        Required(origin) = context.attributes().brush.origin;
        return true;
    });
}

BOOL KTOPolyline(ODC odc, const DevicePoint* points, int16_t count) {
    return Draw(odc,
                [&](OutputContext& context) { return context.DrawPolyline(RequiredArray(points, count)); });
}

BOOL KTOPolygon(ODC odc, const DevicePoint* points, int16_t count) {
    return Draw(odc,
                [&](OutputContext& context) { return context.DrawPolygon(RequiredArray(points, count)); });
}

// All rings lie one after the other in points, and ring_sizes tells how many belong to each. Sizes
// of 4 and 3 make the first ring points 0 to 3 and the second points 4 to 6, so 7 points are
// required.
BOOL KTOPolyPolygon(ODC odc, const DevicePoint* points, const int16_t* ring_sizes, int16_t ring_count) {
    return Draw(odc, [&](OutputContext& context) {
        const std::span<const int16_t> rings = RequiredArray(ring_sizes, ring_count);
        // An int is wide enough: 32767 rings of 32767 points add up to 1073676289, which is below
        // the limit of a 32-bit int.
        int count = 0;
        for (const int16_t size : rings) {
            // A negative size must not reach the sum, where it could hide behind the others: 5 and
            // -2 would ask for 3 points although the first ring alone reads 5.
            if (size < 0) throw OutputError(kModules.drawing, kBadParameter);
            count += size;
        }
        return context.DrawPolyPolygon(RequiredArray(points, count), rings);
    });
}

BOOL KTORectangle(ODC odc, const RECT* box) {
    return Draw(odc, [&](OutputContext& context) { return context.DrawRectangle(Required(box)); });
}

// These are pointers to members, not objects. They name the tool for SetAttribute and GetAttribute
// at compile time.
constexpr auto kPen = &Attributes::pen;
constexpr auto kBrush = &Attributes::brush;

}  // namespace

// The designated initialisers have to keep the order in which OpEntryTable declares its members. A
// slot left out gets its default value, so the processor must fill it before the table is handed
// out.
OpEntryTable FrameEntries() {
    return {
        .CreateCallerInstance = CreateCallerInstance,
        .DestroyCallerInstance = DestroyCallerInstance,
        .GetInfo = GetPluginInfo,
        .KTODestroyODC = KTODestroyODC,
        .KTOPushODC = KTOPushODC,
        .KTOPopODC = KTOPopODC,
        .KTOGetOutputCaps = KTOGetOutputCaps,
        .KTOSetMapMode = KTOSetMapMode,
        .KTOGetMapMode = KTOGetMapMode,
        .KTOSetWindow = KTOSetWindow,
        .KTOGetWindow = KTOGetWindow,
        .KTOSetPenColor = SetAttribute<kPen, &PenAttributes::colour>,
        .KTOGetPenColor = GetAttribute<kPen, &PenAttributes::colour>,
        .KTOSetPenBkColor = SetAttribute<kPen, &PenAttributes::background_colour>,
        .KTOGetPenBkColor = GetAttribute<kPen, &PenAttributes::background_colour>,
        .KTOSetPenBkMode = SetAttribute<kPen, &PenAttributes::background_mode>,
        .KTOGetPenBkMode = GetAttribute<kPen, &PenAttributes::background_mode>,
        .KTOSetPenStyle = SetAttribute<kPen, &PenAttributes::style>,
        .KTOGetPenStyle = GetAttribute<kPen, &PenAttributes::style>,
        .KTOSetPenWidth = SetAttribute<kPen, &PenAttributes::width>,
        .KTOGetPenWidth = GetAttribute<kPen, &PenAttributes::width>,
        .KTOSetBrushColor = SetAttribute<kBrush, &BrushAttributes::colour>,
        .KTOGetBrushColor = GetAttribute<kBrush, &BrushAttributes::colour>,
        .KTOSetBrushBkColor = SetAttribute<kBrush, &BrushAttributes::background_colour>,
        .KTOGetBrushBkColor = GetAttribute<kBrush, &BrushAttributes::background_colour>,
        .KTOSetBrushBkMode = SetAttribute<kBrush, &BrushAttributes::background_mode>,
        .KTOGetBrushBkMode = GetAttribute<kBrush, &BrushAttributes::background_mode>,
        .KTOSetBrushStyle = SetAttribute<kBrush, &BrushAttributes::style>,
        .KTOGetBrushStyle = GetAttribute<kBrush, &BrushAttributes::style>,
        .KTOSetBrushPattern = KTOSetBrushPattern,
        .KTOGetBrushPattern = KTOGetBrushPattern,
        .KTOSetBrushOrg = KTOSetBrushOrg,
        .KTOGetBrushOrg = KTOGetBrushOrg,
        .KTOPolyline = KTOPolyline,
        .KTOPolygon = KTOPolygon,
        .KTOPolyPolygon = KTOPolyPolygon,
        .KTORectangle = KTORectangle,
    };
}

// Note that y comes before x here, while the run takes them as a point: y = 10 and x = 20 start
// the text at {20, 10}.
BOOL DrawTextEntry(ODC odc, int16_t y, int16_t x, const int16_t* dx, const int16_t* dy, const char* text,
                   int16_t count, const FaceRecord* face, int16_t height, int16_t width, int16_t escapement,
                   COLORREF colour) {
    return Draw(odc, [&](OutputContext& context) {
        const std::span<const char> characters = RequiredArray(text, count);
        // An empty run answers true before dx, dy and face are looked at, so these may be anything
        // when count is 0. Otherwise dx and dy must hold one advance for each character.
        return characters.empty() || context.DrawTextRun({{x, y},
                                                          {characters.data(), characters.size()},
                                                          RequiredArray(dx, count),
                                                          RequiredArray(dy, count),
                                                          face,
                                                          height,
                                                          width,
                                                          escapement,
                                                          colour});
    });
}

BOOL RefuseTextEntry(ODC odc, int16_t, int16_t, const int16_t*, const int16_t*, const char*, int16_t,
                     const FaceRecord*, int16_t, int16_t, int16_t, COLORREF) {
    return WithContext(odc, kModules.drawing, [](OutputContext& context) {
        // The call still answers true, so the caller sees only the warning and no failure, and
        // nothing is drawn.
        ReportWarning(context.caller(), kModules.drawing, kInconsistency);
        return true;
    });
}

BOOL CopyFrame(const Frame& frame, POINT* origin, POINT* extent) {
    if (origin) *origin = frame.origin;
    if (extent) *extent = frame.extent;
    return true;
}

}  // namespace varnholt::output
