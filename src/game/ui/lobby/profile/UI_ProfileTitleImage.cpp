/*
 * Turns a title index into a sprite on one image and keeps in _hasVisual whether a title is up.
 * SetTitle and Hide change the node and the flag together, so a caller can read HasVisual straight
 * after either.
 */
#include "game/ui/lobby/profile/UI_ProfileTitleImage.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/ITextureService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/profile/SpecData_UserProfile.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ProfileTitleImage);

void UI_ProfileTitleImage::EnsureInit()
{
    if (_initialized)
        return;
    _initialized = true;
    if (const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _specProfile = tables->GetSpecData<SpecData_UserProfile>();
    _textureService = GlobalServiceLocator::Instance().Get<ITextureService>();
}

void UI_ProfileTitleImage::SetTitle(int titleIndex)
{
    EnsureInit();
    // An index of 0 or below means no title and skips the table. A missing table gives the same
    // empty row, so both cases end in Hide.
    const auto row
        = _specProfile && titleIndex > 0 ? _specProfile->GetByProfileIndex(titleIndex) : SpecRow<UserProfileData> {};
    if (!row || SpecData_UserProfile::IsEmptyOption(*row) || !_image) {
        Hide();
        return;
    }
    _image->SetFrame(_textureService ? _textureService->Get(row->IconSpriteKey) : nullptr);
    _image->GetNode().SetActive(true);
    _hasVisual = true;
}

void UI_ProfileTitleImage::Hide()
{
    if (_image)
        _image->GetNode().SetActive(false);
    _hasVisual = false;
}

} // namespace Morvane::Template
