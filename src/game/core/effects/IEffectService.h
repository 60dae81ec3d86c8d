#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"

namespace Morvane::Template {

class EffectSetting;
class IPoolService;
class IPrefabService;
class UserDataManager;

/// Serves the effect channel's spawn and destroy requests from pooled templates.
class IEffectService {
public:
    virtual Engine::Task<> Initialize(Engine::Ref<IPrefabService> prefabService, Engine::Ref<IPoolService> poolService,
        Engine::Ref<UserDataManager> userDataManager)
        = 0;
    /// Creates the copies of the warm-up list ahead of use.
    virtual Engine::Task<> WarmupAsync() = 0;
    virtual Engine::Ref<EffectSetting> GetEffectSetting() const = 0;

protected:
    ~IEffectService() = default;
};

} // namespace Morvane::Template
