/*
 * Passes setup and opening on to both panels, then keeps one of them visible; a null panel is
 * skipped throughout.
 */
#include "game/ui/lobby/ranking/RankingModeSwitcher.h"

#include "game/ui/lobby/ranking/UI_RankingModePanelBase.h"

namespace Morvane::Template {

RankingModeSwitcher::RankingModeSwitcher(
    Engine::Ref<UI_RankingModePanelBase> coopPanel, Engine::Ref<UI_RankingModePanelBase> heroPanel)
    : _coopPanel(std::move(coopPanel))
    , _heroPanel(std::move(heroPanel))
{
}

void RankingModeSwitcher::Initialize()
{
    if (_coopPanel)
        _coopPanel->Initialize();
    if (_heroPanel)
        _heroPanel->Initialize();
}

void RankingModeSwitcher::Open(ERankingMode mode)
{
    if (_coopPanel)
        _coopPanel->Open();
    if (_heroPanel)
        _heroPanel->Open();
    // Applied directly because Switch ignores an unchanged mode: the first opening in Coop, the
    // initial value, would otherwise show and hide nothing.
    Apply(mode);
}

void RankingModeSwitcher::Switch(ERankingMode mode)
{
    if (mode != _currentMode)
        Apply(mode);
}

void RankingModeSwitcher::Apply(ERankingMode mode)
{
    // Normalised before storing, so CurrentMode returns one of the two known modes.
    _currentMode = mode == ERankingMode::Hero ? ERankingMode::Hero : ERankingMode::Coop;
    const bool hero = _currentMode == ERankingMode::Hero;
    const Engine::Ref<UI_RankingModePanelBase>& shown = hero ? _heroPanel : _coopPanel;
    const Engine::Ref<UI_RankingModePanelBase>& hidden = hero ? _coopPanel : _heroPanel;
    // Hiding comes first, so the old panel is told to leave before the new one appears.
    if (hidden)
        hidden->Hide();
    if (shown)
        shown->Show();
}

} // namespace Morvane::Template
