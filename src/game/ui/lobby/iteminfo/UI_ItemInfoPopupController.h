#pragma once

#include "engine/base/Ref.h"
#include "game/core/patterns/Callback.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Template {

class IRewardService;
class SpecData_IdleRelic;
class SpecData_Relic;
class SpecData_Skill;
class SpecData_Spell;
class UI_ItemInfoPopupView;
class UserRelicModel;

/// `Popup_OutGameItemInfo`: what one reward index is, with its icon, name and description; a spell's or a relic's
/// description shows its numbers. It shows nothing until its opener calls `SetItemIndex`.
class UI_ItemInfoPopupController final : public PopupBase {
    FIELDS(UI_ItemInfoPopupController, _view)

public:
    /// The open callback of an opener: the opened popup shows that reward index.
    static Callback<void(Engine::Ref<PopupBase>)> ShowingItem(Engine::Object* opener, int itemIndex);

    void Setup() override { }
    void SetItemIndex(int itemIndex);
    /// Only the slot: the index and the amount.
    void SetItemInfo(int itemIndex, int itemAmount);
    void UpdateItemName(const std::string& nameKey);
    void UpdateItemDesc(const std::string& descKey, const std::optional<std::vector<float>>& values);
    /// A spell's skill values or a relic's values at the player's level; nothing for other rewards.
    std::optional<std::vector<float>> BuildDescValues(int itemIndex);
    std::optional<std::vector<float>> BuildSpellDescValues(int spellIndex) const;
    std::optional<std::vector<float>> BuildRelicDescValues(int relicIdx);

protected:
    void OnCreate() override;

private:
    Engine::Ref<UI_ItemInfoPopupView> _view;
    Engine::Ref<IRewardService> _rewardService;
    std::shared_ptr<SpecData_Relic> _specRelic;
    std::shared_ptr<SpecData_IdleRelic> _specIdleRelic;
    std::shared_ptr<SpecData_Spell> _specSpell;
    std::shared_ptr<SpecData_Skill> _specSkill;
    Engine::Ref<UserRelicModel> _userRelicModel;
};

} // namespace Morvane::Template
