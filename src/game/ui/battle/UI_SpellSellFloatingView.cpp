#include "game/ui/battle/UI_SpellSellFloatingView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/ui/toolkit/world/FloatingUI_Currency.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SpellSellFloatingView);

void UI_SpellSellFloatingView::ShowSellPrice(glm::vec3 worldPosition, int64_t coin, int64_t magicStone)
{
    int stack = 0;
    const auto at = [&](int position) {
        return worldPosition + glm::vec3(_floatingOffset.x, _floatingOffset.y + _stackOffsetY * position, 0);
    };
    if (coin >= 1)
        SpawnAsync(at(stack++), coin, _coinFloatingColor).Forget();
    if (magicStone > 0)
        SpawnAsync(at(stack), magicStone, _magicStoneFloatingColor).Forget();
}

Engine::Task<> UI_SpellSellFloatingView::SpawnAsync(glm::vec3 position, int64_t amount, Engine::Color color)
{
    if (!_floatingTemplate)
        co_return;
    if (!_poolService)
        _poolService = GlobalServiceLocator::Instance().Get<IPoolService>();
    const auto prefab = _floatingTemplate.Get();
    if (!_poolService || !prefab)
        co_return;
    const Engine::Ref<Engine::Node> copy
        = co_await _poolService->SpawnAsync(_floatingTemplate.Name(), prefab, NodeRef());
    if (!copy)
        co_return;
    const auto floating = copy->GetComponent<FloatingUI_Currency>();
    if (IsDestroyed() || !floating) {
        if (_poolService)
            _poolService->Release(_floatingTemplate.Name(), copy);
        co_return;
    }
    floating->Initialize(position, amount, color,
        Callback<void()>(this, std::function<void()>([this, copy] { ReleaseFloating(copy); })));
}

void UI_SpellSellFloatingView::ReleaseFloating(Engine::Ref<Engine::Node> floating)
{
    if (_poolService && floating)
        _poolService->Release(_floatingTemplate.Name(), floating);
}

} // namespace Morvane::Template
