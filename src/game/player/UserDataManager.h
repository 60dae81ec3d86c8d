#pragma once

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "game/player/UserBase.h"

#include <vector>

namespace Morvane::Template {

/// The player-data manager: it owns every player model, in the order they were created and loaded.
class UserDataManager final : public Engine::Component {
public:
    const std::vector<Engine::Owned<UserBase>>& ModelList() const noexcept { return _modelList; }
    /// Adds a model at the end of the list.
    void AddModel(Engine::Owned<UserBase> model) { _modelList.push_back(std::move(model)); }

private:
    std::vector<Engine::Owned<UserBase>> _modelList;
};

} // namespace Morvane::Template
