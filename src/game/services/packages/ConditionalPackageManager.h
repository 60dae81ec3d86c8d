#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/services/packages/IConditionalPackageService.h"
#include "game/services/packages/IPackageConditionDetector.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class IPurchaseService;
class PopupBase;
class PopupEventChannel;
class SceneEventChannel;
class SpecData_Package;
class TimeEventChannel;
class UserDataManager;

/// Exposes a conditional package when its moment comes: records a sale window that starts now and offers the package
/// in its popup, unless the tutorial is not cleared, the product cannot be bought again or its exposures are at the
/// product's limit.
class ConditionalPackageManager final : public Engine::Component, public IConditionalPackageService {
    FIELDS(ConditionalPackageManager, _loginPopupChance)

public:
    /// Stops what runs first, so that it may be called again. Throws when the missions lack a UseGold row.
    Engine::Task<> Initialize(Engine::Ref<UserDataManager> userDataManager);

    void NotifyConditionMet(int productIdx) override;
    bool CanExpose(int productIdx) override;
    void TryShowLoginSpecialShopPackage() override;
    void SetFrontPopupHold(bool hold) override;

protected:
    void OnDestroy() override;

private:
    void CreateDetectors();
    void StartDetectors();
    void StopDetectors();
    void UnRegisterLoginShowcaseWait();
    void HandleLoginShowcaseSceneLoaded();
    void ClearExpiredExposure(int productIdx);
    void OpenOrHoldFrontPopup(int productIdx);
    void OpenFrontPopup(int productIdx);

    float _loginPopupChance = 0.3f;
    std::shared_ptr<SpecData_Package> _specPackage;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<IPurchaseService> _purchaseService;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    bool _loginShowcaseTried = false;
    bool _loginShowcasePending = false;
    bool _conditionPopupOpenedWhilePending = false;
    bool _frontPopupHold = false;
    std::vector<int> _heldFrontPopups;
    std::vector<Engine::Owned<IPackageConditionDetector>> _detectors;
};

} // namespace Morvane::Template
