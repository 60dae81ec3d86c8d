/*
 * Feeds the currency header and the level label from the player's in-battle model. Each controller
 * takes the model in OnCreate, listens to it between OnEnable and OnDisable, and passes values to
 * a view that does the drawing. Coin and magic stone amounts travel in their events, whereas the
 * spell count is put together from the model, the gambling menu and the board's capacity. Without
 * a model the controllers subscribe to nothing.
 */
#include "game/ui/battle/UI_InGameCurrencyHeaderController.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/ui/battle/UI_InGameCurrencyHeaderView.h"
#include "game/ui/battle/UI_MenuGamblingController.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameCurrencyHeaderController);
REGISTER_COMPONENT(UI_InGameLevelView);
REGISTER_COMPONENT(UI_InGameLevelController);

namespace {

// Gives an empty reference when there is no user data service, which the callers check for.
Engine::Ref<UserInGameModel> InGameModel()
{
    const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>();
    return data ? data->UserInGameModel() : Engine::Ref<UserInGameModel>();
}

} // namespace

// The calculator's answer is preferred. The table path checks each step in turn, so a missing
// service, table or row ends in a capacity of 0.
int32_t UI_InGameCurrencyHeaderController::MaxSpellCount()
{
    if (const auto calculator = GlobalServiceLocator::Instance().Get<StatCalculator>())
        return calculator->GetInGameMaxSpellCount(-1);
    // Without the shared calculator the capacity is the table's, before bonuses.
    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    const auto info = tables ? tables->GetSpecData<SpecData_InGameInfo>() : nullptr;
    const auto row = info ? info->GetData() : SpecRow<InGameInfoData>();
    return row ? row->MaxSpellCount : 0;
}

void UI_InGameCurrencyHeaderController::OnCreate()
{
    _userInGameModel = InGameModel();
    _gamblingMenu = GetComponentInChildren<UI_MenuGamblingController>(true);
}

void UI_InGameCurrencyHeaderController::OnEnable()
{
    // Leaves before the gambling menu is subscribed as well; OnDisable has the same early return,
    // so the two stay matched.
    if (!_userInGameModel)
        return;
    _userInGameModel->OnCoinChanged.Subscribe(this, &UI_InGameCurrencyHeaderController::HandleCoinChanged);
    _userInGameModel->OnMagicStoneChanged.Subscribe(this, &UI_InGameCurrencyHeaderController::HandleMagicStoneChanged);
    _userInGameModel->OnSpellCountChanged.Subscribe(this, &UI_InGameCurrencyHeaderController::HandleSpellCountChanged);
    _userInGameModel->OnCoinGained.Subscribe(this, &UI_InGameCurrencyHeaderController::HandleCoinGained);
    _userInGameModel->OnMagicStoneGained.Subscribe(this, &UI_InGameCurrencyHeaderController::HandleMagicStoneGained);
    if (_gamblingMenu)
        _gamblingMenu->OnHeldBackSpellsChanged.Subscribe(
            this, &UI_InGameCurrencyHeaderController::HandleHeldBackSpellsChanged);
    // Values may have changed while the header was disabled, so all texts are brought up to date
    // here. The layout is rebuilt after them because it depends on the widths of the new texts.
    UpdateAll();
    if (_view)
        _view->RebuildLayout();
}

void UI_InGameCurrencyHeaderController::OnDisable()
{
    if (!_userInGameModel)
        return;
    _userInGameModel->OnCoinChanged.Unsubscribe(this, &UI_InGameCurrencyHeaderController::HandleCoinChanged);
    _userInGameModel->OnMagicStoneChanged.Unsubscribe(
        this, &UI_InGameCurrencyHeaderController::HandleMagicStoneChanged);
    _userInGameModel->OnSpellCountChanged.Unsubscribe(
        this, &UI_InGameCurrencyHeaderController::HandleSpellCountChanged);
    _userInGameModel->OnCoinGained.Unsubscribe(this, &UI_InGameCurrencyHeaderController::HandleCoinGained);
    _userInGameModel->OnMagicStoneGained.Unsubscribe(this, &UI_InGameCurrencyHeaderController::HandleMagicStoneGained);
    if (_gamblingMenu)
        _gamblingMenu->OnHeldBackSpellsChanged.Unsubscribe(
            this, &UI_InGameCurrencyHeaderController::HandleHeldBackSpellsChanged);
}

// Needs a valid model, which ShowSpellCount checks before calling. With 12 spells in the model and
// 1 held back by the gambling menu, the header shows 11.
int32_t UI_InGameCurrencyHeaderController::ShownSpellCount() const
{
    return _userInGameModel->SpellCount() - (_gamblingMenu ? _gamblingMenu->HeldBackSpellCount() : 0);
}

void UI_InGameCurrencyHeaderController::ShowSpellCount()
{
    if (_view && _userInGameModel)
        _view->SetSpellCountText(ShownSpellCount(), MaxSpellCount());
}

// Returns without touching any text if either the view or the model is missing.
void UI_InGameCurrencyHeaderController::UpdateAll()
{
    if (!_view || !_userInGameModel)
        return;
    _view->SetCoinText(_userInGameModel->Coin());
    _view->SetMagicStoneText(_userInGameModel->MagicStone());
    ShowSpellCount();
}

// May be called repeatedly with the same amount, as the view skips a value it already shows.
void UI_InGameCurrencyHeaderController::HandleCoinChanged(const int64_t& coin)
{
    if (_view)
        _view->SetCoinText(coin);
}

void UI_InGameCurrencyHeaderController::HandleMagicStoneChanged(const int64_t& stone)
{
    if (_view)
        _view->SetMagicStoneText(stone);
}

void UI_InGameCurrencyHeaderController::HandleSpellCountChanged(const int&)
{
    // The count is read from the model, not from the event.
    ShowSpellCount();
}

// The model's count need not change when a spell is released by the gambling menu, so this event
// has to refresh the text by itself.
void UI_InGameCurrencyHeaderController::HandleHeldBackSpellsChanged()
{
    ShowSpellCount();
}

// Handles only the floating text; the counter itself follows OnCoinChanged. Zero and negative
// amounts float nothing, and the source lets the view pick a colour and an offset.
void UI_InGameCurrencyHeaderController::HandleCoinGained(const int64_t& amount, const ECoinGainSource& source)
{
    if (amount > 0 && _view)
        _view->SpawnCoinFloating(amount, source);
}

void UI_InGameCurrencyHeaderController::HandleMagicStoneGained(const int64_t& amount)
{
    if (amount > 0 && _view)
        _view->SpawnMagicStoneFloating(amount);
}

void UI_InGameLevelView::SetLevelText(int32_t level)
{
    if (_levelText)
        _levelText->SetText(Engine::Format("Lv.{0}", level));
}

void UI_InGameLevelController::OnCreate()
{
    _userInGameModel = InGameModel();
}

// Writes the first level text, since OnEnable only subscribes and the event reports later changes.
void UI_InGameLevelController::OnStart()
{
    if (_userInGameModel)
        UpdateLevelText(_userInGameModel->Level());
}

void UI_InGameLevelController::OnEnable()
{
    if (_userInGameModel)
        _userInGameModel->OnLevelChanged.Subscribe(this, &UI_InGameLevelController::UpdateLevelText);
}

void UI_InGameLevelController::OnDisable()
{
    if (_userInGameModel)
        _userInGameModel->OnLevelChanged.Unsubscribe(this, &UI_InGameLevelController::UpdateLevelText);
}

// Serves both as the event handler and as the direct call from OnStart, which is why it takes the
// level by const reference.
void UI_InGameLevelController::UpdateLevelText(const int& level)
{
    if (_view)
        _view->SetLevelText(level);
}

} // namespace Morvane::Template
