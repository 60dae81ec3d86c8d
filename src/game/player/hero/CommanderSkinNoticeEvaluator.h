#pragma once

#include "engine/base/Ref.h"

#include <memory>

namespace Morvane::Template {

class SpecData_CommanderSkin;
class SpecData_CommanderSkinUpgrade;
class UserCommanderSkinModel;

/// Answers the red dots of the captain skin screens: a shown skin that is new, or that has the cards for its next
/// level.
class CommanderSkinNoticeEvaluator {
public:
    CommanderSkinNoticeEvaluator(Engine::Ref<UserCommanderSkinModel> skinModel,
        std::shared_ptr<SpecData_CommanderSkin> specSkin, std::shared_ptr<SpecData_CommanderSkinUpgrade> specUpgrade);

    bool IsNotice(int skinIdx) const;
    /// Owned, shown, above level 0 and below its row's maximum, with at least the cards the level needs.
    bool CanUpgrade(int skinIdx) const;
    bool HasAnyNotice() const;

private:
    Engine::Ref<UserCommanderSkinModel> _skinModel;
    std::shared_ptr<SpecData_CommanderSkin> _specSkin;
    std::shared_ptr<SpecData_CommanderSkinUpgrade> _specUpgrade;
};

} // namespace Morvane::Template
