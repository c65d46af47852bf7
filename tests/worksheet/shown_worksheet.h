// A fixture with one worksheet in a window, worked as a person would.
#pragma once

#include <gmock/gmock.h>

#include "platform/windowing/painting.h"
#include "tests/support/desktop.h"
#include "tests/worksheet/loaded_worksheet.h"
#include "worksheet/window/grid_view.h"
#include "worksheet/window/strings.h"

namespace varnholt::test {

class ShownWorksheet : public testing::Test {
  protected:
    static constexpr uint16_t kGrid = 3080;
    static constexpr uint16_t kEditLine = 3081;
    static constexpr uint16_t kReferenceBox = 3082;

    ShownWorksheet() { MoveWindow(frame, {0, 0, 760, 560}); }

    void Show(std::string_view cells = {}) {
        MoveWindow(client, GetClientRect(frame));
        document = wks.Create(cells);
        window = wks->wksCreateWindow(document, nullptr, kWindowMaximized);
        grid = GetDlgItem(window, kGrid);
    }

    void Run(uint16_t command) const { SendMessage(window, WM_COMMAND, command); }
    std::string Dump() const { return wks.Dump(document); }
    std::string Reference() const { return GetDlgItemText(grid, kReferenceBox); }

    // Runs a command whose dialog is filled in and accepted once, and cancelled if it stays.
    void RunDialog(uint16_t command, const char* name, std::function<void(HWND)> fill = [](HWND) {}) {
        host.OnDialog(name, [fill = std::move(fill)](const Prompt& prompt) {
            if (prompt.attempt > 0) return IDCANCEL;
            fill(prompt.window);
            return IDOK;
        });
        Run(command);
    }

    // The geometry of the grid while it is not scrolled and no width has changed.
    worksheet::GridView View() const {
        const WindowDC dc(grid);
        worksheet::GridView view(
            {.unit = GetTextExtent(dc.get(), "8").cx, .height = GetTextMetrics(dc.get()).height});
        view.Layout({}, {GetClientRect(grid).right, GetClientRect(grid).bottom}, {});
        return view;
    }

    // A point of a cell or heading that is clear of its text, its borders and the active frame.
    POINT At(int32_t column, int32_t row) const {
        const worksheet::GridView view = View();
        return {column < 0 ? 2 : view.ColumnLeft(column) + 20, view.RowTop(row) + 1};
    }

    TestHost host;
    HWND frame = host.Owner();
    HWND client = CreateWindow({.class_name = "mdiclient", .style = WS_CHILD | WS_VISIBLE, .parent = frame});
    LoadedWorksheet wks{host, frame, client};
    HWKS document{};
    HWND window{};
    HWND grid{};
};

}  // namespace varnholt::test
