// The commands of a Linecast file, from its binary or its text form.
#pragma once

#include <string>

#include "runtime/source.h"
#include "varnholt/import.h"

namespace varnholt::graphicsimport::plot {

enum class Verb {
    kMoveTo,
    kMoveBy,
    kDrawTo,
    kDrawBy,
    kSymbol,
    kSelectPen,
    kSelectSymbolSet,
    kPivot,
    kRotate,
    kScale,
    kTranslate,
    kIgnored,
};

// Only the arguments that the verb takes are set.
struct Command {
    Verb verb = Verb::kIgnored;
    DrawingPoint point;  // Also an offset or a pair of factors.
    double size = 0;
    double angle = 0;  // In degrees.
    int32_t pen = 0;
    std::string text;  // Of a symbol, or the name of a symbol set.

    bool IsDraw() const { return verb == Verb::kDrawTo || verb == Verb::kDrawBy; }
};

// Whether a source is long enough to tell its form.
bool CanOpenPlotSource(const Source& source);

class CommandReader {
  public:
    // Throws the error that the source cannot be opened.
    explicit CommandReader(Source& source);

    // False at the end of the data. Throws the format error.
    bool Read(Command& command) {
        return binary_ ? ReadBinaryPlotRecord(command) : ReadTextPlotRecord(command);
    }

  private:
    bool ReadBinaryPlotRecord(Command& command);
    bool ReadTextPlotRecord(Command& command);

    Source& source_;
    bool binary_;
    int64_t line_ = 0;
};

}  // namespace varnholt::graphicsimport::plot
