/*
 * Checks loaded campaign content against rules of play and throws a ContentError at the first
 * breach, changing nothing. Enemy positions are checked story by story against the camera's view,
 * with a flood fill of the walkable ground where the start pose is too far away. Then shop prices
 * are compared with the weapons' figures, and last each weapon's range with the enemies'
 * distances. Stories and layouts are paired by index, and a shop weapon finds its kit entry
 * through RFPSWeaponOrderIndex.
 */
#include "game/content/CampaignRules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "game/content/ContentError.h"
#include "game/content/ContentLoader.h"
#include "game/content/LevelLayoutLoader.h"

namespace {

constexpr float kCell = 1.0f;          // m, the walk grid's finest step
constexpr int kMaxCells = 1024;        // per side; a huge level gets coarser cells
constexpr float kPlayerRadius = 0.4f;  // m kept clear of a prop's sides

// Whole metres, for messages only. The checks compare unrounded values, so 100.4 against a limit
// of 100 fails although both print as "100 m".
std::string Metres(float m) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(0) << m << " m";
    return out.str();
}

// Counts levels from 1 for the reader, while the field paths in the same errors count from 0.
std::string LevelName(const Story::StoryInformation& story, std::size_t level) {
    return story.storySceneName + " level " + std::to_string(level + 1);
}

float Dist(const tw::Vec3& a, const tw::Vec3& b) {
    const tw::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

tw::Vec3 Eye(const LayoutPose& pose) { return pose.position + tw::Vec3{0, kRulesEyeHeight, 0}; }
tw::Vec3 Chest(const LayoutSpawn& spawn) { return spawn.position + tw::Vec3{0, kRulesChestHeight, 0}; }

// A prop's footprint, grown by the player's radius, in the ground plane
// (props turn about their vertical axis); its turn is worked out once.
struct Footprint {
    // reach2 is the squared half diagonal of the grown box. A prop 2 m by 1 m has halfX 1.4 and
    // halfZ 0.9, so reach2 is 1.96 + 0.81 = 2.77.
    float x, z, cosA, sinA, halfX, halfZ, reach2;
    explicit Footprint(const LayoutProp& prop)
        : x(prop.position.x), z(prop.position.z), cosA(std::cos(prop.yaw * 3.14159265f / 180.0f)),
          sinA(std::sin(prop.yaw * 3.14159265f / 180.0f)), halfX(prop.size.x * 0.5f + kPlayerRadius),
          halfZ(prop.size.z * 0.5f + kPlayerRadius), reach2(halfX * halfX + halfZ * halfZ) {}
    // Whether a ground point lies under it.
    bool Covers(float px, float pz) const {
        const float dx = px - x, dz = pz - z;
        // A point outside the circle around the box cannot be under it at any turn, which saves
        // the rotation below.
        if (dx * dx + dz * dz > reach2) return false;
        // Turns the offset into the prop's own axes and tests each against its half size. At a yaw
        // of 90 degrees the world z offset is held against halfX and the x offset against halfZ.
        return std::fabs(dx * cosA - dz * sinA) <= halfX && std::fabs(dx * sinA + dz * cosA) <= halfZ;
    }
};

// A square of ground the player can stand on.
struct GroundCell {
    tw::Vec3 centre;
    float half = 0;
};

// The ground the player can reach on foot from the start pose: a grid over
// the level's bounds, flooded from the start around the props.
std::vector<GroundCell> WalkableFromStart(const LevelLayout& level) {
    // In double: a level's extent may be beyond what a float difference holds.
    const double minX = level.boundsMin.x, minZ = level.boundsMin.z;
    const double width = static_cast<double>(level.boundsMax.x) - minX;
    const double depth = static_cast<double>(level.boundsMax.z) - minZ;
    // Cells stay at 1 m until the longer side passes 1024 m; a side of 4096 m gives 4 m cells,
    // still 1024 of them.
    const double cell = std::max(static_cast<double>(kCell), std::max(width, depth) / kMaxCells);
    // Part cells at the far edge are dropped: 10.5 m gives 10 cells. The lower limit of 1 keeps
    // the grid from being empty when a side is shorter than a cell.
    const int nx = std::clamp(static_cast<int>(width / cell), 1, kMaxCells);
    const int nz = std::clamp(static_cast<int>(depth / cell), 1, kMaxCells);
    auto centre = [&](int i, int k) {
        return tw::Vec3{static_cast<float>(minX + (i + 0.5) * cell), 0.0f, static_cast<float>(minZ + (k + 0.5) * cell)};
    };
    // Open ground, then each prop's footprint closed over the cells under
    // its box only.
    std::vector<char> open(static_cast<std::size_t>(nx) * static_cast<std::size_t>(nz), 1);
    for (const LayoutProp& p : level.props) {
        const Footprint f(p);
        const float r = std::sqrt(f.reach2);
        // The cells around the footprint's circle, cut to the grid, so a prop costs only its own
        // surroundings. floor matters left of the grid: -0.5 must become -1, where a plain cast
        // would give 0. A prop wholly outside ends up with an empty range.
        const int i0 = std::max(0, static_cast<int>(std::floor((f.x - r - minX) / cell)));
        const int i1 = std::min(nx - 1, static_cast<int>(std::floor((f.x + r - minX) / cell)));
        const int k0 = std::max(0, static_cast<int>(std::floor((f.z - r - minZ) / cell)));
        const int k1 = std::min(nz - 1, static_cast<int>(std::floor((f.z + r - minZ) / cell)));
        for (int i = i0; i <= i1; ++i) {
            for (int k = k0; k <= k1; ++k) {
                const tw::Vec3 c = centre(i, k);
                // A cell closes when its centre is covered, so gaps are only as exact as the cell
                // size. Cells are stored as i * nz + k here and in the flood below.
                if (f.Covers(c.x, c.z)) open[static_cast<std::size_t>(i) * static_cast<std::size_t>(nz) + static_cast<std::size_t>(k)] = 0;
            }
        }
    }
    const tw::Vec3 start = level.PlayerPosition.position;
    // A start outside the bounds is moved to the nearest edge cell, which keeps the indices valid.
    const int si = std::clamp(static_cast<int>((start.x - minX) / cell), 0, nx - 1);
    const int sk = std::clamp(static_cast<int>((start.z - minZ) / cell), 0, nz - 1);
    std::vector<char> seen(open.size(), 0);
    std::vector<std::pair<int, int>> todo{{si, sk}};
    // The start cell is taken without asking whether it is open, so a player who starts within 0.4
    // m of a prop can still walk away from it, and the result has at least one cell.
    seen[static_cast<std::size_t>(si) * static_cast<std::size_t>(nz) + static_cast<std::size_t>(sk)] = 1;
    std::vector<GroundCell> reached;
    reached.reserve(open.size());
    // An explicit stack, since a full grid has 1024 x 1024 = 1,048,576 cells, too many for
    // recursion. The order of visits does not matter, as the whole set is returned.
    while (!todo.empty()) {
        const auto [i, k] = todo.back();
        todo.pop_back();
        reached.push_back({centre(i, k), static_cast<float>(cell * 0.5)});
        // Sides only, no diagonals, so the flood cannot slip between two closed cells that touch
        // at a corner.
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : steps) {
            const int a = i + s[0];
            const int b = k + s[1];
            if (a < 0 || b < 0 || a >= nx || b >= nz) continue;
            const std::size_t at = static_cast<std::size_t>(a) * static_cast<std::size_t>(nz) + static_cast<std::size_t>(b);
            if (seen[at] || !open[at]) continue;
            // Marked when pushed, not when popped; otherwise several neighbours could queue the
            // same cell and it would be returned more than once.
            seen[at] = 1;
            todo.emplace_back(a, b);
        }
    }
    return reached;
}

// A campaign enemy passes if it is within view from the start or from some ground the player can
// walk to. Sniper-mode enemies are measured from the sniper pose alone, with no walking.
void CheckEnemyReach(const Story::StoryInformation& story, const StoryLayout& layout) {
    const std::string file = LevelLayoutFile(story);
    for (std::size_t l = 0; l < layout.levels.size(); ++l) {
        const LevelLayout& level = layout.levels[l];
        const std::string at = "levels[" + std::to_string(l) + "].";
        std::vector<GroundCell> walkable;
        bool walked = false;
        for (std::size_t i = 0; i < level.LevelEnemy.size(); ++i) {
            const tw::Vec3 chest = Chest(level.LevelEnemy[i]);
            const float fromStart = Dist(Eye(level.PlayerPosition), chest);
            if (fromStart <= kCampaignFarClip) continue;
            // The flood is the costly part, so it runs only for a level with an enemy too far from
            // the start, and once for all such enemies in it.
            if (!walked) walkable = WalkableFromStart(level);
            walked = true;
            // From the nearest point of a square, at eye height; squared
            // until one is near enough.
            const float dy = chest.y - kRulesEyeHeight;
            float nearest2 = std::numeric_limits<float>::infinity();
            for (const GroundCell& g : walkable) {
                // The gap to the square's edge, 0 when the enemy is level with it on this axis.
                // With chest.x 10, a centre at 7.5 and half 0.5, dx is 2.5 - 0.5 = 2.
                const float dx = std::max(0.0f, std::fabs(chest.x - g.centre.x) - g.half);
                const float dz = std::max(0.0f, std::fabs(chest.z - g.centre.z) - g.half);
                nearest2 = std::min(nearest2, dx * dx + dy * dy + dz * dz);
                // One square near enough settles it. The minimum is therefore complete only when
                // the enemy fails, which is when the message prints it.
                if (nearest2 <= kCampaignFarClip * kCampaignFarClip) break;
            }
            const float nearest = std::sqrt(nearest2);
            if (nearest <= kCampaignFarClip) continue;
            throw ContentError(file, at + "LevelEnemy[" + std::to_string(i) + "].position",
                               "stands " + Metres(fromStart) + " from the player's start and " +
                                   (std::isfinite(nearest) ? Metres(nearest) : std::string("out of reach")) +
                                   " from where the player can walk: beyond the campaign camera's " +
                                   Metres(kCampaignFarClip) + " view");
        }
        for (std::size_t i = 0; i < level.LevelEnemySniper.size(); ++i) {
            const float d = Dist(Eye(level.PlayerPositionSniper), Chest(level.LevelEnemySniper[i]));
            if (d <= kSniperFarClip) continue;
            throw ContentError(file, at + "LevelEnemySniper[" + std::to_string(i) + "].position",
                               "stands " + Metres(d) + " from the sniper position: beyond the sniper camera's " +
                                   Metres(kSniperFarClip) + " view");
        }
    }
}

// The shop's slots: sniper rifles are their own (sniper mode hands them
// all out), the rest by the loadout slot they fill.
enum class ShopSlot { Primary, Secondary, Sniper };

// The sniper flag is tested first, so a sniper rifle never competes with primaries whatever its
// gunType says.
ShopSlot SlotOf(const InventoryGame::InventoryInformation& w) {
    if (w.gunIsSniper) return ShopSlot::Sniper;
    return w.gunType == gunType::Primary ? ShopSlot::Primary : ShopSlot::Secondary;
}

// Medals are the scarcer currency: any medal price ranks above any cash price.
bool CostsMore(const InventoryGame::InventoryInformation& a, const InventoryGame::InventoryInformation& b) {
    // A price of 1 medal outranks 5000 cash. Equal prices in one currency rank neither way, so
    // such weapons are not compared.
    if (a.buyingType != b.buyingType) return a.buyingType == buyingType::Medal;
    return a.inventoryPrice > b.inventoryPrice;
}

std::string Price(const InventoryGame::InventoryInformation& w) {
    return std::to_string(w.inventoryPrice) + (w.buyingType == buyingType::Medal ? " medals" : " cash");
}

// What the dearer weapon gives up against the cheaper one, or "" if it
// is at least as good in every figure and better in one.
std::string Downgrade(const KitWeapon& dear, const KitWeapon& cheap) {
    // Damage and fire rate count only as a product: 20 x 10 = 200 beats 50 x 3 = 150, although the
    // single hit is weaker.
    const float dearRate = dear.damage * dear.fireRate;
    const float cheapRate = cheap.damage * cheap.fireRate;
    std::string worse;
    auto note = [&](const std::string& what) { worse += (worse.empty() ? "" : ", ") + what; };
    std::ostringstream rate;
    rate << "damage x fire rate " << dearRate << " < " << cheapRate;
    if (dearRate < cheapRate) note(rate.str());
    if (dear.range < cheap.range) note("range " + Metres(dear.range) + " < " + Metres(cheap.range));
    if (dear.magazine < cheap.magazine) {
        note("magazine " + std::to_string(dear.magazine) + " < " + std::to_string(cheap.magazine));
    }
    // One lower figure is enough to fail, whatever the others gain: twice the damage does not make
    // up for a range of 80 m against 100 m.
    if (!worse.empty()) return worse;
    const bool better = dearRate > cheapRate || dear.range > cheap.range || dear.magazine > cheap.magazine;
    // Not worse but not better either is also a reason to reject, since the player would pay more
    // for nothing.
    return better ? "" : "the same figures";
}

// Goes through ordered pairs, so two weapons meet both ways round and CostsMore lets through just
// the order with the dearer one first. A weapon paired with itself drops out, as it cannot cost
// more than itself.
void CheckShop(const Content& content) {
    const auto& weapons = content.weapons;
    for (std::size_t d = 0; d < weapons.size(); ++d) {
        for (std::size_t c = 0; c < weapons.size(); ++c) {
            const auto& dear = weapons[d];
            const auto& cheap = weapons[c];
            if (SlotOf(dear) != SlotOf(cheap) || !CostsMore(dear, cheap)) continue;
            // at() makes an index outside the kit throw; a negative one becomes huge in the cast
            // and throws as well.
            const std::string why =
                Downgrade(content.kitWeapons.at(static_cast<std::size_t>(dear.RFPSWeaponOrderIndex)),
                          content.kitWeapons.at(static_cast<std::size_t>(cheap.RFPSWeaponOrderIndex)));
            if (why.empty()) continue;
            throw ContentError(ContentFiles::Weapons,
                               "allInventoryInformation[" + std::to_string(d) + "].inventoryPrice",
                               dear.inventoryTitle + " costs " + Price(dear) + " but is no better than " +
                                   cheap.inventoryTitle + " at " + Price(cheap) + ": " + why);
        }
    }
}

// Campaign guns reach the nearest enemy from the start of every level;
// sniper rifles reach every sniper-mode enemy, since that pose never moves.
void CheckWeaponReach(const Content& content) {
    for (const auto& w : content.weapons) {
        const std::size_t slot = static_cast<std::size_t>(w.RFPSWeaponOrderIndex);
        const KitWeapon& kit = content.kitWeapons.at(slot);
        // The error points to the kit entry, where the range is kept, and not to the shop's record
        // of the weapon.
        const std::string path = "weapons[" + std::to_string(slot) + "].range";
        for (std::size_t s = 0; s < content.layouts.size() && s < content.stories.size(); ++s) {
            const auto& levels = content.layouts[s].levels;
            for (std::size_t l = 0; l < levels.size(); ++l) {
                const LevelLayout& level = levels[l];
                const std::string where = LevelName(content.stories[s], l);
                if (w.gunIsSniper) {
                    for (const LayoutSpawn& e : level.LevelEnemySniper) {
                        const float d = Dist(Eye(level.PlayerPositionSniper), Chest(e));
                        // Every sniper-mode enemy must be in range, so the first one too far away
                        // fails the rifle.
                        if (d <= kit.range) continue;
                        throw ContentError(ContentFiles::Kit, path,
                                           w.inventoryTitle + "'s " + Metres(kit.range) +
                                               " falls short of a sniper-mode enemy of " + where + " at " + Metres(d));
                    }
                    // Sniper rifles skip the campaign test below.
                    continue;
                }
                float nearest = std::numeric_limits<float>::infinity();
                // One enemy in range is enough, since the player can walk towards the rest: with
                // enemies at 40 m and 120 m, a range of 60 m passes.
                for (const LayoutSpawn& e : level.LevelEnemy) nearest = std::min(nearest, Dist(Eye(level.PlayerPosition), Chest(e)));
                if (nearest <= kit.range) continue;
                throw ContentError(ContentFiles::Kit, path,
                                   w.inventoryTitle + "'s " + Metres(kit.range) + " reaches no enemy from the start of " +
                                       where + " (the nearest stands at " + Metres(nearest) + ")");
            }
        }
    }
}

}  // namespace

// Stops at the shorter of the two lists, so a layout without a story, or a story without a layout,
// is passed over. The first breach ends the whole check, and later ones show only once it is
// mended.
void CheckCampaignRules(const Content& content) {
    for (std::size_t s = 0; s < content.layouts.size() && s < content.stories.size(); ++s) {
        CheckEnemyReach(content.stories[s], content.layouts[s]);
    }
    CheckShop(content);
    CheckWeaponReach(content);
}
