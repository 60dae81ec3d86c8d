#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/ActionList.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

#include <cstdint>
#include <string>

namespace Engine::UI {
class Button;
}

namespace Morvane::Template {

class TutorialEventChannel;

/// `ButtonClick`: the button on the same object notifies when clicked. `OnActive`: notifies each time it is
/// enabled. `Manual`: only when something calls `Fire`.
enum class TutorialTriggerMode : int32_t { ButtonClick = 0, OnActive = 1, Manual = 2 };
ENUM_NAMES(TutorialTriggerMode, ButtonClick, OnActive, Manual)

/// Marks a tutorial target: registered under its key on the tutorial channel exactly while it is enabled, so a
/// step can find and focus it, and notifies its key when the player acts on it. Screens that build slots at run
/// time give each its key with `SetKey` ("Tutorial_Hero_Slot_{hero}", "Tutorial_Relic_Slot_{relic}",
/// "Tutorial_Reward_Slot_{position}").
class TutorialTrigger final : public Engine::Component {
public:
    FIELDS(TutorialTrigger, _triggerKey, _triggerMode)
    ACTIONS(TutorialTrigger, Fire)

    const std::string& TriggerKey() const noexcept { return _triggerKey; }
    TutorialTriggerMode TriggerMode() const noexcept { return _triggerMode; }

    void Fire();
    /// Moves the registration to the new key while enabled; never notifies.
    void SetKey(const std::string& newKey);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Ref<TutorialTrigger> Self();

    std::string _triggerKey;
    TutorialTriggerMode _triggerMode = TutorialTriggerMode::ButtonClick;
    Engine::Ref<TutorialEventChannel> _eventChannel;
    Engine::Ref<Engine::UI::Button> _button;
};

} // namespace Morvane::Template
