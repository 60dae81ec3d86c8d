#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <deque>

namespace Morvane::Template {

class EnemyEventChannel;
class ISoundService;
class TrailEffectEventChannel;
class UI_LifeSlotPanel;

/// Shields gained from a spell fly as trails from the spell's board slot to the hearts they cover; each landing adds
/// one shield to the hearts. Without a spell to fly from, shields appear at once.
class ShieldTrailPresenter final : public Engine::Component {
public:
    FIELDS(ShieldTrailPresenter, _lifeSlotPanel)

    static constexpr size_t MAX_PENDING = 8;

    void HandleShieldTriggered(const int32_t& sourceSpellIndex);
    void HandleLifeChanged(const int32_t& currentLife, const int32_t& targetShield, const int32_t& maxLife);
    void HandleTrailArrived();

    size_t PendingSourceCount() const noexcept { return _pendingSources.size(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<UI_LifeSlotPanel> _lifeSlotPanel;
    Engine::Ref<TrailEffectEventChannel> _trailEventChannel;
    Engine::Ref<EnemyEventChannel> _enemyEventChannel;
    Engine::Ref<ISoundService> _soundService;
    int32_t _currentLife = 0;
    int32_t _maxLife = 0;
    int32_t _targetShield = 0;
    int32_t _displayedShield = 0;
    std::deque<int32_t> _pendingSources;
};

} // namespace Morvane::Template
