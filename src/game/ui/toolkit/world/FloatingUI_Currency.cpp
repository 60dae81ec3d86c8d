#include "game/ui/toolkit/world/FloatingUI_Currency.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FloatingUI_Currency);

void FloatingUI_Currency::Initialize(
    glm::vec3 anchorPosition, int64_t amount, Engine::Color color, Callback<void()> onRelease)
{
    _onRelease = std::move(onRelease);
    GetNode().SetPosition(anchorPosition);
    if (_amountText) {
        _amountText->SetText(Engine::Format("+{0}", amount));
        _amountText->SetColor(color);
        Engine::TweenManager::Kill(*_amountText);
        Engine::Tweens::Fade(*_amountText, 0, _duration)->SetEase(Engine::Ease::InQuad).SetUnscaled();
    }
    if (_moveTween)
        _moveTween->Kill();
    _moveTween = Engine::Tweens::Move(GetNode(), anchorPosition + glm::vec3(0, _floatHeight, 0), _duration);
    _moveTween->SetEase(Engine::Ease::OutQuad).SetUnscaled();
    _moveTween->OnComplete(*this, [this] { Release(); });
}

Engine::Task<> FloatingUI_Currency::SpawnAsync(Engine::TemplateRef<FloatingUI_Currency> prefab,
    Engine::Ref<Engine::Node> parent, glm::vec3 position, int64_t amount, Engine::Color color)
{
    const auto pool = GlobalServiceLocator::Instance().Get<IPoolService>();
    const auto found = prefab ? prefab.Get() : nullptr;
    if (!pool || !found || !parent)
        co_return;
    const Engine::Ref<Engine::Node> copy = co_await pool->SpawnAsync(prefab.Name(), found, parent);
    if (!copy)
        co_return;
    const auto floating = copy->GetComponent<FloatingUI_Currency>();
    if (!parent || !floating) {
        pool->Release(prefab.Name(), copy);
        co_return;
    }
    floating->_poolKey = prefab.Name();
    floating->Initialize(
        position, amount, color, Callback<void()>(floating.TryGet(), &FloatingUI_Currency::ReturnToPool));
}

void FloatingUI_Currency::ReturnToPool()
{
    if (const auto pool = GlobalServiceLocator::Instance().Get<IPoolService>())
        pool->Release(_poolKey, NodeRef());
}

void FloatingUI_Currency::Release()
{
    _moveTween = {};
    const Callback<void()> release = std::move(_onRelease);
    _onRelease = {};
    release();
}

void FloatingUI_Currency::OnDisable()
{
    // Switched off before it landed (a pool emptied, a scene gone): it is released all the same, once.
    if (_moveTween)
        _moveTween->Kill();
    if (_onRelease)
        Release();
}

} // namespace Morvane::Template
