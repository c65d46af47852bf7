// The library's exports. A message callback may call any of them, so nothing that points into the callers'
// table is used after a report.

#include "mathtext/callers.h"
#include "mathtext/core/layout.h"
#include "mathtext/messages.h"
#include "platform/kernel/text.h"
#include "runtime/boundary.h"

namespace varnholt::mathtext {
namespace {

constexpr char kVersion[] = "1.03";
constexpr char kInterfaceModule[] = "mtxinter";
constexpr char kContextModule[] = "mtxcom";
constexpr char kParserModule[] = "mtxparse";

// Lives from the library's start until its last caller is done.
Callers* callers = nullptr;

// Also answers null once the table itself is gone, after the last caller has left.
const MtxCaller* FindCaller(MtxCallerHandle handle) { return callers ? callers->Find(handle) : nullptr; }

// Reports a failure to the caller, if there is one of that handle.
MtxContext* OpenContext(MtxCallerHandle handle, GDC gdc) {
    if (!callers) return nullptr;
    StringId problem = kInvalidContext;
    // A null answer alone means a bad GDC or handle, and problem stays kInvalidContext; a Failure,
    // as when the table cannot grow, makes it kOutOfMemory.
    MtxContext* context = Guarded([&] { return callers->OpenContext(handle, gdc); },
                                  [&](Failure) -> MtxContext* {
                                      problem = kOutOfMemory;
                                      return nullptr;
                                  });
    if (context) return context;
    if (const MtxCaller* caller = FindCaller(handle))
        ReporterFor(caller->callback).Report(kContextModule, problem, nullptr, kFailingError);
    return nullptr;
}

// Whether a markup fault goes to the callback. Running out of memory is reported either way.
enum class Faults { kReported, kUnreported };

// Hands the text's lines to `set_lines(surface, lines)`, and answers whether they were set.
template <typename SetLines>
bool SetMarkup(const MtxContext& context, GDC gdc, std::string_view text, Faults faults, SetLines set_lines) {
    const Reporter reporter = ReporterFor(context.caller.callback);
    return Guarded(
        [&] {
            const std::variant<Lines, MarkupFault> parsed = ParseMarkup(text, GetLocalTime());
            if (const Lines* lines = std::get_if<Lines>(&parsed))
                return set_lines(Surface(*context.caller.drawing, gdc, context.tab_spacing), *lines);
            if (faults == Faults::kUnreported) return false;
            const auto [kind, position] = std::get<MarkupFault>(parsed);
            const std::string message = DescribeFault(LoadModuleString(kind, ""), text, position);
            return reporter.Report(kParserModule, kind, message.c_str(), kFailingError);
        },
        [&](Failure) { return reporter.Report(kParserModule, kOutOfMemory, nullptr, kFailingError); });
}

// What drawing and measuring share: `set_plain(table, text)` takes a text without markup, and the error text
// in place of one that could not be set.
template <typename SetLines, typename SetPlain>
BOOL SetText(MtxCallerHandle caller, GDC gdc, const char* text, Faults faults, SetLines set_lines,
             SetPlain set_plain) {
    const MtxContext* found = text ? OpenContext(caller, gdc) : nullptr;
    if (!found) return false;
    // The copy matters: a callback run by SetMarkup may close this context or end the caller,
    // which frees what `found` points at, and set_plain still needs the drawing table afterwards.
    const MtxContext context = *found;
    if (IsPlain(text)) return set_plain(*context.caller.drawing, text);
    if (SetMarkup(context, gdc, text, faults, set_lines)) return true;
    // The result is then that of setting the error text, so a caller can get true, and the error
    // text's measures, for a text that has a fault.
    return set_plain(*context.caller.drawing, LoadModuleString(kErrorText, ""));
}

}  // namespace

extern "C" {

BOOL MTX_INFO(MtxInfoBlock* info) {
    if (!info) return false;
    info->granted_version = kMathTextVersion;
    if (info->requested_version != kMathTextVersion) return false;
    if (info->name_flags & kLongNameWanted) SetField(info->name, LoadModuleString(kLongName, ""));
    return true;
}

MtxCallerHandle MTX_INIT(const ClientInitBlock* client, const ImaEntryTable* drawing) {
    if (!callers || !client || !drawing) return {};
    // Only the pointer to the drawing table is kept, so the table must stay valid until MTX_DONE.
    // The client block is not needed after this call.
    const MtxCallerHandle handle = Guarded([&] { return callers->Add({client->callback, drawing}); });
    if (handle != MtxCallerHandle{})
        Guarded([&] { ReporterFor(client->callback).ReportVersion(kInterfaceModule, kVersion, MSG_INFO); });
    return handle;
}

BOOL MTX_DONE(MtxCallerHandle caller) {
    const MtxCaller* found = FindCaller(caller);
    if (!found) return false;
    // Made before Remove, which erases the entry that `found` points at.
    const Reporter reporter = ReporterFor(found->callback);
    const size_t left_open = callers->Remove(caller);
    // With the last caller the table goes too, and MTX_INIT answers 0 until LibMain has made a new
    // one.
    if (callers->First() == MtxCallerHandle{}) delete std::exchange(callers, nullptr);
    // The callback may call back into the library, so the reports wait until the tables are
    // settled: one for each context left open.
    for (size_t i = 0; i < left_open; ++i)
        reporter.Report(kContextModule, kContextLeftOpen, nullptr, MSG_INFO);
    return left_open == 0;
}

// The GDC alone decides, so the handle is ignored, and false means there was no context.
BOOL MTX_CLOSECONTEXT(MtxCallerHandle /*caller*/, GDC gdc) { return callers && callers->CloseContext(gdc); }

BOOL MTX_TEXTOUT(MtxCallerHandle caller, GDC gdc, const WorldPoint2D* at, const char* text,
                 const TextBounds* bounds) {
    if (!at) return false;
    // No bounds and all-zero bounds mean the same: LayoutText measures the block first, and faults
    // are reported. With other bounds both are left out.
    const TextBounds known = bounds ? *bounds : TextBounds{};
    return SetText(
        caller, gdc, text, known == TextBounds{} ? Faults::kReported : Faults::kUnreported,
        [&](const Surface& surface, const Lines& lines) { return LayoutText(surface, lines, *at, known); },
        [&](const ImaEntryTable& ima, const char* plain) { return ima.IMADrawText(gdc, at, plain); });
}

BOOL MTX_GETTEXTBOUNDS(MtxCallerHandle caller, GDC gdc, const char* text, TextBounds* bounds) {
    if (!bounds) return false;
    // MeasureBounds writes the bounds only when every line could be measured; otherwise the box of
    // the error text is asked for in their place.
    return SetText(
        caller, gdc, text, Faults::kUnreported,
        [&](const Surface& surface, const Lines& lines) { return MeasureBounds(surface, lines, *bounds); },
        [&](const ImaEntryTable& ima, const char* plain) {
            return ima.IMAGetTextBounds(gdc, plain, bounds);
        });
}

BOOL MTX_GETTEXTEXTENT(MtxCallerHandle caller, GDC gdc, const char* text, TextExtent* extent) {
    if (!extent) return false;
    return SetText(
        caller, gdc, text, Faults::kReported,
        [&](const Surface& surface, const Lines& lines) { return MeasureExtent(surface, lines, *extent); },
        [&](const ImaEntryTable& ima, const char* plain) {
            return ima.IMAGetTextExtent(gdc, plain, extent);
        });
}

BOOL MTX_SETTABSTOPS(MtxCallerHandle caller, GDC gdc, int16_t count, const float* stops) {
    MtxContext* context = OpenContext(caller, gdc);
    // One stop sets the distance between all tabs: 4 with an average character width of 7 puts
    // them 28 apart. Any other count, or no array, goes back to 10.
    if (context) context->tab_spacing = count == 1 && stops ? stops[0] : kDefaultTabSpacing;
    return context != nullptr;
}

// Second names for the same functions. The alias attribute takes the symbol name, which is the
// plain one because of extern "C".
[[gnu::alias("MTX_INFO")]] MtxInfoEntry KFMTXINFO;
[[gnu::alias("MTX_INIT")]] MtxInitEntry KHMTXCALLERINIT;
[[gnu::alias("MTX_DONE")]] MtxDoneEntry KFMTXCALLERDONE;
[[gnu::alias("MTX_CLOSECONTEXT")]] MtxCloseContextEntry KFMTXCLOSECONTEXT;
[[gnu::alias("MTX_TEXTOUT")]] MtxTextOutEntry KFMTXTEXTOUT;
[[gnu::alias("MTX_GETTEXTBOUNDS")]] MtxGetTextBoundsEntry KFMTXGETTEXTBOUNDS;
[[gnu::alias("MTX_GETTEXTEXTENT")]] MtxGetTextExtentEntry KFMTXGETTEXTEXTENT;
[[gnu::alias("MTX_SETTABSTOPS")]] MtxSetTabStopsEntry KFMTXSETTABSTOPS;

}  // extern "C"

}  // namespace varnholt::mathtext

using namespace varnholt;
using namespace varnholt::mathtext;

BOOL LibMain(HINSTANCE instance) {
    return Guarded([&] {
        StartModule(instance, {MessageStrings(), KeywordStrings()});
        // Without protected mode there is no table, and the false answer makes Windows refuse the
        // library.
        if (IsProtectedMode()) callers = new Callers;
        return callers != nullptr;
    });
}

// Ends the callers still registered, so that their open contexts are reported as by MTX_DONE.
// MTX_DONE deletes the table with the last caller, so the loop looks at the pointer each time; the
// delete below serves older Windows and a table that never had a caller.
BOOL WEP() {
    // Before Windows 3.10 an exit call may not call into another module.
    if (WindowsVersion() >= kWindows310) {
        while (callers && callers->First() != MtxCallerHandle{}) MTX_DONE(callers->First());
    }
    delete std::exchange(callers, nullptr);
    return true;
}
