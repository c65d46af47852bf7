// Drawing records as lines of text, so that a test is an input and its expected dump.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "graphicsimport/drawing_sink.h"

namespace varnholt::test {

using Lines = std::vector<std::string>;

// Numbers have seven significant digits, boxes are left, top, right and bottom, and colours are RRGGBB.
//
//     begin projection=1 parameters=(1 2 0 0 0 0 0 0) extents=[0 5 5 0]     each part only when it is set
//     point 1,2 id="a" id2="b" blanking=1
//     polyline 0,0 1,0
//     polygon (0,0 1,0 0,1 0,0) (...) label=1,1
//     text 1,2 "abc" height=1.4 angle=0.5 second=3,4                        the last two only when set
//     arc [-1 1 1 -1] 1,0 0,1
//     bitmap [0 4 2 0] 2x4x8
std::string DumpRecord(const DrawingRecord& record);

// What DumpRecord leaves out; after a line's colour and a fill's style, each part only when it is set.
//
//     line=FF0000 style=-1 width=0.5 dashes=(1 2) fill=00FF00 style=1 on=FFFFFF pattern=8x8x1
//     face="Arial" word=104 pitch=2 ratio=1 align=102 fill=000000 style=1
std::string DumpAttributes(const DrawingRecord& record);

// The dumps between those of the begin and the end record.
Lines ObjectsOf(const Lines& records);

// Runs a reader, and answers the result that the import would have.
ImportResult ResultOfReading(const std::function<void()>& read, int64_t* error_line = nullptr);

// Keeps what a reader sends, the begin and end records included, and the ids of what it reports.
class DumpingSink : public graphicsimport::DrawingSink {
  public:
    bool Report(ReportSite, uint16_t string_id, int64_t, uint16_t, std::string_view argument) override {
        reports.push_back(string_id);
        report_arguments.emplace_back(argument);
        return true;
    }

    Lines Objects() const { return ObjectsOf(records); }

    Lines records;
    Lines attributes;  // One for each record.
    std::vector<uint16_t> reports;
    Lines report_arguments;  // One for each report.

  private:
    void Send(DrawingRecord& record) override {
        records.push_back(DumpRecord(record));
        attributes.push_back(DumpAttributes(record));
    }
};

}  // namespace varnholt::test
