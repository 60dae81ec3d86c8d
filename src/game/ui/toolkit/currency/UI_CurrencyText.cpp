/*
 * Shows a currency's icon with its balance, a cost, or both, and opens the item info popup on a
 * click. Setters store what to show, `UpdateAll` reads the balance, and `Draw` writes the label
 * only when something differs from the last drawing. While enabled, balance changes reach `Draw`
 * directly through the model's event. Setters and `GetCurrencyAmount` initialize first, so they
 * may be called before creation.
 */
#include "game/ui/toolkit/currency/UI_CurrencyText.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/util/ColorPalette.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/pvp/SpecData_PvPTicketDef.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/ui/lobby/iteminfo/UI_ItemInfoPopupController.h"

#include <string>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_CurrencyText);

namespace {

// Null when the table service or its manager is missing, so callers must check the result.
template <typename Table> std::shared_ptr<Table> DesignTable()
{
    const auto service = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    return service && service->Manager() ? service->GetSpecData<Table>() : nullptr;
}

} // namespace

void UI_CurrencyText::OnCreate()
{
    Initialize();
}

void UI_CurrencyText::Initialize()
{
    // Reached from creation and from several public methods; only the first call fetches anything.
    if (_isInitialized)
        return;
    _isInitialized = true;
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
    _currencyModel = _userDataManager ? _userDataManager->UserCurrencyModel() : nullptr;
    _specCurrency = DesignTable<SpecData_CurrencyDef>();
}

void UI_CurrencyText::OnEnable()
{
    // Forgets the last drawing so that enabling redraws even if the values are the same.
    _hasDisplayed = false;
    UpdateAll();
    if (_currencyModel)
        _currencyModel->OnCurrencyChanged.Subscribe(this, &UI_CurrencyText::HandleCurrencyChanged);
    if (_currencyButton)
        _currencyButton->Clicked().Subscribe(this, &UI_CurrencyText::HandleCurrencyClick);
}

void UI_CurrencyText::OnDisable()
{
    if (_currencyModel)
        _currencyModel->OnCurrencyChanged.Unsubscribe(this, &UI_CurrencyText::HandleCurrencyChanged);
    if (_currencyButton)
        _currencyButton->Clicked().Unsubscribe(this, &UI_CurrencyText::HandleCurrencyClick);
}

void UI_CurrencyText::SetCurrencyType(ECurrencyType type)
{
    Initialize();
    _currencyType = type;
    UpdateAll();
    // Listeners receive the table index, not the type; it is 0 without the currency table.
    OnRegister.Raise(_specCurrency ? _specCurrency->ConvertType(type) : 0);
}

void UI_CurrencyText::SetCurrencyIndex(int index)
{
    Initialize();
    // Only the type is kept, and later calls convert it back to an index. Nothing is redrawn here:
    // the new currency appears with the next update.
    _currencyType = _specCurrency ? _specCurrency->ConvertType(index) : ECurrencyType::None;
    OnRegister.Raise(index);
}

void UI_CurrencyText::SetFormattedValue(int64_t value)
{
    Initialize();
    _formatValue = value;
    UpdateAll();
}

int64_t UI_CurrencyText::GetCurrencyAmount()
{
    Initialize();
    if (!_currencyModel || !_specCurrency || _currencyType == ECurrencyType::None)
        return 0;
    return _currencyModel->GetCurrencyAmount(_specCurrency->ConvertType(_currencyType));
}

void UI_CurrencyText::UpdateAll()
{
    // With no currency set, or no table, the icon and text stay as they were.
    if (_currencyType == ECurrencyType::None || !_specCurrency)
        return;
    const int index = _specCurrency->ConvertType(_currencyType);
    const int64_t balance = _currencyModel ? _currencyModel->GetCurrencyAmount(index) : 0;
    SetIcon(index);
    Draw(balance);
}

void UI_CurrencyText::SetIcon(int index)
{
    if (!_currencyIcon || !_specCurrency)
        return;
    if (const auto row = _specCurrency->GetCurrencyData(index))
        _currencyIcon->SetSprite(row->IconSpriteKey);
}

void UI_CurrencyText::Draw(int64_t balance)
{
    // Every input to the text and colour choice that changes at run time must be compared here, or
    // its change would not be drawn.
    if (_hasDisplayed && balance == _displayedAmount && _formatValue == _displayedFormatValue
        && _currencyType == _displayedCurrencyType && _isFormatted == _displayedIsFormatted
        && _isOnlyCost == _displayedIsOnlyCost)
        return;
    _hasDisplayed = true;
    _displayedAmount = balance;
    _displayedFormatValue = _formatValue;
    _displayedCurrencyType = _currencyType;
    _displayedIsFormatted = _isFormatted;
    _displayedIsOnlyCost = _isOnlyCost;
    if (!_currencyText)
        return;

    const auto slash = [](int64_t a, int64_t b) { return std::to_string(a) + "/" + std::to_string(b); };
    std::string text;
    bool costColour = true;
    // Order decides the form. With balance 40 and format value 100, formatted gives "40/100", cost
    // only gives "100", and neither gives "40"; formatted wins if both are set. Tickets show
    // balance over their maximum unless only the cost is wanted, in which case they follow the
    // other branches.
    if (_currencyType == ECurrencyType::PvPTicket && !_isOnlyCost) {
        // Fetched on the first ticket drawing, as other currencies never need it.
        if (!_specPvPTicket)
            _specPvPTicket = DesignTable<SpecData_PvPTicketDef>();
        const auto row = _specPvPTicket ? _specPvPTicket->Data() : SpecRow<PvPTicketDefData>();
        text = slash(balance, row ? row->MaxTicket : 0);
        costColour = false;
    } else if (_isFormatted) {
        text = slash(balance, _formatValue);
    } else if (_isOnlyCost) {
        text = std::to_string(_formatValue);
    } else {
        text = std::to_string(balance);
        costColour = false;
    }
    _currencyText->SetText(std::move(text));
    // Only texts that include a cost can turn to the warning colour: 40 against 100 does, 100
    // against 100 stays white. White is set explicitly to undo an earlier warning.
    if (_notEnoughColor)
        _currencyText->SetColor(
            costColour && balance < _formatValue ? ColorPalette::NotEnoughColor : Engine::Color::White());
    // The new text may differ in width, so the layout is rebuilt at once when asked for.
    if (_forceRebuildOnChange)
        if (const auto rect = GetNode().GetComponent<Engine::UI::RectTransform>())
            Engine::UI::RebuildLayoutImmediate(*rect);
}

void UI_CurrencyText::HandleCurrencyChanged(const int& index, const int64_t& amount)
{
    // The event covers every currency; changes to others are ignored.
    if (!_specCurrency || _specCurrency->ConvertType(index) != _currencyType)
        return;
    SetIcon(index);
    // Draws the amount carried by the event instead of reading the model again.
    Draw(amount);
}

void UI_CurrencyText::HandleCurrencyClick()
{
    if (_popupEventChannel && _specCurrency)
        _popupEventChannel->RequestPopupOpen(EPopupType::Popup_OutGameItemInfo,
            UI_ItemInfoPopupController::ShowingItem(this, _specCurrency->ConvertType(_currencyType)));
}

} // namespace Morvane::Template
