// The worksheet library as a host has it: loaded, and with one caller registered.
#pragma once

#include <string>

#include "tests/support/test_host.h"
#include "varnholt/worksheet.h"

namespace varnholt::test {

inline constexpr HINSTANCE kCaller{7000};
inline constexpr char kApplicationName[] = "Test Host";

class LoadedWorksheet {
  public:
    // Without windows it is a caller that only converts files. Throws when the library does not start.
    explicit LoadedWorksheet(const TestHost& host, HWND frame = {}, HWND mdi_client = {});

    const WksEntryTable* operator->() const { return &table_; }
    const Library& library() const { return library_; }
    const WksInitRequest& request() const { return request_; }

    // Registers another caller.
    bool Init(WksInitRequest request) const;

    // Cells are written as text: rows are separated by line feeds and columns by bars. What starts like a
    // number is one, and a cell without text is left alone.
    void Fill(HWKS document, std::string_view cells, int32_t first_row = 0, int32_t first_column = 0) const;
    HWKS Create(std::string_view cells = {}) const;

    // The cells from A1 on in that form, as their columns show them.
    std::string Dump(HWKS document) const;

    UsedExtents Extents(HWKS document) const;
    std::string FileName(HWKS document) const;
    int LockCount(HWKS document) const;

  private:
    Library library_;
    WksInitRequest request_;
    WksEntryTable table_{};
};

}  // namespace varnholt::test
