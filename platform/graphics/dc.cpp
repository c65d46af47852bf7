/*
 * Keeps device contexts in a table of handles and implements the calls that read or change their
 * state. Most calls go through WithState, which finds the context and lets a small function work
 * on its DcState, so a dead handle gives a zero answer. Pens, brushes, fonts and bitmaps are held
 * by shared pointers in that state, and saving pushes a copy of the whole of it. Clipping is kept
 * in device pixels, whereas callers pass logical coordinates that the mapping converts.
 */
#include "platform/graphics/dc.h"

#include "platform/graphics/qt_bridge.h"
#include "platform/graphics/raster_device.h"
#include "platform/kernel/handle_table.h"

namespace platform {
namespace {

// Allocated once and not freed, so the table stays usable while other static objects are destroyed
// at exit.
HandleTable<HDC, DeviceContext>& Contexts() {
    static auto* contexts = new HandleTable<HDC, DeviceContext>;
    return *contexts;
}

// Answers what `use` makes of the state, or zero for a handle that is not live.
template <typename Use>
auto WithState(HDC dc, const Use& use) {
    DeviceContext* context = FindDeviceContext(dc);
    // The value-initialised result is 0, false or an empty handle, and it also works for functions
    // that return nothing.
    return context ? use(context->state) : std::invoke_result_t<Use, DcState&>();
}

template <typename Value>
Value Exchange(HDC dc, Value DcState::* field, Value value) {
    return WithState(dc, [&](DcState& state) { return std::exchange(state.*field, value); });
}

POINT MappingPoint(HDC dc, POINT Mapping::* field) {
    return WithState(dc, [&](DcState& state) { return state.mapping.*field; });
}

// Fails for an object of another kind, and for an empty slot. The slot shares ownership, so a
// selected object stays alive for as long as the state refers to it.
template <typename Kind>
HGDIOBJ Select(std::shared_ptr<const Kind>& slot, const std::shared_ptr<DrawingObject>& object) {
    auto chosen = std::dynamic_pointer_cast<const Kind>(object);
    return chosen && slot ? std::exchange(slot, std::move(chosen))->handle : HGDIOBJ{};
}

// No clip means no limit, but subtracting and intersecting need a real region. This one reaches
// 4194304 pixels from the origin in each direction.
QRegion ClipOf(const DcState& state) {
    constexpr int kEverywhere = 1 << 22;
    return state.clip.value_or(QRegion(-kEverywhere, -kEverywhere, 2 * kEverywhere, 2 * kEverywhere));
}

// What a new memory device context holds, so that there is something to select back.
std::shared_ptr<const Bitmap> NoBitmap() {
    // Made on first use and shared by the memory device contexts that start with it.
    static const HBITMAP handle = [] {
        const auto bitmap = std::make_shared<Bitmap>();
        bitmap->is_stock = true;
        return AddObject(bitmap);
    }();
    return FindObject<Bitmap>(handle);
}

}  // namespace

HDC AddDeviceContext(std::unique_ptr<Device> device) {
    return Contexts().Add(std::make_shared<DeviceContext>(DeviceContext{std::move(device)}));
}

DeviceContext* FindDeviceContext(HDC dc) { return Contexts().Find(dc); }

HDC CreateCompatibleDC(HDC compatible) {
    // A null handle is accepted, but a nonzero one must be live. Beyond that check the argument
    // has no influence on the new context.
    if (compatible && !FindDeviceContext(compatible)) return {};
    const HDC dc = AddDeviceContext(std::make_unique<RasterDevice>());
    // Select refuses an empty slot, so without this no bitmap could ever be selected here.
    // Contexts made by AddDeviceContext alone keep the slot empty and thus refuse bitmaps.
    WithState(dc, [](DcState& state) { state.bitmap = NoBitmap(); });
    return dc;
}

bool DeleteDC(HDC dc) {
    // The handle is already dead when the device closes. False can mean a bad handle or output
    // lost in Close.
    const auto context = Contexts().Remove(dc);
    return context && context->device->Close();
}

int GetDeviceCaps(HDC dc, int index) {
    const DeviceContext* context = FindDeviceContext(dc);
    return context ? context->device->Capability(index) : 0;
}

int SaveDC(HDC dc) {
    DeviceContext* context = FindDeviceContext(dc);
    if (!context) return 0;
    context->saved.push_back(context->state);
    context->device->Saved(context->state);
    return static_cast<int>(context->saved.size());
}

bool RestoreDC(HDC dc) {
    DeviceContext* context = FindDeviceContext(dc);
    if (!context || context->saved.empty()) return false;
    // The state is back in place before the device hears of it, as a device may keep a stack of
    // its own.
    context->state = std::move(context->saved.back());
    context->saved.pop_back();
    context->device->Restored();
    return true;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    // Tries one kind after another. A former handle that is not zero ends the search, and an
    // object that fits no slot yields zero.
    return WithState(dc, [found = FindObject(object)](DcState& state) {
        if (const HPEN pen = Select(state.pen, found)) return pen;
        if (const HBRUSH brush = Select(state.brush, found)) return brush;
        if (const HFONT font = Select(state.font, found)) return font;
        return Select(state.bitmap, found);
    });
}

COLORREF SetTextColor(HDC dc, COLORREF colour) { return Exchange(dc, &DcState::text_colour, colour); }

COLORREF SetBkColor(HDC dc, COLORREF colour) { return Exchange(dc, &DcState::background_colour, colour); }

COLORREF GetBkColor(HDC dc) {
    return WithState(dc, [](DcState& state) { return state.background_colour; });
}

int SetBkMode(HDC dc, int mode) {
    // Both modes are nonzero, so 0 clearly marks a bad mode or a dead handle.
    return mode == TRANSPARENT || mode == OPAQUE ? Exchange(dc, &DcState::background_mode, mode) : 0;
}

int GetBkMode(HDC dc) {
    return WithState(dc, [](DcState& state) { return state.background_mode; });
}

uint16_t SetTextAlign(HDC dc, uint16_t alignment) {
    return Exchange(dc, &DcState::text_alignment, alignment);
}

void SetBrushOrg(HDC dc, POINT origin) { Exchange(dc, &DcState::brush_origin, origin); }

int SetMapMode(HDC dc, int mode) {
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    const int former = GetMapMode(dc);
    // A device may answer 0 for its resolution, as FullColourCapability does; at least 1 in each
    // direction keeps a zero out of the mapping.
    const QSize dots_per_inch =
        QSize(GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)).expandedTo({1, 1});
    WithState(dc, [&](DcState& state) { state.mapping.SetMode(mode, dots_per_inch); });
    return former;
}

int GetMapMode(HDC dc) {
    return WithState(dc, [](DcState& state) { return state.mapping.mode; });
}

void SetWindowOrg(HDC dc, POINT origin) {
    WithState(dc, [&](DcState& state) { state.mapping.window_origin = origin; });
}

void SetWindowExt(HDC dc, POINT extent) {
    // SetExtents takes both extents together, so the one that is not being changed is passed along
    // as it stands.
    WithState(dc, [&](DcState& state) { state.mapping.SetExtents(extent, state.mapping.viewport_extent); });
}

void SetViewportOrg(HDC dc, POINT origin) {
    WithState(dc, [&](DcState& state) { state.mapping.viewport_origin = origin; });
}

void SetViewportExt(HDC dc, POINT extent) {
    WithState(dc, [&](DcState& state) { state.mapping.SetExtents(state.mapping.window_extent, extent); });
}

POINT GetWindowOrg(HDC dc) { return MappingPoint(dc, &Mapping::window_origin); }

POINT GetWindowExt(HDC dc) { return MappingPoint(dc, &Mapping::window_extent); }

POINT GetViewportOrg(HDC dc) { return MappingPoint(dc, &Mapping::viewport_origin); }

POINT GetViewportExt(HDC dc) { return MappingPoint(dc, &Mapping::viewport_extent); }

bool LPtoDP(HDC dc, std::span<POINT> points) {
    return WithState(dc, [&](DcState& state) {
        // Converts in place. An empty span succeeds, and only a dead handle gives false.
        for (POINT& point : points) point = FromQPoint(state.mapping.ToDevice(point));
        return true;
    });
}

bool DPtoLP(HDC dc, std::span<POINT> points) {
    return WithState(dc, [&](DcState& state) {
        for (POINT& point : points) point = state.mapping.ToLogical(point);
        return true;
    });
}

void ExcludeClipRect(HDC dc, const RECT& rect) {
    // The rectangle is converted now, so a later change of mapping does not move the hole.
    // Repeated calls add up.
    WithState(dc, [&](DcState& state) { state.clip = ClipOf(state) - state.mapping.ToDevice(rect); });
}

bool RectVisible(HDC dc, const RECT& rect) {
    // Partial overlap with the clip is enough.
    return WithState(dc,
                     [&](DcState& state) { return ClipOf(state).intersects(state.mapping.ToDevice(rect)); });
}

}  // namespace platform
