#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Template {

class IPrefabService;
class SpecData_Package;
class TweenPlayer;
class UI_SpecialPackageSlotBase;
class UserDataManager;

/// `Popup_ConditionalPackage`: offers the one package that a player condition triggered. The package service opens
/// it and names the product with `SetPackage`; the popup places that package's own view, reveals itself after a short
/// delay and closes once the product is bought. Only the newest `SetPackage` since the last hide may place a view.
class UI_ConditionalPackagePopupController final : public PopupBase {
    FIELDS(UI_ConditionalPackagePopupController, _content, _transparentPanel, _dimed, _bodyTweenPlayers,
        _revealDelaySeconds)

public:
    void Setup() override { }
    void OnShow() override;
    void OnHide() override;
    /// Starts loading the product's view and returns at once.
    void SetPackage(int productIdx);
    void HandlePurchaseCountChanged(const int& productIdx);

    int ProductIdx() const noexcept { return _productIdx; }
    const Engine::Ref<UI_SpecialPackageSlotBase>& Slot() const noexcept { return _slot; }

protected:
    void OnCreate() override;

private:
    void EnsureInitialized();
    void StartReveal();
    void CancelReveal();
    void ApplyHidden(bool hidden);
    void RemoveSlot();
    Engine::Task<> RevealAsync(Engine::CancellationToken token);
    Engine::Task<> LoadPackageAsync(int productIdx);

    Engine::Ref<Engine::Node> _content;
    Engine::Ref<Engine::Node> _transparentPanel;
    Engine::Ref<Engine::Node> _dimed;
    std::vector<Engine::Ref<TweenPlayer>> _bodyTweenPlayers;
    float _revealDelaySeconds = 1; // seconds of game time

    std::optional<Engine::CancellationSource> _revealCts;
    Engine::Ref<IPrefabService> _prefabService;
    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecData_Package> _specPackage;
    Engine::Ref<UI_SpecialPackageSlotBase> _slot;
    int _productIdx = 0;
    int _loadVersion = 0;
    bool _initialized = false;
};

} // namespace Morvane::Template
