#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/tables/enums/ECurrencyType.h"
#include "game/ui/toolkit/currency/ICurrencyRegister.h"

#include <cstdint>
#include <memory>

namespace Morvane::Template {

class PopupEventChannel;
class SpecData_CurrencyDef;
class SpecData_PvPTicketDef;
class UserCurrencyModel;
class UserDataManager;

/// One currency with its icon and a number, kept live from the currency model: the balance, a cost
/// (`SetOnlyCost`), or the balance and a value with a slash (`isFormatted`); a cost the balance does not reach shows
/// in the not-enough colour. PvP tickets show the balance over their maximum. A screen may configure it before its
/// creation step ran. Main thread only.
class UI_CurrencyText final : public Engine::Component, public ICurrencyRegister {
public:
    FIELDS(UI_CurrencyText, _currencyButton, _currencyIcon, _currencyText, _currencyType, _isFormatted, _isOnlyCost,
        _notEnoughColor, _forceRebuildOnChange)

    Engine::Event<int> OnRegister;
    Engine::Event<int>& OnRegisterEvent() override { return OnRegister; }

    /// Shows the type, redraws and announces the type's current index.
    void SetCurrencyType(ECurrencyType type);
    /// Shows the type of the index and announces the index; the caller redraws with `SetFormattedValue`.
    void SetCurrencyIndex(int index);
    void SetFormattedValue(int64_t value);
    void SetOnlyCost(bool onlyCost) { _isOnlyCost = onlyCost; }
    void Setup() { UpdateAll(); }

    ECurrencyType GetCurrencyType() const { return _currencyType; }
    /// The player's balance of the shown currency.
    int64_t GetCurrencyAmount();
    Engine::Ref<Engine::UI::Image> GetIcon() const { return _currencyIcon; }
    Engine::Ref<Engine::UI::Label> GetText() const { return _currencyText; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    void UpdateAll();
    void SetIcon(int index);
    void Draw(int64_t balance);
    void HandleCurrencyChanged(const int& index, const int64_t& amount);
    void HandleCurrencyClick();

    Engine::Ref<Engine::UI::Button> _currencyButton;
    Engine::Ref<Engine::UI::Image> _currencyIcon;
    Engine::Ref<Engine::UI::Label> _currencyText;
    ECurrencyType _currencyType = ECurrencyType::None;
    bool _isFormatted = false;
    bool _isOnlyCost = false;
    bool _notEnoughColor = true;
    bool _forceRebuildOnChange = false;

    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<UserCurrencyModel> _currencyModel;
    std::shared_ptr<SpecData_CurrencyDef> _specCurrency;
    std::shared_ptr<SpecData_PvPTicketDef> _specPvPTicket;
    int64_t _formatValue = 0;
    bool _isInitialized = false;
    bool _hasDisplayed = false;
    int64_t _displayedAmount = 0;
    int64_t _displayedFormatValue = 0;
    ECurrencyType _displayedCurrencyType = ECurrencyType::None;
    bool _displayedIsFormatted = false;
    bool _displayedIsOnlyCost = false;
};

} // namespace Morvane::Template
