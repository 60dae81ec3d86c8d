/*
 * Declares the controller between one hero card's view and the player's data. Setup gives it a
 * hero row and Refresh redraws the same one; the public getters compute levels and costs from the
 * models on each call, so they hold no stale amounts. Only the purchase price and the currency
 * indices are cached.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/battle/units/heroes/HeroSkinAppearanceResolver.h"
#include "game/tables/SpecRow.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Morvane::Template {

class HeroSkinNoticeEvaluator;
class SpecData_CurrencyDef;
class SpecData_HeroDef;
class SpecData_HeroPurchase;
class SpecData_HeroUpgrade;
class UI_LobbyHeroSlotView;
class UserDataManager;
struct HeroDefData;

/// Binds one hero to one card of the hero page and keeps the card in step with the player's heroes, currencies and
/// skins while it is enabled.
class UI_LobbyHeroSlotController final : public Engine::Component {
public:
    FIELDS(UI_LobbyHeroSlotController, _view)

    /// Raised with the hero index when the card is tapped.
    Engine::Event<int> OnSlotClick;

    // Can be called again to bind another hero, as happens when a pooled card is reused.
    void Setup(SpecRow<HeroDefData> heroData);
    void Refresh() { UpdateAll(); }
    void SetTweenDelay(float seconds);

    int HeroIdx() const;
    const Engine::Ref<UI_LobbyHeroSlotView>& View() const noexcept { return _view; }

    bool IsMaxLevel() const;
    int64_t GetNeedHeroStone() const;
    int64_t GetNeedGold() const;
    int64_t GetOwnedHeroStone() const;
    int64_t GetOwnedGold() const;
    // False at the maximum level, whatever is owned.
    bool EnoughHeroStone() const;
    bool EnoughGold() const;
    bool CanLevelUp() const;
    bool CanPurchase() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int GetLevel() const;
    // Does nothing without a purchase table or a hero, leaving the cached price as it was.
    void CachePurchaseInfo();
    void UpdateAll();
    void UpdateHeroImage();
    void UpdateLevel();
    void UpdateCost();
    void EnableRedDot();
    // Call only with `_view` set.
    void UpdatePurchaseLock();

    void HandleViewClick();
    void HandleHeroLevelChanged(const int& heroIndex);
    void HandleHeroChanged(const int& heroIndex);
    void HandleCurrencyChanged(const int& index, const int64_t& amount);
    void HandleEquippedChanged(const int& heroIndex, const int& skinIndex);
    void HandleSkinChanged(const int& skinIndex);

    Engine::Ref<UI_LobbyHeroSlotView> _view;
    SpecRow<HeroDefData> _heroData;
    int _goldIndex = 0;
    int _heroStoneIndex = 0;
    // Negative means no price has been read, and CanPurchase then answers false.
    int _purchaseCurrencyIndex = -1;
    int64_t _purchaseCost = 0;
    // May be null; see OnCreate.
    std::shared_ptr<HeroSkinNoticeEvaluator> _skinNotice;
    HeroSkinAppearanceResolver _skinAppearance;

    Engine::Ref<UserDataManager> _userDataManager;
    // Spec tables fetched in OnCreate. Any of them may be null, and the code that uses them checks
    // first.
    std::shared_ptr<SpecData_HeroDef> _specHero;
    std::shared_ptr<SpecData_HeroUpgrade> _specUpgrade;
    std::shared_ptr<SpecData_CurrencyDef> _specCurrency;
    std::shared_ptr<SpecData_HeroPurchase> _specPurchase;
};

} // namespace Morvane::Template
