// A drawing's layers and line types, and what its entities have made use of. They outlive a pass over the
// source, so that a layer frozen after File Info stays frozen in the import.
#pragma once

#include <deque>
#include <set>
#include <string>
#include <unordered_map>

#include "graphicsimport/dxf/colour_table.h"
#include "graphicsimport/dxf/group_reader.h"
#include "runtime/import/extents.h"
#include "varnholt/drawing_records.h"

namespace varnholt::graphicsimport::dxf {

inline constexpr char kContinuous[] = "CONTINUOUS";

// The numbers between are kinds that are not read.
enum class EntityKind {
    kPoint,
    kLine,
    kPolyline,
    kText,
    kCircle,
    kArc,
    kSolid,
    kTrace,
    kInsert,
    k3dFace = 14,
    k3dLine
};
inline constexpr int kEntityKindCount = 16;

struct DxfLayer {
    std::string name;
    std::string line_type = kContinuous;
    int colour = kDefaultColour;
    bool frozen = false;
    bool edited_frozen = false;  // What the layer dialog shows, until the options are accepted.
    std::bitset<kEntityKindCount> kinds_seen;
    ExtentRect extents = InitExtents();
};

class DxfTables {
  public:
    DxfTables() = default;
    // NOLINTNEXTLINE(performance-noexcept-move-constructor): moving a deque allocates.
    DxfTables(DxfTables&&) = default;
    DxfTables& operator=(DxfTables&&) = default;

    // Each takes the groups of a table entry, up to the next marker. Of two layers of one name the first
    // counts, of two line types the last.
    void ReadLayer(GroupReader& groups);
    void ReadLineType(GroupReader& groups);

    // Makes the layer if there is none of that name.
    DxfLayer& LayerNamed(std::string_view name);

    // Oldest first.
    std::deque<DxfLayer>& layers() { return layers_; }

    // The style and dashes of a line type; solid for one that is not known.
    LineAttributes LineTypeNamed(std::string_view name) const;

    // Around the layers that the user has not frozen.
    ExtentRect CombinedExtents() const;

    std::bitset<kColourCount> colours_used;

    // The warnings that the user has had in this import: each comes once, though File Info reads it too.
    std::set<uint16_t> warnings_given;

  private:
    struct NameHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    std::deque<DxfLayer> layers_;
    std::unordered_map<std::string_view, DxfLayer*> layers_by_name_;
    std::unordered_map<std::string, LineAttributes, NameHash, std::equal_to<>> line_types_;
};

}  // namespace varnholt::graphicsimport::dxf
