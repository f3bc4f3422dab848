/*
 * Counts drawn frames over windows of real time and publishes each finished window's rate to the
 * label, counting on even while the badge is hidden.
 */
#include "game/flow/FrameRateCounter.h"

#include <cmath>
#include <string>

#include "game/menu/SettingKeys.h"
#include "platform/PlayerPrefs.h"
#include "platform/Singleton.h"

void FrameRateCounter::Awake() { tw::PersistentSingleton<FrameRateCounter>::Register(*this); }

void FrameRateCounter::Update() {
    const bool on = tw::PlayerPrefs::GetInt(SettingKeys::ShowFrameRate, 0) != 0;
    if (badge && badge->activeSelf() != on) badge->SetActive(on);
    const double now = engine().realtimeSinceStartup();
    if (windowStart_ < 0) windowStart_ = now;
    // Frames drawn, not logic steps: a window draws at its own rate.
    const std::int64_t drawn = engine().drawnFrameCount();
    // The first update only sets the baseline, so frames drawn earlier are not counted.
    if (lastDrawn_ < 0) lastDrawn_ = drawn;
    frames_ += static_cast<int>(drawn - lastDrawn_);
    lastDrawn_ = drawn;
    const double span = now - windowStart_;
    if (span < kWindowSeconds) return;
    // Divides by the measured span, as an update rarely lands exactly on the window's end: 31
    // frames in 0.52 s give 59.6, shown as 60.
    shown_ = static_cast<float>(frames_ / span);
    frames_ = 0;
    windowStart_ = now;
    if (label) label->text = std::to_string(static_cast<int>(std::lround(shown_))) + " FPS";
}
