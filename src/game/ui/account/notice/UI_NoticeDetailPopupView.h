#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/ui/account/notice/NoticeHangingIndentFormatter.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Node;
class Texture;
namespace UI {
class Label;
class RawImage;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

class CustomButton;
struct NoticeInfo;

/// One notice on screen: its title, date and text, bullet lines indented under their first word, the picture it
/// links to once downloaded, and a button to its link when it has one.
class UI_NoticeDetailPopupView final : public Engine::Component {
    FIELDS(UI_NoticeDetailPopupView, _titleText, _dateText, _contentText, _imageArea, _noticeImage, _linkButtonArea,
        _linkButton, _imageTimeoutSeconds, _imageMaxWidth)

public:
    Engine::Event<> OnClickLink;

    void SetNotice(const NoticeInfo& info);
    /// Empty texts, no link, no picture.
    void Clear();
    /// Drops the picture shown or loading, then downloads the one at `url`, if any; the area shows once it came.
    void SetImage(const std::string& url);
    /// The picture's rectangle for a texture of this size: its own, or narrowed to `_imageMaxWidth` keeping its
    /// proportions.
    void ApplyImageSize(int width, int height);
    bool IsImageLoading() const noexcept { return _isImageLoading; }
    const std::shared_ptr<Engine::Texture>& LoadedTexture() const noexcept { return _loadedTexture; }

    void HandleLinkClick();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// A language change can swap the body's font: the indent is measured again for the new one.
    void OnLateUpdate() override;

private:
    Engine::Task<> LoadImageAsync(std::string url, Engine::CancellationToken token);
    void ApplyContent();
    void ReleaseImage();

    Engine::Ref<Engine::UI::Label> _titleText;
    Engine::Ref<Engine::UI::Label> _dateText;
    Engine::Ref<Engine::UI::Label> _contentText;
    Engine::Ref<Engine::Node> _imageArea;
    Engine::Ref<Engine::UI::RawImage> _noticeImage;
    Engine::Ref<Engine::Node> _linkButtonArea;
    Engine::Ref<CustomButton> _linkButton;
    int _imageTimeoutSeconds = 10;
    float _imageMaxWidth = 0;

    std::optional<Engine::CancellationSource> _imageLoadCts;
    std::shared_ptr<Engine::Texture> _loadedTexture;
    bool _isImageLoading = false;
    std::optional<NoticeHangingIndentFormatter> _indentFormatter;
    std::optional<std::string> _rawContent;
    std::string _formattedFont;
};

} // namespace Morvane::Template
