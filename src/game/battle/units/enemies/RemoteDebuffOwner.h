#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/units/common/IUnit.h"

namespace Morvane::Template {

/// Stands in as the owner of debuffs another player applied, so that they show here under one owner per player.
class RemoteDebuffOwner final : public Engine::Object, public IUnit {
public:
    explicit RemoteDebuffOwner(Engine::Ref<Engine::Node> anchor)
        : _anchor(std::move(anchor))
    {
    }

    Engine::Ref<Engine::Node> GetTransform() const override { return _anchor; }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return _anchor; }

private:
    Engine::Ref<Engine::Node> _anchor;
};

} // namespace Morvane::Template
