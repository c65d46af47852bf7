// Turns the entities of the ENTITIES section, and of the blocks that they insert, into records.
#pragma once

#include "graphicsimport/dxf/curves.h"
#include "graphicsimport/dxf/tables.h"

namespace varnholt::graphicsimport::dxf {

struct DxfBlock {
    GroupReader entities;  // At the marker of the first.
    DrawingPoint base;
    bool is_open = false;  // It is being read for an insertion.
};

// What the sections of one pass over the source share.
struct DxfPass {
    Source& source;
    DrawingSink& sink;
    DxfTables& tables;
    const ColourTable& colours;
    GroupReader groups{source};
    std::unordered_map<std::string_view, DxfBlock> blocks;
    bool fill_mode = true;

    // The source's position is what the gauge and the records show. It rests while a block is read again.
    void NotePosition() { source.Seek(groups.position()); }

    // Counts what insertions cost: each group that they read again, each vertex that they send, and each
    // record as much as kRecordCost vertices. Blocks that insert each other can ask for more than any memory
    // holds from a few lines, so what they may cost grows with the groups that the file has shown so far (the
    // same in either of its forms), far beyond what drawings need. Beyond it, throws "Out of global memory".
    void SpendOnInsertions(uint64_t cost, int64_t line);

    static constexpr uint64_t kRecordCost = 8;
    static constexpr uint64_t kLeastInsertionCost = uint64_t{1} << 20;
    static constexpr uint64_t kInsertionCostPerGroup = 8192;

    uint64_t insertion_cost = 0;
};

class EntityReader {
  public:
    explicit EntityReader(DxfPass& pass) : pass_(pass), groups_(pass.groups) {}

    // From the marker that has just been read to the end of the section or block.
    void ReadEntities();

  private:
    // An entity's layer, and its colour and line type with BYLAYER and BYBLOCK resolved.
    struct Style {
        DxfLayer* layer = nullptr;
        int colour = kDefaultColour;
        std::string_view line_type = kContinuous;
    };

    // For the block that the outer reader's entity inserts.
    EntityReader(const EntityReader& outer, const DxfBlock& block, GroupReader& groups);

    void ReadEntity();
    void CountInsertedEntity(uint64_t groups_read);
    void ReadVertices();
    void Require(const Fields& fields, int points, std::initializer_list<int> other_codes = {}) const;
    void ResolveStyle(EntityKind kind);
    LineAttributes UseLine() const;
    void TakePoints(std::initializer_list<int> indices);
    void PlacePoints();
    bool IsShown() const { return !style_.layer->frozen; }
    int64_t LastLine() const;
    void NoteSent(size_t vertices);
    void SendPolyline(const LineAttributes& line);
    void SendCurve(DrawingRecordType type, const Curve& curve, const LineAttributes& line);
    TextStyle StyleOfText() const;

    void ReadPointEntity();
    void ReadLineEntity();
    void ReadSolidEntity();
    void Read3dFaceEntity();
    void ReadPolylineEntity();
    void ReadTextEntity();
    void ReadCircleEntity();
    void ReadArcEntity();
    void ReadInsertEntity();
    void PassOverInsertion() const;

    DxfPass& pass_;
    GroupReader& groups_;

    // The insertion that is being expanded, if any.
    const EntityReader* outer_ = nullptr;
    int depth_ = 0;  // Of insertions.
    Style insertion_;
    bool insertion_names_layer_ = false;  // It, or one around it, is on another layer than "0".
    BlockTransform transform_;
    uint64_t sent_ = 0;  // The cost of what the insertion has sent since it was last counted.

    // The entity at hand.
    Fields fields_;
    Style style_;
    std::vector<DrawingPoint> points_;
};

}  // namespace varnholt::graphicsimport::dxf
