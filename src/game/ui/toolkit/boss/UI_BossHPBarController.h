#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Morvane::Template {

class UI_BossHPBarView;

/// Splits a boss's maximum HP into equal bars and tells its view how full the top bar is and how many are left; a
/// maximum that does not divide evenly leaves the remainder on an extra top bar.
class UI_BossHPBarController final : public Engine::Component {
public:
    FIELDS(UI_BossHPBarController, _view, _totalBarCount)

    void BossAppear(int64_t maxHp, int barCount);
    void SetHp(int64_t currentHp);
    void BossDisappear() { OnDisappearBoss.Raise(); }

    Engine::Event<> OnDisappearBoss;

private:
    void UpdateHealthUI();

    Engine::Ref<UI_BossHPBarView> _view;
    int64_t _currentMaxHp = 0;
    int64_t _currentHp = 0;
    int _totalBarCount = 10;
    int64_t _hpPerBar = 0;
};

} // namespace Morvane::Template
