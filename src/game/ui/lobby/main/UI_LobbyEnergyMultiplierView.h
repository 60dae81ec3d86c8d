/*
 * Declares a passive view: its owner pushes values in through the Update and Set methods and hears
 * clicks through four events. The inline handlers stand between each button and its event, so
 * listeners never depend on the button objects.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Node;
namespace UI {
class Label;
}
} // namespace Engine

namespace Morvane::Template {

class CustomButton;

/// The energy multiplier's widgets: − and + around the multiplier, the day's remaining boosted entries, the ad
/// button and the lock over it all.
class UI_LobbyEnergyMultiplierView final : public Engine::Component {
    // Both format strings are listed along with the widget references. The events are left out
    // because listeners attach to them in code.
    FIELDS(UI_LobbyEnergyMultiplierView, _decreaseButton, _increaseButton, _adButton, _lockButton, _multiplierText,
        _remainCountRoot, _remainCountText, _adButtonRoot, _lockRoot, _multiplierFormat, _remainCountFormat)

public:
    // Raised for each click the button reports, with no check of whether the action is allowed;
    // that decision belongs to the subscriber.
    Engine::Event<> OnDecreaseClick;
    Engine::Event<> OnIncreaseClick;
    Engine::Event<> OnAdClick;
    Engine::Event<> OnLockClick;

    void UpdateMultiplier(int multiplier);
    void UpdateButtonInteractable(bool canDecrease, bool canIncrease);
    void UpdateRemainCount(bool visible, int remain, int limit);
    void SetAdButtonActive(bool active);
    void SetLockActive(bool active);

    void HandleDecrease() { OnDecreaseClick.Raise(); }
    void HandleIncrease() { OnIncreaseClick.Raise(); }
    void HandleAd() { OnAdClick.Raise(); }
    void HandleLock() { OnLockClick.Raise(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<CustomButton> _decreaseButton;
    Engine::Ref<CustomButton> _increaseButton;
    Engine::Ref<CustomButton> _adButton;
    Engine::Ref<CustomButton> _lockButton;
    Engine::Ref<Engine::UI::Label> _multiplierText;
    // Kept apart from the label so that hiding the counter takes everything under this node with
    // it.
    Engine::Ref<Engine::Node> _remainCountRoot;
    Engine::Ref<Engine::UI::Label> _remainCountText;
    Engine::Ref<Engine::Node> _adButtonRoot;
    Engine::Ref<Engine::Node> _lockRoot;
    std::string _multiplierFormat = "X{0}";
    // {0} is the remaining count and {1} the limit, so 3 left of 5 reads "3/5".
    std::string _remainCountFormat = "{0}/{1}";
};

} // namespace Morvane::Template
