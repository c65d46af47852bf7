/*
 * Collects layers and line types from table entries and finds them by name. Layers live in a deque
 * with an index of pointers beside it, and LayerNamed is where both grow, whether for ReadLayer or
 * another caller. Line types are stored as whole values, behind a fixed list that is searched
 * first.
 */
#include "graphicsimport/dxf/tables.h"

#include <algorithm>

namespace varnholt::graphicsimport::dxf {
namespace {

constexpr int kFrozenFlags = 0x03;

// The names that our DXF output writes. They hold whatever the table says of them.
constexpr std::pair<std::string_view, LinePattern> kFixedLineTypes[] = {
    {kContinuous, LinePattern::kSolid},   {"KTSOLID", LinePattern::kSolid},
    {"KTDASHED", LinePattern::kDash},     {"KTDOTTED", LinePattern::kDot},
    {"KTDASHDOT", LinePattern::kDashDot}, {"KTDASHDOTDOT", LinePattern::kDashDotDot},
};

}  // namespace

void DxfTables::ReadLayer(GroupReader& groups) {
    Fields entry;
    groups.ReadFields(entry);
    // The entry has been read to its end by now, so skipping it leaves the reader in the right
    // place. A layer that is already known keeps its state, and with it the user's choice of
    // frozen when the drawing is read again.
    if (!entry.Has(kName) || layers_by_name_.contains(entry.Name(kName))) return;
    DxfLayer& layer = LayerNamed(entry.Name(kName));
    layer.colour = entry.Int(kColourNumber, kDefaultColour);
    layer.line_type = entry.Name(kLineTypeName, kContinuous);
    // Either of the two low bits freezes: flags of 65 leave 1 and freeze the layer, flags of 64
    // leave 0.
    layer.frozen = layer.edited_frozen = (entry.Int(kFlags) & kFrozenFlags) != 0;
}

void DxfTables::ReadLineType(GroupReader& groups) {
    std::string_view name = kContinuous;
    LineAttributes line;
    int declared = 0;
    int64_t found = 0;
    // Read group by group, since the dash lengths repeat one code and Fields would keep just the
    // last.
    for (Group group = groups.Next(); group.code != kMarker; group = groups.Next()) {
        if (group.code == kName) {
            name = group.value.AsName();
        } else if (group.code == kDashCount) {
            declared = group.value.AsInt();
            line = {};
            found = 0;
        } else if (group.code == kDashLength) {
            constexpr double kLongest = std::numeric_limits<float>::max();
            // Gaps are negative in DXF, so the sign is dropped. Lengths past the limit are still
            // counted in `found`, but not stored.
            if (found < std::min(declared, LineAttributes::kMostDashes))
                line.dashes[line.dash_count++] = std::min(kLongest, std::abs(group.value.AsReal()));
            ++found;
        }
    }
    line.style = LinePattern::kCustom;
    // An entry with too few lengths falls back to the default line: 4 declared and 3 found gives
    // no dashes.
    line_types_[std::string(name)] = declared > 0 && found >= declared ? line : LineAttributes{};
}

DxfLayer& DxfTables::LayerNamed(std::string_view name) {
    if (const auto found = layers_by_name_.find(name); found != layers_by_name_.end()) return *found->second;
    DxfLayer& layer = layers_.emplace_back(DxfLayer{std::string(name)});
    // The key is a view of the layer's own name, so that name must not change. Adding at the end
    // of a deque moves no element, which keeps the keys and pointers valid.
    layers_by_name_.emplace(layer.name, &layer);
    return layer;
}

LineAttributes DxfTables::LineTypeNamed(std::string_view name) const {
    for (const auto& [fixed_name, style] : kFixedLineTypes) {
        if (name == fixed_name) return {.style = style};
    }
    const auto found = line_types_.find(name);
    return found == line_types_.end() ? LineAttributes{} : found->second;
}

ExtentRect DxfTables::CombinedExtents() const {
    ExtentRect extents = InitExtents();
    for (const DxfLayer& layer : layers_) {
        // A layer without points still has its initial extents, whose corners are not places in
        // the drawing.
        if (layer.edited_frozen || !HoldsPoints(layer.extents)) continue;
        AddExtentsPoint(extents, {layer.extents.min_x, layer.extents.min_y});
        AddExtentsPoint(extents, {layer.extents.max_x, layer.extents.max_y});
    }
    return extents;
}

}  // namespace varnholt::graphicsimport::dxf
