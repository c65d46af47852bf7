/*
 * Holds the library's texts and builds the reporter that takes a failure to the calling task. The
 * reporter is made afresh for each report, because the callback depends on which task is running.
 */
#include "imaging/messages.h"

#include "imaging/process.h"

namespace varnholt::imaging {
namespace {

constexpr uint16_t kPluginId = 104;
constexpr uint16_t kFamilyCode = 2;

// The placeholders must match the arguments given to FailWith in number, order and kind. The bad
// entry text, for one, takes the profile path and then the index.
constexpr StringResource kStrings[] = {
    {kInstanceTableFull, "Instance table full"},
    {kOutOfLocalMemory, "Out of local memory"},
    {kOutOfGlobalMemory, "Out of global memory"},
    {kInternalFault, "Internal Error"},
    {kTooManyPoints, "Too many points"},
    {kCannotFind, "Unable to find %s"},
    {kCannotLoad, "Unable to load %s"},
    {kCannotInitialize, "Unable to initialize %s"},
    {kIncompatibleVersion, "Incompatible version of %s"},
    {kNativeIsNotNative, "Native OP is NOT Native"},
    {kNoNativeProcessor, "No native OPs"},
    {kSecondNativeProcessor, "More than 1 native OP"},
    {kBadRegistryEntry, "Bad OP entry in %s: index %d"},
    {kNoFaces, "No Type Manager faces available"},
    {kGlyphFailed, "Character (%d) glyph drawing error.\r\nTypeface: %s"},
    {kCommonDialogFailed, "Common Dialog Error: %x"},
    {kTooManyLineStyles, "Too many line styles"},
    {kInvalidLineStyle, "Invalid line style"},
    {kNullProcessorSlot, "Null OP function called"},
    {kTooManyProcessors, "More than %d Output Processors"},
};

}  // namespace

StringTable ImagingStrings() { return kStrings; }

Reporter CallerReporter() {
    const std::shared_ptr<ImaInstance> instance = FindTaskInstance();
    // The local pointer holds the instance while its callback is read. A task that has no instance
    // yet is served by the callback of the start in progress.
    const MessageCallback callback = instance ? instance->callback : ThisProcess().starting_callback;
    return {callback, kPluginId, kFamilyCode, LibraryInstance(), kShortName, kHelpFile};
}

}  // namespace varnholt::imaging
