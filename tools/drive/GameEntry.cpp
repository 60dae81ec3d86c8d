#include "drive/GameEntry.h"

#include "drive/Autoplay.h"
#include "drive/Driver.h"
#include "engine/base/DateTime.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/device/DataFolder.h"
#include "engine/device/NetworkStatus.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/backend/Cavrix.h"
#include "game/backend/account/ServerMy.h"
#include "game/backend/api/CX.h"
#include "game/battle/bots/BotBrainController.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/bots/config/BotDifficulty.h"
#include "game/battle/bots/decisions/IBotDecision.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/dungeon/DungeonEntryRecord.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/PopupOpenOnTouch.h"
#include "game/battle/rules/map/TypeSwapOnTouch.h"
#include "game/battle/rules/match/DungeonMatchSession.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/pvp/PvpBattleTargetMarker.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/LoginLanguagePrefs.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/StageEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/localize/LocalizationDictionary.h"
#include "game/core/localize/LocalizationService.h"
#include "game/core/localize/LocalizationSetting.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/matchmaking/BotMatchingService.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/player/UserBase.h"
#include "game/player/UserDataManager.h"
#include "game/player/UserDataServerSync.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/lobby/UserContentUnlockModel.h"
#include "game/player/lobby/UserDungeonRecordModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserInGameMatchProgressBackup.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/models/UserInGameRecordModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/player/spell/UserSpellModel.h"
#include "game/player/spell/UserTraitModel.h"
#include "game/scenes/SceneLoadManager.h"
#include "game/scenes/ServiceInitializer.h"
#include "game/services/IRewardService.h"
#include "game/services/content/ContentManager.h"
#include "game/services/traits/ITraitService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataService.h"
#include "game/tables/dungeon/SpecData_Dungeon.h"
#include "game/tables/dungeon/SpecData_DungeonStageReward.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_HeroUpgrade.h"
#include "game/tables/lobby/SpecData_OutGamePlayerLevel.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/skin/SpecData_HeroSkin.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/spell/SpecData_SpellUpgrade.h"
#include "game/tables/stat/SpecData_Relic.h"
#include "game/tables/stat/SpecData_RelicGroup.h"
#include "game/tables/stat/SpecData_RelicLevel.h"
#include "game/tables/stat/SpecData_TraitDrawCost.h"
#include "game/tables/stat/SpecData_TraitSlot.h"
#include "game/tables/stat/SpecData_TraitSlotUpgade.h"
#include "game/tutorial/TutorialMatchSession.h"
#include "game/ui/lobby/idle/IdleEntryLauncher.h"
#include "game/ui/lobby/menu/UI_LobbyMenuManager.h"
#include "game/ui/lobby/menu/UI_LobbyPage_Base.h"
#include "game/ui/lobby/profile/LobbyPlayerLevelHandler.h"
#include "game/ui/toolkit/popup/PopupBase.h"
#include "game/ui/toolkit/popup/PopupManager.h"
#include "game/ui/toolkit/toast/ToastBase.h"
#include "game/ui/toolkit/toast/ToastManager.h"
#include "game/ui/toolkit/toast/UI_LevelUpToastController.h"
#include "lockstep/Frame.h"
#include "lockstep/OnlineRunner.h"
#include "platform/DesktopServices.h"
#include "platform/ads/DesktopRewardedAds.h"
#include "platform/keyboard/DesktopOnScreenKeyboard.h"
#include "platform/store/DesktopStore.h"
#include "relay/RelayClient.h"
#include "server/backend/Database.h"
#include "server/backend/LocalServer.h"
#include "server/backend/ServerClock.h"
#include "server/relay/RelayServer.h"
#include "simulation/commands/WaveJumpCommand.h"
#include "simulation/state/MatchGlobals.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Tools {
namespace {

/// How long `open game` waits for the base scene, in game seconds.
constexpr double OpenSeconds = 10;
/// How long `battle` waits for the battle scene, in game seconds.
constexpr double BattleSeconds = 20;
/// How long a giving step waits for its upload, in game seconds.
constexpr double SaveSeconds = 30;
/// How long, in the machine's time, a frame waits for the drive's own relay and its clients to settle; they do within
/// a millisecond or two, and a link that ends meanwhile is let go at once.
constexpr double SettleSeconds = 1;

/// The server inside the drive when it is given none; it lives until the program ends.
std::unique_ptr<Backend::LocalServer>& LocalServerSlot()
{
    static std::unique_ptr<Backend::LocalServer> server;
    return server;
}

/// A component of the open scenes, looked for again only once the one found before is gone (its scene unloaded) or
/// off: the monkey asks after every input, and a walk over a battle's nodes each time would slow it down.
template <typename T> Engine::Ref<T> Lasting(Engine::Ref<T>& found)
{
    if (!found || !found->IsActiveAndEnabled())
        found = Engine::SceneManager::FindObjectOfType<T>();
    return found;
}

std::string StateStep(Driver& driver, const DriveStep& step)
{
    const Engine::Ref<Template::UserDataManager> manager
        = Template::GlobalServiceLocator::Instance().Get<Template::UserDataManager>();
    if (!manager)
        return "no player data yet";
    for (const auto& model : manager->GetModelList()) {
        if (model->ClassName() != step.words[0])
            continue;
        driver.Out() << model->ToString() << "\n";
        return {};
    }
    return "no player model called " + step.words[0];
}

/// A player who is given a hero skin and wears it: the skin comes as a reward, the way the skin shop, the gacha and
/// the passes hand it over, with its hero when the player has not bought that one yet; then the skin is worn, as the
/// skin screen's equip button does.
std::string SkinStep(Driver&, const DriveStep& step)
{
    int skinIdx = 0;
    try {
        size_t used = 0;
        skinIdx = std::stoi(step.words[0], &used);
        if (used != step.words[0].size())
            skinIdx = 0;
    } catch (const std::exception&) {
    }
    const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
    const auto skins = tables ? tables->GetSpecData<Template::SpecData_HeroSkin>() : nullptr;
    const auto skin = skins ? skins->Get(skinIdx) : Template::SpecRow<Template::HeroSkinData>();
    if (!skin)
        return "no hero skin " + step.words[0];
    const auto data = Template::GlobalServiceLocator::Instance().Get<Template::UserDataManager>();
    const auto rewards = Template::GlobalServiceLocator::Instance().Get<Template::IRewardService>();
    if (!data || !rewards)
        return "no player data yet";
    const auto worn = data->UserHeroSkinModel();
    rewards->Clear();
    if (!data->UserHeroModel()->IsPurchasedHero(skin->HeroIdx))
        rewards->AddReward(skin->HeroIdx, 1);
    if (!worn->IsOwned(skinIdx))
        rewards->AddReward(skinIdx, 1);
    rewards->SaveRewardData("HeroSkinGift_" + std::to_string(skinIdx), __FILE__);
    // Granted now and shown nowhere, as the game's own set-up grants are: left in the reward cache, the gift would
    // come up as a reward toast in whatever scene loads next, the next battle's among them.
    rewards->Clear();
    if (!worn->TryEquip(skinIdx))
        return "hero skin " + step.words[0] + " was not granted";
    return {};
}

/// A grown account: the player is given heroes as rewards, the way the hero shop, the gacha and the passes hand them
/// over, so that the battle's hero menu offers them. `all` names every base hero.
std::string HeroStep(Driver&, const DriveStep& step)
{
    const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
    const auto heroes = tables ? tables->GetSpecData<Template::SpecData_HeroDef>() : nullptr;
    const auto data = Template::GlobalServiceLocator::Instance().Get<Template::UserDataManager>();
    const auto rewards = Template::GlobalServiceLocator::Instance().Get<Template::IRewardService>();
    if (!heroes || !data || !rewards)
        return "no player data yet";
    std::vector<int> given;
    for (const std::string& word : step.words) {
        if (word == "all") {
            for (const Template::HeroDefData& hero : heroes->datas)
                if (hero.ParentIdx == 0)
                    given.push_back(hero.HeroIdx);
            continue;
        }
        int heroIdx = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), heroIdx);
        const auto hero = error == std::errc() && end == word.data() + word.size()
            ? heroes->GetHeroData(heroIdx)
            : Template::SpecRow<Template::HeroDefData>();
        if (!hero || hero->ParentIdx != 0)
            return "no base hero " + word;
        given.push_back(heroIdx);
    }
    const auto owned = data->UserHeroModel();
    rewards->Clear();
    for (const int heroIdx : given)
        if (!owned->IsPurchasedHero(heroIdx))
            rewards->AddReward(heroIdx, 1);
    rewards->SaveRewardData("HeroGift", __FILE__);
    rewards->Clear();
    for (const int heroIdx : given)
        if (!owned->IsPurchasedHero(heroIdx))
            return "hero " + std::to_string(heroIdx) + " was not granted";
    return {};
}

/// A grown account's level: the player has reached LEVEL with the experience that matches pay, and so has played
/// them (a content that opens with a level waits for a player's first match). Each level on the way pays its rewards
/// as the lobby's level-up does, granted at once and shown nowhere. On the lobby the contents the level opens are
/// announced at once, as they are when a level-up toast brings the level.
std::string LevelStep(Driver&, const DriveStep& step)
{
    const std::optional<long> parsed = ParseCount(step.words[0]);
    if (!parsed || *parsed < 1 || *parsed > std::numeric_limits<int>::max())
        return "no account level " + step.words[0];
    const int level = static_cast<int>(*parsed);
    const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
    const auto levels = tables ? tables->GetSpecData<Template::SpecData_OutGamePlayerLevel>() : nullptr;
    const auto data = Template::GlobalServiceLocator::Instance().Get<Template::UserDataManager>();
    const auto rewards = Template::GlobalServiceLocator::Instance().Get<Template::IRewardService>();
    if (!levels || !data || !rewards)
        return "no player data yet";
    const auto info = data->UserInfoModel();
    if (level < info->Level())
        return "the account is at level " + std::to_string(info->Level()) + " already";
    if (const auto contents = data->UserContentUnlockModel(); contents->StageTryCount() < 1)
        contents->IncreaseStageTryCount();
    for (int reached = info->Level() + 1; reached <= level; ++reached) {
        info->SetLevel(reached);
        if (const auto row = levels->GetLevelData(reached))
            Template::UI_LevelUpToastController::GrantLevelRewards(*rewards, row->Reward_Idx, row->Reward_Amount);
    }
    return {};
}

/// `exp AMOUNT`: the account gains experience as a match's reward pays it, granted at once and shown nowhere; in the
/// lobby a level it completes comes up as the level-up notice, as after a match.
std::string ExpStep(Driver&, const DriveStep& step)
{
    const std::optional<long> parsed = ParseCount(step.words[0]);
    if (!parsed || *parsed < 1 || *parsed > std::numeric_limits<int>::max())
        return "not an amount of experience: " + step.words[0];
    const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
    const auto currencies = tables ? tables->GetSpecData<Template::SpecData_CurrencyDef>() : nullptr;
    const auto rewards = Template::GlobalServiceLocator::Instance().Get<Template::IRewardService>();
    if (!currencies || !rewards || !Template::GlobalServiceLocator::Instance().Get<Template::UserDataManager>())
        return "no player data yet";
    rewards->Clear();
    rewards->AddReward(currencies->ConvertType(Template::ECurrencyType::PlayerExp), *parsed);
    rewards->SaveRewardData("ExpGift", __FILE__);
    rewards->Clear();
    return {};
}

/// The currency ledger's label of one paid level, as the hero info's upgrade button writes it: "LevelUpHero|1001|3->4".
std::string LevelUpLabel(std::string_view kind, int index, int level)
{
    return "LevelUp" + std::string(kind) + "|" + std::to_string(index) + "|" + std::to_string(level) + "->"
        + std::to_string(level + 1);
}

/// A grown account's hero levels: the gold and hero stones that weeks of rewards pay come in as one reward, and every
/// owned hero is levelled to LEVEL the way the hero info's upgrade button does it, each level paid at its price.
std::string HeroLevelStep(Driver&, const DriveStep& step)
{
    const std::optional<long> parsed = ParseCount(step.words[0]);
    if (!parsed || *parsed < 1 || *parsed > std::numeric_limits<int>::max())
        return "not a hero level: " + step.words[0];
    const int target = static_cast<int>(*parsed);
    const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
    const auto heroes = tables ? tables->GetSpecData<Template::SpecData_HeroDef>() : nullptr;
    const auto upgrades = tables ? tables->GetSpecData<Template::SpecData_HeroUpgrade>() : nullptr;
    const auto currencies = tables ? tables->GetSpecData<Template::SpecData_CurrencyDef>() : nullptr;
    const auto data = Template::GlobalServiceLocator::Instance().Get<Template::UserDataManager>();
    const auto rewards = Template::GlobalServiceLocator::Instance().Get<Template::IRewardService>();
    if (!heroes || !upgrades || !currencies || !data || !rewards)
        return "no player data yet";
    const int gold = currencies->ConvertType(Template::ECurrencyType::Gold);
    const int heroStone = currencies->ConvertType(Template::ECurrencyType::HeroStone);
    const auto owned = data->UserHeroModel();
    std::vector<int> levelled;
    int64_t needGold = 0, needStones = 0;
    for (const Template::HeroDefData& hero : heroes->datas) {
        if (hero.ParentIdx != 0 || !owned->IsPurchasedHero(hero.HeroIdx))
            continue;
        levelled.push_back(hero.HeroIdx);
        for (int level = owned->GetHeroLevel(hero.HeroIdx); level < target && !upgrades->IsMaxLevel(level); ++level) {
            needGold += upgrades->GetUpgradeData(level)->CostGold;
            needStones += upgrades->GetUpgradeData(level)->HeroStone;
        }
    }
    if (levelled.empty())
        return "no hero owned (hero HERO...|all)";
    rewards->Clear();
    rewards->AddReward(gold, needGold);
    rewards->AddReward(heroStone, needStones);
    rewards->SaveRewardData("HeroLevelGift", __FILE__);
    rewards->Clear();
    const auto currency = data->UserCurrencyModel();
    for (const int heroIdx : levelled)
        for (int level = owned->GetHeroLevel(heroIdx); level < target && !upgrades->IsMaxLevel(level); ++level) {
            const auto price = upgrades->GetUpgradeData(level);
            if (currency->GetCurrencyAmount(gold) < price->CostGold
                || currency->GetCurrencyAmount(heroStone) < price->HeroStone)
                return "the gold or hero stones for hero " + std::to_string(heroIdx) + " level "
                    + std::to_string(level + 1) + " did not arrive";
            const std::string label = LevelUpLabel("Hero", heroIdx, level);
            currency->TryAddCurrencyAmount(gold, -price->CostGold, label, __FILE__);
            currency->TryAddCurrencyAmount(heroStone, -price->HeroStone, label, __FILE__);
            owned->AddHeroLevel(heroIdx, 1);
        }
    return {};
}

/// A LEVEL step's level: a whole number from 1 on.
std::optional<int> StepLevel(const DriveStep& step)
{
    const std::optional<long> parsed = ParseCount(step.words[0]);
    if (!parsed || *parsed < 1 || *parsed > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*parsed);
}

/// A grown account's spell levels: the gold and spell cards that weeks of rewards pay come in as one reward, and
/// every spell is levelled to LEVEL (or its grade's last level), each level paid at its price in gold and cards.
std::string SpellLevelStep(Driver&, const DriveStep& step)
{
    const std::optional<int> target = StepLevel(step);
    if (!target)
        return "not a spell level: " + step.words[0];
    const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
    const auto spells = tables ? tables->GetSpecData<Template::SpecData_Spell>() : nullptr;
    const auto upgrades = tables ? tables->GetSpecData<Template::SpecData_SpellUpgrade>() : nullptr;
    const auto currencies = tables ? tables->GetSpecData<Template::SpecData_CurrencyDef>() : nullptr;
    const auto data = Template::GlobalServiceLocator::Instance().Get<Template::UserDataManager>();
    const auto rewards = Template::GlobalServiceLocator::Instance().Get<Template::IRewardService>();
    if (!spells || !upgrades || !currencies || !data || !rewards)
        return "no player data yet";
    const int gold = currencies->ConvertType(Template::ECurrencyType::Gold);
    const auto owned = data->UserSpellModel();
    // The level a spell ends at, and each of its steps' price, walked the same way for the gift and the spending.
    const auto steps = [&](const Template::SpellData& spell, auto&& visit) {
        const int last = std::min(*target, upgrades->GetMaxLevel(spell.SpellGrade));
        for (int level = owned->GetSpellLevel(spell.SpellIndex); level < last; ++level)
            if (const auto price = upgrades->GetUpgradeData(spell.SpellGrade, level))
                visit(level, *price);
    };
    int64_t needGold = 0;
    rewards->Clear();
    for (const Template::SpellData& spell : spells->datas) {
        int64_t cards = 0;
        steps(spell, [&](int, const Template::SpellUpgradeData& price) {
            needGold += price.CostGold;
            cards += price.CostMastery;
        });
        if (cards > 0)
            rewards->AddReward(spell.SpellIndex, cards);
    }
    rewards->AddReward(gold, needGold);
    rewards->SaveRewardData("SpellLevelGift", __FILE__);
    rewards->Clear();
    const auto currency = data->UserCurrencyModel();
    for (const Template::SpellData& spell : spells->datas) {
        std::string failure;
        steps(spell, [&](int level, const Template::SpellUpgradeData& price) {
            if (!failure.empty())
                return;
            if (currency->GetCurrencyAmount(gold) < price.CostGold
                || owned->GetCardCount(spell.SpellIndex) < price.CostMastery) {
                failure = "the gold or cards for spell " + std::to_string(spell.SpellIndex) + " level "
                    + std::to_string(level + 1) + " did not arrive";
                return;
            }
            const std::string label = LevelUpLabel("Spell", spell.SpellIndex, level);
            currency->TryAddCurrencyAmount(gold, -price.CostGold, label, __FILE__);
            owned->AddCardCount(spell.SpellIndex, -price.CostMastery);
            owned->AddSpellLevel(spell.SpellIndex, 1);
        });
        if (!failure.empty())
            return failure;
    }
    return {};
}

/// A grown account's relics: every battle relic comes as a reward with the relic cards and gold that its levels
/// want, each relic that leads a group none, and each is levelled to LEVEL (a leader to its lowest member's level,
/// as the relic screen allows), each level paid at its price.
std::string RelicLevelStep(Driver&, const DriveStep& step)
{
    const std::optional<int> target = StepLevel(step);
    if (!target)
        return "not a relic level: " + step.words[0];
    const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
    const auto relics = tables ? tables->GetSpecData<Template::SpecData_Relic>() : nullptr;
    const auto groups = tables ? tables->GetSpecData<Template::SpecData_RelicGroup>() : nullptr;
    const auto levels = tables ? tables->GetSpecData<Template::SpecData_RelicLevel>() : nullptr;
    const auto currencies = tables ? tables->GetSpecData<Template::SpecData_CurrencyDef>() : nullptr;
    const auto data = Template::GlobalServiceLocator::Instance().Get<Template::UserDataManager>();
    const auto rewards = Template::GlobalServiceLocator::Instance().Get<Template::IRewardService>();
    if (!relics || !groups || !levels || !currencies || !data || !rewards)
        return "no player data yet";
    const int gold = currencies->ConvertType(Template::ECurrencyType::Gold);
    const auto owned = data->UserRelicModel();
    // A reward of a relic not owned yet owns it at level 1 besides its cards: the levels above are bought.
    const auto isLeader = [&](int relicIdx) { return static_cast<bool>(groups->GetByLeaderIdx(relicIdx)); };
    const auto startLevel = [&](int relicIdx) { return std::max(1, owned->PeekLevel(relicIdx)); };
    int64_t needGold = 0;
    rewards->Clear();
    for (const Template::RelicData& relic : relics->datas) {
        int64_t cards = 0;
        for (int level = startLevel(relic.RelicIdx); level < *target && !levels->IsMaxLevel(level); ++level) {
            const auto price = levels->GetDataByLevel(level);
            needGold += isLeader(relic.RelicIdx) ? price->LeaderNeedGold : price->NeedGold;
            cards += isLeader(relic.RelicIdx) ? 0 : price->NeedExp;
        }
        if (cards > 0 || owned->PeekLevel(relic.RelicIdx) == 0)
            rewards->AddReward(relic.RelicIdx, std::max<int64_t>(cards, 1));
    }
    rewards->AddReward(gold, needGold);
    rewards->SaveRewardData("RelicLevelGift", __FILE__);
    rewards->Clear();
    const auto currency = data->UserCurrencyModel();
    // The members first: a leader rises only to its group's lowest member.
    for (const bool leaders : { false, true })
        for (const Template::RelicData& relic : relics->datas) {
            if (isLeader(relic.RelicIdx) != leaders)
                continue;
            int last = *target;
            if (const auto group = groups->GetByLeaderIdx(relic.RelicIdx))
                for (const int member : group->MembersIdx)
                    last = std::min(last, owned->PeekLevel(member));
            for (int level = owned->PeekLevel(relic.RelicIdx); level < last && !levels->IsMaxLevel(level); ++level) {
                const auto price = levels->GetDataByLevel(level);
                const int cost = leaders ? price->LeaderNeedGold : price->NeedGold;
                const int cards = leaders ? 0 : price->NeedExp;
                if (currency->GetCurrencyAmount(gold) < cost || owned->GetCardCount(relic.RelicIdx) < cards)
                    return "the gold or cards for relic " + std::to_string(relic.RelicIdx) + " level "
                        + std::to_string(level + 1) + " did not arrive";
                const std::string label = LevelUpLabel("Relic", relic.RelicIdx, level);
                currency->TryAddCurrencyAmount(gold, -cost, label, __FILE__);
                owned->AddCardCount(relic.RelicIdx, -cards);
                owned->AddLevel(relic.RelicIdx, 1);
            }
            if (owned->PeekLevel(relic.RelicIdx) < std::min(last, *target) && !levels->IsMaxLevel(last - 1))
                return "relic " + std::to_string(relic.RelicIdx) + " did not reach level " + std::to_string(last);
        }
    return {};
}

/// A grown account's traits: every owned hero draws its open slots once, as the trait screen's normal draw does, and
/// raises each drawn slot to LEVEL through the slot upgrade, whose attempts fail now and then; every draw and every
/// attempt is paid at its price, with the draw tickets and upgrade currencies that weeks of rewards pay.
std::string TraitLevelStep(Driver&, const DriveStep& step)
{
    const std::optional<int> target = StepLevel(step);
    if (!target)
        return "not a trait slot level: " + step.words[0];
    const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
    const auto heroes = tables ? tables->GetSpecData<Template::SpecData_HeroDef>() : nullptr;
    const auto slots = tables ? tables->GetSpecData<Template::SpecData_TraitSlot>() : nullptr;
    const auto upgrades = tables ? tables->GetSpecData<Template::SpecData_TraitSlotUpgade>() : nullptr;
    const auto data = Template::GlobalServiceLocator::Instance().Get<Template::UserDataManager>();
    const auto rewards = Template::GlobalServiceLocator::Instance().Get<Template::IRewardService>();
    const auto traits = Template::GlobalServiceLocator::Instance().Get<Template::ITraitService>();
    if (!heroes || !slots || !upgrades || !data || !rewards || !traits)
        return "no player data yet";
    const auto owned = data->UserHeroModel();
    const auto slotModel = data->UserTraitModel();
    const auto give = [&](int index, int64_t amount, const char* label) {
        rewards->Clear();
        rewards->AddReward(index, amount);
        rewards->SaveRewardData(label, __FILE__);
        rewards->Clear();
    };
    // An attempt fails at most a few dozen times before its chance reaches 100 %.
    constexpr int AttemptsPerLevel = 64;
    bool anyHero = false;
    for (const Template::HeroDefData& hero : heroes->datas) {
        if (hero.ParentIdx != 0 || !owned->IsPurchasedHero(hero.HeroIdx))
            continue;
        anyHero = true;
        const auto cost = traits->GetDrawCost(hero.HeroIdx);
        if (!cost)
            return "no trait draw price for hero " + std::to_string(hero.HeroIdx);
        give(cost->NormalDrawCurrencyIndex, cost->NormalDrawCost, "TraitDrawGift");
        const Template::TraitDrawResult drawn = traits->TryDraw(hero.HeroIdx, Template::ETraitDrawType::Normal);
        if (!drawn.IsSuccess)
            return "hero " + std::to_string(hero.HeroIdx)
                + "'s trait draw failed: " + std::string(Engine::EnumName(drawn.FailReason).value_or("?"));
        for (int slot = 0; slot < slots->GetSlotCount(); ++slot) {
            if (!traits->IsSlotUnlocked(hero.HeroIdx, slot))
                continue;
            for (int attempt = 0;; ++attempt) {
                const std::optional<Template::UserTraitData> held = slotModel->GetSlot(hero.HeroIdx, slot);
                const int level = held ? held->_slotLevel : 0;
                if (level >= *target || level >= upgrades->GetMaxLevel())
                    break;
                const auto price = upgrades->GetData(level);
                if (!price || attempt >= AttemptsPerLevel * *target)
                    return "hero " + std::to_string(hero.HeroIdx) + "'s trait slot " + std::to_string(slot)
                        + " stopped at level " + std::to_string(level);
                for (size_t i = 0; i < price->UpgradeCurrencyIndex.size() && i < price->UpgradeCurrencyAmount.size();
                    ++i)
                    give(price->UpgradeCurrencyIndex[i], price->UpgradeCurrencyAmount[i], "TraitUpgradeGift");
                const Template::TraitUpgradeResult tried = traits->TryUpgrade(hero.HeroIdx, slot);
                if (!tried.IsSuccess)
                    return "hero " + std::to_string(hero.HeroIdx) + "'s trait slot " + std::to_string(slot)
                        + " upgrade failed: " + std::string(Engine::EnumName(tried.FailReason).value_or("?"));
            }
        }
    }
    if (!anyHero)
        return "no hero owned (hero HERO...|all)";
    return {};
}

/// Resets the battle settings but for the difficulty, as every match start of the lobby does before the battle scene
/// loads: what the match before left in them (its spells, its summon count, its upgrades) is not the next one's.
void ResetBattleSettings()
{
    if (const auto data = Template::GlobalServiceLocator::Instance().Get<Template::UserDataManager>())
        Template::ResetDataKeepingDifficulty(*data->UserInGameModel());
}

/// What the dungeon entry popup does on its enter button, for the first dungeon of the type: pays the fee, notes the
/// floor entered at, makes the next battle that dungeon's and resets the battle settings but for the difficulty.
std::string EnterDungeon(Template::EDungeonType type)
{
    const auto tables = Template::GlobalServiceLocator::Instance().Get<Template::ISpecDataService>();
    const auto dungeons = tables ? tables->GetSpecData<Template::SpecData_Dungeon>() : nullptr;
    const auto dungeon = dungeons ? dungeons->GetDungeonByType(type) : Template::SpecRow<Template::DungeonData>();
    const auto data = Template::GlobalServiceLocator::Instance().Get<Template::UserDataManager>();
    if (!dungeon || !data)
        return "no dungeon of that type, or no player data yet";
    const auto currency = data->UserCurrencyModel();
    if (!currency || !currency->EnoughCurrency(dungeon->EnterCurrencyIndex, dungeon->EnterCurrencyAmount))
        return "not enough of currency " + std::to_string(dungeon->EnterCurrencyIndex) + " to enter the dungeon";
    int maxStage = 0;
    if (const auto floors = tables->GetSpecData<Template::SpecData_DungeonStageReward>())
        for (const Template::DungeonStageRewardData& floor : floors->datas)
            maxStage = std::max(maxStage, floor.Stage);
    const int stage = data->UserDungeonRecordModel()->GetCurrentStage(dungeon->Idx, maxStage);
    currency->TryAddCurrencyAmount(dungeon->EnterCurrencyIndex, -dungeon->EnterCurrencyAmount,
        "EnterDungeon_" + std::to_string(dungeon->Idx) + "_" + std::to_string(stage), __FILE__);
    Template::DungeonEntryRecord::Record(dungeon->Idx, stage);
    Template::BotMatchSession::Clear();
    Template::PhotonMatchSession::Clear();
    Template::TutorialMatchSession::Clear();
    Template::PvpMatchSession::Clear();
    Template::IdleMatchSession::Clear();
    Template::DungeonMatchSession::SetActive(dungeon->Idx);
    ResetBattleSettings();
    return {};
}

/// Enters the idle tower through the game's own entry, as its lobby button does: the season is asked of the server
/// first, so that the tower it assigns is known when the board is laid out, and a season that is not open refuses.
std::string EnterIdle(Driver& driver)
{
    // One entry a step, as the lobby's button makes its own with each lobby: an entry made stays set once it entered.
    const Engine::Owned<Template::IdleEntryLauncher> launcher = Engine::New<Template::IdleEntryLauncher>();
    Engine::Task<> entry = launcher->EnterAsync({});
    if (!driver.RunUntil([&entry] { return entry.IsDone(); }, BattleSeconds))
        return "the idle season did not load";
    try {
        entry.Result();
    } catch (const std::exception& error) {
        return std::string("the idle entry failed: ") + error.what();
    }
    if (!Template::IdleMatchSession::IsActive())
        return "the idle season is not open";
    if (!driver.RunUntil([] { return Engine::SceneManager::IsLoaded("3_Game"); }, BattleSeconds))
        return "the battle scene did not load";
    return {};
}

/// A grown account's stage: the player has cleared the stage below the one named (the record that unlocks it in the
/// difficulty popup) and picks it there, so that the next battle plays it.
std::string DifficultyStep(Driver&, const DriveStep& step)
{
    static const std::map<std::string, Template::EDifficultyLevel> named { { "Normal",
                                                                               Template::EDifficultyLevel::Normal },
        { "Hard", Template::EDifficultyLevel::Hard }, { "Hell", Template::EDifficultyLevel::Hell } };
    const auto found = named.find(step.words[0]);
    if (found == named.end())
        return "no stage called " + step.words[0] + " (Normal, Hard, Hell)";
    const auto data = Template::GlobalServiceLocator::Instance().Get<Template::UserDataManager>();
    if (!data)
        return "no player data yet";
    const int difficulty = static_cast<int>(found->second);
    const auto record = data->UserInGameRecordModel();
    if (record->GetHighestStage() < difficulty - 1)
        record->SetHighestStage(difficulty - 1);
    data->UserInGameModel()->SetDifficulty(found->second);
    Template::LobbySelectedDifficultyStore::Save(difficulty);
    return {};
}

/// What a giving step changed, uploaded at once, as the periodic sync would have a few seconds later: a journey that
/// ends right after the step and starts the game again on the same data folder finds it there.
std::string UploadedNow(Driver& driver, std::string failure)
{
    if (!failure.empty())
        return failure;
    const auto data = Template::GlobalServiceLocator::Instance().Get<Template::UserDataManager>();
    const auto sync = data ? data->ServerSync() : Engine::Ref<Template::UserDataServerSync>();
    if (!sync)
        return "no server sync yet: the player has not logged in";
    const Engine::Task<bool> upload = sync->SendChangedAsync(true, false);
    if (!driver.RunUntil([&upload] { return upload.IsDone(); }, SaveSeconds))
        return "the upload of what the step gave did not end";
    // Offline the upload fails as the sync's would, and the sync sends it once the device is back online.
    if ((!upload.IsSucceeded() || !upload.Result())
        && Engine::NetworkStatus::Current() != Engine::Reachability::NotReachable)
        return "the backend did not take what the step gave";
    return {};
}

/// A step that gives the player something, saved before it ends.
template <std::string (*Give)(Driver&, const DriveStep&)> std::string Saved(Driver& driver, const DriveStep& step)
{
    return UploadedNow(driver, Give(driver, step));
}

/// A bot match as the lobby starts one, set up by the lobby's own bot matching: a persona of its collection near the
/// account level, with its name, picture, hero and spell levels, play type and looks, beside the behaviour profile of
/// the difficulty the step names or else the normal one. Unnamed it is the battle button's match, the scripted first
/// one for a player new to the stage; named it is the fallback of a random matching, never the first. The persona is
/// drawn with the step's own random, seeded by the level, so that a seeded match plays the same every time; a persona
/// named after the profile is the first that such a draw gives among those the lobby draws for the level, seeded
/// further on, so that each persona a player can meet can be met. The matching delay and the recording the lobby
/// waits for are left out.
std::string StartBotMatch(const DriveStep& step)
{
    const Engine::Ref<Template::BotMatchingService> service
        = Engine::SceneManager::FindObjectOfType<Template::BotMatchingService>(true);
    if (!service)
        return "the lobby is not open (open game)";
    const std::string named = step.words.size() > 1 ? step.words[1] : "Normal";
    const std::optional<Template::BotDifficulty> difficulty = Engine::ParseEnum<Template::BotDifficulty>(named);
    if (!difficulty)
        return "no bot profile called " + named + " (Easy, Normal, Hard)";
    const bool firstPlay = step.words.size() == 1 && Template::BotMatchingService::IsFirstPlayMatch();
    std::string persona;
    for (size_t word = 2; word < step.words.size(); ++word)
        persona += (word > 2 ? " " : "") + step.words[word];
    const auto level = static_cast<uint32_t>(Template::BotMatchingService::ResolveUserLevel());
    // Far more draws than the lobby has personas for a level: a name it never draws there is a mistake of the journey.
    constexpr uint32_t PersonaDraws = 64;
    for (uint32_t seed = level; seed < level + PersonaDraws; ++seed) {
        Engine::Random draw(seed);
        std::optional<Template::BotProfile> profile;
        if (std::string failure = service->SetUpBotMatch(*difficulty, firstPlay, profile, &draw); !failure.empty())
            return failure;
        if (persona.empty() || (profile && profile->Nickname == persona))
            return {};
    }
    service->ResetBotMatch();
    Template::BotMatchSession::Clear();
    return "the lobby draws no persona called " + persona + " for account level " + std::to_string(level);
}

/// Starts a battle of that kind from wherever the game stands, as a match start from the lobby would; a bot match
/// may name the partner's behaviour profile (Easy, Normal, Hard).
std::string BattleStep(Driver& driver, const DriveStep& step)
{
    const std::string& kind = step.words[0];
    if (kind == "bot") {
        if (std::string error = StartBotMatch(step); !error.empty())
            return error;
        ResetBattleSettings();
    } else if (kind == "tutorial")
        Template::TutorialMatchSession::SetActive();
    else if (kind == "dungeon") {
        if (std::string error = EnterDungeon(Template::EDungeonType::MageTowerRetake); !error.empty())
            return error;
    } else if (kind == "idle")
        return EnterIdle(driver);
    else
        return "no battle called " + kind + " (bot, tutorial, dungeon, idle)";
    const Engine::Ref<Template::EventHub> hub = Template::EventHub::Instance();
    const auto scenes = hub ? hub->GetEvent<Template::SceneEventChannel>() : nullptr;
    if (!scenes)
        return "the game is not open (open game)";
    scenes->RequestLoadSceneTransition("3_Game");
    // A bot match counts as the stage tried at the difficulty the player stands at, as the lobby's battle button
    // counts it: the contents that open with tries, the missions and the review prompt follow.
    if (kind == "bot")
        if (const auto stages = hub->GetEvent<Template::StageEventChannel>()) {
            const auto data = Template::GlobalServiceLocator::Instance().Get<Template::UserDataManager>();
            const auto inGame = data ? data->UserInGameModel() : Engine::Ref<Template::UserInGameModel>();
            stages->StageStart(inGame ? static_cast<int32_t>(inGame->Difficulty()) : 0);
        }
    if (!driver.RunUntil([] { return Engine::SceneManager::IsLoaded("3_Game"); }, BattleSeconds))
        return "the battle scene did not load";
    return {};
}

/// The first node that takes taps and has one of the names, in the order of the names.
Engine::Ref<Engine::Node> TappableNamed(std::initializer_list<std::string_view> names)
{
    const std::vector<Engine::Ref<Engine::Node>> tappable = Engine::UI::EventSystem::Tappable();
    for (const std::string_view name : names)
        for (const Engine::Ref<Engine::Node>& node : tappable)
            if (node->Name() == name)
                return node;
    return {};
}

/// Whether a sheet of the desktop's stand-ins stands over every screen (a purchase's, an ad's, the keyboard's): it is
/// no popup of the game's, and takes every tap under it.
bool DesktopSheetOpen()
{
    return Engine::SceneManager::FindObjectOfType<Platform::UI_DesktopPurchaseSheet>()
        || Engine::SceneManager::FindObjectOfType<Platform::UI_DesktopAdSheet>()
        || Engine::SceneManager::FindObjectOfType<Platform::UI_DesktopKeyboardSheet>();
}

/// Goes back to the lobby from wherever the game stands, the way a player does, so that the next `battle` starts
/// from there: in a battle, the result's quit (a duel's too), or the leave popup's exit, or the exit from watching a
/// duel whose lane fell, or the HUD's leave button, or a popup's close, or the reconnect popup's button, which starts
/// the game again; on the title, its start; in the lobby, the close of each popup open or still loading and of each
/// sheet over it (a purchase's, an ad's). An open keyboard, whose sheet takes every tap under it, is left with a touch
/// above it. A popup that closes by itself (a wait for the server) is waited for. The lobby is reached once the change
/// into it has ended, and the popups it opens as it ends are closed too. The idle tower has no way out, and the step
/// fails there.
std::string LobbyStep(Driver& driver, const DriveStep& step)
{
    const auto seconds = StepSeconds(step, 0, 120);
    if (!seconds)
        return "not a number of seconds: " + step.words[0];
    const double limit = *seconds;
    const auto inLobby = [] {
        if (!Engine::SceneManager::IsLoaded("2_Lobby") || Engine::SceneManager::IsLoaded("3_Game"))
            return false;
        // The battle is unloaded a frame before the change into the lobby completes, and the popups that come up
        // by themselves (the duel page after a duel, an offer) open only then.
        const Engine::Ref<Template::SceneLoadManager> scenes
            = Engine::SceneManager::FindObjectOfType<Template::SceneLoadManager>(true);
        if (scenes && scenes->IsLoadingSequence())
            return false;
        const Engine::Ref<Template::EventHub> hub = Template::EventHub::Instance();
        const auto popups = hub ? hub->GetEvent<Template::PopupEventChannel>() : nullptr;
        return !(popups && popups->HasActivePopup()) && !DesktopSheetOpen();
    };
    const double start = Engine::Time::UnscaledTime();
    while (!inLobby()) {
        if (Engine::Time::UnscaledTime() - start > limit)
            return "the game did not go back to the lobby in " + std::to_string(int(limit)) + " s";
        const Engine::Ref<Engine::Node> next = Engine::SceneManager::IsLoaded("3_Game")
            ? TappableNamed({ "quitButton", "pvpQuitButton", "exitButton", "spectateExit", "closeButton", "leaveButton",
                  "keyboardDimmer", "confirmButton" })
            : Engine::SceneManager::IsLoaded("1_Title")
            ? TappableNamed({ "closeButton", "confirmButton", "startButton" })
            : TappableNamed({ "closeButton", "cancelButton", "confirmButton", "keyboardDimmer" });
        if (next)
            Engine::UI::EventSystem::Tap(*next);
        driver.RunFor(0.5);
    }
    return {};
}

std::string TemplateName(const Engine::Node& node);

/// Whether a popup is on its way: its template still loading, or the popup shown but its body still hidden behind a
/// reveal of its own (the package offer's moment before it shows) or still in its open tween. Taps then meet a
/// half-open popup: one that holds them on a clear panel, or whose buttons are not where they will stand.
bool PopupOnItsWay()
{
    const Engine::Ref<Template::EventHub> hub = Template::EventHub::Instance();
    const auto channel = hub ? hub->GetEvent<Template::PopupEventChannel>() : nullptr;
    bool stacked = false;
    for (const Engine::Ref<Template::PopupManager>& manager :
        Engine::SceneManager::FindObjectsOfType<Template::PopupManager>(true))
        for (const Engine::Ref<Template::PopupBase>& popup : manager->PopupStack()) {
            if (!popup)
                continue;
            stacked = true;
            const Engine::Ref<Engine::Node> body = popup->Body();
            if (popup->GetNode().IsActiveInHierarchy() && body
                && (!body->IsActiveInHierarchy() || Engine::TweenManager::TweensOf(*body) > 0))
                return true;
        }
    // The channel counts a popup whose template is still loading as active; it is on no manager's stack yet.
    if (!stacked && channel && channel->HasActivePopup())
        return true;
    return false;
}

/// The popups that stand open, oldest first, by their template's name ("Popup_ConditionalPackage").
std::vector<std::string> OpenPopups()
{
    std::vector<std::string> open;
    for (const Engine::Ref<Template::PopupManager>& manager :
        Engine::SceneManager::FindObjectsOfType<Template::PopupManager>(true))
        for (const Engine::Ref<Template::PopupBase>& popup : manager->PopupStack())
            if (popup && popup->GetNode().IsActiveInHierarchy())
                open.push_back(TemplateName(popup->GetNode()));
    return open;
}

/// Waits in the lobby until it has shown what it shows by itself on the way in: its notices, a level-up's toast among
/// them and a level that waits for its toast, then the contents they opened, announced one after another over a dim
/// that takes every tap, and a popup it opens by itself (an offer) until that popup has shown itself whole. A player
/// waits them out before the next tap. A popup left open is named in the drive's output ("settle: left open
/// Popup_ConditionalPackage"), so that a script's next tap meets either the lobby or that popup, never one half open.
std::string SettleStep(Driver& driver, const DriveStep& step)
{
    const auto seconds = StepSeconds(step, 0, 60);
    if (!seconds)
        return "not a number of seconds: " + step.words[0];
    if (!Engine::SceneManager::IsLoaded("2_Lobby") || Engine::SceneManager::IsLoaded("3_Game"))
        return "not in the lobby";
    const auto showing = [] {
        // The popups the lobby opens by itself on the way in (an offer) are asked for as its change into it ends.
        const Engine::Ref<Template::SceneLoadManager> scenes
            = Engine::SceneManager::FindObjectOfType<Template::SceneLoadManager>(true);
        if (scenes && scenes->IsLoadingSequence())
            return true;
        for (const Engine::Ref<Template::ToastManager>& manager :
            Engine::SceneManager::FindObjectsOfType<Template::ToastManager>(true))
            if (!manager->ActiveToasts().empty() || manager->QueuedCount() > 0)
                return true;
        for (const Engine::Ref<Template::LobbyPlayerLevelHandler>& levels :
            Engine::SceneManager::FindObjectsOfType<Template::LobbyPlayerLevelHandler>())
            if (levels->IsProcessingLevelUp() || levels->IsLevelUpToastPending())
                return true;
        for (const Engine::Ref<Template::ContentManager>& contents :
            Engine::SceneManager::FindObjectsOfType<Template::ContentManager>(true))
            if (contents->IsAnnouncing())
                return true;
        return PopupOnItsWay();
    };
    if (!driver.RunUntil([&] { return !showing(); }, *seconds)) {
        const std::vector<std::string> open = OpenPopups();
        return PopupOnItsWay()
            ? "a popup was still on its way after " + std::to_string(int(*seconds)) + " s"
                + (open.empty() ? std::string() : " (" + open.back() + ")")
            : "the lobby still showed its notices or unlocks after " + std::to_string(int(*seconds)) + " s";
    }
    for (const std::string& popup : OpenPopups())
        driver.Out() << "settle: left open " << popup << "\n";
    return {};
}

/// `toasts COUNT`: so many notices stand on screen or wait in a queue, the battle's banners among them, as the toast
/// managers of the open scenes hold them; a notice not drawn (hidden under another node) counts all the same.
std::string ToastsStep(Driver&, const DriveStep& step)
{
    const auto expected = ParseCount(step.words[0]);
    if (!expected)
        return "not a count: " + step.words[0];
    size_t shown = 0, queued = 0;
    for (const Engine::Ref<Template::ToastManager>& manager :
        Engine::SceneManager::FindObjectsOfType<Template::ToastManager>(true)) {
        shown += manager->ActiveToasts().size();
        queued += manager->QueuedCount();
    }
    if (shown + queued == size_t(*expected))
        return {};
    return std::to_string(shown) + " notice(s) shown and " + std::to_string(queued) + " queued, not " + step.words[0];
}

/// Counts the decisions one bot brain executes, and the longest time it went without one.
class BrainCounter final : public Engine::Object {
public:
    explicit BrainCounter(Engine::Ref<Template::BotBrainController> brain)
        : brain(std::move(brain))
        , lastTime(Engine::Time::ScaledTime())
    {
        this->brain->OnDecisionExecuted.Subscribe(this, &BrainCounter::Executed);
    }
    void Sample() { longestIdle = std::max(longestIdle, Engine::Time::ScaledTime() - lastTime); }

    Engine::Ref<Template::BotBrainController> brain;
    int executed = 0;
    double lastTime; // game seconds
    double longestIdle = 0;

private:
    void Executed(Template::IBotDecision* const&)
    {
        Sample();
        lastTime = Engine::Time::ScaledTime();
        ++executed;
    }
};

/// Lets the battle run until its result shows (at most the given game seconds) and reports the wave reached and,
/// for every bot, how many decisions it executed and the longest time it went without one.
std::string BotsStep(Driver& driver, const DriveStep& step)
{
    const auto seconds = StepSeconds(step, 0, 3600);
    if (!seconds)
        return "not a number of seconds: " + step.words[0];
    const double limit = *seconds;
    std::vector<Engine::Owned<BrainCounter>> counters;
    const auto watch = [&counters] {
        for (const Engine::Ref<Template::BotBrainController>& brain :
            Engine::SceneManager::FindObjectsOfType<Template::BotBrainController>()) {
            const bool known = std::any_of(
                counters.begin(), counters.end(), [&](const auto& counter) { return counter->brain == brain; });
            if (brain->IsActive() && !known)
                counters.push_back(Engine::New<BrainCounter>(brain));
        }
    };
    // Measured in unscaled time: the match's end pauses the game.
    const double start = Engine::Time::UnscaledTime();
    bool ended = false;
    int wave = 0;
    int life = 0;
    // A line a minute of game time, so that a run cut short still tells how far it came.
    double nextProgress = start + 60;
    while (!ended && Engine::Time::UnscaledTime() - start < limit) {
        watch();
        driver.RunFor(1);
        for (const auto& counter : counters) {
            counter->Sample();
            if (counter->brain && counter->brain->Context()) {
                wave = std::max(wave, counter->brain->Context()->Perception.CurrentWave());
                life = counter->brain->Context()->Perception.CurrentLife();
            }
        }
        if (Engine::Time::UnscaledTime() >= nextProgress) {
            nextProgress += 60;
            driver.Out() << "bots: " << int(Engine::Time::UnscaledTime() - start) << " s, wave " << wave << ", lives "
                         << life << std::endl;
        }
        ended = Template::GameResultHandler::IsEnded();
    }
    if (counters.empty())
        return "no bot plays in this battle";
    driver.Out() << "bots: wave " << wave << (ended ? ", result shown" : ", still running");
    for (const auto& counter : counters)
        driver.Out() << "; slot " << (counter->brain ? counter->brain->Context()->PlayerIndex : -1) << " executed "
                     << counter->executed << " longest idle " << int(counter->longestIdle) << " s";
    driver.Out() << "\n";
    return {};
}

/// How a battle goes on, for the monkey's stuck check: the match's own time while it is played, the same text once it
/// is over until the game leaves it, nothing outside a battle or while its game speed is 0 (paused on purpose).
std::string BattleProgress()
{
    const Lockstep::Frame* frame = Template::QuantumViewFrame::Verified();
    if (!frame)
        return {};
    const MatchGlobals& g = Globals(*frame);
    if (g.IsMatchEnded != 0 || Template::GameResultHandler::IsEnded())
        return "the battle stayed over at wave " + std::to_string(g.CurrentWave) + " and the game never left it";
    if (g.GameSpeed <= Lockstep::Fixed::Zero())
        return {};
    return "the battle stood still at wave " + std::to_string(g.CurrentWave) + ", "
        + std::to_string(g.MatchElapsed.FloorToInt()) + " s into its match";
}

/// `desync`: this game's match goes its own way in an online match, as a faulty client's does: its first player's
/// coins change behind the simulation's back. The next verified checksum differs from every partner's.
std::string DesyncStep(Driver& driver, const DriveStep&)
{
    auto* runner = dynamic_cast<Lockstep::OnlineRunner*>(Template::QuantumViewFrame::RunningGame());
    if (!runner || !runner->IsRunning() || !runner->Verified())
        return "no online match runs";
    // The runner shows its frame to the views only; a fault is the one writer it has no say over.
    Globals(const_cast<Lockstep::Frame&>(*runner->Verified())).PlayerCoin0 += Lockstep::Fixed::FromInt(1);
    driver.Frame();
    return {};
}

/// `wave N`: the match jumps to wave N, as the debug options' wave jump sends it, a command of the player's: the
/// wave's enemies come at once and its time starts. The board stays as it was.
std::string WaveStep(Driver& driver, const DriveStep& step)
{
    const auto target = ParseCount(step.words[0]);
    if (!target || *target < 1 || *target > std::numeric_limits<int32_t>::max())
        return "not a wave: " + step.words[0];
    Lockstep::Runner* game = Template::QuantumViewFrame::RunningGame();
    if (!game || !Template::LocalPlayerSlotResolver::IsResolved())
        return "no battle is running (battle bot)";
    WaveJumpCommand jump;
    jump.TargetWave = int32_t(*target);
    if (game->Send(Template::LocalPlayerSlotResolver::UserSlot(), jump) != Lockstep::SendResult::Sent)
        return "the match did not take the jump";
    driver.Frame();
    return {};
}

/// `server ban|maintenance on|off`: the drive's own server changes what it answers, as its operator would: it
/// suspends the player's account, or starts or ends its maintenance. The game learns of it at its next call.
std::string ServerStep(Driver&, const DriveStep& step)
{
    if (!LocalServerSlot())
        return "the game plays on a server of its own (--server), not the drive's";
    const std::vector<std::string>& words = step.words;
    if (words == std::vector<std::string> { "ban" }) {
        const std::string& gamerId = Template::ServerMy::Info().GamerId;
        if (gamerId.empty())
            return "no player has signed in yet";
        Backend::Database database(Engine::DataFolder::Current().Path() / "server" / "backend.sqlite");
        int changed = 0;
        database.Run([&] {
            Backend::Database::Transaction transaction(database);
            changed = database.Execute("UPDATE accounts SET is_banned = 1 WHERE gamer_id = ?", { gamerId });
            transaction.Commit();
        });
        return changed == 1 ? std::string() : "the server has no account " + gamerId;
    }
    if (words.size() == 2 && words[0] == "maintenance" && (words[1] == "on" || words[1] == "off")) {
        LocalServerSlot()->SetMaintenance(words[1] == "on");
        return {};
    }
    return "server takes ban, or maintenance on|off";
}

/// `session-check`: the game asks its server whether its session still holds, as idle play does every ten minutes;
/// the answer goes where every answer goes (a suspension or maintenance shows its popup).
std::string SessionCheckStep(Driver& driver, const DriveStep&)
{
    const auto check = CX::Account::SessionCheck();
    if (!driver.RunUntil([&check] { return check.IsDone(); }, SaveSeconds))
        return "the server did not answer the session check";
    return {};
}

/// `autoplay [SECONDS] [only fire|water|lightning] [no heroes]`.
std::string AutoplayStep(Driver& driver, const DriveStep& step)
{
    std::vector<std::string> words = step.words;
    const bool fieldHeroes = !(words.size() >= 2 && words[words.size() - 2] == "no" && words.back() == "heroes");
    if (!fieldHeroes)
        words.resize(words.size() - 2);
    Template::ESpellElement only = Template::ESpellElement::None;
    if (words.size() >= 2 && words[words.size() - 2] == "only") {
        static const std::map<std::string, Template::ESpellElement> named { { "fire", Template::ESpellElement::Fire },
            { "water", Template::ESpellElement::Water }, { "lightning", Template::ESpellElement::Lightning } };
        const auto found = named.find(words.back());
        if (found == named.end())
            return "no element called " + words.back() + " (fire, water, lightning)";
        only = found->second;
        words.resize(words.size() - 2);
    }
    if (words.size() > 1)
        return "autoplay takes SECONDS, only ELEMENT and no heroes, not " + step.rest;
    std::optional<double> seconds;
    if (!words.empty()) {
        try {
            size_t used = 0;
            seconds = std::stod(words[0], &used);
            if (used != words[0].size() || !(*seconds > 0))
                seconds.reset();
        } catch (const std::exception&) {
        }
        if (!seconds)
            return "not a number of seconds: " + words[0];
    }
    return Autoplay(driver, seconds, only, fieldHeroes);
}

/// Where each shown map object that a touch reaches through its `Target` component stands, in window pixels.
template <typename Target> void AddTouchTargets(const Engine::Camera& camera, std::vector<glm::vec2>& points)
{
    for (const Engine::Ref<Target>& target : Engine::SceneManager::FindObjectsOfType<Target>())
        if (target->GetNode().IsActiveInHierarchy()) {
            const glm::vec3 world = target->GetNode().Position();
            points.push_back(camera.WorldToScreen({ world.x, world.y }));
        }
}

/// Where the battle board's cells show, in window pixels, every player's: a touch there picks up a hero, opens a
/// partner's unit or an unlock; and where the map's own touch targets stand: the pentagram's gate, the mage tower's
/// owl, a duel's attack marks. None outside a battle.
std::vector<glm::vec2> BoardPoints()
{
    std::vector<glm::vec2> points;
    Template::SceneServiceLocator* locator = Template::SceneServiceLocator::Instance();
    const auto map = locator ? locator->Get<Template::IMapService>() : Engine::Ref<Template::IMapService>();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!map || !camera)
        return points;
    for (const Engine::Ref<Template::MapCell>& cell : map->Cells()) {
        const glm::vec3 view = cell->ViewPosition();
        points.push_back(camera->WorldToScreen({ view.x, view.y }));
    }
    AddTouchTargets<Template::PopupOpenOnTouch>(*camera, points);
    AddTouchTargets<Template::TypeSwapOnTouch>(*camera, points);
    AddTouchTargets<Template::PvpBattleTargetMarker>(*camera, points);
    return points;
}

/// How fast the game's time may go against the machine's: no faster while it awaits an answer of the relay's that has
/// a time-out (a connection to the relay, a room joined while matching), which a phone gives the seconds of that
/// time-out to come; at the pace the options give the matches of the drive's own relay while an online match starts
/// or runs (a battle played in a relay room, whose ticks keep to the game's time); 0 otherwise.
double RelayPace(const DriveOptions& options)
{
    if (Relay::RelayClient::AnyAwaitsAnswer())
        return 1;
    const Engine::Ref<Relay::RelayClient>& client = Template::PhotonMatchSession::Client();
    return client && client->CurrentRoom() && Engine::SceneManager::IsLoaded("3_Game") ? options.matchClockRate : 0;
}

/// The name of the template a node was made from, as "Popup_Setting" for "Popup_Setting(Clone)".
std::string TemplateName(const Engine::Node& node)
{
    constexpr std::string_view copy = "(Clone)";
    std::string name = node.Name();
    if (name.ends_with(copy))
        name.resize(name.size() - copy.size());
    return name;
}

/// What the player looks at, for the monkey's closing line: the topmost open popup, else the lobby's page; the name
/// of its template, as "Popup_Setting" or "Page_Shop".
std::string CurrentScreen()
{
    static Engine::Ref<Template::PopupManager> popups;
    static Engine::Ref<Template::UI_LobbyMenuManager> menu;
    const Engine::Node* shown = nullptr;
    if (const auto manager = Lasting(popups); manager && !manager->PopupStack().empty())
        if (const Engine::Ref<Template::PopupBase>& top = manager->PopupStack().back())
            shown = &top->GetNode();
    if (!shown)
        if (const auto lobby = Lasting(menu); lobby && lobby->CurrentPage())
            shown = &lobby->CurrentPage()->GetNode();
    return shown ? TemplateName(*shown) : std::string();
}

/// The notices on show, for the monkey's closing line, as "Toast_LevelUp".
std::vector<Driver::Notice> ShownNotices()
{
    static Engine::Ref<Template::ToastManager> toasts;
    std::vector<Driver::Notice> notices;
    if (const auto manager = Lasting(toasts))
        for (const Engine::Ref<Template::ToastBase>& toast : manager->ActiveToasts())
            if (toast)
                notices.push_back({ toast->NodeRef(), TemplateName(toast->GetNode()) });
    return notices;
}

/// The game's texts and tables served before the game is open; they live until the program ends.
struct ShownContent {
    Engine::Owned<Template::LocalizationSetting> setting;
    Engine::Owned<Template::LocalizationDictionary> dictionary;
    Engine::Owned<Template::LocalizationService> service;
    Engine::Owned<Template::SpecDataService> tables;
    std::filesystem::path content; // what they were read from, in which language
    std::string language;
};

} // namespace

void ShowGameContent(Driver& driver)
{
    static ShownContent shown;
    // The game's own stand while they live; a game that closed took them with it.
    auto& services = Template::GlobalServiceLocator::Instance();
    const auto texts = services.Get<Template::ILocalizationService>();
    if (Engine::SceneManager::IsLoaded("0_Base") && texts && texts.TryGet() != shown.service.Get())
        return;
    // Made again for other content or another language, or once what was made is gone (a test's teardown destroys
    // every object).
    const DriveOptions& options = driver.Options();
    const auto gone = [](const auto& made) { return !made || made->IsDestroyed(); };
    const bool fresh = gone(shown.setting) || gone(shown.dictionary) || gone(shown.service) || gone(shown.tables)
        || shown.content != options.content || shown.language != options.language;
    if (fresh) {
        shown.content = options.content;
        shown.language = options.language;
        shown.setting = Engine::New<Template::LocalizationSetting>();
        shown.setting->SetLanguage(
            Template::LoginLanguagePrefs::TryParseServerCode(options.language).value_or(Template::ELocalization::En));
        shown.dictionary
            = Engine::New<Template::LocalizationDictionary>(Engine::Ref<Template::LocalizationSetting>(shown.setting));
        shown.dictionary->LoadTextFolder(options.content / Template::LocalizationDictionary::ContentFolder);
        shown.dictionary->Enable();
        // The service puts the texts on `@key` labels and on every LocalizedText, as the game's own does.
        shown.service = Engine::New<Template::LocalizationService>(
            Engine::Ref<Template::LocalizationDictionary>(shown.dictionary),
            Engine::Ref<Template::LocalizationSetting>(shown.setting));
        shown.tables = Engine::New<Template::SpecDataService>(
            Template::SpecDataManager::LoadBuiltIn(options.content / "tables"));
    } else if (texts.TryGet() != shown.service.Get()) {
        // A game opened since put its own texts on the labels, and took them away as it closed: the service is made
        // again on the same dictionary, the old one going first, so that its leaving does not take the new one's.
        shown.service.Reset();
        shown.service = Engine::New<Template::LocalizationService>(
            Engine::Ref<Template::LocalizationDictionary>(shown.dictionary),
            Engine::Ref<Template::LocalizationSetting>(shown.setting));
    }
    services.Register<Template::ILocalizationService>(shown.service.Get());
    services.Register<Template::ISpecDataService>(shown.tables.Get());
}

std::string OpenGame(Driver& driver)
{
    if (Engine::SceneManager::IsLoaded("0_Base"))
        return "the game is open already";
    const DriveOptions& options = driver.Options();
    try {
        std::filesystem::path serverFile = options.serverFile;
        if (serverFile.empty()) {
            // A seeded drive's relay names its rooms from the seed: a duel's opponents follow the room's name.
            LocalServerSlot() = std::make_unique<Backend::LocalServer>(Engine::DataFolder::Current().Path() / "server",
                options.content, Backend::LocalRelayOptions { options.seed, !options.realTime });
            serverFile = LocalServerSlot()->ConnectionFile();
            // The server inside the drive counts from the moment asked for, or else from the start of the UTC day
            // the run began in, not from the machine's time: a run in the week's last hour, when the duel and idle
            // seasons close, finds them open as any other run does, and given a moment, a run finds the same seasons
            // and days at any hour of the week.
            const int64_t wallMs = Engine::DateTime::DeviceUtcNow().ToUnixMilliseconds();
            const int64_t startMs = options.clockStartMs.value_or(
                Backend::ServerClock::FloorDiv(wallMs, Backend::ServerClock::DayMs) * Backend::ServerClock::DayMs);
            if (!options.realTime) {
                // On the virtual clock it keeps to the game's time: a seeded run sees the same times (the lobby's
                // energy timer, when energy comes back, a sleep's length) at whatever moment of that day it starts.
                const auto follow = [startMs] {
                    LocalServerSlot()->Clock().Hold(startMs + std::llround(Engine::Time::RealTime() * 1000));
                    // Its relay's matches keep to that time too, and each frame sees what the relay sent for it.
                    LocalServerSlot()->Relay().SettlePluginClock(Engine::Time::RealTime(), SettleSeconds);
                };
                follow();
                driver.SetClockFollower(follow);
            } else {
                LocalServerSlot()->Clock().Set(startMs);
            }
        }
        Cavrix::LoadConnection(serverFile);
    } catch (const std::exception& error) {
        return std::string("the server did not start: ") + error.what();
    }
    driver.AddStep("state", 1, 1, "state MODEL", StateStep);
    driver.AddStep("skin", 1, 1, "skin HERO_SKIN", Saved<SkinStep>);
    driver.AddStep("hero", 1, -1, "hero HERO...|all", Saved<HeroStep>);
    driver.AddStep("hero-level", 1, 1, "hero-level LEVEL", Saved<HeroLevelStep>);
    driver.AddStep("level", 1, 1, "level LEVEL", Saved<LevelStep>);
    driver.AddStep("exp", 1, 1, "exp AMOUNT", Saved<ExpStep>);
    driver.AddStep("spell-level", 1, 1, "spell-level LEVEL", Saved<SpellLevelStep>);
    driver.AddStep("relic-level", 1, 1, "relic-level LEVEL", Saved<RelicLevelStep>);
    driver.AddStep("trait-level", 1, 1, "trait-level LEVEL", Saved<TraitLevelStep>);
    driver.AddStep("difficulty", 1, 1, "difficulty Normal|Hard|Hell", Saved<DifficultyStep>);
    driver.AddStep("battle", 1, -1, "battle bot [PROFILE [PERSONA]]|tutorial|dungeon|idle", BattleStep);
    driver.AddStep("bots", 0, 1, "bots [SECONDS]", BotsStep);
    driver.AddStep("lobby", 0, 1, "lobby [SECONDS]", LobbyStep);
    driver.AddStep("settle", 0, 1, "settle [SECONDS]", SettleStep);
    driver.AddStep("autoplay", 0, 5, "autoplay [SECONDS] [only ELEMENT] [no heroes]", AutoplayStep);
    driver.AddStep("desync", 0, 0, "desync", DesyncStep);
    driver.AddStep("server", 1, 2, "server ban|maintenance on|off", ServerStep);
    driver.AddStep("session-check", 0, 0, "session-check", SessionCheckStep);
    driver.AddStep("toasts", 1, 1, "toasts COUNT", ToastsStep);
    driver.AddStep("wave", 1, 1, "wave N", WaveStep);
    driver.SetTouchPoints(BoardPoints);
    driver.SetProgress(BattleProgress);
    driver.SetScreen(CurrentScreen);
    driver.SetNotices(ShownNotices);
    driver.SetRealTimePace([&driver] { return RelayPace(driver.Options()); });
    Platform::InstallDesktopServices();
    Template::ServiceInitializer::StartGame(options.content).Forget();
    if (!driver.RunUntil([] { return Engine::SceneManager::IsLoaded("0_Base"); }, OpenSeconds))
        return "the base scene did not load";
    return {};
}

} // namespace Morvane::Tools
