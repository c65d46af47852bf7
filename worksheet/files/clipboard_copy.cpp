/*
 * Offers a block or statistics on the clipboard and delivers the data on demand. Offer writes
 * everything as SYLK into `store` and announces two formats without data. When the clipboard asks,
 * HandleClipboardMessage has RenderFormat make the wanted format from that store, so later changes
 * to the sheet do not affect what is pasted. The store lasts until the clipboard is emptied.
 */
#include <stdexcept>

#include "platform/windowing/clipboard.h"
#include "platform/windowing/input.h"
#include "runtime/global_block.h"
#include "worksheet/files/clipboard.h"
#include "worksheet/files/sylk_to_text.h"
#include "worksheet/shell/report.h"

namespace varnholt::worksheet {
namespace {

constexpr char kModule[] = "wksclip";
constexpr size_t kLargestStore = 65500;  // With the terminator.
constexpr uint16_t kFormats[] = {CF_SYLK, CF_TEXT};

// What is on offer, until the clipboard is emptied.
struct ClipboardStore {
    std::string sylk;
    bool sylk_rendered = false;
    bool text_rendered = false;
};

std::optional<ClipboardStore> store;

// Thrown from inside the output callback to stop the writer as soon as the limit is reached;
// Gather catches it.
struct StoreFull : std::exception {};

std::optional<std::string> Gather(const std::function<void(TextOutput&)>& write) {
    std::string sylk;
    TextOutput out([&](std::string_view piece, int32_t) {
        // With `>=` the text can reach 65499 characters, which leaves one byte for the terminator.
        if (sylk.size() + piece.size() >= kLargestStore) throw StoreFull();
        sylk += piece;
    });
    try {
        write(out);
    } catch (const StoreFull&) {
        return std::nullopt;
    }
    return sylk;
}

bool Offer(HWND window, const std::function<void(TextOutput&)>& write) {
    const OpenedClipboard clipboard(window);
    if (!clipboard) return ReportError(kModule, IDS_NO_CLIPBOARD);
    // Emptying makes `window` the owner and sends WM_DESTROYCLIPBOARD to the former one. If that
    // is a worksheet window, its handler resets `store`, so the new store may be filled only
    // afterwards.
    EmptyClipboard();
    store.reset();
    std::optional<std::string> sylk = Gather(write);
    if (!sylk) {
        return ReportWksText(kModule, kFailingError,
                             "Block larger than 64k bytes!\r\nCannot be copied to clipboard!");
    }
    store = {std::move(*sylk)};
    // A null handle promises the format; Windows asks the owner for it with WM_RENDERFORMAT when
    // someone wants it.
    for (const uint16_t format : kFormats) SetClipboardData(format, {});
    return true;
}

// Nothing after a report.
std::optional<std::string> RenderedData(uint16_t format) {
    // Needs a filled store, which RenderFormat has checked.
    if (format == CF_SYLK) return store->sylk;
    try {
        std::optional<std::string> text = SylkToText(store->sylk);
        if (!text) ReportError(kModule, IDS_CLIPBOARD_INCOMPATIBLE);
        return text;
    } catch (const std::length_error&) {
        ReportWksText(kModule, kFailingError,
                      "Block too long to be pasted as text!\r\nIt stays on the clipboard as SYLK.");
        return std::nullopt;
    }
}

// Empty after a report.
GlobalBlock Rendered(uint16_t format) {
    bool reported = false;
    GlobalBlock block = Guarded([&] {
        const std::optional<std::string> data = RenderedData(format);
        // Tells a failure that RenderedData has already reported from one of memory, so that the
        // user sees one message and not two.
        reported = !data;
        return data ? GlobalBlock({data->c_str(), data->size() + 1}) : GlobalBlock();
    });
    if (!block && !reported) ReportInsufficientMemory(kModule, "RenderFormat");
    return block;
}

HGLOBAL RenderFormat(uint16_t format) {
    if (!store || (format != CF_SYLK && format != CF_TEXT)) return {};
    // The mark is set before the work, so each format is tried once per store, whether or not it
    // succeeds. Rendering all formats thus skips those already delivered.
    if (std::exchange(format == CF_SYLK ? store->sylk_rendered : store->text_rendered, true)) return {};
    GlobalBlock block = Rendered(format);
    // Once SetClipboardData succeeds the memory belongs to the system and the block must let go of
    // it. If it fails, the block keeps ownership.
    return block && SetClipboardData(format, block.get()) ? block.Release() : HGLOBAL{};
}

}  // namespace

bool CopyToClipboard(HWND window, const WksDoc& document, std::span<const MarkRect> marks) {
    if (marks.empty()) return false;
    if (marks.size() > 1) return ReportError(kModule, IDS_MULTIPLE_BLOCKS);
    return Reported(kModule, [&] {
        const WaitCursor wait;
        // Offer runs the function before it returns, so the document can be captured by reference.
        return Offer(window,
                     [&, block = marks[0]](TextOutput& out) { WriteSylkBlock(document.cells, block, out); });
    });
}

bool CopyStatsToClipboard(HWND window, std::span<const Statistic> statistics, bool with_labels) {
    return !statistics.empty() && Reported(kModule, [&] {
        return Offer(window, [&](TextOutput& out) { WriteSylkStatistics(statistics, with_labels, out); });
    });
}

LRESULT HandleClipboardMessage(const Message& message) {
    // The program that asks has the clipboard open at this point, so it must not be opened here.
    // For WM_RENDERALLFORMATS, sent when the owner is about to go away, the owner has to open it
    // itself.
    if (message.id == WM_RENDERFORMAT) return RenderFormat(message.wparam);
    if (message.id == WM_DESTROYCLIPBOARD) store.reset();
    if (message.id == WM_RENDERALLFORMATS) {
        const OpenedClipboard clipboard(message.window);
        for (const uint16_t format : kFormats) RenderFormat(format);
    }
    return 0;
}

}  // namespace varnholt::worksheet
