#pragma once

#include "engine/scene/Component.h"
#include "game/core/effects/EEffectType.h"
#include "game/core/effects/IEffectService.h"
#include "game/core/patterns/Callback.h"
#include "game/core/resource/PoolId.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class Template;
}

namespace Morvane::Template {

class EffectEventChannel;
class IEffect;

/// How many copies of an effect to make before a battle needs them.
struct EffectWarmupEntry {
    FIELDS(EffectWarmupEntry, Type, Count)
    EEffectType Type = EEffectType::None;
    int Count = 0;
};

/// Each template's and each copy's effect component, looked up once. Copies are held by handle and pruned of the
/// destroyed ones when the cache reaches its threshold.
class EffectComponentCache final {
public:
    static constexpr int InitialPruneThreshold = 512;

    Engine::Ref<IEffect> GetForPrefab(const std::shared_ptr<const Engine::Template>& prefab);
    Engine::Ref<IEffect> GetForInstance(const Engine::Ref<Engine::Node>& instance);

private:
    void PruneDestroyedInstances();

    int _pruneThreshold = InitialPruneThreshold;
    std::unordered_map<std::string, Engine::Ref<IEffect>> _prefabCache; // by template name
    std::vector<std::pair<Engine::Ref<Engine::Node>, Engine::Ref<IEffect>>> _instanceCache;
};

/// The effect service on the boot object: each effect is the template named like its `EEffectType` member, in the
/// content's "templates/effects" folder, taken from the pool at most `MaxActiveCount` times at once and handed back
/// when it ends. Main thread only.
class EffectManager final : public Engine::Component, public IEffectService {
public:
    /// The scale of an effect placed in the world: its particles are sized in canvas units.
    static constexpr float WorldUnitsPerArtUnit = 0.01f;

    FIELDS(EffectManager, _warmupEntries)

    static constexpr const char* Label = "Effect";
    static constexpr const char* LogTag = "EffectManager";

    Engine::Task<> Initialize(Engine::Ref<IPrefabService> prefabService, Engine::Ref<IPoolService> poolService,
        Engine::Ref<UserDataManager> userDataManager) override;
    Engine::Task<> WarmupAsync() override;
    Engine::Ref<EffectSetting> GetEffectSetting() const override { return _effectSetting; }

    void SetEffectSetting(Engine::Ref<EffectSetting> setting) { _effectSetting = std::move(setting); }
    void SetWarmupEntries(std::vector<EffectWarmupEntry> entries) { _warmupEntries = std::move(entries); }
    /// The template key of a type: its member name, or its number for a value without one.
    std::string GetPrefabKey(EEffectType type) const;

    void HandleSpawnEffect(
        const EEffectType& type, const glm::vec3& position, const Callback<void(Engine::Ref<IEffect>)>& onComplete);
    void HandleDestroyEffect(const Engine::Ref<IEffect>& effect);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// What a type spawns from, looked up once: its pool and template key, and its template while anything holds it.
    struct TypeEntry {
        PoolId key;
        std::weak_ptr<const Engine::Template> prefab;
        const Engine::Template* prefabSeen = nullptr; // the template `prefabEffect` was read from
        Engine::Ref<IEffect> prefabEffect;
    };

    /// The pool and template key of a type: its member name, or its number for a value without one.
    PoolId PoolKeyOf(EEffectType type) const;
    TypeEntry& EntryOf(EEffectType type);
    Engine::Task<> LoadAndSpawnAsync(
        EEffectType type, PoolId key, glm::vec3 position, Callback<void(Engine::Ref<IEffect>)> onComplete);
    void SpawnFromPrefab(EEffectType type, TypeEntry& entry, const std::shared_ptr<const Engine::Template>& prefab,
        const glm::vec3& position, const Callback<void(Engine::Ref<IEffect>)>& onComplete);

    Engine::Ref<EffectSetting> _effectSetting;
    std::vector<EffectWarmupEntry> _warmupEntries;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<IPrefabService> _prefabService;
    Engine::Ref<IPoolService> _poolService;
    std::unordered_map<EEffectType, PoolId> _effectTypeKeys; // the named types
    std::unordered_map<EEffectType, TypeEntry> _typeEntries; // the types spawned so far
    EffectComponentCache _componentCache;
};

} // namespace Morvane::Template
