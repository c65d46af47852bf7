/*
 * Moves the colour table and the projection choice between the stored options and DxfOptions. Both
 * directions build their keys from the module's strings, so what one writes the other finds.
 */
#include "graphicsimport/dxf/dxf_options.h"

#include "graphicsimport/colour_option.h"
#include "graphicsimport/dxf/dxf_strings.h"

namespace varnholt::graphicsimport::dxf {
namespace {

// Keys count from 1 and the table from 0: index 0 is stored under Color1.
std::string ColourKey(int index) { return LoadModuleString(kColourKeyString) + std::to_string(index + 1); }

}  // namespace

DxfOptions ReadDxfImportOptions(const ImportContext& context) {
    const Options& stored = context.options();
    DxfOptions options;
    for (int i = 0; i < kColourCount; ++i) {
        const std::string key = ColourKey(i);
        // A key that does not apply is treated like an empty one, and the built-in colour stays.
        const std::string value = stored.Applies(key) ? stored.ReadOption(key) : "";
        if (!value.empty())
            options.colours[i] = ParseColourFields(context, OptionFields(value), "dxfimp.c", DXF_BAD_RGB);
    }
    const char* lat_long_key = LoadModuleString(kLatLongKeyString);
    options.lat_long = stored.Applies(lat_long_key) && stored.ReadOptionInt(lat_long_key, 0) == 1;
    return options;
}

void WriteDxfImportOptions(const Options& stored, const DxfOptions& options) {
    constexpr ColourTable kBuiltIn = BuiltInColours();
    for (int i = 0; i < kColourCount; ++i) {
        // A colour set back to its built-in value has its key removed. The first write that fails
        // ends the loop.
        const bool written =
            options.colours[i] == kBuiltIn[i]
                ? stored.WriteProfileText(ColourKey(i), std::nullopt)
                : stored.WriteProfileText(ColourKey(i), FormatColourFields(options.colours[i]));
        if (!written) break;
    }
    stored.WriteProfileBool(LoadModuleString(kLatLongKeyString), options.lat_long);
}

}  // namespace varnholt::graphicsimport::dxf
