#include "display/ClipPlayer.h"

#include <algorithm>
#include <memory>

#include "core/Machine.h"
#include "core/GameHooks.h"
#include "core/Services.h"
#include "core/Shell.h"
#include "core/State.h"
#include "display/AviClip.h"

namespace vn {

namespace {
struct Player {
    AviClip clip;
    bool open = false;
    size_t frame = 0;
    Timer timer;
};
Player& P() { return M().Part<Player>(); }

void ShowFrame() {
    Player& p = P();
    Control& c = *Fruit().ccrpAnimation1;
    if (!c.surface || c.surface->w != c.w || c.surface->h != c.h)
        c.surface = std::make_shared<Surface>(c.w, c.h, 0xFF000000u);
    // Composed when someone looks, so an attract show nobody watches copies no frame
    // onto the panel.
    if (!c.surface->HasComposer())
        c.surface->SetComposer([&p](Surface& s, int64_t frame) {
            s.Clear(0xFF000000u);  // opaque black behind a clip smaller than the panel
            if (size_t(frame) < p.clip.frames.size()) s.Draw(p.clip.frames[size_t(frame)], 0, 0);
        });
    c.surface->Show(int64_t(p.frame));
}

// The panel keeps the frame it was given even if the clip behind it is replaced.
void SettlePanel() {
    if (const SurfacePtr& s = Fruit().ccrpAnimation1->surface) s->Realise();
}

void Advance() {
    Player& p = P();
    if (p.clip.frames.empty()) return;
    p.frame = (p.frame + 1) % p.clip.frames.size();
    ShowFrame();
}
}  // namespace

bool ClipOpen(const std::string& path) {
    Player& p = P();
    ClipStop();
    SettlePanel();
    p.open = LoadAviClip(path, p.clip) && !p.clip.frames.empty();
    return p.open;
}

bool ClipPlay() {
    Player& p = P();
    if (!p.open) return false;
    p.frame = 0;
    ShowFrame();
    p.timer.SetEnabled(false);
    p.timer.SetInterval(std::max(20, p.clip.frameMs));
    p.timer.SetEnabled(true);
    return true;
}

void ClipStop() { P().timer.SetEnabled(false); }

bool ClipRunning() { return P().timer.Enabled(); }

void InstallClipPlayer() {
    Player& p = P();
    p = Player{};
    p.timer.name = "tmrClip";
    p.timer.onTick = Advance;
    auto& f = Fruit();
    if (std::find(f.timers.begin(), f.timers.end(), &p.timer) == f.timers.end()) f.timers.push_back(&p.timer);
    RegisterTimers(f);
}

void OpenAttractClip() {
    std::string dir = CurrentPlatform() ? CurrentPlatform()->ProgramFolder() : std::string();
    if (!dir.empty() && dir.back() != '/') dir += '/';
    ClipOpen(dir + "Sounds/VN.avi");
}

}  // namespace vn
