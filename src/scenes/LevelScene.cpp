// A story's level scene, built from its layout: every level side by side
// under "AllLevels", the enemy templates, the player kit's character and
// the controller with its HUD and screens.
#include "game/level/CountdownAnimation.h"
#include "game/level/GameController.h"
#include "game/level/HitAnalyser.h"
#include "game/level/HitControler.h"
#include "game/level/HudButtonLabels.h"
#include "game/level/KeyHints.h"
#include "game/level/LevelTuning.h"
#include "game/level/MiniMap.h"
#include "game/level/RemaninTimeEnd.h"
#include "platform/ObjectNames.h"
#include "platform/ui/Focus.h"
#include "platform/Physics.h"
#include "platform/Sound.h"
#include "platform/player/OnScreenControls.h"
#include "platform/player/TouchStick.h"
#include "scenes/LevelGeometry.h"
#include "scenes/LevelLook.h"
#include "scenes/MenuArt.h"
#include "scenes/Scenes.h"
#include "scenes/TouchArt.h"
#include "scenes/UiBuild.h"

namespace Scenes {

namespace {

using tw::GameObject;
using tw::Vec3;
using ui::Color;

// How long a head-shot popup stays up before its countdown hides it.
constexpr float kHitPopupSeconds = 1.0f;

tw::Quat Rotation(const Vec3& euler) { return tw::Quat::Euler(euler.x, euler.y, euler.z); }

// index counts from 1 and goes into both the object's name and the scenery's seed. Positions are
// relative to the level object, so the whole level can be moved as one.
void BuildLevel(tw::Engine& e, GameObject& allLevels, int index, const LevelLayout& layout, const StoryLayout& story) {
    GameObject& level = e.CreateObject("Level" + std::to_string(index), &allLevels);
    // Filled by position, so the order here must follow the tuning struct's own fields.
    level.AddComponent<LevelTuning>().tuning = {layout.enemyTuning.accuracy, layout.enemyTuning.damage,
                                                layout.enemyTuning.reactionTime};
    Marker(e, level, tw::names::kPlayerPosition, layout.PlayerPosition.position, Rotation(layout.PlayerPosition.rotation));
    Marker(e, level, tw::names::kPlayerPositionSniper, layout.PlayerPositionSniper.position,
           Rotation(layout.PlayerPositionSniper.rotation));
    // Both spawn lists take the same path and differ only in the group's name. The pairs hold
    // pointers, so the lists are not copied.
    for (auto [groupName, spawns] : {std::pair{tw::names::kLevelEnemy, &layout.LevelEnemy},
                                     std::pair{tw::names::kLevelEnemySniper, &layout.LevelEnemySniper}}) {
        // Created even for an empty list, so the level has both groups whatever its layout holds.
        GameObject& group = e.CreateObject(groupName, &level);
        for (std::size_t i = 0; i < spawns->size(); ++i) {
            const LayoutSpawn& s = spawns->at(i);
            Marker(e, group, "Spawn" + std::to_string(i), s.position, tw::Quat::Euler(0, s.yaw, 0));
        }
    }
    // Passing the story makes the geometry come out dressed and surrounded by scenery.
    BuildLevelGeometry(e, level, layout, &story, index);
}

// Screens start inactive, so a freshly built scene shows just the HUD; the controller is handed a
// reference to each one so that it can show it later.
GameObject& Screen(tw::Engine& e, GameObject& canvas, const std::string& name, Color tint) {
    GameObject& s = ui::Panel(e, canvas, name, tint);
    s.SetActive(false);
    return s;
}

// Builds one row of the results table and returns the value's text, not the caption's. The caption
// spans x -360 to 0 and the value 40 to 280, so long captions stay clear of the numbers. The "0"
// is a starting text.
tw::Ref<tw::ui::Text> Line(tw::Engine& e, GameObject& parent, const std::string& name, const std::string& caption,
                           float y) {
    ui::Label(e, parent, name + "Caption", caption, 28, {360, 44}, {-180, y});
    return ui::Label(e, parent, name, "0", 28, {240, 44}, {160, y});
}

constexpr float kFirstLevelHintSeconds = 15.0f;

// A card listing the controls of the device in play.
KeyHints& BuildKeyHints(tw::Engine& e, GameObject& parent, const std::string& name, ui::Vec2 pos, float width,
                        int fontSize) {
    // Rows grow with the font, and the card's height follows from the row count: at font size 18 a
    // row is 28 high and the card is 56 plus 28 per row.
    const float rowHeight = static_cast<float>(fontSize) + 10.0f;
    const float height = 56.0f + rowHeight * KeyHints::kRows;
    GameObject& card = ui::Box(e, parent, name, {width, height}, pos);
    auto& face = card.AddComponent<tw::ui::Image>();
    face.color = {0.05f, 0.06f, 0.08f, 0.78f};
    face.raycastTarget = false;  // a look or a tap on the controls beneath still lands
    auto& hints = card.AddComponent<KeyHints>();
    const float top = height / 2;
    hints.title = ui::Label(e, card, "Title", "CONTROLS", fontSize + 4, {width - 32, 40}, {0, top - 28},
                            {0.95f, 0.78f, 0.25f, 1});
    for (int i = 0; i < KeyHints::kRows; ++i) {
        // Row centres, counted down from the 56 unit header: at font size 18 the first row sits 70
        // below the card's top.
        const float y = top - 56.0f - rowHeight * (static_cast<float>(i) + 0.5f);
        const std::string row = std::to_string(i);
        // The action column spans -0.48 to -0.06 of the width and the key column -0.04 to 0.48, so
        // the two never overlap at any card width.
        auto& action = ui::Label(e, card, "Action" + row, "", fontSize, {width * 0.42f, rowHeight}, {-width * 0.27f, y},
                                 {0.72f, 0.76f, 0.80f, 1});
        action.alignment = tw::ui::TextAnchor::MiddleLeft;
        auto& key = ui::Label(e, card, "Key" + row, "", fontSize, {width * 0.52f, rowHeight}, {width * 0.22f, y});
        key.alignment = tw::ui::TextAnchor::MiddleLeft;
        key.fontStyle = tw::ui::FontStyle::Bold;
        key.wrap = false;
        // Pushed together, so actions[i] and keys[i] are the two halves of one row.
        hints.actions.push_back(action);
        hints.keys.push_back(key);
    }
    return hints;
}

// Builds the play HUD and fills the matching fields of gc. The order matters: widgets are created
// first, then pinned to the edges, tinted and given shadows by passes that walk the tree, so a
// widget added after a pass is not touched by it. player must already be built, as the weapon
// buttons are bound to one of its children.
void BuildHud(tw::Engine& e, GameObject& canvas, GameObject& controller, GameController& gc, GameObject& player) {
    GameObject& hud = ui::Panel(e, canvas, "gameControllerUi", Color::Clear());
    gc.gameControllerUi = hud;
    gc.levelText = ui::Label(e, hud, "levelText", "", 24, {560, 40}, {0, 330});
    // Long level titles shrink to stay clear of the health bar and the count.
    gc.levelText->bestFit = true;
    gc.levelText->minSize = 14;
    gc.levelText->maxSize = 24;
    gc.levelText->wrap = false;
    gc.levelTimeText = ui::Label(e, hud, "levelTimeText", "00:00", 40, {200, 60}, {0, 280});
    gc.TotalEnemyCountText = ui::Label(e, hud, "TotalEnemyCountText", "0 / 0", 32, {200, 50}, {540, 320});
    gc.TotalGunAmoCountText = ui::Label(e, hud, "TotalGunAmoCountText", "Ammo: 0 / 0", 28, {300, 50}, {480, -300});
    gc.TotalGrenadeCountText = ui::Label(e, hud, "TotalGrenadeCountText", "0", 28, {80, 40}, {590, 45});
    // Named by its picture, so the count reads without the grenade button beside it.
    ui::Picture(e, hud, "GrenadeCountIcon", kGrenadeIcon, {30, 30}, {560, 45});
    gc.Tips = ui::Label(e, hud, "Tips", "", 20, {900, 36}, {0, -340});
    GameObject& health = ui::Box(e, hud, "PlayerHealth", {260, 24}, {-400, 320});
    auto& bar = health.AddComponent<tw::ui::Image>();
    // A filled image can be drawn in part, which lets the bar shorten with the player's health.
    bar.type = tw::ui::ImageType::Filled;
    bar.color = {0.85f, 0.15f, 0.15f, 1};
    gc.PlayerHealth = health;

    // The phone's controls, in a group shown for touch and hidden for mouse
    // and keys or a gamepad (OnScreenControls): the right thumb on FIRE with
    // scope, reload, grenade and switch around it, the left on the move
    // stick with a second FIRE above it.
    GameObject& touch = ui::Panel(e, hud, "TouchControls", Color::Clear());
    hud.AddComponent<tw::OnScreenControls>().controls = touch;
    // Buttons name their operation as a string on a target object. This one goes to the
    // controller; the weapon buttons below go to the player's weapons object. Renaming an
    // operation means changing the string here too.
    ui::Button(e, touch, controller, "PauseGame", "II", {80, 80}, {-590, 300});
    GameObject& weapons = player.Child(tw::kFpsWeapons);
    gc.fireButton01 =
        ui::Button(e, touch, weapons, "Fire", HudButtonLabels::kFire, {150, 150}, {520, -170}).gameObject();
    // Both fire buttons are made for the same operation, so they are renamed to tell them apart.
    gc.fireButton01->SetName("fireButton01");
    gc.fireButton02 =
        ui::Button(e, touch, weapons, "Fire", HudButtonLabels::kFire, {110, 110}, {-540, 20}).gameObject();
    gc.fireButton02->SetName("fireButton02");
    // Held, a fire button keeps firing at the weapon's rate, as on a phone.
    for (auto* fire : {&gc.fireButton01, &gc.fireButton02}) {
        // The down and up bindings are a pair: releasing the button is what sends StopFire, so one
        // must not be removed without the other.
        auto& hold = (*fire)->AddComponent<tw::ui::EventTrigger>();
        hold.onPointerDown.AddBinding(weapons, "HoldFire", "3600");
        hold.onPointerUp.AddBinding(weapons, "StopFire");
    }
    ui::Button(e, touch, weapons, "NextWeapon", HudButtonLabels::kSwitch, {100, 100}, {440, 55});
    ui::Button(e, touch, weapons, "ThrowGrenade", HudButtonLabels::kGrenade, {90, 90}, {590, -20});
    ui::Button(e, touch, weapons, "Reload", HudButtonLabels::kReload, {90, 90}, {390, -55});
    ui::Button(e, touch, weapons, "ToggleScope", HudButtonLabels::kScope, {110, 110}, {355, -205});

    GameObject& autoFire = ui::Box(e, touch, "autoFireButton", {160, 60}, {-560, 200});
    // A fresh install's first level names the controls for its first seconds.
    BuildKeyHints(e, hud, "FirstLevelKeyHints", {-430, -60}, 400, 18).showSeconds = kFirstLevelHintSeconds;
    autoFire.AddComponent<tw::ui::Button>().onClick.AddBinding(controller, "AutoFireOnOff");
    ui::Label(e, autoFire, "Text", "AUTO", 24, {160, 60}, {});
    ui::Box(e, autoFire, "Switch", {40, 40}, {60, 0}).AddComponent<tw::ui::Toggle>();
    gc.autoFireButton = autoFire;

    // Hidden in sniper mode: the sniper stays put.
    GameObject& move = ui::Picture(e, touch, "MoveControls", kTouchDisc, {220, 220}, {-480, -190},
                                   {1, 1, 1, 0.12f}).gameObject();
    // The rim and the disc share one size, so the ring outlines the disc. Both are children of the
    // same move object, as is the knob, so hiding that object hides the whole stick.
    ui::Picture(e, move, "Rim", kTouchRing, {220, 220}, {}, {1, 1, 1, 0.45f});
    ui::Label(e, move, "Text", "MOVE", 18, {220, 30}, {0, -84}, {1, 1, 1, 0.7f});
    auto& stick = move.AddComponent<tw::TouchStick>();
    stick.knob = ui::Picture(e, move, "Knob", kTouchDisc, {90, 90}, {}, {1, 1, 1, 0.4f}).gameObject();
    // The controller gets the parent object, which takes the rim, label and knob with it.
    gc.disableForSniperMode.push_back(move);
    // The pass over the HUD's children further down reaches just the touch group itself, so the
    // widgets inside it are pinned here, once they have all been added.
    for (const auto& widget : touch.children()) ui::PinToEdges(*widget);

    // The pack buttons are children of the HUD rather than of the touch group, so they do not
    // vanish with the touch controls when a mouse or gamepad is in use.
    gc.freeAmmoButton = ui::Button(e, hud, controller, "AmmoPackAds", "+AMMO", {140, 60}, {240, -300}).gameObject();
    // The "free" at the start of these three names is what the tint pass below looks for to paint
    // them gold.
    gc.freeAmmoButton->SetName("freeAmmoButton");
    gc.freeGrenadeButton =
        ui::Button(e, hud, controller, "GrenadePackAds", "+GRENADE", {160, 60}, {300, 120}).gameObject();
    gc.freeGrenadeButton->SetName("freeGrenadeButton");
    gc.freeHealthButton = ui::Button(e, hud, controller, "HealthPackAds", "+HEALTH", {160, 60}, {-440, 270}).gameObject();
    gc.freeHealthButton->SetName("freeHealthButton");
    // Hidden from the start; gc keeps the references needed to show them.
    for (auto* b : {&gc.freeAmmoButton, &gc.freeGrenadeButton, &gc.freeHealthButton}) (*b)->SetActive(false);

    // The head-shot popup, hidden until a head shot.
    GameObject& analyser = ui::Box(e, hud, "hitAnalyser", {400, 120}, {0, 140});
    auto& ha = analyser.AddComponent<HitAnalyser>();
    GameObject& popup = ui::Box(e, analyser, "Popup", {400, 120}, {});
    ha.Obj = popup;
    ha.hitPointName = ui::Label(e, popup, "hitPointName", "", 36, {400, 60}, {0, 25}, {1, 0.85f, 0.2f, 1});
    ha.scoreValue = ui::Label(e, popup, "scoreValue", "", 28, {400, 50}, {0, -30});
    auto& hc = popup.AddComponent<HitControler>();
    hc.hitAna = ha;
    hc.audioSource = popup.AddComponent<tw::AudioSource>();
    // Without a clip the list stays empty and the popup is still built.
    if (auto click = tw::Sound::GetClip(tw::Sound::kUIButtonClickClip)) hc.audioclips.push_back(click);
    // The popup's "animation": shown for a moment, then hidden through the
    // relay, so the next head shot shows it (and plays its sound) again.
    auto& shown = popup.AddComponent<CountdownAnimation>();
    shown.seconds = kHitPopupSeconds;
    // Names the operation that ends the popup when the countdown runs out.
    shown.endEvent = "DeactiveObj";
    popup.SetActive(false);  // hidden until the first head shot, without a sound
    gc.hitAnalyser = analyser;

    for (const auto& widget : hud.children()) ui::PinToEdges(*widget);
    // HUD buttons over the world: dark glass, the rewarded packs in gold.
    std::vector<tw::ui::Button*> buttons;
    // The pack buttons are already inactive at this point, so the search is told to include
    // inactive objects; otherwise they would miss their colour.
    hud.GetComponentsInChildren(buttons, true);
    for (tw::ui::Button* b : buttons) {
        // A button without an image of its own is left as it is.
        if (auto* img = b->gameObject().GetComponent<tw::ui::Image>()) {
            // True when the name begins with "free": rfind from position 0 can match nowhere else,
            // so freeAmmoButton passes and autoFireButton does not.
            const bool pack = b->gameObject().name().rfind("free", 0) == 0;
            img->color = pack ? Color{0.85f, 0.6f, 0.12f, 0.9f} : Color{0.06f, 0.08f, 0.1f, 0.55f};
        }
    }
    // Runs after the general tint, which would otherwise paint over the colours set here.
    StyleTouchControls(e, touch);
    // HUD text sits over the world: a drop shadow keeps it readable on sky and sand.
    std::vector<tw::ui::Text*> texts;
    // Covers the HUD's texts as they stand now, including those of hidden widgets. The end screens
    // are not under the HUD and get no shadow from this.
    hud.GetComponentsInChildren(texts, true);
    for (tw::ui::Text* t : texts) {
        auto& shadow = t->gameObject().AddComponent<tw::ui::Shadow>();
        shadow.effectColor = {0, 0, 0, 0.75f};
        shadow.effectDistance = {1.5f, -1.5f};
    }

    // The mini-map in the top right corner, under the enemy count.
    GameObject& miniMap = e.CreateObject("MiniMap", &hud);
    auto& mapRect = miniMap.AddComponent<tw::ui::RectTransform>();
    // Anchors and pivot all sit at the parent's top right corner, so the offset below means 24 in
    // from the right edge and 84 down from the top, at any screen size.
    mapRect.anchorMin = mapRect.anchorMax = mapRect.pivot = {1, 1};
    mapRect.anchoredPosition = {-24, -84};
    miniMap.AddComponent<MiniMap>();
}

// Builds the pause, complete, first-run and fail screens. Their buttons all call the controller by
// operation name, and the screens share one dark backdrop. In each of them one button carries
// FocusDefault, which gives keys and gamepads a place to start.
void BuildEndScreens(tw::Engine& e, GameObject& canvas, GameObject& controller, GameController& gc) {
    const Color shade{0, 0, 0, 0.8f};
    GameObject& pause = Screen(e, canvas, "gamePauseScreen", shade);
    ui::Label(e, pause, "Title", "PAUSED", 56, {600, 80}, {-230, 200});
    // B resumes as Start does.
    GameObject& resume = ui::Button(e, pause, controller, "ResumeGame", "RESUME", {320, 80}, {-230, 60}).gameObject();
    // Both marks sit on the same button, so confirming at once and backing out both resume the
    // game.
    resume.AddComponent<tw::ui::FocusDefault>();
    resume.AddComponent<tw::ui::FocusCancel>();
    ui::Button(e, pause, controller, "RestartLevel", "RESTART", {320, 80}, {-230, -40});
    ui::Button(e, pause, controller, "GoToMenu", "MENU", {320, 80}, {-230, -140});
    BuildKeyHints(e, pause, "KeyHints", {250, 10}, 460, 22);
    gc.gamePauseScreen = pause;

    GameObject& complete = Screen(e, canvas, "gameCompleteScreen", shade);
    ui::Label(e, complete, "Title", "MISSION COMPLETE", 56, {800, 80}, {0, 280});
    for (int i = 0; i < 3; ++i) {
        // The stars are pushed from left to right at x -100, 0 and 100, so levelStars[0] is the
        // leftmost, named Star1. They start grey, as not yet earned.
        gc.levelStars.push_back(ui::Picture(e, complete, "Star" + std::to_string(i + 1), kStarIcon,
                                            {80, 80}, {-100.0f + 100.0f * static_cast<float>(i), 190},
                                            {0.3f, 0.3f, 0.3f, 1}));
    }
    // Each call returns the value's text, so the controller writes numbers while the captions stay
    // fixed.
    gc.levelBounsText = Line(e, complete, "levelBounsText", "Level reward", 110);
    gc.timeBounsText = Line(e, complete, "timeBounsText", "Time bonus", 65);
    gc.healthBounsText = Line(e, complete, "healthBounsText", "Health bonus", 20);
    gc.headShotBounsText = Line(e, complete, "headShotBounsText", "Head shots", -25);
    gc.totalBounsText = Line(e, complete, "totalBounsText", "Total cash", -75);
    gc.levelMedalText = Line(e, complete, "levelMedalText", "Medals", -120);
    // NEXT is the starting choice, so a confirm press carries the player onward instead of
    // restarting.
    ui::Button(e, complete, controller, "NextLevel", "NEXT", {240, 80}, {260, -250})
        .gameObject()
        .AddComponent<tw::ui::FocusDefault>();
    ui::Button(e, complete, controller, "RestartLevel", "RESTART", {240, 80}, {0, -250});
    ui::Button(e, complete, controller, "GoToMenu", "MENU", {240, 80}, {-260, -250});
    gc.gameCompleteScreen = complete;

    // A separate screen with no rewards table, reached by its own field in gc; its NEXT runs the
    // same operation as the ordinary one.
    GameObject& firstRun = Screen(e, canvas, "gameFirstRunCompleteScreen", shade);
    ui::Label(e, firstRun, "Title", "FIRST MISSION COMPLETE!", 52, {900, 80}, {0, 160});
    ui::Label(e, firstRun, "Body", "You are ready for the campaign, soldier.", 30, {900, 60}, {0, 60});
    ui::Button(e, firstRun, controller, "NextLevel", "NEXT", {240, 80}, {140, -150})
        .gameObject()
        .AddComponent<tw::ui::FocusDefault>();
    ui::Button(e, firstRun, controller, "GoToMenu", "MENU", {240, 80}, {-140, -150});
    gc.gameFirstRunCompleteScreen = firstRun;

    GameObject& fail = Screen(e, canvas, "gameFailScreen", shade);
    ui::Label(e, fail, "Title", "MISSION FAILED", 56, {800, 80}, {0, 160});
    // After a failure the starting choice is another try, which runs the same operation as RESTART
    // elsewhere.
    ui::Button(e, fail, controller, "RestartLevel", "RETRY", {280, 80}, {150, -100})
        .gameObject()
        .AddComponent<tw::ui::FocusDefault>();
    ui::Button(e, fail, controller, "GoToMenu", "MENU", {280, 80}, {-150, -100});
    gc.gameFailScreen = fail;
}

// An offer screen with its watch button and a countdown that ends it.
GameObject& Offer(tw::Engine& e, GameObject& canvas, GameObject& controller, const std::string& name,
                  const std::string& title, const std::string& watchOp, const std::string& endEvent) {
    // Both ways out are named by the caller: watchOp runs on the controller when the button is
    // pressed, and endEvent is what the countdown raises after 10 seconds. There is no button to
    // decline, so letting the time run out is the refusal.
    GameObject& s = Screen(e, canvas, name, {0, 0, 0, 0.85f});
    ui::Label(e, s, "Title", title, 44, {900, 70}, {0, 180});
    ui::Button(e, s, controller, watchOp, "WATCH VIDEO", {360, 90}, {0, 0});
    GameObject& countdown = ui::Box(e, s, "RemaninTimeEnd", {120, 120}, {0, -170});
    auto& anim = countdown.AddComponent<CountdownAnimation>();
    anim.seconds = 10;
    anim.endEvent = endEvent;
    // The text lives on the countdown's own object, so the timer writes to it directly.
    anim.display = countdown.AddComponent<tw::ui::Text>();
    anim.display->fontSize = 60;
    countdown.AddComponent<RemaninTimeEnd>();
    return s;
}

void BuildOffers(tw::Engine& e, GameObject& canvas, GameObject& controller, GameController& gc) {
    // The two offers differ in their outcomes: the end event of this one leads on to the level's
    // failure, that of the next to the plain reward. Swapping the strings would still compile.
    gc.gameLavelSaveRewardedVideoScreen = Offer(e, canvas, controller, "gameLavelSaveRewardedVideoScreen",
                                                "SECOND CHANCE? Watch a video to fight on.", "ShowLevelSaveAds",
                                                "RemaningTimeCompleteForLevelFail");
    gc.game2XRewardedVideoScreen = Offer(e, canvas, controller, "game2XRewardedVideoScreen",
                                         "DOUBLE YOUR REWARD? Watch a video.", "Show2XRewardAds",
                                         "RemaningTimeCompleteFor2XReward");

    GameObject& dialog = Screen(e, canvas, "ConfirmationScreen", {0, 0, 0, 0.5f});
    // Empty here, because one dialog serves several questions and the controller sets the text.
    gc.message = ui::Label(e, dialog, "message", "", 26, {900, 160}, {0, 60});
    ui::Button(e, dialog, controller, "YesShowMeAd", "YES", {220, 80}, {130, -110});
    // Backing out of the dialog counts as NO, so leaving it cannot start an ad.
    ui::Button(e, dialog, controller, "NoDontShowMeAd", "NO", {220, 80}, {-130, -110})
        .gameObject()
        .AddComponent<tw::ui::FocusCancel>();
    gc.ConfirmationScreen = dialog;

    // Opaque, unlike the other screens, so the level behind it does not show through.
    GameObject& loading = Screen(e, canvas, "gameLoadingScreen", {0.05f, 0.05f, 0.07f, 1});
    gc.gameLoadingScreen = loading;
    ui::Label(e, loading, "Title", "LOADING", 48, {600, 80}, {0, 60});
    auto& bar = ui::Picture(e, loading, "loadingTopImage", "bar", {800, 30}, {0, -40}, {0.9f, 0.7f, 0.1f, 1});
    // The fill amount acts on a filled image, so the type is set before the bar is emptied to 0.
    bar.type = tw::ui::ImageType::Filled;
    bar.SetFillAmount(0);
    gc.loadingTopImage = bar;
    gc.loadingScreenProgress = ui::Label(e, loading, "loadingScreenProgress", "0 %", 28, {200, 50}, {0, -100});
}

}  // namespace

// Builds one story's whole scene in dependency order: pictures, levels, enemy templates, player,
// then the controller and its UI, which refers to all of these. story picks the layout, and all of
// that layout's levels are built at once.
void BuildLevelScene(tw::Engine& engine, const Content& content, std::size_t story) {
    const StoryLayout& layout = content.layouts.at(story);
    // Both picture sets are drawn before the HUD and end screens, which refer to them by name.
    DrawMenuPictures(engine, content);  // the end screen's stars (drawn once per run)
    DrawTouchPictures(engine);

    GameObject& allLevels = engine.CreateObject(tw::names::kAllLevels);
    // The lighting sits on the shared parent, so all levels of the story have the same sky and
    // sun.
    LightStory(allLevels, layout);
    engine.CreateObject("Level0", &allLevels);  // never selected: levels start at child 1
    for (std::size_t i = 0; i < layout.levels.size(); ++i) {
        // The shift by one matches the placeholder above: layout.levels[0] becomes Level1 and is
        // child 1 of AllLevels.
        BuildLevel(engine, allLevels, static_cast<int>(i) + 1, layout.levels[i], layout);
    }

    GameObject& templates = engine.CreateObject("EnemyTemplates");
    std::vector<tw::Ref<GameObject>> enemyRef;
    // The references keep the order of the stock profiles, and that order is what the controller
    // receives in enemyRef.
    for (const auto& profile : tw::npc::StockTemplates()) enemyRef.push_back(tw::npc::BuildEnemyTemplate(profile, &templates));
    // Has to follow the loop above, since it recolours the children it finds.
    DressEnemies(templates, layout);

    GameObject& player = tw::BuildPlayer(engine, content.kitWeapons);
    // Poses are where the feet stand; the body's box is centred above them.
    player.Child(tw::kFpsPlayer).transform().localPosition = {0, 0.9f, 0};

    GameObject& controller = engine.CreateObject(tw::names::kGameController);
    auto& gc = controller.AddComponent<GameController>();
    gc.enemyRef = enemyRef;
    // The camera belongs to the player, so the player is built before the controller is wired.
    gc.camer = player.Child(tw::kFpsCamera).GetComponent<tw::Camera>();
    // The canvas is a child of the controller's object, so the HUD and all screens live and go
    // with it.
    GameObject& canvas = ui::Canvas(engine, "Canvas", &controller);
    // The player is passed in for its weapons, which the HUD's fire, reload and scope buttons act
    // on directly.
    BuildHud(engine, canvas, controller, gc, player);
    BuildEndScreens(engine, canvas, controller, gc);
    BuildOffers(engine, canvas, controller, gc);
}

}  // namespace Scenes
