/*
 * Reads the input as BIFF records and, when asked to pick a sheet, takes the last name.
 */
#include "fuzz/fuzz_target.h"
#include "fuzz/sheetimport/checking_sink.h"
#include "sheetimport/excel/excel_reader.h"

using namespace varnholt::sheetimport;

void FuzzOne(std::string_view input) {
    const SheetPicker pick_last = [](const auto& names) { return names.size() - 1; };
    FuzzReader(input, [&](auto& source, auto& sink) { ReadBiffRecords(source, sink, pick_last); });
}
