/*
 * Keeps the display state of one spell cell and turns it into what its widgets show. Setters store
 * flags and counts, then run shared refresh steps: active, focus and recipe state meet in
 * RefreshCountDisplay, while the active state picks the background in RefreshBackground. Clicks go
 * out as events carrying the element and grade index given to Setup. Effects are requested through
 * the channel from InitializeEffect and reach the slot in a callback, which places them on it. The
 * cooldown ring runs down in OnUpdate by the delta time of GameSpeedHelper.
 */
#include "game/ui/battle/UI_SpellBoardSlotView.h"

#include "engine/base/NumberFormat.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/effects/IEffect.h"
#include "game/core/tween/TweenExtensions.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/ui/battle/UI_EffectLayer.h"
#include "game/ui/battle/UI_SpellGrantLeafView.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SpellBoardSlotView);

namespace {

// Compares with the node's own state first, so a refresh that repeats the same value switches
// nothing.
template <typename T> void SetShown(const Engine::Ref<T>& widget, bool shown)
{
    if (widget && widget->GetNode().IsActiveSelf() != shown)
        widget->GetNode().SetActive(shown);
}

// Marks held as nodes rather than widgets take this overload, since a plain function wins over an
// equally good template.
void SetShown(const Engine::Ref<Engine::Node>& node, bool shown)
{
    if (node && node->IsActiveSelf() != shown)
        node->SetActive(shown);
}

void WriteCount(const Engine::Ref<Engine::UI::Label>& label, int32_t count)
{
    if (label)
        label->SetText(Engine::FormatNumber(count));
}

} // namespace

void UI_SpellBoardSlotView::OnCreate()
{
    if (_slotButton)
        _slotButton->Clicked().Subscribe(this, &UI_SpellBoardSlotView::HandleSlotButton);
    if (_sellButton)
        _sellButton->Clicked().Subscribe(this, &UI_SpellBoardSlotView::HandleSellButton);
    // Whatever the layout has switched on, these marks start hidden, to match a slot without
    // focus, recipe or buff.
    SetShown(_focusIndicatorImage, false);
    SetShown(_recipeFocusIndicatorImage, false);
    ShowMergeText(false);
    SetShown(_mergeCountText, false);
    SetShown(_recipeCountText, false);
    SetShown(_sellButton, false);
    SetShown(_mergeAvailableIndicator, false);
    SetShown(_spellBuffEffect, false);
}

void UI_SpellBoardSlotView::OnDestroy()
{
    // A pop tween may still be running on this node and must not outlive it.
    Engine::TweenManager::Kill(GetNode());
    if (_slotButton)
        _slotButton->Clicked().Unsubscribe(this, &UI_SpellBoardSlotView::HandleSlotButton);
    if (_sellButton)
        _sellButton->Clicked().Unsubscribe(this, &UI_SpellBoardSlotView::HandleSellButton);
}

void UI_SpellBoardSlotView::HandleSlotButton()
{
    OnSlotClicked.Raise(_element, _gradeIndex);
}

void UI_SpellBoardSlotView::HandleSellButton()
{
    OnSellClicked.Raise(_element, _gradeIndex);
}

void UI_SpellBoardSlotView::Setup(ESpellElement element, int32_t gradeIndex)
{
    _element = element;
    _gradeIndex = gradeIndex;
}

void UI_SpellBoardSlotView::InitializeEffect(Engine::Ref<EffectEventChannel> channel)
{
    _effectEventChannel = std::move(channel);
}

void UI_SpellBoardSlotView::SetActive(int32_t drawCount)
{
    _isActive = true;
    _currentDrawCount = drawCount;
    SetIconAlpha(ICON_ALPHA_ACTIVE);
    RefreshCountDisplay();
    RefreshBackground();
    // Only the step from no copies to some counts as a first acquire: 0 to 1 plays the effect, 1
    // to 2 does not.
    if (drawCount > 0 && _previousDrawCount == 0)
        PlayFirstAcquireEffect();
    _previousDrawCount = drawCount;
}

void UI_SpellBoardSlotView::SetInactive()
{
    _isActive = false;
    _currentDrawCount = 0;
    SetIconAlpha(ICON_ALPHA_INACTIVE);
    RefreshCountDisplay();
    RefreshBackground();
    // Forgetting the old count lets the first-acquire effect play again when the spell returns to
    // an emptied slot.
    _previousDrawCount = 0;
}

void UI_SpellBoardSlotView::SetMergeAvailable(bool available)
{
    SetShown(_mergeAvailableIndicator, available);
}

void UI_SpellBoardSlotView::SetSpellGrantCount(int32_t count)
{
    if (_spellGrantEffect)
        _spellGrantEffect->SetCount(count);
}

void UI_SpellBoardSlotView::SetIcon(const std::string& sprite)
{
    if (_iconImage)
        _iconImage->SetSprite(sprite);
}

void UI_SpellBoardSlotView::SetBackground(const std::string& sprite)
{
    // Stored even while the slot is empty; RefreshBackground puts it on the image once the slot is
    // active.
    _gradeBackgroundSprite = sprite;
    RefreshBackground();
}

void UI_SpellBoardSlotView::SetIconAlpha(float alpha)
{
    if (!_iconImage)
        return;
    // Reads the colour back so that only its alpha changes and the icon's tint is kept.
    Engine::Color color = _iconImage->GetColor();
    color.a = alpha;
    _iconImage->SetColor(color);
}

void UI_SpellBoardSlotView::RefreshCountDisplay()
{
    WriteCount(_countText, _currentDrawCount);
    WriteCount(_mergeCountText, _currentDrawCount);
    // Recipe focus outranks the merge display, even on a slot that is focused and can merge. The
    // focus flags stay stored, so ClearRecipeFocus brings the merge display back with a plain
    // refresh.
    if (_isRecipeFocused) {
        SetShown(_countText, _isActive);
        SetShown(_mergeCountText, false);
        ShowMergeText(false);
        return;
    }
    // The count shows in one label at a time. An active slot with 3 copies shows them in
    // _countText; once it is focused and can merge, the 3 moves to _mergeCountText.
    const bool canMerge = _isFocused && _focusCanMerge;
    SetShown(_countText, _isActive && !canMerge);
    SetShown(_mergeCountText, canMerge);
    // An empty slot is focused too (for its card); with no copy there is nothing to merge, so no merge text.
    const bool showMerge = _isFocused && !_focusIsMaxGrade && (_isActive || _focusCanMerge);
    ShowMergeText(showMerge);
    // A merge that is not possible yet keeps its text, dimmed to alpha 0.3 instead of 1.
    if (showMerge && _mergeText) {
        Engine::Color color = _mergeText->GetColor();
        color.a = _focusCanMerge ? MERGE_ALPHA_AVAILABLE : MERGE_ALPHA_UNAVAILABLE;
        _mergeText->SetColor(color);
    }
}

void UI_SpellBoardSlotView::ShowMergeText(bool shown)
{
    SetShown(_mergeTag, shown);
    SetShown(_mergeText, shown);
}

void UI_SpellBoardSlotView::RefreshBackground()
{
    if (!_backgroundImage)
        return;
    // Both branches set the colour as well as the sprite; otherwise the dark tint of the empty
    // state would stay on the grade background.
    if (_isActive) {
        _backgroundImage->SetSprite(_gradeBackgroundSprite);
        _backgroundImage->SetColor(Engine::Color::White());
    } else {
        _backgroundImage->SetSprite(_emptyBackgroundSprite);
        _backgroundImage->SetColor(_emptyBackgroundColor);
    }
}

void UI_SpellBoardSlotView::SetFocus(bool canMerge, bool isMaxGrade, bool canSell)
{
    // The flags go in before RefreshCountDisplay, which reads them.
    _focusCanMerge = canMerge;
    _focusIsMaxGrade = isMaxGrade;
    _isFocused = true;
    SetShown(_focusIndicatorImage, true);
    RefreshCountDisplay();
    SetShown(_sellButton, canSell);
}

void UI_SpellBoardSlotView::ClearFocus()
{
    _isFocused = false;
    _focusCanMerge = false;
    _focusIsMaxGrade = false;
    SetShown(_focusIndicatorImage, false);
    ShowMergeText(false);
    SetShown(_mergeCountText, false);
    SetShown(_sellButton, false);
    // Comes after the flags are cleared, so that the plain count returns on an active slot.
    RefreshCountDisplay();
}

void UI_SpellBoardSlotView::SetRecipeFocus(int32_t requiredCount, const Engine::Color& color)
{
    // Set before the refresh, so that it takes the recipe branch and hides the merge marks.
    _isRecipeFocused = true;
    RefreshCountDisplay();
    if (_recipeFocusIndicatorImage) {
        _recipeFocusIndicatorImage->SetColor(color);
        SetShown(_recipeFocusIndicatorImage, true);
    }
    if (_recipeCountText) {
        _recipeCountText->SetText(Engine::FormatNumber(requiredCount));
        SetShown(_recipeCountText, true);
    }
}

void UI_SpellBoardSlotView::ClearRecipeFocus()
{
    _isRecipeFocused = false;
    SetShown(_recipeFocusIndicatorImage, false);
    SetShown(_recipeCountText, false);
    RefreshCountDisplay();
}

void UI_SpellBoardSlotView::StartCooldown(float duration)
{
    _cooldownActive = true;
    _cooldownDuration = duration;
    _cooldownTimer = duration;
    WriteFill(1);
}

void UI_SpellBoardSlotView::StopCooldown()
{
    _cooldownActive = false;
    WriteFill(0);
}

void UI_SpellBoardSlotView::UpdateCooldownDuration(float newDuration)
{
    // A duration of zero has no remaining share to carry over and would divide by zero.
    if (!_cooldownActive || _cooldownDuration <= 0)
        return;
    // Keeps the remaining share, so the ring does not jump: 3 left of 4 with a new duration of 2
    // gives 3 / 4 * 2 = 1.5, still 75 percent.
    _cooldownTimer = _cooldownTimer / _cooldownDuration * newDuration;
    _cooldownDuration = newDuration;
}

void UI_SpellBoardSlotView::WriteFill(float fill)
{
    // The fill is computed every frame; an unchanged value is not sent to the image again.
    if (!_cooldownFillImage || fill == _lastCooldownFill)
        return;
    _lastCooldownFill = fill;
    _cooldownFillImage->SetFillAmount(fill);
}

void UI_SpellBoardSlotView::OnUpdate()
{
    // A pause only stops the countdown: the timer and the shown fill stay as they are until it
    // resumes. The timer also stands still without a fill image.
    if (!_cooldownActive || _cooldownPaused || !_cooldownFillImage)
        return;
    _cooldownTimer -= GameSpeedHelper::DeltaTime();
    // The overshoot is carried into the next cycle, so the ring does not drift: a timer at -0.02
    // with a duration of 2 goes on from 1.98.
    if (_cooldownTimer <= 0) {
        // The ring starts over with the next attack cycle.
        _cooldownTimer += _cooldownDuration;
        WriteFill(1);
        return;
    }
    WriteFill(_cooldownDuration > 0 ? _cooldownTimer / _cooldownDuration : 0);
}

void UI_SpellBoardSlotView::SpawnEffect(EEffectType type)
{
    if (!_effectEventChannel)
        return;
    const glm::vec3 at = _effectAnchor ? _effectAnchor->Position() : GetNode().Position();
    _effectEventChannel->SpawnEffect(
        type, at, Callback<void(Engine::Ref<IEffect>)>(this, &UI_SpellBoardSlotView::HandleEffectSpawned));
}

void UI_SpellBoardSlotView::PlayAcquireEffect()
{
    // Relies on the grade effects following Effect_Spell_Common in the enum in grade order: index
    // 0 gives that value itself, index 2 the one two places on.
    SpawnEffect(static_cast<EEffectType>(static_cast<int32_t>(EEffectType::Effect_Spell_Common) + _gradeIndex));
}

void UI_SpellBoardSlotView::PlaySellEffect()
{
    SpawnEffect(EEffectType::Effect_Spell_Sell);
}

void UI_SpellBoardSlotView::PlayFirstAcquireEffect()
{
    SpawnEffect(EEffectType::Effect_Spell_First);
}

void UI_SpellBoardSlotView::PlayPopTween()
{
    // A tween killed halfway can leave the node at an in-between scale, so the scale goes back to
    // 1 before the next pop starts.
    Engine::TweenManager::Kill(GetNode());
    GetNode().SetLocalScale(glm::vec3(1));
    TweenExtensions::DoPop(&GetNode());
}

void UI_SpellBoardSlotView::HandleEffectSpawned(const Engine::Ref<IEffect>& effect)
{
    PlaceEffect(effect);
}

void UI_SpellBoardSlotView::PlaceEffect(const Engine::Ref<IEffect>& effect)
{
    if (!effect)
        return;
    const Engine::Ref<Engine::Node> anchor = _effectAnchor ? _effectAnchor : NodeRef();
    effect->SetParent(anchor);
    const Engine::Ref<Engine::Node> object = effect->GetObject();
    if (!object)
        return;
    // Anchors from 0 to 1 with zero offsets stretch a UI effect over its whole parent. An object
    // without a RectTransform skips this step.
    if (const auto rect = object->GetComponent<Engine::UI::RectTransform>()) {
        rect->SetAnchors(glm::vec2(0), glm::vec2(1));
        rect->SetOffsetMin(glm::vec2(0));
        rect->SetOffsetMax(glm::vec2(0));
        rect->SetAnchoredPosition(glm::vec2(0));
        object->SetLocalScale(glm::vec3(1));
        object->SetLocalEulerAngles(glm::vec3(0));
    }
    UI_EffectLayer::MoveToCanvasLayer(*object);
    // Drops particles emitted before the effect reached its place, then starts each emitter anew.
    for (const auto& emitter : object->GetComponentsInChildren<Engine::ParticleEmitter>()) {
        emitter->Clear(false);
        emitter->Play(false);
    }
}

void UI_SpellBoardSlotView::SetMutateEffectActive(bool active, EEffectType effectType)
{
    // Recorded before the spawn request, because HandleMutateEffectSpawned reads it to decide
    // whether the effect is still wanted.
    _isMutateMarked = active;
    if (active && effectType != EEffectType::None && _effectEventChannel) {
        const glm::vec3 at = _effectAnchor ? _effectAnchor->Position() : GetNode().Position();
        _effectEventChannel->SpawnEffect(effectType, at,
            Callback<void(Engine::Ref<IEffect>)>(this, &UI_SpellBoardSlotView::HandleMutateEffectSpawned));
        return;
    }
    // Without an effect type or a channel, the slot's own object serves as the mark.
    if (active) {
        SetShown(_mutateEffectObject, true);
        return;
    }
    // Clears the spawned mark and the slot's own object alike, so the caller need not know which
    // of them was shown.
    if (_mutateMarkEffect && _effectEventChannel)
        _effectEventChannel->DestroyEffect(_mutateMarkEffect);
    _mutateMarkEffect = {};
    SetShown(_mutateEffectObject, false);
}

void UI_SpellBoardSlotView::HandleMutateEffectSpawned(const Engine::Ref<IEffect>& effect)
{
    if (!effect)
        return;
    if (!_isMutateMarked) {
        // The mark was lifted while the effect was on its way.
        if (_effectEventChannel)
            _effectEventChannel->DestroyEffect(effect);
        return;
    }
    // Marking twice requests two effects. The later arrival replaces the earlier one, so the slot
    // holds one at most.
    if (_mutateMarkEffect && _effectEventChannel)
        _effectEventChannel->DestroyEffect(_mutateMarkEffect);
    _mutateMarkEffect = effect;
    PlaceEffect(effect);
}

void UI_SpellBoardSlotView::SetSpellBuffEffectActive(bool active)
{
    // Counts requests, so that overlapping buffs share one effect: after two calls with true and
    // one with false the count is 1 and the effect stays. Stopping at zero keeps a surplus false
    // from cancelling out the next true.
    _spellBuffRequestCount = active ? _spellBuffRequestCount + 1 : std::max(0, _spellBuffRequestCount - 1);
    SetShown(_spellBuffEffect, _spellBuffRequestCount > 0);
}

Engine::Ref<Engine::UI::RectTransform> UI_SpellBoardSlotView::MergeIndicatorRect() const
{
    return _mergeAvailableIndicator ? _mergeAvailableIndicator->GetComponent<Engine::UI::RectTransform>()
                                    : Engine::Ref<Engine::UI::RectTransform>();
}

Engine::Ref<Engine::UI::RectTransform> UI_SpellBoardSlotView::SellButtonRect() const
{
    return _sellButton ? _sellButton->GetComponent<Engine::UI::RectTransform>()
                       : Engine::Ref<Engine::UI::RectTransform>();
}

} // namespace Morvane::Template
