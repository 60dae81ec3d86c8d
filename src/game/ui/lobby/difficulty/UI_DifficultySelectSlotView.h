/*
 * Declares the tile's view, which passes clicks up through events and takes its looks from outside
 * through the Update methods.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
// Forward declarations are enough for the references below; the source file includes the full
// types it calls into.
class Node;
namespace UI {
class Button;
}
} // namespace Engine

namespace Morvane::Template {

class LocalizedText;

/// One difficulty's tile in the select popup: its title, a frame while selected, and its info button.
class UI_DifficultySelectSlotView final : public Engine::Component {
    FIELDS(UI_DifficultySelectSlotView, _slotButton, _infoButton, _titleText, _selectedFrame, _lockedCover)

public:
    // These carry no argument, since the listening slot already knows which difficulty it stands
    // for.
    Engine::Event<> OnSlotClick;
    Engine::Event<> OnInfoClick;

    void UpdateTitle(const std::string& titleKey);
    void UpdateSelected(bool isSelected);
    void UpdateLocked(bool isLocked);
    void HandleSlotClick() { OnSlotClick.Raise(); }
    void HandleInfoClick() { OnInfoClick.Raise(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::UI::Button> _slotButton;
    Engine::Ref<Engine::UI::Button> _infoButton;
    Engine::Ref<LocalizedText> _titleText;
    // Frame and cover are separate nodes, so selected and locked can be shown independently.
    Engine::Ref<Engine::Node> _selectedFrame;
    Engine::Ref<Engine::Node> _lockedCover;
};

} // namespace Morvane::Template
