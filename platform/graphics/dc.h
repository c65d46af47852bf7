// Device contexts and their state. Every call fails, or does nothing, for a handle that is not live.
#pragma once

#include <span>

#include "platform/graphics/objects.h"

namespace platform {

enum : int16_t {
    MM_TEXT = 1,
    MM_LOMETRIC,
    MM_HIMETRIC,
    MM_LOENGLISH,
    MM_HIENGLISH,
    MM_TWIPS,
    MM_ISOTROPIC,
    MM_ANISOTROPIC,
};
enum : int16_t { TRANSPARENT = 1, OPAQUE = 2 };
enum : uint16_t { TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24 };

// The indices of GetDeviceCaps, and the answers to TECHNOLOGY.
enum : int16_t {
    TECHNOLOGY = 2,
    HORZSIZE = 4,
    VERTSIZE = 6,
    HORZRES = 8,
    VERTRES = 10,
    BITSPIXEL = 12,
    PLANES = 14,
    NUMCOLORS = 24,
    RASTERCAPS = 38,
    ASPECTX = 40,
    ASPECTY = 42,
    ASPECTXY = 44,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
};
enum : int16_t { DT_PLOTTER = 0, DT_RASDISPLAY = 1, DT_RASPRINTER = 2, DT_METAFILE = 5 };
inline constexpr int16_t RC_BITBLT = 1;

// A memory device context. It draws into the bitmap that is selected into it.
HDC CreateCompatibleDC(HDC compatible = {});
bool DeleteDC(HDC dc);

// 0 for an index that the device does not know.
int GetDeviceCaps(HDC dc, int index);

// SaveDC answers the new depth, or 0. RestoreDC takes back the state saved last.
int SaveDC(HDC dc);
bool RestoreDC(HDC dc);

// Answers the object of that kind that was selected before, or 0.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

// The setters answer the former value.
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
uint16_t SetTextAlign(HDC dc, uint16_t alignment);
void SetBrushOrg(HDC dc, POINT origin);

// The extents can be set only in the two scalable modes, and never to 0.
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
void SetWindowOrg(HDC dc, POINT origin);
void SetWindowExt(HDC dc, POINT extent);
void SetViewportOrg(HDC dc, POINT origin);
void SetViewportExt(HDC dc, POINT extent);
POINT GetWindowOrg(HDC dc);
POINT GetWindowExt(HDC dc);
POINT GetViewportOrg(HDC dc);
POINT GetViewportExt(HDC dc);
bool LPtoDP(HDC dc, std::span<POINT> points);
bool DPtoLP(HDC dc, std::span<POINT> points);

void ExcludeClipRect(HDC dc, const RECT& rect);
bool RectVisible(HDC dc, const RECT& rect);

// Saves a device context's state for a scope.
class SavedDC {
  public:
    explicit SavedDC(HDC dc) : dc_(SaveDC(dc) ? dc : HDC{}) {}
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;
    ~SavedDC() { RestoreDC(dc_); }

    explicit operator bool() const { return dc_ != HDC{}; }

  private:
    HDC dc_;
};

// Selects an object for a scope.
class SelectedObject {
  public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), former_(SelectObject(dc, object)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() { SelectObject(dc_, former_); }

    explicit operator bool() const { return former_ != HGDIOBJ{}; }

  private:
    HDC dc_;
    HGDIOBJ former_;
};

// Owns a memory device context.
class MemoryDC {
  public:
    explicit MemoryDC(HDC compatible = {}) : dc_(CreateCompatibleDC(compatible)) {}
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    ~MemoryDC() { DeleteDC(dc_); }

    explicit operator bool() const { return dc_ != HDC{}; }
    HDC get() const { return dc_; }

  private:
    HDC dc_;
};

}  // namespace platform
