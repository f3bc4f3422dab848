/*
 * Plays a random clip whenever it is enabled, or nothing if the clip list is empty, and passes
 * hiding on to hitAna.
 */
#include "game/level/HitControler.h"

#include "platform/Engine.h"

void HitControler::Bind(tw::Operations<HitControler>& ops) {
    ops.Add("DeactiveObj", &HitControler::DeactiveObj);
}

void HitControler::OnEnable() {
    if (audioclips.empty()) return;
    int i = engine().random().Range(0, static_cast<int>(audioclips.size()));
    audioSource->clip = audioclips.at(static_cast<std::size_t>(i));
    audioSource->Play();
}

void HitControler::DeactiveObj() { hitAna->DeactiveObj(); }
