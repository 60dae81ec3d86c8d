/*
 * Dresses a hero view in its owner's skin by showing one of several sibling nodes: the default
 * body or effect, or a skin object added next to it. ApplyAsync finds the default body, swaps it,
 * rebinds the animation to the shown one and then swaps the effect. Default objects are hidden,
 * not destroyed, so applying skin 0 later brings them back. Loading suspends these coroutines, and
 * nodes or the hero may go meanwhile, so references are checked again after each wait.
 */
#include "game/battle/units/heroes/HeroSkinBodySwapper.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeSearch.h"
#include "engine/scene/Template.h"
#include "game/battle/skills/SkillAnimationEndReceiver.h"
#include "game/battle/units/heroes/HeroAnimationController.h"
#include "game/battle/units/heroes/IHero.h"
#include "game/core/RLog.h"
#include "game/core/resource/IPrefabService.h"

#include <fmt/format.h>

namespace Morvane::Template {

namespace {

constexpr const char* LogTag = "HeroSkin";

} // namespace

HeroSkinBodySwapper::HeroSkinBodySwapper(
    Engine::Ref<IPrefabService> prefabService, HeroSkinAppearanceResolver skinAppearance)
    : _prefabService(std::move(prefabService))
    , _skinAppearance(std::move(skinAppearance))
{
}

// The default body is remembered per hero because skin bodies carry the same name prefix, so a
// fresh search after a swap could find a skin instead. An entry whose node is gone is searched for
// again and overwritten; a failed search is not stored.
Engine::Ref<Engine::Node> HeroSkinBodySwapper::ResolveOriginalAnim(const Engine::Ref<IHero>& hero)
{
    if (const auto found = _originalAnimMap.find(hero); found != _originalAnimMap.end() && found->second)
        return found->second;
    const Engine::Ref<Engine::Node> root = hero->GetTransform();
    Engine::Ref<Engine::Node> anim = root ? Engine::FindByNamePrefix(*root, AnimNamePrefix) : nullptr;
    if (anim)
        _originalAnimMap[hero] = anim;
    return anim;
}

// Can be called repeatedly on one view, for example when it is used for another skin. Hero and
// node are taken by value, since the coroutine can outlast the caller's own references.
Engine::Task<> HeroSkinBodySwapper::ApplyAsync(Engine::Ref<IHero> hero, int32_t heroIdx, int32_t ownerAreaIndex)
{
    if (!hero || !hero->GetTransform())
        co_return;
    const Engine::Ref<Engine::Node> original = ResolveOriginalAnim(hero);
    if (!original) {
        RLog::LogError(
            fmt::format("'{0}*' 자식을 찾지 못해 스킨 외형을 적용할 수 없음 - heroIdx: {1}", AnimNamePrefix, heroIdx),
            LogTag);
        co_return;
    }
    const Engine::Ref<Engine::Node> body = original->Parent();
    // Unreadable skins count as 0, and skin 0 yields an empty key, which makes SwapAsync show the
    // default body again.
    const int32_t skinIdx = _skinAppearance.TryGetEquippedSkinIdx(heroIdx, ownerAreaIndex).value_or(0);
    const std::string key = _skinAppearance.GetPrefabKey(skinIdx, heroIdx).value_or(std::string());

    const Engine::Ref<Engine::Node> target = co_await SwapAsync(original, key, AnimNamePrefix);
    if (!hero)
        co_return;
    // Also runs when the default body is the target; otherwise the controller would go on driving
    // the animator of a body that is now hidden.
    if (target)
        Rebind(hero, target, key);
    if (body)
        co_await ApplyEffectAsync(body, heroIdx, skinIdx);
}

// A hero without an animation controller is left alone. A body without an end receiver is logged,
// but the animator is still rebound, with a null receiver; `key` serves the log message only.
void HeroSkinBodySwapper::Rebind(
    const Engine::Ref<IHero>& hero, const Engine::Ref<Engine::Node>& target, const std::string& key)
{
    const Engine::Ref<HeroAnimationController> animation
        = hero->GetTransform()->GetComponentInChildren<HeroAnimationController>(true);
    if (!animation)
        return;
    const Engine::Ref<SkillAnimationEndReceiver> receiver
        = target->GetComponentInChildren<SkillAnimationEndReceiver>(true);
    if (!receiver)
        RLog::LogError("스킨 Anim에 SkillAnimationEndReceiver가 없음 - key: " + key, LogTag);
    animation->RebindAnimation(target->GetComponentInChildren<Engine::Animator>(true), receiver);
}

// The default effect is found by its exact name, whereas a skin effect is named after its longer
// key, so an earlier skin effect is not mistaken for it. A body without such a child has no effect
// to swap, which is no error.
Engine::Task<> HeroSkinBodySwapper::ApplyEffectAsync(Engine::Ref<Engine::Node> body, int32_t heroIdx, int32_t skinIdx)
{
    Engine::Ref<Engine::Node> effect;
    for (const Engine::Ref<Engine::Node>& child : body->Children())
        if (child->Name() == EffectNamePrefix) {
            effect = child;
            break;
        }
    if (!effect)
        co_return;
    co_await SwapAsync(
        effect, _skinAppearance.GetEffectPrefabKey(skinIdx, heroIdx).value_or(std::string()), EffectNamePrefix);
}

// Falls back to the default object when the key is empty or the skin object cannot be had, so a
// failed load still leaves something visible. Returns the object now shown, or null when the
// default one has gone.
Engine::Task<Engine::Ref<Engine::Node>> HeroSkinBodySwapper::SwapAsync(
    Engine::Ref<Engine::Node> defaultObject, std::string key, std::string prefix)
{
    Engine::Ref<Engine::Node> target = defaultObject;
    if (!key.empty())
        if (Engine::Ref<Engine::Node> skin = co_await ResolveSkinObjectAsync(defaultObject, key, prefix))
            target = skin;
    if (!defaultObject || !target)
        co_return Engine::Ref<Engine::Node>();
    ActivateOnly(defaultObject->Parent(), target, prefix);
    co_return target;
}

// Switches off every sibling with the prefix except the target, which also hides skins from
// earlier swaps. Children with other names keep their state.
void HeroSkinBodySwapper::ActivateOnly(
    const Engine::Ref<Engine::Node>& parent, const Engine::Ref<Engine::Node>& target, const std::string& prefix)
{
    if (!parent)
        return;
    for (const Engine::Ref<Engine::Node>& child : parent->Children())
        if (child->Name().starts_with(prefix))
            child->SetActive(child == target);
}

// Returns null on each failure, which SwapAsync takes as a reason to keep the default look.
Engine::Task<Engine::Ref<Engine::Node>> HeroSkinBodySwapper::ResolveSkinObjectAsync(
    Engine::Ref<Engine::Node> defaultObject, std::string key, std::string prefix)
{
    // ActivateOnly recognises alternatives by this prefix. A skin object without it would never be
    // switched off again and would overlap the next look.
    if (!key.starts_with(prefix)) {
        RLog::LogError("스킨 프리팹 키가 '" + prefix + "'로 시작하지 않음 - key: " + key + " / 기본 외형 유지", LogTag);
        co_return Engine::Ref<Engine::Node>();
    }
    const Engine::Ref<Engine::Node> parent = defaultObject ? defaultObject->Parent() : Engine::Ref<Engine::Node>();
    if (!parent)
        co_return Engine::Ref<Engine::Node>();
    // A skin applied to this view before is still there as a hidden child, so it is reused without
    // loading or instantiating again.
    for (const Engine::Ref<Engine::Node>& child : parent->Children())
        if (child->Name() == key)
            co_return child;

    const Engine::Ref<IPrefabService> prefabs = _prefabService;
    const std::shared_ptr<const Engine::Template> prefab = prefabs ? co_await prefabs->LoadAsync(key) : nullptr;
    // The view can be torn down during the load; instantiating under a parent that is gone must
    // not be tried.
    if (!defaultObject || !parent)
        co_return Engine::Ref<Engine::Node>();
    if (!prefab) {
        RLog::LogError("스킨 프리팹 로드 실패 - key: " + key + " / 기본 외형 유지", LogTag);
        co_return Engine::Ref<Engine::Node>();
    }
    const Engine::Ref<Engine::Node> instance = prefab->Instantiate(parent).root;
    if (!instance)
        co_return Engine::Ref<Engine::Node>();
    // The key as name is what the reuse search above and the prefix test in ActivateOnly rely on.
    // The default object's local transform is copied so that the skin stands in the same place,
    // turn and size.
    instance->SetName(key);
    instance->SetLocalPosition(defaultObject->LocalPosition());
    instance->SetLocalRotation(defaultObject->LocalRotation());
    instance->SetLocalScale(defaultObject->LocalScale());
    co_return instance;
}

} // namespace Morvane::Template
