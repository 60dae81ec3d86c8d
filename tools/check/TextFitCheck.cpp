#include "check/TextFitCheck.h"

#include "check/LaidOutTemplates.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/JsonValue.h"
#include "engine/scene/Node.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localize/LocalizedText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace fs = std::filesystem;
using namespace Engine::UI;

namespace Morvane::Tools {
namespace {

struct Language {
    const char* code;
    const char* name;
    size_t index; // in a sentence pair
};
constexpr Language Languages[] = { { "en", "English", 0 }, { "ko", "Korean", 1 } };

/// A label the template gives a text to, with where the template writes it.
struct TextedLabel {
    Engine::Ref<Label> label;
    std::string key; // empty for a text as it stands
    std::vector<std::string> parameters;
    bool keyParameters = false;
    std::string standing; // the text as the template writes it
    std::optional<int> line;
    std::string name;
};

std::optional<std::string> SentenceOf(const TextFitCheck::Sentences& sentences, const std::string& key, size_t index)
{
    const auto found = sentences.find(key);
    if (found == sentences.end())
        return std::nullopt; // the text check names a key that no text file has
    return found->second[index].empty() ? found->second[0] : found->second[index];
}

/// What the label shows in a language, as `LocalizedText` composes it; none for a key that no text file has.
std::optional<std::string> Shown(const TextedLabel& texted, const TextFitCheck::Sentences& sentences, size_t index)
{
    if (texted.key.empty())
        return texted.standing;
    std::optional<std::string> text = SentenceOf(sentences, texted.key, index);
    if (!text)
        return std::nullopt;
    for (size_t i = 0; i < texted.parameters.size(); ++i) {
        const std::string value = texted.keyParameters
            ? SentenceOf(sentences, texted.parameters[i], index).value_or(texted.parameters[i])
            : texted.parameters[i];
        Template::LocalizedText::PutParameter(*text, i, value);
    }
    return text;
}

void FindTextedLabels(
    const TemplateFile& file, Engine::Node& node, const Engine::Node& root, std::vector<TextedLabel>& found)
{
    if (const Engine::Ref<Label> label = node.GetComponent<Label>()) {
        TextedLabel texted { label };
        const bool isRoot = &node == &root;
        texted.name = file.NameOf(node, isRoot);
        texted.line = file.LineOf(node, isRoot);
        // A label without an id is found by the text it is given; one with an id that this file does not write is
        // an included template's, named where that template is checked.
        const bool unnamed = node.Name() == "Label";
        std::string written; // the text as a template writes it
        if (const Engine::Ref<Template::LocalizedText> localized = node.GetComponent<Template::LocalizedText>();
            localized && !localized->GetKey().empty()) {
            texted.key = written = localized->GetKey();
            // The parameters a template gives are fields of the component, which a check reads as they are stored.
            const Engine::JsonValue fields = Engine::JsonValue::Parse(Engine::Json::Write(*localized));
            const Engine::JsonValue parameters = fields.Member("_paramsArray");
            for (size_t i = 0; parameters.IsArray() && i < parameters.Size(); ++i)
                texted.parameters.push_back(parameters.At(i).AsString());
            texted.keyParameters = fields.Member("_isLocalParams").AsBool();
            if (!texted.line && unnamed)
                texted.line = file.LineOfAttribute("localizationKey", texted.key, true);
        } else if (const std::string& text = label->Text(); text.size() > 1 && text.front() == '@') {
            texted.key = text.substr(1);
            written = text;
            if (!texted.line && unnamed)
                texted.line = file.LineOfAttribute("text", text, true);
        } else {
            texted.standing = text;
            if (!texted.line && unnamed && !text.empty())
                texted.line = file.LineOfAttribute("text", text, true);
        }
        // A label of an included template whose text the including one gives (a parameter) is named where it gives
        // it; one whose text its own template writes is named where that template is checked.
        if (!texted.line && !written.empty())
            texted.line = file.LineOfValue(written);
        if (texted.line && (!texted.key.empty() || !texted.standing.empty()))
            found.push_back(std::move(texted));
    }
    for (const Engine::Ref<Engine::Node>& child : node.Children())
        FindTextedLabels(file, *child, root, found);
}

std::string Units(float value)
{
    return std::to_string(static_cast<int>(std::lround(value)));
}

std::string WithTenths(float value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

/// How a label's text fits its box: its least size, and the size it would have to shrink to.
struct Fit {
    float leastSize = 0;
    float fittingSize = 0;
    bool fits = true;
};

/// How the label's text fits its box at its least size, as the text engine lays it out.
Fit FitOf(const Label& label)
{
    Engine::TextSettings settings = label.Settings();
    if (settings.Width <= 0 && settings.Height <= 0)
        return {}; // a box open both ways holds any text
    Fit fit;
    const float size = settings.Style.Size;
    fit.leastSize = settings.ShrinkToFit && settings.MinSize > 0 ? std::min(settings.MinSize, size) : size;
    settings.ShrinkToFit = true;
    settings.MinSize = fit.leastSize;
    const std::shared_ptr<const Engine::TextLayoutInfo> layout = Engine::TextEngine::Instance().Layout(settings);
    fit.fittingSize = layout->FontSize;
    fit.fits = layout->Fits && layout->FontSize >= fit.leastSize - 0.01f;
    return fit;
}

} // namespace

std::vector<std::string> TextFitCheck::Run(
    const fs::path& templateFolder, const std::string& shownFolder, const Sentences& sentences)
{
    std::vector<std::string> problems;
    std::vector<std::string> named; // "file:line" of a label named already: once, in its first language
    const std::string defaultLanguage = Label::DefaultLanguage();
    ForEachLaidOutTemplate(templateFolder, shownFolder, [&](const TemplateFile& file, Engine::Node& root) {
        // A part that takes its width or height from the layout of its screen (a row of a list that code fills), and
        // writes none of its own, has no size to measure its texts in.
        if (const Engine::Ref<LayoutElement> element = root.GetComponent<LayoutElement>();
            element && !file.rootSized && (element->PreferredSize(0) < 0 || element->PreferredSize(1) < 0))
            return;
        std::vector<TextedLabel> labels;
        FindTextedLabels(file, root, root, labels);
        if (labels.empty())
            return;
        std::vector<std::pair<int, std::string>> found; // by line
        for (const Language& language : Languages) {
            Label::SetDefaultLanguage(language.code);
            std::vector<const TextedLabel*> shown;
            for (const TextedLabel& texted : labels)
                if (const std::optional<std::string> text = Shown(texted, sentences, language.index)) {
                    texted.label->SetText(*text);
                    shown.push_back(&texted);
                }
            LayOutAgain();
            for (const TextedLabel* texted : shown) {
                const std::string where = file.shown + ":" + std::to_string(*texted->line);
                if (std::find(named.begin(), named.end(), where) != named.end())
                    continue;
                const Fit fit = FitOf(*texted->label);
                if (fit.fits)
                    continue;
                named.push_back(where);
                const Engine::Rect rect = texted->label->GetNode().GetComponent<RectTransform>()->GetRect();
                const std::string& own = texted->label->Settings().Style.Language;
                found.emplace_back(*texted->line,
                    where + ": " + texted->name + "'s "
                        + (own == language.code ? std::string(language.name) : "\"" + own + "\"") + " text \""
                        + texted->label->Text() + "\" does not fit its " + Units(rect.width) + " × "
                        + Units(rect.height) + " box at its least size of " + Units(fit.leastSize) + " (it would take "
                        + WithTenths(fit.fittingSize) + "): widen the box or shorten the text");
            }
        }
        std::sort(found.begin(), found.end()); // a line is named once
        for (auto& [line, problem] : found)
            problems.push_back(std::move(problem));
    });
    Label::SetDefaultLanguage(defaultLanguage);
    return problems;
}

} // namespace Morvane::Tools
