#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Morvane::Template {

class IIdleInGameUpgradeService;
class IIdleWallet;
class ITextureService;
class SpecData_CurrencyDef;
class ToastEventChannel;
class UI_MenuUpgradeSlotView;

/// The idle battle's upgrade menu: the battle's upgrade slots over the idle mode's own upgrades, whose levels last the
/// season and are bought with idle currency at once, with no simulation between.
class UI_IdleMenuUpgradeController final : public Engine::Component {
public:
    FIELDS(UI_IdleMenuUpgradeController, _slots)

    void UpdateAllSlots();
    void UpdateSlot(const Engine::Ref<UI_MenuUpgradeSlotView>& slot);
    Engine::Ref<UI_MenuUpgradeSlotView> GetSlot(EInGameUpgradeType type) const;
    void HandleSlotClicked(const EInGameUpgradeType& type);
    void HandleLevelChanged(const EInGameUpgradeType& type, const int& level);
    void HandleCurrencyChanged(const int& currencyIdx, const int64_t& amount);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Engine::Ref<UI_MenuUpgradeSlotView>> _slots;
    Engine::Ref<IIdleInGameUpgradeService> _upgradeService;
    Engine::Ref<IIdleWallet> _wallet;
    Engine::Ref<ITextureService> _textureService;
    std::shared_ptr<SpecData_CurrencyDef> _specCurrencyDef;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
};

} // namespace Morvane::Template
