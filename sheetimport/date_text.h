// The text of a serial number, which counts days and has the time of day as its fraction.
#pragma once

#include <optional>
#include <string>

#include "sheetimport/cell_sink.h"
#include "sheetimport/date_format.h"

namespace varnholt::sheetimport {

enum class DateSystem {
    k1900,  // Serial 1 is 1 January 1900, and that year has a 29 February.
    k1904,  // Serial 0 is 1 January 1904.
};

// Nothing when the value has no date, or no time of day, to show.
std::optional<std::string> FormatDateCell(double serial, DateFormat format, DateSystem system);

// Sends the date's text if there is one, else the number.
inline void SendFormattedNumber(CellSink& sink, CellAddress cell, double value, DateFormat format,
                                DateSystem system) {
    if (format) {
        if (const auto text = FormatDateCell(value, format, system)) return sink.SendTextCell(cell, *text);
    }
    sink.SendNumberCell(cell, value);
}

}  // namespace varnholt::sheetimport
