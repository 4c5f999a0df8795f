#pragma once
// Real toolkit widgets for the controls that take typing and choosing (list boxes and
// text boxes): children of a window's view, placed over their controls. The control
// stays the truth the machine reads and writes; each side mirrors the other's
// changes, and what the user does reaches the machine as queued input like any click.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Window.h"

namespace vn {

class ControlWidgets : public QObject {
public:
    // `queue` hands an input to the machine's pump (dropped if the view goes first).
    ControlWidgets(QWidget& view, Window& w, WindowHandlers& h, std::function<void(std::function<void()>)> queue);
    ~ControlWidgets() override;

    // Bring every widget in line with its control: made on first sight, placed, shown
    // or hidden, and given the items, selection or text the machine set since.
    void Sync();
    // The keyboard focus to the widget of `c`, if it has one.
    void Focus(Control& c);
    // Where a control's rectangle (in window design pixels) lies on the view, for a
    // window drawn larger than its design size.
    void SetPlacement(std::function<QRect(const QRect&)> place) { place_ = std::move(place); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Entry {
        QPointer<QWidget> widget;
        // What the widget and the control last agreed on; a control that differs
        // from it was changed by the machine, a widget that differs by the user.
        std::vector<std::string> items;
        int index = -1;
        std::string text;
    };
    Entry& Make(int i, Control& c);
    std::function<QRect(const QRect&)> place_;
    int IndexOf(QObject* o) const;

    QWidget& view_;
    Window& w_;
    WindowHandlers& h_;
    std::function<void(std::function<void()>)> queue_;
    std::map<int, Entry> entries_;
};

}  // namespace vn
