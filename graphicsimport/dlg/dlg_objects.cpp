/*
 * Walks the reference tables and sends the elements that the settings choose to a DrawingSink,
 * between one Begin and one End. ObjectSender tests each element against the flags and the
 * selection, reads its coordinates from the file's text only then, and thins and converts them on
 * the way. Areas are put together from the lines they list, as polygons or as separate curves. Its
 * buffers are reused, so what one object left in them is gone with the next.
 */
#include "graphicsimport/dlg/dlg_objects.h"

#include "graphicsimport/dlg/vertex_reduction.h"
#include "runtime/import/extents.h"

namespace varnholt::graphicsimport::dlg {
namespace {

// Takes the file's coordinates into those of the projection chosen.
class Converter {
  public:
    // Only latitude and longitude need constants. For the other projections `constants_` stays
    // empty and points pass through unchanged.
    Converter(const AlbersParameters& parameters, Projection projection) {
        if (projection != Projection::kLatLong) return;
        constants_ = AlbersSetup(parameters);
        if (!constants_) throw ImportError("dlgimp.c", KTI_BAD_FORMAT);
    }

    void ConvertDlgPoints(std::span<DrawingPoint> points) const {
        if (constants_) AlbersInverse(*constants_, points);
    }

    DrawingPoint Converted(DrawingPoint point) const {
        ConvertDlgPoints({&point, 1});
        return point;
    }

  private:
    std::optional<AlbersConstants> constants_;
};

// Sends one element per call, by its index in the tables. It keeps references to the tables, the
// settings and the sink, which have to outlive it.
class ObjectSender {
  public:
    ObjectSender(const DlgTables& tables, const DlgSettings& settings, DrawingSink& sink)
        : tables_(tables),
          settings_(settings),
          sink_(sink),
          converter_(tables.parameters, settings.projection) {}

    void SendNode(size_t index) {
        const DlgNodeRef& node = tables_.nodes[index];
        // The table builder refuses nodes and lines whose ids don't count up from 1, so the id
        // follows from the index. Areas carry their own.
        const int32_t id = index + 1;
        if (!settings_.all_nodes && !(settings_.free_nodes && node.is_free)) return;
        if (settings_.selection.InSelection(id)) SendDlgPoint(id, node.point);
    }

    void SendLine(size_t index) {
        const DlgLineRef& line = tables_.lines[index];
        const int32_t id = index + 1;
        if (!settings_.all_lines && !(settings_.free_lines && line.is_free)) return;
        // Unlike nodes, lines and areas are also selected by their attribute pairs.
        if (settings_.selection.InSelection(id, tables_.PairsIn(line.pairs))) SendDlgPolyline(id);
    }

    void SendArea(size_t index) {
        const DlgAreaRef& area = tables_.areas[index];
        if (!settings_.selection.InSelection(area.id, tables_.PairsIn(area.pairs))) return;
        // An area that lists at most one entry is sent as its label point, not as a polygon.
        if (area.lines.size() <= 1) return SendDlgPoint(area.id, area.label_point);
        // Fills `list_`, from which both ways of sending the area work.
        ReadLineList(area);
        if (settings_.areas_to_curves) return SendBoundaryLines();
        SendDlgPolygon(area);
    }

  private:
    Traits Named(char prefix, int32_t id) {
        if (!settings_.synthesize) return {};
        name_ = prefix + std::to_string(id);
        return {.primary_id = name_};
    }

    // Here and below, a line's id is negative when the line is to run backwards.
    const DlgLineRef& LineOf(int32_t id) const {
        // Line -7 is at index 6. An id of 0 wraps round to the greatest size_t, so the range check
        // below refuses it too.
        const size_t index = std::abs(id) - 1;
        if (index >= tables_.lines.size()) throw ImportError("dlgimp.c", KTI_BAD_FORMAT);
        return tables_.lines[index];
    }

    // Answers a reference to `line_`, which the next call overwrites, so a caller has to use or
    // copy the points before it asks for another line.
    const std::vector<DrawingPoint>& ReadLineCoordinates(int32_t id) {
        const CoordinateList& coordinates = LineOf(id).coordinates;
        // AssembleAreaRing takes the front of the line and steps back from its end, so a line
        // needs a point.
        if (coordinates.size() == 0) throw ImportError("dlgio.c", KTI_BAD_FORMAT);
        line_.resize(coordinates.size());
        for (size_t i = 0; i < line_.size(); ++i) line_[i] = PointAt(coordinates[i], 0);
        // Thinning works on the file's own coordinates, before they turn into degrees. It also
        // comes before the reversal, so a line between two areas is thinned from the same end for
        // both.
        if (settings_.thin_auto) {
            ReduceVerticesAuto(line_);
        } else {
            ReduceVerticesByAngle(line_, settings_.deviation);
        }
        converter_.ConvertDlgPoints(line_);
        if (id < 0) std::ranges::reverse(line_);
        return line_;
    }

    // A list that goes along the file's lines more than there and back is refused, or a small file could ask
    // for any amount of memory.
    void ReadLineList(const DlgAreaRef& area) {
        list_.clear();
        size_t coordinate_count = 0;
        for (size_t i = 0; i < area.lines.size(); ++i) {
            const int32_t id = list_.emplace_back(TextToLong(area.lines[i]));
            // Zeros only separate rings. For the other ids, LineOf also checks that the line
            // exists.
            if (id != 0) coordinate_count += LineOf(id).coordinates.size();
        }
        // With 500 coordinates in all the file's lines, a list may add up to 1000.
        if (coordinate_count > 2 * tables_.coordinate_count) throw ImportError("dlgimp.c", KTI_BAD_FORMAT);
    }

    void SendDlgPoint(int32_t id, DrawingPoint point) {
        sink_.Point(converter_.Converted(point), Named('P', id));
    }

    // A line that runs backwards keeps the name of the line itself.
    void SendDlgPolyline(int32_t id) { sink_.Polyline(ReadLineCoordinates(id), Named('L', std::abs(id))); }

    void SendBoundaryLines() {
        for (const int32_t id : list_) {
            if (id == 0) continue;
            // Stricter than AssembleAreaRing, which reports such a line and leaves the ring empty.
            // Here the exception ends the pass, after the lines before it have been sent.
            if (LineOf(id).is_free) throw ImportStopped(KTI_BAD_FORMAT);
            SendDlgPolyline(id);
        }
    }

    // The list gives the rings as runs of lines between zeros. A ring that it leaves out is empty, and a run
    // beyond the area's rings is no part of it.
    void SendDlgPolygon(const DlgAreaRef& area) {
        vertices_.clear();
        ring_sizes_.clear();
        const auto is_line = [](int32_t id) { return id != 0; };
        // With two rings, the list 3 -4 0 7 gives the runs 3 -4 and 7. Zeros at the front or in a
        // row are skipped and make no ring of their own.
        for (auto start = std::ranges::find_if(list_, is_line);
             start != list_.end() && ring_sizes_.size() < area.rings;) {
            const auto end = std::find(start, list_.end(), 0);
            ring_sizes_.push_back(AssembleAreaRing({start, end}));
            start = std::find_if(end, list_.end(), is_line);
        }
        // Adds a size of 0 for each ring that the list left out, so the count matches the area's.
        ring_sizes_.resize(area.rings);
        Traits traits = Named('A', area.id);
        traits.label_point = converter_.Converted(area.label_point);
        sink_.Polygon(vertices_, ring_sizes_, traits);
    }

    // Answers the vertices added. A ring along a line that bounds nothing is reported and stays empty.
    size_t AssembleAreaRing(std::span<const int32_t> ids) {
        // Tested before any vertex is added, so a refused ring leaves `vertices_` as it was. The 0
        // still takes the ring's place among the sizes.
        if (std::ranges::any_of(ids, [&](int32_t id) { return LineOf(id).is_free; })) {
            sink_.Report("dlgimp.c", KTI_INCONSISTENT, 0, kFailingError);
            return 0;
        }
        const size_t start = vertices_.size();
        std::optional<DrawingPoint> first;
        for (const int32_t id : ids) {
            const std::vector<DrawingPoint>& line = ReadLineCoordinates(id);
            // Copied out, because the next line read replaces the points.
            first = first.value_or(line.front());
            // A line's last vertex is the next one's first.
            vertices_.insert(vertices_.end(), line.begin(), line.end() - 1);
        }
        // Closes the ring: lines A B C and C D A give A B C D and then A again, 5 vertices. A run
        // holds at least one line, so `first` is set.
        vertices_.push_back(*first);
        return vertices_.size() - start;
    }

    const DlgTables& tables_;
    const DlgSettings& settings_;
    DrawingSink& sink_;
    Converter converter_;

    // Kept from one object to the next, for their memory.
    std::string name_;
    std::vector<int32_t> list_;
    std::vector<DrawingPoint> line_;
    // The rings of one area, end to end. `ring_sizes_` says where each stops.
    std::vector<DrawingPoint> vertices_;
    std::vector<uint32_t> ring_sizes_;
};

}  // namespace

ExtentRect ExtentsOf(const DlgTables& tables, Projection projection) {
    const Converter converter(tables.parameters, projection);
    ExtentRect extents = InitExtents();
    // Takes in all nodes, whatever the settings choose to send.
    for (const DlgNodeRef& node : tables.nodes) AddExtentsPoint(extents, converter.Converted(node.point));
    return extents;
}

void ProcessDlgObjects(const DlgTables& tables, const DlgSettings& settings, DrawingSink& sink,
                       const StageProgress& progress) {
    // Made before Begin, so parameters that don't allow the projection throw before the sink is
    // given anything.
    ObjectSender sender(tables, settings, sink);
    const auto run = [&](Stage stage, size_t count, void (ObjectSender::*send)(size_t)) {
        progress(stage, 0, count);
        for (size_t i = 0; i < count; ++i) {
            // Told before the object is sent, so when `progress` throws, that object isn't.
            progress(stage, i + 1, count);
            (sender.*send)(i);
        }
    };
    // The cast needs AlbersParameters to stay exactly eight doubles, and their order is the order
    // in the record.
    sink.Begin({.projection = settings.projection,
                .parameters = std::bit_cast<std::array<double, 8>>(tables.parameters),
                .extents = ExtentsOf(tables, settings.projection)});
    run(Stage::kNodes, tables.nodes.size(), &ObjectSender::SendNode);
    run(Stage::kLines, tables.lines.size(), &ObjectSender::SendLine);
    // Without `all_areas` this stage isn't even announced, while nodes and lines are always walked
    // and tested one by one.
    if (settings.all_areas) run(Stage::kAreas, tables.areas.size(), &ObjectSender::SendArea);
    sink.End();
}

}  // namespace varnholt::graphicsimport::dlg
