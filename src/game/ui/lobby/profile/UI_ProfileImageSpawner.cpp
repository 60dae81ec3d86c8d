#include "game/ui/lobby/profile/UI_ProfileImageSpawner.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/profile/SpecData_UserProfile.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ProfileImageSpawner);

void UI_ProfileImageSpawner::SetProfile(int index)
{
    _shownIndex = index;
    if (!_image)
        return;
    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    const auto profiles = tables ? tables->GetSpecData<SpecData_UserProfile>() : nullptr;
    const auto row = profiles && index > 0 ? profiles->GetByProfileIndex(index) : SpecRow<UserProfileData>();
    const bool shown = row && !row->IconSpriteKey.empty();
    if (shown)
        _image->SetSprite(row->IconSpriteKey);
    _image->GetNode().SetActive(shown);
}

} // namespace Morvane::Template
