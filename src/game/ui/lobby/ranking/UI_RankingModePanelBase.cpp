/*
 * Pairs each change of the node's active state with a hook that runs after the change.
 */
#include "game/ui/lobby/ranking/UI_RankingModePanelBase.h"

#include "engine/scene/Node.h"

namespace Morvane::Template {

void UI_RankingModePanelBase::Show()
{
    GetNode().SetActive(true);
    OnShown();
}

void UI_RankingModePanelBase::Hide()
{
    GetNode().SetActive(false);
    OnHidden();
}

} // namespace Morvane::Template
