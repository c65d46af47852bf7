// Inside the toolkit: its dialogs. The dialog hook knows each by its number.
#pragma once

#include "platform/toolkit/toolkit.h"

namespace platform::toolkit {

bool IsSetupDialog(int id);

// False for a dialog or a procedure that the toolkit does not have.
bool RunSetupDialog(Toolkit& toolkit, int id, std::string_view procedure, int help_id);

class CopyProgress {
  public:
    CopyProgress(HWND frame, int billboard);

    // False once the user has pressed Cancel.
    bool Show(std::string_view file, size_t done, size_t total);

  private:
    bool cancelled_ = false;
    OwnedWindow dialog_;
};

}  // namespace platform::toolkit
