/*
 * Declares the lobby page that joins the spell tables with the player's levels, cards and gold and
 * pushes the result into its line views. Dependencies are fetched at creation, but their events
 * are heard only while the page is enabled. Setup starts the display work, and _iconsLoaded
 * separates the part done once from the part repeated on changes.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "game/tables/enums/ESpellElement.h"
#include "game/tables/enums/ESpellGrade.h"
#include "game/ui/lobby/menu/UI_LobbyPage_Base.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Morvane::Template {

class PopupEventChannel;
class SpecData_Spell;
class SpecData_SpellUpgrade;
class UI_LobbyPage_SpellView;
class UI_LobbySpellLineView;
class UI_LobbySpellSlotView;
class UserCurrencyModel;
class UserSpellModel;

/// The lobby's spell tab: the whole collection, a row per element and a slot per grade, with each spell's level and
/// cards toward its next level. It only shows; levelling happens in the spell's info popup.
class UI_LobbyPage_Spell final : public UI_LobbyPage_Base {
    FIELDS(UI_LobbyPage_Spell, _view, _lines)

public:
    // The order is the slot order within a row, position 0 being Common and position 5 Mythic, so
    // reordering this list moves spells between slots.
    static constexpr std::array<ESpellGrade, 6> Grades { ESpellGrade::Common, ESpellGrade::UnCommon, ESpellGrade::Rare,
        ESpellGrade::Epic, ESpellGrade::Legendary, ESpellGrade::Mythic };
    // Indexed by the numeric value of a spell's grade, not by its position in Grades, which is why
    // the two lengths differ.
    static constexpr std::array<const char*, 7> GradeBgKeys { "ui_outgame_skill slot_grade0",
        "ui_outgame_skill slot_grade1", "ui_outgame_skill slot_grade2", "ui_outgame_skill slot_grade3",
        "ui_outgame_skill slot_grade4", "ui_outgame_skill slot_grade5", "ui_outgame_skill slot_grade6" };

    void Initialize() override { }
    void Setup() override;

    const Engine::Task<>& CurrentRefresh() const noexcept { return _refresh; }
    const std::vector<Engine::Ref<UI_LobbySpellLineView>>& Lines() const noexcept { return _lines; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> RefreshAsync();
    Engine::Task<> LoadIconsAsync();
    void RefreshDynamic();
    void BindSlot(UI_LobbySpellSlotView& slot, ESpellElement element, ESpellGrade grade, int64_t ownedGold);
    // The index is not used: a change to one spell rebinds the whole grid.
    void HandleSpellChanged(const int& spellIndex) { RefreshDynamic(); }
    void HandleCurrencyChanged(const int& index, const int64_t& amount);
    void HandleSlotClicked(const int& spellIndex);

    Engine::Ref<UI_LobbyPage_SpellView> _view;
    std::vector<Engine::Ref<UI_LobbySpellLineView>> _lines;

    std::shared_ptr<SpecData_Spell> _specSpell;
    std::shared_ptr<SpecData_SpellUpgrade> _specSpellUpgrade;
    Engine::Ref<UserSpellModel> _userSpellModel;
    Engine::Ref<UserCurrencyModel> _userCurrencyModel;
    // Stays 0 when the currency table is not available at creation.
    int _goldIndex = 0;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    // Never goes back to false, so the icons are assigned once per page instance.
    bool _iconsLoaded = false;
    Engine::Task<> _refresh;
};

} // namespace Morvane::Template
