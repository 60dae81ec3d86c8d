/*
 * Walks the content folder and gathers what is wrong in its texts, red dots, templates, tables,
 * sprites and sounds into one list of problems, most of them led by a file and a line. The early
 * passes also collect what later ones look up: the text keys and sentences, the sound keys and the
 * red-dot names. Templates and tables in turn queue the sprites they name, and these are looked up
 * only once an atlas can be loaded. The order of the calls in Run therefore matters, and a pass
 * moved ahead of the one that feeds it would report good references as missing or skip some.
 * Problems are kept as plain strings, which a last step rewrites and rids of repeats.
 */
#include "check/ContentCheck.h"

#include "check/FieldDeclarationCheck.h"
#include "check/MapCheck.h"
#include "check/TapSizeCheck.h"
#include "check/TextFitCheck.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/base/Log.h"
#include "engine/device/FileText.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/JsonValue.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteAtlasAsset.h"
#include "engine/render/Window.h"
#include "engine/scene/Template.h"
#include "game/battle/units/enemies/EnemyFactory.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataRules.h"
#include "game/tables/dungeon/SpecData_DungeonWaveSpawnRetake.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/idle/SpecData_IdleWaveSpawn.h"
#include "game/tables/pvp/SpecData_PvPBounty.h"
#include "game/tables/pvp/SpecData_PvPInGameBattle.h"
#include "game/tables/pvp/SpecData_PvPWaveSpawn.h"
#include "game/tables/shop/SpecData_Package.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/stage/SpecData_Bounty.h"
#include "game/tables/stage/SpecData_WaveSpawn.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <pugixml.hpp>
#include <regex>

namespace fs = std::filesystem;

namespace Morvane::Tools {
namespace {

// Keep this a whole number: the message about a small text prints it through int, so 28.5 would be
// shown as 28.
constexpr float SmallestTextSize = 28;

// The extension is given with its dot, as in ".json". A folder that doesn't exist gives an empty
// list rather than a problem, and the result is sorted because the file system hands out entries
// in no set order, which would reorder the problems from one machine to the next.
std::vector<fs::path> FilesWithExtension(const fs::path& folder, std::string_view extension)
{
    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

int LineAt(std::string_view text, ptrdiff_t offset)
{
    if (offset < 0)
        return 0;
    const auto end = text.begin() + std::min<ptrdiff_t>(offset, ptrdiff_t(text.size()));
    return 1 + int(std::count(text.begin(), end, '\n'));
}

// The English texts spell the British way, as most of them do: a word in its American spelling, with an ending a
// word of its own takes ("armored", "colorful"), is named with the spelling the others use. Markup ("<color=...>")
// and names that merely begin alike ("Grayson") are not words of the sentence.
struct Spelling {
    const char* american;
    const char* british;
};
constexpr Spelling BritishSpellings[] = {
    { "armor", "armour" },
    { "defense", "defence" },
    { "color", "colour" },
    { "center", "centre" },
    { "favorite", "favourite" },
    { "honor", "honour" },
    { "gray", "grey" },
};

// Returns each hit as it is written in the sentence, with the table entry it breaks. The hits come
// in the order of the table, not of the sentence, and the pointers stay valid because the table is
// a constant that lives as long as the program.
std::vector<std::pair<std::string, const Spelling*>> AmericanSpellings(const std::string& sentence)
{
    static const std::regex markup("<[^<>]*>");
    // Each tag becomes a space rather than nothing, so that the words on either side of it aren't
    // joined: "red<b>armor" must still leave "armor" as a word for \b to find.
    const std::string words = std::regex_replace(sentence, markup, " ");
    std::vector<std::pair<std::string, const Spelling*>> found;
    for (const Spelling& spelling : BritishSpellings) {
        // The ending must be one of those listed and must close the word. "Armored" is armor + ed
        // and matches in any case, while "Grayson" fails because "son" is no listed ending.
        const std::regex word(
            std::string("\\b") + spelling.american + "(s|ed|ing|less|ful|able|ish|ite|ites)?\\b", std::regex::icase);
        for (auto match = std::sregex_iterator(words.begin(), words.end(), word); match != std::sregex_iterator();
            ++match)
            found.emplace_back(match->str(), &spelling);
    }
    return found;
}

bool EndsWith(std::string_view text, std::string_view tail)
{
    // The size is compared first because the subtraction is unsigned: with a tail longer than the
    // text it would wrap round and substr would throw.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool IsSpriteField(std::string_view name)
{
    return name == "sprite" || EndsWith(name, "Sprite");
}

// A badge's node (`redDotData`, the tab's `redDot`) and the nodes that screens re-check or mark read
// (`noticeRedDot`, `mailRedDot`) are named by the graph's node names.
bool NamesRedDot(std::string_view field)
{
    return field == "redDotData" || field == "redDot" || EndsWith(field, "RedDot");
}

bool IsSoundField(std::string_view name)
{
    return name == "sound" || EndsWith(name, "Sound");
}

// The vector must be sorted, or the binary search misses keys that are there. The transparent
// std::less<> compares a string_view with the strings directly, without building a string for each
// lookup.
bool Contains(const std::vector<std::string>& sorted, std::string_view key)
{
    return std::binary_search(sorted.begin(), sorted.end(), key, std::less<>());
}

/// Collects the engine's logged errors while it lives, so that what a loader only logs counts as a problem too.
class ErrorCollector {
public:
    // The sink writes through this object into the caller's vector, so the vector has to be
    // declared before the collector and outlive it. Only messages of level Error are kept.
    explicit ErrorCollector(std::vector<std::string>& into)
        : _into(into)
        , _sink(Engine::Log::AddSink([this](Engine::Log::Level level, std::string_view, std::string_view message) {
            if (level == Engine::Log::Level::Error)
                _into.emplace_back(message);
        }))
    {
    }
    ~ErrorCollector() { Engine::Log::RemoveSink(_sink); }
    // A copy would remove the same sink a second time, and the registered callback would still
    // point at the first object.
    ErrorCollector(const ErrorCollector&) = delete;
    ErrorCollector& operator=(const ErrorCollector&) = delete;

private:
    std::vector<std::string>& _into;
    int _sink;
};

/// Where row `row` of a table file's row list starts (the root array, or the array of "datas"); 0 when not found.
int RowLine(std::string_view text, size_t row)
{
    // Steps over blanks and the three bytes of a UTF-8 byte order mark, so that the first real
    // character decides which of the two file forms this is.
    size_t i = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (i == std::string_view::npos)
        return 0;
    // An object at the root: the list is the first bracket after the "datas" member. From here on
    // i stands on the opening bracket in both forms, which the loop counts as depth 1.
    if (text[i] != '[') {
        const size_t datas = text.find("\"datas\"");
        i = datas == std::string_view::npos ? datas : text.find('[', datas);
        if (i == std::string_view::npos)
            return 0;
    }
    int depth = 0;
    bool inString = false, expectElement = true;
    size_t count = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // Brackets, commas and quotes inside a string are not structure. A backslash skips the
        // character after it, so an escaped quote doesn't end the string.
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        if (depth == 1 && expectElement && c != ']') {
            if (count++ == row)
                return LineAt(text, ptrdiff_t(i));
            expectElement = false;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            ++depth;
        else if (c == ']' || c == '}') {
            // Back at depth 0 the list has ended with fewer rows than asked for.
            if (--depth == 0)
                return 0;
        } else if (c == ',' && depth == 1)
            expectElement = true;
    }
    return 0;
}

} // namespace

// Rewrites only the path at the head of the problem and keeps the rest. With the root
// "/work/content", "/work/content/sounds/a.json:3: bad" becomes "content/sounds/a.json:3: bad". A
// problem that doesn't start with the root is returned as it came.
std::string ContentCheck::Tidy(const std::string& problem) const
{
    // Loaders name files by the path they were given; shorten those under the content folder.
    const std::string root = _root.generic_string() + "/";
    if (!problem.starts_with(root))
        return problem;
    // The search starts behind the root, so a colon within the root itself, such as that of a
    // drive letter, isn't taken for the end of the path.
    const size_t colon = problem.find(':', root.size());
    return Shown(problem.substr(0, colon)) + (colon == std::string::npos ? "" : problem.substr(colon));
}

std::string ContentCheck::LocateTableProblem(const fs::path& folder, const std::string& problem) const
{
    // The table rules name a file and a row ("HeroLevel.json row 3: ...", "HeroLevel.json[3].Foo: ..."): turn that
    // into the file's path and the row's line.
    const size_t json = problem.find(".json");
    // A blank or colon before ".json" means that the problem doesn't open with a file name, as
    // when the name is merely quoted in a sentence. It is then passed on unchanged, and so is one
    // whose file can't be read.
    if (json == std::string::npos || problem.find_first_of(" :") < json)
        return problem;
    const std::string name = problem.substr(0, json + 5);
    const fs::path file = folder / name;
    const auto text = Engine::ReadFileText(file);
    if (!text)
        return problem;
    std::string rest = problem.substr(json + 5);
    int line = 0;
    size_t row = 0;
    // The three ways a row is written, each tried at the very start of the rest. "HeroLevel.json
    // row 3: low" leaves " row 3: low", which gives row 3 counted from 0, as RowLine counts. The
    // row stays in the message: the result ends in "HeroLevel.json:", the line, and ": row 3:
    // low".
    if (std::sscanf(rest.c_str(), " row %zu", &row) == 1 || std::sscanf(rest.c_str(), "[%zu]", &row) == 1
        || std::sscanf(rest.c_str(), ".datas[%zu]", &row) == 1)
        line = RowLine(*text, row);
    else if (rest.starts_with(".")) {
        const std::string member = rest.substr(1, rest.find_first_of(".[:") - 1);
        line = LineAt(*text, ptrdiff_t(text->find("\"" + member + "\"")));
    } else if (const auto quote = rest.find(" has no member \""); quote != std::string::npos)
        line = LineAt(*text, ptrdiff_t(text->find(rest.substr(quote + 15))));
    if (rest.starts_with(":"))
        rest.erase(0, 1);
    if (rest.starts_with(" "))
        rest.erase(0, 1);
    return Shown(file) + ":" + std::to_string(std::max(line, 1)) + ": " + rest;
}

ContentCheck::ContentCheck(fs::path root)
    : _root(std::move(root))
{
}

// Paths are shown from the folder that holds the content folder, with forward slashes on every
// platform, so they begin with the content folder's own name. A bare relative root such as
// "content" has no parent path, and "." stands in for it. When no relative path can be made, the
// file is shown as it was given.
std::string ContentCheck::Shown(const fs::path& file) const
{
    std::error_code error;
    const fs::path relative = fs::relative(file, _root.parent_path().empty() ? "." : _root.parent_path(), error);
    return (error || relative.empty() ? file : relative).generic_string();
}

// Starts from an empty problem list. Without a content folder there is nothing to look into, so
// that single problem is returned and no pass runs.
std::vector<std::string> ContentCheck::Run()
{
    _problems.clear();
    std::error_code error;
    if (!fs::is_directory(_root, error)) {
        _problems.push_back(_root.generic_string() + ": no content folder");
        return _problems;
    }
    // Must come first: the template, table key and skill checks all look up the keys and sentences
    // gathered here.
    CheckTexts();
    {
        std::vector<std::string> sounds;
        Engine::SoundLibrary library(_root / "sounds");
        _soundKeys = library.Keys();
    }
    CheckRedDots();
    CheckTemplates();
    for (const fs::path& file :
        FilesWithExtension(_root / std::string(Template::SpecDataManager::ContentFolder), ".json"))
        CheckTableKeys(file);
    CheckTables(); // before the sprites: skills name their icons
    CheckSprites();
    CheckSounds();

    // A JSON reader's error names its own line: put that where every other problem has it.
    static const std::regex jsonError(
        R"(^([^:]+)(:[0-9]+)?: \[json\.exception\.[a-z_]+\.[0-9]+\] [a-z ]*error at line ([0-9]+), (column [0-9]+): )");
    std::vector<std::string> problems;
    // Rewriting comes before the comparison, since two reports of one broken file may differ only
    // in where they put the line. The first of equal problems stays in its place, so the order of
    // the passes is kept.
    for (std::string problem : _problems) {
        std::smatch match;
        if (std::regex_search(problem, match, jsonError))
            problem = match[1].str() + ":" + match[3].str() + ": " + match[4].str() + ": " + match.suffix().str();
        // A table that does not load is both logged and named by the file check: say it once.
        if (std::find(problems.begin(), problems.end(), problem) == problems.end())
            problems.push_back(std::move(problem));
    }
    _problems = std::move(problems);
    return _problems;
}

void ContentCheck::CheckTexts()
{
    _textKeys.clear();
    _sentences.clear();
    std::vector<std::pair<std::string, std::string>> owners; // key, file
    for (const fs::path& file : FilesWithExtension(_root / "text", ".json")) {
        const auto text = Engine::ReadFileText(file);
        if (!text) {
            _problems.push_back(Shown(file) + ":0: cannot be read");
            continue;
        }
        Engine::JsonValue document;
        try {
            document = Engine::JsonValue::Parse(*text);
        } catch (const std::exception& failure) {
            _problems.push_back(Shown(file) + ": " + failure.what());
            continue;
        }
        if (!document.IsObject()) {
            _problems.push_back(Shown(file) + ":1: a text file is an object of keys");
            continue;
        }
        for (const std::string& key : document.MemberNames()) {
            const Engine::JsonValue entry = document.Member(key);
            const int line = LineAt(*text, ptrdiff_t(text->find("\"" + key + "\"")));
            // Other languages fall back to English, so English must be there; it may be empty on purpose (a "no prefix"
            // choice shows nothing).
            if (!entry.Member("en").IsString())
                _problems.push_back(Shown(file) + ":" + std::to_string(line) + ": the text " + key
                    + " has no English (\"en\") sentence");
            // The pair is English first, Korean second; the skill check reads it by these
            // positions. When two files share a key, the sentences of the file read last stay.
            _sentences[key] = { entry.Member("en").AsString(), entry.Member("ko").AsString() };
            for (const auto& [word, spelling] : AmericanSpellings(entry.Member("en").AsString()))
                _problems.push_back(Shown(file) + ":" + std::to_string(line) + ": the text " + key + " writes \"" + word
                    + "\", where the English texts write " + spelling->british + " for " + spelling->american);
            // Only the first file to have a key is recorded as its owner. With a key in three
            // files, the second and the third are both reported against the first, and the key
            // enters the list once.
            if (const auto other
                = std::find_if(owners.begin(), owners.end(), [&](const auto& owner) { return owner.first == key; });
                other != owners.end())
                _problems.push_back(Shown(file) + ":" + std::to_string(line) + ": the text key " + key + " is also in "
                    + other->second);
            else
                owners.emplace_back(key, Shown(file));
        }
    }
    for (const auto& owner : owners)
        _textKeys.push_back(owner.first);
    // Contains searches this list by halves, so it must be sorted before any lookup.
    std::sort(_textKeys.begin(), _textKeys.end());
}

void ContentCheck::CheckRedDots()
{
    _redDotNames.clear();
    const fs::path file = _root / std::string(Template::RedDotGraph::ContentFile);
    const auto text = Engine::ReadFileText(file);
    if (!text) {
        _problems.push_back(Shown(file) + ": cannot be read");
        return;
    }
    for (const Template::RedDotGraph::Problem& problem : Template::RedDotGraph::Check(*text))
        _problems.push_back(Shown(file) + ":" + std::to_string(std::max(problem.line, 1)) + ": " + problem.what);
    // The graph check above returns problems only, so the file is parsed again for the node names.
    // If it can't be read or parsed, the list stays empty and each red dot that a template names
    // is reported as well.
    try {
        const Engine::JsonValue nodes = Engine::JsonValue::Parse(*text);
        // A root that isn't an array ends the loop at once, and entries that aren't objects are
        // passed over.
        for (size_t i = 0; nodes.IsArray() && i < nodes.Size(); ++i)
            if (nodes.At(i).IsObject())
                _redDotNames.push_back(nodes.At(i).Member("name").AsString());
    } catch (const std::exception&) {
        // the graph check has named it
    }
    std::sort(_redDotNames.begin(), _redDotNames.end());
}

void ContentCheck::CheckTemplates()
{
    const fs::path folder = _root / "templates";
    // The library is shared by the whole program: it is emptied and pointed at this folder before
    // the checks below use it, and emptied again at the end so that nothing of this content stays
    // behind.
    Engine::TemplateLibrary::Clear();
    Engine::TemplateLibrary::SetRoot(folder);
    {
        // Problems are returned and logged alike: keep the returned ones, which carry file and line.
        std::vector<std::string> logged;
        const ErrorCollector collector(logged);
        for (const std::string& name : Engine::TemplateLibrary::Names())
            for (Engine::TemplateError problem : Engine::TemplateLibrary::Check(name)) {
                // The library names files from its own root's folder: show them as every other problem does.
                std::error_code error;
                // The file may be relative to any of three folders; the first under which it
                // really exists wins. If none fits, the name stays as the library gave it.
                for (const fs::path& file :
                    { _root.parent_path() / problem.file, _root / problem.file, folder / problem.file })
                    if (fs::is_regular_file(file, error)) {
                        problem.file = Shown(file);
                        break;
                    }
                _problems.push_back(problem.Text());
            }
    }
    for (std::string& problem : MapCheck::Run(folder, Shown(folder)))
        _problems.push_back(std::move(problem));
    for (std::string& problem : TapSizeCheck::Run(folder, Shown(folder)))
        _problems.push_back(std::move(problem));
    // Measures labels with the sentences that CheckTexts gathered, in both languages.
    for (std::string& problem : TextFitCheck::Run(folder, Shown(folder), _sentences))
        _problems.push_back(std::move(problem));
    for (const fs::path& file : FilesWithExtension(folder, ".xml"))
        CheckTemplateReferences(file);
    // Beside the sources, as in a checkout: a reference the template binds must be declared to be bound.
    std::error_code error;
    // The root is made absolute first, because a bare "content" has no parent to look beside. For
    // "/work/content" this is "/work/src"; where there is no such folder the check is left out
    // without a problem.
    if (const fs::path sources = fs::absolute(_root, error).parent_path() / "src"; fs::is_directory(sources, error))
        for (std::string& problem : FieldDeclarationCheck::Run(FilesWithExtension(sources, ".h"),
                 FilesWithExtension(folder, ".xml"), [this](const fs::path& file) { return Shown(file); }))
            _problems.push_back(std::move(problem));
    // Scenes lie outside the template folder, so of the checks here they get only the one for
    // references and text sizes.
    for (const fs::path& file : FilesWithExtension(_root / "scenes", ".xml"))
        CheckTemplateReferences(file);
    Engine::TemplateLibrary::Clear();
}

void ContentCheck::CheckTemplateReferences(const fs::path& file)
{
    const auto text = Engine::ReadFileText(file);
    if (!text)
        return;
    pugi::xml_document document;
    if (!document.load_buffer(text->data(), text->size()))
        return; // the template check names the parse error
    const std::string shown = Shown(file);
    // Being local to a member function, the walker may reach the private lists of ContentCheck. It
    // holds references only, which is enough because it is used up within this call.
    struct Walker : pugi::xml_tree_walker {
        ContentCheck& check;
        const std::string& text;
        const std::string& shown;
        Walker(ContentCheck& c, const std::string& t, const std::string& s)
            : check(c)
            , text(t)
            , shown(s)
        {
        }
        bool for_each(pugi::xml_node& node) override
        {
            // Comments and text nodes carry no attributes. Returning true goes on with the walk;
            // false would end it for the whole document, not just for this node.
            if (node.type() != pugi::node_element)
                return true;
            // The offset counts from the start of the parsed buffer, which is the same text the
            // line is counted in.
            const int line = LineAt(text, node.offset_debug());
            const std::string where = shown + ":" + std::to_string(line) + ": ";
            CheckTextSizes(node, where);
            for (const pugi::xml_attribute& attribute : node.attributes()) {
                const std::string_view name = attribute.name(), value = attribute.value();
                // A value with "${" is filled in only when the template is used, so there is no
                // finished name to look up yet.
                if (value.empty() || value.find("${") != std::string_view::npos)
                    continue;
                // A lone "@" names no key. Sprites are not looked up here but queued with their
                // line, since that needs the atlas which CheckSprites loads later; red dots and
                // sounds are compared with the lists at once.
                if (value.starts_with("@") && value.size() > 1 && !Contains(check._textKeys, value.substr(1)))
                    check._problems.push_back(where + "no text file has the key " + std::string(value.substr(1)));
                else if (IsSpriteField(name))
                    check._spriteUses.push_back({ shown, line, std::string(value) });
                else if (NamesRedDot(name) && !Contains(check._redDotNames, value))
                    check._problems.push_back(where + "no red-dot node " + std::string(value));
                else if (IsSoundField(name) && !Contains(check._soundKeys, value))
                    check._problems.push_back(where + "no sound recipe " + std::string(value));
            }
            return true;
        }
        // Text reads on a phone at 28 px of the 1080-wide canvas or more: a label's size, the size it may shrink to
        // and a button's text size alike.
        void CheckTextSizes(const pugi::xml_node& node, const std::string& where)
        {
            const std::string_view element = node.name();
            const bool label = element == "Label"
                || (element == "Style" && std::string_view(node.attribute("for").value()) == "Label");
            for (const char* name : { "size", "minSize", "textSize" }) {
                const pugi::xml_attribute attribute = node.attribute(name);
                // "size" and "minSize" mean a text size only on a label or on a style for labels,
                // while "textSize" counts on any element.
                if (!attribute || (!label && std::string_view(name) != "textSize"))
                    continue;
                const std::string_view value = attribute.value();
                if (value.empty() || value.find("${") != std::string_view::npos)
                    continue;
                // A size of exactly 28 passes and 27.5 is reported. Values still waiting for a
                // parameter were skipped above.
                if (const float size = attribute.as_float(SmallestTextSize); size < SmallestTextSize)
                    check._problems.push_back(where + name + " " + std::string(value)
                        + " is below the smallest text size, " + std::to_string(int(SmallestTextSize)));
            }
        }
    } walker(*this, *text, shown);
    document.traverse(walker);
}

// Goes through each row at any depth and sorts its strings by the ending of their member's name:
// sprite keys are queued for CheckSprites, text keys are compared with the gathered ones at once.
void ContentCheck::CheckTableKeys(const fs::path& file)
{
    const auto text = Engine::ReadFileText(file);
    if (!text)
        return;
    Engine::JsonValue document;
    try {
        document = Engine::JsonValue::Parse(*text);
    } catch (const std::exception&) {
        return; // the table check names it
    }
    const std::string shown = Shown(file);
    // Rows name sprites in members called "...SpriteKey", "...IconKey" (or "Sprite") and texts in "...LocalKey" or
    // "...LocKey".
    const auto visit = [&](const auto& self, const Engine::JsonValue& value, size_t row) -> void {
        // A lambda can't name itself, so it is handed to itself as self. The row is passed down
        // unchanged: a key nested in an array within row 4 is still reported at the line where row
        // 4 starts.
        if (value.IsArray()) {
            for (size_t i = 0; i < value.Size(); ++i)
                self(self, value.At(i), row);
            return;
        }
        if (!value.IsObject())
            return;
        for (const std::string& name : value.MemberNames()) {
            const Engine::JsonValue member = value.Member(name);
            const std::string key = member.AsString();
            // A string that isn't empty is the end of the path. Anything else is visited in turn,
            // and a number or an empty string falls out at once, being neither array nor object,
            // so an empty key counts as "none" and not as a mistake.
            if (member.IsString() && !key.empty()) {
                const int line = std::max(1, RowLine(*text, row));
                if (EndsWith(name, "SpriteKey") || EndsWith(name, "IconKey") || name == "Sprite")
                    _spriteUses.push_back({ shown, line, key });
                else if ((EndsWith(name, "LocalKey") || EndsWith(name, "LocKey")) && !Contains(_textKeys, key))
                    _problems.push_back(shown + ":" + std::to_string(line) + ": row " + std::to_string(row) + ": "
                        + name + " names no text " + key);
            } else {
                self(self, member, row);
            }
        }
    };
    // The same two file forms that RowLine reads, so that a row number here and there means the
    // same row.
    const Engine::JsonValue rows = document.IsArray() ? document : document.Member("datas");
    for (size_t row = 0; row < rows.Size(); ++row)
        visit(visit, rows.At(row), row);
}

void ContentCheck::CheckSprites()
{
    // Rasterising needs a GL context; the offscreen driver gives one with no display.
    std::optional<Engine::Window> window;
    // The window is declared outside the try so that its context lasts for the whole function. It
    // also outlives the atlas, which is declared later and so destroyed first. If no window can be
    // made, one problem says so and the check of the atlas files is left out too.
    try {
        window.emplace(Engine::WindowOptions::Offscreen(64, 64));
    } catch (const std::exception& failure) {
        _problems.push_back(std::string("sprites were not checked: ") + failure.what());
        return;
    }
    std::vector<std::string> logged;
    const ErrorCollector collector(logged);
    Engine::SpriteAtlas atlas(_root / "sprites", 1.0f);
    atlas.Preload();
    for (const std::string& problem : atlas.Errors())
        _problems.push_back(Tidy(problem));
    // Here the names queued by the templates, the table rows and the skills are looked up at last,
    // each reported where it was written.
    for (const SpriteUse& use : _spriteUses)
        if (!atlas.Exists(use.key))
            _problems.push_back(use.file + ":" + std::to_string(use.line) + ": no sprite " + use.key);
    CheckSpriteAtlases();
}

void ContentCheck::CheckSpriteAtlases()
{
    // Screens look sprites up through the atlases: a sprite that no atlas packs is missing for them.
    const fs::path sprites = _root / "sprites";
    const fs::path folder = _root / std::string(Engine::SpriteAtlasAsset::Folder);
    std::vector<std::shared_ptr<const Engine::SpriteAtlasAsset>> atlases;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".atlas")
            continue;
        const std::string text = Engine::ReadFileText(entry.path()).value_or(std::string());
        // One atlas file that doesn't parse is reported and left out, and the others still count.
        // The sprites it would have packed may then be reported as packed by none.
        try {
            atlases.push_back(Engine::SpriteAtlasAsset::Parse(entry.path().stem().string(), text, sprites));
        } catch (const std::exception& failure) {
            _problems.push_back(entry.path().string() + ":1: " + failure.what());
        }
    }
    // Without a single atlas every sprite would be reported, so this one problem stands for them
    // all.
    if (atlases.empty()) {
        _problems.push_back(folder.string() + ": no sprite atlas");
        return;
    }
    // Advanced by increment with an error code, since ++ would throw on a folder that can't be
    // read; an error ends the walk.
    for (auto it = fs::recursive_directory_iterator(sprites, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (it->path().extension() != ".svg")
            continue;
        // The key is the path below the sprite folder without its extension and with forward
        // slashes: "sprites/ui/Coin.svg" has the key "ui/Coin". One atlas that contains it is
        // enough.
        fs::path key = it->path().lexically_relative(sprites);
        key.replace_extension();
        const std::string name = key.generic_string();
        if (std::none_of(atlases.begin(), atlases.end(), [&](const auto& atlas) { return atlas->Contains(name); }))
            _problems.push_back(it->path().string() + ":1: no sprite atlas packs " + name);
    }
}

void ContentCheck::CheckSounds()
{
    std::vector<std::string> logged;
    const ErrorCollector collector(logged);
    const Engine::SoundLibrary library(_root / "sounds");
    // The library names its files by their path under the root, which Tidy shortens.
    for (const std::string& problem : library.Check())
        _problems.push_back(Tidy(problem));
}

void ContentCheck::CheckTables()
{
    const fs::path folder = _root / std::string(Template::SpecDataManager::ContentFolder);
    std::vector<std::string> logged;
    std::shared_ptr<Template::SpecDataManager> store;
    {
        // The block ends the collecting once the tables are loaded, so what the rule checks below
        // may log isn't added to this list.
        const ErrorCollector collector(logged);
        store = Template::SpecDataManager::LoadBuiltIn(folder);
    }
    // A table file that does not load is only logged; it is a problem all the same.
    for (const std::string& problem : logged)
        _problems.push_back(Tidy(problem));
    // The rules run twice over the same folder, first on the files and then on the loaded store.
    // Both name a bare file and a row, which LocateTableProblem turns into a path and a line.
    for (const std::string& problem : Template::SpecDataRules::CheckFiles(folder))
        _problems.push_back(LocateTableProblem(folder, problem));
    for (const std::string& problem : Template::SpecDataRules::Check(*store))
        _problems.push_back(LocateTableProblem(folder, problem));
    CheckSkills(*store);
    CheckEnemies(*store);
    CheckPackages(*store);
}

void ContentCheck::CheckEnemies(Template::SpecDataManager& store)
{
    // Every enemy a table sends is made from the template named by its index.
    const fs::path tables = _root / std::string(Template::SpecDataManager::ContentFolder);
    const fs::path folder = _root / Template::EnemyFactory::Folder;
    std::map<std::string, std::string> texts; // table -> its file's text, read once
    // The table's name is also that of its file, and the row is the position in its list. An enemy
    // 104 needs "104.xml" in the enemy folder. An index that is missing twice in one row gives two
    // equal problems, which Run then reduces to one.
    const auto need = [&](std::string_view table, size_t row, int index, std::string_view what) {
        std::error_code error;
        if (fs::is_regular_file(folder / (std::to_string(index) + ".xml"), error))
            return;
        const std::string name(table);
        if (!texts.contains(name))
            texts[name] = Engine::ReadFileText(tables / (name + ".json")).value_or("");
        _problems.push_back(Shown(tables / (name + ".json")) + ":"
            + std::to_string(std::max(1, RowLine(texts[name], row))) + ": " + std::string(what) + " "
            + std::to_string(index) + " has no enemy template");
    };
    // A table that didn't load gives a null pointer and is passed over, here and for each table
    // below. Rows of this table and the next hold a list of enemies, each checked on its own; the
    // others hold one.
    if (const auto waves = store.GetSpecData<Template::SpecData_WaveSpawn>())
        for (size_t i = 0; i < waves->datas.size(); ++i)
            for (int index : waves->datas[i].EnemyIndex)
                need("WaveSpawn", i, index, "enemy");
    if (const auto waves = store.GetSpecData<Template::SpecData_IdleWaveSpawn>())
        for (size_t i = 0; i < waves->datas.size(); ++i)
            for (int index : waves->datas[i].EnemyIndex)
                need("IdleWaveSpawn", i, index, "enemy");
    if (const auto waves = store.GetSpecData<Template::SpecData_PvPWaveSpawn>())
        for (size_t i = 0; i < waves->datas.size(); ++i)
            need("PvPWaveSpawn", i, waves->datas[i].EnemyIndex, "enemy");
    if (const auto stages = store.GetSpecData<Template::SpecData_DungeonWaveSpawnRetake>())
        for (size_t i = 0; i < stages->datas.size(); ++i)
            need("DungeonWaveSpawnRetake", i, stages->datas[i].EnemyIndex, "enemy");
    if (const auto bounties = store.GetSpecData<Template::SpecData_Bounty>())
        for (size_t i = 0; i < bounties->datas.size(); ++i)
            need("Bounty", i, bounties->datas[i].EnemyIndex, "enemy");
    if (const auto bounties = store.GetSpecData<Template::SpecData_PvPBounty>())
        for (size_t i = 0; i < bounties->datas.size(); ++i)
            need("PvPBounty", i, bounties->datas[i].EnemyIndex, "enemy");
    // The extra-enemy action carries the index of the enemy it sends; 0 sends the wave's own.
    if (const auto actions = store.GetSpecData<Template::SpecData_PvPInGameBattle>())
        for (size_t i = 0; i < actions->datas.size(); ++i)
            if (actions->datas[i].Idx == 1 && std::lround(actions->datas[i].value) != 0)
                need("PvPInGameBattle", i, int(std::lround(actions->datas[i].value)), "the extra enemy");
}

void ContentCheck::CheckPackages(Template::SpecDataManager& store)
{
    // A package is shown, in the shop and as an offer, by the template its row names.
    const auto packages = store.GetSpecData<Template::SpecData_Package>();
    if (!packages)
        return; // the table check names a table that does not load
    const fs::path table = _root / std::string(Template::SpecDataManager::ContentFolder) / "Package.json";
    const std::string text = Engine::ReadFileText(table).value_or("");
    for (size_t row = 0; row < packages->datas.size(); ++row) {
        const std::string& key = packages->datas[row].PackagePrefabKey;
        std::error_code error;
        // An empty key is caught before the path is built, as it would otherwise look for a file
        // named just ".xml". It is shown as "(none)" in the message.
        if (!key.empty() && fs::is_regular_file(_root / "templates" / (key + ".xml"), error))
            continue;
        _problems.push_back(Shown(table) + ":" + std::to_string(std::max(1, RowLine(text, row))) + ": package "
            + std::to_string(packages->datas[row].ProductIdx) + " names no template "
            + (key.empty() ? std::string("(none)") : key));
    }
}

void ContentCheck::CheckSkills(Template::SpecDataManager& store)
{
    const auto skills = store.GetSpecData<Template::SpecData_Skill>();
    const auto heroes = store.GetSpecData<Template::SpecData_HeroDef>();
    const auto spells = store.GetSpecData<Template::SpecData_Spell>();
    // The three tables are judged together: with the heroes or the spells missing, skills in good
    // order would be reported as belonging to nobody.
    if (!skills || !heroes || !spells)
        return; // the table check names a table that does not load
    const fs::path tables = _root / std::string(Template::SpecDataManager::ContentFolder);
    const std::string shown = Shown(tables / "Skill.json");
    // A player's skill is one a hero lists or a spell casts; a default row that no list names only lends the shot.
    std::map<int, std::string> fielded, lending; // skill index -> an owner
    for (const auto& hero : heroes->datas) {
        for (int skill : hero.skillIndex)
            fielded.emplace(skill, "hero " + std::to_string(hero.HeroIdx));
        // Kept apart from the listed skills, because a skill found only here is let off the checks
        // for template, icon and texts further down. One that is in both maps is checked in full.
        lending.emplace(hero.DefaultSkillIndex, "hero " + std::to_string(hero.HeroIdx));
    }
    for (const auto& spell : spells->datas)
        fielded.emplace(spell.SkillIndex, "spell " + std::to_string(spell.SpellIndex));

    std::map<std::vector<int>, int> recipes; // a base hero's spells, sorted -> the hero
    for (const auto& hero : heroes->datas) {
        // Only heroes without a parent are held to having a recipe of their own.
        if (hero.ParentIdx != 0)
            continue;
        // A sorted copy makes the order of the spells irrelevant: 3, 1, 2 and 2, 3, 1 both become
        // the key 1, 2, 3 and clash. An empty recipe is reported but never put into the map, so
        // two heroes without one aren't also reported as sharing it.
        std::vector<int> recipe = hero.SpellIndex;
        std::sort(recipe.begin(), recipe.end());
        if (recipe.empty())
            _problems.push_back(
                Shown(tables / "HeroDef.json") + ": base hero " + std::to_string(hero.HeroIdx) + " has no recipe");
        else if (const auto [other, added] = recipes.emplace(recipe, hero.HeroIdx); !added)
            _problems.push_back(Shown(tables / "HeroDef.json") + ": base hero " + std::to_string(hero.HeroIdx)
                + " is summoned by the recipe of hero " + std::to_string(other->second));
    }

    // Matches only digits in braces. The number counts from 0, so a skill with two values may show
    // {0} and {1}, and {2} is reported.
    static const std::regex placeholder(R"(\{([0-9]+)\})");
    const auto text = Engine::ReadFileText(tables / "Skill.json").value_or("");
    for (size_t row = 0; row < skills->datas.size(); ++row) {
        const Template::SkillData& skill = skills->datas[row];
        const std::string where = shown + ":" + std::to_string(std::max(1, RowLine(text, row))) + ": skill "
            + std::to_string(skill.SkillIndex) + " ";
        // A skill that no hero lists and no spell casts ends here in either case: without a
        // problem when it is some hero's default, with one when nobody names it.
        if (!fielded.contains(skill.SkillIndex)) {
            if (!lending.contains(skill.SkillIndex))
                _problems.push_back(where + "belongs to no hero or spell");
            continue;
        }
        std::error_code error;
        if (skill.PrefabKey.empty() || !fs::is_regular_file(_root / "templates" / (skill.PrefabKey + ".xml"), error))
            _problems.push_back(where + "has no template " + skill.PrefabKey);
        // A named icon joins the sprite queue, which is why the tables must be checked before the
        // sprites.
        if (skill.IconKey.empty())
            _problems.push_back(where + "has no icon");
        else
            _spriteUses.push_back({ shown, std::max(1, RowLine(text, row)), skill.IconKey });
        for (const std::string& key : { skill.NameKey, skill.DescKey }) {
            const auto sentences = _sentences.find(key);
            // Falling back to English isn't enough for a skill: both sentences must be there and
            // not empty. The test against end comes first, as the ones after it read the entry.
            if (sentences == _sentences.end() || sentences->second[0].empty() || sentences->second[1].empty()) {
                _problems.push_back(where + "needs its text " + key + " in English and Korean");
                continue;
            }
            // Descriptions show the row's numbers through {n}: each must name a value the row has.
            for (const std::string& sentence : sentences->second)
                for (auto it = std::sregex_iterator(sentence.begin(), sentence.end(), placeholder);
                     it != std::sregex_iterator(); ++it)
                    if (std::stoul((*it)[1].str()) >= skill.Value.size())
                        _problems.push_back(where + "text " + key + " shows " + (*it)[0].str() + " of only "
                            + std::to_string(skill.Value.size()) + " values");
        }
    }
}

} // namespace Morvane::Tools
