/*
 * Takes a gauge object from the pool, or instantiates the template when there is no pool service,
 * and caches the `IGauge` found beneath it for `Set`. `Release` hands the object back the same way
 * and may be called repeatedly.
 */
#include "game/battle/skills/families/SkillGaugeView.h"

#include "engine/scene/Node.h"
#include "game/battle/skills/families/SpriteGauge.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"

namespace Morvane::Template {

void SkillGaugeView::Spawn(
    const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& owner, glm::vec3 offset)
{
    // A second spawn gives back the earlier gauge first, which would otherwise stay under its hero
    // with nothing left to release it.
    Release();
    if (!prefab || !owner)
        return;
    const auto template_ = prefab.Get();
    if (!template_)
        return;
    // The key is kept after the first spawn because `Release` needs the same one. A template named
    // Bar gives SkillGauge_Bar.
    if (_gaugePoolKey.empty())
        _gaugePoolKey = std::string(GaugePoolKeyPrefix) + prefab.Name();
    if (const auto pool = GlobalServiceLocator::Instance().Get<IPoolService>())
        _gaugeObject = pool->Spawn(_gaugePoolKey, template_, owner, std::nullopt, offset);
    else if ((_gaugeObject = prefab.Instantiate(owner)))
        _gaugeObject->SetLocalPosition(offset);
    if (_gaugeObject)
        _gauge = _gaugeObject->GetComponentInChildren<IGauge>();
}

void SkillGaugeView::Set(float current, float max) const
{
    if (IGauge* gauge = _gauge.TryGet())
        gauge->SetGauge(current, max);
}

void SkillGaugeView::Release()
{
    _gauge = {};
    if (!_gaugeObject)
        return;
    // The member is emptied before the hand-back, so `Exists` is already false while the pool or
    // `Destroy` runs.
    const auto gaugeObject = std::move(_gaugeObject);
    _gaugeObject = {};
    if (const auto pool = GlobalServiceLocator::Instance().Get<IPoolService>())
        pool->Release(_gaugePoolKey, gaugeObject);
    else
        gaugeObject->Destroy();
}

bool SkillGaugeView::Exists() const
{
    return static_cast<bool>(_gaugeObject);
}

} // namespace Morvane::Template
