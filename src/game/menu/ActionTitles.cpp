/*
 * Turns an input action into the English words a player reads, by one switch with a case for each
 * action it names.
 */
#include "game/menu/ActionTitles.h"

std::string ActionTitle(tw::InputAction action) {
    using A = tw::InputAction;
    switch (action) {
        case A::MoveForward: return "Move forward";
        case A::MoveBack: return "Move back";
        case A::MoveLeft: return "Move left";
        case A::MoveRight: return "Move right";
        case A::Jump: return "Jump";
        case A::Crouch: return "Crouch";
        case A::Fire: return "Fire";
        case A::Scope: return "Aim / scope";
        case A::Reload: return "Reload";
        case A::Weapon1: return "Weapon 1";
        case A::Weapon2: return "Weapon 2";
        case A::Weapon3: return "Weapon 3";
        case A::NextWeapon: return "Next weapon";
        case A::Grenade: return "Throw grenade";
        case A::HealthPack: return "Health pack";
        case A::AutoFire: return "Auto fire";
        case A::Pause: return "Pause";
        case A::Back: return "Back";
        case A::FullScreen: return "Full screen";
        case A::Screenshot: return "Screenshot";
        case A::FreeCursor: return "Free the cursor";
        // Count is no control and has no title. The switch has no default, so a compiler that
        // warns of unhandled enumerators can point out a newly added action.
        case A::Count: break;
    }
    // Reached for Count and for values without a case: an empty title.
    return {};
}
