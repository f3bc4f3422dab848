#pragma once
// The built-in script commands, one group per file. A new group is a
// function like these, called from the driver's constructor or by whoever
// owns the driver.
namespace tw {

class ScriptDriver;

// frames, wait, sleep, quit
void AddRunCommands(ScriptDriver& driver);
// pref set, expect pref, dump prefs
void AddPrefCommands(ScriptDriver& driver);
// invoke, expect scene, expect active, expect text
void AddObjectCommands(ScriptDriver& driver);

}  // namespace tw
