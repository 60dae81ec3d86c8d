#pragma once

namespace Morvane::Template {

/// Offers store packages at the moments that make them attractive, and one purchasable offer after a login.
class IConditionalPackageService {
public:
    /// A detector's moment came for the product; the gates decide whether it is exposed and offered.
    virtual void NotifyConditionMet(int productIdx) = 0;
    /// The row exists and the product may be bought again or was never bought.
    virtual bool CanExpose(int productIdx) = 0;
    /// Once a manager's life, on a later lobby entry: maybe one offer at random.
    virtual void TryShowLoginSpecialShopPackage() = 0;
    /// While held, offers queue; released, they open in order.
    virtual void SetFrontPopupHold(bool hold) = 0;

protected:
    ~IConditionalPackageService() = default;
};

} // namespace Morvane::Template
