/*
 * Sorts the argument words into options and operands in one pass, then lets the first operand
 * choose the command. A first operand that names no batch command leaves the command at kWindow,
 * with the operands as the files to show. Wrong usage leaves as a UsageError, whose text is put
 * together here.
 */
#include "host/command_line.h"

#include <algorithm>

#include "host/errors.h"

namespace varnholt::host {
namespace {

struct BatchCommand {
    std::string_view name;
    CommandLine::Command command;
    size_t operand_count;
    const char* operands;
};

// The count leaves out the command's own name, and the last text completes the error message:
// "convert takes IN and OUT".
constexpr BatchCommand kBatchCommands[] = {{"convert", CommandLine::kConvert, 2, "IN and OUT"},
                                           {"records", CommandLine::kRecords, 1, "IN"},
                                           {"text", CommandLine::kText, 2, "MARKUP and OUT"}};

void TakeCommand(CommandLine& line) {
    if (line.operands.empty()) return;
    const auto* batch = std::ranges::find(kBatchCommands, line.operands.front(), &BatchCommand::name);
    if (batch == std::end(kBatchCommands)) return;
    line.command = batch->command;
    // The name goes before the count is compared: `convert a.wk1 b.csv` leaves 2 operands. A file
    // that is itself named `convert` has to be given as `./convert`, even after `--`.
    line.operands.erase(line.operands.begin());
    if (line.operands.size() != batch->operand_count)
        throw UsageError(std::string(batch->name) + " takes " + batch->operands);
}

}  // namespace

const char kUsage[] = R"(Usage:
  tessary [FILE...]          show worksheets and drawings in a window
  tessary convert IN OUT     a table to .dat, .slk, .txt or .csv; a drawing to .dxf, .wmf, .clp, .png
                             or .pdf
  tessary records IN         what the file's filter delivers, one JSON object a line
  tessary text MARKUP OUT    math text, drawn to any of the drawing targets

Options:
  --options K=V,...          the options string for the filter and the output processor
  --sheet NAME               the sheet of a workbook (default: the first)
  --help

Tables:    xls wks wk1 wk3 wk4 slk dat csv txt
Drawings:  dxf lgo plt wmf clp bna ktb bln
Pictures:  tif pcx dcx bmp gif tga png jpg

Saved options are kept in WINDOWS/TESSARY.INI of the package's home ($VARNHOLT_HOME, else varnholt
in the XDG data directory), made from the TESSARY.INI beside the program. The batch commands read them
and leave them as they were.

Exit codes: 0 done, 1 failed, 2 bad usage.
)";

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
    CommandLine line;
    bool takes_options = true;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string word = arguments[i];
        if (!takes_options || !word.starts_with("--")) {
            line.operands.push_back(word);
        } else if (word == "--") {
            takes_options = false;
        } else if (word == "--help") {
            // Help wins at once: later words are not looked at and no operands are counted.
            return {CommandLine::kHelp};
        } else if (word != "--options" && word != "--sheet") {
            throw UsageError("unknown option " + word);
        } else if (++i == arguments.size()) {
            // Steps onto the value, which is taken as it stands, even if it begins with `--`. A
            // repeated option replaces the earlier value.
            throw UsageError(word + " needs a value");
        } else if (word == "--options") {
            line.options = arguments[i];
        } else {
            line.sheet = arguments[i];
        }
    }
    TakeCommand(line);
    return line;
}

}  // namespace varnholt::host
