/*
 * Draws the boss bar, the wave counter and the shaman bars of the pentagram popup and connects its
 * buttons to the view's handlers. The update methods are called repeatedly with mostly unchanged
 * values, so they remember or check what is on screen and skip needless changes to texts and
 * nodes.
 */
#include "game/ui/battle/popups/UI_InGamePentagramSpacePopupView.h"

#include "engine/base/NumberFormat.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/core/localize/LocalizedText.h"

namespace Morvane::Template {
REGISTER_COMPONENT(UI_InGamePentagramSpacePopupView);

void UI_InGamePentagramSpacePopupView::OnCreate()
{
    if (_bossHpSlider)
        _bossHpSlider->SetValueWithoutNotify(0);
    if (_bossHpText)
        _bossHpText->SetText("");
    using Handler = void (UI_InGamePentagramSpacePopupView::*)();
    // Each button gets its own handler, and the position in this array is the slot it stands for.
    // Buttons beyond the third are left without one.
    const Handler handlers[] = { &UI_InGamePentagramSpacePopupView::HandleSlot0,
        &UI_InGamePentagramSpacePopupView::HandleSlot1, &UI_InGamePentagramSpacePopupView::HandleSlot2 };
    for (size_t i = 0; i < _mySlotButtons.size() && i < std::size(handlers); ++i)
        if (_mySlotButtons[i])
            _mySlotButtons[i]->Clicked().Subscribe(this, handlers[i]);
    if (_returnAllButton)
        _returnAllButton->Clicked().Subscribe(this, &UI_InGamePentagramSpacePopupView::HandleReturnAll);
}

void UI_InGamePentagramSpacePopupView::OnDestroy()
{
    for (const auto& button : _mySlotButtons)
        if (button)
            button->Clicked().Clear();
    if (_returnAllButton)
        _returnAllButton->Clicked().Unsubscribe(this, &UI_InGamePentagramSpacePopupView::HandleReturnAll);
}

void UI_InGamePentagramSpacePopupView::UpdateBossHp(float current, float max)
{
    // The bar follows each update, while the text below changes only with the whole number.
    if (_bossHpSlider)
        _bossHpSlider->SetValueWithoutNotify(max > 0 ? current / max : 0.0f);
    // Health of 1234.7 is shown as 1234, and a following 1234.2 leaves the text alone.
    const int64_t shown = Engine::TruncateToInt<int64_t>(current);
    if (shown == _lastDisplayedHp)
        return;
    _lastDisplayedHp = shown;
    if (_bossHpText)
        _bossHpText->SetText(Engine::FormatNumber(shown, "N0"));
}

void UI_InGamePentagramSpacePopupView::UpdateRemainingWave(int32_t waves)
{
    if (waves == _lastRemainingWave)
        return;
    _lastRemainingWave = waves;
    if (_remainingWaveText)
        _remainingWaveText->SetParameter(std::to_string(waves));
}

void UI_InGamePentagramSpacePopupView::UpdateShamanHp(int32_t order, float ratio, bool alive)
{
    if (order < 0 || size_t(order) >= _shamanHpSliders.size() || !_shamanHpSliders[size_t(order)])
        return;
    Engine::UI::Slider& slider = *_shamanHpSliders[size_t(order)];
    // Switches the node only when its state differs, since this runs at every refresh.
    if (slider.GetNode().IsActiveSelf() != alive)
        slider.GetNode().SetActive(alive);
    // A hidden bar keeps its old value; the ratio is set again when it is next shown.
    if (alive)
        slider.SetValueWithoutNotify(ratio);
}

// Moves the sliders' parents to the opposite side of their anchors, from x = 120 to x = -120.
// Calling it twice restores the old layout, so the caller must do it once.
void UI_InGamePentagramSpacePopupView::MirrorShamanSliders()
{
    for (const auto& slider : _shamanHpSliders) {
        const Engine::Ref<Engine::Node> parent = slider ? slider->GetNode().Parent() : Engine::Ref<Engine::Node>();
        const auto rect = parent ? parent->GetComponent<Engine::UI::RectTransform>() : nullptr;
        // A slider without a parent or a parent without a rect stays where it is, and the others
        // are still moved.
        if (!rect)
            continue;
        glm::vec2 position = rect->AnchoredPosition();
        position.x = -position.x;
        rect->SetAnchoredPosition(position);
    }
}

} // namespace Morvane::Template
