/*
 * Runs one modal dialog in two forms, for a colour alone or for a colour with a line style, and
 * draws the sample line that shows the result. Both editing callbacks go through EditLine, which
 * works on a copy: Show fills the controls from it, Take reads them back on OK, and the caller's
 * attributes change only once the dialog has ended with IDOK.
 */
#include "host/attribute_dialogs.h"

#include "platform/graphics/drawing.h"
#include "platform/kernel/modules.h"
#include "platform/windowing/input.h"
#include "runtime/boundary.h"
#include "runtime/controls/dialog_helpers.h"

namespace varnholt::host {
namespace {

// The style buttons follow each other as the line patterns do, from the solid one.
enum : uint16_t { kRed = 100, kGreen, kBlue, kSolid = 110, kLastStyle = 115 };

// Show and Take both walk this table, so its order also decides which of several bad values is
// pointed out first.
constexpr std::pair<uint16_t, uint8_t BgrColour::*> kChannels[] = {
    {kRed, &BgrColour::red}, {kGreen, &BgrColour::green}, {kBlue, &BgrColour::blue}};

DialogTemplate LayoutOf(bool with_style) {
    std::vector<DialogItem> groups = {
        Group("Color (0 to 255)", {Grid(2, {Label("&Red:"), Edit(kRed, 30), Label("&Green:"),
                                            Edit(kGreen, 30), Label("&Blue:"), Edit(kBlue, 30)})})};
    if (with_style) {
        std::vector<DialogItem> styles;
        // The ids come from the position in this list, 110 for the first to 115 for the last. Take
        // casts id - kSolid to a LinePattern, so the names must stay in the order of that
        // enumeration.
        for (const char* name : {"&Solid", "&Dash", "D&ot", "D&ash dot", "Dash dot do&t", "&None"})
            styles.push_back(RadioButton(kSolid + styles.size(), name));
        groups.push_back(Group("Style", std::move(styles)));
    }
    return {
        with_style ? "LINEDLG" : "COLORDLG", with_style ? "Line Attributes" : "Color",
        Column({Row(std::move(groups)), ButtonRow({DefaultButton(IDOK, "OK"), Button(IDCANCEL, "Cancel")})})};
}

void Show(HWND dialog, const LineAttributes& line) {
    for (const auto& [id, channel] : kChannels) SetDlgItemInt(dialog, id, line.colour.*channel);
    CheckRadioButton(dialog, kSolid, kLastStyle, kSolid + static_cast<int>(line.style));
    PlaceWindow(GetParent(dialog), dialog);
}

bool Take(HWND dialog, LineAttributes& line) {
    for (const auto& [id, channel] : kChannels) {
        // Text that is not a number becomes -1 and is turned down by the same range check as 256.
        const int value = GetDlgItemInt(dialog, id).value_or(-1);
        if (!std::in_range<uint8_t>(value)) {
            MessageBeep(MB_ICONEXCLAMATION);
            SetFocus(GetDlgItem(dialog, id));
            SelectEditText(GetFocus());
            return false;
        }
        // Channels before a bad one are already stored when Take fails. That does no harm to the
        // caller's line, as EditLine passes its working copy.
        line.colour.*channel = value;
    }
    // The colour dialog has no style buttons, so there the style stays as it was.
    for (uint16_t id = kSolid; id <= kLastStyle; ++id) {
        if (IsDlgButtonChecked(dialog, id)) line.style = static_cast<LinePattern>(id - kSolid);
    }
    return true;
}

bool EditLine(HWND owner, LineAttributes& line, bool with_style) {
    LineAttributes edited = line;
    const auto procedure = [&](const Message& message) -> LRESULT {
        if (message.id == WM_INITDIALOG) Show(message.window, edited);
        // When Take turns a value down, EndDialog is not reached and the dialog stays open for
        // another try.
        if (message.id == WM_COMMAND && message.wparam == IDOK && Take(message.window, edited))
            EndDialog(message.window, IDOK);
        if (message.id == WM_COMMAND && message.wparam == IDCANCEL) EndDialog(message.window, IDCANCEL);
        // True for WM_INITDIALOG lets the dialog manager set the first focus; for other messages
        // false leaves the default handling in place.
        return message.id == WM_INITDIALOG;
    };
    if (Guarded([&] { return DialogBox(GetProgramModule(), LayoutOf(with_style), owner, procedure); }) !=
        IDOK)
        return false;
    line = edited;
    return true;
}

}  // namespace

BOOL ColorDialog(HWND owner, BgrColour* colour) {
    // Only the colour is given; the style keeps its default and is not handed back. After a cancel
    // the line still has the old colour, so the write below changes nothing.
    LineAttributes line{*colour};
    const bool changed = EditLine(owner, line, false);
    *colour = line.colour;
    return changed;
}

BOOL LineAttributeDialog(HWND owner, LineAttributes* attributes) {
    return EditLine(owner, *attributes, true);
}

BOOL DrawLineSample(uint16_t code, HWND /*window*/, HDC dc, const RECT* rect,
                    const LineAttributes* attributes) {
    constexpr int kInset = 4;
    if (code != kLineSampleDraw) return true;
    // GDI has no pen style for a custom pattern, so the sample shows it dashed. The other patterns
    // serve directly as pen style numbers.
    const LinePattern style =
        attributes->style == LinePattern::kCustom ? LinePattern::kDash : attributes->style;
    const GdiObject pen(CreatePenIndirect({static_cast<int16_t>(style), 0, ColorRefOf(attributes->colour)}));
    // Declared after the pen and so destroyed first: a GDI pen must not be deleted while it is
    // selected into a device context.
    const SelectedObject selected(dc, pen.get());
    const int y = (rect->top + rect->bottom) / 2;
    const POINT ends[] = {{rect->left + kInset, y}, {rect->right - kInset, y}};
    return Polyline(dc, ends);
}

}  // namespace varnholt::host
