/*
 * Draws on a platform device context and takes care of its whole life, from SetUp to Finish or the
 * destructor. Each drawing method first calls Realize, directly or through PrepareFigure, so that
 * changed attributes take effect just before they are needed. The kind of the context decides how
 * it ends: a window, painting, printer or bitmap context is released, a metafile is handed to the
 * caller, and a file is recorded as a metafile and written out by Finish. An empty dc_ means that
 * there is nothing left to release.
 */
#include "output/gdi/gdi_context.h"

#include <array>
#include <cstdlib>

#include "output/gdi/gdi_strings.h"
#include "output/gdi/metafile_wrapping.h"
#include "platform/graphics/printer.h"
#include "platform/kernel/replacing_file.h"
#include "platform/kernel/scope_exit.h"
#include "runtime/face_font.h"

namespace varnholt::output::gdi {
namespace {

// A line leaves out its last pixel, so the end moves on by one in the line's direction.
POINT OnePixelFurther(POINT from, POINT to) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    // The longer direction always moves, and the shorter one only if it is more than half as long.
    // From {0, 0}, an end at {10, 3} becomes {11, 3}, and one at {10, 6} becomes {11, 7}.
    const bool is_flat = std::abs(dy) <= std::abs(dx);
    const bool moves_x = is_flat || 2 * std::abs(dx) > std::abs(dy);
    const bool moves_y = !is_flat || 2 * std::abs(dy) > std::abs(dx);
    // A distance of 0 steps by -1. That happens only when both points are the same, and it gives
    // the line the length of one pixel, so that a dot is drawn.
    const auto step = [](bool moves, int distance) { return !moves ? 0 : distance > 0 ? 1 : -1; };
    return {to.x + step(moves_x, dx), to.y + step(moves_y, dy)};
}

// Each character starts where the advances before it lead. From {100, 50}, with dx of 8 and 6 and
// dy of -2 and -1, the second starts at {108, 48} and a third would start at {114, 47}. A failure
// stops the run but leaves the earlier characters drawn.
bool DrawCharacterByCharacter(HDC dc, const TextRun& run) {
    POINT at = run.at;
    for (size_t i = 0; i < run.text.size(); ++i) {
        if (!TextOut(dc, at, run.text.substr(i, 1))) return false;
        at = {at.x + run.dx[i], at.y + run.dy[i]};
    }
    return true;
}

}  // namespace

GdiContext::~GdiContext() {
    // Finish has emptied dc_ if it got as far as closing it, so nothing is released twice.
    if (!dc_) return;
    if (kind_ == OdcKind::kPrinter) AbortDoc(dc_);
    ReleaseDevice();
}

void GdiContext::SetUp(HDC dc) {
    // Stored before anything can throw, so that the destructor releases it if Realize fails.
    dc_ = dc;
    if (!dc_) throw OutputError("gdiinter", kCannotCreateContext);
    try {
        Realize();
    } catch (const OutputError&) {
        throw OutputError("gdiinter", kCannotCreateContext);
    }
}

void GdiContext::Realize() { tools_.RealizePenBrush(caller(), dc_, IsRealDevice(), attributes()); }

uint16_t GdiContext::ReleaseDevice() {
    // Each kind needs the release that matches how it was obtained: ReleaseDC for GetDC, EndPaint
    // for BeginPaint and DeleteDC for the created ones.
    const HDC dc = std::exchange(dc_, {});
    if (kind_ == OdcKind::kWindow) return ReleaseDC(window_, dc);
    if (kind_ != OdcKind::kBeginPaint) return DeleteDC(dc);
    EndPaint(window_, paint_);
    return true;
}

uint16_t GdiContext::Finish() {
    // The tools must be out of the device context before it is closed. In a recording, this
    // selection is recorded too.
    tools_.Release(caller(), dc_, IsRealDevice());
    if (kind_ == OdcKind::kFile) return WriteFile();
    if (kind_ == OdcKind::kMetafile) return CloseRecording();
    const uint16_t released = ReleaseDevice();
    if (!released && kind_ == OdcKind::kPrinter) throw OutputError("gdiinter", kCannotWriteFile);
    return released;
}

HMETAFILE GdiContext::CloseRecording() {
    // dc_ is emptied even if closing fails. The handle belongs to the caller of this method:
    // Finish passes it on, WriteFile deletes it.
    const HMETAFILE metafile = CloseMetaFile(std::exchange(dc_, {}));
    if (!metafile) throw OutputError("gdiinter", kCannotCloseMetafile);
    return metafile;
}

uint16_t GdiContext::WriteFile() {
    const HMETAFILE metafile = CloseRecording();
    // Runs on every way out, also when a step below throws, and only after bits has been used for
    // the last time.
    const ScopeExit discard([&] { DeleteMetaFile(metafile); });
    const std::string_view bits = GetMetaFileBits(metafile);

    ReplacingFile file(session()->file_name());
    if (!file.ok()) throw OutputError("gdiinter", kCannotOpenFile, file.error());
    const ExportRequest& request = session()->request();
    const bool is_clipboard_file =
        FieldText(request.identity.extension) == LoadModuleString(kClipboardExtension, "CLP");
    // The clipboard head needs the size of the bits, which is why they are fetched before anything
    // is written.
    file.Write(is_clipboard_file ? ClipboardFileHead(request, bits.size()) : PlaceableHead(request));
    file.Write(bits);
    if (!file.Commit()) throw OutputError("gdiinter", kCannotWriteFile, file.error());
    return true;
}

void GdiContext::PushState() {
    // The copy shares the pen and brush that SaveDC remembers, and keeps them alive until
    // RestoreDC selects them again.
    saved_tools_.push_back(tools_);
    SaveDC(dc_);
}

void GdiContext::PopState() {
    // Needs a matching PushState. RestoreDC comes first: it takes the present tools out of the
    // device context, and only then may the assignment drop them.
    RestoreDC(dc_);
    tools_ = std::move(saved_tools_.back());
    saved_tools_.pop_back();
}

int16_t GdiContext::Capability(int16_t index) {
    return index == KTOCAP_CUSTOMLINES || index == KTOCAP_TEXTENTITIES
               ? int16_t{0}
               : Saturate<int16_t>(GetDeviceCaps(dc_, index));
}

void GdiContext::ChangeWindow(const POINT* origin, const POINT* extent) {
    if (origin) SetWindowOrg(dc_, *origin);
    if (extent) SetWindowExt(dc_, *extent);
}

// A line answers true whatever it could draw: also when its pen or brush cannot be made, which is reported
// and leaves it out.
bool GdiContext::DrawPolyline(Points points) {
    try {
        Realize();
    } catch (const OutputError& error) {
        // The exception ends here and the answer is true, so the error has to be passed on by
        // these two calls.
        LoseExport(error);
        ReportError(caller(), error);
        return true;
    }
    if (!IsRealDevice()) return Polyline(dc_, points);
    if (points.size() < 2) return true;
    // All but the last segment are drawn as usual. With points A, B, C and D this draws A to C
    // without the pixel at C, and the last segment then starts with it.
    if (points.size() > 2 && !Polyline(dc_, points.first(points.size() - 1))) return true;
    std::array last = {points[points.size() - 2], points.back()};
    // One pixel is a device unit, so the end is moved in device coordinates and then turned back
    // for Polyline.
    LPtoDP(dc_, last);
    last[1] = OnePixelFurther(last[0], last[1]);
    DPtoLP(dc_, last);
    Polyline(dc_, last);
    return true;
}

bool GdiContext::DrawPolygon(Points points) {
    Realize();
    return Polygon(dc_, points);
}

bool GdiContext::DrawPolyPolygon(Points points, std::span<const int16_t> ring_sizes) {
    Realize();
    return PolyPolygon(dc_, points, ring_sizes);
}

RECT GdiContext::PrepareFigure(const RECT& box) {
    Realize();
    if (!IsRealDevice()) return box;
    POINT corner(box.right, box.bottom);
    LPtoDP(dc_, {&corner, 1});
    // Without scaling, a box of {10, 10, 20, 20} becomes {10, 10, 21, 21}. Adding in device units
    // gives one pixel in any mapping mode, also where y grows upwards.
    corner = {corner.x + 1, corner.y + 1};
    DPtoLP(dc_, {&corner, 1});
    return {box.left, box.top, corner.x, corner.y};
}

bool GdiContext::DrawRectangle(const RECT& box) { return Rectangle(dc_, PrepareFigure(box)); }

bool GdiContext::DrawTextRun(const TextRun& run) {
    if (!run.face) throw OutputError("gdigraph", kBadParameter);
    const GdiObject font(CreateFontIndirect(LogFontOf(*run.face, run.height, run.width, run.escapement)));
    if (!font) throw std::bad_alloc();
    Realize();
    // Declared after font, so it is destroyed first and the font is no longer selected when it
    // goes.
    const SelectedObject selected(dc_, font.get());
    // The captures do the work: each sets a new value and keeps the one it replaced for the way
    // out.
    const ScopeExit restore([dc = dc_, colour = SetTextColor(dc_, run.colour),
                             alignment = SetTextAlign(dc_, TA_LEFT | TA_TOP),
                             mode = SetBkMode(dc_, TRANSPARENT)] {
        SetTextColor(dc, colour);
        SetTextAlign(dc, alignment);
        SetBkMode(dc, mode);
    });
    // Level text is drawn in one call that uses dx alone. Slanted text also needs dy, so each
    // character is placed by itself.
    return run.escapement == 0 ? ExtTextOut(dc_, run.at, 0, nullptr, run.text, run.dx)
                               : DrawCharacterByCharacter(dc_, run);
}

bool GdiContext::DrawDib(POINT at, POINT source_origin, const Dib& dib, uint32_t operation) {
    Realize();
    const MemoryDC memory(dc_);
    const GdiObject bitmap(CreateDIBitmap(dib));
    if (!SelectObject(memory.get(), bitmap.get())) throw std::bad_alloc();
    // Has to come before the mapping is reset, since it depends on the caller's mapping mode and
    // origins.
    LPtoDP(dc_, {&at, 1});
    const SavedDC saved(dc_);
    // With MM_TEXT and both origins at zero, logical units are device pixels, so the bitmap is
    // copied pixel for pixel and not stretched.
    SetMapMode(dc_, MM_TEXT);
    SetWindowOrg(dc_, {});
    SetViewportOrg(dc_, {});
    // The height is negative in a bitmap stored from the top down.
    const POINT size(dib.header.biWidth, std::abs(dib.header.biHeight));
    return BitBlt(dc_, {at.x, at.y, at.x + size.x, at.y + size.y}, memory.get(), source_origin, operation);
}

}  // namespace varnholt::output::gdi
