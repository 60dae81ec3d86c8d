/*
 * Fills the spell grid in two passes: one done once, which gives each slot its spell index,
 * background and icon, and one repeated, which binds level, cards and gold state. Setup starts the
 * first when needed and then the second, while later spell and gold events run only the second.
 * The row's element and the slot's position together pick the spell, position g standing for
 * Grades[g]. A tap comes back from slot through line to page as a spell index, which is handed to
 * the info popup once that has opened.
 */
#include "game/ui/lobby/spells/UI_LobbyPage_Spell.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/spell/UserSpellModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/spell/SpecData_SpellUpgrade.h"
#include "game/ui/heroes/spells/IOutGameSpellInfoPopup.h"
#include "game/ui/lobby/spells/UI_LobbyPage_SpellView.h"
#include "game/ui/lobby/spells/UI_LobbySpellLineView.h"
#include "game/ui/lobby/spells/UI_LobbySpellSlotView.h"
#include "game/ui/toolkit/EPopupType.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyPage_Spell);

void UI_LobbyPage_Spell::OnCreate()
{
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
    GlobalServiceLocator& global = GlobalServiceLocator::Instance();
    if (const Engine::Ref<ISpecDataService> specs = global.Get<ISpecDataService>()) {
        _specSpell = specs->Manager()->GetSpecData<SpecData_Spell>();
        _specSpellUpgrade = specs->Manager()->GetSpecData<SpecData_SpellUpgrade>();
        // Currency events carry an index rather than the enum, so gold's index is resolved once
        // here and compared in HandleCurrencyChanged.
        if (const auto currencies = specs->Manager()->GetSpecData<SpecData_CurrencyDef>())
            _goldIndex = currencies->ConvertType(ECurrencyType::Gold);
    }
    if (const auto data = global.Get<UserDataManager>()) {
        _userSpellModel = data->UserSpellModel();
        _userCurrencyModel = data->UserCurrencyModel();
    }
}

void UI_LobbyPage_Spell::OnEnable()
{
    if (_userSpellModel) {
        _userSpellModel->OnSpellLevelChanged.Subscribe(this, &UI_LobbyPage_Spell::HandleSpellChanged);
        _userSpellModel->OnSpellCardCountChanged.Subscribe(this, &UI_LobbyPage_Spell::HandleSpellChanged);
    }
    if (_userCurrencyModel)
        _userCurrencyModel->OnCurrencyChanged.Subscribe(this, &UI_LobbyPage_Spell::HandleCurrencyChanged);
    for (const auto& line : _lines) {
        if (!line)
            continue;
        // Dropping a subscription that may already exist keeps it single, so one tap does not
        // request the popup twice.
        line->OnSlotClicked.Unsubscribe(this, &UI_LobbyPage_Spell::HandleSlotClicked);
        line->OnSlotClicked.Subscribe(this, &UI_LobbyPage_Spell::HandleSlotClicked);
    }
}

void UI_LobbyPage_Spell::OnDisable()
{
    if (_userSpellModel) {
        _userSpellModel->OnSpellLevelChanged.Unsubscribe(this, &UI_LobbyPage_Spell::HandleSpellChanged);
        _userSpellModel->OnSpellCardCountChanged.Unsubscribe(this, &UI_LobbyPage_Spell::HandleSpellChanged);
    }
    if (_userCurrencyModel)
        _userCurrencyModel->OnCurrencyChanged.Unsubscribe(this, &UI_LobbyPage_Spell::HandleCurrencyChanged);
    for (const auto& line : _lines)
        if (line)
            line->OnSlotClicked.Unsubscribe(this, &UI_LobbyPage_Spell::HandleSlotClicked);
}

void UI_LobbyPage_Spell::Setup()
{
    // The task is stored instead of forgotten so that CurrentRefresh can hand it out.
    _refresh = RefreshAsync();
}

Engine::Task<> UI_LobbyPage_Spell::RefreshAsync()
{
    if (_iconsLoaded) {
        RefreshDynamic();
        co_return;
    }
    // Set before the await, so a second Setup during the load does not start another one and goes
    // straight to the dynamic part.
    _iconsLoaded = true;
    co_await LoadIconsAsync();
    // The page may be destroyed while this coroutine waits, in which case the slots are left
    // alone.
    if (!IsDestroyed())
        RefreshDynamic();
}

Engine::Task<> UI_LobbyPage_Spell::LoadIconsAsync()
{
    // Sprites are taken by key; each image loads its own on first draw.
    for (const auto& line : _lines) {
        if (!line)
            continue;
        // The shorter of the row and the grade list ends the loop: a row of 4 slots gets Common to
        // Epic, and a row of 8 leaves its last two untouched.
        for (int g = 0; g < line->SlotCount() && g < static_cast<int>(Grades.size()); ++g) {
            const Engine::Ref<UI_LobbySpellSlotView> slot = line->GetSlot(g);
            if (!slot)
                continue;
            const SpecRow<SpellData> spell
                = _specSpell ? _specSpell->GetSpellByElementAndGrade(line->Element(), Grades[g]) : SpecRow<SpellData>();
            if (!spell) {
                // Index 0 stands for a slot without a spell, and HandleSlotClicked ignores it. The
                // empty keys also switch both images off.
                slot->SetSpellIndex(0);
                slot->SetBg({});
                slot->SetIcon({});
                continue;
            }
            slot->SetSpellIndex(spell->SpellIndex);
            // Keeps the index within the seven keys, 0 to 6: a grade value of 9 takes the grade6
            // background instead of reading past the array.
            const int grade
                = std::clamp(static_cast<int>(spell->SpellGrade), 0, static_cast<int>(GradeBgKeys.size()) - 1);
            slot->SetBg(GradeBgKeys[static_cast<size_t>(grade)]);
            slot->SetIcon(spell->IconKey);
        }
    }
    co_return;
}

void UI_LobbyPage_Spell::RefreshDynamic()
{
    if (_lines.empty())
        return;
    // Read once per refresh, so the whole grid is judged against the same amount. Without a
    // currency model it is 0.
    const int64_t ownedGold = _userCurrencyModel ? _userCurrencyModel->GetCurrencyAmount(_goldIndex) : 0;
    for (const auto& line : _lines) {
        if (!line)
            continue;
        for (int g = 0; g < line->SlotCount() && g < static_cast<int>(Grades.size()); ++g)
            if (const Engine::Ref<UI_LobbySpellSlotView> slot = line->GetSlot(g))
                BindSlot(*slot, line->Element(), Grades[static_cast<size_t>(g)], ownedGold);
    }
}

// Turns the spell's table rows and the player's progress into the five values a slot draws.
// Missing models fall back to level 1 and 0 cards.
void UI_LobbyPage_Spell::BindSlot(
    UI_LobbySpellSlotView& slot, ESpellElement element, ESpellGrade grade, int64_t ownedGold)
{
    const SpecRow<SpellData> spell
        = _specSpell ? _specSpell->GetSpellByElementAndGrade(element, grade) : SpecRow<SpellData>();
    if (!spell) {
        // Passing the maximum flag with no cards makes an empty slot read "MAX (0)" with a full
        // bar, and keeps its level-up indicator and red dot off.
        slot.Bind(1, 0, 0, true, false);
        return;
    }
    const int level = _userSpellModel ? _userSpellModel->GetSpellLevel(spell->SpellIndex) : 1;
    const int cards = _userSpellModel ? _userSpellModel->GetCardCount(spell->SpellIndex) : 0;
    const int maxLevel = _specSpellUpgrade ? _specSpellUpgrade->GetMaxLevel(grade) : 0;
    // A maximum of 0, as when the upgrade table is missing, means unknown and never counts as
    // reached. With a maximum of 10, level 10 is at the top and level 9 is not.
    const bool isMax = maxLevel >= 1 && level >= maxLevel;
    const SpecRow<SpellUpgradeData> row
        = !isMax && _specSpellUpgrade ? _specSpellUpgrade->GetUpgradeData(grade, level) : SpecRow<SpellUpgradeData>();
    // The row for the current level holds the cost of leaving it. Gold equal to the cost is
    // enough: 500 owned against 500 passes. Without a row the need is 0, which the slot treats as
    // not ready to level up.
    if (row)
        slot.Bind(level, cards, row->CostMastery, false, ownedGold >= row->CostGold);
    else
        slot.Bind(level, cards, 0, isMax, false);
}

void UI_LobbyPage_Spell::HandleCurrencyChanged(const int& index, const int64_t&)
{
    if (index == _goldIndex)
        RefreshDynamic();
}

void UI_LobbyPage_Spell::HandleSlotClicked(const int& spellIndex)
{
    if (spellIndex <= 0 || !_popupEventChannel)
        return;
    // The popup opens later, so the lambda keeps its own copy of the index; the parameter is a
    // reference that need not outlive this call. A popup without the expected interface is left as
    // it is.
    _popupEventChannel->RequestPopupOpen(EPopupType::Popup_OutGameSpellInfo,
        Callback<void(Engine::Ref<PopupBase>)>(this, [spellIndex](Engine::Ref<PopupBase> popup) {
            if (auto* info = dynamic_cast<IOutGameSpellInfoPopup*>(popup.TryGet()))
                info->SetSpellIndex(spellIndex);
        }));
}

} // namespace Morvane::Template
