#include "platform/QtPlatform.h"

#include <algorithm>
#include <cmath>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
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
    // Only as Ctrl+plus / Ctrl+minus (the zoom): alone they were never the machine's keys.
    if (e->modifiers() & Qt::ControlModifier) {
        if (k == Qt::Key_Plus || k == Qt::Key_Equal) return kKeyPlus;
        if (k == Qt::Key_Minus || k == Qt::Key_Underscore) return kKeyMinus;
    }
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
        widgets_->SetPlacement([this](const QRect& r) {
            const double s = Scale();
            const QPointF o = Origin();
            return QRectF(o.x() + r.x() * s, o.y() + r.y() * s, r.width() * s, r.height() * s).toRect();
        });
        Sync();
    }
    // The size the window is shown at for the platform's zoom; fit is as large as the
    // screen's free area allows, title bar included.
    QSize ZoomedSize() const {
        const Zoom z = p_.zoom();
        if (z != Zoom::Fit) return QSize(w_.w * int(z), w_.h * int(z));
        QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        if (!s || w_.w <= 0 || w_.h <= 0) return QSize(w_.w, w_.h);
        const QRect avail = s->availableGeometry();
        QSize frame = frameGeometry().size() - size();
        if (frame.height() <= 0) frame = QSize(0, 32);  // not framed yet: a usual title bar
        const double f = std::max(0.5, std::min(double(avail.width() - frame.width()) / w_.w,
                                                double(avail.height() - frame.height()) / w_.h));
        return QSize(int(std::floor(w_.w * f)), int(std::floor(w_.h * f)));
    }
    void Sync() {
        const QSize want = ZoomedSize();
        // Asked for once per change: a window manager that grants another size is obeyed
        // (the picture is then letterboxed), not fought on every pump.
        if (want != applied_) {
            applied_ = want;
            const bool shown = isVisible();
            const QPoint centre = frameGeometry().center();
            setFixedSize(want);
            if (shown) KeepOnScreen(centre);
            update();
        }
        const QString cap = QString::fromStdString(w_.caption);
        if (windowTitle() != cap) setWindowTitle(cap);
        // Repaint only what changed: a lamp blinking repaints the lamp, not the cabinet.
        const size_t n = w_.controls.size();
        if (looks_.size() != n || bg_ != w_.background || back_.size() != QSize(w_.w, w_.h)) {
            looks_.assign(n, 0);
            rects_.assign(n, QRect());
            bg_ = w_.background;
            back_ = QImage(std::max(1, w_.w), std::max(1, w_.h), QImage::Format_ARGB32_Premultiplied);
            stale_ = QRegion(back_.rect());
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
        if (!dirty.isEmpty()) {
            stale_ += dirty;
            for (const QRect& r : dirty) update(ToView(r));
        }
        widgets_->Sync();
    }
    // Design pixels to the view and back. Whole zooms map exactly; fit rounds outwards
    // so that smoothing at the edge of a repainted patch leaves no seam.
    double Scale() const {
        return std::max(1e-3, std::min(double(width()) / std::max(1, w_.w), double(height()) / std::max(1, w_.h)));
    }
    QPointF Origin() const {
        const double s = Scale();
        return QPointF((width() - w_.w * s) / 2, (height() - w_.h * s) / 2);
    }
    QRect ToView(const QRect& r) const {
        const double s = Scale();
        const QPointF o = Origin();
        return QRectF(o.x() + r.x() * s, o.y() + r.y() * s, r.width() * s, r.height() * s)
            .toAlignedRect()
            .adjusted(-1, -1, 1, 1);
    }
    QPoint ToDesign(QPointF v) const {
        const double s = Scale();
        const QPointF o = Origin();
        return QPoint(int(std::floor((v.x() - o.x()) / s)), int(std::floor((v.y() - o.y()) / s)));
    }
    void KeepOnScreen(QPoint centre) {
        QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        if (!s) return;
        const QRect avail = s->availableGeometry();
        const QSize outer = frameGeometry().size();
        int x = centre.x() - outer.width() / 2, y = centre.y() - outer.height() / 2;
        x = std::max(avail.left(), std::min(x, avail.right() + 1 - outer.width()));
        y = std::max(avail.top(), std::min(y, avail.bottom() + 1 - outer.height()));
        move(x, y);
    }
    void FocusControl(Control& c) { widgets_->Focus(c); }

protected:
    void paintEvent(QPaintEvent* e) override {
        // The window is drawn at its design size into a retained image, only where it
        // changed, and that image is shown at the zoom.
        if (!stale_.isEmpty()) {
            QPainter bp(&back_);
            for (const QRect& r : stale_) PaintWindow(bp, p_, w_, r);
            stale_ = QRegion();
        }
        QPainter p(this);
        const double s = Scale();
        const QPointF o = Origin();
        const QRectF shown(o.x(), o.y(), w_.w * s, w_.h * s);
        // Whole multiples (on any screen density) keep every pixel a crisp block; any
        // other size is smoothed.
        const double dev = s * devicePixelRatioF();
        const bool whole = std::abs(dev - std::round(dev)) < 1e-6;
        p.setRenderHint(QPainter::SmoothPixmapTransform, !whole);
        for (const QRect& r : e->region()) {
            p.setClipRect(r);
            if (!shown.contains(QRectF(r))) p.fillRect(r, Qt::black);  // bars beside a forced size
            const QRectF design = QRectF((r.x() - o.x()) / s, (r.y() - o.y()) / s, r.width() / s, r.height() / s);
            const QRect src = design.toAlignedRect().adjusted(-1, -1, 1, 1) & back_.rect();
            if (src.isEmpty()) continue;
            const QRectF dst(o.x() + src.x() * s, o.y() + src.y() * s, src.width() * s, src.height() * s);
            p.drawImage(dst, back_, QRectF(src));
        }
    }
    void keyPressEvent(QKeyEvent* e) override {
        int k = VirtualKey(e);
        if (!k) return;
        if (e->modifiers() & Qt::ControlModifier) k |= kCtrl;
        p_.Queue(this, [this, k] { InputKeyDown(w_, h_, k); });
    }
    void mousePressEvent(QMouseEvent* e) override {
        const MouseButton b = Button(e->button());
        const QPoint d = ToDesign(e->position());
        const int x = d.x(), y = d.y();
        p_.Queue(this, [this, b, x, y] { InputMouseDown(w_, h_, b, x, y); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const MouseButton b = Button(e->button());
        const QPoint d = ToDesign(e->position());
        const int x = d.x(), y = d.y();
        p_.Queue(this, [this, b, x, y] { InputMouseUp(w_, h_, b, x, y); });
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        const QPoint d = ToDesign(e->position());
        const int x = d.x(), y = d.y();
        if (e->button() != Qt::LeftButton) return mousePressEvent(e);
        p_.Queue(this, [this, self = QPointer<WindowView>(this), x, y] {
            InputMouseDown(w_, h_, MouseButton::Left, x, y);
            if (self) InputDblClick(w_, h_, x, y);
        });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint d = ToDesign(e->position());
        const int x = d.x(), y = d.y();
        p_.Queue(this, [this, x, y] { InputMouseMove(w_, h_, x, y); });
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            auto* he = static_cast<QHelpEvent*>(e);
            const QPoint d = ToDesign(he->pos());
            Control* c = w_.HitTest(d.x(), d.y());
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
    QSize applied_;   // the size last asked of the window system
    QImage back_;     // the window at its design size
    QRegion stale_;   // the parts of back_ to draw again, in design pixels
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
    // Come back to pause the sound device once it has gone quiet.
    if (audio_.Rest(now)) deadline = std::min(deadline, now + SdlAudio::kRestAfterMs);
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
        if (qEnvironmentVariableIsSet("VARNOCK_STARTUP_CHECK")) StartupCheck(w);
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
        const QSize z = it->second->size();  // as zoomed
        it->second->move(r.x() + std::max(0, (r.width() - z.width()) / 2), r.y() + std::max(0, (r.height() - z.height()) / 2));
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

// For installers and packagers: start, show the first window, say whether the
// pictures and sounds were found, and leave at once.
void QtPlatform::StartupCheck(Window& w) {
    std::error_code ec;
    const std::string folder = ProgramFolder();
    const bool bitmaps = LoadBitmap(w.background) != nullptr;
    const bool sounds = std::filesystem::exists(folder + "Sounds/VN.avi", ec);
    std::printf("varnock: window '%s' shown after %lld ms; assets in %s: bitmaps %s, sounds %s\n", w.caption.c_str(),
                (long long)Tick(), folder.c_str(), bitmaps ? "found" : "MISSING", sounds ? "found" : "MISSING");
    std::fflush(stdout);
    std::_Exit(bitmaps && sounds ? 0 : 3);
}

void QtPlatform::SetZoom(Zoom z) {
    zoom_ = z;
    for (auto& [w, v] : views_) v->Sync();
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
    AddMenuItems(menu, items, names);
    ModalTimers(true);
    QAction* chosen = menu.exec(QCursor::pos());
    ModalTimers(false);
    return chosen ? names[chosen] : std::string();
}

void QtPlatform::AddMenuItems(QMenu& menu, const std::vector<MenuItem>& items, std::map<QAction*, std::string>& names) {
    for (const auto& i : items) {
        if (i.name.empty()) {
            menu.addSeparator();
            continue;
        }
        if (!i.items.empty()) {
            QMenu* sub = menu.addMenu(QString::fromStdString(i.caption));
            sub->setEnabled(i.enabled);
            AddMenuItems(*sub, i.items, names);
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
    if (!folder_.empty()) return folder_;
    std::string d = QCoreApplication::applicationDirPath().toStdString();
    if (d.empty() || d.back() != '/') d += '/';
    // Installed, the program sits in bin/ and its pictures and sounds in share/varnock/;
    // in the build folder they lie beside it.
    std::error_code ec;
    const std::string shared = d + "../share/varnock/";
    if (!std::filesystem::is_directory(d + "Bitmaps", ec) && std::filesystem::is_directory(shared + "Bitmaps", ec))
    {
        d = std::filesystem::weakly_canonical(shared, ec).string();
        if (d.empty() || d.back() != '/') d += '/';
    }
    folder_ = d;
    return folder_;
}

}  // namespace vn
