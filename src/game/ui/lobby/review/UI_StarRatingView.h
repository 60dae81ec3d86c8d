#pragma once

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine::UI {
class Button;
class Image;
} // namespace Engine::UI

namespace Morvane::Template {

/// A row of stars to rate with: tapping the n-th star sets the rating to n and fills the stars up to it.
class UI_StarRatingView final : public Engine::Component {
    FIELDS(UI_StarRatingView, _emptyStarSprite, _filledStarSprite, _starButtons, _starImages)

public:
    Engine::Event<int> OnRatingChanged;

    int Rating() const noexcept { return _rating; }
    /// Clamped to the number of stars.
    void SetRating(int rating);
    void ResetRating() { SetRating(0); }
    void UpdateStarImages();

protected:
    void OnCreate() override;

private:
    /// Hands one star's click on with its rating.
    class StarClick final : public Engine::Object {
    public:
        StarClick(UI_StarRatingView* view, int rating)
            : _view(view)
            , _rating(rating)
        {
        }
        void Handle();

    private:
        Engine::Ref<UI_StarRatingView> _view;
        int _rating;
    };

    std::string _emptyStarSprite;
    std::string _filledStarSprite;
    std::vector<Engine::Ref<Engine::UI::Button>> _starButtons;
    std::vector<Engine::Ref<Engine::UI::Image>> _starImages;
    std::vector<Engine::Owned<StarClick>> _starClicks;
    int _rating = 0;
};

} // namespace Morvane::Template
