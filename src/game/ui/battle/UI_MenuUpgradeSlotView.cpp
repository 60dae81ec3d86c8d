/*
 * Shows one upgrade's level and price and passes clicks on as its upgrade type, leaving the
 * decisions about levels and money to the menu that listens. The menu writes the slot with
 * UpdateSlot and colours the cost in a separate call. A rise in level runs ShowLevelRise, then
 * PlayUpgradeEffect, then a timed coroutine; _effectCts belongs to the latest run, so a new rise
 * or a disable ends the previous one.
 */
#include "game/ui/battle/UI_MenuUpgradeSlotView.h"

#include "engine/base/NumberFormat.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/battle/units/heroes/IHeroService.h"
#include "game/core/effects/EEffectType.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/core/util/ColorPalette.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuUpgradeSlotView);

void UI_MenuUpgradeSlotView::OnEnable()
{
    if (_slotButton)
        _slotButton->Clicked().Subscribe(this, &UI_MenuUpgradeSlotView::HandleClick);
}

void UI_MenuUpgradeSlotView::OnDisable()
{
    if (_slotButton)
        _slotButton->Clicked().Unsubscribe(this, &UI_MenuUpgradeSlotView::HandleClick);
    // The cancelled wait returns without hiding the effect, so the effect is switched off by hand
    // below; otherwise it would still be on when the slot is next enabled.
    if (_effectCts)
        _effectCts->Cancel();
    if (_upgradeEffect)
        _upgradeEffect->SetActive(false);
}

void UI_MenuUpgradeSlotView::OnDestroy()
{
    if (_effectCts)
        _effectCts->Cancel();
}

void UI_MenuUpgradeSlotView::HandleClick()
{
    OnSlotClicked.Raise(_upgradeType);
}

void UI_MenuUpgradeSlotView::UpdateSlot(
    int level, int cost, std::shared_ptr<const Engine::SpriteFrame> costSprite, bool isMax)
{
    if (_maxPanel)
        _maxPanel->SetActive(isMax);
    if (_costIcon)
        _costIcon->GetNode().SetActive(!isMax);
    if (_costText)
        _costText->GetNode().SetActive(!isMax);
    if (_levelText)
        _levelText->SetText(Engine::Format("Lv.{0}", level));
    // The icon and the cost are hidden at the max, so they keep their last values.
    if (isMax)
        return;
    if (_costIcon && costSprite)
        _costIcon->SetFrame(std::move(costSprite));
    if (_costText)
        _costText->SetText(Engine::FormatNumber(cost));
}

void UI_MenuUpgradeSlotView::SetCostColor(bool isEnough)
{
    if (_costText)
        _costText->SetColor(isEnough ? Engine::Color::White() : ColorPalette::NotEnoughColor);
}

void UI_MenuUpgradeSlotView::WarmLevelTexts()
{
    if (_levelText)
        _levelText->WarmUnshown();
    // True comes last so that the slot ends in the colour of enough currency.
    if (_costText)
        for (const bool isEnough : { false, true }) {
            SetCostColor(isEnough);
            _costText->WarmUnshown();
        }
}

// The sound does not depend on the effect node, so a slot without one is still heard. The sound
// service is looked up on first use and kept.
void UI_MenuUpgradeSlotView::PlayUpgradeEffect()
{
    if (!_soundService)
        _soundService = GlobalServiceLocator::Instance().Get<ISoundService>();
    if (_soundService) {
        const bool isMajor
            = _upgradeType == EInGameUpgradeType::UpgradeSummonLevel || _upgradeType == EInGameUpgradeType::UpgradeHero;
        _soundService
            ->PlayAsync(isMajor ? ESoundType::SFX_InGame_Upgrade01 : ESoundType::SFX_InGame_Upgrade02, true, false,
                false, 1, 1, 0, true)
            .Forget();
    }
    if (!_upgradeEffect)
        return;
    // Without this cancel the older wait could switch the effect off in the middle of the new run.
    // With a duration of 1 second, upgrades at 0 and 0.6 would lose the effect at 1.0 instead of
    // 1.6.
    if (_effectCts)
        _effectCts->Cancel();
    _effectCts.emplace(Engine::CancellationSource::Linked({ DestroyToken() }));
    ShowEffectAsync(_effectCts->Token()).Forget();
}

Engine::Ref<UI_MenuUpgradeSlotView> UI_MenuUpgradeSlotView::FindSlot(
    const std::vector<Engine::Ref<UI_MenuUpgradeSlotView>>& slots, EInGameUpgradeType type)
{
    const auto found = std::find_if(slots.begin(), slots.end(),
        [type](const Engine::Ref<UI_MenuUpgradeSlotView>& slot) { return slot && slot->UpgradeType() == type; });
    return found != slots.end() ? *found : Engine::Ref<UI_MenuUpgradeSlotView>();
}

void UI_MenuUpgradeSlotView::ShowLevelRise(const Engine::Ref<UI_MenuUpgradeSlotView>& slot, EInGameUpgradeType type)
{
    if (slot)
        slot->PlayUpgradeEffect();
    if (type != EInGameUpgradeType::UpgradeHero)
        return;
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
        if (const auto heroes = locator->Get<IHeroService>())
            heroes->PlayEffectOnLocalHeroes(static_cast<int32_t>(EEffectType::Effect_HeroUpgrade));
}

Engine::Task<> UI_MenuUpgradeSlotView::ShowEffectAsync(Engine::CancellationToken token)
{
    // An effect still on from the previous upgrade is switched off first, so that it is switched
    // on afresh. PlayUpgradeEffect has already checked the node.
    _upgradeEffect->SetActive(false);
    _upgradeEffect->SetActive(true);
    if (!co_await Engine::Delay(_upgradeEffectDuration, token).SuppressCancellation())
        co_return; // a newer upgrade restarted it, or the view went away
    // The node may have gone during the wait, so it is checked again.
    if (_upgradeEffect)
        _upgradeEffect->SetActive(false);
}

} // namespace Morvane::Template
