/*
 * Acts as an output processor that draws nothing and writes down what it is asked for. KTO_INFO
 * fills the caller's table; the create functions then give out contexts, each with a stack of
 * states in the shared recorder. Setters and getters work on the top state, and each recorded
 * drawing call is stored as text and points with a copy of that state. Flags in the recorder let a
 * test make creation or drawing fail.
 */
#include <span>

#include "platform/kernel/modules.h"
#include "tests/imaging/recorder.h"

namespace varnholt::test {

// Made on the first call, so it is ready for other files of the library whatever order their
// globals are set up in. A test finds this function by name and so reaches the same object.
Recorder& SharedRecorder() {
    static Recorder recorder;
    return recorder;
}

namespace {

Recorder& recorder = SharedRecorder();
uint16_t latest_odc = 0;

// An unknown context throws here. The reference is good only until the stack next changes, as Push
// may move the states.
DeviceState& StateOf(ODC odc) { return recorder.open.at(odc).back(); }

CallerInstance* CreateInstance(const ClientInitBlock*) {
    if (recorder.refuses_instances) return nullptr;
    ++recorder.processor_instances;
    return new CallerInstance;
}

BOOL DestroyInstance(CallerInstance* instance) {
    --recorder.processor_instances;
    delete instance;
    return true;
}

// A refusal gives the zero handle and leaves no trace in the lifecycle. Handles start at 1 and go
// on counting across tests that keep the library loaded.
ODC Create(const std::string& what, OpEntryTable* table) {
    if (recorder.refuses_contexts) return {};
    // A null slot tells the caller that the processor lacks the function. The table is the
    // caller's own copy, so kTable keeps all its entries for later contexts.
    if (!recorder.has_shapes) {
        table->KTOPolyPolygon = nullptr;
        table->KTOEllipse = nullptr;
        table->KTORoundRect = nullptr;
        table->KTODrawDIB = nullptr;
        table->KTOPie = nullptr;
    }
    recorder.lifecycle.push_back(what);
    const auto odc = static_cast<ODC>(++latest_odc);
    recorder.open[odc] = {DeviceState{}};
    return odc;
}

// Forgets the context with all its pushed states, while the calls it recorded stay for the test to
// read.
uint16_t Destroy(ODC odc) {
    recorder.lifecycle.emplace_back("destroy");
    recorder.open.erase(odc);
    return odc;
}

// Duplicates the state in force. With a pen width of 1, a push, a change to 3 and a pop bring back
// 1.
BOOL Push(ODC odc) {
    recorder.open.at(odc).push_back(DeviceState(StateOf(odc)));
    return true;
}

// Needs a matching Push before it: StateOf reads the last state, so one has to remain.
BOOL Pop(ODC odc) {
    recorder.open.at(odc).pop_back();
    return true;
}

// One template makes the setter for each plain field. The value's type is deduced from the table
// slot that it is assigned to, so a field and its slot only need convertible types.
template <auto kMember, typename Value>
BOOL Set(ODC odc, Value value) {
    StateOf(odc).*kMember = value;
    return true;
}

template <auto kMember>
auto Get(ODC odc) {
    return StateOf(odc).*kMember;
}

// A null pointer leaves that half as it was, so origin and extent can be set separately.
template <auto kOrigin, auto kExtent>
BOOL SetPair(ODC odc, const POINT* origin, const POINT* extent) {
    if (origin) StateOf(odc).*kOrigin = *origin;
    if (extent) StateOf(odc).*kExtent = *extent;
    return true;
}

template <auto kOrigin, auto kExtent>
BOOL GetPair(ODC odc, POINT* origin, POINT* extent) {
    if (origin) *origin = StateOf(odc).*kOrigin;
    if (extent) *extent = StateOf(odc).*kExtent;
    return true;
}

// Scales by the ratio of the extents alone; origins and map mode take no part. With a window
// extent of 1000 and a viewport extent of 500, 200 becomes 100 pixels, and the other direction
// gives 200 again. The initial extents of 1 change nothing. Source and destination may be the same
// array.
template <bool kToPixels>
BOOL Convert(ODC odc, const POINT* source, POINT* destination, int16_t count) {
    const DeviceState& state = StateOf(odc);
    const POINT times = kToPixels ? state.viewport_extent : state.window_extent;
    const POINT over = kToPixels ? state.window_extent : state.viewport_extent;
    for (int i = 0; i < count; ++i)
        destination[i] = {MulDiv(source[i].x, times.x, over.x), MulDiv(source[i].y, times.y, over.y)};
    return true;
}

std::string TextOf(POINT point) { return ' ' + std::to_string(point.x) + ',' + std::to_string(point.y); }

// Points and state are copied, so later changes do not reach a recorded call. With recording off
// the answer is true even for an unknown context; otherwise an unknown one fails and leaves no
// entry.
BOOL Record(ODC odc, const char* name, std::span<const POINT> points, const std::string& rest = {}) {
    if (!recorder.records) return true;
    if (!recorder.open.contains(odc)) return false;
    std::string text = name;
    for (const POINT point : points) text += TextOf(point);
    recorder.calls.push_back({text + rest, {points.begin(), points.end()}, StateOf(odc)});
    // The call is already stored when on_draw decides, so a test also sees the calls that it made
    // fail.
    return !recorder.on_draw || recorder.on_draw();
}

// The box counts as two points, its corners, ahead of any others: a pie reads "pie 0,0 20,20 20,10
// 10,0", with the rays last.
BOOL RecordBox(ODC odc, const char* name, const RECT* box, std::vector<POINT> points = {}) {
    points.insert(points.begin(), {{box->left, box->top}, {box->right, box->bottom}});
    return Record(odc, name, points);
}

// The number of points is not passed but is the sum of the ring sizes. Two triangles record six
// points and end in "rings 3 3".
BOOL PolyPolygon(ODC odc, const DevicePoint* points, const int16_t* ring_sizes, int16_t ring_count) {
    size_t total = 0;
    std::string rings = " rings";
    for (const int16_t size : std::span(ring_sizes, ring_count)) {
        total += size;
        rings += ' ' + std::to_string(size);
    }
    return Record(odc, "polypolygon", {points, total}, rings);
}

BOOL DrawDib(ODC odc, int16_t x, int16_t y, int16_t, int16_t, const void* bits, const BITMAPINFOHEADER* info,
             uint32_t) {
    // Takes the image's length from the header, so biSizeImage must be filled in. The A from this
    // library's own typefaces shows up as AAAA.
    const std::string rows(static_cast<const char*>(bits), info->biSizeImage);
    return Record(odc, "bitmap", std::array{POINT(x, y)}, ' ' + rows);
}

// The slot passes y before x and height before width, but the text has x and width first. The
// string need not end in a zero, as count limits it. Two characters give, for instance, "text
// 10,20 Hi 5,0 5,0 Plain size 0,12 angle 0 colour 0".
template <bool kNative>
BOOL Text(ODC odc, int16_t y, int16_t x, const int16_t* dx, const int16_t* dy, const char* text,
          int16_t count, const FaceRecord* face, int16_t height, int16_t width, int16_t escapement,
          COLORREF colour) {
    std::string rest = ' ' + std::string(text, count);
    for (int i = 0; i < count; ++i) rest += TextOf({dx[i], dy[i]});
    rest += ' ' + std::string(face->name) + " size" + TextOf({width, height});
    rest += " angle " + std::to_string(escapement) + " colour " + std::to_string(colour);
    return Record(odc, kNative ? "text" : "entity", std::array{POINT(x, y)}, rest);
}

using Instance = CallerInstance*;
using Imaging = const ImaEntryTable*;
using Table = OpEntryTable*;
using State = DeviceState;

// A device capability that no test has set reads as 0, because the map adds the missing entry. A
// bitmap context needs a source that is still open, and a file context needs its GDC to answer
// during creation.
constexpr OpEntryTable kTable = {
    .CreateCallerInstance = CreateInstance,
    .DestroyCallerInstance = DestroyInstance,
    .KTOCreateWindowODC = [](Instance, HWND, Imaging, Table table) { return Create("window", table); },
    .KTOCreateBeginPaintODC = [](Instance, HWND, Imaging, Table table) { return Create("paint", table); },
    .KTOCreateMetafileODC = [](Instance, Imaging, Table table) { return Create("metafile", table); },
    .KTOCreatePrinterODC = [](Instance, const char*, const char*, const char* port, const DEVMODE*, Imaging,
                              Table table) { return Create(std::string("printer ") + port, table); },
    .KTOCreateBitmapODC =
        [](Instance, ODC source, Imaging, Table table) {
            return recorder.open.contains(source) ? Create("bitmap", table) : ODC{};
        },
    .KTOCreateFileODC =
        [](Instance, const char* name, ExportRequest* request, Imaging imaging, Table table) {
            // The context has to serve calls already.
            return imaging->IMAGetLineStyleUnit(request->gdc) == 1
                       ? Create(std::string("file ") + name, table)
                       : ODC{};
        },
    .KTODestroyODC = Destroy,
    .KTOPushODC = Push,
    .KTOPopODC = Pop,
    .KTOGetOutputCaps = [](ODC, int16_t index) { return recorder.device_caps[index]; },
    .KTOSetMapMode = Set<&State::map_mode>,
    .KTOGetMapMode = Get<&State::map_mode>,
    .KTOSetWindow = SetPair<&State::window_origin, &State::window_extent>,
    .KTOGetWindow = GetPair<&State::window_origin, &State::window_extent>,
    .KTOSetViewport = SetPair<&State::viewport_origin, &State::viewport_extent>,
    .KTOGetViewport = GetPair<&State::viewport_origin, &State::viewport_extent>,
    .KTOLogToDev = Convert<true>,
    .KTODevToLog = Convert<false>,
    .KTOSetPenColor = Set<&State::pen_colour>,
    .KTOGetPenColor = Get<&State::pen_colour>,
    .KTOSetPenBkColor = Set<&State::pen_background>,
    .KTOGetPenBkColor = Get<&State::pen_background>,
    .KTOSetPenBkMode = Set<&State::pen_background_mode>,
    .KTOGetPenBkMode = Get<&State::pen_background_mode>,
    .KTOSetPenStyle = Set<&State::pen_style>,
    .KTOGetPenStyle = Get<&State::pen_style>,
    .KTOSetPenWidth = Set<&State::pen_width>,
    .KTOGetPenWidth = Get<&State::pen_width>,
    .KTOSetBrushColor = Set<&State::brush_colour>,
    .KTOGetBrushColor = Get<&State::brush_colour>,
    .KTOSetBrushBkColor = Set<&State::brush_background>,
    .KTOGetBrushBkColor = Get<&State::brush_background>,
    .KTOSetBrushBkMode = Set<&State::brush_background_mode>,
    .KTOGetBrushBkMode = Get<&State::brush_background_mode>,
    .KTOSetBrushStyle = Set<&State::brush_style>,
    .KTOGetBrushStyle = Get<&State::brush_style>,
    .KTOSetBrushPattern =
        [](ODC odc, const void* pattern, uint16_t bytes) {
            // Kept by length, so zero bytes within a pattern survive.
            return Set<&State::brush_pattern>(odc, std::string(static_cast<const char*>(pattern), bytes));
        },
    .KTOGetBrushPattern = [](ODC odc, void*) -> uint16_t { return StateOf(odc).brush_pattern.size(); },
    .KTOSetBrushOrg = [](ODC odc, const POINT* origin) { return Set<&State::brush_origin>(odc, *origin); },
    .KTOGetBrushOrg = [](ODC odc, POINT* origin) -> BOOL {
        return *origin = StateOf(odc).brush_origin, true;
    },
    .KTOPolyline = [](ODC odc, const POINT* points,
                      int16_t count) { return Record(odc, "polyline", std::span(points, count)); },
    .KTOPolygon = [](ODC odc, const POINT* points,
                     int16_t count) { return Record(odc, "polygon", std::span(points, count)); },
    .KTOPolyPolygon = PolyPolygon,
    .KTOEllipse = [](ODC odc, const RECT* box) { return RecordBox(odc, "ellipse", box); },
    .KTORoundRect = [](ODC odc, const RECT* box,
                       const POINT* radii) { return RecordBox(odc, "roundrect", box, {*radii}); },
    .KTODrawDIB = DrawDib,
    .KTONativeText = Text<true>,
    .KTOTextEntity = Text<false>,
    .KTOPie = [](ODC odc, const RECT* box, const POINT* start,
                 const POINT* end) { return RecordBox(odc, "pie", box, {*start, *end}); },
};

}  // namespace

// May be called without a table, just to learn version and capability. A wrong requested version
// makes the answer false, though both blocks are filled in by then.
extern "C" BOOL KTO_INFO(PluginInfoBlock* info, void* table) {
    info->granted_version = kOutputProcessorVersion;
    info->capability = recorder.capability;
    if (auto* copy = static_cast<OpEntryTable*>(table)) {
        *copy = kTable;
        // Set here because kTable is defined before this function is declared.
        copy->GetInfo = KTO_INFO;
    }
    return info->requested_version == kOutputProcessorVersion;
}

}  // namespace varnholt::test

platform::BOOL LibMain(platform::HINSTANCE) { return true; }
