#pragma once

#include "game/ui/toolkit/reddot/conditions/RedDotData_SkinNoticeBase.h"

namespace Morvane::Template {

class CommanderSkinNoticeEvaluator;
class UserCommanderSkinModel;

/// Lit while a shown captain skin the player owns is new or can be upgraded.
class RedDotData_SkinNew final
    : public RedDotData_SkinNoticeBase<UserCommanderSkinModel, CommanderSkinNoticeEvaluator> {
public:
    FIELDS(RedDotData_SkinNew)

protected:
    Engine::Ref<UserCommanderSkinModel> SkinModelOf(UserDataManager& data) override;
    std::unique_ptr<CommanderSkinNoticeEvaluator> MakeEvaluator() override;
    std::span<const SkinEvent> SkinEvents() const override;
};

} // namespace Morvane::Template
