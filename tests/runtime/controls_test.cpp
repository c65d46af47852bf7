/*
 * Tests the gauge and palette controls inside a real dialog, and the placing of that dialog over
 * its owner. The fixture's dialog procedure plays the palette's parent and notes the cells
 * activated and the rectangles it is asked to draw. The tests steer the controls by messages, keys
 * and mouse, and judge them by selection, scroll state and pixels.
 */
#include <gmock/gmock.h>

#include "platform/windowing/painting.h"
#include "runtime/controls/dialog_helpers.h"
#include "runtime/controls/gauge.h"
#include "runtime/controls/palette.h"
#include "tests/support/desktop.h"
#include "tests/support/test_host.h"

namespace varnholt::test {
namespace {

using testing::ElementsAre;

constexpr uint16_t kGauge = 100;
// Serves as a message id too: the palette notifies its parent with a message numbered like the
// control, with the kind of notification in wparam.
constexpr uint16_t kPalette = 101;

class Controls : public testing::Test {
  protected:
    // Both classes have to be registered before the template that names them is turned into a
    // dialog. The palette may notify during creation, when dialog_ is still empty, so the
    // procedure works from the message alone.
    Controls() {
        RegisterGaugeClass(GetProgramModule());
        RegisterPaletteClass(GetProgramModule());
        const DialogTemplate layout{
            "TEST", "", Column({Control(kGaugeClass, kGauge, 100, 12), PaletteControl(kPalette, 4, 5, 20)}),
            WS_VISIBLE};
        dialog_ = OwnedWindow(
            CreateDialog(GetProgramModule(), layout, host_.Owner(), [this](const Message& message) {
                if (message.id == kPalette && message.wparam == PLN_ACTIVATE)
                    activated_.push_back(message.lparam);
                if (message.id == kPalette && message.wparam == PLN_DRAWITEM)
                    drawn_[PaletteDrawItemOf(message).index] = PaletteDrawItemOf(message).rect;
                return message.id == WM_INITDIALOG;
            }));
        palette_ = GetDlgItem(dialog_.get(), kPalette);
    }

    LRESULT Selection() const { return SendMessage(palette_, PLM_GETSEL); }

    TestHost host_;
    std::vector<LPARAM> activated_;
    std::map<int, RECT> drawn_;
    // Declared after the containers its procedure writes to, so it is destroyed before them.
    OwnedWindow dialog_;
    // Borrowed; the window belongs to the dialog.
    HWND palette_;
};

TEST_F(Controls, TheGaugeFillsItsShareOfAnyRange) {
    const HWND gauge = GetDlgItem(dialog_.get(), kGauge);
    const int width = GetClientRect(gauge).Width();
    // Looks at the pixel that lies this share of the width from the left, in row 1.
    const auto is_filled = [&](int percent) {
        return PixelAt(gauge, {width * percent / 100, 1}) == RGB(0, 0, 255);
    };
    EXPECT_FALSE(is_filled(2));
    SendMessage(gauge, GM_SETPOS, 10);
    // 10 and 15 add up to 25 per cent, so the bar has to end between the samples at 23 and 27.
    SendMessage(gauge, GM_DELTAPOS, 15);
    EXPECT_TRUE(is_filled(23) && !is_filled(27));
    // With a range of 0 there is no share to compute, and the gauge counts as full.
    SendMessage(gauge, GM_SETRANGE, 0);
    EXPECT_TRUE(is_filled(98));
    EXPECT_EQ(PixelAt(gauge, {width - 1, 1}), kBlack);
}

TEST_F(Controls, ThePaletteMovesByKeysWithinItsCells) {
    // Four rows of five cells are visible, and 43 cells need nine rows, so the range ends at 8,
    // the last row's index.
    SetUpPalette(palette_, 4, 5, 20, 43);
    EXPECT_EQ(GetScrollRange(palette_, SB_VERT).maximum, 8);
    // A page is 20 cells and keeps the column: 26 would go to 46, past the end, and stops at 41 in
    // the last row. From 29 that row has no cell in the column, so the last cell, 42, is taken.
    // Down from 39 would reach 44 and does nothing.
    const struct {
        int from;
        uint16_t key;
        int to;
    } cases[] = {{7, VK_PRIOR, 2}, {2, VK_PRIOR, 2}, {7, VK_NEXT, 27},  {26, VK_NEXT, 41}, {29, VK_NEXT, 42},
                 {0, VK_LEFT, 0},  {4, VK_RIGHT, 5}, {39, VK_DOWN, 39}, {9, VK_UP, 4}};
    for (const auto& c : cases) {
        SendMessage(palette_, PLM_SETSEL, c.from);
        PressKey(c.key);
        EXPECT_EQ(Selection(), c.to) << c.from << ' ' << c.key;
    }
    SendMessage(palette_, PLM_SETSEL, 42);
    // Cell 42 is in row 8; with four rows visible, the top one is 5.
    EXPECT_EQ(GetScrollPos(palette_, SB_VERT), 5);
    // The selection moves back to the last remaining cell, and three rows fit without scrolling.
    SendMessage(palette_, PLM_SETCOUNT, 12);
    EXPECT_EQ(Selection(), 11);
    EXPECT_EQ(GetScrollRange(palette_, SB_VERT).maximum, 0);
}

TEST_F(Controls, ThePaletteHasItsParentDrawTheCellsThatTheMouseHits) {
    SetUpPalette(palette_, 4, 5, 20, 12);
    // Forces the painting now, as the tests below aim the mouse by the rectangles it leaves in
    // drawn_.
    UpdateWindow(palette_);
    ASSERT_EQ(drawn_.size(), 12U);
    EXPECT_LE(drawn_[4].right, GetClientRect(palette_).right);
    DoubleClick(palette_, {drawn_[7].left + 2, drawn_[7].top + 2});
    // The column of cell 9 and the row of cell 11 meet at 14, which does not exist among 12 cells.
    // The click is ignored and 7 stays selected, so Space activates 7 again.
    DoubleClick(palette_, {drawn_[9].left + 2, drawn_[11].top + 2});
    PressKey(VK_SPACE);
    EXPECT_THAT(activated_, ElementsAre(7, 7));
    EXPECT_EQ(PixelAt(palette_, {drawn_[7].left - 1, drawn_[7].top + 2}), kBlack);

    // A grid of 0 by 0 works as 1 by 1: a page is then a single cell, from 7 to 8.
    SendMessage(palette_, PLM_SETGRID, 0, MAKELONG(0, 0));
    PressKey(VK_NEXT);
    EXPECT_EQ(Selection(), 8);
}

TEST_F(Controls, PlacementCentresAndStaysOnTheScreen) {
    PlaceWindow(host_.Owner(), dialog_.get());
    const RECT placed = GetWindowRect(dialog_.get());
    const RECT client = GetClientRect(host_.Owner());
    const POINT middle = ClientToScreen(host_.Owner(), {client.Width() / 2, client.Height() / 2});
    EXPECT_NEAR(placed.left + placed.Width() / 2, middle.x, 5);
    EXPECT_NEAR(placed.top + placed.Height() / 2, middle.y, 2);
    // Aims far beyond the right and top edges, so the window has to stop at both.
    PlaceWindow(host_.Owner(), dialog_.get(), {9, 1}, {-9, 1});
    EXPECT_EQ(GetWindowRect(dialog_.get()).right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(GetWindowRect(dialog_.get()).top, 0);
}

}  // namespace
}  // namespace varnholt::test
