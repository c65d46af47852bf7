/*
 * Builds the DialogItem trees that describe dialogs, without creating any window. Controls all
 * pass through Control, and containers carry their children in `items`. The layout code later
 * walks the finished tree in order.
 */
#include "platform/windowing/dialog_template.h"

namespace platform {
namespace {

// In dialog units, and only a least width: a longer text widens the button.
constexpr int kButtonWidth = 44;

DialogItem Container(DialogItem::Kind kind, std::vector<DialogItem> items) {
    return {.kind = kind, .items = std::move(items)};
}

DialogItem ButtonOf(uint32_t kind, uint16_t id, int width, std::string text) {
    // Every kind of button gets WS_TABSTOP, which puts it in the tab order and lets it take the
    // mnemonic of a label before it.
    return Control("button", id, width, 0, kind | WS_TABSTOP, std::move(text));
}

}  // namespace

DialogItem Control(std::string class_name, uint16_t id, int width, int height, uint32_t style,
                   std::string text) {
    // The values follow the order of DialogItem's fields, so a field added in their midst would
    // shift them.
    return {DialogItem::kControl, std::move(class_name), id, std::move(text), style, width, height};
}

// It has no WS_TABSTOP, so it is passed over in the tab order and its mnemonic can go to the next
// control.
DialogItem Label(std::string text) { return Static(kNoId, std::move(text)); }

DialogItem Static(uint16_t id, std::string text, int width, uint32_t style) {
    return Control("static", id, width, 0, style, std::move(text));
}

DialogItem Edit(uint16_t id, int width, uint32_t style) {
    return Control("edit", id, width, 0, style | WS_BORDER | WS_TABSTOP);
}

DialogItem Button(uint16_t id, std::string text) {
    return ButtonOf(BS_PUSHBUTTON, id, kButtonWidth, std::move(text));
}

DialogItem DefaultButton(uint16_t id, std::string text) {
    return ButtonOf(BS_DEFPUSHBUTTON, id, kButtonWidth, std::move(text));
}

DialogItem CheckBox(uint16_t id, std::string text) {
    // Width 0 leaves the size to the text.
    return ButtonOf(BS_AUTOCHECKBOX, id, 0, std::move(text));
}

DialogItem RadioButton(uint16_t id, std::string text) {
    return ButtonOf(BS_AUTORADIOBUTTON, id, 0, std::move(text));
}

DialogItem ListBox(uint16_t id, int width, int height) {
    return Control("listbox", id, width, height, WS_TABSTOP);
}

DialogItem Row(std::vector<DialogItem> items) { return Container(DialogItem::kRow, std::move(items)); }

DialogItem Column(std::vector<DialogItem> items) { return Container(DialogItem::kColumn, std::move(items)); }

DialogItem Grid(int columns, std::vector<DialogItem> items) {
    return {.kind = DialogItem::kGrid, .columns = columns, .items = std::move(items)};
}

DialogItem Group(std::string title, std::vector<DialogItem> items, uint16_t id) {
    // A group is both a control and a container: the class and style make the titled frame, and
    // the items are laid out inside it. The three zeros are width, height and columns.
    return {DialogItem::kGroup, "button", id, std::move(title), BS_GROUPBOX, 0, 0, 0, std::move(items)};
}

DialogItem Stretch() { return Container(DialogItem::kStretch, {}); }

DialogItem ButtonRow(std::vector<DialogItem> buttons) {
    // A stretch in front pushes the buttons to the right: OK and Cancel become stretch, OK,
    // Cancel.
    buttons.insert(buttons.begin(), Stretch());
    return Row(std::move(buttons));
}

DialogItem ButtonColumn(std::vector<DialogItem> buttons) {
    // Here the stretch comes last and pushes the buttons up.
    buttons.push_back(Stretch());
    return Column(std::move(buttons));
}

}  // namespace platform
