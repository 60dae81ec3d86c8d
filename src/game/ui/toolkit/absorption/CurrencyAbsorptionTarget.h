#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/tables/enums/ERewardType.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace Engine::UI {
class Canvas;
class RectTransform;
} // namespace Engine::UI

namespace Morvane::Template {

class CurrencyAbsorptionEventChannel;
class ICurrencyRegister;

/// Where flying reward icons land: an anchor beside a counter, answering for one reward index (the one its
/// currency display shows, when there is one beside it) or for a whole reward type. It pops once per icon that
/// arrives.
class CurrencyAbsorptionTarget final : public Engine::Component {
public:
    FIELDS(CurrencyAbsorptionTarget, _targetTransform, _useRewardType, _targetRewardType, _rewardIndex)

    glm::vec3 GetWorldPosition() const;
    Engine::UI::Canvas* GetCanvas() const { return _canvas.TryGet(); }
    int32_t GetRewardIndex() const { return _rewardIndex; }
    bool UsesRewardType() const { return _useRewardType; }
    ERewardType GetTargetRewardType() const { return _targetRewardType; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Register();
    void Unregister();
    void HandleRegister(const int& rewardIndex);
    void HandleCurrencyArrived(const int32_t& rewardIndex, const ERewardType& rewardType);

    Engine::Ref<Engine::UI::RectTransform> _targetTransform;
    bool _useRewardType = false;
    ERewardType _targetRewardType {};
    int32_t _rewardIndex = 0;
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    Engine::Ref<Engine::UI::Canvas> _canvas;
    Engine::Ref<CurrencyAbsorptionEventChannel> _absorptionEventChannel;
    Engine::Ref<ICurrencyRegister> _currencyRegister;
};

} // namespace Morvane::Template
