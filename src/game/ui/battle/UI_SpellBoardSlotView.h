/*
 * Lets the board set up and drive one slot and read its state back. Setup and InitializeEffect
 * belong first: before them the slot reports element None with grade index 0 and has no channel to
 * spawn effects through. Focus, recipe focus, mutation and buff are stored separately, so one can
 * be lifted without losing the others. A click only raises an event; the slot's own state changes
 * when the listener calls back into it.
 */
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/effects/EEffectType.h"
#include "game/tables/enums/ESpellElement.h"

#include <cstdint>
#include <string>

namespace Engine {
class Node;
namespace UI {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

class EffectEventChannel;
class IEffect;
class UI_SpellGrantLeafView;

/// One cell of the spell board: the icon, grade background and copy count of one spell, its cooldown ring, its focus,
/// merge, recipe, mutation and buff marks, its sell button and the effects played on it. Passive: the board and its
/// helpers drive it. Every optional mark may be missing; each operation skips what is not wired.
class UI_SpellBoardSlotView final : public Engine::Component {
public:
    FIELDS(UI_SpellBoardSlotView, _backgroundImage, _iconImage, _cooldownFillImage, _countText, _focusIndicatorImage,
        _recipeFocusIndicatorImage, _mergeText, _mergeTag, _mergeCountText, _slotButton, _recipeCountText, _sellButton,
        _effectAnchor, _mergeAvailableIndicator, _mutateEffectObject, _spellGrantEffect, _spellBuffEffect,
        _emptyBackgroundSprite, _emptyBackgroundColor)

    static constexpr float ICON_ALPHA_ACTIVE = 1.0f;
    static constexpr float ICON_ALPHA_INACTIVE = 0.11764706f; // 30 of 255
    static constexpr float MERGE_ALPHA_AVAILABLE = 1.0f;
    static constexpr float MERGE_ALPHA_UNAVAILABLE = 0.3f;

    /// The slot's own element and grade index, from the slot button and the sell button.
    Engine::Event<ESpellElement, int32_t> OnSlotClicked;
    Engine::Event<ESpellElement, int32_t> OnSellClicked;

    void Setup(ESpellElement element, int32_t gradeIndex);
    void InitializeEffect(Engine::Ref<EffectEventChannel> channel);
    ESpellElement Element() const noexcept { return _element; }
    int32_t GradeIndex() const noexcept { return _gradeIndex; }

    void SetActive(int32_t drawCount);
    void SetInactive();
    void SetMergeAvailable(bool available);
    void SetSpellGrantCount(int32_t count);
    void SetIcon(const std::string& sprite);
    void SetBackground(const std::string& sprite);
    // SetActive and SetInactive write the icon's alpha too, so a value set here lasts until the
    // next of those calls.
    void SetIconAlpha(float alpha);

    // `canMerge` and `isMaxGrade` are kept for later refreshes, while `canSell` only switches the
    // sell button at once.
    void SetFocus(bool canMerge, bool isMaxGrade, bool canSell);
    void ClearFocus();
    // `requiredCount` goes to the recipe's own label; the number of owned copies stays in the
    // count label.
    void SetRecipeFocus(int32_t requiredCount, const Engine::Color& color);
    void ClearRecipeFocus();

    void StartCooldown(float duration);
    void StopCooldown();
    void UpdateCooldownDuration(float newDuration);
    // Independent of the cooldown itself: StartCooldown and StopCooldown leave the pause as it is.
    void SetCooldownPaused(bool paused) noexcept { _cooldownPaused = paused; }

    void PlayAcquireEffect();
    void PlaySellEffect();
    void PlayFirstAcquireEffect();
    void PlayPopTween();

    // `effectType` is read only when `active` is true.
    void SetMutateEffectActive(bool active, EEffectType effectType);
    // Calls come in pairs: each true needs its own false before the effect can go out.
    void SetSpellBuffEffectActive(bool active);

    bool IsActive() const noexcept { return _isActive; }
    int32_t CurrentDrawCount() const noexcept { return _currentDrawCount; }
    bool IsFocused() const noexcept { return _isFocused; }
    bool IsCooldownActive() const noexcept { return _cooldownActive; }
    // Meaningful only while IsCooldownActive is true, since StopCooldown leaves the last value in
    // place.
    float CooldownRemaining() const noexcept { return _cooldownTimer; }
    int32_t SpellBuffRequestCount() const noexcept { return _spellBuffRequestCount; }
    Engine::Ref<Engine::UI::RectTransform> MergeIndicatorRect() const;
    Engine::Ref<Engine::UI::RectTransform> SellButtonRect() const;
    Engine::Ref<Engine::UI::Button> SlotButton() const { return _slotButton; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ShowMergeText(bool shown);
    void HandleSlotButton();
    void HandleSellButton();
    void RefreshCountDisplay();
    void RefreshBackground();
    void SpawnEffect(EEffectType type);
    void HandleEffectSpawned(const Engine::Ref<IEffect>& effect);
    void HandleMutateEffectSpawned(const Engine::Ref<IEffect>& effect);
    // Common end of both spawn callbacks: parents the effect to the slot, fits it and restarts its
    // particles.
    void PlaceEffect(const Engine::Ref<IEffect>& effect);
    void WriteFill(float fill);

    Engine::Ref<Engine::UI::Image> _backgroundImage;
    Engine::Ref<Engine::UI::Image> _iconImage;
    Engine::Ref<Engine::UI::Image> _cooldownFillImage;
    Engine::Ref<Engine::UI::Label> _countText;
    Engine::Ref<Engine::Node> _focusIndicatorImage;
    Engine::Ref<Engine::UI::Image> _recipeFocusIndicatorImage;
    Engine::Ref<Engine::UI::Label> _mergeText;
    // The backing the merge text stands on, so that it reads over the icon; shown and hidden with the text.
    Engine::Ref<Engine::Node> _mergeTag;
    Engine::Ref<Engine::UI::Label> _mergeCountText;
    Engine::Ref<Engine::UI::Button> _slotButton;
    Engine::Ref<Engine::UI::Label> _recipeCountText;
    Engine::Ref<Engine::UI::Button> _sellButton;
    // Gives effects their position and their parent; the slot's own node stands in when it is
    // unset.
    Engine::Ref<Engine::Node> _effectAnchor;
    Engine::Ref<Engine::Node> _mergeAvailableIndicator;
    Engine::Ref<Engine::Node> _mutateEffectObject;
    Engine::Ref<UI_SpellGrantLeafView> _spellGrantEffect;
    Engine::Ref<Engine::Node> _spellBuffEffect;
    std::string _emptyBackgroundSprite;
    // Applied only while the slot is inactive; an active slot's background is drawn in white,
    // which leaves the sprite untinted.
    Engine::Color _emptyBackgroundColor { 17 / 255.0f, 23 / 255.0f, 32 / 255.0f, 1.0f };

    ESpellElement _element = ESpellElement::None;
    // Sent with both click events, and also added to the common grade's effect type to find the
    // acquire effect.
    int32_t _gradeIndex = 0;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    bool _isActive = false;
    int32_t _currentDrawCount = 0;
    // The count at the last SetActive or SetInactive, compared with the new one to notice the
    // first copy.
    int32_t _previousDrawCount = 0;
    // Kept apart from the image, which carries the empty sprite while the slot is inactive.
    std::string _gradeBackgroundSprite;
    bool _isFocused = false;
    bool _focusCanMerge = false;
    bool _focusIsMaxGrade = false;
    bool _isRecipeFocused = false;
    // The state asked for, whereas _mutateMarkEffect is what has arrived; the two can differ while
    // a spawn is under way.
    bool _isMutateMarked = false;
    // The slot gives this effect back through the channel's DestroyEffect when the mark is lifted
    // or replaced.
    Engine::Ref<IEffect> _mutateMarkEffect;
    int32_t _spellBuffRequestCount = 0;
    float _cooldownDuration = 0;
    // Runs from the duration down to zero, so the fill is this value divided by _cooldownDuration.
    float _cooldownTimer = 0;
    bool _cooldownActive = false;
    bool _cooldownPaused = false;
    // Lies outside the 0 to 1 range of a fill, so the first WriteFill gets through even when it
    // writes 0.
    float _lastCooldownFill = -1;
};

} // namespace Morvane::Template
