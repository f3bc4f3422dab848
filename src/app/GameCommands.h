#pragma once
// Script commands that reach past the engine: the game's packages and
// screens. Registered on every driver the executable runs.
namespace tw {
class ScriptDriver;

// expect timescale, expect log
void AddEngineStateCommands(ScriptDriver& driver);

// tap
void AddWidgetCommands(ScriptDriver& driver);
// ads fill, ad finish, ad close, expect ad
void AddAdsCommands(ScriptDriver& driver);
// daily claim, clock days
void AddDailyCommands(ScriptDriver& driver);

// scene load, enemies, player ..., expect field
void AddLevelCommands(ScriptDriver& driver);

// await net, expect file
void AddPromoCommands(ScriptDriver& driver);
// key, slider, expect interactable, expect color, expect opened
void AddMenuCommands(ScriptDriver& driver);

// sounds, expect playing, player view
void AddPlayCommands(ScriptDriver& driver);

// Everything above, for the executable.
void AddGameCommands(ScriptDriver& driver);
}  // namespace tw
