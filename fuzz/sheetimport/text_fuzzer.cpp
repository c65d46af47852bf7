#include "fuzz/fuzz_target.h"
#include "fuzz/sheetimport/checking_sink.h"
#include "sheetimport/text/text_reader.h"

using namespace varnholt::sheetimport;

void FuzzOne(std::string_view input) {
    const char delimiter = input.empty() ? '\t' : input.front();
    const QuoteRule quotes = delimiter == ',' ? QuoteRule::kDoubleAtFieldStart : QuoteRule::kEitherAnywhere;
    FuzzReader(input, [&](auto& source, auto& sink) { ReadTextCells(source, sink, delimiter, quotes); });
}
