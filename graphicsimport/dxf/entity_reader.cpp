/*
 * Turns entities into records for the sink, with one reader for each level of insertion.
 * ReadEntity gathers an entity's groups in fields_, resolves its layer, colour and line type into
 * style_, and calls the function for its type, which fills points_ or builds a Curve and sends the
 * result. An INSERT starts another reader on a copy of the block's groups. That reader takes its
 * placement and inherited style from the one outside, which keeps its entity unchanged meanwhile.
 * All levels count against the ceilings in DxfPass.
 */
#include "graphicsimport/dxf/entity_reader.h"

#include <algorithm>
#include <memory>

#include "graphicsimport/dxf/dxf_strings.h"
#include "platform/graphics/objects.h"
#include "platform/kernel/scope_exit.h"

namespace varnholt::graphicsimport::dxf {
namespace {

// Not 0, which already stands for BYBLOCK.
constexpr int kColourAbsent = -1;
constexpr int kColourByBlock = 0;
constexpr int kColourByLayer = 256;
constexpr int kClosedPolyline = 0x01;
// Far deeper than drawings nest, and little for the stack, which holds no reader of a level.
constexpr int kDeepestInsertion = 1000;

// The layer whose entities, in a block, look like the insertion.
constexpr std::string_view kNeutralLayer = "0";

// Other values fall back to left and baseline: 2 and 3 give DTA_RIGHT | DTA_TOP, while 4 and 0
// give DTA_LEFT | DTA_BASELINE.
uint16_t AlignmentOf(int horizontal, int vertical) {
    const uint16_t across = horizontal == 1 ? DTA_CENTRE : horizontal == 2 ? DTA_RIGHT : DTA_LEFT;
    switch (vertical) {
        case 1: return across | DTA_BOTTOM;
        case 2: return across | DTA_MIDDLE;
        case 3: return across | DTA_TOP;
        default: return across | DTA_BASELINE;
    }
}

}  // namespace

// The outer reader is at its INSERT, whose fields give the point, scales and rotation, and whose
// resolved style is what BYBLOCK means inside. A scale that is not written counts as 1. Once one
// level is on another layer than "0", the flag stays set for all levels below it.
EntityReader::EntityReader(const EntityReader& outer, const DxfBlock& block, GroupReader& groups)
    : pass_(outer.pass_),
      groups_(groups),
      outer_(&outer),
      depth_(outer.depth_ + 1),
      insertion_(outer.style_),
      insertion_names_layer_(outer.insertion_names_layer_ || outer.style_.layer->name != kNeutralLayer),
      transform_(outer.transform_.Inserting(block.base, outer.fields_.Point(),
                                            {outer.fields_.Real(kScaleX, 1), outer.fields_.Real(kScaleY, 1)},
                                            outer.fields_.Real(kRotation))) {}

void PassedOverTypes::Add(std::string_view type) {
    // The size is the index that a new type is about to get in counts_. A known type keeps the
    // index it has.
    const auto [found, added] = index_.try_emplace(type, counts_.size());
    if (added) counts_.emplace_back(type, 0);
    ++counts_[found->second].second;
}

// Names the first eight types met, whatever their counts, and adds up the rest. With ten types,
// the last two met 3 times and once, the text ends in ", and 4 of 2 other types".
std::string PassedOverTypes::Description() const {
    constexpr size_t kMostNamed = 8;
    std::string text;
    for (size_t i = 0; i < counts_.size() && i < kMostNamed; ++i) {
        if (i > 0) text += ", ";
        text.append(counts_[i].first).append(" ").append(std::to_string(counts_[i].second));
    }
    if (counts_.size() <= kMostNamed) return text;
    uint64_t others = 0;
    for (size_t i = kMostNamed; i < counts_.size(); ++i) others += counts_[i].second;
    return text + ", and " + std::to_string(others) + " of " + std::to_string(counts_.size() - kMostNamed) +
           " other types";
}

void DxfPass::Warn(uint16_t string_id, int64_t line, std::string_view argument) {
    // The set is in the tables, so it outlasts the pass if they do. It goes by id alone: of two
    // blocks that are not defined, only the first is named.
    if (!tables.warnings_given.insert(string_id).second) return;
    if (!sink.Report("dxfio.c", string_id, line, MSG_WARNING, argument)) throw ImportStopped(string_id);
}

void EntityReader::ReadEntities() {
    while (groups_.marker() != "ENDSEC" && groups_.marker() != "ENDBLK") {
        const uint64_t groups_before = groups_.groups_read();
        ReadEntity();
        // Only groups read for an insertion are charged. An insertion nested in this entity
        // charges its block's groups in its own reader.
        if (outer_ && !pass_.ReadAgain(groups_.groups_read() - groups_before)) EndTooLarge();
        pass_.NotePosition();
        pass_.sink.Progress();
    }
}

void EntityReader::ReadEntity() {
    // Types that share a function still have kinds of their own, which ResolveStyle notes on the
    // layer.
    static constexpr struct Type {
        std::string_view name;
        EntityKind kind;
        void (EntityReader::*read)();
    } kTypes[] = {
        {"LINE", EntityKind::kLine, &EntityReader::ReadLineEntity},
        {"POLYLINE", EntityKind::kPolyline, &EntityReader::ReadPolylineEntity},
        {"POINT", EntityKind::kPoint, &EntityReader::ReadPointEntity},
        {"TEXT", EntityKind::kText, &EntityReader::ReadTextEntity},
        {"CIRCLE", EntityKind::kCircle, &EntityReader::ReadCircleEntity},
        {"ARC", EntityKind::kArc, &EntityReader::ReadArcEntity},
        {"INSERT", EntityKind::kInsert, &EntityReader::ReadInsertEntity},
        {"SOLID", EntityKind::kSolid, &EntityReader::ReadSolidEntity},
        {"TRACE", EntityKind::kTrace, &EntityReader::ReadSolidEntity},
        {"3DFACE", EntityKind::k3dFace, &EntityReader::Read3dFaceEntity},
        {"3DLINE", EntityKind::k3dLine, &EntityReader::ReadLineEntity},
    };
    const Type* type = std::ranges::find(kTypes, groups_.marker(), &Type::name);
    if (type == std::end(kTypes)) return PassOver();
    fields_.Clear();
    groups_.ReadFields(fields_);
    // Before the style is resolved, because the SEQEND behind the vertices can still add to
    // fields_.
    if (type->kind == EntityKind::kPolyline) ReadVertices();
    // Without a name of its own, a point gets the line type that BYLAYER would give.
    if (type->kind == EntityKind::kPoint) fields_.Remove(kLineTypeName);
    pass_.NotePosition();
    ResolveStyle(type->kind);
    (this->*type->read)();
}

// The drawing says at its end what it has lost so. Not lost are the end of a polyline on its own, and the
// attribute prototypes of a block, which are not drawn where it is inserted.
void EntityReader::PassOver() {
    // Types that agree in their first kLongestName characters are counted as one.
    const std::string_view type = groups_.marker().substr(0, kLongestName);
    if (type != "SEQEND" && !(outer_ && type == "ATTDEF")) pass_.passed_over.Add(type);
    groups_.SkipFields();
}

// Leaves them as they are written. What the SEQEND after them says counts as the polyline's own.
void EntityReader::ReadVertices() {
    points_.clear();
    Fields vertex;
    while (groups_.marker() == "VERTEX") {
        vertex.Clear();
        groups_.ReadFields(vertex);
        // A vertex needs a layer and a point of its own; one that lacks either ends the import.
        Require(vertex, 1);
        points_.push_back(vertex.Point());
    }
    if (groups_.marker() == "SEQEND") groups_.ReadFields(fields_);
}

// Every entity needs its layer, too.
void EntityReader::Require(const Fields& fields, int points, std::initializer_list<int> other_codes) const {
    bool complete = fields.Has(kLayerName);
    for (int i = 0; i < points; ++i) complete = complete && fields.HasPoint(i);
    for (const int code : other_codes) complete = complete && fields.Has(code);
    if (complete) return;
    pass_.sink.Report("dxfio.c", DXF_INCOMPLETE_ENTITY, LastLine(), kFailingError);
    throw ImportStopped(KTI_BAD_FORMAT);
}

// The entity's, for the two lines of the next marker have been read.
int64_t EntityReader::LastLine() const { return std::max<int64_t>(groups_.line() - 2, 0); }

void EntityReader::ResolveStyle(EntityKind kind) {
    DxfLayer& layer = pass_.tables.LayerNamed(fields_.Name(kLayerName));
    layer.kinds_seen.set(static_cast<size_t>(kind));
    // Take an insertion on layer WALLS with colour 3. Inside it, a line on layer "0" that has no
    // colour, or 256, gets 3, and one with colour 5 keeps 5. Only colour and line type are taken
    // over: the layer stays "0", whose frozen flag and extents apply.
    const Style by_layer = insertion_names_layer_ && layer.name == kNeutralLayer
                               ? insertion_
                               : Style{&layer, layer.colour, layer.line_type};

    int colour = fields_.Int(kColourNumber, kColourAbsent);
    // Outside of blocks insertion_ is a default Style, so BYBLOCK gives kDefaultColour and
    // kContinuous there.
    if (colour == kColourByBlock) {
        colour = insertion_.colour;
    } else if (colour == kColourAbsent || colour == kColourByLayer) {
        colour = by_layer.colour;
    }
    std::string_view line_type = fields_.Name(kLineTypeName);
    if (line_type == "BYBLOCK") {
        line_type = insertion_.line_type;
    } else if (line_type.empty() || line_type == "BYLAYER") {
        line_type = by_layer.line_type;
    }
    // A number out of range, such as -5, becomes the default here, because UseLine takes colour -
    // 1 as an index without a check.
    style_ = {&layer, colour >= 1 && colour <= kColourCount ? colour : kDefaultColour, line_type};
}

// The entity's line, whose colour from now on counts as used.
LineAttributes EntityReader::UseLine() const {
    // The entity functions call this before they ask IsShown, so colours on frozen layers count as
    // used too.
    pass_.tables.colours_used.set(style_.colour - 1);
    LineAttributes line = pass_.tables.LineTypeNamed(style_.line_type);
    line.colour = pass_.colours[style_.colour - 1];
    return line;
}

void EntityReader::TakePoints(std::initializer_list<int> indices) {
    points_.clear();
    for (const int index : indices) points_.push_back(fields_.Point(index));
    PlacePoints();
}

// Moves the points to where they are in the drawing, and widens the layer's extents by them.
void EntityReader::PlacePoints() {
    // Must run just once for an entity, or its points would be transformed twice. Outside of
    // blocks they are already in place.
    for (DrawingPoint& point : points_) {
        if (outer_) point = transform_(point);
        AddExtentsPoint(style_.layer->extents, point);
    }
}

// Of a record about to be sent, in vertices.
void EntityReader::NoteSent(uint64_t vertices) {
    // Called before the record goes out, so the one that breaks the ceiling is not sent. An
    // inserted line of two points counts 12 + 2 = 14, which allows 2,285,714 of them. Entities
    // outside of blocks are not counted, as the file's own length bounds them.
    if (outer_ && !pass_.Deliver(vertices)) EndTooLarge();
}

// At the line of the insertion in the ENTITIES section that the entity comes from.
void EntityReader::EndTooLarge() const {
    const EntityReader* top = this;
    while (top->outer_) top = top->outer_;
    pass_.sink.Report("dxfio.c", DXF_DRAWING_TOO_LARGE, top->LastLine(), kFailingError);
    throw ImportStopped(KTI_BAD_FORMAT);
}

// Expects points_ to be in place already.
void EntityReader::SendPolyline(const LineAttributes& line) {
    if (!IsShown()) return;
    NoteSent(DxfPass::kObjectCost + points_.size());
    pass_.sink.Polyline(points_, {&line});
}

void EntityReader::SendCurve(DrawingRecordType type, const Curve& curve, const LineAttributes& line) {
    curve.Widen(style_.layer->extents);
    if (!IsShown()) return;
    const std::optional<Figure> figure = curve.AsFigure();
    if (!figure) {
        // These points are already transformed, and Widen has seen to the extents, so PlacePoints
        // must not follow.
        points_ = curve.AsPolyline();
        return SendPolyline(line);
    }
    NoteSent(DxfPass::kFigureCost);
    if (type == DR_ELLIPSE) return pass_.sink.Ellipse(*figure, {&line});
    pass_.sink.Arc(type, *figure, {&line});
}

void EntityReader::ReadPointEntity() {
    Require(fields_, 1);
    TakePoints({0});
    const LineAttributes line = UseLine();
    if (!IsShown()) return;
    NoteSent(DxfPass::kObjectCost + 1);
    pass_.sink.Point(points_[0], {&line});
}

void EntityReader::ReadLineEntity() {
    Require(fields_, 2);
    TakePoints({0, 1});
    SendPolyline(UseLine());
}

void EntityReader::ReadSolidEntity() {
    // The fourth corner is optional. For (0, 0), (4, 0), (0, 2), (4, 2) the order 0, 1, 3, 2 goes
    // round the rectangle, while the order as written would cross itself.
    Require(fields_, 3);
    // Four corners are written in a zigzag.
    fields_.HasPoint(3) ? TakePoints({0, 1, 3, 2, 0}) : TakePoints({0, 1, 2, 0});
    const LineAttributes line = UseLine();
    const FillAttributes fill = {line.colour, line.colour, BackgroundMode::kOpaque, FillStyle::kSolid};
    if (!IsShown()) return;
    NoteSent(DxfPass::kFigureCost + points_.size());
    // With $FILLMODE at 0 only the outline is sent.
    pass_.sink.Polygon(points_, {&line, pass_.fill_mode ? &fill : nullptr});
}

void EntityReader::Read3dFaceEntity() {
    Require(fields_, 4);
    // Each bit hides the edge after a corner. One open outline can leave out only a single edge.
    switch (fields_.Int(kFlags)) {
        // The hidden edge runs from corner 0 to corner 1, so the outline starts at 1 and ends at
        // 0. The other cases shift this by one corner each.
        case 1: TakePoints({1, 2, 3, 0}); break;
        case 2: TakePoints({2, 3, 0, 1}); break;
        case 4: TakePoints({3, 0, 1, 2}); break;
        case 8: TakePoints({0, 1, 2, 3}); break;
        // With no bit set, or several, the whole outline is drawn, hidden edges included.
        default: TakePoints({0, 1, 2, 3, 0});
    }
    SendPolyline(UseLine());
}

void EntityReader::ReadPolylineEntity() {
    LineAttributes line = UseLine();
    if (!IsShown()) return;
    // The mean of both widths, times the mean scale. Widths 2 and 4 under scales 2 and 8 give 3 *
    // sqrt(16) = 12.
    line.width = std::abs(fields_.Real(kStartWidth) + fields_.Real(kEndWidth)) / 2 *
                 std::sqrt(std::abs(transform_.Determinant()));
    const bool closed = (fields_.Int(kFlags) & kClosedPolyline) != 0;
    if (closed && points_.size() == 2) {
        // This is how a ring is drawn: as two half circles.
        const DrawingPoint a = points_[0];
        const DrawingPoint b = points_[1];
        // Points (0, 0) and (10, 0) give the centre (5, 0) and the radius 5. They must not be
        // placed yet, since the curve applies the transform itself.
        const DrawingPoint centre = {(a.x + b.x) / 2, (a.y + b.y) / 2};
        return SendCurve(DR_ELLIPSE, {transform_, centre, std::hypot(b.x - a.x, b.y - a.y) / 2}, line);
    }
    if (closed && !points_.empty()) points_.push_back(points_.front());
    PlacePoints();
    SendPolyline(line);
}

TextStyle EntityReader::StyleOfText() const {
    // The file gives the height of the capitals, the record that of the whole character cell.
    constexpr double kCellPerCapital = 1.4;
    // A height of 0 or none counts as 1, which gives a cell of 1.4.
    const double height = fields_.Real(kHeight);
    TextStyle style = {
        .height = (height == 0 ? 1 : height) * kCellPerCapital,
        .angle = fields_.Real(kRotation) * kRadiansPerDegree,
        .face_name = "Arial",
        .pitch_and_family = VARIABLE_PITCH,
        .alignment = AlignmentOf(fields_.Int(kHorizontalJustification), fields_.Int(kVerticalJustification)),
        .fill = {.colour = UseLine().colour},
    };
    if (fields_.Real(kObliqueAngle) > 0) style.style_word |= kItalicTextStyle;
    if (outer_) {
        const DrawingPoint baseline = transform_.OfVector(Direction(style.angle));
        const double stretch = std::hypot(baseline.x, baseline.y);
        style.angle = std::atan2(baseline.y, baseline.x);
        // The determinant is the change in area and the stretch that along the baseline, so their
        // quotient is the change across it. Level text under scales 2 and 3 becomes 6 / 2 = 3
        // times as high. A baseline shrunk to nothing gives height 0 instead of a division by
        // zero.
        style.height *= stretch > 0 ? std::abs(transform_.Determinant()) / stretch : 0;
    }
    return style;
}

void EntityReader::ReadTextEntity() {
    Require(fields_, 1, {kTextValue});
    const bool has_second_point = fields_.Follows(kFirstY + 1, kFirstY);
    has_second_point ? TakePoints({0, 1}) : TakePoints({0});
    const TextStyle style = StyleOfText();
    if (!IsShown()) return;
    const std::string_view text = fields_.Text(kTextValue);
    // Ten characters in a block count 384 + 8 * 10 = 464.
    NoteSent(DxfPass::kTextCost + DxfPass::kCharacterCost * text.size());
    pass_.sink.Text(points_[0], text, style, has_second_point ? std::optional(points_[1]) : std::nullopt);
}

void EntityReader::ReadCircleEntity() {
    Require(fields_, 1, {kRadius});
    SendCurve(DR_ELLIPSE, {transform_, fields_.Point(), fields_.Real(kRadius)}, UseLine());
}

void EntityReader::ReadArcEntity() {
    Require(fields_, 1, {kRadius, kStartAngle, kEndAngle});
    const Curve arc(transform_, fields_.Point(), fields_.Real(kRadius), fields_.Real(kStartAngle),
                    fields_.Real(kEndAngle));
    SendCurve(DR_ARC, arc, UseLine());
}

void EntityReader::ReadInsertEntity() {
    Require(fields_, 1, {kName});
    // A frozen layer here hides the whole block, whatever layers its entities are on.
    if (!IsShown()) return;
    const auto found = pass_.blocks.find(fields_.Name(kName));
    if (found == pass_.blocks.end())
        return pass_.Warn(DXF_BLOCK_NOT_DEFINED, LastLine(), fields_.Name(kName));
    DxfBlock& block = found->second;
    // Not inside itself, nor too deep for the stack.
    if (block.is_open || depth_ == kDeepestInsertion)
        return pass_.Warn(DXF_INSERTION_PASSED_OVER, LastLine());
    // Charged outside of blocks too, so that even empty blocks meet a limit: 2^28 / 16 =
    // 16,777,216 insertions.
    if (!pass_.ReadAgain(DxfPass::kInsertionCost)) EndTooLarge();
    block.is_open = true;
    // Runs on an exception as well. With the flag left set, the next insertion of this block would
    // be taken for one inside itself.
    const platform::ScopeExit close([&block] { block.is_open = false; });
    // The reader of each level is on the heap, or the stack would hold few of them.
    GroupReader block_groups = block.entities;
    // The groups are a copy, so the block's own reader stays at the first entity for the next
    // insertion. The temporary pointer keeps the new reader alive until ReadEntities returns.
    std::unique_ptr<EntityReader>(new EntityReader(*this, block, block_groups))->ReadEntities();
}

}  // namespace varnholt::graphicsimport::dxf
