#include "graphicsimport/plot/plot_reader.h"

#include "graphicsimport/plot/plot_commands.h"
#include "graphicsimport/plot/plot_transform.h"

namespace varnholt::graphicsimport::plot {
namespace {

constexpr char kDefaultSymbolSet[] = "DEFAULT.SYM";

DrawingPoint Sum(DrawingPoint a, DrawingPoint b) { return {a.x + b.x, a.y + b.y}; }

class Plotter {
  public:
    Plotter(Source& source, const PlotSetup& setup, DrawingSink& sink)
        : source_(source),
          commands_(source),
          setup_(setup),
          sink_(sink),
          face_(setup.select_symbol_set(kDefaultSymbolSet)) {}

    PlotSummary Play() {
        sink_.Begin({.extents = setup_.summary ? std::optional(setup_.summary->extents) : std::nullopt});
        for (Command command; ReadPlotRecord(command);) Apply(command);
        sink_.End();
        return summary_;
    }

  private:
    // Whatever is not a draw ends the open polyline: another command, the end of the data or a fault. Cancel
    // drops it.
    bool ReadPlotRecord(Command& command) {
        const size_t start = source_.position();
        bool found = false;
        try {
            found = commands_.Read(command);
        } catch (const ImportError&) {
            EndPolyline(start);
            throw;
        }
        if (found && command.IsDraw()) {
            // A long run of draws is worth hearing Cancel in, but not after each of them.
            constexpr uint32_t kDrawsBetweenProgress = 64;
            if (++draws_ % kDrawsBetweenProgress == 0) sink_.Progress();
            return true;
        }
        sink_.Progress();
        EndPolyline(start);
        return found;
    }

    // The record tells the position at which the polyline ended, not that of the command read ahead.
    void EndPolyline(size_t position) {
        if (vertices_.empty()) return;
        const size_t ahead = source_.position();
        source_.Seek(position);
        sink_.Polyline(vertices_, {.line = &setup_.pens[pen_]});
        source_.Seek(ahead);
        vertices_.clear();
    }

    void Apply(const Command& command) {
        switch (command.verb) {
            case Verb::kMoveTo: return MoveTo(command.point);
            case Verb::kMoveBy: return MoveTo(Sum(move_target_, command.point));
            case Verb::kDrawTo: return DrawTo(command.point);
            case Verb::kDrawBy: return DrawTo(Sum(draw_target_, command.point));
            case Verb::kSymbol: return SendSymbol(command);
            case Verb::kSelectPen: return SelectPen(command.pen);
            case Verb::kSelectSymbolSet: face_ = setup_.select_symbol_set(command.text); return;
            case Verb::kPivot: return transform_.SetPivot(command.point);
            case Verb::kRotate: return transform_.Rotate(command.angle);
            case Verb::kScale: return transform_.Scale(command.point);
            case Verb::kTranslate: return transform_.Translate(command.point);
            case Verb::kIgnored: return;
        }
    }

    DrawingPoint Place(DrawingPoint point) {
        const DrawingPoint placed = transform_.Apply(point);
        AddExtentsPoint(summary_.extents, placed);
        return placed;
    }

    void MoveTo(DrawingPoint target) {
        move_target_ = target;
        move_point_ = Place(target);
    }

    // A polyline starts at the latest move, even when the pen has drawn since.
    void DrawTo(DrawingPoint target) {
        draw_target_ = target;
        if (vertices_.empty()) vertices_.push_back(move_point_);
        vertices_.push_back(Place(target));
    }

    // The numbers wrap round, so that 0 is the last pen.
    void SelectPen(uint32_t number) {
        pen_ = (number - 1) % kPenCount;
        summary_.pens_used.set(pen_);
    }

    void SendSymbol(const Command& command) {
        sink_.Text(Place(command.point), command.text,
                   {.height = command.size * face_.em / SymbolFace::kNominalEm,
                    .width_ratio = face_.width_ratio,
                    .angle = transform_.Direction(command.angle),
                    .face_name = face_.name,
                    .style_word = face_.style_word,
                    .pitch_and_family = face_.pitch_and_family,
                    .fill = {.colour = setup_.pens[pen_].colour}});
    }

    Source& source_;
    CommandReader commands_;
    const PlotSetup& setup_;
    DrawingSink& sink_;

    SymbolFace face_;
    size_t pen_ = 0;
    PlotTransform transform_;

    // Relative moves and relative draws each count from their own kind's latest target.
    DrawingPoint move_target_;
    DrawingPoint draw_target_;
    DrawingPoint move_point_;  // Transformed when the move was made.

    std::vector<DrawingPoint> vertices_;
    uint32_t draws_ = 0;
    PlotSummary summary_;
};

}  // namespace

bool CheckPlotFile(Source& source) {
    if (!CanOpenPlotSource(source)) return false;
    CommandReader commands(source);
    for (Command command; commands.Read(command);) {
        if (command.IsDraw() || command.verb == Verb::kSymbol) return true;
    }
    return false;
}

PlotSummary ReadPlotObjects(Source& source, const PlotSetup& setup, DrawingSink& sink) {
    return Plotter(source, setup, sink).Play();
}

}  // namespace varnholt::graphicsimport::plot
