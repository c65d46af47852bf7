// KTODXF2: the output processor that writes DXF files.

#include "output/context_table.h"
#include "output/dxf/dxf_context.h"
#include "output/dxf/dxf_strings.h"
#include "output/frame_entries.h"

namespace varnholt::output::dxf {
namespace {

// The descriptor in ThisPlugin gives the host this id and the version text below; the version also
// answers for kVersionNumber in the string table.
constexpr uint16_t kPluginId = 117;
constexpr char kVersion[] = "1.01";

// The ids of the keys are computed, not looked up: the name of switch bit n is string 2002 + n, so
// AllColorsSame at + 3 belongs to 0x08. The seven switch names end at 2008 and the scaling names
// start at 2009, so an eighth switch needs new ids for the scaling.
constexpr StringResource kStrings[] = {
    {kLongName, "AutoCAD DXF"},
    {kShortName, "KTODXF"},
    {kDefaultExtension, "DXF"},
    {kOptionsSection, "Options,KTODXF"},
    {kHelpFile, "KTODXF.HLP"},
    {kVersionNumber, kVersion},
    {kDefaultsKey, kDefaultsOption},
    {kForgetKey, kForgetOption},
    {kFirstSwitchKey, "FormatASCII"},
    {kFirstSwitchKey + 1, "ScalingSourceApp"},
    {kFirstSwitchKey + 2, "SaveScalingInfo"},
    {kFirstSwitchKey + 3, "AllColorsSame"},
    {kFirstSwitchKey + 4, "AllStylesSame"},
    {kFirstSwitchKey + 5, "AllWidthsSame"},
    {kFirstSwitchKey + 6, "AllTextToLines"},
    {kFirstScalingKey, "APPLowerLeftX"},
    {kFirstScalingKey + 1, "APPLowerLeftY"},
    {kFirstScalingKey + 2, "DXFLowerLeftX"},
    {kFirstScalingKey + 3, "DXFLowerLeftY"},
    {kFirstScalingKey + 4, "APPUpperRightX"},
    {kFirstScalingKey + 5, "APPUpperRightY"},
    {kFirstScalingKey + 6, "DXFUpperRightX"},
    {kFirstScalingKey + 7, "DXFUpperRightY"},
    {kEmptyScaling, "Scaling rectangle has no width and/or height"},
    {kUnknownLineStyle, "Unknown line style"},
};

// Declared ahead because KTOCreateFileODC copies the table, while MakeEntries puts the address of
// KTOCreateFileODC into it.
const OpEntryTable& Entries();

ODC KTOCreateFileODC(CallerInstance* instance, const char* file_name, ExportRequest* request,
                     const ImaEntryTable* imaging, OpEntryTable* table) {
    // The lambda dereferences both imaging and table, hence the condition passed along with it.
    // The context keeps a reference to the imaging table, which must therefore stay valid as long
    // as the context does.
    return CreateFileContext(instance, file_name, request, imaging && table, [&] {
        *table = Entries();
        return std::make_shared<DxfContext>(*instance, *imaging);
    });
}

// The argument types are deduced from the slot the function is assigned to, so one template fits
// creation entries of differing signatures. The result is an empty ODC.
template <uint16_t kMessage, typename... Arguments>
ODC RefuseCreation(CallerInstance* instance, Arguments...) {
    // The instance is validated first, since the warning is reported through it.
    if (Guarded([&] { return ValidateInstance(instance); })) ReportWarning(*instance, "dxfinter", kMessage);
    return {};
}

// Serves entries that take an ODC; result and arguments again come from the slot's type. The
// caller is known only through the context, so an ODC without one gets the empty result and no
// warning.
template <uint16_t kMessage, typename Result, typename... Arguments>
Result RefuseEntry(ODC odc, Arguments...) {
    if (const auto context = FindContext(odc)) ReportWarning(context->caller(), "dxfmap", kMessage);
    return {};
}

OpEntryTable MakeEntries() {
    // The shared entries come first and are then overwritten, so a slot not named here keeps the
    // common behaviour.
    OpEntryTable table = FrameEntries();
    table.KTOCreateWindowODC = RefuseCreation<kNoWindowContext>;
    table.KTOCreateBeginPaintODC = RefuseCreation<kNoBeginPaintContext>;
    table.KTOCreateMetafileODC = RefuseCreation<kNoMetafileContext>;
    table.KTOCreatePrinterODC = RefuseCreation<kNoPrinterContext>;
    table.KTOCreateBitmapODC = RefuseCreation<kNoBitmapContext>;
    table.KTOCreateFileODC = KTOCreateFileODC;
    table.KTOGetWindowsDC = RefuseEntry<kNoWindowsDC>;
    table.KTOSetViewport = RefuseEntry<kNoViewport>;
    table.KTOGetViewport = RefuseEntry<kNoViewport>;
    table.KTOLogToDev = RefuseEntry<kNoLogToDev>;
    table.KTODevToLog = RefuseEntry<kNoDevToLog>;
    table.KTONativeText = RefuseTextEntry;
    table.KTOTextEntity = DrawTextEntry;
    return table;
}

const OpEntryTable& Entries() {
    // Built on the first call and kept from then on, so the reference returned stays valid.
    static const OpEntryTable table = MakeEntries();
    return table;
}

}  // namespace
}  // namespace varnholt::output::dxf

namespace varnholt {

const output::SourceModules output::kModules{"dxfinter", "dxfmap", "dxfattr", "dxfgraph"};

const PluginDescriptor& ThisPlugin() {
    using namespace output::dxf;
    // The capability names files alone, in step with the refusals in MakeEntries.
    static const PluginDescriptor plugin{.family = output::kOutputFamily,
                                         .plugin_id = kPluginId,
                                         .capability = OpCapFor(OdcKind::kFile),
                                         .version_text = kVersion,
                                         .entry_table = EntryTableBytes(Entries()),
                                         .strings = kStrings,
                                         .FreePluginInstance = output::AbandonContextsOf};
    return plugin;
}

}  // namespace varnholt
