// The menu scene, as a scene editor would save it: the object "Menu" with
// the controller and the refresher, every screen of the menu on one
// canvas laid out at 1280 x 800, the list templates, the story, weapon and
// quest catalogues, and the daily-reward calendar panel.
#include "game/ads/IsRewardedVideoAvailable.h"
#include "game/content/GameInventory.h"
#include "game/content/GameQuests.h"
#include "game/menu/GameStoryAndLevel.h"
#include "game/menu/ActionTitles.h"
#include "game/menu/Menu.h"
#include "game/menu/SettingsPanel.h"
#include "game/menu/TextPulse.h"
#include "game/menu/UpdateUI.h"
#include "kits/daily/DailyRewardPanel.h"
#include "platform/InputBindings.h"
#include "platform/ObjectNames.h"
#include "platform/ui/Focus.h"
#include "scenes/MenuArt.h"
#include "scenes/MoreGamesStrip.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuild.h"

namespace Scenes {

namespace {

using tw::GameObject;
using tw::Ref;
using ui::Color;
using ui::Vec2;
namespace w = tw::ui;

// The menu's palette.
constexpr Color kBackdrop{0.06f, 0.08f, 0.10f, 1};
constexpr Color kPanel{0.12f, 0.15f, 0.18f, 0.96f};
constexpr Color kCard{0.17f, 0.21f, 0.25f, 1};
constexpr Color kBar{0.04f, 0.05f, 0.07f, 0.92f};
constexpr Color kPrimary{0.20f, 0.48f, 0.28f, 1};
constexpr Color kSecondary{0.22f, 0.29f, 0.36f, 1};
constexpr Color kAccent{0.90f, 0.68f, 0.20f, 1};
constexpr Color kDanger{0.62f, 0.20f, 0.18f, 1};
constexpr Color kText = Color::White();
constexpr Color kMuted{0.70f, 0.75f, 0.80f, 1};
// Tint of the dialogs and the daily panel. Being translucent, it darkens the page below where
// kBackdrop would hide it.
constexpr Color kShade{0, 0, 0, 0.7f};
// The tint a level card's stars start with.
constexpr Color kStarDim{0.25f, 0.27f, 0.30f, 1};

// The layout unit of the scene. Positions are offsets from the parent's centre with y upwards, so
// a bar 90 high at y 355 ends at 400, the top edge.
constexpr Vec2 kCanvasSize{1280, 800};

// Hides ui::Canvas within this namespace so that the menu's canvas scales from 1280 x 800. It
// expects the canvas to come with a CanvasScaler already on it.
GameObject& Canvas(tw::Engine& e, const std::string& name, GameObject* parent, int order) {
    GameObject& c = ui::Canvas(e, name, parent, order);
    c.Get<w::CanvasScaler>().referenceResolution = kCanvasSize;
    return c;
}

// A full-canvas panel that starts switched off. The builders below keep it in a Menu field, and
// nothing in this build switches a screen on, so whoever drives the menu has to show the first
// one.
GameObject& Screen(tw::Engine& e, GameObject& canvas, const std::string& name, Color tint = kBackdrop) {
    GameObject& s = ui::Panel(e, canvas, name, tint);
    s.SetActive(false);
    return s;
}

// Adds alignment to ui::Label, which takes none here. Callers may store the returned text in a Ref
// field of Menu, UpdateUI or SettingsPanel.
w::Text& Label(tw::Engine& e, GameObject& parent, const std::string& name, const std::string& text, int size,
               Vec2 box, Vec2 pos, Color color = kText, w::TextAnchor align = w::TextAnchor::MiddleCenter) {
    w::Text& t = ui::Label(e, parent, name, text, size, box, pos, color);
    t.alignment = align;
    return t;
}

// A coloured button with a centred label, named `name`, calling
// `operation` on `target`.
w::Button& Button(tw::Engine& e, GameObject& parent, const std::string& name, GameObject& target,
                  const std::string& operation, const std::string& label, Vec2 size, Vec2 pos,
                  Color color = kSecondary, int fontSize = 26) {
    GameObject& o = ui::Box(e, parent, name, size, pos);
    o.AddComponent<w::Image>().color = color;
    auto& b = o.AddComponent<w::Button>();
    // The operation is bound by name, so the compiler cannot catch a misspelling; the string has
    // to match an operation that target offers.
    b.onClick.AddBinding(target, operation);
    // The label fills the button. Its name, "Text", is relied on: ValueRow and the daily reward
    // button look the child up by it.
    Label(e, o, "Text", label, fontSize, size, {});
    return b;
}
// Names the button after its operation. Use the longer form when two buttons under one parent run
// the same operation, or when the name must differ for another reason.
w::Button& Button(tw::Engine& e, GameObject& parent, GameObject& target, const std::string& operation,
                  const std::string& label, Vec2 size, Vec2 pos, Color color = kSecondary, int fontSize = 26) {
    return Button(e, parent, operation, target, operation, label, size, pos, color, fontSize);
}

// A faint track named "Bar" with an accent bar `fillName` filling it from
// the left, empty at first: the loading bar, a weapon's figures.
w::Image& FillBar(tw::Engine& e, GameObject& parent, const std::string& fillName, Vec2 size, Vec2 pos,
                  float trackAlpha, float inset) {
    // The track keeps its full size and only the child's fill amount changes. Callers reach the
    // bar through the returned image or through the names "Bar" and fillName.
    GameObject& track = ui::Box(e, parent, "Bar", size, pos);
    track.AddComponent<w::Image>().color = {1, 1, 1, trackAlpha};
    GameObject& fill = e.CreateObject(fillName, &track);
    fill.AddComponent<w::RectTransform>().Stretch(inset);
    auto& bar = fill.AddComponent<w::Image>();
    bar.color = kAccent;
    // SetFillAmount needs the Filled type to have an effect, and the horizontal method makes the
    // amount run along the width.
    bar.type = w::ImageType::Filled;
    bar.fillMethod = w::FillMethod::Horizontal;
    bar.SetFillAmount(0);
    return bar;
}

// An icon and its number, e.g. the cash of a header.
Ref<w::Text> Balance(tw::Engine& e, GameObject& parent, const std::string& name, const char* icon, Vec2 pos) {
    // The box is 170 wide and the headers place their balances 185 apart, which leaves gaps of 15.
    // The last one, at 545, ends at 630, inside the canvas's half width of 640.
    GameObject& box = ui::Box(e, parent, name + "Box", {170, 48}, pos);
    box.AddComponent<w::Image>().color = {0, 0, 0, 0.35f};
    ui::Picture(e, box, name + "Icon", icon, {32, 32}, {-60, 0});
    // Only the number is handed back; the icon and the box stay as built.
    return Label(e, box, name, "0", 26, {110, 44}, {22, 0}, kText, w::TextAnchor::MiddleLeft);
}

// A screen's top bar: its title and a back button to the main menu.
GameObject& TopBar(tw::Engine& e, GameObject& screen, GameObject& menu, const std::string& title,
                   const std::string& back = "BackToMenuScreen") {
    // Fills the top 90 units, from 310 to 400, so a screen's own content has to stay below 310.
    GameObject& bar = ui::Box(e, screen, "TopBar", {kCanvasSize.x, 90}, {0, 355});
    bar.AddComponent<w::Image>().color = kBar;
    // Back is also the button marked for cancelling. It calls the operation on the object passed
    // as menu, which the level page uses to go back to the stories instead of the main menu.
    Button(e, bar, menu, back, "< Back", {150, 60}, {-545, 0}).gameObject().AddComponent<w::FocusCancel>();
    // The title's box ends at x = -100. The leftmost balance, the inventory's cash at -10, begins
    // at -95, so a wider title box would run into it.
    Label(e, bar, "Title", title, 38, {340, 70}, {-270, 0}, kAccent, w::TextAnchor::MiddleLeft);
    return bar;
}

// A scrolling list: a clipped viewport holding the laid-out content.
GameObject& ScrollList(tw::Engine& e, GameObject& parent, const std::string& name, Vec2 size, Vec2 pos,
                       w::LayoutAxis axis, Vec2 spacing, int columns = 0) {
    // The viewport takes the name with "View" added and the content takes the plain name. The
    // content is what is returned, so rows go inside the part that scrolls.
    GameObject& view = ui::Box(e, parent, name + "View", size, pos);
    view.AddComponent<w::Image>().color = {0, 0, 0, 0.25f};
    view.AddComponent<w::RectMask>();
    auto& scroll = view.AddComponent<w::ScrollRect>();
    GameObject& content = e.CreateObject(name, &view);
    auto& rt = content.AddComponent<w::RectTransform>();
    // A horizontal list hangs on the viewport's left edge at full height with its pivot there, so
    // added cards extend it to the right and the first one stays in place.
    if (axis == w::LayoutAxis::Horizontal) {
        rt.anchorMin = {0, 0};
        rt.anchorMax = {0, 1};
        rt.pivot = {0, 0.5f};
        rt.sizeDelta = {0, 0};
        scroll.horizontal = true;
        scroll.vertical = false;
    } else {
        // Vertical lists and grids hang on the top edge instead and extend downwards. The scroll
        // directions are left at the component's defaults.
        rt.anchorMin = {0, 1};
        rt.anchorMax = {1, 1};
        rt.pivot = {0.5f, 1};
        rt.sizeDelta = {0, 0};
    }
    auto& layout = content.AddComponent<w::LayoutGroup>();
    layout.axis = axis;
    layout.spacing = spacing;
    // The padding counts on both sides: a list needs its row size plus 32 across the scrolling
    // direction.
    layout.padding = w::Padding::All(16);
    layout.columns = columns;
    // Tells the scroll component which rectangle to move; without it the list would be laid out
    // but stay put.
    scroll.content = rt;
    return content;
}

// --- the main menu ----------------------------------------------------------------

void BuildMainMenu(tw::Engine& e, GameObject& canvas, GameObject& menuObject, ::Menu& menu, UpdateUI& ui) {
    // Unlike the other pages this one has no TopBar, as there is nothing to go back to; its header
    // is built by hand at the same place and size.
    GameObject& screen = Screen(e, canvas, "menuScreen");
    menu.menuScreen = screen;
    // The picture's name is written out here and not read from the catalogue, so it has to match a
    // registered picture. The grey tint darkens it to roughly a third.
    ui::Picture(e, screen, "Backdrop", "story_0", {kCanvasSize.x, kCanvasSize.y}, {}, {0.35f, 0.35f, 0.38f, 1});

    GameObject& header = ui::Box(e, screen, "Header", {kCanvasSize.x, 90}, {0, 355});
    header.AddComponent<w::Image>().color = kBar;
    Label(e, header, "GameTitle", "TARNWICK", 46, {400, 70}, {-420, 0}, kAccent, w::TextAnchor::MiddleLeft);
    ui.menuCashText = Balance(e, header, "menuCashText", kCashIcon, {175, 0});
    ui.menuMedalText = Balance(e, header, "menuMedalText", kMedalIcon, {360, 0});
    ui.menuStarsText = Balance(e, header, "menuStarsText", kStarIcon, {545, 0});

    // The two ways to play.
    Button(e, screen, menuObject, "SetCampaignModeStatus", "CAMPAIGN", {420, 110}, {-230, 170}, kPrimary, 40)
        .gameObject()
        .AddComponent<w::FocusDefault>();
    Button(e, screen, menuObject, "SetSniperModeStatus", "SNIPER MODE", {420, 110}, {230, 170}, kPrimary, 40);

    // The meta-game, two rows of three.
    const Vec2 tile{300, 84};
    // Tiles are 300 x 84, set 320 apart across and 104 apart down, which leaves 20 between them
    // both ways.
    Button(e, screen, menuObject, "GoToInventoryScreen", "Inventory", tile, {-320, 30});
    // Kept because the reward badge below is made a child of this button and so moves with it.
    auto& quests = Button(e, screen, menuObject, "GoToMedalScreen", "Quests", tile, {0, 30});
    Button(e, screen, menuObject, "GoToStoreScreen", "Store", tile, {320, 30});
    Button(e, screen, menuObject, "GoToScoreScreen", "Statistics", tile, {-320, -74});
    Button(e, screen, menuObject, "GoToSettingScreen", "Settings", tile, {0, -74});
    Button(e, screen, menuObject, "GoToTrainingScene", "Training", tile, {320, -74});

    // The badge of quest rewards waiting to be claimed.
    GameObject& badge = ui::Box(e, quests.gameObject(), "menuClaimReward", {44, 44}, {135, 32});
    badge.AddComponent<w::Image>().color = kDanger;
    // The badge is centred at (135, 32) on a tile whose half size is 150 by 42, so it overhangs
    // the upper right corner.
    ui.menuClaimReward = badge;
    ui.menuClaimRewardText = Label(e, badge, "menuClaimRewardText", "0", 24, {44, 44}, {});
    // Starts hidden with a count of 0, so nothing shows before a refresh has counted the rewards.
    badge.SetActive(false);

    // The daily reward's entry.
    GameObject& daily = ui::Box(e, screen, "dailyRewardObject", {300, 70}, {0, -170});
    // Menu receives both this box and the button inside it, so the entry as a whole and the button
    // alone can be handled separately.
    menu.dailyRewardObject = daily;
    auto& dailyButton = Button(e, daily, menuObject, "CheckDeilyReward", "Daily reward", {300, 70}, {}, kAccent, 28);
    // The button is in the bright accent colour, on which the default white label would be hard to
    // read, so the label is turned dark.
    dailyButton.gameObject().Child("Text").Get<w::Text>().color = {0.1f, 0.08f, 0.02f, 1};
    menu.dailyRewardButton = dailyButton.gameObject();

    // Links and quitting along the bottom.
    GameObject& links = ui::Box(e, screen, "Links", {kCanvasSize.x, 70}, {0, -255});
    const Vec2 small{200, 56};
    // Five buttons 200 wide, 220 apart and centred on 0, reaching from -540 to 540.
    Button(e, links, menuObject, "RateUs", "Rate us", small, {-440, 0}, kSecondary, 22);
    Button(e, links, menuObject, "PrivacyPolicy", "Privacy policy", small, {-220, 0}, kSecondary, 22);
    Button(e, links, menuObject, "game1", "Tarnwick 2", small, {0, 0}, kSecondary, 22);
    Button(e, links, menuObject, "game2", "Commando", small, {220, 0}, kSecondary, 22);
    Button(e, links, menuObject, "GoToExitScreen", "Quit", small, {440, 0}, kDanger, 22);

    // The promotion's icon strip and its "More games" button.
    BuildMoreGamesStrip(e, screen, {0, -345});
}

// --- story and level selection ---------------------------------------------------

void BuildStoryTemplate(tw::Engine& e, GameObject& holder, UpdateUI& ui) {
    // The model for one story's card. The outer box only takes part in the layout; the button
    // inside, of the same size, carries the background and the click. No click is bound here.
    GameObject& card = ui::Box(e, holder, "storyRef", {300, 440}, {});
    ui.storyRef = card;
    GameObject& button = ui::Box(e, card, "StoryBtn", {300, 440}, {});
    button.AddComponent<w::Image>().color = kCard;
    button.AddComponent<w::Button>();
    ui::Picture(e, button, "Storyimage", "", {276, 300}, {0, 56});
    Label(e, button, "Text", "Story", 28, {276, 90}, {-0, -150}, kText);
}

void BuildLevelTemplate(tw::Engine& e, GameObject& holder, UpdateUI& ui) {
    // The model for one level's card, stacked from the top: the selection strip from 119 to 125,
    // the picture from -33 to 117, the title down to -70 and the description down to -122. The
    // card's lower edge is at -125, so there is no slack for a taller part.
    GameObject& row = ui::Box(e, holder, "levelRef", {370, 250}, {});
    ui.levelRef = row;
    GameObject& button = ui::Box(e, row, "Level", {370, 250}, {});
    button.AddComponent<w::Image>().color = kCard;
    button.AddComponent<w::Button>();
    ui::Picture(e, button, "BG", "", {354, 150}, {0, 42});
    GameObject& selected = ui::Box(e, button, "Selected", {370, 6}, {0, 122});
    selected.AddComponent<w::Image>().color = kAccent;
    selected.SetActive(false);
    GameObject& number = ui::Box(e, button, "NumberBadge", {48, 40}, {-147, 97});
    number.AddComponent<w::Image>().color = {0, 0, 0, 0.6f};
    Label(e, number, "Number", "1", 24, {48, 40}, {}, kAccent);
    Label(e, button, "LevelTitle", "Level", 26, {340, 36}, {0, -52}, kText, w::TextAnchor::MiddleLeft);
    auto& description = Label(e, button, "LevelDescription", "", 16, {340, 52}, {0, -96}, kMuted,
                              w::TextAnchor::UpperLeft);
    // A long description shrinks from 16 to no less than 12 to fit its box of 340 x 52.
    description.bestFit = true;
    description.minSize = 12;
    description.maxSize = 16;
    // Has exactly the picture's size and place, so it dims the view and nothing else. It is left
    // switched on: a card looks locked until the overlay is hidden.
    GameObject& lock = ui::Box(e, button, "LockIcon", {354, 150}, {0, 42});
    lock.AddComponent<w::Image>().color = {0, 0, 0, 0.55f};
    ui::Picture(e, lock, "Padlock", kLockIcon, {64, 64}, {});
    GameObject& stars = ui::Box(e, button, "Stars", {120, 36}, {110, 88});
    // Named "Star0" to "Star2", 40 apart, and built dim; an earned star has to be coloured
    // afterwards.
    for (int i = 0; i < 3; ++i) ui::Picture(e, stars, "Star" + std::to_string(i), kStarIcon, {34, 34}, {-40.0f + 40.0f * i, 0}, kStarDim);
}

// One screen with two pages, stories and levels, of which one shows at a time. uiObject receives
// the step back from levels to stories; BuildMenu passes the same object as menuObject, since Menu
// and UpdateUI sit on it together.
void BuildStoryAndLevel(tw::Engine& e, GameObject& canvas, GameObject& menuObject, ::Menu& menu, UpdateUI& ui,
                        GameObject& uiObject) {
    GameObject& screen = Screen(e, canvas, "storyAndLevelScreen");
    menu.storyAndLevelScreen = screen;

    // Both pages are clear panels, so the screen's own backdrop shows behind whichever is on.
    GameObject& stories = ui::Panel(e, screen, "StoryScreen", Color::Clear());
    ui.StoryScreen = stories;
    TopBar(e, stories, menuObject, "Choose a story");
    Label(e, stories, "Hint", "Each story unlocks its levels one after another.", 22, {900, 40}, {0, 280}, kMuted);
    // The 440-high cards plus 32 of padding need 472 of the 480 available.
    ui.storyContent = ScrollList(e, stories, "storyContent", {1220, 480}, {0, 0}, w::LayoutAxis::Horizontal, {20, 0});

    GameObject& levels = ui::Panel(e, screen, "LevelScreen", Color::Clear());
    ui.LevelScreen = levels;
    // Back runs "gotoStory" on uiObject, so it returns to the story list and not to the main menu.
    GameObject& bar = TopBar(e, levels, uiObject, "Choose a level", "gotoStory");
    Label(e, bar, "StoryTitle", "", 26, {560, 60}, {330, 0}, kMuted, w::TextAnchor::MiddleRight);
    // Three cards of 370, two gaps of 18 and 32 of padding take 1178 of the 1220 units; a fourth
    // column would not fit.
    ui.levelContent = ScrollList(e, levels, "levelContent", {1220, 660}, {0, -40}, w::LayoutAxis::Grid, {18, 18}, 3);
    // The screen therefore opens on the stories.
    levels.SetActive(false);

    GameObject& templates = e.CreateObject("Templates", &screen);
    // Only the holder is switched off, which hides the models in it while their own active flags
    // stay as built.
    templates.SetActive(false);
    BuildStoryTemplate(e, templates, ui);
    BuildLevelTemplate(e, templates, ui);
}

// --- the weapon inventory --------------------------------------------------------

void BuildTileTemplate(tw::Engine& e, GameObject& holder, UpdateUI& ui) {
    // The model for one weapon's card, with the same split as the story card: a plain box for the
    // layout and a button inside it for the looks and the click.
    GameObject& tile = ui::Box(e, holder, "inventoryRef", {260, 210}, {});
    ui.inventoryRef = tile;
    GameObject& button = ui::Box(e, tile, "Inventory", {260, 210}, {});
    button.AddComponent<w::Image>().color = kCard;
    button.AddComponent<w::Button>();
    // The selected card's frame: an accent edge all round, heavier on top.
    GameObject& frame = ui::Box(e, button, "Selected", {260, 210}, {});
    frame.AddComponent<w::Image>().color = {0.90f, 0.68f, 0.20f, 0.08f};
    // The strips lie flush inside the 260 x 210 card. The top one is 6 thick, so its centre is 3
    // below the edge at 105; the others are 3 thick and sit 1.5 inside theirs.
    ui::Box(e, frame, "Top", {260, 6}, {0, 102}).AddComponent<w::Image>().color = kAccent;
    ui::Box(e, frame, "Bottom", {260, 3}, {0, -103.5f}).AddComponent<w::Image>().color = kAccent;
    ui::Box(e, frame, "Left", {3, 210}, {-128.5f, 0}).AddComponent<w::Image>().color = kAccent;
    ui::Box(e, frame, "Right", {3, 210}, {128.5f, 0}).AddComponent<w::Image>().color = kAccent;
    frame.SetActive(false);
    ui::Picture(e, button, "ItemIcon", "", {240, 96}, {0, 38});
    GameObject& title = ui::Box(e, button, "Title", {240, 34}, {0, -30});
    Label(e, title, "Text", "Weapon", 22, {240, 34}, {});
    // The price and the "Use" strip further down share this place, so one of them is meant to show
    // at a time; the price is the one left on.
    GameObject& buy = ui::Box(e, button, "BuyInfo", {240, 40}, {0, -75});
    buy.AddComponent<w::Image>().color = {0, 0, 0, 0.35f};
    // The cash and medal icons overlap and both start hidden. Whichever fits the weapon's currency
    // has to be switched on.
    ui::Picture(e, buy, "CashImage", kCashIcon, {28, 28}, {-50, 0}).gameObject().SetActive(false);
    ui::Picture(e, buy, "MedalImage", kMedalIcon, {28, 28}, {-50, 0}).gameObject().SetActive(false);
    Label(e, buy, "AmountText", "0", 22, {120, 36}, {34, 0}, kAccent, w::TextAnchor::MiddleLeft);
    GameObject& select = ui::Box(e, button, "SelectInfo", {240, 40}, {0, -75});
    select.AddComponent<w::Image>().color = {0.20f, 0.48f, 0.28f, 0.6f};
    Label(e, select, "InfoText", "Use", 22, {240, 36}, {});
    select.SetActive(false);
}

// The upper part shows one weapon in detail, the strip below lists the cards. UpdateUI gets
// references to the parts that change with the weapon, while the buttons report to menuObject.
void BuildInventory(tw::Engine& e, GameObject& canvas, GameObject& menuObject, ::Menu& menu, UpdateUI& ui) {
    GameObject& screen = Screen(e, canvas, "inventoryScreen");
    menu.inventoryScreen = screen;
    GameObject& bar = TopBar(e, screen, menuObject, "Inventory");
    ui.invCashText = Balance(e, bar, "invCashText", kCashIcon, {-10, 0});
    ui.invMedalText = Balance(e, bar, "invMedalText", kMedalIcon, {175, 0});
    ui.invGernadeText = Balance(e, bar, "invGernadeText", kGrenadeIcon, {360, 0});
    ui.invArmorText = Balance(e, bar, "invArmorText", kArmorIcon, {545, 0});

    GameObject& detail = ui::Box(e, screen, "Detail", {1220, 330}, {0, 130});
    detail.AddComponent<w::Image>().color = kPanel;
    // Left: the weapon's picture, enlarged, on its plate with the name.
    GameObject& picture = ui::Box(e, detail, "Picture", {420, 290}, {-320, 0});
    picture.AddComponent<w::Image>().color = {0, 0, 0, 0.3f};
    GameObject& zoom = ui::Box(e, picture, "Zoom", {240, 96}, {0, 16});
    // Scales the whole child instead of giving the image a larger box: 240 x 96 becomes about 408
    // x 163, which still fits the 420-wide plate. The extra pixels the weapon pictures are drawn
    // with keep it sharp.
    zoom.transform().localScale = tw::Vec3{1.7f, 1.7f, 1};
    ui.mainGunImage = ui::Picture(e, zoom, "mainGunImage", "", {240, 96}, {});
    GameObject& plate = ui::Box(e, picture, "Plate", {420, 40}, {0, -125});
    plate.AddComponent<w::Image>().color = {0, 0, 0, 0.35f};
    ui.gunTitle = Label(e, plate, "gunTitle", "", 20, {400, 36}, {}, kMuted);
    // Right: name, description, the figures against the shop's best, price.
    ui.gunHeading = Label(e, detail, "gunHeading", "", 36, {620, 48}, {235, 130}, kAccent, w::TextAnchor::MiddleLeft);
    auto& description = Label(e, detail, "gunDescription", "", 18, {620, 48}, {235, 84}, kMuted, w::TextAnchor::UpperLeft);
    // A long description shrinks to as little as 14 before it would outgrow its box, which ends
    // just above the figures.
    description.bestFit = true;
    description.minSize = 14;
    description.maxSize = 18;
    ui.gunDescription = description;
    GameObject& stats = ui::Box(e, detail, "gunStats", {620, 128}, {235, -6});
    ui.gunStats = stats;
    // The first of each pair names the row object, the second is the caption. They differ for the
    // fire rate, so keep the object name when rewording a caption.
    const std::pair<const char*, const char*> figures[] = {
        {"Damage", "Damage"}, {"FireRate", "Fire rate"}, {"Range", "Range"}, {"Magazine", "Magazine"}};
    for (int i = 0; i < 4; ++i) {
        // Rows sit at 48, 16, -16 and -48, which fits four of height 30 into the 128-high box; a
        // fifth would fall outside.
        GameObject& row = ui::Box(e, stats, figures[i].first, {620, 30}, {0, 48.0f - 32.0f * i});
        Label(e, row, "Caption", figures[i].second, 20, {130, 30}, {-245, 0}, kMuted, w::TextAnchor::MiddleLeft);
        // The returned bar is not kept. UpdateUI gets only the container in gunStats, so the bar
        // and the value are reached from there.
        FillBar(e, row, "Fill", {360, 14}, {5, 0}, 0.10f, 0);
        Label(e, row, "Value", "0", 22, {110, 30}, {255, 0}, kText, w::TextAnchor::MiddleRight);
    }
    GameObject& price = ui::Box(e, detail, "Price", {220, 56}, {55, -125});
    // The two currency icons share one spot and are both left on, so a refresh has to hide the one
    // that does not apply.
    ui.gunPriceCashIcon = ui::Picture(e, price, "gunPriceCashIcon", kCashIcon, {32, 32}, {-80, 0});
    ui.gunPriceMedalIcon = ui::Picture(e, price, "gunPriceMedalIcon", kMedalIcon, {32, 32}, {-80, 0});
    ui.gunPriceValue = Label(e, price, "gunPriceValue", "0", 30, {160, 46}, {20, 0}, kAccent, w::TextAnchor::MiddleLeft);
    // One size and place for three alternatives: buy, equip and the note that the weapon is in
    // use. None is hidden here, so they overlap until a refresh picks one.
    const Vec2 action{220, 56}, at{435, -125};
    ui.gunBuyButton = Button(e, detail, menuObject, "ItemBuyFromInventory", "BUY", action, at, kPrimary, 30).gameObject();
    ui.gunUseButton = Button(e, detail, menuObject, "ItemUseFromInventory", "EQUIP", action, at, kPrimary, 30).gameObject();
    GameObject& equipped = ui::Box(e, detail, "gunTypeInfo", action, at);
    equipped.AddComponent<w::Image>().color = {0.9f, 0.68f, 0.2f, 0.25f};
    Label(e, equipped, "Text", "Primary", 26, {220, 52}, {}, kAccent);
    ui.gunTypeInfo = equipped;
    // The arrows take the outer 60 units on each side. The left one ends at -550 before the
    // picture begins at -530, and the right one begins at 550 after the text ends at 545.
    Button(e, detail, menuObject, "PreviousInventoryWeapon", "<", {60, 120}, {-580, -10}, kSecondary, 40);
    Button(e, detail, menuObject, "NextInventoryWeapon", ">", {60, 120}, {580, -10}, kSecondary, 40);

    // Cards of 210 plus 32 of padding need 242 of the 250 units in height.
    ui.inventoryContent = ScrollList(e, screen, "inventoryContent", {1220, 250}, {0, -230}, w::LayoutAxis::Horizontal, {16, 0});
    GameObject& templates = e.CreateObject("Templates", &screen);
    templates.SetActive(false);
    BuildTileTemplate(e, templates, ui);
}

// --- quests ------------------------------------------------------------------------

void BuildQuestTemplate(tw::Engine& e, GameObject& holder, UpdateUI& ui) {
    // The model for one quest. The description and the claim button sit under "BG", the medal icon
    // and its number directly under the row. Its width plus 32 of padding is 1212, just inside the
    // list's 1220.
    GameObject& row = ui::Box(e, holder, "questRef", {1180, 86}, {});
    row.AddComponent<w::Image>().color = kCard;
    ui.questRef = row;
    GameObject& bg = ui::Box(e, row, "BG", {1180, 86}, {});
    Label(e, bg, "QuestDescription", "", 26, {700, 60}, {-200, 0}, kText, w::TextAnchor::MiddleLeft);
    GameObject& claim = ui::Box(e, bg, "ClaimBtn", {240, 60}, {440, 0});
    claim.AddComponent<w::Image>().color = kPrimary;
    claim.AddComponent<w::Button>().interactable = false;  // only a completed quest's button is pressable
    GameObject& glow = ui::Box(e, claim, "Claim", {240, 60}, {});
    glow.AddComponent<w::Image>().color = {0.9f, 0.68f, 0.2f, 0.45f};
    // The highlight over the button starts off, in keeping with a quest that is not completed yet.
    glow.SetActive(false);
    // The button's label doubles as the progress figure. The pulse is attached now but disabled,
    // so it can simply be switched on when there is something to claim.
    Label(e, claim, "ClaimBtnText", "0.00 %", 24, {240, 60}, {}).gameObject().AddComponent<TextPulse>().SetEnabled(false);
    ui::Picture(e, row, "MedalIcon", kMedalIcon, {32, 32}, {200, 0});
    Label(e, row, "MedalReward", "0", 26, {80, 50}, {260, 0}, kAccent, w::TextAnchor::MiddleLeft);
}

void BuildQuests(tw::Engine& e, GameObject& canvas, GameObject& menuObject, ::Menu& menu, UpdateUI& ui) {
    GameObject& screen = Screen(e, canvas, "medalScreen");
    menu.medalScreen = screen;
    GameObject& bar = TopBar(e, screen, menuObject, "Quests");
    ui.questCashText = Balance(e, bar, "questCashText", kCashIcon, {360, 0});
    ui.questMedalText = Balance(e, bar, "questMedalText", kMedalIcon, {545, 0});
    // Reaches from -385 to 295, just under the top bar's lower edge at 310.
    ui.questContent = ScrollList(e, screen, "questContent", {1220, 680}, {0, -45}, w::LayoutAxis::Vertical, {0, 12});
    GameObject& templates = e.CreateObject("Templates", &screen);
    templates.SetActive(false);
    BuildQuestTemplate(e, templates, ui);
}

// --- statistics, store, settings ------------------------------------------------

void BuildScore(tw::Engine& e, GameObject& canvas, GameObject& menuObject, ::Menu& menu, UpdateUI& ui) {
    GameObject& screen = Screen(e, canvas, "scoreScreen");
    menu.scoreScreen = screen;
    GameObject& bar = TopBar(e, screen, menuObject, "Statistics");
    ui.scoreCashText = Balance(e, bar, "scoreCashText", kCashIcon, {360, 0});
    ui.scoreMedalText = Balance(e, bar, "scoreMedalText", kMedalIcon, {545, 0});
    GameObject& card = ui::Box(e, screen, "Card", {820, 560}, {0, -40});
    card.AddComponent<w::Image>().color = kPanel;
    // Each caption is paired with a pointer to the UpdateUI field its number belongs in, so one
    // loop can fill six separate fields.
    const std::pair<const char*, Ref<w::Text> UpdateUI::*> rows[] = {
        {"Total kills", &UpdateUI::scoreTotalKillsText},
        {"Head shots", &UpdateUI::scoreTotalHeadShotsText},
        {"Overall accuracy (%)", &UpdateUI::scoreOverallAccuracyText},
        {"Longest shot (m)", &UpdateUI::scoreLongestShotDistanceText},
        {"Time played (h:min)", &UpdateUI::scoreTotalTimePlayedText},
        {"Medals from quests", &UpdateUI::scoreTotalMedalsText},
    };
    // Runs parallel to rows: entry i names the text stored in field i. A new statistic needs an
    // entry in both arrays and a higher loop count.
    const char* names[] = {"scoreTotalKillsText", "scoreTotalHeadShotsText", "scoreOverallAccuracyText",
                           "scoreLongestShotDistanceText", "scoreTotalTimePlayedText", "scoreTotalMedalsText"};
    for (int i = 0; i < 6; ++i) {
        // Gives 215, 129, 43, -43, -129 and -215, centred on the card, with 16 between the 70-high
        // rows.
        const float y = 215.0f - 86.0f * i;
        GameObject& line = ui::Box(e, card, std::string("Row") + std::to_string(i), {760, 70}, {0, y});
        line.AddComponent<w::Image>().color = i % 2 ? Color{0, 0, 0, 0.2f} : Color{1, 1, 1, 0.04f};
        Label(e, line, "Caption", rows[i].first, 28, {460, 60}, {-140, 0}, kMuted, w::TextAnchor::MiddleLeft);
        // Reads as ui.*(rows[i].second): the index and the member access bind first, then the
        // pointer selects the field to assign.
        ui.*rows[i].second = Label(e, line, names[i], "0", 32, {240, 60}, {240, 0}, kText, w::TextAnchor::MiddleRight);
    }
}

// One card of the store. The operation names both the card and the button, so the three offers
// have distinct names, and it is run on menuObject when the video button is pressed.
void Offer(tw::Engine& e, GameObject& parent, GameObject& menuObject, const std::string& operation,
           const std::string& title, const std::string& detail, float x) {
    GameObject& card = ui::Box(e, parent, operation + "Card", {340, 360}, {x, 0});
    card.AddComponent<w::Image>().color = kCard;
    Label(e, card, "Title", title, 32, {320, 60}, {0, 130}, kAccent);
    Label(e, card, "Detail", detail, 22, {300, 100}, {0, 40}, kMuted);
    Label(e, card, "Waiting", "Loading a video...", 20, {300, 40}, {0, -120}, kMuted);
    // Occupies the same place as the waiting text, and the button in it is opaque, so while the
    // holder shows it covers that text. The availability component sits on this holder and not on
    // the button.
    GameObject& holder = ui::Box(e, card, "Available", {300, 80}, {0, -120});
    holder.AddComponent<IsRewardedVideoAvailable>();
    Button(e, holder, menuObject, operation, "Watch video", {300, 80}, {}, kPrimary, 28);
}

void BuildStore(tw::Engine& e, GameObject& canvas, GameObject& menuObject, ::Menu& menu, UpdateUI& ui) {
    GameObject& screen = Screen(e, canvas, "storeScreen");
    menu.storeScreen = screen;
    GameObject& bar = TopBar(e, screen, menuObject, "Store");
    ui.storeCashText = Balance(e, bar, "storeCashText", kCashIcon, {360, 0});
    ui.storeMedalText = Balance(e, bar, "storeMedalText", kMedalIcon, {545, 0});
    Label(e, screen, "Hint", "Watch a short video for free cash and medals.", 26, {900, 50}, {0, 250}, kMuted);
    GameObject& offers = ui::Box(e, screen, "Offers", {1200, 380}, {0, -20});
    // Cards of 340 at -380, 0 and 380 leave gaps of 40 and reach to 550 within the 600-wide half
    // of the row.
    Offer(e, offers, menuObject, "ShowRewardedVideCash", "Free cash", "+100 cash", -380);
    Offer(e, offers, menuObject, "ShowRewardedVideMedal", "Free medals", "+5 medals", 0);
    Offer(e, offers, menuObject, "RewardedVideoCashMedal", "Cash & medals", "Cash and medals in one video", 380);
}

// One settings row: a caption and the pair of buttons, one shown at a time.
void Pair(tw::Engine& e, GameObject& page, GameObject& menuObject, const std::string& caption, float y,
          Ref<w::Button>& onField, const std::string& onName, const std::string& onOperation, const std::string& onLabel,
          Ref<w::Button>& offField, const std::string& offName, const std::string& offOperation,
          const std::string& offLabel) {
    // The row is named after its caption, and BuildGeneralPage finds it again by that name to add
    // a slider or a note. Changing a caption means changing those lookups too.
    GameObject& line = ui::Box(e, page, caption + "Row", {1080, 80}, {0, y});
    Label(e, line, "Caption", caption, 30, {300, 60}, {-380, 0}, kText, w::TextAnchor::MiddleLeft);
    // The shown button names the current state; pressing it switches.
    onField = Button(e, line, onName, menuObject, onOperation, onLabel, {220, 64}, {-90, 0}, kPrimary, 28);
    // Same size and place as the button above, so the two swap without the row moving. Both are
    // left on here; the fields let UpdateUI hide the one that does not match the setting.
    offField = Button(e, line, offName, menuObject, offOperation, offLabel, {220, 64}, {-90, 0}, kDanger, 28);
}

// A slider from 0 to 1 with a filled track and a knob, announcing its value
// to `operation` on `target`.
w::Slider& Slider(tw::Engine& e, GameObject& line, const std::string& name, Vec2 pos, float width, GameObject& target,
                  const std::string& operation) {
    // Returns the slider without setting a value. The operation is already bound by then, so a
    // first value should be given without notifying, or it counts as a change by the player.
    GameObject& slider = ui::Box(e, line, name, {width, 40}, pos);
    slider.AddComponent<w::Image>().color = {0, 0, 0, 0.45f};
    auto& s = slider.AddComponent<w::Slider>();
    s.SetRange(0, 1);
    s.onValueChanged.AddBinding(target, operation);
    GameObject& fill = ui::Box(e, slider, "Fill", {0, 0}, {});
    auto& fillRect = fill.Get<w::RectTransform>();
    // Stretches the fill over the track's full height; its horizontal extent is left for the
    // slider to drive through fillRect.
    fillRect.anchorMin.y = 0;
    fillRect.anchorMax.y = 1;
    fill.AddComponent<w::Image>().color = {0.90f, 0.68f, 0.20f, 0.35f};
    s.fillRect = fill;
    // Taller than the 40-unit track, so the knob stands out above and below it.
    GameObject& knob = ui::Box(e, slider, "Handle", {28, 52}, {});
    knob.AddComponent<w::Image>().color = kAccent;
    s.handleRect = knob;  // moves with the value
    return s;
}

// A caption, a button showing the row's value (pressing it changes it) and a
// line on what the choice does.
Ref<w::Text> ValueRow(tw::Engine& e, GameObject& page, GameObject& panel, const std::string& caption, float y,
                      const std::string& operation, const std::string& detail) {
    GameObject& line = ui::Box(e, page, caption + "Row", {1080, 80}, {0, y});
    Label(e, line, "Caption", caption, 30, {300, 60}, {-380, 0}, kText, w::TextAnchor::MiddleLeft);
    w::Button& b = Button(e, line, panel, operation, "", {220, 64}, {-90, 0}, kSecondary, 28);
    Label(e, line, "Detail", detail, 22, {500, 60}, {290, 0}, kMuted, w::TextAnchor::MiddleLeft);
    // Hands back the button's own label, which is where SettingsPanel writes the current value.
    // The child is the "Text" that Button creates.
    return b.gameObject().Child("Text").GetComponent<w::Text>();
}

// One tab's page, filling the card and hidden, so that BuildSettings can create all of them first
// and then show just one.
GameObject& Page(tw::Engine& e, GameObject& card, const std::string& name) {
    GameObject& page = ui::Box(e, card, name, {1160, 560}, {});
    page.SetActive(false);
    return page;
}

// Two objects take the calls here: the switches and the aim slider go to menuObject, the volume
// sliders to the settings panel. The references are split the same way between UpdateUI and
// SettingsPanel.
void BuildGeneralPage(tw::Engine& e, GameObject& page, GameObject& menuObject, GameObject& panelObject, UpdateUI& ui,
                      SettingsPanel& panel) {
    // The names look crossed but follow from Pair: soundOn is seen while sound is on, so pressing
    // it runs SoundOffButtonClicked.
    Pair(e, page, menuObject, "Sound", 200, ui.soundOn, "soundOn", "SoundOffButtonClicked", "ON", ui.soundOff,
         "soundOff", "SoundOnButtonClicked", "OFF");
    // Placed in the row Pair has just made, so it must come after it. It spans 90 to 510, right of
    // the buttons, which end at 20.
    panel.soundVolume = Slider(e, page.Child("SoundRow"), "soundVolume", {300, 0}, 420, panelObject, "SoundVolumeChanged");
    Pair(e, page, menuObject, "Music", 105, ui.musicOn, "musicOn", "MusicOffButtonClicked", "ON", ui.musicOff,
         "musicOff", "MusicOnButtonClicked", "OFF");
    panel.musicVolume = Slider(e, page.Child("MusicRow"), "musicVolume", {300, 0}, 420, panelObject, "MusicVolumeChanged");
    Pair(e, page, menuObject, "Graphics", 10, ui.graphicHigh, "graphicHigh", "GraphicLowButtonClicked", "HIGH",
         ui.graphicLow, "graphicLow", "GraphicHighButtonClicked", "LOW");
    Label(e, page.Child("GraphicsRow"), "Detail", "LOW draws fewer pixels for a slower machine", 22, {500, 60},
          {290, 0}, kMuted, w::TextAnchor::MiddleLeft);
    Pair(e, page, menuObject, "Auto fire", -85, ui.autoFireOn, "autoFireOn", "AutoFireOffButtonClicked", "ON",
         ui.autoFireOff, "autoFireOff", "AutoFireOnButtonClicked", "OFF");
    // The row's name is the caption with "Row" added, so the space in "Auto fire" belongs to the
    // lookup.
    Label(e, page.Child("Auto fireRow"), "Detail", "Fires by itself while an enemy is in the sight", 22, {500, 60},
          {290, 0}, kMuted, w::TextAnchor::MiddleLeft);
    GameObject& line = ui::Box(e, page, "SensitivityRow", {1080, 80}, {0, -180});
    Label(e, line, "Caption", "Aim sensitivity", 30, {300, 60}, {-380, 0}, kText, w::TextAnchor::MiddleLeft);
    w::Slider& s = Slider(e, line, "aimSensitivity", {65, 0}, 650, menuObject, "AIMSensitivityButtonClicked");
    // Puts the knob in the middle without calling the operation, which would otherwise run during
    // the build as if the player had moved it.
    s.SetValueWithoutNotify(0.5f);
    ui.aimSensitivity = s;
}

void BuildControlsPage(tw::Engine& e, GameObject& page, GameObject& panelObject, SettingsPanel& panel) {
    panel.invertLookY = ValueRow(e, page, panelObject, "Invert look Y", 220, "ToggleInvertLookY", "");
    // ValueRow named this row after its caption; the scope slider shares it to leave the height
    // below for the list of keys.
    GameObject& row = page.Child("Invert look YRow");
    Label(e, row, "ScopeCaption", "Scope sensitivity", 28, {240, 60}, {180, 0}, kText, w::TextAnchor::MiddleLeft);
    panel.scopeSensitivity = Slider(e, row, "scopeSensitivity", {430, 0}, 220, panelObject, "ScopeSensitivityChanged");

    GameObject& head = ui::Box(e, page, "BindingHeader", {1080, 36}, {0, 160});
    Label(e, head, "Action", "ACTION", 20, {300, 36}, {-380, 0}, kMuted, w::TextAnchor::MiddleLeft);
    Label(e, head, "Keys", "KEYBOARD / MOUSE", 20, {300, 36}, {-20, 0}, kMuted);
    Label(e, head, "Pad", "GAMEPAD", 20, {220, 36}, {270, 0}, kMuted);
    // Rows of 1060 plus 32 of padding take 1092 of the 1100 units. The list scrolls, so the number
    // of actions is not limited by the page's height.
    GameObject& list = ScrollList(e, page, "bindingContent", {1100, 330}, {0, -20}, w::LayoutAxis::Vertical, {0, 6});
    int index = 0;
    for (tw::InputAction action : tw::kRebindableActions) {
        // The row's number travels with its two rebind buttons as text, which is how the panel can
        // tell which row was pressed.
        const tw::OpArg arg = std::to_string(index);
        GameObject& line = ui::Box(e, list, "Row" + std::to_string(index), {1060, 48}, {});
        line.AddComponent<w::Image>().color = index % 2 ? Color{0, 0, 0, 0.2f} : Color{1, 1, 1, 0.04f};
        // The caption, key and pad columns use the same x positions as the header above the list:
        // -380, -20 and 270. Move them together.
        Label(e, line, "Caption", ActionTitle(action), 24, {280, 44}, {-380, 0}, kText, w::TextAnchor::MiddleLeft);
        SettingsPanel::BindingRow r;
        r.action = action;
        GameObject& key = ui::Box(e, line, "Key", {300, 40}, {-20, 0});
        // The backgrounds are kept beside the texts, so the panel can recolour a button as well as
        // relabel it.
        r.keyFace = key.AddComponent<w::Image>();
        key.AddComponent<w::Button>().onClick.AddBinding(panelObject, "RebindKey", arg);
        r.key = Label(e, key, "Text", "", 22, {290, 40}, {});
        GameObject& pad = ui::Box(e, line, "Pad", {220, 40}, {270, 0});
        r.padFace = pad.AddComponent<w::Image>();
        pad.AddComponent<w::Button>().onClick.AddBinding(panelObject, "RebindPad", arg);
        r.pad = Label(e, pad, "Text", "", 22, {210, 40}, {});
        r.conflict = Label(e, line, "Conflict", "", 18, {150, 44}, {460, 0}, {1.0f, 0.55f, 0.5f, 1},
                           w::TextAnchor::MiddleLeft);
        // Pushed in loop order, so the number bound to the buttons equals the row's place in
        // bindingRows and the action's place in kRebindableActions. Skipping or sorting rows would
        // break that match.
        panel.bindingRows.push_back(r);
        ++index;
    }
    // A single line shared by the whole page, ending at 220 before the reset button begins at 250.
    panel.bindingHint = Label(e, page, "bindingHint", "", 22, {760, 50}, {-160, -235}, kMuted, w::TextAnchor::MiddleLeft);
    Button(e, page, panelObject, "ResetControls", "Reset to defaults", {280, 56}, {390, -235}, kDanger, 24);
}

// Five value rows, 95 apart like those of the general page. Their operations go to the panel,
// which also keeps the texts that show the current values.
void BuildDisplayPage(tw::Engine& e, GameObject& page, GameObject& panelObject, SettingsPanel& panel) {
    panel.fullScreen = ValueRow(e, page, panelObject, "Full screen", 200, "ToggleFullScreen", "F11 switches at any time");
    panel.vsync = ValueRow(e, page, panelObject, "VSync", 105, "ToggleVsync", "Frames wait for the display: no tearing");
    panel.frameCap = ValueRow(e, page, panelObject, "Frame-rate cap", 10, "NextFrameCap", "Fewer frames, a cooler machine");
    panel.frameRate = ValueRow(e, page, panelObject, "Show frame rate", -85, "ToggleFrameRate",
                               "Frames per second in the bottom right corner");
    panel.onScreenControls = ValueRow(e, page, panelObject, "Touch controls", -180, "NextOnScreenControls",
                                      "AUTO shows them while you play by touch");
}

void BuildPrivacyPage(tw::Engine& e, GameObject& page, GameObject& menuObject, GameObject& panelObject,
                      SettingsPanel& panel) {
    Label(e, page, "Title", "Advertising", 34, {1000, 60}, {0, 200}, kAccent, w::TextAnchor::MiddleLeft);
    panel.consent = Label(e, page, "consent", "", 26, {1000, 50}, {0, 140}, kText, w::TextAnchor::MiddleLeft);
    Label(e, page, "Explain",
          "Ads keep Tarnwick free. Personalised ads are chosen from how you use apps; non-personalised ads "
          "are not; you see as many ads either way. Your choice applies from the next ad.",
          22, {1000, 90}, {0, 60}, kMuted, w::TextAnchor::UpperLeft);
    // Only the button's background is kept, so the panel can mark which of the two choices
    // applies.
    panel.personalisedFace =
        Button(e, page, panelObject, "PersonalisedAds", "Personalised ads", {420, 70}, {-230, -60}, kSecondary, 26)
            .gameObject()
            .GetComponent<w::Image>();
    panel.nonPersonalisedFace =
        Button(e, page, panelObject, "NonPersonalisedAds", "Non-personalised ads", {420, 70}, {230, -60}, kSecondary, 26)
            .gameObject()
            .GetComponent<w::Image>();
    // Runs the same operation as the link on the main menu, hence menuObject and not the panel; it
    // is given a name of its own.
    Button(e, page, "PolicyLink", menuObject, "PrivacyPolicy", "Privacy policy", {300, 60}, {0, -190}, kSecondary, 24);
}

void BuildSettings(tw::Engine& e, GameObject& canvas, GameObject& menuObject, ::Menu& menu, UpdateUI& ui) {
    GameObject& screen = Screen(e, canvas, "settingScreen");
    menu.settingScreen = screen;
    TopBar(e, screen, menuObject, "Settings");
    // The component sits on the screen object itself, which is why screen is passed below wherever
    // a target for the panel's operations is needed.
    auto& panel = screen.AddComponent<SettingsPanel>();
    const char* const tabNames[] = {"General", "Controls", "Display", "Privacy"};
    // The name arrays have four entries each, so kTabs must not be larger. The index ties tab i to
    // page i and is sent to ShowTab as text.
    for (int i = 0; i < SettingsPanel::kTabs; ++i) {
        w::Button& tab = ui::Button(e, screen, screen, "ShowTab", tabNames[i], {250, 54},
                                    {-390.0f + 260.0f * static_cast<float>(i), 270}, std::to_string(i));
        // Gives each tab a name of its own, such as "GeneralTab", since all four run the same
        // operation.
        tab.gameObject().SetName(std::string(tabNames[i]) + "Tab");
        panel.tabs.at(i) = tab.gameObject().GetComponent<w::Image>();
    }
    // Covers -330 to 230, leaving the tabs, which reach down to 243, clear of it.
    GameObject& card = ui::Box(e, screen, "Card", {1160, 560}, {0, -50});
    card.AddComponent<w::Image>().color = kPanel;
    const char* const pageNames[] = {"GeneralPage", "ControlsPage", "DisplayPage", "PrivacyPage"};
    // All pages have to exist before the builders below take them by position. The order is that
    // of the tabs, so a reordering has to change both arrays and these calls.
    for (int i = 0; i < SettingsPanel::kTabs; ++i) panel.pages.at(i) = Page(e, card, pageNames[i]);
    BuildGeneralPage(e, *panel.pages.at(0), menuObject, screen, ui, panel);
    BuildControlsPage(e, *panel.pages.at(1), screen, panel);
    BuildDisplayPage(e, *panel.pages.at(2), screen, panel);
    BuildPrivacyPage(e, *panel.pages.at(3), menuObject, screen, panel);
    // The other three stay hidden, so the first opening shows the general page.
    panel.pages.at(0)->SetActive(true);
}

// --- overlays ----------------------------------------------------------------------

void BuildLoading(tw::Engine& e, GameObject& canvas, ::Menu& menu) {
    // Menu gets the bar, the percentage and the tip line as separate fields, as each of them
    // changes while loading. The bar starts empty to agree with the "0 %" beside it.
    GameObject& screen = Screen(e, canvas, "loadingScreen");
    menu.loadingScreen = screen;
    Label(e, screen, "Title", "Loading...", 44, {600, 70}, {0, 120}, kAccent);
    menu.loadingTopImage = FillBar(e, screen, "loadingTopImage", {800, 28}, {0, 20}, 0.12f, 3);
    menu.loadingScreenProgress = Label(e, screen, "loadingScreenProgress", "0 %", 30, {200, 50}, {0, -30});
    menu.Tips = Label(e, screen, "Tips", "", 24, {1000, 80}, {0, -200}, kMuted);
}

// Returns the card and not the screen, so callers add their buttons to the card and take its
// parent as the object to show and hide. The shade keeps the page below visible.
GameObject& Dialog(tw::Engine& e, GameObject& canvas, const std::string& name, const std::string& title,
                   const std::string& body, Color titleColor = kAccent) {
    GameObject& screen = Screen(e, canvas, name, kShade);
    GameObject& card = ui::Box(e, screen, "Card", {640, 340}, {});
    card.AddComponent<w::Image>().color = kPanel;
    Label(e, card, "Title", title, 38, {600, 60}, {0, 110}, titleColor);
    Label(e, card, "Body", body, 24, {580, 100}, {0, 20}, kMuted);
    return card;
}

void BuildDialogs(tw::Engine& e, GameObject& canvas, GameObject& menuObject, ::Menu& menu) {
    GameObject& exit = Dialog(e, canvas, "exitScreen", "Quit Tarnwick?", "Your progress is saved.");
    // The parent is the whole shaded screen; storing the card instead would leave the shade out
    // when the dialog is shown or hidden.
    menu.exitScreen = exit.parent();
    Button(e, exit, menuObject, "_Yes_ExitGame", "Yes", {220, 70}, {-130, -100}, kDanger, 30);
    GameObject& no = Button(e, exit, menuObject, "_No_ExitGame", "No", {220, 70}, {130, -100}, kPrimary, 30).gameObject();
    no.AddComponent<w::FocusDefault>();  // a stray press keeps the game
    no.AddComponent<w::FocusCancel>();

    GameObject& success = Dialog(e, canvas, "popUpSuccessfulScreen", "Purchase complete",
                                 "Your new weapon is yours and equipped.");
    menu.popUpSuccessfulScreen = success.parent();
    Button(e, success, menuObject, "BackFromPopUpScreen", "OK", {220, 70}, {0, -100}, kPrimary, 30)
        .gameObject()
        .AddComponent<w::FocusCancel>();

    // Same layout and same closing operation as the successful case; the title's colour and the
    // texts set them apart.
    GameObject& failed = Dialog(e, canvas, "popUpFaildScreen", "Purchase failed", "Nothing was charged. Please try again.",
                                kDanger);
    menu.popUpFaildScreen = failed.parent();
    Button(e, failed, menuObject, "BackFromPopUpScreen", "OK", {220, 70}, {0, -100}, kPrimary, 30)
        .gameObject()
        .AddComponent<w::FocusCancel>();

    GameObject& funds = Dialog(e, canvas, "popUpInAppScreen", "Not enough funds",
                               "Earn more in levels and quests, or watch a video in the store.", kDanger);
    menu.popUpInAppScreen = funds.parent();
    // OK moves left of centre here because this dialog has a second button. It is the one marked
    // for cancelling, so backing out does not lead to the store.
    Button(e, funds, menuObject, "BackFromPopUpScreen", "OK", {220, 70}, {-130, -100}, kSecondary, 30)
        .gameObject()
        .AddComponent<w::FocusCancel>();
    // To the store: the pop-up closes first.
    auto& store = Button(e, funds, "ToStore", menuObject, "BackFromPopUpScreen", "Store", {220, 70}, {130, -100}, kPrimary, 30);
    // A second binding on the same click, added after the one that closes the pop-up; keep them in
    // this order.
    store.onClick.AddBinding(menuObject, "GoToStoreScreen");
}

void BuildDailyPanel(tw::Engine& e, GameObject& canvas, GameObject& menuObject, ::Menu& menu) {
    GameObject& panel = Screen(e, canvas, "dailyRewardPanel", kShade);
    menu.dailyRewardPanel = panel;
    // Sits on the panel object, so Claim and Close are bound to panel, while refreshing the header
    // belongs to menuObject.
    auto& daily = panel.AddComponent<tw::daily::DailyRewardPanel>();
    GameObject& card = ui::Box(e, panel, "Card", {640, 360}, {});
    card.AddComponent<w::Image>().color = kPanel;
    Label(e, card, "Title", "Daily reward", 40, {600, 60}, {0, 120}, kAccent);
    daily.dayText = Label(e, card, "DayText", "", 28, {580, 90}, {0, 30});
    // One press runs three bindings in turn: claim, close, refresh. The claim has to come before
    // the refresh, or the header would still show the old balance.
    auto& claim = Button(e, card, "Claim", panel, "Claim", "Claim", {220, 70}, {-130, -110}, kPrimary, 30);
    claim.onClick.AddBinding(panel, "Close");  // a claim closes the calendar
    // and the header shows what it paid at once; the main menu is not shown
    // again, so the interstitial cadence stays where it was.
    claim.onClick.AddBinding(menuObject, "GameMenuScreenUI");
    daily.claimButton = claim;
    // Leaves without claiming, and is also the button marked for cancelling.
    Button(e, card, "Close", panel, "Close", "Close", {220, 70}, {130, -110}, kSecondary, 30)
        .gameObject()
        .AddComponent<w::FocusCancel>();
}

}  // namespace

// Entry point of the scene: pictures first, then the data holders, then the controller object, and
// the canvas with its screens last. The builders share menu and ui by reference and fill in their
// fields, so both components must exist before the first builder runs.
void BuildMenu(tw::Engine& engine, const Content& content) {
    // The screens below refer to pictures by name, so these are registered before anything asks
    // for them.
    DrawMenuPictures(engine, content);

    auto& inventory = engine.CreateObject("GameInventory").AddComponent<GameInventory>();
    // content is const, so the component gets its own copy of the catalogue and does not depend on
    // content staying alive.
    inventory.allInventoryInformation = content.weapons;
    inventory.kitWeapons = content.kitWeapons;
    engine.CreateObject("GameStoryAndLevel").AddComponent<GameStoryAndLevel>();

    // Menu and UpdateUI share this object, so one target serves the button operations of both.
    GameObject& menuObject = engine.CreateObject(tw::names::kMenu);
    auto& menu = menuObject.AddComponent<::Menu>();
    auto& ui = menuObject.AddComponent<UpdateUI>();
    // After "Menu", so it starts after it (components start in the order they
    // were made): the header counts the pending rewards before the quest
    // rows' first refresh marks any completed, and the badge's one-second
    // refresh shows those.
    engine.CreateObject("GameQuests").AddComponent<GameQuests>().allQuestsInformation = content.quests;
    // Given in 0..255 per channel, unlike the 0..1 colours of the palette above.
    ui.starColor = {255, 196, 40, 255};
    ui.buttonActiveColor = kPrimary;
    ui.buttonDeactiveColor = kSecondary;

    // A child of the menu object, so the whole interface belongs to it.
    GameObject& canvas = Canvas(engine, "Canvas", &menuObject, 0);
    // The pages are built first and the dialogs, the daily panel and the loading screen after
    // them, which places the overlays later among the canvas's children than the pages they cover.
    BuildMainMenu(engine, canvas, menuObject, menu, ui);
    // menuObject is passed twice on purpose: once as the target for Menu's operations and once for
    // UpdateUI's.
    BuildStoryAndLevel(engine, canvas, menuObject, menu, ui, menuObject);
    BuildInventory(engine, canvas, menuObject, menu, ui);
    BuildQuests(engine, canvas, menuObject, menu, ui);
    BuildScore(engine, canvas, menuObject, menu, ui);
    BuildStore(engine, canvas, menuObject, menu, ui);
    BuildSettings(engine, canvas, menuObject, menu, ui);
    BuildDialogs(engine, canvas, menuObject, menu);
    BuildDailyPanel(engine, canvas, menuObject, menu);
    BuildLoading(engine, canvas, menu);
}

}  // namespace Scenes
