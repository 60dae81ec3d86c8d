#pragma once

#include "game/tables/enums/EProfileType.h"
#include "game/tables/enums/ERewardType.h"

#include <memory>
#include <string>

namespace Morvane::Template {

class SpecData_CommanderSkin;
class SpecData_CurrencyDef;
class SpecData_HeroDef;
class SpecData_HeroSkin;
class SpecData_IdleRelic;
class SpecData_InGameCurrencyDef;
class SpecData_ItemDef;
class SpecData_Relic;
class SpecData_RewardDef;
class SpecData_Spell;
class SpecData_StatType;
class SpecData_UserProfile;

/// Maps any reward index to the icon, frame, name and description keys by which screens draw it, through the table
/// of its kind. An index whose row is missing, or of no kind, has empty keys.
class RewardResourceKeyResolver {
public:
    struct Tables {
        std::shared_ptr<SpecData_RewardDef> reward;
        std::shared_ptr<SpecData_ItemDef> item;
        std::shared_ptr<SpecData_InGameCurrencyDef> inGameCurrency;
        std::shared_ptr<SpecData_CurrencyDef> currency;
        std::shared_ptr<SpecData_Spell> spell;
        std::shared_ptr<SpecData_HeroDef> hero;
        std::shared_ptr<SpecData_Relic> relic;
        std::shared_ptr<SpecData_IdleRelic> idleRelic;
        std::shared_ptr<SpecData_UserProfile> profile;
        std::shared_ptr<SpecData_CommanderSkin> commanderSkin;
        std::shared_ptr<SpecData_HeroSkin> heroSkin;
        std::shared_ptr<SpecData_StatType> statType;
    };

    RewardResourceKeyResolver() = default;
    explicit RewardResourceKeyResolver(Tables tables);

    ERewardType GetRewardType(int index) const;
    std::string GetIconKey(int index) const;
    /// "ui_frame_item" for every index.
    std::string GetFrameKey(int index) const;
    std::string GetNameKey(int index) const;
    std::string GetDescKey(int index) const;
    /// The profile row's type for a profile index, otherwise None.
    EProfileType GetProfileType(int index) const;

private:
    enum class Key { Icon, Name, Desc };
    std::string Lookup(int index, Key key) const;

    Tables _tables;
};

} // namespace Morvane::Template
