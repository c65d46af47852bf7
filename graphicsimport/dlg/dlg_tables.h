// The first pass over a DLG-O file: its header, and a table of each kind of element. The tables point into
// the source's bytes, and hold coordinates as the file does.
#pragma once

#include <vector>

#include "graphicsimport/dlg/albers.h"
#include "graphicsimport/dlg/dlg_records.h"
#include "graphicsimport/dlg/selection.h"
#include "graphicsimport/drawing_sink.h"

namespace varnholt::graphicsimport::dlg {

// Where an element's pairs lie in DlgTables::pairs.
struct PairRange {
    size_t first = 0;
    size_t count = 0;
};

struct DlgNodeRef {
    DrawingPoint point;
    bool is_free;  // No line ends here.
};

struct DlgAreaRef {
    int32_t id;
    DrawingPoint label_point;
    IdList lines;  // Negative for a line that runs backwards, and 0 before each island.
    PairRange pairs;
    size_t rings;  // One for each island, and one around them.
};

struct DlgLineRef {
    bool is_free;  // It has the same area on both sides.
    CoordinateList coordinates;
    PairRange pairs;
};

struct DlgTables {
    AlbersParameters parameters;

    // A node's or a line's id is its place here, counted from 1.
    std::vector<DlgNodeRef> nodes;
    std::vector<DlgAreaRef> areas;
    std::vector<DlgLineRef> lines;

    // Of the areas and lines, in the file's order.
    std::vector<AttributePair> pairs;
    size_t coordinate_count = 0;

    std::span<const AttributePair> PairsIn(PairRange range) const {
        return std::span(pairs).subspan(range.first, range.count);
    }
};

bool CheckDlgFormat(const Source& source);

// Leaves the source at the first element. Nothing for a header that this filter cannot use.
std::optional<AlbersParameters> ParseDlgHeader(Source& source);

// Reads the elements. The sink only hears of the progress.
DlgTables BuildReferenceTables(Source& source, const AlbersParameters& parameters, DrawingSink& sink);

// The attribute pairs that the file holds, each once, in the order of their first appearance.
std::vector<AttributePair> DistinctPairs(const DlgTables& tables);

}  // namespace varnholt::graphicsimport::dlg
