#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace Engine {
struct SpriteFrame;
class Node;
namespace UI {
class Button;
class Image;
class Label;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

/// One hero of the battle's hero menu: its portrait, how far its materials are collected, whether it is ready,
/// selected, bookmarked, locked or banned. Drawing is cached, so a refresh on every spell change costs nothing when
/// the slot shows the same.
class UI_MenuHeroSlotView final : public Engine::Component {
public:
    FIELDS(UI_MenuHeroSlotView, _heroIcon, _backgroundImage, _countText, _slotButton, _selectIndicator, _bookmarkButton,
        _bookmarkIcon, _readySelectPanel, _lockedLabel, _banPanel, _normalBackground, _readyBackground,
        _bookmarkedSprite, _unbookmarkedSprite, _readyIconColor, _disabledIconColor)

    Engine::Event<int> OnSlotClicked;
    Engine::Event<int> OnBookmarkClicked;

    /// The slot starts unselected and unbookmarked.
    void Setup(int heroIndex, std::shared_ptr<const Engine::SpriteFrame> heroSprite);
    void SetSelected(bool isSelected);
    void SetBookmarked(bool isBookmarked);
    void UpdateState(int progressPercent, bool isReady);
    /// The ready-and-selected cue: a second tap summons.
    void RefreshReadySelectPanel();
    void SetLocked(bool isLocked);
    void SetBanned(bool isBanned);
    void HandleClick();
    void HandleBookmarkClick();

    int HeroIndex() const noexcept { return _heroIndex; }
    bool IsReady() const noexcept { return _isReady; }
    bool IsSelected() const noexcept { return _isSelected; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::UI::Image> _heroIcon;
    Engine::Ref<Engine::UI::Image> _backgroundImage;
    Engine::Ref<Engine::UI::Label> _countText;
    Engine::Ref<Engine::UI::Button> _slotButton;
    Engine::Ref<Engine::Node> _selectIndicator;
    Engine::Ref<Engine::UI::Button> _bookmarkButton;
    Engine::Ref<Engine::UI::Image> _bookmarkIcon;
    Engine::Ref<Engine::Node> _readySelectPanel;
    Engine::Ref<Engine::Node> _lockedLabel;
    Engine::Ref<Engine::Node> _banPanel;
    std::string _normalBackground;
    std::string _readyBackground;
    std::string _bookmarkedSprite;
    std::string _unbookmarkedSprite;
    Engine::Color _readyIconColor = Engine::Color::White();
    Engine::Color _disabledIconColor = Engine::Color::FromRgba8(87, 87, 87);

    int _heroIndex = -1;
    bool _isReady = false;
    bool _isSelected = false;
    int _cachedProgressPercent = -1;
    bool _cachedStateValid = false;
    bool _cachedLocked = false;
    bool _cachedLockedValid = false;
    bool _cachedBanned = false;
    bool _cachedBannedValid = false;
};

} // namespace Morvane::Template
