/*
 * Collects rewards by index in `_slots`, mirrors them in `_rewardCache`, and carries them through
 * two separate stages: granting and showing. `SaveRewardData` first rewrites the list (boxes into
 * contents, duplicate heroes into stones), then hands each entry to `Grant`, which picks the
 * player model by reward type. `ShowRewardToast` reads the rewritten list, so it has to run after
 * the grant and before `Clear`. The table rows and event channels come from `OnCreate`, the player
 * data from `Initialize`. Loops that grant or rewrite work on copies, because the list may change
 * under them.
 */
#include "game/services/RewardManager.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/channels/CurrencyAbsorptionEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/player/spell/UserSpellModel.h"
#include "game/services/shop/IRandomBoxService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_HeroPurchase.h"
#include "game/tables/idle/SpecData_IdleRelic.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/profile/SpecData_UserProfile.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/reward/SpecData_ItemDef.h"
#include "game/tables/reward/SpecData_RewardDef.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"
#include "game/tables/skin/SpecData_HeroSkin.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/stat/SpecData_Relic.h"
#include "game/tables/stat/SpecData_StatType.h"
#include "game/ui/toolkit/toast/ToastBase.h"
#include "game/ui/toolkit/toast/UI_RewardToastController.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace Morvane::Template {

REGISTER_COMPONENT(RewardManager);

namespace {

// The category of every currency change made here: this file's name.
constexpr std::string_view OwnSourceFile = "RewardManager";

// Takes the name without folders or extension: "src/game/Shop.cpp" gives "Shop".
std::string FileStem(std::string_view path)
{
    return std::filesystem::path(path).stem().string();
}

} // namespace

// The channels are fetched before the tables, so showing rewards keeps its channels even when no
// table service is registered. In that case the table pointers stay null and `_playerExpIndex`
// stays 0, an index `AddReward` never stores.
void RewardManager::OnCreate()
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _toastEventChannel = hub->GetEvent<ToastEventChannel>();
    _absorptionEventChannel = hub->GetEvent<CurrencyAbsorptionEventChannel>();
    _sceneEventChannel = hub->GetEvent<SceneEventChannel>();
    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    if (!tables)
        return;
    _specCurrency = tables->GetSpecData<SpecData_CurrencyDef>();
    _specHero = tables->GetSpecData<SpecData_HeroDef>();
    _specHeroPurchase = tables->GetSpecData<SpecData_HeroPurchase>();
    _specHeroSkin = tables->GetSpecData<SpecData_HeroSkin>();
    _resourceResolver = RewardResourceKeyResolver({ tables->GetSpecData<SpecData_RewardDef>(),
        tables->GetSpecData<SpecData_ItemDef>(), tables->GetSpecData<SpecData_InGameCurrencyDef>(), _specCurrency,
        tables->GetSpecData<SpecData_Spell>(), _specHero, tables->GetSpecData<SpecData_Relic>(),
        tables->GetSpecData<SpecData_IdleRelic>(), tables->GetSpecData<SpecData_UserProfile>(),
        tables->GetSpecData<SpecData_CommanderSkin>(), _specHeroSkin, tables->GetSpecData<SpecData_StatType>() });
    if (_specCurrency)
        if (const auto exp = _specCurrency->GetCurrencyData(ECurrencyType::PlayerExp))
            _playerExpIndex = exp->CurrencyIdx;
}

void RewardManager::OnEnable()
{
    if (_sceneEventChannel)
        _sceneEventChannel->OnCompleteLoadScene.Subscribe(this, &RewardManager::HandleCompleteLoadScene);
}

void RewardManager::OnDisable()
{
    if (_sceneEventChannel)
        _sceneEventChannel->OnCompleteLoadScene.Unsubscribe(this, &RewardManager::HandleCompleteLoadScene);
}

// Starts from an empty list: whatever was collected before this call is dropped. `SaveRewardData`
// refuses to grant until the player data is set here.
Engine::Task<> RewardManager::Initialize(Engine::Ref<UserDataManager> userDataManager)
{
    _userDataManager = std::move(userDataManager);
    Clear();
    co_return;
}

// The pointer leads into `_slots`, so it must not be kept across a `Put` or `Clear`. Null means
// the index is not collected.
RewardManager::Slot* RewardManager::FindSlot(int32_t index)
{
    for (Slot& slot : _slots)
        if (slot.used && slot.index == index)
            return &slot;
    return nullptr;
}

// Sets the amount rather than adding to it; `AddReward` does the summing. With holes made at slot
// 0 and then slot 2, the next new index takes slot 2 and the one after it slot 0.
void RewardManager::Put(int32_t index, int64_t amount)
{
    if (Slot* slot = FindSlot(index)) {
        slot->amount = amount;
    } else if (!_freeSlots.empty()) {
        _slots[_freeSlots.back()] = { index, amount, true };
        _freeSlots.pop_back();
    } else {
        _slots.push_back({ index, amount, true });
    }
    Relist();
}

void RewardManager::Remove(int32_t index)
{
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].used && _slots[i].index == index) {
            // The slot is only marked as a hole, not erased, so the positions stored in
            // `_freeSlots` stay valid and the other rewards keep their order.
            _slots[i].used = false;
            _freeSlots.push_back(i);
            Relist();
            return;
        }
    }
}

// Rebuilds the whole list, which invalidates iterators and references into `_rewardCache`. A loop
// that calls `Put`, `Remove` or `AddReward` must therefore run over a copy.
void RewardManager::Relist()
{
    _rewardCache.clear();
    for (const Slot& slot : _slots)
        if (slot.used)
            _rewardCache.emplace_back(slot.index, slot.amount);
}

void RewardManager::Clear()
{
    _slots.clear();
    _freeSlots.clear();
    _rewardCache.clear();
}

// Adds up repeated indices: 5 and then 3 of the same index leave one entry of 8 at its first
// position. The amount is not checked here; the later steps skip entries below 1 where it matters
// to them.
void RewardManager::AddReward(int32_t index, int64_t amount)
{
    if (index <= 0)
        return;
    const Slot* known = FindSlot(index);
    Put(index, known ? known->amount + amount : amount);
}

// The result refers either to `fresh` or to the shared `_iterBuffer`, so it holds only while
// `fresh` lives and until the next call refills the buffer. The callers copy it into a list of
// their own at once.
const RewardList& RewardManager::SnapshotRewardCache(RewardList& fresh)
{
    // A listener that re-enters during a loop gets a list of its own, so the outer loop's stays as it was.
    if (_isIterating) {
        fresh = _rewardCache;
        return fresh;
    }
    _iterBuffer = _rewardCache;
    return _iterBuffer;
}

// Must run before `ApplyHeroConversion`, so that a hero drawn from a box is checked for duplicates
// too. Without the box service the list stays unchanged.
void RewardManager::OpenRandomBoxes()
{
    const Engine::Ref<IRandomBoxService> boxes = GlobalServiceLocator::Instance().Get<IRandomBoxService>();
    if (!boxes)
        return;
    RewardList fresh;
    const RewardList snapshot = SnapshotRewardCache(fresh);
    const auto isBox
        = [&](int32_t index) { return GetRewardType(index) == ERewardType::Item && boxes->IsRandomBox(index); };
    // What this grant gives besides the boxes, and then each content drawn: every box is drawn as if all of it were
    // granted already, so a skin or profile item that one box gives (or the grant gives itself) comes out of no other.
    RewardList granted;
    for (const auto& [index, amount] : snapshot)
        if (amount > 0 && !isBox(index))
            granted.emplace_back(index, amount);
    for (const auto& [index, amount] : snapshot) {
        if (amount < 1 || !isBox(index))
            continue;
        std::vector<int> contents;
        // Each box of the stack is drawn separately. For a stack of 3 where two draws succeed,
        // `left` is 1: the box entry drops to 1 and both contents join the list.
        for (int64_t box = 0; box < amount; ++box)
            if (const std::optional<int> content = boxes->TryDrawBeside(index, granted)) {
                contents.push_back(*content);
                granted.emplace_back(*content, 1);
            }
        // The boxes with nothing left to give stay as they came, as an item no model keeps.
        const auto left = amount - static_cast<int64_t>(contents.size());
        if (left == amount)
            continue;
        // The box entry is settled before its contents are added. When it is removed, the first
        // content with a new index fills the hole and is listed where the box stood.
        if (left > 0)
            Put(index, left);
        else
            Remove(index);
        for (const int content : contents)
            AddReward(content, 1);
    }
}

// Leaves at most one of each hero to grant and turns the rest into stones. It has to ask the hero
// model before `Grant` calls `PurchaseHero`, since the answer needed is whether the player had the
// hero before this grant.
void RewardManager::ApplyHeroConversion()
{
    if (!_specCurrency || !_specHero || !_userDataManager)
        return;
    const auto stoneRow = _specCurrency->GetCurrencyData(ECurrencyType::HeroStone);
    const auto heroes = _userDataManager->UserHeroModel();
    RewardList fresh;
    const RewardList snapshot = SnapshotRewardCache(fresh);
    for (const auto& [index, amount] : snapshot) {
        if (GetRewardType(index) != ERewardType::Hero || amount <= 0 || !_specHero->GetHeroData(index))
            continue;
        int64_t converted = 0;
        // At a rate of 10, three copies of a hero already purchased lose their entry and give 30
        // stones. For a new hero the entry becomes 1 and the other two copies give 20; a single
        // new copy gives none.
        if (heroes && heroes->IsPurchasedHero(index)) {
            Remove(index);
            converted = amount;
        } else {
            Put(index, 1);
            converted = amount - 1;
        }
        const int64_t rate = _specHeroPurchase ? _specHeroPurchase->GetHeroStoneConvertRate(index) : 10;
        const int64_t stones = converted * rate;
        if (stones >= 1 && stoneRow)
            AddReward(stoneRow->CurrencyIdx, stones);
    }
}

// Passes one entry to the model that keeps its kind. `current` is the total after the change, and
// it stays empty for kinds that raise no event from here.
void RewardManager::Grant(int32_t index, int64_t amount, const std::string& label)
{
    const auto count = static_cast<int32_t>(amount);
    std::optional<int64_t> current;
    switch (GetRewardType(index)) {
    case ERewardType::Currency:
        // Player experience is a currency in the tables but is kept by the user info model, so it
        // is caught before the general currency path.
        if (index == _playerExpIndex) {
            const auto info = _userDataManager->UserInfoModel();
            info->AddExp(count);
            current = info->Exp();
            break;
        }
        // Every other currency goes the same way as in-game currency, through the currency model
        // by index.
        [[fallthrough]];
    case ERewardType::InGameCurrency:
        // The currency model reports the change itself, with this file as its category.
        _userDataManager->UserCurrencyModel()->TryAddCurrencyAmount(index, amount, label, OwnSourceFile);
        break;
    case ERewardType::Spell: {
        const auto spells = _userDataManager->UserSpellModel();
        spells->AddCardCount(index, count);
        current = spells->GetCardCount(index);
        break;
    }
    case ERewardType::Hero: {
        const auto heroes = _userDataManager->UserHeroModel();
        // The amount is not used: `ApplyHeroConversion` has already cut the entry to 1 and paid
        // for the extra copies.
        heroes->PurchaseHero(index);
        heroes->UnlockHero(index);
        current = 1;
        break;
    }
    case ERewardType::Relic: {
        const auto relics = _userDataManager->UserRelicModel();
        relics->UnlockRelic(index);
        relics->AddCardCount(index, count);
        current = relics->GetCardCount(index);
        break;
    }
    case ERewardType::Profile: {
        const auto profiles = _userDataManager->UserProfileModel();
        profiles->AddCount(index, count);
        current = profiles->GetCount(index);
        break;
    }
    case ERewardType::CommanderSkin: {
        const auto skins = _userDataManager->UserCommanderSkinModel();
        // Ownership has to be read before `ObtainSkin`, because it decides whether the first copy
        // counts as the skin or as a card. Three copies give 3 cards to an owner, but the skin and
        // 2 cards to a player without it.
        const bool owned = skins->IsOwned(index);
        skins->ObtainSkin(index);
        const int32_t cards = owned ? count : count - 1;
        if (cards > 0)
            skins->AddCardCount(index, cards);
        current = skins->GetCardCount(index);
        break;
    }
    case ERewardType::HeroSkin: {
        // The entry carries only the skin's index, while the model also wants the hero it belongs
        // to; the table row supplies that.
        const auto row = _specHeroSkin ? _specHeroSkin->Get(index) : SpecRow<HeroSkinData>();
        if (row)
            _userDataManager->UserHeroSkinModel()->ObtainSkin(row->HeroIdx, index);
        current = 1;
        break;
    }
    default:
        // Random boxes were opened into their contents before the grant; no model keeps an item.
        break;
    }
    // Counting the listeners first avoids building the strings when nobody listens. Currencies
    // leave `current` empty, so they are not reported a second time.
    if (current && amount != 0 && _onRewardGrantedWithSource.Count() > 0)
        _onRewardGrantedWithSource.Raise(index, amount, *current, std::string(OwnSourceFile), label);
}

// Grants the list but does not empty it, so that it can still be shown. A second call before
// `Clear` would grant what is left in the list again.
void RewardManager::SaveRewardData(std::optional<std::string> reasonLabel, std::string_view callerFile)
{
    if (!_userDataManager) {
        Engine::Log::Error("RewardManager", "rewards granted before the player data was initialised");
        return;
    }
    OpenRandomBoxes();
    ApplyHeroConversion();
    // Only a missing label is replaced: nullopt from "ui/ShopPopup.cpp" becomes "ShopPopup", while
    // a label given as an empty string stays empty.
    if (!reasonLabel && !callerFile.empty())
        reasonLabel = FileStem(callerFile);
    const std::string label = reasonLabel.value_or("");
    // A listener may start another grant inside the loop below. Restoring the earlier value,
    // instead of setting false, keeps the outer loop marked as running when the inner one ends,
    // also when a grant throws.
    const bool wasIterating = _isIterating;
    RewardList fresh;
    const RewardList snapshot = SnapshotRewardCache(fresh);
    _isIterating = true;
    try {
        // Rewards that a listener adds meanwhile go into the list but not into this snapshot, so
        // this loop does not grant them.
        for (const auto& [index, amount] : snapshot)
            Grant(index, amount, label);
    } catch (...) {
        _isIterating = wasIterating;
        throw;
    }
    _isIterating = wasIterating;
    // The currencies are saved once, after all entries, not once per entry; an exception in the
    // loop skips this save.
    _userDataManager->UserCurrencyModel()->Save();
}

// Only displays and grants nothing. Entries below 1 are left out, and when none remain neither a
// toast nor flying icons are requested.
void RewardManager::ShowRewardToast(bool showToast)
{
    // Each display takes its own copy: toasts queue, and the cache may be cleared or refilled before this one opens.
    Pending pending;
    for (const auto& [index, amount] : _rewardCache)
        if (amount >= 1)
            pending.emplace_back(index, amount);
    if (pending.empty())
        return;
    // Without a toast the icons start from the middle of the window: 1920 by 1080 gives (960, 540,
    // 0).
    if (!showToast || !_toastEventChannel) {
        const Engine::ScreenLayout screen = Engine::Camera::Screen();
        Absorption(
            pending, { static_cast<float>(screen.windowWidth) / 2, static_cast<float>(screen.windowHeight) / 2, 0 });
        return;
    }
    _toastEventChannel->RequestToastOpen(EToastType::Toast_Reward, "",
        Callback<void(Engine::Ref<ToastBase>)>(
            this, std::function<void(Engine::Ref<ToastBase>)>([this, pending](Engine::Ref<ToastBase> toast) {
                auto* rewardToast = dynamic_cast<UI_RewardToastController*>(toast.TryGet());
                if (!rewardToast)
                    return;
                // `Absorption` has to come first, since it refills `_rewardInfoList`, which the
                // toast is given on the next line. The toast's own position is where the icons
                // start.
                Absorption(pending, toast->GetNode().Position());
                rewardToast->SetRewardData(_rewardInfoList);
            })));
}

// Replaces the records of the previous display and sends one request per reward, all from the same
// start position. The records are built even when there is no absorption channel.
void RewardManager::Absorption(const Pending& pending, glm::vec3 startPosition)
{
    _rewardInfoList.clear();
    for (const auto& [index, amount] : pending) {
        _rewardInfoList.push_back({ index, amount, GetRewardFrameKey(index), GetRewardIconKey(index),
            GetRewardNameKey(index), GetRewardDescKey(index) });
        if (_absorptionEventChannel)
            _absorptionEventChannel->RequestAbsorption({ index, amount, startPosition });
    }
}

// The order matters: the grant rewrites the list, so the display shows drawn contents and hero
// stones instead of boxes and duplicates, and only then may the list be emptied.
void RewardManager::SaveAndShow(std::optional<std::string> reasonLabel, bool showToast, std::string_view callerFile)
{
    SaveRewardData(std::move(reasonLabel), callerFile);
    ShowRewardToast(showToast);
    Clear();
}

// Completes a `SaveRewardData` made before the scene change, whose rewards are still in the list.
// An empty list opens no toast, and clearing afterwards keeps the next scene from showing the same
// rewards again.
void RewardManager::HandleCompleteLoadScene()
{
    ShowRewardToast(true);
    Clear();
}

} // namespace Morvane::Template
