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

// The entity types that a pass has passed over, and how many of each, in the order first met.
class PassedOverTypes {
  public:
    void Add(std::string_view type);
    bool empty() const { return counts_.empty(); }

    // "LWPOLYLINE 2, HATCH 1", with the rarest types summed up at the end.
    std::string Description() const;

  private:
    std::vector<std::pair<std::string_view, uint64_t>> counts_;
    std::unordered_map<std::string_view, size_t> index_;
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
    PassedOverTypes passed_over;

    // The source's position is what the gauge and the records show. It rests while a block is read again.
    void NotePosition() { source.Seek(groups.position()); }

    // Blocks that insert each other can make any amount of drawing from a few lines. What insertions deliver
    // is counted in vertices, each object as the vertices that cost as much to keep and to draw, against a
    // fixed ceiling that holds the largest drawings of parts and keeps a conversion well under a minute and a
    // gigabyte. Neither the rest of the file nor its form moves it. The groups that blocks read again have a
    // ceiling too, for blocks that deliver little. Each answers whether the drawing stays within its ceiling;
    // past one, the import ends with DXF_DRAWING_TOO_LARGE.
    bool Deliver(uint64_t vertices) { return (delivered += vertices) <= kMostDelivered; }
    bool ReadAgain(uint64_t groups_read) { return (read_again += groups_read) <= kMostReadAgain; }

    // Reports a warning after which the reading goes on, once in an import. Throws when the user says stop.
    void Warn(uint16_t string_id, int64_t line, std::string_view argument = {});

    static constexpr uint64_t kObjectCost = 12;
    static constexpr uint64_t kFigureCost = 256;  // A curve or a filled area.
    static constexpr uint64_t kTextCost = 384;
    static constexpr uint64_t kCharacterCost = 8;
    static constexpr uint64_t kMostDelivered = 32'000'000;
    static constexpr uint64_t kInsertionCost = 16;  // In groups.
    static constexpr uint64_t kMostReadAgain = uint64_t{1} << 28;

    uint64_t delivered = 0;
    uint64_t read_again = 0;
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
    void PassOver();
    void ReadVertices();
    void Require(const Fields& fields, int points, std::initializer_list<int> other_codes = {}) const;
    void ResolveStyle(EntityKind kind);
    LineAttributes UseLine() const;
    void TakePoints(std::initializer_list<int> indices);
    void PlacePoints();
    bool IsShown() const { return !style_.layer->frozen; }
    int64_t LastLine() const;
    void NoteSent(uint64_t vertices);
    [[noreturn]] void EndTooLarge() const;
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

    DxfPass& pass_;
    GroupReader& groups_;

    // The insertion that is being expanded, if any.
    const EntityReader* outer_ = nullptr;
    int depth_ = 0;  // Of insertions.
    Style insertion_;
    bool insertion_names_layer_ = false;  // It, or one around it, is on another layer than "0".
    BlockTransform transform_;

    // The entity at hand.
    Fields fields_;
    Style style_;
    std::vector<DrawingPoint> points_;
};

}  // namespace varnholt::graphicsimport::dxf
