#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/core/patterns/Callback.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/PoolId.h"
#include "game/core/resource/PooledTemplates.h"
#include "game/ui/toolkit/world/IWorldUIService.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class Camera;
class Node;
class Template;
} // namespace Engine

namespace Morvane::Template {

class EffectSetting;
class EnemyEventChannel;
class FloatingUI;
class FollowingUIBase;
class PlayerEventChannel;
class WaveEventChannel;
class WorldUIEventChannel;

/// The battle scene's world-space interface: serves the world-UI channel's requests with pooled copies, following
/// elements under `_followingFolder` (bound to their target and handed to the requester, who releases them) and
/// floating labels under `_floatingFolder` (which give themselves back). Stage clears and a lost last life take
/// every floating label off at once; so does the player leaving the match, after which no new label shows, since the
/// spells still landing until the field is cleared belong to a match that is over. While the game's clock stands
/// still no label shows either: the result's pause, or a popup that stops the game, would hold it in mid-rise, and
/// the hits that a match's real-time simulation goes on reporting would heap them up. The numbers that the hits of a
/// tick ask for while the simulation's events are handed out go up together once they all are, in the order asked,
/// in the same frame: between two hits the rest of the view's work runs, and a number spawned there finds the spawn's
/// code and data gone from the caches. A PvP number goes up at once: its scatter is drawn from the view's generator,
/// which the hits' other effects draw from too.
class WorldUIManager final : public Engine::Component, public IWorldUIService {
public:
    FIELDS(WorldUIManager, _followingFolder, _floatingFolder)

    Engine::Task<> Initialize() override;

    void HandleRequestFollowingUI(const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& target,
        const glm::vec3& offset, const Callback<void(Engine::Ref<Engine::Node>)>& onCreated);
    void HandleRequestFloatingUI(const Engine::TemplateRef<>& prefab, const glm::vec3& position, const int64_t& value,
        const Callback<void(Engine::Ref<FloatingUI>)>& onCreated);
    void HandleReleaseUI(const Engine::Ref<Engine::Node>& obj);
    void HandleFloatingReleased(Engine::Ref<FloatingUI> label);
    void ClearAllFloatingUI();

    /// For the battle's loading: makes a copy of the template, to wait in the pool under the floating folder, and has
    /// the text engine lay its label's text out in its box (`TextEngine::Warm`). The first label of the template then
    /// neither makes a copy nor loads a font: a damage number's box shrinks every number of its look to one size.
    void WarmFloatingUI(const Engine::TemplateRef<>& prefab);

    size_t ActiveFloatingCount() const { return _activeFloatings.size(); }

    /// The pool key of `prefab` (its name), found once per template, with the template it names as the library has it
    /// now; null, as `TemplateRef::Get` logs, when no template has the name. The entry may move on the next call, so
    /// take out what is needed before anything that can spawn again.
    const PooledTemplates::Entry* GetPoolKey(const Engine::TemplateRef<>& prefab);
    /// The following component of a copy handed out, looked up once until it is released or destroyed.
    Engine::Ref<FollowingUIBase> GetFollowingComponent(const Engine::Ref<Engine::Node>& instance);
    /// The label of a copy handed out, looked up once until it is released or destroyed.
    Engine::Ref<FloatingUI> GetFloatingComponent(const Engine::Ref<Engine::Node>& instance);

    /// The most copies made ahead in one frame that asked for none.
    static constexpr int MadeAheadPerFrame = 8;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void Subscribe(bool subscribe);
    // A spawn from the pool is immediate: an element goes up in the call that asks for it, with no task.
    void SpawnFollowingUI(const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& target,
        const glm::vec3& offset, const Callback<void(Engine::Ref<Engine::Node>)>& onCreated);
    void SpawnFloatingUI(const Engine::TemplateRef<>& prefab, const glm::vec3& position, int64_t value,
        const Callback<void(Engine::Ref<FloatingUI>)>& onCreated);
    /// Keeps a number asked for during a delivery of the simulation's events for the end of it; false when it is to
    /// go up at once.
    bool HoldForDelivery(const Engine::TemplateRef<>& prefab, const glm::vec3& position, int64_t value,
        const Callback<void(Engine::Ref<FloatingUI>)>& onCreated);
    /// Spawns the numbers held for the delivery that just ended, in the order they were asked for.
    void ShowHeld();
    /// The label among the showing ones that sits on `node`, if any.
    FloatingUI* ShowingLabelOn(const Engine::Ref<Engine::Node>& node);
    /// Drops what the caches hold of a copy going back to the pool.
    void ForgetComponents(const Engine::Ref<Engine::Node>& instance);
    void HandleStageClear(const bool& isClear) { ClearAllFloatingUI(); }
    void HandleLifeDepleted() { ClearAllFloatingUI(); }
    void HandleForceKill();
    void EnsurePoolService();
    /// A copy the pool handed out, and the key it goes back under.
    struct Taken {
        PoolId key;
        Engine::Ref<Engine::Node> instance; // none when the pool made none
    };
    /// A copy of `prefab`, counted for the copies made ahead; none without a pool or for a template not known here.
    std::optional<Taken> Take(const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& folder);
    /// A copy of the template found under `key`, counted as `Take` counts it; the pool is there.
    Taken TakeFound(PoolId key, const IPoolService::Prefab& prefab, const Engine::Ref<Engine::Node>& folder);
    /// Counts a copy of `key` taken in this frame, for the copies kept waiting.
    void CountTaken(PoolId key, const IPoolService::Prefab& prefab, const Engine::Ref<Engine::Node>& folder);
    /// In a frame that asked for no copy, makes copies of each template asked for until as many wait as the busiest
    /// frame so far took of it, at most `MadeAheadPerFrame`: the frames that ask for many, those that deliver a batch
    /// of hits, then take copies waiting instead of making them.
    void MakeAhead();
    /// Shows the number on a copy taken for it.
    void ShowFloatingUI(const Taken& taken, const glm::vec3& position, int64_t value,
        const Callback<void(Engine::Ref<FloatingUI>)>& onCreated);

    Engine::Ref<Engine::Node> _followingFolder;
    Engine::Ref<Engine::Node> _floatingFolder;

    Engine::Ref<WorldUIEventChannel> _worldUIEventChannel;
    Engine::Ref<WaveEventChannel> _waveEventChannel;
    Engine::Ref<EnemyEventChannel> _enemyEventChannel;
    Engine::Ref<PlayerEventChannel> _playerEventChannel;
    Engine::Ref<EffectSetting> _effectSetting;
    Engine::Ref<IPoolService> _poolService;
    Engine::Ref<Engine::Camera> _mainCamera;
    // The labels showing, each knowing its place in the list (FloatingUI::_activeSlot), so that a crowd of numbers
    // coming and going costs no hashing; a label leaving takes the last one into its place.
    std::vector<Engine::Ref<FloatingUI>> _activeFloatings;
    // What is kept of each copy handed out, by the copy's identity. The entry holds a reference to the copy, which
    // keeps that identity its own: no later object shares it, even at the same address. The entries of copies
    // destroyed while out never come back to be erased; they are swept out once the map has doubled.
    template <typename V> class CopyMap {
    public:
        V& operator[](const Engine::Ref<Engine::Node>& instance);
        V* Find(const Engine::Ref<Engine::Node>& instance);
        void Erase(const Engine::Ref<Engine::Node>& instance) { _entries.erase(instance.Identity()); }

    private:
        struct Entry {
            Engine::Ref<Engine::Node> instance;
            V value {};
        };
        std::unordered_map<const void*, Entry> _entries;
        size_t _sweepAt = 16; // the size at which the entries of destroyed copies are swept out
    };
    // The key of each following element handed out and not yet released. A showing label keeps its own key
    // (FloatingUI::PoolKey), so the crowd of damage numbers adds nothing here.
    CopyMap<PoolId> _poolKeyMap;
    // The few templates that spawn here: the damage looks, the bars and buttons.
    PooledTemplates _templates;
    // A copy's component, looked up once while it is handed out.
    template <typename T> struct ComponentCache {
        CopyMap<Engine::Ref<T>> components; // none for a copy that has none

        Engine::Ref<T> Get(const Engine::Ref<Engine::Node>& instance);
        void Forget(const Engine::Ref<Engine::Node>& instance) { components.Erase(instance); }
    };
    ComponentCache<FloatingUI> _floatingCache;
    ComponentCache<FollowingUIBase> _followingCache;
    Callback<void(Engine::Ref<FloatingUI>)> _releaseFloating;
    std::vector<Engine::Ref<FloatingUI>> _clearBuffer;
    // What each template spawned here takes: in this frame, and at most in one frame so far.
    struct Demand {
        PoolId key;
        IPoolService::Prefab prefab; // the one its last copy was asked with
        Engine::Ref<Engine::Node> folder;
        int takenThisFrame = 0;
        int mostInAFrame = 0;
    };
    std::vector<Demand> _demand;
    // A number asked for while the simulation's events are handed out, with its template as found then.
    struct HeldNumber {
        PoolId key;
        IPoolService::Prefab prefab;
        glm::vec3 position;
        int64_t value;
        Callback<void(Engine::Ref<FloatingUI>)> onCreated;
    };
    std::vector<HeldNumber> _held;
    std::vector<HeldNumber> _showing; // the held ones being spawned; kept for its room
    bool _takenThisFrame = false;
    bool _subscribed = false;
    bool _matchLeft = false; // the player left the match: its numbers are over
};

} // namespace Morvane::Template
