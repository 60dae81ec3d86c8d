#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/services/packages/IPackageConditionDetector.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class ITraitService;
class SpecData_CurrencyDef;
class SpecData_Package;
class SpecData_Trait;
class UserDataManager;
enum class EPackageConditionType : int32_t;

/// Builds a purchase chain's detectors: the step-chain one, and for a first step with its three values the trait
/// step-up one.
class StepUpPackageDetectorBuilder final : public Engine::Object {
public:
    static constexpr int REQUIRED_CONDITION_VALUE_COUNT = 3;

    StepUpPackageDetectorBuilder(std::shared_ptr<SpecData_Package> specPackage,
        Engine::Ref<UserDataManager> userDataManager, Engine::Ref<ITraitService> traitService,
        std::shared_ptr<SpecData_Trait> specTrait, std::shared_ptr<SpecData_CurrencyDef> specCurrencyDef);

    void AddDetectors(EPackageConditionType conditionType, std::vector<Engine::Owned<IPackageConditionDetector>>& list);

private:
    /// The chain's products in step order; empty when its rows are malformed (logged).
    std::vector<int> BuildChain(EPackageConditionType conditionType) const;

    std::shared_ptr<SpecData_Package> _specPackage;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<ITraitService> _traitService;
    std::shared_ptr<SpecData_Trait> _specTrait;
    std::shared_ptr<SpecData_CurrencyDef> _specCurrencyDef;
};

/// Builds one detector per kind of moment that has package rows.
class PackageConditionDetectorFactory final : public Engine::Object {
public:
    PackageConditionDetectorFactory(std::shared_ptr<SpecData_Package> specPackage,
        Engine::Ref<UserDataManager> userDataManager, int useGoldMissionIdx, Engine::Ref<ITraitService> traitService,
        std::shared_ptr<SpecData_Trait> specTrait, std::shared_ptr<SpecData_CurrencyDef> specCurrencyDef);

    /// Hero acquired, hero level, gold spend, then the two trait chains.
    std::vector<Engine::Owned<IPackageConditionDetector>> CreateDetectors();

private:
    std::shared_ptr<SpecData_Package> _specPackage;
    Engine::Ref<UserDataManager> _userDataManager;
    int _useGoldMissionIdx = 0;
    Engine::Owned<StepUpPackageDetectorBuilder> _stepUpBuilder;
};

} // namespace Morvane::Template
