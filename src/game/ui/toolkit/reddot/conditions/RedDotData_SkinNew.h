#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

#include <memory>

namespace Morvane::Template {

class CommanderSkinNoticeEvaluator;
class UserCommanderSkinModel;

/// Lit while a shown captain skin the player owns is new or can be upgraded.
class RedDotData_SkinNew final : public RedDotData_Base {
public:
    FIELDS(RedDotData_SkinNew)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleSkinChanged(const int& skinIdx);

    Engine::Ref<UserCommanderSkinModel> _skinModel;
    std::unique_ptr<CommanderSkinNoticeEvaluator> _noticeEvaluator;
};

} // namespace Morvane::Template
