#pragma once

#include "game/battle/units/enemies/status/IDebuffProcessor.h"

namespace Morvane::Template {

/// At every application on the client that applied it, deals `Value0` times the enemy's maximum (or current) HP as
/// damage, shown with the HP-ratio look.
class HpRatioDamageProcessor final : public IDebuffProcessor {
public:
    explicit HpRatioDamageProcessor(bool useCurrentHp)
        : _useCurrentHp(useCurrentHp)
    {
    }
    void OnStackApplied(
        const Engine::Ref<IUnit>& target, const Engine::Ref<IUnit>& owner, const DebuffInfo& info) override;

private:
    bool _useCurrentHp;
};

} // namespace Morvane::Template
