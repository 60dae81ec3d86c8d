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
        _text->SetText(Engine::Format("+{0}", amount));
        color.a = 1;
        _text->SetColor(color);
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

/// A template name's template and pool key (its name), found on its first gained amount and again once the template
/// library has changed, so that a label taken again under its name is what the next new copy is made from.
struct KnownTemplate {
    std::string name;
    std::shared_ptr<const Engine::Template> prefab;
    PoolId key;
    uint64_t generation = 0;
};

/// The reference's template and key; null, as `Get` logs, when no template has the name. A few templates float gained
/// amounts: a short list beats hashing each name.
const KnownTemplate* Find(const Engine::TemplateRef<FloatingUI_Currency>& prefab)
{
    static std::vector<KnownTemplate> known;
    const uint64_t generation = Engine::TemplateLibrary::Generation();
    KnownTemplate* entry = nullptr;
    for (KnownTemplate& candidate : known)
        if (candidate.name == prefab.Name()) {
            if (candidate.generation == generation)
                return &candidate;
            entry = &candidate;
            break;
        }
    std::shared_ptr<const Engine::Template> found = prefab.Get();
    if (!found)
        return nullptr;
    if (!entry)
        entry = &known.emplace_back(KnownTemplate { prefab.Name(), nullptr, PoolId(prefab.Name()) });
    entry->prefab = std::move(found);
    entry->generation = generation;
    return entry;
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
    const KnownTemplate* found = pool && prefab && parent ? Find(prefab) : nullptr;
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
