#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/tables/enums/EDifficultyLevel.h"

#include <string>
#include <vector>

namespace Engine {
class Node;
namespace UI {
class Image;
}
} // namespace Engine

namespace Morvane::Template {

class CustomButton;
class LocalizedText;

/// The pages of one difficulty, under this node, which shows only for it.
class DifficultyModeGroup final : public Engine::Component {
    FIELDS(DifficultyModeGroup, _difficulty, _contentPanels)

public:
    EDifficultyLevel Difficulty() const noexcept { return _difficulty; }
    Engine::Ref<Engine::Node> Root() const { return NodeRef(); }
    const std::vector<Engine::Ref<Engine::Node>>& ContentPanels() const noexcept { return _contentPanels; }

private:
    EDifficultyLevel _difficulty = EDifficultyLevel::Normal;
    std::vector<Engine::Ref<Engine::Node>> _contentPanels;
};

/// The difficulty guide's widgets: a group of pages per difficulty, the title and the page's text, dots for the
/// pages and arrows to turn them.
class UI_DifficultyGuidePopupView final : public Engine::Component {
public:
    FIELDS(UI_DifficultyGuidePopupView, _titleText, _descText, _leftButton, _rightButton, _modeGroups, _dots,
        _dotActiveColor, _dotInactiveColor)

    Engine::Event<> OnLeftClick;
    Engine::Event<> OnRightClick;

    /// The pages of the first group of the difficulty; 0 without one.
    int GetPageCount(EDifficultyLevel difficulty) const;
    Engine::Ref<DifficultyModeGroup> FindGroup(EDifficultyLevel difficulty) const;
    void UpdateMode(EDifficultyLevel difficulty);
    void UpdateTitle(const std::string& titleKey);
    void UpdatePage(EDifficultyLevel difficulty, int pageIndex);
    void UpdateDesc(const std::string& descKey);
    void UpdateDots(int pageCount, int pageIndex);
    void UpdateArrows(bool hasPrev, bool hasNext);

    void HandleLeftClick() { OnLeftClick.Raise(); }
    void HandleRightClick() { OnRightClick.Raise(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<LocalizedText> _titleText;
    Engine::Ref<LocalizedText> _descText;
    Engine::Ref<CustomButton> _leftButton;
    Engine::Ref<CustomButton> _rightButton;
    std::vector<Engine::Ref<DifficultyModeGroup>> _modeGroups;
    std::vector<Engine::Ref<Engine::UI::Image>> _dots;
    Engine::Color _dotActiveColor = Engine::Color::FromRgba8(74, 57, 37);
    Engine::Color _dotInactiveColor = Engine::Color::FromRgba8(152, 132, 100);
};

} // namespace Morvane::Template
