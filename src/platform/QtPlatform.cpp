#include "platform/QtPlatform.h"

#include <algorithm>
#include <SDL.h>

#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QSettings>
#include <QThread>
#include <QToolTip>
#include <QWidget>

#include "core/Input.h"
#include "core/Services.h"
#include "platform/Assets.h"
#include "platform/Render.h"
#include "platform/Widgets.h"

namespace vn {

// Virtual-key code of a Qt key, as the machine records keys.
static int VirtualKey(const QKeyEvent* e) {
    const int k = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (keypad && k >= Qt::Key_0 && k <= Qt::Key_9) return 96 + (k - Qt::Key_0);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;  // same as the character codes
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
    switch (k) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Delete: return 46;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        default: break;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 112 + (k - Qt::Key_F1);
    return 0;
}

static MouseButton Button(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return MouseButton::Left;
        case Qt::RightButton: return MouseButton::Right;
        case Qt::MiddleButton: return MouseButton::Middle;
        default: return MouseButton::None;
    }
}

class WindowView : public QWidget {
public:
    WindowView(QtPlatform& p, Window& w, WindowHandlers& h) : p_(p), w_(w), h_(h) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        widgets_ = std::make_unique<ControlWidgets>(
            *this, w, h, [this](std::function<void()> f) { p_.Queue(this, std::move(f)); });
        Sync();
    }
    void Sync() {
        if (size() != QSize(w_.w, w_.h)) setFixedSize(w_.w, w_.h);
        const QString cap = QString::fromStdString(w_.caption);
        if (windowTitle() != cap) setWindowTitle(cap);
        // Repaint only what changed: a lamp blinking repaints the lamp, not the cabinet.
        const size_t n = w_.controls.size();
        if (looks_.size() != n || bg_ != w_.background) {
            looks_.assign(n, 0);
            rects_.assign(n, QRect());
            bg_ = w_.background;
            update();
        }
        QRegion dirty;
        for (size_t i = 0; i < n; ++i) {
            const Control& c = w_.controls[i];
            const uint64_t sig = ControlSignature(w_, c);
            if (sig == looks_[i]) continue;
            int x, y;
            w_.AbsPos(c, x, y);
            const QRect r(x, y, c.w, c.h);
            dirty += rects_[i];
            dirty += r;
            looks_[i] = sig;
            rects_[i] = r;
        }
        if (!dirty.isEmpty()) update(dirty);
        widgets_->Sync();
    }
    void FocusControl(Control& c) { widgets_->Focus(c); }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        for (const QRect& r : e->region()) PaintWindow(p, p_, w_, r);
    }
    void keyPressEvent(QKeyEvent* e) override {
        int k = VirtualKey(e);
        if (!k) return;
        if (e->modifiers() & Qt::ControlModifier) k |= kCtrl;
        p_.Queue(this, [this, k] { InputKeyDown(w_, h_, k); });
    }
    void mousePressEvent(QMouseEvent* e) override {
        const MouseButton b = Button(e->button());
        const int x = int(e->position().x()), y = int(e->position().y());
        p_.Queue(this, [this, b, x, y] { InputMouseDown(w_, h_, b, x, y); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const MouseButton b = Button(e->button());
        const int x = int(e->position().x()), y = int(e->position().y());
        p_.Queue(this, [this, b, x, y] { InputMouseUp(w_, h_, b, x, y); });
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        const int x = int(e->position().x()), y = int(e->position().y());
        if (e->button() != Qt::LeftButton) return mousePressEvent(e);
        p_.Queue(this, [this, self = QPointer<WindowView>(this), x, y] {
            InputMouseDown(w_, h_, MouseButton::Left, x, y);
            if (self) InputDblClick(w_, h_, x, y);
        });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const int x = int(e->position().x()), y = int(e->position().y());
        p_.Queue(this, [this, x, y] { InputMouseMove(w_, h_, x, y); });
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            auto* he = static_cast<QHelpEvent*>(e);
            Control* c = w_.HitTest(he->pos().x(), he->pos().y());
            if (c && !c->tooltip.empty()) QToolTip::showText(he->globalPos(), QString::fromStdString(c->tooltip), this);
            else QToolTip::hideText();
            return true;
        }
        if (e->type() == QEvent::WindowActivate) p_.Queue(this, [this] { if (h_.activate) h_.activate(); });
        return QWidget::event(e);
    }
    void closeEvent(QCloseEvent* e) override {
        if (closing_) return e->accept();
        // Ask the machine from the pump, not from here; it closes us if it agrees.
        e->ignore();
        p_.Queue(this, [this, self = QPointer<WindowView>(this)] {
            // The close handler may take the window away itself.
            if (InputCloseRequest(w_, h_, true) && self) {
                closing_ = true;
                close();
            }
        });
    }

public:
    // A close the program asks for itself still goes through the window's close request.
    bool AskClose(bool userClose) { return InputCloseRequest(w_, h_, userClose); }
    bool closing_ = false;

private:
    QtPlatform& p_;
    Window& w_;
    WindowHandlers& h_;
    std::vector<uint64_t> looks_;
    std::vector<QRect> rects_;
    std::string bg_;
    std::unique_ptr<ControlWidgets> widgets_;  // the list and text boxes, as real widgets
};

QtPlatform::QtPlatform() {
    clock_.start();
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    modal_.setSingleShot(true);
    modal_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&modal_, &QTimer::timeout, [this] {
        const int64_t next = FireDueTimers();
        Present();
        if (next != INT64_MAX) modal_.start(int(std::clamp<int64_t>(next - Tick(), 1, 1000)));
    });
}

QtPlatform::~QtPlatform() = default;

int64_t QtPlatform::Tick() { return clock_.elapsed(); }

void QtPlatform::Queue(const WindowView* from, std::function<void()> f) { queue_.emplace_back(from, std::move(f)); }

void QtPlatform::Present() {
    for (auto& [w, v] : views_)
        if (v->isVisible()) v->Sync();
}

void QtPlatform::ProcessEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Hand queued input to the machine one at a time; a handler may pump again and
    // take the next ones itself.
    // Once the quit is confirmed the program is over: input still queued reaches nobody.
    while (!queue_.empty() && !ProgramEnding()) {
        auto f = std::move(queue_.front().second);
        queue_.pop_front();
        f();
    }
    Present();
}

void QtPlatform::WaitEvent(int64_t deadline) {
    Present();
    if (!queue_.empty()) return;
    const int64_t now = Tick();
    if (deadline <= now) return;
    if (deadline != INT64_MAX) wake_.start(int(std::min<int64_t>(deadline - now, 24 * 3600 * 1000)));
    // Blocks in the toolkit until any event (input, repaint, the wake timer) arrives.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    wake_.stop();
}

void QtPlatform::RegisterWindow(Window& w, WindowHandlers& h) {
    views_[&w] = std::make_unique<WindowView>(*this, w, h);
}

void QtPlatform::UnregisterWindow(Window& w) {
    auto it = views_.find(&w);
    if (it == views_.end()) return;
    const WindowView* v = it->second.get();
    std::erase_if(queue_, [v](const auto& q) { return q.first == v; });
    views_.erase(it);  // the widget goes with its view
}

void QtPlatform::ShowWindow(Window& w, bool show) {
    w.visible = show;
    auto it = views_.find(&w);
    if (it == views_.end()) return;
    it->second->Sync();
    if (show) {
        it->second->show();
        it->second->raise();
        it->second->activateWindow();
    } else {
        it->second->hide();
    }
}

void QtPlatform::CenterWindow(Window& w) {
    auto it = views_.find(&w);
    if (it == views_.end()) return;
    it->second->Sync();
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        it->second->move(r.x() + (r.width() - w.w) / 2, r.y() + (r.height() - w.h) / 2);
    }
}

void QtPlatform::CloseWindow(Window& w) {
    auto it = views_.find(&w);
    if (it == views_.end()) return;
    if (!it->second->AskClose(false)) return;
    it->second->closing_ = true;
    it->second->close();
    w.visible = false;
}

void QtPlatform::FocusWindow(Window& w) {
    auto it = views_.find(&w);
    if (it != views_.end()) it->second->setFocus();
}

void QtPlatform::FocusControl(Window& w, Control& c) {
    auto it = views_.find(&w);
    if (it != views_.end()) it->second->FocusControl(c);
}

void QtPlatform::SetSystemMenuFlags(Window& w, const bool (&remove)[7]) {
    // The window manager owns the system menu here. What the entries did is taken
    // from the window's hints instead: position 6 is Close.
    auto it = views_.find(&w);
    if (it == views_.end()) return;
    if (remove[6]) {
        // New flags make the toolkit hide a shown window; a trimmed window stays up.
        const bool shown = it->second->isVisible();
        auto f = it->second->windowFlags();
        it->second->setWindowFlags(f & ~Qt::WindowCloseButtonHint);
        if (shown) it->second->show();
    }
}

void QtPlatform::ModalTimers(bool on) {
    if (on) modal_.start(1);
    else modal_.stop();
}

MsgResult QtPlatform::MessageBox(const std::string& text, const std::string& title, MsgButtons b, MsgIcon icon) {
    QMessageBox box;
    box.setText(QString::fromStdString(text));
    box.setWindowTitle(QString::fromStdString(title));
    switch (icon) {
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        default: break;
    }
    switch (b) {
        case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    }
    ModalTimers(true);
    const int r = box.exec();
    ModalTimers(false);
    switch (r) {
        case QMessageBox::Ok: return MsgResult::Ok;
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        default: return MsgResult::Cancel;
    }
}

std::string QtPlatform::PopupMenu(Window& w, const std::vector<MenuItem>& items) {
    QMenu menu;
    std::map<QAction*, std::string> names;
    for (const auto& i : items) {
        if (i.name.empty()) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(QString::fromStdString(i.caption));
        a->setShortcut(QKeySequence(QString::fromStdString(i.shortcut)));
        a->setShortcutVisibleInContextMenu(true);
        a->setCheckable(i.checkable);
        a->setChecked(i.checked);
        a->setEnabled(i.enabled);
        names[a] = i.name;
    }
    ModalTimers(true);
    QAction* chosen = menu.exec(QCursor::pos());
    ModalTimers(false);
    return chosen ? names[chosen] : std::string();
}

void QtPlatform::PlaySoundFile(const std::string& path, int flags) {
    const bool async = flags & snd::Async;
    const int64_t ms = audio_.Play(path, async && (flags & snd::Loop));
    if (ms == 0) {
        // The default sound stands in for a missing file, not for a missing device.
        std::error_code ec;
        if (!(flags & snd::NoDefault) && !std::filesystem::exists(path, ec)) QApplication::beep();
        soundEnd_ = 0;
        return;
    }
    soundEnd_ = Tick() + ms;
    if (!async) {
        // A synchronous sound holds the thread for its length; no events meanwhile.
        QThread::msleep(unsigned(ms));
        audio_.Stop();
    }
}

bool QtPlatform::SoundPlaying() { return audio_.Playing(); }

BitmapPtr QtPlatform::LoadBitmap(const std::string& name) { return LoadPngBitmap(ProgramFolder(), name); }

// ~/.config/VN/VN.ini: application "VN"; the rules' section becomes the ini group.
// Opened afresh for each use, so a file changed or damaged on disk is read as it is now.

std::optional<std::string> QtPlatform::GetSetting(const std::string& app, const std::string& section,
                                                  const std::string& key) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "VN", "VN");
    const QString k = QString::fromStdString(section + "/" + key);
    if (s.status() != QSettings::NoError || !s.contains(k)) return std::nullopt;
    const QVariant v = s.value(k);
    if (!v.canConvert<QString>()) return std::nullopt;
    return v.toString().toStdString();
}

void QtPlatform::SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                             const std::string& value) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "VN", "VN");
    s.setValue(QString::fromStdString(section + "/" + key), QString::fromStdString(value));
    s.sync();
}

std::string QtPlatform::ProgramFolder() {
    std::string d = QCoreApplication::applicationDirPath().toStdString();
    if (d.empty() || d.back() != '/') d += '/';
    return d;
}

}  // namespace vn
