/*
 * Reads the package table and turns its condition rows into detectors. CreateDetectors groups rows
 * by condition type, reduces each group to plain product and threshold lists, and skips a detector
 * whose list ends up empty. The trait chains go through StepUpPackageDetectorBuilder, which
 * appends to the same list: first the detector that follows purchases along the chain, then one
 * that decides when to offer the first step. The detectors come back unstarted; the caller has to
 * start and stop them.
 */
#include "game/services/packages/PackageConditionDetectorFactory.h"

#include "game/core/RLog.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/player/UserDataManager.h"
#include "game/services/packages/PackageConditionDetectors.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/shop/SpecData_Package.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {

namespace {

constexpr const char* LogTag = "ConditionalPackage";

/// By step number; rows of one number keep their table order.
std::vector<SpecRow<PackageData>> SortedByOrder(const std::vector<SpecRow<PackageData>>& rows)
{
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The index in the pair breaks ties, which an unstable sort would otherwise leave open. Orders
    // 2, 0, 2 give the index sequence 1, 0, 2.
    std::ranges::sort(order, {}, [&](size_t i) { return std::pair(rows[i]->Order, i); });
    std::vector<SpecRow<PackageData>> sorted;
    for (const size_t i : order)
        sorted.push_back(rows[i]);
    return sorted;
}

} // namespace

StepUpPackageDetectorBuilder::StepUpPackageDetectorBuilder(std::shared_ptr<SpecData_Package> specPackage,
    Engine::Ref<UserDataManager> userDataManager, Engine::Ref<ITraitService> traitService,
    std::shared_ptr<SpecData_Trait> specTrait, std::shared_ptr<SpecData_CurrencyDef> specCurrencyDef)
    : _specPackage(std::move(specPackage))
    , _userDataManager(std::move(userDataManager))
    , _traitService(std::move(traitService))
    , _specTrait(std::move(specTrait))
    , _specCurrencyDef(std::move(specCurrencyDef))
{
}

std::vector<int> StepUpPackageDetectorBuilder::BuildChain(EPackageConditionType conditionType) const
{
    const std::vector<SpecRow<PackageData>> rows = SortedByOrder(_specPackage->GetByConditionType(conditionType));
    if (rows.empty())
        return {};
    // One negative step number rejects the whole chain, since leaving out a single row would link
    // its neighbours as if they were consecutive steps.
    for (const SpecRow<PackageData>& row : rows)
        if (row->Order < 0) {
            RLog::LogError(fmt::format("[ConditionalPackage] 스텝업 체인은 스텝 순번(Order >= 0) 필수: ProductIdx={}, "
                                       "ConditionType={}",
                               row->ProductIdx, Engine::EnumName(conditionType).value_or("")),
                LogTag);
            return {};
        }
    // The rows are sorted and non-negative here, so looking at the front is enough to know whether
    // a step 0 exists. Gaps are accepted: 0, 2, 5 is a valid chain whose second step is the row
    // with order 2.
    if (rows.front()->Order != 0) {
        RLog::LogError(fmt::format("[ConditionalPackage] 스텝업 체인에 스텝1(Order=0) 행이 없습니다: ConditionType={}",
                           Engine::EnumName(conditionType).value_or("")),
            LogTag);
        return {};
    }
    std::vector<int> chain;
    for (const SpecRow<PackageData>& row : rows)
        chain.push_back(row->ProductIdx);
    return chain;
}

void StepUpPackageDetectorBuilder::AddDetectors(
    EPackageConditionType conditionType, std::vector<Engine::Owned<IPackageConditionDetector>>& list)
{
    const std::vector<int> chain = BuildChain(conditionType);
    if (chain.empty())
        return;
    // Added before the values are checked, because following purchases needs only the chain. A
    // first step with too few values therefore still gets its later steps offered, and loses just
    // the detector that offers the first one.
    list.push_back(Engine::New<PackageStepChainConditionDetector>(chain, _userDataManager->UserIapPurchaseModel(),
        _userDataManager->UserPackageModel(), EventHub::Instance()->GetEvent<SceneEventChannel>()));

    const SpecRow<PackageData> first = _specPackage->GetByProductIdx(chain.front());
    const std::vector<int>& values = first->ConditionValue;
    if (values.size() < static_cast<size_t>(REQUIRED_CONDITION_VALUE_COUNT)) {
        RLog::LogError(
            fmt::format("[ConditionalPackage] 스텝업 스텝1 행의 ConditionValue {}개 필요: ProductIdx={}, "
                        "ConditionType={}",
                REQUIRED_CONDITION_VALUE_COUNT, first->ProductIdx, Engine::EnumName(conditionType).value_or("")),
            LogTag);
        return;
    }
    // The same three columns mean different things by chain: here currency threshold, percent
    // chance and daily limit; in the other branch slot level threshold, percent chance after a
    // draw and percent chance after a slot level change.
    if (conditionType == EPackageConditionType::PurchaseChainSpecialAbility) {
        const int gem = _specCurrencyDef ? _specCurrencyDef->ConvertType(ECurrencyType::SpecialAbility) : 0;
        list.push_back(
            Engine::New<SpecialAbilityStepUpConditionDetector>(_traitService, _userDataManager->UserCurrencyModel(),
                _userDataManager->UserPackageModel(), gem, first->ProductIdx, values[0], values[1], values[2]));
    } else {
        list.push_back(Engine::New<AbilityStandUpgradeStepUpConditionDetector>(_traitService,
            _userDataManager->UserTraitModel(), _userDataManager->UserPackageModel(),
            _userDataManager->UserTutorialModel(), _specTrait, first->ProductIdx, values[0], values[1], values[2]));
    }
}

// The table and the user data are copied into the members and only then moved into the builder.
// This relies on _stepUpBuilder being declared last, as members are initialised in declaration
// order.
PackageConditionDetectorFactory::PackageConditionDetectorFactory(std::shared_ptr<SpecData_Package> specPackage,
    Engine::Ref<UserDataManager> userDataManager, int useGoldMissionIdx, Engine::Ref<ITraitService> traitService,
    std::shared_ptr<SpecData_Trait> specTrait, std::shared_ptr<SpecData_CurrencyDef> specCurrencyDef)
    : _specPackage(specPackage)
    , _userDataManager(userDataManager)
    , _useGoldMissionIdx(useGoldMissionIdx)
    , _stepUpBuilder(Engine::New<StepUpPackageDetectorBuilder>(std::move(specPackage), std::move(userDataManager),
          std::move(traitService), std::move(specTrait), std::move(specCurrencyDef)))
{
}

std::vector<Engine::Owned<IPackageConditionDetector>> PackageConditionDetectorFactory::CreateDetectors()
{
    std::vector<Engine::Owned<IPackageConditionDetector>> list;

    std::vector<int> acquired;
    for (const SpecRow<PackageData>& row : _specPackage->GetByConditionType(EPackageConditionType::HeroAcquired))
        acquired.push_back(row->ProductIdx);
    if (!acquired.empty())
        list.push_back(Engine::New<HeroAcquiredConditionDetector>(acquired, _userDataManager->UserHeroModel()));

    std::vector<std::pair<int, int>> milestones;
    // Pairs hold the level first and the product second, the reverse of the gold chain below; the
    // detectors' constructors expect exactly these orders. Rows without a value are left out.
    for (const SpecRow<PackageData>& row : _specPackage->GetByConditionType(EPackageConditionType::HeroUpgrade))
        if (!row->ConditionValue.empty())
            milestones.emplace_back(row->ConditionValue[0], row->ProductIdx);
    if (!milestones.empty())
        list.push_back(Engine::New<HeroLevelConditionDetector>(milestones, _userDataManager->UserHeroModel()));

    std::vector<SpecRow<PackageData>> goldRows = _specPackage->GetByConditionType(EPackageConditionType::GoldSpend);
    // Unlike a step-up chain, a gold chain loses its unusable rows one by one and without a log
    // entry, and need not start at order 0. Removing rows with no value is also what allows
    // ConditionValue[0] to be read below.
    std::erase_if(
        goldRows, [](const SpecRow<PackageData>& row) { return row->ConditionValue.empty() || row->Order < 0; });
    std::vector<std::pair<int, int>> goldChain;
    for (const SpecRow<PackageData>& row : SortedByOrder(goldRows))
        goldChain.emplace_back(row->ProductIdx, row->ConditionValue[0]);
    if (!goldChain.empty())
        list.push_back(Engine::New<GoldPackageConditionDetector>(goldChain, _userDataManager->UserMissionScoreModel(),
            _userDataManager->UserIapPurchaseModel(), _useGoldMissionIdx));

    _stepUpBuilder->AddDetectors(EPackageConditionType::PurchaseChainSpecialAbility, list);
    _stepUpBuilder->AddDetectors(EPackageConditionType::PurchaseChainAbilityStandUpgrade, list);
    return list;
}

} // namespace Morvane::Template
