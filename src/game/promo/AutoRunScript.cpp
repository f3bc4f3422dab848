/*
 * Creates two named objects in the running engine, one carrying CheckForUpdate and the next
 * CrossPromotion.
 */
#include "game/promo/AutoRunScript.h"

#include "game/promo/CheckForUpdate.h"
#include "game/promo/CrossPromotion.h"
#include "game/promo/MoreGameKeys.h"

void AutoRunScript::OnRuntimeMethodLoad(tw::Engine& engine) {
    engine.CreateObject(MoreGameKeys::kCheckForUpdateObject).AddComponent<CheckForUpdate>();
    engine.CreateObject(MoreGameKeys::kCrossPromotionObject).AddComponent<CrossPromotion>();
}
