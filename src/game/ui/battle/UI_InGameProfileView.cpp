/*
 * Passes a player's display data on to the panels, spawners, label and icon wired to the card,
 * without keeping a copy. SetOtherNameInfo and UseMyNamePanels steer the same two name widgets,
 * for another player and for the own one.
 */
#include "game/ui/battle/UI_InGameProfileView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/ui/lobby/profile/UI_ProfileAffixPanel.h"
#include "game/ui/lobby/profile/UI_ProfileImageSpawner.h"
#include "game/ui/lobby/profile/UI_ProfileNamePanel.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameProfileView);

void UI_InGameProfileView::SetNickname(const std::string& nickname)
{
    if (_namePanel)
        _namePanel->SetNickname(nickname.empty() ? std::string("-") : nickname);
}

void UI_InGameProfileView::SetLevel(int level)
{
    if (_levelText)
        _levelText->SetText(Engine::FormatNumber(level));
}

void UI_InGameProfileView::SetProfile(int index)
{
    if (_profileSpawner)
        _profileSpawner->SetProfile(index);
}

void UI_InGameProfileView::SetFrame(int index)
{
    // The frame uses the same spawner type as the picture, so SetProfile receives a frame index
    // here.
    if (_frameSpawner)
        _frameSpawner->SetProfile(index);
}

void UI_InGameProfileView::SetVipIconActive(bool active)
{
    if (_vipIcon)
        _vipIcon->SetActive(active);
}

void UI_InGameProfileView::SetOtherNameInfo(int title, int prefix, int suffix)
{
    if (_namePanel)
        _namePanel->SetOther(title);
    // Checked apart from the name panel, so a card with just one of the two wired still fills it.
    if (_affixPanel)
        _affixPanel->SetOther(prefix, suffix);
}

void UI_InGameProfileView::UseMyNamePanels()
{
    if (_namePanel)
        _namePanel->UseMine();
    if (_affixPanel)
        _affixPanel->UseMine();
}

} // namespace Morvane::Template
