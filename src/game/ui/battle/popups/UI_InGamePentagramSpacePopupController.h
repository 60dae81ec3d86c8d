#pragma once

#include "engine/base/Ref.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <cstdint>

namespace Lockstep {
class Frame;
}

namespace Morvane::Template {

class IHeroService;
class PentagramEventChannel;
class UI_InGamePentagramSpacePopupView;

/// The pentagram popup: how far the coming boss has charged, the shamans guarding it, the waves left until it comes,
/// and the player's way to take his heroes back out of the pentagram onto free cells of his board.
class UI_InGamePentagramSpacePopupController final : public PopupBase {
public:
    FIELDS(UI_InGamePentagramSpacePopupController, _view)

    static constexpr int32_t SLOTS_PER_PLAYER = 3;
    static constexpr int32_t SHAMAN_COUNT = 3;

    void Setup() override { }
    /// One refresh against a frame, as each frame while open does.
    void Refresh(const Lockstep::Frame& frame);
    void HandleMySlotClicked(const int32_t& slot);
    void HandleReturnAllClicked();
    /// Free cells of the player's board: usable, unlocked, no bench, nobody on them.
    static int32_t CountEmptyFieldCells(int32_t playerIndex);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void HandleBossHpUpdated(const float& current, const float& max);
    int32_t GetLocalPlayerIndex();
    void RefreshShamanHp(const Lockstep::Frame& frame);
    void RefreshRemainingWave(const Lockstep::Frame& frame);

    Engine::Ref<UI_InGamePentagramSpacePopupView> _view;
    Engine::Ref<PentagramEventChannel> _pentagramEventChannel;
    Engine::Ref<IHeroService> _heroService;
    bool _shamanSlidersMirrored = false;
};

} // namespace Morvane::Template
