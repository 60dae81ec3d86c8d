#pragma once

#include "engine/base/Object.h"
#include "game/services/ISaveService.h"

#include <map>
#include <string>

namespace Morvane::Template {

/// The game's save store: values in memory, empty at every start and gone with the boot object. It writes nothing to
/// the device or the backend, and the player models never store in it; their saved state lives on the backend and in
/// the device preferences.
class SaveManager final : public Engine::Object, public ISaveService {
public:
    /// Nothing to load.
    Engine::Task<> Initialize() override { return Engine::CompletedTask(); }
    /// Nothing to flush in memory.
    void Sync() override { }
    void Delete(std::string_view key) override;
    bool Exists(std::string_view key) const override;

private:
    void Put(std::string key, std::any value) override { _cache[std::move(key)] = std::move(value); }
    const std::any* Find(std::string_view key) const override;

    std::map<std::string, std::any, std::less<>> _cache;
};

} // namespace Morvane::Template
