#include "engine/backend/TouchCommands.h"

#include <string>

#include "engine/app/ScriptArgs.h"
#include "engine/app/ScriptDriver.h"
#include "engine/backend/Frontend.h"
#include "engine/ui/PointerDispatcher.h"

namespace tw::backend {

// A finger at window pixels from the top left. Headless it reaches the
// input at once; in a window it is queued as SDL's finger event and read
// by the next frame, as a real touch is.
void AddTouchCommands(ScriptDriver& driver, Frontend& frontend) {
    for (const auto& entry : {std::pair{"down", TouchPhase::Down}, std::pair{"move", TouchPhase::Move},
                              std::pair{"up", TouchPhase::Up}}) {
        // Named copies: a lambda may not capture a structured binding in every compiler we build with.
        const std::string word = entry.first;
        const TouchPhase phase = entry.second;
        driver.AddCommand("touch", word, [&frontend, phase, word](ScriptContext& ctx, const ScriptArgs& args) {
            args.Need(3, "ID X Y");
            const long id = static_cast<long>(args.IntIn(0, 0, 1'000'000, "a finger id"));
            const auto x = static_cast<float>(args.Number(1)), y = static_cast<float>(args.Number(2));
            const Size win = frontend.backend().windowSize();
            if (x < 0 || y < 0 || x >= static_cast<float>(win.width) || y >= static_cast<float>(win.height)) {
                throw ScriptError("point " + ScriptNumber(x) + " " + ScriptNumber(y) + " is outside the " +
                                  std::to_string(win.width) + "x" + std::to_string(win.height) + " window");
            }
            frontend.backend().Touch(ctx.engine, phase, id, x, y);
            std::string said =
                "finger " + std::to_string(id) + " " + word + " at " + ScriptNumber(x) + " " + ScriptNumber(y);
            if (phase == TouchPhase::Down && !frontend.backend().hasWindow()) {
                said += ui::PointerDispatcher::Of(ctx.engine).fingerOnWidget(id) ? " on a widget" : " on the free area";
            }
            return said;
        });
    }
}

}  // namespace tw::backend
