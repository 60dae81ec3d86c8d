/*
 * Turns clicks on a row of buttons into a rating, repaints the star images and then raises the
 * change event; OnCreate ties each button that is set to its own StarClick, which calls SetRating.
 */
#include "game/ui/lobby/review/UI_StarRatingView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_StarRatingView);

void UI_StarRatingView::StarClick::Handle()
{
    if (_view)
        _view->SetRating(_rating);
}

void UI_StarRatingView::OnCreate()
{
    for (size_t i = 0; i < _starButtons.size(); ++i) {
        if (!_starButtons[i])
            continue;
        // The rating is the list position plus one, so a missing button at position 1 still leaves
        // position 2 giving 3.
        auto& click = _starClicks.emplace_back(Engine::New<StarClick>(this, static_cast<int>(i) + 1));
        _starButtons[i]->Clicked().Subscribe(click.Get(), &StarClick::Handle);
    }
}

void UI_StarRatingView::SetRating(int rating)
{
    _rating = std::clamp(rating, 0, static_cast<int>(_starImages.size()));
    UpdateStarImages();
    // Raised even when the rating is unchanged.
    OnRatingChanged.Raise(_rating);
}

void UI_StarRatingView::UpdateStarImages()
{
    for (size_t i = 0; i < _starImages.size(); ++i)
        if (_starImages[i])
            _starImages[i]->SetSprite(static_cast<int>(i) < _rating ? _filledStarSprite : _emptyStarSprite);
}

} // namespace Morvane::Template
