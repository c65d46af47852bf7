/*
 * Offers the Windows clipboard calls on top of Qt's clipboard, with one Board as the state they
 * share. EmptyClipboard makes the contents this program's; SetClipboardData then stores blocks, or
 * 0 for data that the owner renders when asked, and CloseClipboard hands Qt a LazyData that
 * fetches them on demand. While the contents are not this program's, GetClipboardData copies them
 * from Qt into blocks that live until CloseClipboard. A writer therefore has to open, empty, set
 * and close in that order.
 */
#include "platform/windowing/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/graphics/qt_bridge.h"
#include "platform/kernel/global_memory.h"
#include "platform/windowing/window_record.h"

namespace platform {
namespace {

constexpr char kTextType[] = "text/plain";
// SYLK goes out under each of these and comes in under either: office suites offer it under the second.
constexpr const char* kSylkTypes[] = {"application/x-sylk",
                                      "application/x-openoffice-sylk;windows_formatname=\"Sylk\""};
constexpr uint16_t kFirstRegisteredFormat = 0xC000;

struct Item {
    uint16_t format;
    HGLOBAL data;  // 0 until it is rendered.
};

struct Board {
    bool is_open = false;
    HWND opener{};
    HWND owner{};
    bool is_ours = false;
    // The LazyData that Qt holds and owns. Null while is_ours is set means that the contents still
    // have to be published.
    const QMimeData* published = nullptr;
    std::vector<Item> items;
    std::vector<HGLOBAL> foreign_blocks;
    // Only ever grows, since a format's number comes from its index here: the second type is
    // 0xC001.
    QStringList registered_types;
};

Board& TheBoard() {
    // Never deleted, so it still exists if Qt destroys a LazyData as the program ends.
    static auto* board = new Board;
    return *board;
}

Item* FindItem(uint16_t format) {
    const auto found = std::ranges::find(TheBoard().items, format, &Item::format);
    return found == TheBoard().items.end() ? nullptr : &*found;
}

HGLOBAL Rendered(uint16_t format) {
    if (const Item* item = FindItem(format); item && !item->data)
        SendMessage(TheBoard().owner, WM_RENDERFORMAT, format);
    // Looked up again, because the owner answers through SetClipboardData, which may move the
    // items.
    const Item* item = FindItem(format);
    return item ? item->data : HGLOBAL{};
}

void DropContents() {
    Board& board = TheBoard();
    board.published = nullptr;
    board.is_ours = false;
    // The owner is cleared before the message goes out, so that a nested call cannot tell it
    // twice.
    SendMessage(std::exchange(board.owner, {}), WM_DESTROYCLIPBOARD);
    for (const Item& item : std::exchange(board.items, {})) GlobalFree(item.data);
}

QStringList TypesOf(uint16_t format) {
    if (format == CF_TEXT) return {kTextType};
    if (format == CF_SYLK) return {std::begin(kSylkTypes), std::end(kSylkTypes)};
    return {TheBoard().registered_types.value(format - kFirstRegisteredFormat)};
}

// Registers a type it has not met, so retrieveData checks the type against formats() first.
uint16_t FormatOf(const QString& type) {
    if (type == kTextType) return CF_TEXT;
    if (std::ranges::count(kSylkTypes, type) != 0) return CF_SYLK;
    QStringList& types = TheBoard().registered_types;
    if (!types.contains(type)) types << type;
    return kFirstRegisteredFormat + types.indexOf(type);
}

// Each cell may have come in as 1252 or as UTF-8, so text crosses cell by cell.
template <typename Convert>
std::string ConvertCells(std::string_view text, Convert convert) {
    std::string converted;
    while (!text.empty()) {
        // The separator stays with its cell: "ab\tc" gives "ab\t" and then "c", where size - 1
        // stands in for the separator that the last cell lacks.
        const size_t length = std::min(text.find_first_of("\t\n"), text.size() - 1) + 1;
        converted += convert(text.substr(0, length));
        text.remove_prefix(length);
    }
    return converted;
}

// Renders when another program asks. Qt destroys it when something else is put on the clipboard.
class LazyData final : public QMimeData {
  public:
    ~LazyData() override {
        if (TheBoard().published == this) DropContents();
    }

    QStringList formats() const override {
        QStringList types;
        for (const Item& item : TheBoard().items) types << TypesOf(item.format);
        return types;
    }

  private:
    QVariant retrieveData(const QString& type, QMetaType /*wanted*/) const override {
        if (!formats().contains(type)) return {};
        const std::span<char> block = GlobalLock(Rendered(FormatOf(type)));
        const std::string_view bytes(block.begin(), std::ranges::find(block, '\0'));
        if (type != kTextType) return QByteArray(bytes.data(), std::ssize(bytes));
        return QString::fromStdString(ConvertCells(bytes, TextToUtf8)).replace("\r\n", "\n");
    }
};

const QMimeData* ForeignData() {
    EnsureWindowSystem();
    return QGuiApplication::clipboard()->mimeData();
}

HGLOBAL ReadForeign(uint16_t format) {
    const QMimeData* data = ForeignData();
    const QStringList types = TypesOf(format);
    const auto type =
        std::ranges::find_if(types, [&](const QString& t) { return data && data->hasFormat(t); });
    if (type == types.end()) return {};
    // Line ends are first reduced to \n, or an existing \r\n would become \r\r\n.
    const std::string bytes =
        format == CF_TEXT
            ? ConvertCells(data->text().replace("\r\n", "\n").replace("\n", "\r\n").toStdString(),
                           TextFromUtf8)
            : data->data(*type).toStdString();
    // The extra byte is the closing zero. The board keeps the block and CloseClipboard frees it,
    // so a caller must not.
    return TheBoard().foreign_blocks.emplace_back(GlobalCopy({bytes.c_str(), bytes.size() + 1}));
}

}  // namespace

bool OpenClipboard(HWND window) {
    Board& board = TheBoard();
    if ((board.is_open && board.opener != window) || (window && !IsWindow(window))) return false;
    board.is_open = true;
    board.opener = window;
    return true;
}

bool CloseClipboard() {
    Board& board = TheBoard();
    if (!std::exchange(board.is_open, false)) return false;
    for (const HGLOBAL block : std::exchange(board.foreign_blocks, {})) GlobalFree(block);
    if (board.is_ours && !board.published) {
        EnsureWindowSystem();
        auto* data = new LazyData;
        // Set before setMimeData, which destroys the former LazyData: that one no longer finds
        // itself here and leaves the new items alone.
        board.published = data;
        QGuiApplication::clipboard()->setMimeData(data);
    }
    return true;
}

bool EmptyClipboard() {
    Board& board = TheBoard();
    if (!board.is_open) return false;
    DropContents();
    // Has to follow DropContents, which clears both the owner and is_ours.
    board.owner = board.opener;
    board.is_ours = true;
    return true;
}

bool SetClipboardData(uint16_t format, HGLOBAL data) {
    // The clipboard need not be open: the owner may be answering WM_RENDERFORMAT long after it was
    // closed.
    if (!TheBoard().is_ours) return false;
    if (Item* item = FindItem(format)) {
        // The board owns the stored block and frees it when a different one replaces it.
        if (item->data != data) GlobalFree(std::exchange(item->data, data));
    } else {
        TheBoard().items.push_back({format, data});
    }
    return true;
}

HGLOBAL GetClipboardData(uint16_t format) {
    if (!TheBoard().is_open) return {};
    return TheBoard().is_ours ? Rendered(format) : ReadForeign(format);
}

std::vector<uint16_t> EnumClipboardFormats() {
    std::vector<uint16_t> formats;
    if (TheBoard().is_ours) {
        for (const Item& item : TheBoard().items) formats.push_back(item.format);
    } else if (const QMimeData* data = ForeignData()) {
        for (const QString& type : data->formats()) {
            // Both SYLK types share one number, which is listed once.
            if (std::ranges::count(formats, FormatOf(type)) == 0) formats.push_back(FormatOf(type));
        }
        // SYLK comes before text and text before the rest, which keep the order in which Qt gave
        // them.
        std::ranges::stable_sort(formats, {}, [](uint16_t format) {
            return format == CF_SYLK ? 0 : format == CF_TEXT ? 1 : 2;
        });
    }
    return formats;
}

bool IsClipboardFormatAvailable(uint16_t format) {
    return std::ranges::count(EnumClipboardFormats(), format) != 0;
}

std::string GetClipboardFormatName(uint16_t format) {
    return format < kFirstRegisteredFormat ? std::string() : FromQString(TypesOf(format).front());
}

void ForgetClipboardOwner(HWND dying) {
    Board& board = TheBoard();
    if (board.is_open && board.opener == dying) CloseClipboard();
    if (board.owner != dying) return;
    const auto is_unrendered = [](const Item& item) { return !item.data; };
    if (std::ranges::any_of(board.items, is_unrendered)) SendMessage(dying, WM_RENDERALLFORMATS);
    // Nobody is left to render these. The rendered ones stay, and is_ours with them, so they can
    // still be pasted.
    std::erase_if(board.items, is_unrendered);
    SendMessage(std::exchange(board.owner, {}), WM_DESTROYCLIPBOARD);
}

}  // namespace platform
