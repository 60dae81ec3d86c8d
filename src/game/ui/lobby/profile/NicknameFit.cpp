/*
 * Shortens a nickname to the width of its label and redoes so whenever that width changes.
 * `NicknameFitter::Show` finds or adds the fitter on the label's node and hands it the full name,
 * and `Refit` passes that name through `FitNickname`, which measures candidates with the text
 * engine. The fitter keeps the uncut name, so a label that grows wider can show characters that an
 * earlier fit dropped.
 */
#include "game/ui/lobby/profile/NicknameFit.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Morvane::Template {

namespace {

constexpr const char* Ellipsis = "\xE2\x80\xA6";

/// The byte offsets at which each character after the first starts, and the text's end.
std::vector<size_t> CharacterEnds(const std::string& text)
{
    // UTF-8 continuation bytes have the form 10xxxxxx and start no character. "aé" is the bytes 61
    // C3 A9, so the result is {1, 3}. The list is never empty, as the text's size is always added.
    std::vector<size_t> ends;
    for (size_t i = 1; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ends.push_back(i);
    ends.push_back(text.size());
    return ends;
}

} // namespace

std::string FitNickname(const Engine::UI::Label& label, const std::string& nickname)
{
    const auto rect = label.GetNode().GetComponent<Engine::UI::RectTransform>();
    const float width = rect ? rect->Size().x : 0;
    if (width <= 0 || nickname.empty())
        return nickname;
    Engine::TextSettings settings = label.Settings();
    if (settings.ShrinkToFit && settings.MinSize > 0)
        settings.Style.Size = std::min(settings.Style.Size, settings.MinSize);
    settings.Width = 0;
    settings.Height = 0;
    settings.ShrinkToFit = false;
    Engine::TextEngine& engine = Engine::TextEngine::Instance();
    const auto fits = [&](std::string text) {
        settings.Text = std::move(text);
        return engine.Layout(settings)->Width <= width;
    };
    if (fits(nickname))
        return nickname;
    // The longest beginning that fits with the ellipsis after it; trailing spaces go with the cut.
    const std::vector<size_t> ends = CharacterEnds(nickname);
    // `count` must be at least 1. A head of nothing but spaces is erased whole, because `npos + 1`
    // wraps to 0, which leaves the ellipsis alone.
    const auto cut = [&](size_t count) {
        std::string head = nickname.substr(0, ends[count - 1]);
        head.erase(head.find_last_not_of(' ') + 1);
        return head + Ellipsis;
    };
    // The whole name has already failed, so the search stops one character short of it. Rounding
    // `middle` up keeps the loop moving: at low 3 and high 4 it tries 4, whereas rounding down
    // would try 3 for ever.
    size_t low = 0, high = ends.size() - 1; // `low` characters fit (0: the ellipsis alone)
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (fits(cut(middle)))
            low = middle;
        else
            high = middle - 1;
    }
    return low == 0 ? std::string(Ellipsis) : cut(low);
}

REGISTER_COMPONENT(NicknameFitter);

void NicknameFitter::Show(Engine::UI::Label& label, const std::string& nickname)
{
    Engine::Ref<NicknameFitter> fitter = label.GetNode().GetComponent<NicknameFitter>();
    if (!fitter)
        fitter = label.GetNode().AddComponent<NicknameFitter>();
    fitter->_nickname = nickname;
    fitter->Refit();
}

void NicknameFitter::OnRectSizeChanged()
{
    Refit();
}

void NicknameFitter::Refit()
{
    const Engine::Ref<Engine::UI::Label> label = GetNode().GetComponent<Engine::UI::Label>();
    if (!label)
        return;
    std::string shown = FitNickname(*label, _nickname);
    if (shown != label->Text())
        label->SetText(std::move(shown));
}

} // namespace Morvane::Template
