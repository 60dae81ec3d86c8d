/*
 * Shows what the guide's controller tells it and reports arrow clicks back as events, keeping no
 * page state of its own. The page data comes from the mode groups: a difficulty selects a group,
 * and the group's panel list is both the page count and the page order. Widgets that are not set
 * are skipped.
 */
#include "game/ui/lobby/difficulty/UI_DifficultyGuidePopupView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_DifficultyGuidePopupView);
REGISTER_COMPONENT(DifficultyModeGroup);

void UI_DifficultyGuidePopupView::OnEnable()
{
    if (_leftButton)
        _leftButton->OnClick.Subscribe(this, &UI_DifficultyGuidePopupView::HandleLeftClick);
    if (_rightButton)
        _rightButton->OnClick.Subscribe(this, &UI_DifficultyGuidePopupView::HandleRightClick);
}

void UI_DifficultyGuidePopupView::OnDisable()
{
    if (_leftButton)
        _leftButton->OnClick.Unsubscribe(this, &UI_DifficultyGuidePopupView::HandleLeftClick);
    if (_rightButton)
        _rightButton->OnClick.Unsubscribe(this, &UI_DifficultyGuidePopupView::HandleRightClick);
}

// The first match wins, and GetPageCount and UpdatePage both go through here, so count and panels
// come from the same group.
Engine::Ref<DifficultyModeGroup> UI_DifficultyGuidePopupView::FindGroup(EDifficultyLevel difficulty) const
{
    for (const auto& group : _modeGroups)
        if (group && group->Difficulty() == difficulty)
            return group;
    return {};
}

int UI_DifficultyGuidePopupView::GetPageCount(EDifficultyLevel difficulty) const
{
    const auto group = FindGroup(difficulty);
    // Null entries count too, which keeps a page index equal to its position in the panel list.
    return group ? static_cast<int>(group->ContentPanels().size()) : 0;
}

void UI_DifficultyGuidePopupView::UpdateMode(EDifficultyLevel difficulty)
{
    // Goes through the whole list, so the group of the difficulty shown before is switched off in
    // the same pass.
    for (const auto& group : _modeGroups)
        if (group)
            group->Root()->SetActive(group->Difficulty() == difficulty);
}

void UI_DifficultyGuidePopupView::UpdateTitle(const std::string& titleKey)
{
    if (_titleText)
        _titleText->SetKey(titleKey);
}

void UI_DifficultyGuidePopupView::UpdatePage(EDifficultyLevel difficulty, int pageIndex)
{
    const auto group = FindGroup(difficulty);
    if (!group)
        return;
    const auto& panels = group->ContentPanels();
    // Exactly the panel at the index is on; an index outside the list turns them all off.
    for (size_t i = 0; i < panels.size(); ++i)
        if (panels[i])
            panels[i]->SetActive(static_cast<int>(i) == pageIndex);
}

void UI_DifficultyGuidePopupView::UpdateDesc(const std::string& descKey)
{
    if (_descText)
        _descText->SetKey(descKey);
}

void UI_DifficultyGuidePopupView::UpdateDots(int pageCount, int pageIndex)
{
    // With five dots, three pages and index 1, dots 0 to 2 show, dot 1 in the active colour, and
    // dots 3 and 4 are hidden. Pages beyond the number of dots get none.
    for (size_t i = 0; i < _dots.size(); ++i) {
        if (!_dots[i])
            continue;
        const int index = static_cast<int>(i);
        _dots[i]->GetNode().SetActive(index < pageCount);
        if (index < pageCount)
            _dots[i]->SetColor(index == pageIndex ? _dotActiveColor : _dotInactiveColor);
    }
}

void UI_DifficultyGuidePopupView::UpdateArrows(bool hasPrev, bool hasNext)
{
    if (_leftButton)
        _leftButton->GetNode().SetActive(hasPrev);
    if (_rightButton)
        _rightButton->GetNode().SetActive(hasNext);
}

} // namespace Morvane::Template
