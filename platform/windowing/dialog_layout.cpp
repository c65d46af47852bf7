/*
 * Turns the tree of items in a dialog template into nested Qt layouts and creates a window for
 * each control on the way. BuildLayout runs a LayoutBuilder for one dialog: Build walks a
 * container and calls itself for nested ones, while BuildControl makes the controls and collects
 * tab stops and labels. The tab order is set last, when all widgets exist. A control that cannot
 * be made is skipped and remembered, and the whole layout is then refused at the end.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/graphics/qt_bridge.h"
#include "platform/windowing/dialog_frame.h"

namespace platform {
namespace {

QSize PixelsOf(int width, int height) {
    const QFontMetrics metrics(QApplication::font());
    return {MulDiv(width, metrics.horizontalAdvance('8'), 4), MulDiv(height, metrics.height(), 8)};
}

class LayoutBuilder {
  public:
    explicit LayoutBuilder(Window& dialog) : dialog_(dialog) {}

    bool failed() const { return failed_; }

    // Exactly one of `grid` and `box` is set. Rows run to the right; columns and groups run down.
    QLayout* Build(const DialogItem& container) {
        auto* grid = container.kind == DialogItem::kGrid ? new QGridLayout : nullptr;
        auto* box = grid ? nullptr
                         : new QBoxLayout(container.kind == DialogItem::kRow ? QBoxLayout::LeftToRight
                                                                             : QBoxLayout::TopToBottom);
        // Belongs to this container alone, so radio buttons in two different rows do not exclude
        // each other.
        QButtonGroup* radio_group = nullptr;
        for (int i = 0; const DialogItem& item : container.items) {
            // In a grid of 3 columns, item 4 lands in row 1, column 1. The lower bound of 1 avoids
            // dividing by zero for rows and columns, which leave `columns` at 0.
            const auto [row, column] = std::div(i++, std::max(container.columns, 1));
            if (item.kind == DialogItem::kStretch) {
                if (box) box->addStretch(1);
            } else if (item.kind != DialogItem::kControl && item.kind != DialogItem::kGroup) {
                box ? box->addLayout(Build(item)) : grid->addLayout(Build(item), row, column);
            } else if (QWidget* widget = BuildControl(item, radio_group)) {
                box ? box->addWidget(widget) : grid->addWidget(widget, row, column);
            }
        }
        return box ? static_cast<QLayout*>(box) : grid;
    }

    // Putting widgets into groups has shuffled Qt's own order.
    void SetTabOrder() const {
        for (size_t i = 1; i < tab_stops_.size(); ++i) QWidget::setTabOrder(tab_stops_[i - 1], tab_stops_[i]);
    }

  private:
    QWidget* BuildControl(const DialogItem& item, QButtonGroup*& radio_group) {
        const HWND control =
            CreateWindow({dialog_.instance, item.class_name, item.text, item.style | WS_CHILD | WS_VISIBLE,
                          std::nullopt, dialog_.handle, item.id});
        QWidget* widget = WidgetAs<QWidget>(control);
        // The rest of the tree is still built; the flag makes BuildLayout answer null.
        if (!widget) {
            failed_ = true;
            return nullptr;
        }
        SetSize(*widget, item, FindWindow(control)->canvas != nullptr);
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            // The dialog's widget owns the group, since a button group does not belong to its
            // buttons.
            if (!radio_group) radio_group = new QButtonGroup(dialog_.widget);
            radio_group->addButton(radio);
        }
        if (item.style & WS_TABSTOP) AddTabStop(*FindWindow(control)->Client());
        // A label shows a mnemonic only once it has a control to lead to.
        if (auto* label = qobject_cast<QLabel*>(widget);
            label && item.text.find('&') != std::string::npos && !(item.style & SS_NOPREFIX)) {
            // The dialog stands in until AddTabStop meets the next control, and stays the buddy if
            // none follows.
            label->setBuddy(dialog_.widget);
            waiting_label_ = label;
        }
        if (item.kind == DialogItem::kGroup) {
            // The cast holds because Build makes a grid only for kGrid. The stretch keeps the
            // items at the top of a frame that is taller than they are.
            auto* inside = static_cast<QBoxLayout*>(Build(item));
            inside->addStretch(0);
            widget->setLayout(inside);
        }
        return widget;
    }

    static void SetSize(QWidget& widget, const DialogItem& item, bool is_custom) {
        const QSize size = PixelsOf(item.width, item.height);
        if (is_custom) {
            widget.setMinimumSize(size);
            // A custom control of 100 by 20 units may grow sideways, as 100 > 40; one of 40 by 20
            // stays fixed.
            widget.setSizePolicy(item.width > item.height * 2 ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                                 QSizePolicy::Fixed);
        } else if (qobject_cast<QLineEdit*>(&widget)) {
            widget.setMinimumWidth(size.width());
        } else if (qobject_cast<QAbstractButton*>(&widget)) {
            // Check boxes and radio buttons come with width 0 and get the width of their text
            // here.
            widget.setMinimumWidth(std::max(size.width(), widget.sizeHint().width()));
        } else if (size.width() > 0) {
            widget.setMinimumSize(size);
        }
    }

    void AddTabStop(QWidget& widget) {
        // The exchange clears the label, so only the first tab stop after it becomes its buddy.
        if (waiting_label_) std::exchange(waiting_label_, nullptr)->setBuddy(&widget);
        tab_stops_.push_back(&widget);
    }

    Window& dialog_;
    QLabel* waiting_label_ = nullptr;
    std::vector<QWidget*> tab_stops_;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<QLayout> BuildLayout(Window& dialog, const DialogItem& item) {
    LayoutBuilder builder(dialog);
    // The extra column is needed because Build creates a container's items, not the container
    // itself: a lone control or group would otherwise never be made.
    std::unique_ptr<QLayout> layout(builder.Build(Column({item})));
    builder.SetTabOrder();
    return builder.failed() ? nullptr : std::move(layout);
}

// Both corners are converted as points. For a handle that is no window the rectangle comes back
// unchanged, still in dialog units.
RECT MapDialogRect(HWND dialog, const RECT& rect) {
    if (!IsWindow(dialog)) return rect;
    const QSize first = PixelsOf(rect.left, rect.top);
    const QSize second = PixelsOf(rect.right, rect.bottom);
    return {first.width(), first.height(), second.width(), second.height()};
}

}  // namespace platform
