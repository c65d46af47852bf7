#include "platform/windowing/menus.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>

#include "platform/graphics/qt_bridge.h"
#include "platform/kernel/handle_table.h"
#include "platform/kernel/modules.h"
#include "platform/windowing/keyboard.h"
#include "platform/windowing/window_record.h"

namespace platform {
namespace {

constexpr char kMenuProperty[] = "Menu";

struct Entry {
    std::string text;
    uint16_t id;
    HMENU popup;
    bool is_grey = false;
};
using Menu = std::vector<Entry>;

struct Accelerators {
    HINSTANCE instance;
    std::vector<ACCEL> keys;
};

struct Registry {
    HandleTable<HMENU, Menu> menus;
    HandleTable<HACCEL, Accelerators> accelerators;
    std::map<std::pair<HINSTANCE, uint16_t>, std::vector<MenuItem>> resources;
};

constinit bool is_registry_made = false;

Registry& TheRegistry() {
    static auto* registry = [] {
        auto* made = new Registry;
        is_registry_made = true;
        return made;
    }();
    return *registry;
}

void OnUnloading(HMODULE module) {
    // Nothing is registered before the registry is made, and unloading, which must not fail, does not make
    // it.
    if (!is_registry_made) return;
    Registry& registry = TheRegistry();
    std::erase_if(registry.resources, [&](const auto& entry) { return entry.first.first == module; });
    registry.accelerators.RemoveIf([&](const Accelerators& table) { return table.instance == module; });
}

// Ends as this layer is unloaded, which is after the last library that uses it.
const UnloadObserver unload_observer(OnUnloading);

std::span<Entry> EntriesOf(HMENU menu) {
    Menu* entries = TheRegistry().menus.Find(menu);
    return entries ? std::span(*entries) : std::span<Entry>();
}

Entry* FindEntry(HMENU menu, uint16_t item, uint16_t flags) {
    const std::span<Entry> entries = EntriesOf(menu);
    if (flags & MF_BYPOSITION) return item < entries.size() ? &entries[item] : nullptr;
    for (Entry& entry : entries) {
        if (Entry* found = entry.popup        ? FindEntry(entry.popup, item, flags)
                           : entry.id == item ? &entry
                                              : nullptr)
            return found;
    }
    return nullptr;
}

void InitPopup(HWND frame, HMENU popup, int position) {
    SendMessage(frame, WM_INITMENUPOPUP, popup, MAKELONG(position, 0));
}

void Fill(QMenu& widget, HWND frame, HMENU menu) {
    widget.clear();
    for (const Entry& entry : EntriesOf(menu)) {
        const QString text = ToQString(entry.text).replace('\b', '\t');
        if (entry.popup) {
            Fill(*widget.addMenu(text), frame, entry.popup);
        } else if (text.isEmpty()) {
            widget.addSeparator();
        } else {
            widget.addAction(text, [frame, id = entry.id] { PostMessage(frame, WM_COMMAND, id); })
                ->setEnabled(!entry.is_grey);
        }
    }
}

void OnAccelerator(HWND frame, uint16_t command) {
    if (!IsWindowEnabled(frame) || !IsServed(frame)) return;
    const auto bar = static_cast<HMENU>(GetProp(frame, kMenuProperty));
    for (int position = 0; const HMENU popup = GetSubMenu(bar, position); ++position) {
        if (!FindEntry(popup, command, MF_BYCOMMAND)) continue;
        InitPopup(frame, popup, position);
        if (GetMenuState(popup, command) == MF_GRAYED) return;
    }
    SendMessage(frame, WM_COMMAND, command);
}

QKeySequence SequenceOf(const ACCEL& accelerator) {
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, accelerator.modifiers & FSHIFT);
    modifiers.setFlag(Qt::ControlModifier, accelerator.modifiers & FCONTROL);
    modifiers.setFlag(Qt::AltModifier, accelerator.modifiers & FALT);
    return QKeyCombination(modifiers, static_cast<Qt::Key>(QtKeyOf(accelerator.key)));
}

}  // namespace

HMENU CreateMenu(const std::vector<MenuItem>& popups) {
    const HMENU menu = TheRegistry().menus.Add(std::make_shared<Menu>());
    AppendMenu(menu, popups);
    return menu;
}

void AppendMenu(HMENU menu, const std::vector<MenuItem>& popups) {
    Menu* entries = TheRegistry().menus.Find(menu);
    if (!entries) return;
    for (const MenuItem& item : popups)
        entries->push_back({item.text, item.id, item.items.empty() ? HMENU{} : CreateMenu(item.items)});
}

void DestroyMenu(HMENU menu) {
    for (const Entry& entry : EntriesOf(menu)) DestroyMenu(entry.popup);
    TheRegistry().menus.Remove(menu);
}

void AddMenuResource(HINSTANCE instance, uint16_t id, std::vector<MenuItem> popups) {
    TheRegistry().resources[{instance, id}] = std::move(popups);
}

HMENU LoadMenu(HINSTANCE instance, uint16_t id) {
    const auto found = TheRegistry().resources.find({instance, id});
    return found == TheRegistry().resources.end() ? HMENU{} : CreateMenu(found->second);
}

void SetMenu(HWND frame, HMENU menu) {
    auto* main_window = WidgetAs<QMainWindow>(frame);
    if (!main_window) return;
    SetProp(frame, kMenuProperty, menu);
    QMenuBar* bar = main_window->menuBar();
    for (const QAction* action : bar->actions()) Bury(action->menu());
    bar->clear();
    // At once, or a document that is maximized next finds no bar for its buttons.
    bar->show();
    for (int position = 0; const Entry& entry : EntriesOf(menu)) {
        QMenu* widget = bar->addMenu(ToQString(entry.text));
        Fill(*widget, frame, entry.popup);
        QObject::connect(widget, &QMenu::aboutToShow, [widget, frame, popup = entry.popup, position] {
            InitPopup(frame, popup, position);
            Fill(*widget, frame, popup);
        });
        ++position;
    }
}

void EnterMenuBar(HWND frame) {
    const auto* main_window = WidgetAs<QMainWindow>(frame);
    if (main_window && GetProp(frame, kMenuProperty))
        main_window->menuBar()->setActiveAction(main_window->menuBar()->actions().value(0));
}

HMENU GetSubMenu(HMENU menu, int position) {
    const Entry* entry = FindEntry(menu, position, MF_BYPOSITION);
    return entry ? entry->popup : HMENU{};
}

void EnableMenuItem(HMENU menu, uint16_t item, uint16_t flags) {
    if (Entry* entry = FindEntry(menu, item, flags)) entry->is_grey = flags & MF_GRAYED;
}

void ModifyMenu(HMENU menu, uint16_t command, std::string_view text) {
    if (Entry* entry = FindEntry(menu, command, MF_BYCOMMAND)) entry->text = text;
}

int GetMenuState(HMENU menu, uint16_t item, uint16_t flags) {
    const Entry* entry = FindEntry(menu, item, flags);
    return !entry ? -1 : entry->is_grey ? MF_GRAYED : MF_ENABLED;
}

std::string GetMenuString(HMENU menu, uint16_t item, uint16_t flags) {
    const Entry* entry = FindEntry(menu, item, flags);
    return entry ? entry->text : std::string();
}

HACCEL CreateAcceleratorTable(HINSTANCE instance, std::span<const ACCEL> accelerators) {
    return TheRegistry().accelerators.Add(
        std::make_shared<Accelerators>(Accelerators{instance, {accelerators.begin(), accelerators.end()}}));
}

void SetAccelerators(HWND frame, HACCEL table) {
    QWidget* widget = WidgetAs<QWidget>(frame);
    if (!widget) return;
    // One of them may be running.
    for (QShortcut* shortcut : widget->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly)) {
        shortcut->setEnabled(false);
        shortcut->deleteLater();
    }
    const Accelerators* accelerators = TheRegistry().accelerators.Find(table);
    if (!accelerators) return;
    for (const ACCEL& key : accelerators->keys) {
        new QShortcut(SequenceOf(key), widget,
                      [frame, command = key.command] { OnAccelerator(frame, command); });
    }
}

}  // namespace platform
