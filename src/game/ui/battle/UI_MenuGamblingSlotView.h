#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace Engine {
class Node;
namespace UI {
class Button;
class Image;
class Label;
} // namespace UI
} // namespace Engine

namespace Engine {
struct SpriteFrame;
}

namespace Morvane::Template {

/// One gamble of the gambling menu: its price, its chance, and the success or fail effect of the last try.
class UI_MenuGamblingSlotView final : public Engine::Component {
public:
    FIELDS(UI_MenuGamblingSlotView, _costIcon, _costText, _chanceText, _slotButton, _successEffect, _failEffect,
        _resultDelay)

    /// The slot's data index; not raised while the slot plays its result.
    Engine::Event<int> OnSlotClicked;
    Engine::Event<bool> OnPlayingStateChanged;

    /// The cost sprite is a sprite key; empty keeps the template's icon.
    void UpdateSlot(int cost, float chancePercent, std::shared_ptr<const Engine::SpriteFrame> costSprite);
    void SetCostColor(bool isEnough);
    /// Shows the effect of the result and waits its delay in game time; cancellation ends the wait with
    /// `Engine::OperationCanceled`, the slot being free again either way.
    Engine::Task<> PlayResultAndWaitAsync(bool isSuccess, Engine::CancellationToken token);
    void Bind(int dataIndex) noexcept { _dataIndex = dataIndex; }

    int DataIndex() const noexcept { return _dataIndex; }
    bool IsPlaying() const noexcept { return _isPlaying; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleClick();
    void HideEffects();

    Engine::Ref<Engine::UI::Image> _costIcon;
    Engine::Ref<Engine::UI::Label> _costText;
    Engine::Ref<Engine::UI::Label> _chanceText;
    Engine::Ref<Engine::UI::Button> _slotButton;
    Engine::Ref<Engine::Node> _successEffect;
    Engine::Ref<Engine::Node> _failEffect;
    float _resultDelay = 2; // seconds, game time
    int _dataIndex = 0;
    bool _isPlaying = false;
};

} // namespace Morvane::Template
