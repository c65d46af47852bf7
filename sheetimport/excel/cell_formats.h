// The way from a cell to its number format: the cell names an XF record, and that names a format. Whatever is
// missing on the way means General.
#pragma once

#include <vector>

#include "sheetimport/date_format.h"

namespace varnholt::sheetimport {

class CellFormats {
  public:
    // A BIFF5 file need not spell out the formats that Excel has built in.
    void DefineBuiltInFormats();

    // BIFF5 gives each format its index; earlier versions count them.
    void DefineFormat(uint16_t index, std::string_view text);
    void AppendFormat(std::string_view text) { formats_.push_back(ParseDateFormat(text)); }

    void AppendXf(uint16_t format_index) { xfs_.push_back(format_index); }

    DateFormat OfIndex(size_t index) const {
        return index < formats_.size() ? formats_[index] : DateFormat();
    }
    DateFormat OfXf(size_t xf) const { return xf < xfs_.size() ? OfIndex(xfs_[xf]) : DateFormat(); }

  private:
    std::vector<DateFormat> formats_;
    std::vector<uint16_t> xfs_;
};

}  // namespace varnholt::sheetimport
