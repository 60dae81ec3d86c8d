#include "game/battle/units/enemies/damage/EnemyHpBarHandler.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/ui/toolkit/world/IFollowingHpBar.h"
#include "lockstep/EventDispatcher.h"

namespace Morvane::Template {

REGISTER_COMPONENT(EnemyHpBarHandler);

void EnemyHpBarHandler::OnCreate()
{
    _baseScaleY = GetNode().LocalScale().y;
    _worldUIEventChannel = EventHub::Instance()->GetEvent<WorldUIEventChannel>();
    if (!_statHandler)
        _statHandler = GetComponent<EnemyStatHandler>();
}

void EnemyHpBarHandler::OnEnable()
{
    if (!_statHandler)
        return;
    _statHandler->OnHpChanged.Subscribe(this, &EnemyHpBarHandler::HandleHpChanged);
    _statHandler->OnDeath.Subscribe(this, &EnemyHpBarHandler::HandleDeath);
}

void EnemyHpBarHandler::OnDisable()
{
    if (_statHandler) {
        _statHandler->OnHpChanged.Unsubscribe(this, &EnemyHpBarHandler::HandleHpChanged);
        _statHandler->OnDeath.Unsubscribe(this, &EnemyHpBarHandler::HandleDeath);
    }
    Release();
}

void EnemyHpBarHandler::HandleHpChanged(int64_t current, int64_t max)
{
    _cachedCurrent = current;
    _cachedMax = max;
    _hasCachedHp = true;
    if (!_hpBar) {
        Request();
        return;
    }
    // A tick's hits on one enemy arrive one after another: its bar shows the last HP once they are all in.
    if (!_hpLater.Defer<EnemyHpBarHandler, &EnemyHpBarHandler::ShowPendingHp>(*this))
        _hpBar->SetHp(current, max);
}

void EnemyHpBarHandler::ShowPendingHp()
{
    if (_hpBar && _hasCachedHp)
        _hpBar->SetHp(_cachedCurrent, _cachedMax);
}

void EnemyHpBarHandler::Request()
{
    if (_isRequesting || _releasePending || !_hpBarPrefab || !_worldUIEventChannel)
        return;
    _isRequesting = true;
    // A view scaled up by its size multiplier carries its bar proportionally higher.
    const float scale = _baseScaleY != 0 ? GetNode().LocalScale().y / _baseScaleY : 1.0f;
    _worldUIEventChannel->RequestFollowingUI(_hpBarPrefab, NodeRef(), _offset * scale,
        Callback<void(Engine::Ref<Engine::Node>)>(this, &EnemyHpBarHandler::HandleCreated));
}

void EnemyHpBarHandler::HandleCreated(Engine::Ref<Engine::Node> created)
{
    _isRequesting = false;
    if (_releasePending) {
        _releasePending = false;
        if (created && _worldUIEventChannel)
            _worldUIEventChannel->ReleaseUI(created);
        if (IsActiveAndEnabled() && _hasCachedHp && !_hpBar)
            Request();
        return;
    }
    _hpBarObject = created;
    _hpBar = created ? created->GetComponent<IFollowingHpBar>() : Engine::Ref<IFollowingHpBar>();
    if (_hpBar && _hasCachedHp)
        _hpBar->SetHp(_cachedCurrent, _cachedMax);
}

void EnemyHpBarHandler::Release()
{
    if (_hpBarObject && _worldUIEventChannel)
        _worldUIEventChannel->ReleaseUI(_hpBarObject);
    _hpBarObject.Reset();
    _hpBar.Reset();
    _hasCachedHp = false;
    if (_isRequesting)
        _releasePending = true;
    _isRequesting = false;
}

} // namespace Morvane::Template
