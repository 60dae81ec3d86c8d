#pragma once

#include "engine/base/Object.h"
#include "game/services/ISaveService.h"

#include <map>
#include <string>

namespace Morvane::Template {

/// The game's save store: a store in memory that starts empty at every start. The player models never
/// write to it; their saved state lives on the backend and in the device preferences.
class SaveManager final : public Engine::Object, public ISaveService {
public:
    std::optional<std::string> Load(std::string_view key) const override;
    /// Nothing to flush in memory.
    void Sync() override { }

    void Store(std::string key, std::string text) { _store[std::move(key)] = std::move(text); }

private:
    std::map<std::string, std::string, std::less<>> _store;
};

} // namespace Morvane::Template
