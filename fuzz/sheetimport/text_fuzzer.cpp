#include "fuzz/fuzz_target.h"
#include "fuzz/sheetimport/checking_sink.h"
#include "sheetimport/text/text_reader.h"

using namespace varnholt::sheetimport;

// The first character after any byte-order mark is the delimiter too: with a comma, the table is
// comma-separated.
void FuzzOne(std::string_view input) {
    std::string_view unmarked = input;
    if (unmarked.starts_with(platform::kByteOrderMark))
        unmarked.remove_prefix(platform::kByteOrderMark.size());
    const char delimiter = unmarked.empty() ? '\t' : unmarked.front();
    const QuoteRule quotes = delimiter == ',' ? QuoteRule::kDoubleAtFieldStart : QuoteRule::kEitherAnywhere;
    FuzzReader(input, [&](auto& source, auto& sink) { ReadTextCells(source, sink, delimiter, quotes); });
}
