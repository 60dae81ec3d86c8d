#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/units/common/DamageInfo.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Template;
}

namespace Morvane::Template {

class IPrefabService;
class WorldUIEventChannel;

/// Puts up one floating damage number per confirmed hit on one enemy, in one of five looks (normal, critical, the
/// two PvP ones, and damage by a share of HP), fanning successive numbers out over eight heights outside PvP.
class EnemyDamageFloatingPresenter final : public Engine::Object {
public:
    static constexpr const char* NormalKey = "Floating - Enemy Damage";
    static constexpr const char* CriticalKey = "Floating - Critical Damage";
    static constexpr const char* PvpNormalKey = "Floating - Pvp Enemy Damage";
    static constexpr const char* PvpCriticalKey = "Floating - Pvp Critical Damage";
    static constexpr const char* HpRatioKey = "Floating - HpRatio Damage";
    static constexpr int32_t JitterSteps = 8;
    static constexpr float JitterUnit = 0.025f; // world units

    /// Both are required: a missing one throws `std::invalid_argument` naming it.
    EnemyDamageFloatingPresenter(
        Engine::Ref<WorldUIEventChannel> worldUIEventChannel, Engine::Ref<IPrefabService> prefabService);

    /// The looks that this match's numbers show in: the duel's in PvP, else the others; and damage by a share of HP.
    static std::vector<Engine::TemplateRef<>> MatchLooks();

    /// Fire and forget. `damageInfo` holds the whole damage shown, the view-space hit position (zero when unknown)
    /// and the source kind.
    void ShowAsync(
        const DamageInfo& damageInfo, bool isCritical, glm::vec3 fallbackPosition, Engine::CancellationToken token);
    /// The same, bound to `owner`'s destruction, whose token is taken only when the number must wait for a load.
    void ShowAsync(const DamageInfo& damageInfo, bool isCritical, glm::vec3 fallbackPosition, Engine::Object& owner);

private:
    /// One look's loaded template (null until loaded) and its name.
    struct Look {
        std::shared_ptr<const Engine::Template>* Prefab;
        const Engine::TemplateRef<>* Ref;
    };
    Look LookFor(const DamageInfo& damageInfo, bool isCritical);
    void Request(const Engine::TemplateRef<>& prefab, const DamageInfo& damageInfo, glm::vec3 fallbackPosition);
    Engine::Task<> ShowNumberAsync(
        DamageInfo damageInfo, bool isCritical, glm::vec3 fallbackPosition, Engine::CancellationToken token);

    Engine::Ref<WorldUIEventChannel> _worldUIEventChannel;
    Engine::Ref<IPrefabService> _prefabService;
    std::shared_ptr<const Engine::Template> _normalPrefab;
    std::shared_ptr<const Engine::Template> _criticalPrefab;
    std::shared_ptr<const Engine::Template> _hpRatioPrefab;
    Engine::TemplateRef<> _normalRef;
    Engine::TemplateRef<> _criticalRef;
    Engine::TemplateRef<> _hpRatioRef;
    int32_t _jitterStep = 0;
};

} // namespace Morvane::Template
