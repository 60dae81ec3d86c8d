#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace Engine {
struct SpriteFrame;
class Node;
} // namespace Engine
namespace Engine::UI {
class Button;
class Image;
class Label;
} // namespace Engine::UI

namespace Morvane::Template {

class LocalizedText;

/// One battle-point action of the panel: its icon, name and current cost, the debuff frame for an attack, greyed
/// out while it cannot be used.
class UI_PvpBattlePointSlotView final : public Engine::Component {
    FIELDS(UI_PvpBattlePointSlotView, _slotButton, _backgroundImage, _debuffPanel, _iconImage, _nameText, _costText,
        _disabledPanel)

public:
    Engine::Event<int> OnSlotClicked;

    void Setup(int actionIdx) { _actionIdx = actionIdx; }
    int ActionIdx() const noexcept { return _actionIdx; }
    /// An empty icon keeps the slot's own, an empty key its name.
    /// A missing icon keeps the old one, an empty key the old name.
    void SetInfo(std::shared_ptr<const Engine::SpriteFrame> icon, const std::string& nameLocalKey);
    void SetStyle(bool isBuff, std::shared_ptr<const Engine::SpriteFrame> background);
    void SetCost(int cost);
    void SetUsable(bool usable);
    void HandleClick() { OnSlotClicked.Raise(_actionIdx); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::UI::Button> _slotButton;
    Engine::Ref<Engine::UI::Image> _backgroundImage;
    Engine::Ref<Engine::Node> _debuffPanel;
    Engine::Ref<Engine::UI::Image> _iconImage;
    Engine::Ref<LocalizedText> _nameText;
    Engine::Ref<Engine::UI::Label> _costText;
    Engine::Ref<Engine::Node> _disabledPanel;
    int _actionIdx = -1;
};

} // namespace Morvane::Template
