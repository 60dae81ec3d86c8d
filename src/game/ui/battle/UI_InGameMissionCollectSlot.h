#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/battle/UI_InGameMissionSlotBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Morvane::Template {

class SpecData_Spell;
class SpecData_SpellInfo;
class UI_InGameMissionCollectSlotView;

/// A collect mission of the mission popup: the spells to own, each checked while owned, live until the mission is
/// cleared; a cleared one shows every mark and no longer changes.
class UI_InGameMissionCollectSlot final : public UI_InGameMissionSlotBase {
public:
    FIELDS(UI_InGameMissionCollectSlot, _view)

    void Setup(int missionIndex, int rewardIndex, int rewardAmount, const std::string& missionNameKey) override;
    void Refresh() override;

private:
    Engine::Ref<UI_InGameMissionCollectSlotView> _view;
    std::shared_ptr<SpecData_Spell> _specSpell;
    std::shared_ptr<SpecData_SpellInfo> _specSpellInfo;
};

} // namespace Morvane::Template
