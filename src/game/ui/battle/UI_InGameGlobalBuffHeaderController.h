#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/battle/InGameGlobalBuffProvider.h"

#include <optional>

namespace Morvane::Template {

class StatCalculator;
class UI_InGameGlobalBuffHeaderView;

/// Keeps the battle's buff header current: the values have no change events, so they are read every frame and the
/// header is drawn again only when one of its rounded numbers changes.
class UI_InGameGlobalBuffHeaderController final : public Engine::Component {
public:
    FIELDS(UI_InGameGlobalBuffHeaderController, _view)

    static constexpr const char* DefenseDamageUpKey = "InGame_GlobalBuff_DefenseReduce_DamageUp";
    static constexpr const char* DefenseDamageDownKey = "InGame_GlobalBuff_DefenseReduce_DamageDown";
    static constexpr const char* ManaDescKey = "InGame_GlobalBuff_ManaRecovery_Desc";
    static constexpr const char* SlowDescKey = "InGame_GlobalBuff_EnemySlow_Desc";

    /// Builds the provider once the scene offers the defense and buff services.
    bool TryResolveProvider();
    void UpdateDefense(int value, int damagePercent);
    void UpdateMana(int value);
    void UpdateSlow(int value);

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    Engine::Ref<StatCalculator> _statCalculator; // the battle's stats, a global service
    Engine::Ref<UI_InGameGlobalBuffHeaderView> _view;
    std::optional<InGameGlobalBuffProvider> _provider;
    int _lastDefenseValue = 0;
    int _lastDefenseDamagePercent = 0;
    int _lastManaValue = 0;
    int _lastSlowValue = 0;
    bool _initialized = false;
};

} // namespace Morvane::Template
