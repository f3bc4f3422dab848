// Fuzz target: the script driver, from the line splitter through every
// command the executable registers, against a small scene. A script error
// is the expected answer to bad bytes; a crash, undefined behaviour or a
// hang is a fault. Time is a fake clock, so `sleep` costs nothing.
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameCommands.h"
#include "engine/app/ScriptDriver.h"
#include "engine/app/ScriptLine.h"
#include "engine/store/MemoryPrefs.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

class Counter final : public tw::Behaviour<Counter> {
public:
    static void Bind(tw::Operations<Counter>& ops) {
        ops.Add("Add", &Counter::Add);
        ops.Add("Scale", &Counter::Scale);
        ops.Add("Name", &Counter::Name);
    }
    void Add(int n) { total += n; }
    void Scale(float f) { factor *= f; }
    void Name(std::string text) { name = std::move(text); }
    int total = 0;
    float factor = 1;
    std::string name;
};

void Build(tw::Engine& e) {
    e.CreateObject("Game").AddComponent<Counter>();
    auto& menu = e.CreateObject("Menu");
    auto& panel = e.CreateObject("Panel", &menu);
    e.CreateObject("Title", &panel).AddComponent<tw::ui::Text>().text = "Hello";
    auto& close = e.CreateObject("Close", &panel);
    close.AddComponent<tw::ui::Button>().onClick.AddListener([&e] { e.LoadScene("Other"); });
    e.CreateObject("Title", &e.CreateObject("Settings")).AddComponent<tw::ui::Text>().text = "Settings";
}

// Scripts that would only take long (`frames 9000000` is valid) are left
// out: the fuzzer looks for faults, and the bounds have their own tests.
// Numbers beyond every bound are refused at once, so they stay in.
bool Quick(const std::string& script) {
    std::istringstream in(script);
    std::string line;
    double total = 0;
    while (std::getline(in, line)) {
        try {
            for (const std::string& word : tw::SplitScriptLine(line)) {
                char* end = nullptr;
                const double value = std::fabs(std::strtod(word.c_str(), &end));
                if (end != word.c_str() && value <= 1e7) total += value;
            }
        } catch (const std::exception&) {
        }
    }
    return total < 2000;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (!Quick(script)) return 0;
    tw::Log::SetStderr(false);
    {
        tw::MemoryPrefs prefs;
        tw::Engine engine({.prefs = &prefs, .seed = 1});
        engine.RegisterScene("Main", Build);
        engine.RegisterScene("Other", [](tw::Engine& e) { e.CreateObject("Other"); });
        engine.LoadSceneNow("Main");

        std::ostringstream out, err;
        tw::ScriptDriver driver(engine, out, err);
        tw::AddGameCommands(driver);
        auto now = std::make_shared<tw::ScriptClock::TimePoint>();
        driver.SetClock({[now] { return *now; }, [now](tw::ScriptClock::TimePoint t) {
                             if (t > *now) *now = t;
                         }});
        std::istringstream in(script);
        driver.Run(in, "script");
    }
    tw::Log::Reset();
    tw::Log::SetStderr(false);
    return 0;
}
