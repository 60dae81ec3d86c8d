/*
 * Fills the PvP attack notice: creation looks up the view once, and SetInfo writes one attack into
 * whichever of the view's widgets are set. The two names are written even when empty, whereas
 * sprite keys and the curse's key are skipped when empty.
 */
#include "game/ui/toolkit/toast/UI_PvPAttackToastController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/ui/toolkit/toast/UI_PvPAttackToastView.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PvPAttackToastController);
REGISTER_COMPONENT(UI_PvPAttackToastView);

void UI_PvPAttackToastController::OnCreate()
{
    _view = GetComponent<UI_PvPAttackToastView>();
}

void UI_PvPAttackToastController::SetInfo(const PvpAttackToastInfo& info)
{
    // The view is looked up in OnCreate, so a call before that, or on a node without the view
    // component, shows nothing.
    if (!_view)
        return;
    UI_PvPAttackToastView& view = *_view;
    if (view._attackerNameText)
        view._attackerNameText->SetText(info.AttackerNickname);
    if (view._defenderNameText)
        view._defenderNameText->SetText(info.DefenderNickname);
    if (view._attackerProfileImage && !info.AttackerProfile.empty())
        view._attackerProfileImage->SetSprite(info.AttackerProfile);
    if (view._defenderProfileImage && !info.DefenderProfile.empty())
        view._defenderProfileImage->SetSprite(info.DefenderProfile);
    if (view._debuffIconImage && !info.DebuffIcon.empty())
        view._debuffIconImage->SetSprite(info.DebuffIcon);
    // The curse comes as a localization key, so it goes in as a localized parameter rather than as
    // finished text.
    if (view._useDebuffText && !info.DebuffNameLocalKey.empty())
        view._useDebuffText->SetLocalizedParameter(info.DebuffNameLocalKey);
}

} // namespace Morvane::Template
