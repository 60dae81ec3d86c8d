#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Engine::UI {
class Button;
class Label;
class Slider;
} // namespace Engine::UI

namespace Morvane::Template {

class LocalizedText;

/// The pentagram popup's face: the boss's charge, the shamans' health, the waves left until the boss, and the
/// buttons that take the player's heroes out of the pentagram. Texts change only when their number does.
class UI_InGamePentagramSpacePopupView final : public Engine::Component {
public:
    FIELDS(UI_InGamePentagramSpacePopupView, _bossHpSlider, _bossHpText, _mySlotButtons, _returnAllButton,
        _shamanHpSliders, _remainingWaveText)

    static constexpr int SHAMAN_COUNT = 3;

    Engine::Event<int32_t> OnMySlotClicked;
    Engine::Event<> OnReturnAllClicked;

    void UpdateBossHp(float current, float max);
    void UpdateRemainingWave(int32_t waves);
    void UpdateShamanHp(int32_t order, float ratio, bool alive);
    /// Swaps the shaman bars' sides, as the second player sees the space.
    void MirrorShamanSliders();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HandleSlot0() { OnMySlotClicked.Raise(0); }
    void HandleSlot1() { OnMySlotClicked.Raise(1); }
    void HandleSlot2() { OnMySlotClicked.Raise(2); }
    void HandleReturnAll() { OnReturnAllClicked.Raise(); }

    Engine::Ref<Engine::UI::Slider> _bossHpSlider;
    Engine::Ref<Engine::UI::Label> _bossHpText;
    std::vector<Engine::Ref<Engine::UI::Button>> _mySlotButtons;
    Engine::Ref<Engine::UI::Button> _returnAllButton;
    std::vector<Engine::Ref<Engine::UI::Slider>> _shamanHpSliders;
    Engine::Ref<LocalizedText> _remainingWaveText;
    int64_t _lastDisplayedHp = -1;
    int32_t _lastRemainingWave = -1;
};

} // namespace Morvane::Template
