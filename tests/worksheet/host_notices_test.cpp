// What a worksheet's window tells the host's frame, and what it answers when asked for help.
#include "platform/kernel/fault_injection.h"
#include "tests/worksheet/shown_worksheet.h"

namespace varnholt::test {
namespace {

using namespace worksheet;
using testing::ElementsAre;
using testing::IsEmpty;

using Notice = std::tuple<int, int64_t, int64_t>;

// Listens in on the frame. The window procedure is static, so what it records is static too and
// outlives a test; the constructor therefore empties both lists.
class HostNotices : public ShownWorksheet {
  protected:
    HostNotices() {
        SubclassWindow(frame, Listen);
        notices.clear();
        changed_blocks.clear();
    }

    static LRESULT Listen(const Message& message) {
        // Changed cells go to a list of their own and never appear among the notices. A null block
        // is recorded as nullopt.
        if (message.id == WKSM_CELLSCHANGED) {
            const auto* block = reinterpret_cast<const MarkRect*>(message.lparam);
            changed_blocks.push_back(block ? std::optional(*block) : std::nullopt);
        } else if (message.id >= WKSM_WNDCREATED && message.id <= WKSM_WNDREASSOCIATED) {
            notices.emplace_back(message.id, message.wparam, message.lparam);
        }
        return DefWindowProc(message);
    }

    // With those that were posted.
    static std::vector<Notice> TakeNotices() {
        Wait(1);
        // The list is emptied as it is returned, so a later call gives only what came since.
        return std::exchange(notices, {});
    }

    static inline std::vector<Notice> notices;
    static inline std::vector<std::optional<MarkRect>> changed_blocks;
};

TEST_F(HostNotices, FollowAWindowsLife) {
    Show();
    // Made after Show, which sets the window and document that it packs into the low and high
    // word.
    const LPARAM both = MAKELONG(window, document);
    EXPECT_THAT(TakeNotices(),
                ElementsAre(Notice(WKSM_WNDCREATED, document, window), Notice(WKSM_WNDACTIVATE, true, both),
                            Notice(WKSM_SETMENU, wks.library().handle(), kWorksheetMenu)));
    SendMessage(window, WM_CLOSE);
    EXPECT_THAT(TakeNotices(),
                ElementsAre(Notice(WKSM_WNDACTIVATE, false, both),
                            Notice(WKSM_WNDDESTROYED, document, window), Notice(WKSM_SETMENU, kCaller, 0)));
}

TEST_F(HostNotices, EncloseDialogsAndMessages) {
    Show();
    TakeNotices();
    Run(IDM_WKS_ALIGNMENT);
    Run(IDM_WKS_UNDO);
    const Notice over(WKSM_MODALID, 0, 0);
    EXPECT_THAT(TakeNotices(), ElementsAre(Notice(WKSM_MODALID, 10176, 0), over,
                                           Notice(WKSM_MODALID, IDS_NOTHING_TO_UNDO, 0), over));
}

TEST_F(HostNotices, NameTheChangedCells) {
    Show("1|2\n3|4");
    PressKey(VK_RIGHT);
    TypeText("5");
    PressKey(VK_RETURN);
    PressKey(VK_SPACE, FCONTROL);
    // The whole column is marked, but the notice names only its rows in use, 0 and 1. The new
    // sheet that follows is reported without a block.
    Run(IDM_WKS_CLEAR);
    host.message_box_answer = IDNO;
    Run(IDM_WKS_NEW);
    EXPECT_THAT(changed_blocks, ElementsAre(MarkRect{1, 0, 1, 0}, MarkRect{1, 0, 1, 1}, std::nullopt));
}

// Lets the first allocation fail, then the second, and so on. The loop ends when a window opens
// with the fault still armed, which means that no allocation was left to fail, or at the first
// failed expectation, so that it cannot run on forever.
TEST_F(HostNotices, PairUpWhicheverAllocationOfANewWindowFails) {
    document = wks.Create();
    bool struck = true;
    for (int64_t successes = 0; struck && !HasFailure(); ++successes) {
        SCOPED_TRACE(successes);
        allocation_fault.FailAfter(successes);
        window = wks->wksCreateWindow(document, nullptr, 0);
        struck = !allocation_fault.IsArmed();
        // Disarmed before the checks, whose own allocations would otherwise set off a fault that
        // is still armed.
        allocation_fault.Disarm();
        // A failed allocation may still leave a window. If there is none, the user must have been
        // told.
        EXPECT_TRUE(window || !host.TakeMessageIds().empty());
        if (window) SendMessage(window, WM_CLOSE);
        // Neither a failed nor a closed window may keep a lock: only the one from creating the
        // document remains.
        EXPECT_EQ(wks.LockCount(document), 1);
        const std::vector<Notice> told = TakeNotices();
        const auto count = [&](int id) {
            return std::ranges::count(told, id, [](auto& n) { return std::get<0>(n); });
        };
        EXPECT_EQ(count(WKSM_WNDCREATED), count(WKSM_WNDDESTROYED));
    }
}

TEST_F(HostNotices, HelpIdsFollowThePointer) {
    Show();
    const auto help_for = [&](HWND child) { return SendMessage(window, WKSM_GETHELPID, child); };
    const std::pair<POINT, uint16_t> places[] = {{At(1, 1), kWksHelpCell},
                                                 {At(1, -1), kWksHelpColumnHeading},
                                                 {At(-1, 1), kWksHelpRowHeading},
                                                 {At(-1, -1), kWksHelpCorner},
                                                 {{0, 0}, kWksHelpReferenceBox}};
    for (const auto& [point, id] : places) {
        // The grid's answer depends on where the pointer was last, so the move must come before
        // the question. The child controls below answer with their own id wherever the pointer is.
        MouseMove(grid, point);
        EXPECT_EQ(help_for(grid), id);
    }
    EXPECT_EQ(help_for(GetDlgItem(grid, kEditLine)), kWksHelpEditLine);
    EXPECT_EQ(help_for(GetDlgItem(grid, kReferenceBox)), kWksHelpReferenceBox);
    EXPECT_EQ(help_for(frame), 0);
    EXPECT_THAT(host.messages, IsEmpty());
}

}  // namespace
}  // namespace varnholt::test
