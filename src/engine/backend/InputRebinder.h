#pragma once
// The settings screen's key rebinding on the engine's side: takes the next
// press of a key, mouse button or pad button off the input while a row
// listens, rebinds the action in the input map and writes the map's file in
// the data folder at once, so the change survives a restart.
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/InputMap.h"
#include "platform/InputBindings.h"

namespace tw::backend {

class InputState;

class InputRebinder final : public BindingEditor {
public:
    // Loads the map from the data folder's input.map (written with the
    // defaults when missing), gives it to the engine's input and installs
    // the editor for the engine's lifetime.
    static InputRebinder& Install(Engine& engine);

    explicit InputRebinder(Engine& engine);
    ~InputRebinder() override;
    InputRebinder(const InputRebinder&) = delete;
    InputRebinder& operator=(const InputRebinder&) = delete;

    std::string Label(InputAction action, InputDevice device) const override;
    std::vector<InputAction> Conflicts(InputAction action, InputDevice device) const override;
    void Listen(InputAction action, InputDevice device) override;
    void CancelListen() override { waiting_.reset(); }
    bool listening() const override { return waiting_.has_value(); }
    int revision() const override { return revision_; }
    void ResetToDefaults() override;

    // The input's hook for a press: true when it was taken for a binding.
    bool Take(InputCode code);

private:
    struct Waiting {
        InputAction action;
        InputDevice device;
    };
    void Store(InputMap map);

    Engine& engine_;
    std::optional<Waiting> waiting_;
    int revision_ = 0;
};

}  // namespace tw::backend
