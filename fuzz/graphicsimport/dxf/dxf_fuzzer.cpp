/*
 * Checks the format and reads the drawing from one source, so a check that throws keeps the input
 * from ReadDxf.
 */
#include "fuzz/fuzz_target.h"
#include "fuzz/graphicsimport/checking_sink.h"
#include "graphicsimport/dxf/dxf_reader.h"

void FuzzOne(std::string_view input) {
    using namespace varnholt::graphicsimport;
    FuzzReader(input, [](varnholt::Source& source, DrawingSink& sink) {
        // Made inside the callback, so that no table entry outlives its input.
        dxf::DxfTables tables;
        dxf::CheckDxfFormat(source);
        dxf::ReadDxf(source, sink, tables, dxf::BuiltInColours());
    });
}
