#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <string>
#include <vector>

namespace Engine {
class Node;
}
namespace Engine::UI {
class Image;
class Label;
} // namespace Engine::UI

namespace Morvane::Template {

class CustomButton;

/// The duel result as drawn: the wave reached, the season score before the match with the points gained, the four
/// lanes in rank order with their rank icons (the local one in its own colour), the success or fail header with the
/// defeat board, and the way out.
class UI_PvpResultPopupView final : public Engine::Component {
    FIELDS(UI_PvpResultPopupView, _waveText, _rankNameTexts, _rankIcons, _prevScoreText, _gainedPointText,
        _successHeader, _failHeader, _defeatBoard, _quitButton, _localPlayerNameColor, _defaultNameColor)

public:
    Engine::Event<> OnQuitButtonClick;

    void UpdateResult(int wave, int64_t previousScore, int64_t gainedPoint, std::span<const std::string> rankNicknames,
        std::span<const std::string> rankIcons, int localSlotIndex, bool isSuccess);
    void EnableQuitButton(bool isEnable);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleQuitClick() { OnQuitButtonClick.Raise(); }

    Engine::Ref<Engine::UI::Label> _waveText;
    std::vector<Engine::Ref<Engine::UI::Label>> _rankNameTexts;
    std::vector<Engine::Ref<Engine::UI::Image>> _rankIcons;
    Engine::Ref<Engine::UI::Label> _prevScoreText;
    Engine::Ref<Engine::UI::Label> _gainedPointText;
    Engine::Ref<Engine::Node> _successHeader;
    Engine::Ref<Engine::Node> _failHeader;
    Engine::Ref<Engine::Node> _defeatBoard;
    Engine::Ref<CustomButton> _quitButton;
    Engine::Color _localPlayerNameColor { 1.0f, 0.85f, 0.2f, 1.0f };
    Engine::Color _defaultNameColor = Engine::Color::White();
    glm::quat _defeatBoardRotation {};
};

} // namespace Morvane::Template
