/*
 * Picks the icon of a rewarded-ad button from the player's membership state. Initialize finds the
 * image and the membership service once, and Refresh turns the current state into a sprite. The
 * component listens for membership changes only while enabled, so OnEnable also refreshes to catch
 * changes made in between.
 */
#include "game/ui/toolkit/ads/UI_AdIconSwitcher.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/IMembershipService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_AdIconSwitcher);

void UI_AdIconSwitcher::OnCreate()
{
    Initialize();
}

// Runs its lookups once, however many entry points call it. A service missing at that time stays
// null, and Refresh then shows the normal icon.
void UI_AdIconSwitcher::Initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    if (!_iconImage)
        _iconImage = GetNode().GetComponent<Engine::UI::Image>();
    _membershipService = GlobalServiceLocator::Instance().Get<IMembershipService>();
}

void UI_AdIconSwitcher::OnEnable()
{
    Initialize();
    if (_membershipService)
        _membershipService->OnMembershipChanged().Subscribe(this, &UI_AdIconSwitcher::Refresh);
    Refresh();
}

void UI_AdIconSwitcher::OnDisable()
{
    if (_membershipService)
        _membershipService->OnMembershipChanged().Unsubscribe(this, &UI_AdIconSwitcher::Refresh);
}

void UI_AdIconSwitcher::Refresh()
{
    // Refresh is public and may be called before OnCreate, so it makes sure the references are
    // resolved.
    Initialize();
    if (!_iconImage)
        return;
    const bool isVvip = _membershipService && _membershipService->IsVvipActive();
    _iconImage->SetSprite(_spriteSet.GetSprite(isVvip));
}

} // namespace Morvane::Template
