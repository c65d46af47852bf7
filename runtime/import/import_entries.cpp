/*
 * Implements the entries by which a host starts an import, and builds the plugin descriptor from
 * the filter's own. ImportFile and ImportData check their arguments and meet in StartImport, which
 * makes the ImportContext and has RunImport go through options, status dialog, check and read.
 * RunImport leaves early by throwing, and Attempt turns that into the result the host gets.
 * Failures before a context exists go through Fail.
 */
#include "runtime/import/import_entries.h"

#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "platform/windowing/input.h"
#include "runtime/boundary.h"
#include "runtime/controls/palette.h"
#include "runtime/import/import_filter.h"
#include "runtime/locator.h"

namespace varnholt {
namespace {

const ImportFamily& Family() { return ThisFilter().family; }

// For failures without an ImportContext: no file name is added, and the id is both message and
// result.
ImportResult Fail(const CallerInstance& instance, ReportSite site, uint16_t string_id) {
    ReportMessage(instance, site, string_id, nullptr, kFailingError);
    return string_id;
}

// A source that fails the check is reported just when the family has a wrong_format id. The reason
// is reduced to false here, so RunImport has to ask cancelled() again.
bool PassesCheck(ImportContext& context, Importer& importer) {
    return context.Attempt([&] {
        if (importer.Check(context.SourceOpen())) return;
        if (Family().wrong_format != 0) throw ImportError(ThisFilter().source_module, Family().wrong_format);
        throw ImportStopped(IMPR_WRONGTYPE);
    }) == IMPR_DONE;
}

// The options that the step writes back replace the profile once, at its end.
bool ReadOptions(Importer& importer) {
    const ProfileBatch batch;
    return importer.ReadOptions();
}

void RunImport(ImportContext& context) {
    const std::unique_ptr<Importer> importer = ThisFilter().SetupImport(context);
    // The options come first, before the import changes the cursor or disables the owner.
    if (!ReadOptions(*importer)) throw ImportStopped(IMPR_OPTIONSCANCELLED);

    std::optional<WaitCursor> hourglass;
    if (context.HasFlag(IMPF_WAITCURSOR)) hourglass.emplace();
    if (context.HasFlag(IMPF_STATUS) && !context.ShowStatusDialog()) {
        context.ReportImportError(ThisFilter().source_module, Family().no_status, 0, MSG_WARNING);
    }
    // Goes through the context so that its destructor knows to enable the owner again.
    if (context.HasFlag(IMPF_DISABLEOWNER)) context.EnableHostWindow(false);

    // PassesCheck has already reported what needed a message, so this throws ImportStopped, which
    // adds no second one.
    if (context.HasFlag(IMPF_CHECK) && !PassesCheck(context, *importer)) {
        throw ImportStopped(context.cancelled() ? IMPR_CANCELLED : IMPR_WRONGTYPE);
    }
    if (context.HasFlag(IMPF_READ)) importer->Read(context.SourceOpen());
}

// Attempt lets no exception out, so the outer Guarded is there for the context's constructor,
// which copies strings and can run out of memory.
ImportResult StartImport(const CallerInstance& instance, const ImportRequest& request,
                         std::optional<std::string_view> image) {
    return Guarded(
        [&] {
            ImportContext context(instance, request, image);
            return context.Attempt([&] { RunImport(context); });
        },
        [&](Failure) { return Fail(instance, ThisFilter().source_module, Family().no_memory); });
}

ImportResult ImportFile(CallerInstance* instance, const ImportRequest* request) {
    // First, because Fail needs an instance to report with; a bad one gets a bare result.
    if (!ValidateInstance(instance)) return IMPR_BADINSTANCE;
    if (!request || !request->callbacks)
        return Fail(*instance, Family().null_file_request, Family().bad_parameter);
    // An unreadable file is answered without a message, before a context or dialog exists.
    if (!Guarded([&] { return IsReadableFile(TextOrEmpty(request->file_name)); })) return IMPR_CANTOPEN;
    return StartImport(*instance, *request, std::nullopt);
}

ImportResult ImportData(CallerInstance* instance, const ImportRequest* request, const char* image,
                        uint32_t size) {
    if (!ValidateInstance(instance)) return IMPR_BADINSTANCE;
    if (!request || !request->callbacks)
        return Fail(*instance, Family().null_data_request, Family().bad_parameter);
    // A null image makes the context turn to the request's file instead; an image of size 0 still
    // counts as an image.
    return StartImport(*instance, *request,
                       image ? std::optional(std::string_view(image, size)) : std::nullopt);
}

BOOL DefOutputCallback(const void* /*record*/, uintptr_t /*host_data*/) { return true; }

HWND SetStatusText(ImportContext* address, const char* text) {
    ImportContext* context = ImportContext::Find(address);
    return context ? context->SetStatusText(TextOrEmpty(text)) : HWND{};
}

BOOL DefDialogInit(HWND /*dialog*/, ImportContext* /*context*/) { return true; }

// The names and keys that follow from the filter's descriptor, and then its own strings.
std::vector<StringResource> FilterStrings() {
    const ImportFilter& filter = ThisFilter();
    // Static because the resources keep c_str() pointers into these two strings: a short name ABC
    // gives "Options,ABC" and "ABC.HLP".
    static const std::string section = std::string("Options,") + filter.short_name;
    static const std::string help_file = std::string(filter.short_name) + ".HLP";
    std::vector<StringResource> strings = {{kMakerString, kMakerSection},
                                           {kDirectoryKeyString, kDirectoryKey},
                                           {kLongNameString, filter.long_name},
                                           {kShortNameString, filter.short_name},
                                           {kExtensionString, filter.extension},
                                           {kCreditsString, filter.credits},
                                           {kOptionsSectionString, section.c_str()},
                                           {kHelpFileString, help_file.c_str()},
                                           {kVersionWordString, "Version "},
                                           {kVersionString, filter.version_text},
                                           {kAboutItemString, "&About..."},
                                           {kLineWordString, " Line "}};
    // Only the shared strings are shifted; the filter's own are appended afterwards and keep their
    // ids.
    for (StringResource& string : strings) string.id += Family().first_string;
    strings.insert(strings.end(), filter.strings.begin(), filter.strings.end());
    return strings;
}

bool InitPluginLibrary() { return !ThisFilter().has_palette || RegisterPaletteClass(LibraryInstance()); }

}  // namespace

HostCallbackTable CommonImportEntries(PluginInfoEntry* info_export) {
    return {CreateCallerInstance, DestroyCallerInstance, info_export,   ImportFile,
            ImportData,           DefOutputCallback,     SetStatusText, DefDialogInit};
}

const PluginDescriptor& ThisPlugin() {
    const ImportFilter& filter = ThisFilter();
    // Static like the plugin below, so that the list lives as long as the descriptor made from it.
    static const std::vector<StringResource> strings = FilterStrings();
    static const PluginDescriptor plugin{
        filter.family.plugin,        filter.plugin_id, filter.capability, filter.version_text,
        filter.family.entry_table(), strings,          InitPluginLibrary};
    return plugin;
}

}  // namespace varnholt
