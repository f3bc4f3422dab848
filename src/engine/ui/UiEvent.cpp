/*
 * Runs a stored binding of a widget event against its target object, and logs failures of bindings
 * and listeners under the widget that raised them. The widget is held by reference, so it may be
 * gone by the time a message is written.
 */
#include "platform/ui/UiEvent.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace tw::ui::detail {

namespace {
std::string Describe(const Ref<const Component>& source) {
    const Component* c = source.get();
    if (!c) return "a destroyed widget";
    return std::string(c->TypeName()) + " on \"" + c->gameObject().Path() + "\"";
}
}  // namespace

void InvokeBinding(const Ref<const Component>& source, const Binding& binding, const OpArg& eventValue) {
    GameObject* target = binding.target.get();
    if (!target) {
        Log::Error(Describe(source) + ": handler " + binding.operation + " has no target object");
        return;
    }
    // An argument set on the binding takes precedence; otherwise the operation receives the
    // event's own value, such as a toggle's new state.
    const OpArg& arg = binding.argument ? binding.argument : eventValue;
    std::string error;
    switch (target->engine().InvokeOperation(*target, binding.operation, arg, &error)) {
        case Engine::InvokeResult::Ok:
        case Engine::InvokeResult::Failed: break;  // the engine logged the failure
        // A name the target does not answer to, and an argument it cannot take, are reported here
        // with the widget's path.
        case Engine::InvokeResult::UnknownOperation:
            Log::Error(Describe(source) + ": \"" + target->Path() + "\" has no operation " + binding.operation);
            break;
        case Engine::InvokeResult::BadArgument: Log::Error(Describe(source) + ": " + error); break;
    }
}

void LogListenerFailure(const Ref<const Component>& source, std::size_t index, std::string_view what) {
    Log::Error(Describe(source) + ": listener " + std::to_string(index) + " failed: " + std::string(what));
}

void LogTooDeep(const Ref<const Component>& source) {
    Log::Error(Describe(source) + ": handlers keep raising the event; this change is not announced");
}

std::string EventValueText(bool value) { return value ? "true" : "false"; }
std::string EventValueText(float value) { return FormatFloat(value); }

}  // namespace tw::ui::detail
