#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "game/core/patterns/Callback.h"

#include <optional>
#include <string>

namespace Engine {
class Node;
namespace UI {
class Image;
class Label;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

/// A short-lived notice of a cleared mission's reward: its icon and "+amount", handed back to whoever showed it
/// once its time is up or it is switched off, and only once per showing.
class UI_MissionNotice final : public Engine::Component {
public:
    FIELDS(UI_MissionNotice, _rewardIcon, _rewardAmountText, _showDuration)

    /// `rewardIcon` is a sprite key; `onRelease` gets the notice's node back.
    void Show(const std::string& rewardIcon, int rewardAmount, Callback<void(Engine::Ref<Engine::Node>)> onRelease);
    void CancelHideTimer();
    void ReleaseOnce();
    bool IsReleased() const noexcept { return _released; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Task<> RunHideTimer();

    Engine::Ref<Engine::UI::Image> _rewardIcon;
    Engine::Ref<Engine::UI::Label> _rewardAmountText;
    float _showDuration = 3; // seconds of game time
    Callback<void(Engine::Ref<Engine::Node>)> _onRelease;
    std::optional<Engine::CancellationSource> _hideCts;
    bool _released = true;
};

} // namespace Morvane::Template
