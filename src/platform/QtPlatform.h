#pragma once
// The real platform: Qt 6 Widgets windows, menus and message boxes, QSettings, SDL2
// audio. Input is queued by the widgets and handed to the machine only from
// ProcessEvents, outside the toolkit's dispatch, so the machine's nested waits (and
// the unwinding at quit) never run inside a Qt event handler.
#include <QElapsedTimer>
#include <QTimer>
class QAction;
class QMenu;
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "core/Platform.h"
#include "platform/SdlAudio.h"

namespace vn {

class WindowView;

class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    int64_t Tick() override;
    void ProcessEvents() override;
    void WaitEvent(int64_t deadline) override;
    void RegisterWindow(Window& w, WindowHandlers& h) override;
    void UnregisterWindow(Window& w) override;
    void ShowWindow(Window& w, bool show) override;
    void CenterWindow(Window& w) override;
    void CloseWindow(Window& w) override;
    void FocusWindow(Window& w) override;
    void FocusControl(Window& w, Control& c) override;
    void SetSystemMenuFlags(Window& w, const bool (&remove)[7]) override;
    void SetZoom(Zoom z) override;
    Zoom zoom() const { return zoom_; }
    MsgResult MessageBox(const std::string& text, const std::string& title, MsgButtons b, MsgIcon icon) override;
    std::string PopupMenu(Window& w, const std::vector<MenuItem>& items) override;
    void PlaySoundFile(const std::string& path, int flags) override;
    bool SoundPlaying() override;
    double RampPennyMs() override { return 1.0; }
    bool SoundOutput() override { return audio_.Available(); }
    BitmapPtr LoadBitmap(const std::string& name) override;
    std::optional<std::string> GetSetting(const std::string& app, const std::string& section,
                                          const std::string& key) override;
    void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) override;
    std::string ProgramFolder() override;

    // Called by the views: queue an input for the machine, dropped if `from` goes first.
    void Queue(const WindowView* from, std::function<void()> f);
    // Repaint the views whose content changed.
    void Present();
    // Keep the machine's timers ticking while a modal loop (message box, menu) runs.
    void ModalTimers(bool on);

private:
    void StartupCheck(Window& w);
    static void AddMenuItems(QMenu& menu, const std::vector<MenuItem>& items, std::map<QAction*, std::string>& names);
    QElapsedTimer clock_;
    QTimer wake_;
    QTimer modal_;
    std::deque<std::pair<const WindowView*, std::function<void()>>> queue_;
    std::map<Window*, std::unique_ptr<WindowView>> views_;
    SdlAudio audio_;
    int64_t soundEnd_ = 0;
    Zoom zoom_ = Zoom::X1;
    std::string folder_;  // found once: it does not move while the program runs
};

}  // namespace vn
