// The pen and the brush that a context has selected into its device context. They are made anew only when the
// attributes have changed. A copy shares the objects, so a saved state keeps its own alive.
#pragma once

#include <memory>
#include <optional>

#include "output/attributes.h"
#include "output/output_family.h"

namespace varnholt::output::gdi {

class DrawingTools {
  public:
    // Throws OutputError.
    void RealizePenBrush(const CallerInstance& caller, HDC dc, bool is_real_device,
                         const Attributes& attributes);

    // Selects stock objects in their place.
    void Release(const CallerInstance& caller, HDC dc, bool is_real_device);

  private:
    std::optional<PenAttributes> realized_pen_;
    std::optional<BrushAttributes> realized_brush_;
    std::shared_ptr<GdiObject> pen_;
    std::shared_ptr<GdiObject> brush_;
};

}  // namespace varnholt::output::gdi
