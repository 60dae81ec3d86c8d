#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/tables/idle/SpecData_IdleUpgrade.h"

namespace Morvane::Template {

class IIdleGrowthService;

/// The base of what the idle battle keeps in step with the season's growth: it hears every growth item change from
/// its construction until `Dispose` or its destruction.
class IdleGrowthListener : public Engine::Object {
public:
    ~IdleGrowthListener() override;
    /// Stops listening; safe to call again.
    void Dispose();

    void HandleItemChanged(const EIdleGachaCategory& category, const int& idx);

protected:
    explicit IdleGrowthListener(Engine::Ref<IIdleGrowthService> growthService);
    virtual void OnGrowthItemChanged(EIdleGachaCategory category, int idx) = 0;
    virtual void OnDispose() { }
    const Engine::Ref<IIdleGrowthService>& GrowthService() const noexcept { return _growthService; }

private:
    Engine::Ref<IIdleGrowthService> _growthService;
    bool _isListening = false;
};

} // namespace Morvane::Template
