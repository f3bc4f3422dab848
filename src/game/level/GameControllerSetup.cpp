// Level set-up: the selection, the level object, the player's pose and
// weapons, the enemies and the mode.
#include "game/content/CampaignRules.h"
#include "game/content/GameData.h"
#include "game/content/GameInventory.h"
#include "game/flow/TipsOnLoading.h"
#include "game/flow/audio/AudioClipFiles.h"
#include "game/level/GameController.h"
#include "game/level/LevelTuning.h"
#include "game/state/StaticKey.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/ObjectNames.h"
#include "platform/PlayerPrefs.h"

using tw::PlayerPrefs::GetFloat;
using tw::PlayerPrefs::GetInt;

namespace {

// Turns a missing scene object into an exception that names it, so callers can use the reference
// without a null test.
tw::GameObject& Named(tw::Engine& engine, const char* name) {
    if (tw::GameObject* o = engine.Find(name)) return *o;
    throw tw::MissingObject(std::string("no object \"") + name + "\" in the level scene");
}

// Goes into the ammo field of each sniper rifle that Awake arms; bulletsLeft keeps whatever the
// slot already had.
constexpr float kSniperReserve = 20;

}  // namespace

// The instance is looked up on each call and not kept, so code that must run without one has to
// ask instance() itself, as PauseGame does for the ads.
AudioClipFiles& GameController::Audio() {
    if (AudioClipFiles* a = AudioClipFiles::instance()) return *a;
    throw tw::MissingObject("no AudioClipFiles in this run");
}

AdsManager& GameController::Ads() {
    if (AdsManager* a = AdsManager::instance()) return *a;
    throw tw::MissingObject("no AdsManager in this run");
}

bool GameController::SniperMode() { return GetInt(StaticKey::SniperMode, 0) != 0; }

// Picks the data record by story and level index. A negative index turns into a huge size_t, so
// at() rejects it like any other index out of range.
const Level::LevelInformation& GameController::LevelRecord() const {
    GameData* data = GameData::instance();
    if (!data) throw tw::MissingObject("no story catalogue");
    return data->allStoryInformation.at(static_cast<std::size_t>(lastStoryIndex))
        .allLevelInformation.at(static_cast<std::size_t>(lastLevelIndex));
}

// LevelToPlay is used directly as the child index and is separate from lastLevelIndex, which picks
// the record. The two have to be stored in step, or the scene of one level runs with the
// ammunition and time of another.
tw::GameObject& GameController::LevelObject() const { return AllLevels->GetChild(LevelToPlay); }
tw::WeaponManager& GameController::Weapons() const { return Player->Child(tw::kFpsWeapons).Get<tw::WeaponManager>(); }
tw::FpsPlayer& GameController::Character() const { return Player->Child(tw::kFpsPlayer).Get<tw::FpsPlayer>(); }
tw::PlayerLook& GameController::Look() const { return Player->Child(tw::kFpsCamera).Get<tw::PlayerLook>(); }

tw::ui::Toggle& GameController::AutoFireToggle() const {
    if (auto* t = autoFireButton->GetComponentInChildren<tw::ui::Toggle>(true)) return *t;
    throw tw::MissingObject("\"" + autoFireButton->Path() + "\" holds no toggle");
}

// Builds the level in an order the later steps depend on: selection, level object, player,
// weapons, enemies, mode. setUpDone_ becomes true only at the end of either mode's path, so an
// exception on the way leaves it false, and Start and Update then do nothing.
void GameController::Awake() {
    tw::Engine& e = engine();
    // The selection
    lastStoryIndex = GetInt(StaticKey::LastStoryIndex, 0);
    // The level index is stored per story, so the story index has to be read first.
    lastLevelIndex = GetInt(Keys::LastLevelIndex(lastStoryIndex), 0);
    LevelToPlay = GetInt(StaticKey::LevelToPlay, 1);
    // Only the selected level object is shown
    AllLevels = Named(e, tw::names::kAllLevels);
    // Found before anything that can fail, so the pause screen can still
    // reach the player's overlays.
    Player = Named(e, tw::kPlayerObject);
    // Hides all children first, so the result does not depend on which levels the scene was saved
    // with as active.
    for (int i = 0; i < AllLevels->childCount(); ++i) AllLevels->GetChild(i).SetActive(false);
    tw::GameObject& level = LevelObject();
    level.SetActive(true);
    // The player's sounds by the stored volume
    bool sounds = GetFloat(StaticKey::GlobalSoundsVolume, 1.0f) != 0.0f;
    std::vector<tw::AudioSource*> sources;
    Player->GetComponentsInChildren<tw::AudioSource>(sources);
    // The volume only decides on or off here: a stored 0.3 enables the sources just as 1.0 does.
    for (tw::AudioSource* s : sources) s->SetEnabled(sounds);
    // The start pose of the mode
    const bool sniper = SniperMode();
    tw::GameObject& pose = level.Child(sniper ? tw::names::kPlayerPositionSniper : tw::names::kPlayerPosition);
    Player->transform().SetPosition(pose.transform().position());
    Player->transform().SetRotation(pose.transform().rotation());
    Player->transform().localScale = pose.transform().localScale;
    // Arm the player from the level record
    const Level::LevelInformation& record = LevelRecord();
    tw::WeaponManager& weapons = Weapons();
    // The stored values are weapon slot indices. A secondary of -1 means that no second gun is
    // carried, so it must never reach weapon().
    const int primary = GetInt(StaticKey::RFPSPrimaryWeapon, 2);
    const int secondary = GetInt(StaticKey::RFPSSecondaryWeapon, 4);
    weapons.weapon(primary).owned = true;
    weapons.weapon(primary).ammo = record.PrimaryWeaponAmo;
    if (secondary != -1) {
        weapons.weapon(secondary).owned = true;
        weapons.weapon(secondary).ammo = record.SecondaryWeaponAmo;
    }
    // The record decides whether there are grenades at all. A record of 3 with 2 from the daily
    // reward gives 5, while a record of 0 leaves the slot unarmed whatever the reward holds, and
    // GrenadePackAds then refuses its offer.
    if (record.GrenadeAmo != 0) {
        weapons.weapon(tw::kGrenadeSlot).owned = true;
        weapons.weapon(tw::kGrenadeSlot).ammo = record.GrenadeAmo + GetInt(StaticKey::DailyRewardGrenade, 0);
    }
    // First weapon, look sensitivity, bullets at start
    weapons.firstWeaponIndex = primary;
    // The stored setting is scaled by ten, so the default of 0.5 becomes a sensitivity of 5.
    Look().sensitivity = GetFloat(StaticKey::AIMSensitivity, 0.5f) * 10.0f;
    // Has to follow the arming above, because it sums the ammunition now in the slots.
    totalBullets = PlayerBulletsCounts();
    // Enemies at the spawn points of the mode
    tw::GameObject& group = level.Child(sniper ? tw::names::kLevelEnemySniper : tw::names::kLevelEnemy);
    // A level object without a LevelTuning component keeps the default tuning.
    tw::npc::EnemyTuning tuning;
    if (auto* t = level.GetComponent<LevelTuning>()) tuning = t->tuning;
    for (int i = 0; i < group.childCount(); ++i) {
        tw::GameObject& point = group.GetChild(i);
        // The type is drawn anew for each spawn point, so one group can mix enemy types.
        const tw::GameObject& tmpl = *enemyRef.at(static_cast<std::size_t>(EnemyToGenrate()));
        tw::npc::SpawnEnemy(tmpl, point.transform().position(), point.transform().rotation(), tuning);
    }
    // Auto-fire: the level's own switch, campaign only
    tw::FpsPlayer& character = Character();
    // Sniper mode switches auto-fire off on the character only; the stored setting is not written,
    // so the next campaign level still finds the player's choice.
    if (sniper) {
        character.autoFire = false;
    } else {
        const bool autoFire = GetInt(StaticKey::AutoFire, 0) != 0;
        character.autoFire = autoFire;
        AutoFireToggle().interactable = autoFire;
        Show(fireButton01, !autoFire);
        Show(fireButton02, !autoFire);
    }
    // Campaign: gravity on, a short view
    if (!sniper) {
        character.body().useGravity = true;
        camer->farClipPlane = kCampaignFarClip;
        setUpDone_ = true;
        return;
    }
    // Sniper mode: sniper rifles only, a long view, no moving
    for (int i = 0; i < weapons.weaponCount(); ++i) weapons.weapon(i).owned = false;
    bool first = true;
    for (const auto& w : GameInventory::registeredCatalogue()) {
        if (!w.gunIsSniper) continue;
        weapons.weapon(w.RFPSWeaponOrderIndex).owned = true;
        weapons.weapon(w.RFPSWeaponOrderIndex).ammo = static_cast<int>(kSniperReserve);
        // The first sniper rifle in catalogue order replaces the primary gun as the weapon to
        // start with.
        if (first) weapons.firstWeaponIndex = w.RFPSWeaponOrderIndex;
        first = false;
    }
    for (auto& o : disableForSniperMode) Show(o, false);
    camer->farClipPlane = kSniperFarClip;
    character.body().constraints = tw::RigidbodyConstraints::FreezePosition;
    // Counted again, since the earlier total covered slots that have just been dropped.
    totalBullets = PlayerBulletsCounts();
    setUpDone_ = true;
}

void GameController::Start() {
    if (!setUpDone_) return;  // its error is already logged; no level to run
    // Tips at once, then every second of game time
    InvokeRepeating([this] { UpdateGameTips(); }, 0.0f, 1.0f);
    // Music
    dontRunAd = false;
    Audio().SettingGlobalSoundAndMusicVolume();
    Audio().PlayStoryMusic(lastStoryIndex);
    // Per-level counters
    tw::PlayerPrefs::SetInt(StaticKey::LevelKillShot, 0);
    tw::PlayerPrefs::SetInt(StaticKey::LevelHeadShot, 0);
    tw::PlayerPrefs::SetInt(StaticKey::MiniMapSize, 1);
    // Enemy total (always the campaign group), bonus parts, the clock
    TotalEnemy = TotalEnemyCount = LevelObject().Child(tw::names::kLevelEnemy).childCount();
    levelBouns = healthBouns = timeBouns = headShotBouns = totalBouns = 0;
    // Seconds left, which Update counts down while checkForTimeFail is set.
    levelTime = LevelRecord().timeToCompleteLevel;
    // Top banner
    Ads().HideBanner();
    Ads().ShowBannerTop_FB();
}

// Returns an index into enemyRef, with more types as levels rise: level 1 uses index 0, levels 2
// and 3 use 0 or 1, levels 4 and 5 use 0 to 2, and other values draw from the whole list. The
// upper bound has to be exclusive, as the default case passes the list's size and Awake looks the
// result up with at().
int GameController::EnemyToGenrate() {
    tw::Random& rng = engine().random();
    switch (LevelToPlay) {
        case 1: return 0;
        case 2:
        case 3: return rng.Range(0, 2);
        case 4:
        case 5: return rng.Range(0, 3);
        default: return rng.Range(0, static_cast<int>(enemyRef.size()));
    }
}

// Adds ammo and bulletsLeft of the guns that count in the current mode, so 90 and 30 give 120.
// Grenades stay out in both modes. The campaign path reads the same preferences, with the same
// defaults, that Awake used to arm the slots; change them together.
float GameController::PlayerBulletsCounts() {
    tw::WeaponManager& weapons = Weapons();
    if (SniperMode()) {
        // The sniper rifles are the only guns in hand: count them, or every
        // sniper level would score a perfect accuracy.
        float bullets = 0;
        for (int i = 0; i < weapons.weaponCount(); ++i) {
            const tw::WeaponSlot& w = weapons.weapon(i);
            if (w.owned && !w.stats.isGrenade()) bullets += static_cast<float>(w.ammo + w.bulletsLeft);
        }
        return bullets;
    }
    const tw::WeaponSlot& primary = weapons.weapon(GetInt(StaticKey::RFPSPrimaryWeapon, 2));
    float bullets = static_cast<float>(primary.ammo + primary.bulletsLeft);
    const int secondary = GetInt(StaticKey::RFPSSecondaryWeapon, 4);
    if (secondary != -1) {
        const tw::WeaponSlot& s = weapons.weapon(secondary);
        bullets += static_cast<float>(s.ammo + s.bulletsLeft);
    }
    return bullets;
}

void GameController::Show(const tw::Ref<tw::GameObject>& object, bool on) { object->SetActive(on); }

// Hands out pointers to the live fields, so a write through them takes effect in the running
// level. They must not be used once this controller is gone.
tw::level::RewardFields GameController::RewardFieldsForAds() {
    return {&levelTime, &checkForTimeFail, &totalBouns, totalBounsText.get()};
}

bool GameController::CheckRewardedVideoAvaliable() { return Ads().CheckRewardedVideoAvaliable(); }
