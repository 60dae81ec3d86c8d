#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/tables/enums/EProfileType.h"

#include <climits>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class IPoolService;
class IPrefabService;
class SpecData_UserProfile;
class UI_ScaleFitter;

/// Draws a profile item (a picture, a frame or a title) from the object template named by its profile index, taken
/// from the keyed pool. An index that cannot be drawn falls back to the default item of `_fallbackType`. The old
/// item stays until the new one has loaded; a newer request cancels the one in flight.
class UI_ProfileImageSpawner final : public Engine::Component {
public:
    FIELDS(UI_ProfileImageSpawner, _container, _fallbackType)

    static constexpr int NothingRequested = INT_MIN;
    static constexpr std::string_view ItemLabel = "ProfileItem";
    static constexpr std::string_view ItemFolder = "templates/profile/items";

    void SetProfile(int profileIndex);
    /// Draws nothing and forgets the request, so enabling again draws nothing.
    void Hide();
    /// Cancels the spawn in flight and gives the shown item back to the pool; the request is kept.
    void Clear();
    /// Whether the last request resolved to something to draw.
    bool HasVisual() const noexcept { return _hasVisual; }
    /// The pool key of the item shown now; empty when none is.
    const std::string& CurrentKey() const noexcept { return _currentKey; }
    /// The index the request resolves to: itself when drawable, else the fallback type's default, else 0.
    int ResolveIndex(int profileIndex);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EnsureInit();
    Engine::Task<> SpawnAsync(std::string key, Engine::CancellationToken cancellation);
    void ReleaseCurrent();

    Engine::Ref<Engine::Node> _container;
    EProfileType _fallbackType = EProfileType::Profile;
    Engine::Ref<IPrefabService> _prefabService;
    Engine::Ref<IPoolService> _poolService;
    std::shared_ptr<SpecData_UserProfile> _specProfile;
    Engine::Ref<UI_ScaleFitter> _scaleFitter;
    bool _initialized = false;
    Engine::Ref<Engine::Node> _currentInstance;
    std::string _currentKey;
    int _lastRequestedIndex = NothingRequested;
    std::optional<Engine::CancellationSource> _cts;
    bool _hasVisual = false;
};

} // namespace Morvane::Template
