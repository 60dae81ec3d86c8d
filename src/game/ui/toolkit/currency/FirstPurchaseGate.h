#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Morvane::Template {

class SpecData_Package;
class UserDataManager;

/// Hides its own object for good once any first-purchase package has been bought (a first-purchase offer's button).
class FirstPurchaseGate final : public Engine::Component {
public:
    FIELDS(FirstPurchaseGate)

    /// Hides the object when a first-purchase package was bought; never shows it again.
    void Check();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandlePurchaseCountChanged(const int& productIdx);

    std::shared_ptr<SpecData_Package> _specPackage;
    Engine::Ref<UserDataManager> _userDataManager;
};

} // namespace Morvane::Template
