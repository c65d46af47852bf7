// The imaging library, started for the host, and a page to draw on through it.
#pragma once

#include <functional>

#include "host/client.h"
#include "varnholt/imaging.h"
#include "varnholt/import.h"

namespace varnholt::host {

class Imaging {
  public:
    explicit Imaging(const Client& client);
    Imaging(const Imaging&) = delete;
    Imaging& operator=(const Imaging&) = delete;
    ~Imaging();

    const ImaEntryTable& table() const { return table_; }
    const ImaEntryTable* operator->() const { return &table_; }

  private:
    Library type_manager_;  // The engine for Type 1 faces finds it only when it is loaded already.
    Library library_;
    ImaEntryTable table_{};
};

// Owns a graphics device context. Throws Stopped for one that could not be made.
class OwnedGdc {
  public:
    OwnedGdc(const Imaging& imaging, GDC gdc);
    OwnedGdc(const OwnedGdc&) = delete;
    OwnedGdc& operator=(const OwnedGdc&) = delete;
    ~OwnedGdc() { Destroy(); }

    GDC get() const { return gdc_; }

    // False when the context's file could not be written.
    bool Destroy() { return gdc_ && imaging_->IMADestroyGDC(std::exchange(gdc_, {})) != 0; }

  private:
    const Imaging& imaging_;
    GDC gdc_;
};

// The face that stands for a usual one of old files, such as Arial; null for any other name.
const char* StandInFor(std::string_view face);

// Asks for a face by the name that old files know it by, and for a filled one rather than strokes.
// Answers whether the face is one of those.
bool SetFace(const ImaEntryTable& imaging, GDC gdc, const std::string& name, StyleWord style);

// From a drawing's units, y up, to device units, y down. It is worked out in doubles, because a map's
// coordinates have more digits than the imaging library's floats.
struct PageFit {
    // The largest that shows the extents in the middle of a page.
    static PageFit Of(const ExtentRect& extents, SIZE page);
    // At a scale given, in the middle of the page.
    static PageFit Of(const ExtentRect& extents, SIZE page, double scale);

    WorldPoint2D operator()(DrawingPoint point) const;
    float Length(double length) const;

    double scale;
    DrawingPoint top_left;
};

struct Page {
    const ImaEntryTable& imaging;
    GDC gdc;
    SIZE size;
    PageFit fit;
    bool is_outline_only = false;  // The device has neither fills nor pictures.
    std::function<bool()> is_cancelled;
};

// What can be put on a page. The extents have a width and a height.
struct Artwork {
    ExtentRect extents;
    std::function<void(const Page&)> draw;

    // Optional, and called before the page has its context: a DXF file lists its line types as it is created.
    std::function<void(const Page&)> define_line_styles;

    // Nothing but pictures, which a DXF file cannot hold.
    bool is_pictures_only = false;
};

}  // namespace varnholt::host
