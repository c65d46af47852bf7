// The DLG-O filter's options, and the keys and controls by which they are known.
#pragma once

#include <string>

#include "graphicsimport/dlg/dlg_objects.h"
#include "runtime/options.h"

namespace varnholt::graphicsimport::dlg {

// The controls of the options dialog.
enum : uint16_t {
    kDefaultsButton = 100,
    kAlbersButton = 105,
    kLatLongButton,
    kNoProjectionButton,
    kSynthesizeBox,
    kMajorEdit = 110,
    kMinorEdit = 112,
    kIdEdit = 114,
    kClearIdButton = 116,
    kClearAttributesButton,
    kDeviationLabel = 120,
    kDeviationEdit,
    kControlledByLabel,
    kThinAutoBox = 131,
    kAllNodesBox = 201,
    kFreeNodesBox,
    kAllAreasBox = 301,
    kAreasToCurvesBox,
    kAllLinesBox = 401,
    kFreeLinesBox,
    kFileInfoButton = 501,
};

// The settings, and the texts from which their ranges and their angle are read.
struct DlgOptions : DlgSettings {
    static constexpr int kLongestText = 79;

    std::string id_text;
    std::string major_text;
    std::string minor_text;
    std::string deviation_text = "0.0";  // In degrees.

    // Reads all four texts. Answers the message for the first range that is malformed, or 0.
    uint16_t ParseTexts();
};

struct FlagOption {
    const char* key;
    uint16_t control;
    bool DlgSettings::* flag;
    bool DlgSettings::* rival = nullptr;  // Cleared when the flag is set.

    void Set(DlgSettings& settings, bool on) const {
        settings.*flag = on;
        if (on && rival) settings.*rival = false;
    }
};

inline constexpr FlagOption kFlagOptions[] = {
    {"AllNodes", kAllNodesBox, &DlgSettings::all_nodes, &DlgSettings::free_nodes},
    {"FreeNodes", kFreeNodesBox, &DlgSettings::free_nodes, &DlgSettings::all_nodes},
    {"AllAreas", kAllAreasBox, &DlgSettings::all_areas},
    {"AreasToCurves", kAreasToCurvesBox, &DlgSettings::areas_to_curves},
    {"AllLines", kAllLinesBox, &DlgSettings::all_lines, &DlgSettings::free_lines},
    {"FreeLines", kFreeLinesBox, &DlgSettings::free_lines, &DlgSettings::all_lines},
    {"Synthesize", kSynthesizeBox, &DlgSettings::synthesize},
    {"ThinAuto", kThinAutoBox, &DlgSettings::thin_auto},
};

struct TextOption {
    const char* key;
    uint16_t control;
    std::string DlgOptions::* text;
};

inline constexpr TextOption kTextOptions[] = {
    {"IDSel", kIdEdit, &DlgOptions::id_text},
    {"MajorSel", kMajorEdit, &DlgOptions::major_text},
    {"MinorSel", kMinorEdit, &DlgOptions::minor_text},
    {"Deviation", kDeviationEdit, &DlgOptions::deviation_text},
};

// In the order of the option's values and of the radio buttons.
inline constexpr Projection kProjections[] = {Projection::kAlbers, Projection::kLatLong, Projection::kNone};

constexpr int IndexOf(Projection projection) {
    return std::ranges::find(kProjections, projection) - std::begin(kProjections);
}

DlgOptions ReadDlgImportOptions(const Options& stored);
void WriteDlgImportOptions(const Options& stored, const DlgOptions& options);

}  // namespace varnholt::graphicsimport::dlg
