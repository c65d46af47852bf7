/*
 * Passes the input straight to the Lotus reader, which takes no settings.
 */
#include "fuzz/fuzz_target.h"
#include "fuzz/sheetimport/checking_sink.h"
#include "sheetimport/lotus/lotus_reader.h"

using namespace varnholt::sheetimport;

void FuzzOne(std::string_view input) { FuzzReader(input, ReadLotusRecords); }
