/*
 * Pages through the guide of one difficulty by keeping an index and a page count and pushing them
 * to the view. Show picks the difficulty and starts at the first page; the view's arrow events
 * lead to MovePage, and both end in ShowPage, which redraws everything that depends on the index.
 */
#include "game/ui/lobby/difficulty/UI_DifficultyGuidePopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/lobby/difficulty/UI_DifficultyGuidePopupView.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_DifficultyGuidePopupController);

void UI_DifficultyGuidePopupController::OnEnable()
{
    if (_view) {
        _view->OnLeftClick.Subscribe(this, &UI_DifficultyGuidePopupController::HandleLeftClick);
        _view->OnRightClick.Subscribe(this, &UI_DifficultyGuidePopupController::HandleRightClick);
    }
}

void UI_DifficultyGuidePopupController::OnDisable()
{
    if (_view) {
        _view->OnLeftClick.Unsubscribe(this, &UI_DifficultyGuidePopupController::HandleLeftClick);
        _view->OnRightClick.Unsubscribe(this, &UI_DifficultyGuidePopupController::HandleRightClick);
    }
}

std::string UI_DifficultyGuidePopupController::Keyword(EDifficultyLevel difficulty)
{
    switch (difficulty) {
    case EDifficultyLevel::Hell:
        return "hell";
    case EDifficultyLevel::Hard:
        return "hard";
    default:
        return "normal";
    }
}

void UI_DifficultyGuidePopupController::Show(EDifficultyLevel difficulty)
{
    const int pageCount = _view ? _view->GetPageCount(difficulty) : 0;
    if (pageCount < 1) {
        Close();
        return;
    }
    // ShowPage reads these three fields, so they are set before it runs.
    _difficulty = difficulty;
    _pageIndex = 0;
    _pageCount = pageCount;
    _view->UpdateMode(difficulty);
    _view->UpdateTitle(KEY_PREFIX_TITLE + Keyword(difficulty) + KEY_SUFFIX_TITLE);
    ShowPage();
}

void UI_DifficultyGuidePopupController::ShowPage()
{
    if (!_view)
        return;
    _view->UpdatePage(_difficulty, _pageIndex);
    // Page numbers in the keys count from 0: the first page of Hard reads
    // "difficulty_stage_guide_desc_hard_0".
    _view->UpdateDesc(KEY_PREFIX_DESC + Keyword(_difficulty) + "_" + std::to_string(_pageIndex));
    _view->UpdateDots(_pageCount, _pageIndex);
    // With three pages, index 0 offers only the right arrow, index 1 both and index 2 only the
    // left.
    _view->UpdateArrows(_pageIndex > 0, _pageIndex < _pageCount - 1);
}

void UI_DifficultyGuidePopupController::MovePage(int delta)
{
    // std::clamp needs a lower bound no greater than the upper one, so a count of 0 must leave
    // before it.
    if (_pageCount < 1)
        return;
    const int next = std::clamp(_pageIndex + delta, 0, _pageCount - 1);
    if (next == _pageIndex)
        return;
    _pageIndex = next;
    ShowPage();
}

void UI_DifficultyGuidePopupController::HandleLeftClick()
{
    MovePage(-1);
}

void UI_DifficultyGuidePopupController::HandleRightClick()
{
    MovePage(1);
}

} // namespace Morvane::Template
