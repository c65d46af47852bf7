// An output processor as the imaging library has it, and the export that it is asked for.
#pragma once

#include "platform/graphics/dib.h"
#include "tests/imaging/rig.h"
#include "varnholt/fonts.h"

namespace varnholt::test {

inline constexpr char kDxfProcessor[] = "KTODXF2.DLL";
inline constexpr char kGdiProcessor[] = "KTOGDI2.DLL";

using Ids = std::vector<uint16_t>;
using Points = std::vector<POINT>;

// A packed bitmap of 8 by 2 pixels: black, but for the left half of its top row, which is white.
std::string SmallBitmap();

class OutputRig : public ImagingRig {
  public:
    explicit OutputRig(const char* library_name);
    ~OutputRig();

    // Each makes `odc` a new context, and answers whether there is one.
    bool OpenFile(const std::string& options = "ForgetOptions=1");
    bool OpenPrinter(const DEVMODE* mode = nullptr);
    bool OpenMetafile();

    // On a white bitmap of that size.
    bool OpenBitmap(int width, int height);

    uint16_t Close() { return op->KTODestroyODC(std::exchange(odc, {})); }

    // Through whichever text entry is given, with the same advance after each character.
    BOOL Text(OpTextEntry* entry, POINT at, std::string_view text, POINT advance, int16_t height,
              int16_t escapement = 0) const;
    BOOL Line(const Points& points) const { return op->KTOPolyline(odc, points.data(), points.size()); }

    Ids Reported() { return host.TakeMessageIds(); }

    LoadedPlugin<OpEntryTable> op;
    OpEntryTable table{};
    ODC odc{};
    std::string path = host.Path("plan.out");
    FaceRecord face{"Arial"};

    // A page of 10 by 8 inches at 100 units each, which is (500, 200) to (600, 280) in the drawing.
    ExportRequest request{.origin_y = 800,
                          .resolution = 100,
                          .bounding_box = {0, 0, 1000, 800},
                          .device_page = {0, 0, 1000, 800},
                          .drawing_page = {500, 280, 600, 200},
                          .identity = {"Plan", "", "WMF"}};

  private:
    GdiObject bitmap_;
};

}  // namespace varnholt::test
