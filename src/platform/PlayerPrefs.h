#pragma once
// Stored settings of the running engine, as the game reads and writes them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"

namespace tw::PlayerPrefs {

inline int GetInt(std::string_view key, int defaultValue = 0) { return Engine::Get().prefs().GetInt(key, defaultValue); }
inline float GetFloat(std::string_view key, float defaultValue = 0.0f) {
    return Engine::Get().prefs().GetFloat(key, defaultValue);
}
inline std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Engine::Get().prefs().GetString(key, defaultValue);
}
inline bool SetInt(std::string_view key, int value) { return Engine::Get().prefs().SetInt(key, value); }
inline bool SetFloat(std::string_view key, float value) { return Engine::Get().prefs().SetFloat(key, value); }
inline bool SetString(std::string_view key, std::string_view value) { return Engine::Get().prefs().SetString(key, value); }
inline bool SetAll(const std::vector<PrefEntry>& entries) { return Engine::Get().prefs().SetAll(entries); }
inline void RequestSync() { Engine::Get().prefs().RequestSync(); }

// The writes of a scope as one change (Prefs::BeginBatch).
class Batch : public PrefsBatch {
public:
    Batch() : PrefsBatch(Engine::Get().prefs()) {}
};

}  // namespace tw::PlayerPrefs
