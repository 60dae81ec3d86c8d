#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

#include <memory>

namespace Morvane::Template {

class HeroSkinNoticeEvaluator;
class UserHeroSkinModel;

/// Lit while a hero skin the player owns is marked new.
class RedDotData_HeroSkinNew final : public RedDotData_Base {
public:
    FIELDS(RedDotData_HeroSkinNew)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleSkinChanged(const int& skinIdx);

    Engine::Ref<UserHeroSkinModel> _skinModel;
    std::unique_ptr<HeroSkinNoticeEvaluator> _noticeEvaluator;
};

} // namespace Morvane::Template
