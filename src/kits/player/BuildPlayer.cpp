/*
 * Assembles the character as a root holding the controls, with weapons, camera and body as sibling
 * objects below it, and returns the root. The camera is no child of the body, so PlayerLook has to
 * move it along.
 */
#include "platform/PlayerKit.h"

namespace tw {

GameObject& BuildPlayer(Engine& engine, const std::vector<WeaponStats>& weapons, GameObject* parent) {
    GameObject& root = engine.CreateObject(kPlayerObject, parent);
    root.AddComponent<PlayerControls>();

    GameObject& weaponsObj = engine.CreateObject(kFpsWeapons, &root);
    weaponsObj.AddComponent<WeaponManager>().SetSlots(weapons);

    GameObject& cameraObj = engine.CreateObject(kFpsCamera, &root);
    cameraObj.AddComponent<Camera>();
    cameraObj.AddComponent<PlayerLook>();

    GameObject& body = engine.CreateObject(kFpsPlayer, &root);
    auto& box = body.AddComponent<BoxCollider>();
    box.size = {0.6f, 1.8f, 0.6f};
    box.layer = Layer::Player;
    auto& rb = body.AddComponent<Rigidbody>();
    // Gravity stays off until the level switches it on (campaign mode).
    rb.useGravity = false;
    // Contacts must not turn the body; its heading is set through FpsPlayer::SetYaw.
    rb.constraints = RigidbodyConstraints::FreezeRotation;
    body.AddComponent<FpsPlayer>();
    // Starts hidden; FpsPlayer shows it on damage and hides it again.
    engine.CreateObject("PainFlash", &body).SetActive(false);
    engine.CreateObject("Crosshair", &body);
    engine.CreateObject("HitMarker", &body);
    return root;
}

}  // namespace tw
