#pragma once
// Script commands that reach past the engine: the game's packages and
// screens. Registered on every driver the executable runs.
namespace tw {
class ScriptDriver;

// expect timescale, expect log
void AddEngineStateCommands(ScriptDriver& driver);

// Everything above, for the executable.
void AddGameCommands(ScriptDriver& driver);
}  // namespace tw
