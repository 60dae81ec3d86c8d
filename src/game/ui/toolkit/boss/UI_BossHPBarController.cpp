/*
 * Turns a boss's HP into a fill amount and a count of bars for the view. BossAppear must come
 * first, as it sets the bar size that every later SetHp divides by.
 */
#include "game/ui/toolkit/boss/UI_BossHPBarController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/toolkit/boss/UI_BossHPBarView.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_BossHPBarController);

void UI_BossHPBarController::BossAppear(int64_t maxHp, int barCount)
{
    _currentMaxHp = maxHp;
    _currentHp = maxHp;
    _totalBarCount = barCount < 2 ? 1 : barCount;
    _hpPerBar = maxHp / _totalBarCount;
    UpdateHealthUI();
}

void UI_BossHPBarController::SetHp(int64_t currentHp)
{
    _currentHp = currentHp;
    if (_currentHp < 0) {
        _currentHp = 0;
        OnDisappearBoss.Raise();
    } else if (_currentHp > _currentMaxHp) {
        _currentHp = _currentMaxHp;
    }
    UpdateHealthUI();
}

void UI_BossHPBarController::UpdateHealthUI()
{
    // Also covers a maximum below the bar count, where the bar size rounds down to 0.
    if (_hpPerBar <= 0 || !_view)
        return;
    if (_currentHp < 1) {
        _view->UpdateView(0, 0, 0);
        return;
    }
    // Shifted by one so a full bar reads as full: at 100 per bar, 200 HP gives 2 bars with fill 1,
    // and 101 gives 2 with 0.01.
    const int64_t h = _currentHp - 1;
    const int left = static_cast<int>(h / _hpPerBar + 1);
    const float fill = static_cast<float>(h % _hpPerBar + 1) / static_cast<float>(_hpPerBar);
    _view->UpdateView(fill, left - 1, left);
}

} // namespace Morvane::Template
