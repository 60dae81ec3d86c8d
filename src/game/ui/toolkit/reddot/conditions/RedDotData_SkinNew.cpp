/*
 * Supplies the three captain-skin parts that the shared skin base puts together: the model, the
 * evaluator over it and the events to listen to. The base asks for them in that order when the
 * node subscribes, and then leaves the answer to the evaluator.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_SkinNew.h"

#include "game/player/UserDataManager.h"
#include "game/player/hero/CommanderSkinNoticeEvaluator.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"
#include "game/tables/skin/SpecData_CommanderSkinUpgrade.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

#include <array>

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_SkinNew);

Engine::Ref<UserCommanderSkinModel> RedDotData_SkinNew::SkinModelOf(UserDataManager& data)
{
    return data.UserCommanderSkinModel();
}

// Needs `_skinModel` to be set already, which the base does just before this call. Without a spec
// manager the evaluator is still built, with null tables.
std::unique_ptr<CommanderSkinNoticeEvaluator> RedDotData_SkinNew::MakeEvaluator()
{
    const auto manager = specManager();
    return std::make_unique<CommanderSkinNoticeEvaluator>(_skinModel,
        manager ? manager->GetSpecData<SpecData_CommanderSkin>() : nullptr,
        manager ? manager->GetSpecData<SpecData_CommanderSkinUpgrade>() : nullptr);
}

std::span<const RedDotData_SkinNew::SkinEvent> RedDotData_SkinNew::SkinEvents() const
{
    // New or upgradable: a new card or level can make a skin upgradable or take that away.
    static constexpr std::array<SkinEvent, 4> events {
        &UserCommanderSkinModel::OnSkinObtained,
        &UserCommanderSkinModel::OnSkinNewMarkChanged,
        &UserCommanderSkinModel::OnSkinCardCountChanged,
        &UserCommanderSkinModel::OnSkinLevelChanged,
    };
    // The span only points at the array, which must therefore be static to outlive this call.
    return events;
}

} // namespace Morvane::Template
