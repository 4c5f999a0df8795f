/*
 * Keeps a QListWidget or QLineEdit over each List and Text control of one window, made by Sync
 * only once the control is shown. Sync pushes the machine's changes (geometry, enabled state,
 * items, selection, text, visibility) into the widgets with their signals blocked. Widget signals
 * and the event filter turn what the user does into closures handed to the queue callback, which
 * later write the control and call the window's input functions. Each Entry holds the last state
 * both sides agreed on, and a change on either side is found by comparing against it.
 */
#include "platform/Widgets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include "core/Input.h"

namespace vn {

namespace {
// The text box accepts at most this many characters; the two codes are the keys handed to
// InputControlKey and InputKeyDown.
constexpr int kNameBoxMax = 20;
constexpr int kEnter = 13, kDelete = 46;

QFont BoxFont() {
    QFont f("Liberation Sans");
    f.setPixelSize(13);  // Arial 9.75 at the window's 96 dpi
    return f;
}
}  // namespace

ControlWidgets::ControlWidgets(QWidget& view, Window& w, WindowHandlers& h,
                               std::function<void(std::function<void()>)> queue)
    : view_(view), w_(w), h_(h), queue_(std::move(queue)) {}

ControlWidgets::~ControlWidgets() {
    // QPointer is null for widgets already destroyed, so only live ones are touched.
    for (auto& [i, e] : entries_)
        if (e.widget) e.widget->removeEventFilter(this);
}

// Maps a filtered object back to its control index by a linear scan; isAncestorOf also matches a
// widget's children such as the list's viewport, and -1 means no entry owns it.
int ControlWidgets::IndexOf(QObject* o) const {
    for (const auto& [i, e] : entries_)
        if (e.widget && (e.widget == o || e.widget->isAncestorOf(qobject_cast<QWidget*>(o)))) return i;
    return -1;
}

// The widget is a child of the view; the agreed state is reset at the end so the next Sync pushes
// the control's items, selection and text into it.
ControlWidgets::Entry& ControlWidgets::Make(int i, Control& c) {
    Entry& e = entries_[i];
    if (c.kind == ControlKind::List) {
        auto* list = new QListWidget(&view_);
        list->setFont(BoxFont());
        list->setFrameShape(QFrame::NoFrame);
        list->setStyleSheet("QListWidget { background: rgb(192,0,192); color: black; }"
                            "QListWidget::item:selected { background: rgb(0,0,128); color: white; }");
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // A click or double-click is the player's; so is a move with the arrow keys,
        // which picks the entry as a click would.
        connect(list, &QListWidget::itemClicked, this, [this, i, list](QListWidgetItem* it) {
            // The row is agreed at once; the queued closure looks the control up by index when it
            // runs instead of holding a reference.
            const int row = list->row(it);
            entries_[i].index = row;
            queue_([this, i, row] {
                Control& c = w_.controls[size_t(i)];
                c.listIndex = row;
                if (h_.click) h_.click(&c);
            });
        });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, i, list](QListWidgetItem* it) {
            const int row = list->row(it);
            entries_[i].index = row;
            queue_([this, i, row] {
                Control& c = w_.controls[size_t(i)];
                c.listIndex = row;
                if (h_.dblClick) h_.dblClick(&c);
            });
        });
        connect(list, &QListWidget::currentRowChanged, this, [this, i](int row) {
            // A row already agreed raises no second InputChange; rows set by Sync arrive with
            // signals blocked and never reach here.
            if (row == entries_[i].index) return;
            entries_[i].index = row;
            queue_([this, i, row] {
                Control& c = w_.controls[size_t(i)];
                c.listIndex = row;
                InputChange(w_, h_, c);
            });
        });
        // Both the list and its viewport are filtered, and IndexOf maps either back to i.
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        e.widget = list;
    } else {
        auto* edit = new QLineEdit(&view_);
        edit->setFont(BoxFont());
        edit->setFrame(false);
        edit->setAlignment(Qt::AlignCenter);
        edit->setMaxLength(kNameBoxMax);
        edit->setStyleSheet("QLineEdit { color: rgb(0,0,128); background: white; border: none; }");
        connect(edit, &QLineEdit::textEdited, this, [this, i](const QString& t) {
            const std::string s = t.toStdString();
            entries_[i].text = s;  // agreed at once, so a repaint before the pump keeps it
            queue_([this, i, s] {
                Control& c = w_.controls[size_t(i)];
                c.caption = s;
                InputChange(w_, h_, c);
            });
        });
        // Enter in a text box reaches the machine as a key on its control, as it does from the
        // list's filter.
        connect(edit, &QLineEdit::returnPressed, this, [this, i] {
            queue_([this, i] { InputControlKey(w_, h_, w_.controls[size_t(i)], kEnter); });
        });
        edit->installEventFilter(this);
        e.widget = edit;
    }
    e.items.clear();
    e.index = -1;
    e.text.clear();
    return e;
}

void ControlWidgets::Sync() {
    for (size_t n = 0; n < w_.controls.size(); ++n) {
        Control& c = w_.controls[n];
        if (c.kind != ControlKind::List && c.kind != ControlKind::Text) continue;
        auto it = entries_.find(int(n));
        const bool shown = w_.Shown(c);
        if (it == entries_.end() || !it->second.widget) {
            // Hidden controls get no widget; a widget destroyed earlier is made again the next
            // time its control shows.
            if (!shown) continue;  // made when first needed
            it = entries_.find(int(n));
            Make(int(n), c);
            it = entries_.find(int(n));
        }
        Entry& e = it->second;
        QWidget* wd = e.widget;
        int x, y;
        w_.AbsPos(c, x, y);
        // Without a placement, design pixels are used as view pixels.
        const QRect r = place_ ? place_(QRect(x, y, c.w, c.h)) : QRect(x, y, c.w, c.h);
        if (wd->geometry() != r) wd->setGeometry(r);
        if (wd->isEnabled() != c.enabled) wd->setEnabled(c.enabled);
        if (auto* list = qobject_cast<QListWidget*>(wd)) {
            // Blocked signals keep the machine's own changes from echoing back as user input.
            const QSignalBlocker quiet(list);
            if (c.items != e.items) {
                list->clear();
                for (const auto& s : c.items) list->addItem(QString::fromStdString(s));
                e.items = c.items;
                // -2 matches no listIndex, so the selection below is always reapplied after the
                // rebuild.
                e.index = -2;  // the selection is set afresh below
            }
            if (c.listIndex != e.index) {
                // An index out of range, such as 5 in a three-item list or -1, leaves no current
                // row; e.index still takes it, so later Syncs do not retry.
                const bool valid = c.listIndex >= 0 && c.listIndex < list->count();
                list->setCurrentRow(valid ? c.listIndex : -1);
                if (!valid) list->clearSelection();
                e.index = c.listIndex;
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(wd)) {
            if (c.caption != e.text) {
                const QSignalBlocker quiet(edit);
                edit->setText(QString::fromStdString(c.caption));
                e.text = c.caption;
            }
        }
        // Visibility is set last, so a widget shown for the first time appears already placed and
        // filled.
        if (wd->isVisible() != shown) wd->setVisible(shown);
    }
}

void ControlWidgets::Focus(Control& c) {
    // Syncing first gives a control that has just been shown its widget before focus is asked for.
    Sync();
    auto it = entries_.find(w_.IndexOf(c));
    if (it != entries_.end() && it->second.widget) it->second.widget->setFocus(Qt::OtherFocusReason);
}

bool ControlWidgets::eventFilter(QObject* o, QEvent* e) {
    const int i = IndexOf(o);
    if (i < 0) return false;
    if (e->type() == QEvent::Enter) {
        // The pointer over a widget is over its control: the panel's hover lights
        // answer it as they answer the pointer anywhere else.
        const Control& c = w_.controls[size_t(i)];
        int x, y;
        w_.AbsPos(c, x, y);
        // The pointer is reported at the control's centre: a 100x20 control at (40,60) gives
        // (90,70).
        x += c.w / 2;
        y += c.h / 2;
        queue_([this, x, y] { InputMouseMove(w_, h_, x, y); });
    } else if (e->type() == QEvent::KeyPress && qobject_cast<QListWidget*>(entries_[i].widget)) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Delete) {
            // Delete in the list is the window's Delete: it deletes the selected game.
            queue_([this] { InputKeyDown(w_, h_, kDelete); });
            // Delete and Enter are consumed so the list does not also act on them; other keys keep
            // the list's own navigation.
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            queue_([this, i] { InputControlKey(w_, h_, w_.controls[size_t(i)], kEnter); });
            return true;
        }
    }
    return false;
}

}  // namespace vn
