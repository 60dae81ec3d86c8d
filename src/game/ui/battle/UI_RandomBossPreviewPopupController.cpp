/*
 * Runs the boss preview from picture lookup to closing. Show keeps the sprite and the target as
 * members, because the view calls back for both later: TargetRect when the flight starts,
 * HandleArrived when it ends.
 */
#include "game/ui/battle/UI_RandomBossPreviewPopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/battle/RandomBossPreviewTarget.h"
#include "game/ui/battle/UI_RandomBossPreviewPopupView.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_RandomBossPreviewPopupController);

std::string UI_RandomBossPreviewPopupController::ResolveSprite(int enemyIndex) const
{
    // The first entry with the index wins; a later duplicate is never reached. No match gives an
    // empty string, which Show takes as "no picture".
    for (const BossImageEntry& entry : _bossImages)
        if (entry.EnemyIndex == enemyIndex)
            return entry.Image;
    return {};
}

void UI_RandomBossPreviewPopupController::Show(int enemyIndex, Engine::Ref<RandomBossPreviewTarget> target)
{
    _sprite = ResolveSprite(enemyIndex);
    _target = std::move(target);
    if (_sprite.empty() || !_view) {
        Close();
        return;
    }
    _view->SetVisual(_sprite);
    _view->PlaySequence(
        UI_RandomBossPreviewPopupView::TargetProvider(this, &UI_RandomBossPreviewPopupController::TargetRect),
        _showDuration, _flyDuration, _jumpPower,
        Callback<void()>(this, &UI_RandomBossPreviewPopupController::HandleArrived));
}

std::pair<glm::vec2, glm::vec2> UI_RandomBossPreviewPopupController::TargetRect()
{
    // Without a target both centre and size are zero.
    return _target ? _target->GetTargetScreenRect() : std::pair<glm::vec2, glm::vec2> {};
}

void UI_RandomBossPreviewPopupController::HandleArrived()
{
    // The marker takes the picture before the popup closes, so the boss does not vanish in
    // between.
    if (_target)
        _target->ShowBoss(_sprite);
    Close();
}

void UI_RandomBossPreviewPopupController::OnHide()
{
    if (_view)
        _view->StopSequence();
    PopupBase::OnHide();
}

} // namespace Morvane::Template
