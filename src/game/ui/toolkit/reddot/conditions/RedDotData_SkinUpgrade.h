#pragma once

#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class UserCommanderSkinModel;

/// Lit while a shown captain skin the player owns has the cards for its next level.
class RedDotData_SkinUpgrade final : public RedDotData_Base {
public:
    FIELDS(RedDotData_SkinUpgrade)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleSkinChanged(const int& skinIdx);

    Engine::Ref<UserCommanderSkinModel> _skinModel;
};

} // namespace Morvane::Template
