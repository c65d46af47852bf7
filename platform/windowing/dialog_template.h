// A dialog is described by what it holds, not by coordinates:
//
//     DialogTemplate{"BITOPTIONSDLG", "Bitmap Import Options",
//                    Column({Row({Label("&Image number:"), Edit(100, 40)}),
//                            ButtonRow({DefaultButton(IDOK, "OK"), Button(IDCANCEL, "Cancel")})})}
//
// The tab order is the order of the items, and a label's mnemonic leads to the control after it. Sizes are
// least sizes, in dialog units: a quarter of a character across and an eighth of a line down.
#pragma once

#include <string>
#include <vector>

#include "platform/windowing/controls.h"

namespace platform {

enum : uint16_t { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// The id of an item that no code refers to.
inline constexpr uint16_t kNoId = 0xFFFF;

struct DialogItem {
    enum Kind { kControl, kRow, kColumn, kGrid, kGroup, kStretch };

    Kind kind = kColumn;
    std::string class_name;
    uint16_t id = kNoId;
    std::string text;
    uint32_t style = 0;
    int width = 0;
    int height = 0;
    int columns = 0;
    std::vector<DialogItem> items;
};

struct DialogTemplate {
    std::string name;  // How the dialog hook knows it: its name, or its number in decimal.
    std::string caption;
    DialogItem content;
    uint32_t style = 0;  // WS_VISIBLE shows a modeless dialog at once; WS_DISABLED creates it disabled.
};

// A control of any class, the module's own included. Give it WS_TABSTOP if it takes the focus.
DialogItem Control(std::string class_name, uint16_t id, int width, int height, uint32_t style = 0,
                   std::string text = {});

DialogItem Label(std::string text);
DialogItem Static(uint16_t id, std::string text = {}, int width = 0, uint32_t style = 0);
DialogItem Edit(uint16_t id, int width, uint32_t style = 0);
DialogItem Button(uint16_t id, std::string text);
DialogItem DefaultButton(uint16_t id, std::string text);
DialogItem CheckBox(uint16_t id, std::string text);
DialogItem RadioButton(uint16_t id, std::string text);
DialogItem ListBox(uint16_t id, int width, int height);

DialogItem Row(std::vector<DialogItem> items);
DialogItem Column(std::vector<DialogItem> items);

// Filled row by row.
DialogItem Grid(int columns, std::vector<DialogItem> items);

// A column in a titled frame.
DialogItem Group(std::string title, std::vector<DialogItem> items, uint16_t id = kNoId);

// Takes up the spare room of a row or column, or one cell of a grid.
DialogItem Stretch();

// Buttons along the bottom right, and down the top right.
DialogItem ButtonRow(std::vector<DialogItem> buttons);
DialogItem ButtonColumn(std::vector<DialogItem> buttons);

}  // namespace platform
