/*
 * Carries out the commands for conversion, record listing and formula drawing from start to end
 * without a window. The input's filter decides whether a file is handled as a table or a drawing,
 * and failures leave as exceptions for Client::Attempt to report. Output names are checked before
 * the input is loaded, so a wrong extension costs no work.
 */
#include "host/batch.h"

#include <algorithm>
#include <cstdio>

#include "host/drawing_painter.h"
#include "host/errors.h"
#include "host/filters.h"
#include "host/math_text.h"
#include "host/record_json.h"
#include "host/targets.h"
#include "host/worksheets.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/scope_exit.h"
#include "platform/kernel/text.h"

namespace varnholt::host {
namespace {

void RequireDrawingTarget(const Imaging& imaging, const std::string& output) {
    if (!IsDrawingTarget(imaging, output))
        throw UsageError("a drawing is written to .dxf, .wmf, .clp, .png or .pdf");
}

// The worksheet's save entry chooses the writer by the name, as Save As does in the window.
constexpr std::string_view kTableTargets[] = {"dat", "slk", "txt", "csv"};

void ConvertTable(const Client& client, const std::string& input, const std::string& output) {
    // Lower case first, so that OUT.CSV is accepted like out.csv.
    if (std::ranges::find(kTableTargets, ToLower(ExtensionOf(output))) == std::end(kTableTargets))
        throw UsageError("a table is written to .dat, .slk, .txt or .csv");
    const Worksheets worksheets(client);
    const HWKS document = worksheets->wksLoadFile(GetProgramModule(), {}, input.c_str(), 0);
    // Runs on the way out of a throw as well, and before worksheets is destroyed, whose table it
    // needs.
    const ScopeExit destroy([&] {
        if (document) worksheets->wksDestroy(document);
    });
    // Must come before the general check below: when the sheet asked for is not in the workbook,
    // this throws the message that lists the sheets there are.
    client.CheckSheet();
    // Without a document the save is not tried.
    Require(document && worksheets->wksSaveFile({}, document, output.c_str()) == kSaved);
}

void ConvertDrawing(const Client& client, const Filter& filter, const std::string& input,
                    const std::string& output) {
    const Imaging imaging(client);
    RequireDrawingTarget(imaging, output);
    ExportArtwork(client, imaging, ArtworkOf(LoadDrawing(client, filter, input)), output);
}

void CheckOutput(bool written) {
    if (!written) throw HostError("cannot write to standard output");
}

}  // namespace

void Convert(const Client& client, const std::string& input, const std::string& output) {
    const Filter filter = RequireFilter(client, input);
    filter.family == Filter::kTable ? ConvertTable(client, input, output)
                                    : ConvertDrawing(client, filter, input, output);
}

void PrintRecords(const Client& client, const std::string& input) {
    const Filter filter = RequireFilter(client, input);
    // Generic, because cells and drawing records are different types; each is written as it
    // arrives, not collected.
    const auto print = [](const auto& record) {
        CheckOutput(std::fputs(ToJson(record).Finished().c_str(), stdout) >= 0);
    };
    filter.family == Filter::kTable ? ImportCells(client, filter, input, print)
                                    : ImportDrawing(client, filter, input, print);
    // Output may still sit in the buffer after fputs has succeeded, so a full disk can show up
    // only at this flush.
    CheckOutput(std::fflush(stdout) == 0);
}

void DrawMathText(const Client& client, const std::string& markup, const std::string& output) {
    const Imaging imaging(client);
    RequireDrawingTarget(imaging, output);
    const MathText math_text(client, imaging);
    // The markup comes in as UTF-8 and is converted to the encoding that the libraries work in.
    ExportArtwork(client, imaging, math_text.ArtworkOf(TextFromUtf8(markup)), output);
}

}  // namespace varnholt::host
