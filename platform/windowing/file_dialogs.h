// The dialogs that ask for files to open or save.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/windowing/dialogs.h"

namespace platform {

// The controls that the dialog's hook procedure, and the dialog hook, can reach. Several names in the edit
// control stand in double quotes.
enum : uint16_t {
    kFileDialogHelp = 1038,
    kFileDialogTypeLabel = 1089,
    kFileDialogTypes = 1136,
    kFileDialogName = 1152,
};

enum : uint32_t {
    OFN_OVERWRITEPROMPT = 0x0002,
    OFN_SHOWHELP = 0x0010,  // Without it the Help button is there but hidden.
    OFN_ALLOWMULTISELECT = 0x0200,
};

struct FileFilter {
    std::string description;
    std::string patterns;  // Separated by semicolons, and matched without regard to case.

    // Whether a pattern is "*." and the extension of the path's file name. "*.*" names no extension.
    bool NamesExtensionOf(std::string_view path) const;

    bool operator==(const FileFilter&) const = default;
};

struct OPENFILENAME {
    HINSTANCE instance{};
    HWND owner{};
    std::string template_name;
    std::string title;
    std::vector<FileFilter> filters;
    // In and out, counted from 1. Out, it is the type whose patterns name the extension of the first file
    // chosen, if one does and the type in the list does not; else the type in the list. A save dialog given
    // such a name shows that type in the list first, as if it had been chosen there, and stays open.
    int filter_index = 1;
    std::string type_label;  // Of the list of types; empty for the platform's own.
    std::string default_extension;
    uint32_t flags = 0;
    DialogItem extra;  // Placed below the dialog's own controls.

    // Gets WM_INITDIALOG, WM_CTLCOLOR, WM_COMMAND and WM_DESTROY, EN_CHANGE of the name's edit control
    // among them. IDOK arrives once the choice has been accepted. An exception is passed on as by DialogBox.
    DLGPROC hook;
    LPARAM parameter = 0;

    // A save dialog asks it of each name, with the type that the name is to be written as, before it asks
    // whether to replace a file. A text that it answers refuses the name with that text, and the dialog stays
    // open.
    std::function<std::string(std::string_view path, int filter_index)> refusal;

    // In: the name to propose, if any. Out: the full paths chosen.
    std::vector<std::string> files;
};

// False when the dialog was cancelled or failed. Files to open must exist, and so must the directory to save
// in; no part of a path to save under holds a control character. The dialogs only choose names: they delete,
// rename and make nothing.
bool GetOpenFileName(OPENFILENAME& request);
bool GetSaveFileName(OPENFILENAME& request);

// Why the latest of those answered false; 0 when it was cancelled.
uint32_t CommDlgExtendedError();

}  // namespace platform
