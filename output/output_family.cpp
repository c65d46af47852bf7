/*
 * Holds the message texts and the family description that output processors share, and turns an
 * OutputError into a message for the caller. ReportError is the way in: it passes failures of a
 * file on to ReportExportFailure, which builds a longer text, and reports the others by their id.
 */
#include "output/output_family.h"

#include "platform/kernel/files.h"
#include "runtime/locator.h"

namespace varnholt::output {
namespace {

// Ids that each processor supplies itself, such as kLongName and kVersionNumber, have no entry
// here.
constexpr StringResource kStrings[] = {
    {kMakerName, kMakerSection},
    {kDirectoryKeyName, kDirectoryKey},
    {kAboutItem, "&About..."},
    {kVersionWord, "Version "},
    {kMissingResource, "Can't load Output Processor resource"},
    {kBadProfile, "Error reading Output Processor profile information"},
    {kOutOfLocalMemory, "Out of local memory"},
    {kOutOfGlobalMemory, "Out of global memory"},
    {kInconsistency, "Internal inconsistency in Output Processor"},
    {kInvalidInstance, "Invalid Output Processor caller instance handle"},
    {kBadParameter, "Output Processor passed bad parameter"},
    {kInvalidContext, "Invalid Output Device Context handle"},
    {kConversionFailed, "Coordinate conversion error"},
    {kCannotCreateContext, "Could not create the Output Device Context"},
    {kUnknownFillPattern, "Unknown fill pattern type"},
    {kNothingPushed, "No pushed ODC to pop"},
    {kCannotOpenFile, "Error opening the export file"},
    {kCannotWriteFile, "Error while writing to export file"},
    {kNoWindowContext, "Output Processor can't create a Window ODC"},
    {kNoBeginPaintContext, "Output Processor can't create a BeginPaint ODC"},
    {kNoMetafileContext, "Output Processor can't create a Metafile ODC"},
    {kNoPrinterContext, "Output Processor can't create a Printer ODC"},
    {kNoBitmapContext, "Output Processor can't create a Bitmap ODC"},
    {kNoWindowsDC, "ODC has no associated Windows DC"},
    {kNoSuchCapability, "Output Processor doesn't support KTOGetOutputCaps"},
    {kNoViewport, "Output Processor doesn't support KTOSet/GetViewport"},
    {kNoLogToDev, "Output Processor doesn't support KTOLogToDev"},
    {kNoDevToLog, "Output Processor doesn't support KTODevToLog"},
    {kCannotShowStatus, "Can't show export status dialog"},
};

}  // namespace

// Constant initialisation makes this usable from other static initialisers, whatever order they
// run in. The names and the options section are string ids, not texts.
constinit const PluginFamily kOutputFamily{
    .interface_version = kOutputProcessorVersion,
    .family_code = kOutputProcessorFamily,
    .long_name = kLongName,
    .short_name = kShortName,
    .help_file = kHelpFile,
    .options_section = kOptionsSection,
    .invalid_instance = kInvalidInstance,
    .common_module = "ktocom",
    .has_gauge = true,
    .strings = kStrings,
};

void ReportError(const CallerInstance& caller, const OutputError& error) {
    // Zero means that no file was involved, so only a nonzero system error takes the longer
    // message.
    if (error.file_error) return ReportExportFailure(caller, error);
    ReportMessage(caller, error.site, error.id, nullptr, kFailingError);
}

void ReportExportFailure(const CallerInstance& caller, const OutputError& cause) {
    // The text grows in up to three parts. A failed write gives "Error while writing to export
    // file", a colon with the system's cause, then "; the export file was not written". A cause
    // without a file error leaves out the middle part.
    std::string text = LoadModuleString(cause.id, "A drawing call failed");
    if (cause.file_error) text += ": " + platform::ErrorText(cause.file_error);
    text += "; the export file was not written";
    ReportMessage(caller, cause.site, cause.id, text.c_str(), kFailingError);
}

// C linkage keeps the exported name unmangled, so it can be looked up by that name.
extern "C" BOOL KTO_INFO(PluginInfoBlock* info, void* table) { return GetPluginInfo(info, table); }

}  // namespace varnholt::output
