#include "game/ui/toolkit/world/FloatingUI_Currency.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/PooledTemplates.h"
#include "game/ui/toolkit/world/FloatingRises.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Morvane::Template {

REGISTER_COMPONENT(FloatingUI_Currency);

void FloatingUI_Currency::OnCreate()
{
    _rectTransform = GetComponent<Engine::UI::RectTransform>();
}

void FloatingUI_Currency::Initialize(
    glm::vec3 anchorPosition, int64_t amount, Engine::Color color, Callback<void(Engine::Ref<Engine::Node>)> onRelease)
{
    _onRelease = std::move(onRelease);
    if (_text) {
        // The colour first: the new text's picture, which the text engine starts drawing as soon as the text is set,
        // is drawn in it.
        color.a = 1;
        _text->SetColor(color);
        _text->SetText(Engine::Format("+{0}", amount));
    }
    FollowingUIBase::PlaceAtScreenPoint(GetNode(), { anchorPosition.x, anchorPosition.y });
    Play();
}

// A rise by `_floatDistance` and a fade to clear together over `_floatDuration` of unscaled time, both eased, then the
// release.
void FloatingUI_Currency::Play()
{
    StopRise();
    FloatingRises::Motion motion;
    motion.rect = _rectTransform.TryGet();
    motion.text = _text.TryGet();
    motion.duration = _floatDuration;
    motion.endY = (motion.rect ? motion.rect->AnchoredPosition().y : GetNode().LocalPosition().y) + _floatDistance;
    motion.ease = _easeType;
    motion.unscaled = true;
    _riseSlot = FloatingRises::Start(*this, motion, &FloatingUI_Currency::RiseEnded);
}

void FloatingUI_Currency::StopRise()
{
    if (_riseSlot >= 0)
        FloatingRises::Stop(_riseSlot, *this);
    _riseSlot = -1;
}

void FloatingUI_Currency::RiseEnded(Engine::Component& owner)
{
    auto& label = static_cast<FloatingUI_Currency&>(owner);
    label._riseSlot = -1;
    label.ReleaseOnce();
}

namespace {

// The gained amounts' templates: a few names, each found once and again when the template library changes.
PooledTemplates& Known()
{
    static PooledTemplates known;
    return known;
}

} // namespace

void FloatingUI_Currency::Spawn(const Engine::TemplateRef<FloatingUI_Currency>& prefab,
    const Engine::Ref<Engine::Node>& parent, glm::vec3 position, int64_t amount, Engine::Color color)
{
    Engine::RunGuarded("forgotten task", [&] { SpawnFromPool(prefab, parent, position, amount, color); });
}

void FloatingUI_Currency::SpawnFromPool(const Engine::TemplateRef<FloatingUI_Currency>& prefab,
    const Engine::Ref<Engine::Node>& parent, glm::vec3 position, int64_t amount, Engine::Color color)
{
    const auto pool = GlobalServiceLocator::Instance().Get<IPoolService>();
    const PooledTemplates::Entry* found = pool && prefab && parent ? Known().Find(prefab) : nullptr;
    if (!found)
        return;
    // Taken out: what the spawn runs may float other amounts and move the list.
    const PoolId key = found->key;
    const Engine::Ref<Engine::Node> copy = pool->Spawn(key, found->prefab, parent);
    if (!copy)
        return;
    const auto floating = copy->GetComponent<FloatingUI_Currency>();
    if (!parent || !floating) {
        pool->Release(key, copy);
        return;
    }
    floating->_poolKey = key;
    floating->Initialize(position, amount, color,
        Callback<void(Engine::Ref<Engine::Node>)>(floating.TryGet(), &FloatingUI_Currency::ReturnToPool));
}

void FloatingUI_Currency::ReturnToPool(Engine::Ref<Engine::Node> node)
{
    if (const auto pool = GlobalServiceLocator::Instance().Get<IPoolService>())
        pool->Release(_poolKey, node);
}

void FloatingUI_Currency::ReleaseOnce()
{
    const Callback<void(Engine::Ref<Engine::Node>)> release = std::move(_onRelease);
    _onRelease = {};
    if (release)
        release(NodeRef());
}

void FloatingUI_Currency::OnDisable()
{
    // Switched off before it landed (a pool emptied, a scene gone): it is released all the same, once.
    StopRise();
    ReleaseOnce();
}

} // namespace Morvane::Template
