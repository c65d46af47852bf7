/*
 * Makes the Qt widgets behind the standard control classes, and reads, sets and clicks them by
 * window handle or item id. NewStandardControl picks a maker by class name; the makers of buttons
 * and lists connect Qt's signals to NotifyParent, which passes them on as WM_COMMAND. List boxes
 * and combo boxes share most of their code through the item model that ModelOf finds. Setting a
 * state from code sends no notification, while ClickControl and ClickListItem do send one.
 */
#include "platform/windowing/controls.h"

#include <charconv>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "platform/graphics/drawing_object.h"
#include "platform/graphics/qt_bridge.h"
#include "platform/windowing/window_record.h"

namespace platform {
namespace {

// The low four bits hold one number, not flags: 3 and 9 both contain the bit of BS_DEFPUSHBUTTON,
// so a kind has to be masked out and compared whole.
constexpr uint32_t kButtonKind = 0x0F;

// An item's own bytes, which its shown text may not give back.
constexpr int kBytesRole = Qt::UserRole + 100;

// Plain text is forced because QLabel would otherwise guess, and show a text that looks like HTML
// as markup.
QWidget* NewStatic(Window& window, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(window.style & SS_WRAP);
    label->setAlignment(Qt::AlignVCenter | (window.style & SS_CENTER  ? Qt::AlignHCenter
                                            : window.style & SS_RIGHT ? Qt::AlignRight
                                                                      : Qt::AlignLeft));
    return label;
}

QAbstractButton* NewPushButton(const Window& window, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setDefault((window.style & kButtonKind) == BS_DEFPUSHBUTTON);
    return button;
}

QWidget* NewButton(Window& window, QWidget* parent) {
    QAbstractButton* button = nullptr;
    switch (window.style & kButtonKind) {
        case BS_GROUPBOX: return new QGroupBox(parent);
        case BS_AUTOCHECKBOX: button = new QCheckBox(parent); break;
        case BS_AUTORADIOBUTTON: button = new QRadioButton(parent); break;
        default: button = NewPushButton(window, parent);
    }
    // `clicked` comes from a person or from click(), but not from setChecked(), so CheckDlgButton
    // stays silent. A group box has returned before this, as it is no QAbstractButton.
    QObject::connect(button, &QAbstractButton::clicked,
                     [handle = window.handle] { NotifyParent(handle, BN_CLICKED); });
    return button;
}

// Asks for the size that its template gives it, where Qt's own list asks for 256 by 192 pixels.
class ListBoxWidget final : public QListWidget {
  public:
    using QListWidget::QListWidget;

    // The minimum is what SetSize in the layout code works out from the item's width and height.
    QSize sizeHint() const override { return minimumSize(); }
};

QWidget* NewListBox(Window& window, QWidget* parent) {
    auto* list = new ListBoxWidget(parent);
    list->setUniformItemSizes(true);
    const HWND handle = window.handle;
    QObject::connect(list, &QListWidget::itemSelectionChanged, [=] { NotifyParent(handle, LBN_SELCHANGE); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, [=] { NotifyParent(handle, LBN_DBLCLK); });
    return list;
}

QWidget* NewComboBox(Window& window, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    // `activated` is emitted when a person picks an item, even the current one again, and not when
    // code calls setCurrentIndex().
    QObject::connect(combo, &QComboBox::activated,
                     [handle = window.handle] { NotifyParent(handle, CBN_SELCHANGE); });
    return combo;
}

// The dialog is tested first, since its class is none of those named below. Whatever is left,
// combo boxes and custom classes included, counts as a list box.
uint16_t ColourCodeOf(const Window& control) {
    if (control.dialog) return CTLCOLOR_DLG;
    const std::string& name = control.window_class.name;
    return name == "edit"     ? CTLCOLOR_EDIT
           : name == "static" ? CTLCOLOR_STATIC
           : name == "button" ? CTLCOLOR_BTN
                              : CTLCOLOR_LISTBOX;
}

// Null when the handle is neither kind of list; the callers turn that into -1, 0 or an empty text.
QAbstractItemModel* ModelOf(HWND list) {
    if (const auto* box = WidgetAs<QListWidget>(list)) return box->model();
    const auto* combo = WidgetAs<QComboBox>(list);
    return combo ? combo->model() : nullptr;
}

}  // namespace

// The name must match exactly, in lower case. Null tells the caller that the class is not a
// standard one.
QWidget* NewStandardControl(Window& window, QWidget* parent) {
    constexpr std::pair<std::string_view, QWidget* (*)(Window&, QWidget*)> kClasses[] = {
        {"static", NewStatic},   {"button", NewButton},     {"edit", NewEditControl},
        {"listbox", NewListBox}, {"combobox", NewComboBox}, {"mdiclient", NewMdiClient}};
    for (const auto& [name, make] : kClasses) {
        if (name == window.window_class.name) return make(window, parent);
    }
    return nullptr;
}

// The command's wparam is the control's id; its lparam has the control's handle in the low word
// and the notification code in the high word.
void NotifyParent(HWND control, uint16_t code) {
    SendMessage(GetParent(control), WM_COMMAND, GetDlgCtrlID(control), MAKELONG(control, code));
}

// Asks the receiver for a brush through WM_CTLCOLOR and carries its colour into the widget's
// palette. When the answer names no brush, the palette stays as it was.
void ApplyControlColour(HWND receiver, const Window& control) {
    const uint16_t code = ColourCodeOf(control);
    const auto brush = FindObject<Brush>(
        static_cast<HBRUSH>(SendMessage(receiver, WM_CTLCOLOR, 0, MAKELONG(control.handle, code))));
    if (!brush || !control.widget) return;
    // Qt paints the inside of edit fields and lists with Base and Text, and other widgets with
    // Window and WindowText.
    const bool is_field = code == CTLCOLOR_EDIT || code == CTLCOLOR_LISTBOX;
    QPalette palette = control.widget->palette();
    palette.setColor(is_field ? QPalette::Base : QPalette::Window, ToQColor(brush->description.colour));
    // Only the active and inactive groups get black text, so a disabled control keeps its own
    // greyed colour.
    palette.setColor(QPalette::Active, is_field ? QPalette::Text : QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Inactive, is_field ? QPalette::Text : QPalette::WindowText, Qt::black);
    control.widget->setPalette(palette);
    // A label does not paint its background by itself, so without this the brush's colour would
    // not show.
    control.widget->setAutoFillBackground(code == CTLCOLOR_STATIC);
}

std::optional<int> GetDlgItemInt(HWND dialog, uint16_t id) {
    const std::string text(Trim(GetDlgItemText(dialog, id)));
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must reach the end of the trimmed text: " 12 " gives 12, but "12 pt" stops at the
    // blank and gives nothing. Empty text and numbers too large for an int set `error`.
    return error == std::errc() && *end == '\0' ? std::optional(value) : std::nullopt;
}

void CheckDlgButton(HWND dialog, uint16_t id, bool checked) {
    auto* button = WidgetAs<QAbstractButton>(GetDlgItem(dialog, id));
    if (!button) return;
    // An exclusive group would refuse to have none checked.
    QButtonGroup* group = checked ? nullptr : button->group();
    // The group is exclusive again as soon as the button is cleared, so that the next click
    // excludes as before.
    if (group) group->setExclusive(false);
    button->setChecked(checked);
    if (group) group->setExclusive(true);
}

bool IsDlgButtonChecked(HWND dialog, uint16_t id) {
    const auto* button = WidgetAs<QAbstractButton>(GetDlgItem(dialog, id));
    return button && button->isChecked();
}

void CheckRadioButton(HWND dialog, uint16_t first, uint16_t last, uint16_t checked) {
    // With 10, 12 and 11, this clears 10, checks 11 and clears 12. The counter is an int because a
    // uint16_t could never pass a `last` of 0xFFFF, and the loop would not end.
    for (int id = first; id <= last; ++id) CheckDlgButton(dialog, id, id == checked);
}

int AddListItem(HWND list, std::string_view text) {
    QAbstractItemModel* model = ModelOf(list);
    if (!model) return -1;
    // The count before the insertion is the new item's index: 0 for the first, 3 when there are
    // three already.
    const int index = model->rowCount();
    model->insertRow(index);
    model->setData(model->index(index, 0), ToQString(text), Qt::DisplayRole);
    model->setData(model->index(index, 0), QByteArray(text.data(), std::ssize(text)), kBytesRole);
    return index;
}

int GetListCount(HWND list) {
    const QAbstractItemModel* model = ModelOf(list);
    return model ? model->rowCount() : 0;
}

std::string GetListItemText(HWND list, int index) {
    const QAbstractItemModel* model = ModelOf(list);
    if (!model) return {};
    const QModelIndex item = model->index(index, 0);
    const QVariant bytes = item.data(kBytesRole);
    // Items added by AddListItem give back exactly the bytes they were given; others have only
    // their shown text. An index out of range finds no item and gives an empty text.
    return bytes.isValid() ? bytes.toByteArray().toStdString() : FromQString(item.data().toString());
}

int GetListSelection(HWND list) {
    // The selection is asked for, not the current row, since a row can be current in Qt without
    // being selected.
    if (const auto* box = WidgetAs<QListWidget>(list))
        return box->selectedItems().isEmpty() ? -1 : box->row(box->selectedItems().first());
    const auto* combo = WidgetAs<QComboBox>(list);
    return combo ? combo->currentIndex() : -1;
}

void SetListSelection(HWND list, int index) {
    // Without this, setCurrentRow() would emit itemSelectionChanged and the parent would get
    // LBN_SELCHANGE for a change made by code. ClickListItem counts on the silence, as it sends
    // its own.
    const QSignalBlocker quiet(WidgetAs<QWidget>(list));
    if (auto* box = WidgetAs<QListWidget>(list))
        box->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    if (auto* combo = WidgetAs<QComboBox>(list)) combo->setCurrentIndex(index);
}

// click() emits `clicked`, so BN_CLICKED reaches the parent before this returns. A group box also
// answers false.
bool ClickControl(HWND dialog, uint16_t id) {
    auto* button = WidgetAs<QAbstractButton>(GetDlgItem(dialog, id));
    if (!button || !button->isEnabled()) return false;
    button->click();
    return true;
}

bool ClickListItem(HWND dialog, uint16_t id, int index, bool twice) {
    const HWND list = GetDlgItem(dialog, id);
    if (!IsWindowEnabled(list) || index < 0 || index >= GetListCount(list)) return false;
    SetListSelection(list, index);
    if (auto* combo = WidgetAs<QComboBox>(list)) {
        // Emitted by hand, since setting the index does not do it; the connection made in
        // NewComboBox turns it into CBN_SELCHANGE. `twice` means nothing here.
        Q_EMIT combo->activated(index);
        return true;
    }
    // A double click reports the selection first, so that the parent knows the item when
    // LBN_DBLCLK arrives.
    NotifyParent(list, LBN_SELCHANGE);
    if (twice) NotifyParent(list, LBN_DBLCLK);
    return true;
}

}  // namespace platform
