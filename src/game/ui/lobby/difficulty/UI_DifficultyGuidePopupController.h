#pragma once

#include "engine/base/Ref.h"
#include "game/tables/enums/EDifficultyLevel.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <string>

namespace Morvane::Template {

class UI_DifficultyGuidePopupView;

/// `Popup_DifficultyGuide`: the pages that tell what a difficulty holds, turned with arrows. A difficulty
/// without pages closes it at once.
class UI_DifficultyGuidePopupController final : public PopupBase {
    FIELDS(UI_DifficultyGuidePopupController, _view)

public:
    static constexpr const char* KEY_PREFIX_TITLE = "difficulty_stage_guide_";
    static constexpr const char* KEY_SUFFIX_TITLE = "_title";
    static constexpr const char* KEY_PREFIX_DESC = "difficulty_stage_guide_desc_";

    void Setup() override { }
    void Show(EDifficultyLevel difficulty);
    void MovePage(int delta);
    int PageIndex() const noexcept { return _pageIndex; }
    int PageCount() const noexcept { return _pageCount; }

    void HandleLeftClick();
    void HandleRightClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// "hell", "hard", or "normal" for every other difficulty.
    static std::string Keyword(EDifficultyLevel difficulty);
    void ShowPage();

    Engine::Ref<UI_DifficultyGuidePopupView> _view;
    EDifficultyLevel _difficulty = EDifficultyLevel::Normal;
    int _pageIndex = 0;
    int _pageCount = 0;
};

} // namespace Morvane::Template
