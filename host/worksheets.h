// The worksheet library, with the host registered as its caller.
#pragma once

#include "host/client.h"
#include "varnholt/worksheet.h"

namespace varnholt::host {

class Worksheets {
  public:
    explicit Worksheets(const Client& client, HWND mdi_client = {});
    Worksheets(const Worksheets&) = delete;
    Worksheets& operator=(const Worksheets&) = delete;
    ~Worksheets();

    const WksEntryTable* operator->() const { return &table_; }
    HACCEL accelerators() const { return accelerators_; }

  private:
    Library library_;
    WksEntryTable table_{};
    HACCEL accelerators_{};
};

}  // namespace varnholt::host
