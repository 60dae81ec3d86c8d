#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/battle/units/common/RefIdentityLess.h"
#include "game/battle/units/heroes/HeroSkinAppearanceResolver.h"

#include <map>
#include <string>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class IHero;
class IPrefabService;

/// Dresses a hero view in its owner's equipped skin when the battle makes the view: the child whose name begins with
/// "Anim - " (the animated body) gives way to the skin's body, which the hero's animation then drives, and a child
/// named "Effect" to the skin's effect object. The skin's objects stay under the same parent beside the default ones,
/// and only the chosen look is active, so a view reused without a skin shows its default body again.
class HeroSkinBodySwapper final : public Engine::Object {
public:
    static constexpr const char* AnimNamePrefix = "Anim - ";
    static constexpr const char* EffectNamePrefix = "Effect";

    HeroSkinBodySwapper(Engine::Ref<IPrefabService> prefabService, HeroSkinAppearanceResolver skinAppearance);

    /// `ownerAreaIndex` is the zero-based slot of the hero's owner. The hero keeps its default look when its body or
    /// the skin's template cannot be found; that is logged.
    Engine::Task<> ApplyAsync(Engine::Ref<IHero> hero, int32_t heroIdx, int32_t ownerAreaIndex);

private:
    Engine::Ref<Engine::Node> ResolveOriginalAnim(const Engine::Ref<IHero>& hero);
    Engine::Task<Engine::Ref<Engine::Node>> SwapAsync(
        Engine::Ref<Engine::Node> defaultObject, std::string key, std::string prefix);
    Engine::Task<Engine::Ref<Engine::Node>> ResolveSkinObjectAsync(
        Engine::Ref<Engine::Node> defaultObject, std::string key, std::string prefix);
    Engine::Task<> ApplyEffectAsync(Engine::Ref<Engine::Node> body, int32_t heroIdx, int32_t skinIdx);
    static void ActivateOnly(
        const Engine::Ref<Engine::Node>& parent, const Engine::Ref<Engine::Node>& target, const std::string& prefix);
    static void Rebind(const Engine::Ref<IHero>& hero, const Engine::Ref<Engine::Node>& target, const std::string& key);

    Engine::Ref<IPrefabService> _prefabService;
    HeroSkinAppearanceResolver _skinAppearance;
    /// Each hero view's default body, found once: a skin body beside it may carry the prefix too.
    std::map<Engine::Ref<IHero>, Engine::Ref<Engine::Node>, RefIdentityLess> _originalAnimMap;
};

} // namespace Morvane::Template
