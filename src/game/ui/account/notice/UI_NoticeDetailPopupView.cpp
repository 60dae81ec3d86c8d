/*
 * Fills the notice popup's title, date, text, link area and picture. The raw text is kept beside
 * the displayed one so it can be formatted again when the label's font changes. The picture loads
 * in a coroutine with its own cancellation source; ReleaseImage cancels it and clears the image,
 * and runs before every new picture, on Clear and on destruction.
 */
#include "game/ui/account/notice/UI_NoticeDetailPopupView.h"

#include "engine/base/Log.h"
#include "engine/device/DecodedImage.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/CavrixConfig.h"
#include "game/backend/account/ServerNotice.h"
#include "game/ui/toolkit/button/CustomButton.h"

#include <chrono>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_NoticeDetailPopupView);

void UI_NoticeDetailPopupView::OnEnable()
{
    if (_linkButton)
        _linkButton->OnClick.Subscribe(this, &UI_NoticeDetailPopupView::HandleLinkClick);
}

void UI_NoticeDetailPopupView::OnDisable()
{
    if (_linkButton)
        _linkButton->OnClick.Unsubscribe(this, &UI_NoticeDetailPopupView::HandleLinkClick);
}

void UI_NoticeDetailPopupView::OnDestroy()
{
    ReleaseImage();
}

void UI_NoticeDetailPopupView::HandleLinkClick()
{
    OnClickLink.Raise();
}

void UI_NoticeDetailPopupView::SetNotice(const NoticeInfo& info)
{
    if (_titleText)
        _titleText->SetText(info.Title);
    if (_dateText)
        _dateText->SetText(info.DateText);
    _rawContent = info.Content;
    ApplyContent();
    if (_linkButtonArea)
        _linkButtonArea->SetActive(!info.UrlLink.empty());
    SetImage(info.ImageUrl);
}

void UI_NoticeDetailPopupView::Clear()
{
    // With no raw text left, OnLateUpdate cannot bring the old notice back after the labels are
    // emptied.
    _rawContent.reset();
    for (const auto& label : { _titleText, _dateText, _contentText })
        if (label)
            label->SetText({});
    if (_linkButtonArea)
        _linkButtonArea->SetActive(false);
    ReleaseImage();
}

void UI_NoticeDetailPopupView::ApplyContent()
{
    if (!_contentText || !_rawContent)
        return;
    // Created once, bound to the content label, and reused for later notices.
    if (!_indentFormatter)
        _indentFormatter.emplace(_contentText);
    // Measured on the label itself, so the bullets' hanging indent matches its font and size.
    _formattedFont = _contentText->FontAsset();
    _contentText->SetText(_indentFormatter->Format(*_rawContent));
}

void UI_NoticeDetailPopupView::OnLateUpdate()
{
    // A new font makes the measured indents wrong. Formatting starts again from the raw text,
    // because the formatter leaves lines that already have an indent tag alone and would keep the
    // old widths.
    if (_rawContent && _contentText && _contentText->FontAsset() != _formattedFont)
        ApplyContent();
}

void UI_NoticeDetailPopupView::ReleaseImage()
{
    // Cancelled first, so a download still under way cannot put its picture back after the
    // clearing below.
    if (_imageLoadCts) {
        _imageLoadCts->Cancel();
        _imageLoadCts.reset();
    }
    _isImageLoading = false;
    if (_imageArea)
        _imageArea->SetActive(false);
    if (_noticeImage)
        _noticeImage->SetTexture(nullptr);
    _loadedTexture.reset();
}

void UI_NoticeDetailPopupView::SetImage(const std::string& url)
{
    ReleaseImage();
    if (url.empty())
        return;
    // Linked to the view's destruction, so the load ends with either the view or the next
    // ReleaseImage.
    _imageLoadCts = Engine::CancellationSource::Linked({ DestroyToken() });
    LoadImageAsync(url, _imageLoadCts->Token()).Forget();
}

// Takes the address by value: the coroutine outlives the call, and the caller's notice may be gone
// by the time it resumes.
Engine::Task<> UI_NoticeDetailPopupView::LoadImageAsync(std::string url, Engine::CancellationToken token)
{
    _isImageLoading = true;
    std::optional<Engine::DecodedImage> image;
    try {
        // A picture the backend serves comes with the backend's own certificate, as its calls do.
        auto certificate = CavrixConfig::CertificateFor(url);
        image = co_await Engine::DecodedImage::DownloadAsync(
            std::move(url), std::chrono::seconds(_imageTimeoutSeconds), token, std::move(certificate));
    } catch (const Engine::OperationCanceled&) {
        // Leaves `_isImageLoading` alone: ReleaseImage has already cleared it, and a newer load
        // may have set it again.
        co_return; // a newer notice, a clear or the view's end took over
    }
    // A download can finish although its token was cancelled meanwhile; its picture must not
    // replace the newer state.
    if (token.IsCancellationRequested())
        co_return;
    _isImageLoading = false;
    if (!image)
        co_return; // no picture, a failed download or a time-out: the notice reads without it
    _loadedTexture = Engine::Texture::FromPixels(image->width, image->height, image->rgba, false);
    if (_noticeImage)
        _noticeImage->SetTexture(_loadedTexture);
    ApplyImageSize(image->width, image->height);
    if (_imageArea)
        _imageArea->SetActive(true);
}

void UI_NoticeDetailPopupView::ApplyImageSize(int width, int height)
{
    if (!_noticeImage || width <= 0 || height <= 0)
        return;
    float shownWidth = float(width);
    float shownHeight = float(height);
    // Shrinks to the maximum width in proportion and never enlarges; a maximum of 0 or less means
    // no limit. With a maximum of 600, 1200 x 800 becomes 600 x 400. The height comes first
    // because it needs the old width: the other way round it would stay 800.
    if (_imageMaxWidth > 0 && shownWidth > _imageMaxWidth) {
        shownHeight = _imageMaxWidth / shownWidth * shownHeight;
        shownWidth = _imageMaxWidth;
    }
    if (const auto rect = _noticeImage->GetNode().GetComponent<Engine::UI::RectTransform>())
        rect->SetSizeDelta({ shownWidth, shownHeight });
    // The popup's column makes room for the picture's height.
    if (_imageArea)
        if (const auto element = _imageArea->GetComponent<Engine::UI::LayoutElement>())
            element->SetPreferredSize(1, shownHeight);
}

} // namespace Morvane::Template
