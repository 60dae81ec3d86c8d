#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>

namespace Engine::UI {
class Label;
}

namespace Morvane::Template {

class IEnergyService;

/// The countdown to the next energy point, "MM:SS", empty while energy is full. Redraws once a second while enabled.
class UI_EnergyRechargeTimer final : public Engine::Component {
    FIELDS(UI_EnergyRechargeTimer, _timerText)

public:
    void Setup(Engine::Ref<IEnergyService> energyService);
    void Redraw();
    /// "MM:SS" of whole seconds, each part at least two digits.
    static std::string Format(int64_t remainingSeconds);

protected:
    void OnEnable() override { StartLoop(); }
    void OnDisable() override;

private:
    void StartLoop();
    Engine::Task<> LoopAsync(Engine::CancellationToken token);

    Engine::Ref<Engine::UI::Label> _timerText;
    Engine::Ref<IEnergyService> _energyService;
    std::optional<Engine::CancellationSource> _timerCts;
};

} // namespace Morvane::Template
