/*
 * Tests how XML markup becomes node trees: parsing, field values, references, includes, styles,
 * wired actions, and copies made again from one template. Small components expose fields to the
 * markup and some write to a shared journal, so a test can check both what was set and in which
 * order callbacks ran. The fixture empties the journal and the template library before a test,
 * adds templates from strings or files, and compares instances, logged errors and journal entries.
 * The later tests turn whole trees into text, so that a repeated copy can be compared with the
 * first instance.
 */
#include "engine/scene/Template.h"

#include "engine/base/BaseFixture.h"
#include "engine/scene/ActionList.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateRef.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Testing {

// The order matters where a mode is printed as a number: Calm is 0 and Busy is 1.
enum class TestMode { Calm, Busy };
ENUM_NAMES(TestMode, Calm, Busy)

std::vector<std::string>& TemplateJournal()
{
    // One list for the whole process, made at the first call. It outlives a test, which is why
    // SetUp clears it.
    static std::vector<std::string> journal;
    return journal;
}

// Both entries carry _text, so "create Hello" also proves that the field was set before OnCreate
// ran.
class TestLabel final : public Component {
    FIELDS(TestLabel, _text, _size)

public:
    std::string _text;
    int _size = 10;

protected:
    void OnCreate() override { TemplateJournal().push_back("create " + _text); }
    void OnEnable() override { TemplateJournal().push_back("enable " + _text); }
};

// Writes nothing to the journal, so buttons in a template do not appear in the expected entries.
// It shares field names with TestLabel but is an unrelated type, which lets a reference to a
// label's node fail as a TestButton.
class TestButton final : public Component {
    FIELDS(TestButton, _text, _size, _color)

public:
    std::string _text;
    int _size = 0;
    std::string _color;
};

// Covers the ways a reference gets its target. _confirmButton and _title bind to nodes whose ids
// match the field name without the underscore, while _other and _tabs are mostly given as "#id".
// No markup here has a node for _missing, so it is reported as unbound.
class TestPanel final : public Component {
    FIELDS(TestPanel, _confirmButton, _title, _other, _tabs, _items, _delay, _mode, _missing)

public:
    Ref<TestButton> _confirmButton;
    Ref<TestLabel> _title;
    Ref<Node> _other;
    std::vector<Ref<Node>> _tabs;
    std::vector<int> _items;
    // Differs from the 0.25 and 0.125 in the markup, so a delay that was not read would show.
    float _delay = 0.4f;
    TestMode _mode = TestMode::Calm;
    Ref<TestLabel> _missing;

protected:
    void OnCreate() override
    {
        // References are bound before the first callback.
        TemplateJournal().push_back(_confirmButton ? "panel sees its button" : "panel without button");
    }
};

class TestClicker final : public Component {
    FIELDS(TestClicker, _onClick)

public:
    ActionList _onClick;
};

// The two methods can be called by name from an action list. Open records its node's name, which
// tells a test which of several controllers was reached.
class TestController final : public Component {
    ACTIONS(TestController, Open, Fail)

public:
    void Open() { TemplateJournal().push_back("open " + GetNode().Name()); }
    // Throws so that a list with a later entry can show whether the remaining actions still run.
    void Fail() { throw std::runtime_error("wired action failed"); }
};

// Both fields can name the same template. With a TestLabel at its root, kit/Tag fits the first
// type and not the second.
class TestSpawner final : public Component {
    FIELDS(TestSpawner, _labelTemplate, _wrongTemplate)

public:
    TemplateRef<TestLabel> _labelTemplate;
    TemplateRef<TestButton> _wrongTemplate;
};

// Three described levels: fields of every level are set and bound through the most derived class.
class TestBaseView : public Component {
    // Kind is a method listed among the fields. Markup that tries to set it must be refused, as
    // the getter test checks.
    FIELDS(TestBaseView, _size, _anchor, Kind)

public:
    int _size = 0;
    Ref<Node> _anchor;
    std::string Kind() const { return "base"; }
};

class TestMiddleView : public TestBaseView {
    FIELDS(TestMiddleView, _caption, _parts)

public:
    std::string _caption;
    std::vector<Ref<Node>> _parts;
};

class TestLeafView final : public TestMiddleView {
    FIELDS(TestLeafView, size, _leafTarget, _ratio)

public:
    int size = 0; // "size" is the base's _size, which comes first
    Ref<TestLabel> _leafTarget;
    float _ratio = 1;
};

// A value of every kind a template reads from text, of several widths.
class TestGauge final : public Component {
    // The defaults differ from what gauge "a" sets in the markup, so a value that was skipped
    // cannot pass for one that was read.
    FIELDS(TestGauge, _shown, _step, _count, _limit, _factor, _ratio, _mode, _caption, _cap, _marks)

public:
    bool _shown = true;
    uint8_t _step = 1;
    int16_t _count = 0;
    int64_t _limit = 0;
    double _factor = 0;
    float _ratio = 0;
    TestMode _mode = TestMode::Busy;
    std::string _caption = "none";
    std::optional<int> _cap;
    // Starts with one element to show that markup replaces the list: after marks="0.5, -0" only
    // those two remain, without the 9.
    std::vector<float> _marks { 9 };
};

// Markup uses these names for elements and in "with". TestBaseView and TestMiddleView are not
// listed, and no markup names them; their fields are reached through TestLeafView.
REGISTER_COMPONENT(TestGauge);
REGISTER_COMPONENT(TestLeafView);
REGISTER_COMPONENT(TestSpawner);
REGISTER_COMPONENT(TestClicker);
REGISTER_COMPONENT(TestController);
REGISTER_COMPONENT(TestLabel);
REGISTER_COMPONENT(TestButton);
REGISTER_COMPONENT(TestPanel);

// Gives a test an empty journal, an empty template library and a folder of its own for templates
// that must come from disk.
class Templates : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        TemplateJournal().clear();
        // Tests reuse names such as ui/Panel, ui/Broken and kit/Frame for different markup, so
        // what an earlier test added must be gone.
        TemplateLibrary::Clear();
    }
    void TearDown() override
    {
        // Scenes go first, while the base fixture is still set up. Removing the folder is harmless
        // for tests that wrote no file, as remove_all accepts a path that does not exist.
        UnloadScenes();
        std::filesystem::remove_all(_folder);
        BaseFixture::TearDown();
    }
    // The file name is the template's name plus ".xml", which is what errors report later:
    // ui/Broken gives ui/Broken.xml. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value.
    static std::shared_ptr<const Template> Add(const std::string& name, const std::string& text)
    {
        TemplateError error;
        auto added = TemplateLibrary::Add(name, name + ".xml", text, &error);
        EXPECT_TRUE(added) << error.Text();
        return added;
    }
    std::filesystem::path Write(const std::string& relative, const std::string& text)
    {
        const auto path = _folder / relative;
        // An output stream does not create folders, so the parents must exist before the file is
        // opened.
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned.
        std::ofstream(path) << text;
        return path;
    }
    // The line must match exactly and the message only in part. The file is not compared, so a
    // test that cares about it checks it separately.
    static bool HasError(const std::vector<TemplateError>& errors, int line, const std::string& part)
    {
        for (const TemplateError& error : errors)
            if (error.line == line && error.message.find(part) != std::string::npos)
                return true;
        return false;
    }

    // The process id keeps test processes that run at the same time out of each other's folders.
    std::filesystem::path _folder
        = std::filesystem::temp_directory_path() / ("morvane-templates-" + std::to_string(::getpid()));
};

// Mixes references written as "#id" with ones left to bind by name: confirmButton and title are
// not mentioned on the root. Position and scale give two numbers only, so the tests can see what
// the third becomes.
constexpr const char* PanelXml = R"(<TestPanel id="panel" items="1, 2, 3" delay="0.25" mode="Busy"
    other="#footer" tabs="#tabA, #tabB">
  <TestLabel id="title" text="Hello" size="40"/>
  <Node id="tabA"/>
  <Node id="tabB" active="false" position="5, 6" scale="-1, 1"/>
  <TestButton id="confirmButton" text="OK"/>
  <Node id="footer"/>
</TestPanel>)";

TEST_F(Templates, InstantiateSetsFieldsAndBindsReferencesByName)
{
    const auto panel = Add("ui/Panel", PanelXml);
    Ref<Node> holder = SceneManager::ActiveScene().CreateRoot("holder");
    TemplateInstance instance = panel->Instantiate(holder);
    EXPECT_TRUE(instance.errors.empty());
    ASSERT_TRUE(instance.root);
    // The node is named after the last part of the template's name, not after the root's id, which
    // is "panel".
    EXPECT_EQ(instance.root->Name(), "Panel(Clone)");
    EXPECT_TRUE(instance.root->Parent() == holder);

    Ref<TestPanel> controller = instance.root->GetComponent<TestPanel>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->_confirmButton->_text, "OK");
    EXPECT_EQ(controller->_title->_size, 40);
    EXPECT_EQ(controller->_other->Name(), "footer");
    ASSERT_EQ(controller->_tabs.size(), 2u);
    EXPECT_EQ(controller->_tabs[1]->Name(), "tabB");
    EXPECT_FALSE(controller->_tabs[1]->IsActiveSelf());
    // The missing third number leaves z at 0 for a position and at 1 for the scale below.
    EXPECT_EQ(controller->_tabs[1]->LocalPosition(), glm::vec3(5, 6, 0));
    EXPECT_EQ(controller->_tabs[1]->LocalScale(), glm::vec3(-1, 1, 1));
    EXPECT_EQ(controller->_items, (std::vector<int> { 1, 2, 3 }));
    EXPECT_FLOAT_EQ(controller->_delay, 0.25f);
    EXPECT_EQ(controller->_mode, TestMode::Busy);
    EXPECT_EQ(instance.unboundReferences, (std::vector<std::string> { "TestPanel._missing" }));
    // The panel at the root comes before the label beneath it, and the label is created and
    // enabled before the list ends. The button has no callbacks and leaves no entry.
    EXPECT_EQ(
        TemplateJournal(), (std::vector<std::string> { "panel sees its button", "create Hello", "enable Hello" }));
}

// Instantiates one template in three places: under an inactive parent, under an active one with
// components disabled, and under none.
TEST_F(Templates, PlacingDecidesWhenCallbacksRun)
{
    const auto panel = Add("ui/Panel", PanelXml);
    Ref<Node> hidden = SceneManager::ActiveScene().CreateRoot("hidden");
    hidden->SetActive(false);
    TemplateInstance underInactive = panel->Instantiate(hidden);
    EXPECT_TRUE(TemplateJournal().empty()) << "no creation callbacks under an inactive parent";

    InstantiateOptions off;
    // Disabled components are still created, so the journal has the "create" entries but lacks
    // "enable Hello".
    off.componentsEnabled = false;
    TemplateInstance disabled = panel->Instantiate(SceneManager::ActiveScene().CreateRoot("shown"), off);
    EXPECT_EQ(TemplateJournal(), (std::vector<std::string> { "panel sees its button", "create Hello" }));
    EXPECT_FALSE(disabled.root->GetComponent<TestPanel>()->IsEnabled());

    // Without a parent the tree is handed back in detached, and it is not active in the hierarchy.
    TemplateInstance loose = panel->Instantiate(nullptr);
    ASSERT_TRUE(loose.detached);
    EXPECT_FALSE(loose.detached->IsActiveInHierarchy());
}

TEST_F(Templates, IncludesParametersSlotsAndStyles)
{
    TemplateError error;
    // Three cases of styling: one without a name that reaches buttons by type, a named one that an
    // element must ask for, and one for the template Frame, whose title is a parameter and not a
    // field.
    ASSERT_TRUE(TemplateLibrary::AddTheme("Theme.xml", R"(<Theme>
  <Style for="TestButton" size="30"/>
  <Style for="TestButton" name="primary" color="gold" size="48"/>
  <Style for="Frame" name="warm" title="Warm welcome"/>
</Theme>)",
        &error))
        << error.Text();
    // Parameters are separated by semicolons. title has no default and must come from the site or
    // its style; closable falls back to "true".
    Add("kit/Frame", R"(<Node params="title; closable=true" id="frame">
  <TestLabel id="caption" text="${title}"/>
  <Node id="body"><Slot/></Node>
  <TestButton id="close" text="${closable}"/>
</Node>)");
    // The element Frame finds kit/Frame by its file name alone, while Include gives the full name.
    // The three sites differ in where the title comes from: an attribute for the first two, a
    // style for the third.
    const auto popup = Add("ui/Popup", R"(<Node>
  <Frame id="window" title="Welcome" position="0, 10">
    <TestButton id="confirmButton" style="primary" text="Go" size="50"/>
  </Frame>
  <Include template="kit/Frame" id="second" title="Again" closable="false"/>
  <Frame id="third" style="warm"/>
  <TestPanel id="logic"/>
</Node>)");
    TemplateInstance instance = popup->Instantiate(SceneManager::ActiveScene().CreateRoot("ui"));
    EXPECT_TRUE(instance.errors.empty()) << (instance.errors.empty() ? "" : instance.errors[0].Text());

    Ref<Node> window = instance.root->Find("window");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->LocalPosition().y, 10);
    EXPECT_EQ(window->Find("caption")->GetComponent<TestLabel>()->_text, "Welcome");
    // The window does not pass closable, so the button shows the default. The second site passes
    // "false" and gets that.
    EXPECT_EQ(window->Find("close")->GetComponent<TestButton>()->_text, "true");
    EXPECT_EQ(window->Find("close")->GetComponent<TestButton>()->_size, 30) << "the element's own style";
    // The slot stays in the tree as a node named Slot, with the site's children under it, so paths
    // have to go through it.
    Ref<TestButton> confirm = window->Find("body/Slot/confirmButton")->GetComponent<TestButton>();
    ASSERT_TRUE(confirm) << "children of the site go into the slot";
    EXPECT_EQ(confirm->_color, "gold");
    // Three sizes compete here: 30 from the unnamed style, 48 from "primary" and 50 on the
    // element. The color comes from "primary", as the element gives none.
    EXPECT_EQ(confirm->_size, 50) << "the element's own attribute wins over its style";
    EXPECT_EQ(instance.root->Find("second/close")->GetComponent<TestButton>()->_text, "false");
    EXPECT_EQ(instance.root->Find("third/caption")->GetComponent<TestLabel>()->_text, "Warm welcome")
        << "a style of the including element fills a parameter";
    // The panel sits in a sibling of the window, so binding has to search the whole instance and
    // not only the panel's own children.
    EXPECT_TRUE(instance.root->Find("logic")->GetComponent<TestPanel>()->_confirmButton == confirm)
        << "references reach into included templates";
}

TEST_F(Templates, AComponentAddedAtAnIncludeBindsToTheIncludedPartsAndToTheSitesChildren)
{
    // The equals sign with nothing after it gives caption an empty default, so a site may leave it
    // out.
    Add("kit/Shell", R"(<Node params="caption=">
  <TestLabel id="title" text="${caption}"/>
  <Node id="tabs"/>
  <Node id="body"><Slot/></Node>
</Node>)");
    // "with" adds a TestPanel to the root of the included template, so one element carries both a
    // parameter for Shell and a field for the panel.
    const auto popup = Add("ui/ShellPopup", R"(<Shell caption="Hi" with="TestPanel" other="#body">
  <TestButton id="confirmButton" text="Go"/>
</Shell>)");
    TemplateInstance instance = popup->Instantiate(SceneManager::ActiveScene().CreateRoot("ui"));
    EXPECT_TRUE(instance.errors.empty()) << (instance.errors.empty() ? "" : instance.errors[0].Text());
    const Ref<TestPanel> panel = instance.root->GetComponent<TestPanel>();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->_title) << "a part of the included template";
    EXPECT_EQ(panel->_title->_text, "Hi");
    ASSERT_TRUE(panel->_confirmButton) << "a child given at the site";
    EXPECT_EQ(panel->_confirmButton->_text, "Go");
    ASSERT_EQ(panel->_tabs.size(), 1u) << "a list binds by itself to the one node of its name";
    EXPECT_EQ(panel->_tabs[0]->Name(), "tabs");
    ASSERT_TRUE(panel->_other) << "a reference written at the site may name an included part";
    EXPECT_EQ(panel->_other->Name(), "body");
    EXPECT_EQ(instance.unboundReferences, (std::vector<std::string> { "TestPanel._missing" }));
}

// Puts one kind of mistake on a line, then checks that each is reported at that line while the
// rest of the tree is still built.
TEST_F(Templates, ErrorsNameFileAndLineAndSkipOnlyWhatTheyConcern)
{
    Add("kit/Needy", R"(<TestLabel params="text" text="${text}"/>)");
    const auto broken = Add("ui/Broken", R"(<Node>
  <Nothing id="a"/>
  <TestLabel id="b" colour="red"/>
  <TestLabel id="c" size="big"/>
  <Needy id="d"/>
  <Needy id="e" text="x" extra="y"/>
  <TestPanel id="f" other="#nowhere" title="#b2"/>
  <TestLabel id="b2"/>
  <TestPanel id="g" confirmButton="#b2"/>
  <Node id="h" active="maybe"><TestLabel id="kept" text="still here"/></Node>
</Node>)");
    TemplateInstance instance = broken->Instantiate(nullptr);
    const auto& e = instance.errors;
    EXPECT_TRUE(HasError(e, 2, "no component or template is named Nothing"));
    EXPECT_TRUE(HasError(e, 3, "no component here has a field 'colour'"));
    EXPECT_TRUE(HasError(e, 4, "bad value for '_size'"));
    EXPECT_TRUE(HasError(e, 5, "needs the parameter 'text'"));
    EXPECT_TRUE(HasError(e, 6, "no component here has a field 'extra'"));
    EXPECT_TRUE(HasError(e, 7, "no node has the id 'nowhere'"));
    EXPECT_TRUE(HasError(e, 9, "the node 'b2' has no TestButton"));
    EXPECT_TRUE(HasError(e, 10, "active is true or false"));
    EXPECT_EQ(instance.errors.front().file, "ui/Broken.xml");
    // The fixture's errors list collects what was logged, so its size must equal the number
    // returned with the instance.
    EXPECT_EQ(errors.size(), instance.errors.size()) << "each is logged";
    EXPECT_EQ(instance.detached->Find("h/kept")->GetComponent<TestLabel>()->_text, "still here");
    // title="#b2" names a node written one line later, and the same element's other reference
    // fails. Following _title here shows that neither stops it from binding.
    EXPECT_EQ(instance.detached->Find("f")->GetComponent<TestPanel>()->_title->_text, "");

    TemplateError parseError;
    EXPECT_FALSE(TemplateLibrary::Add("ui/Cut", "ui/Cut.xml", "<Node>\n  <TestLabel\n</Node>", &parseError));
    EXPECT_EQ(parseError.file, "ui/Cut.xml");
    EXPECT_EQ(parseError.line, 3);

    // The template includes itself by its file name. Adding it succeeds, and the loop is found
    // only when it is instantiated.
    Add("kit/Loop", R"(<Node><Loop/></Node>)");
    TemplateInstance loop = TemplateLibrary::Instantiate("kit/Loop", nullptr);
    EXPECT_TRUE(HasError(loop.errors, 1, "includes itself"));

    // A step to the parent, an absolute path, a parent step in the middle and a backslash are each
    // refused by their form. The message is checked because a name that is merely absent would
    // also find nothing.
    for (const char* outside : { "../secret", "/etc/passwd", "ui/../../x", "ui\\x" }) {
        TemplateError refused;
        EXPECT_FALSE(TemplateLibrary::Find(outside, &refused)) << outside;
        EXPECT_NE(refused.message.find("not a template name"), std::string::npos) << outside;
    }

    std::string deep;
    for (int i = 0; i < 200; ++i)
        deep += "<Node>";
    for (int i = 0; i < 200; ++i)
        deep += "</Node>";
    TemplateInstance nested = Add("ui/Deep", deep)->Instantiate(nullptr);
    EXPECT_TRUE(HasError(nested.errors, 1, "nest deeper than"));

    // An unknown name gives back an instance with no root and with an error, so a caller must test
    // root before using it.
    TemplateInstance missing = TemplateLibrary::Instantiate("ui/Absent", nullptr);
    EXPECT_FALSE(missing.root);
    EXPECT_FALSE(missing.errors.empty());
}

TEST_F(Templates, AParsedTemplateKeepsItsElementsInTheRoomTheyNeed)
{
    // Comments, text and declarations are left out; values keep their entities replaced and their order.
    const auto panel = Add("ui/Kept", R"(<?xml version="1.0"?>
<!-- a panel -->
<TestPanel id="panel" mode="Busy">
  text between
  <TestLabel id="title" text="Fish &amp; chips" size="40"/>
  <Node id="tabs"><Node id="tabA"/><!-- none --><Node id="tabB"/></Node>
  <TestButton id="confirmButton"
      text="OK"/>
</TestPanel>)");
    const TemplateElement& root = panel->Root();
    EXPECT_EQ(root.name, "TestPanel");
    EXPECT_EQ(root.line, 3);
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.children[0].Attribute("text"), "Fish & chips");
    ASSERT_EQ(root.children[0].attributes.size(), 3u);
    // Order is that of the markup: id, text, size, so index 2 is size.
    EXPECT_EQ(root.children[0].attributes[2].name, "size");
    EXPECT_EQ(root.children[1].children.size(), 2u);
    EXPECT_EQ(root.children[1].children[1].Attribute("id"), "tabB");
    EXPECT_EQ(root.children[2].name, "TestButton");
    EXPECT_EQ(root.children[2].line, 7);
    // Attribute gives an empty string for an absent name, the same as for an empty value;
    // FindAttribute is what tells the two apart.
    EXPECT_EQ(root.children[2].Attribute("absent"), "");
    EXPECT_FALSE(root.children[2].FindAttribute("absent"));
    EXPECT_EQ(panel->Instantiate(nullptr).detached->Find("title")->GetComponent<TestLabel>()->_text, "Fish & chips");

    // What a template holds grows with its markup, and a small one holds little: a parser's page of tens of KiB
    // for every template added up to megabytes over a game's.
    EXPECT_LT(panel->Markup().Bytes(), 2048u);
    std::string list = "<Node>\n";
    for (int i = 0; i < 400; ++i)
        list += fmt::format("  <TestLabel id=\"label{}\" text=\"Label number {}\" size=\"{}\"/>\n", i, i, i % 50);
    list += "</Node>";
    const auto large = Add("ui/List", list);
    EXPECT_EQ(large->Root().children.size(), 400u);
    EXPECT_EQ(large->Root().children[399].line, 401);
    // The bound follows the length of the source, so it holds for larger templates too, where a
    // fixed limit would not.
    EXPECT_LT(large->Markup().Bytes(), 4 * list.size());
}

TEST_F(Templates, WiredActionsCallMethodsByName)
{
    const auto lobby = Add("ui/Lobby", R"(<TestController id="lobby">
  <TestController id="other"/>
  <TestClicker id="button" onClick="Open, #other.Fail, #other.Open"/>
  <TestClicker id="broken" onClick="#other.Missing, Nowhere, #ghost.Open"/>
</TestController>)");
    TemplateInstance instance = lobby->Instantiate(SceneManager::ActiveScene().CreateRoot("ui"));
    EXPECT_EQ(instance.errors.size(), 3u);
    EXPECT_TRUE(HasError(instance.errors, 4, "no component on 'other' has the action 'Missing'"));
    EXPECT_TRUE(HasError(instance.errors, 4, "here or above has the action 'Nowhere'"));
    EXPECT_TRUE(HasError(instance.errors, 4, "no node has the id 'ghost'"));
    // The three wiring errors were logged as well. They are dropped so that the count after Invoke
    // covers only the action that throws.
    errors.clear();

    Ref<TestClicker> button = instance.root->Find("button")->GetComponent<TestClicker>();
    ASSERT_EQ(button->_onClick.Count(), 3u);
    button->_onClick.Invoke();
    EXPECT_EQ(TemplateJournal(), (std::vector<std::string> { "open Lobby(Clone)", "open other" }))
        << "the nearest controller up the tree, then the named one; a failing action leaves the rest to run";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("wired action failed"), std::string::npos);

    TemplateJournal().clear();
    // Two of the button's three actions lead to this node. Both are skipped afterwards, so Fail
    // does not throw this time and only the lobby answers.
    instance.root->Find("other")->DestroyImmediate();
    button->_onClick.Invoke();
    EXPECT_EQ(TemplateJournal(), (std::vector<std::string> { "open Lobby(Clone)" })) << "a destroyed target is skipped";
}

TEST_F(Templates, TypedTemplateReferences)
{
    Add("kit/Tag", R"(<TestLabel text="tag"/>)");
    const auto spawner = Add("ui/Spawner", R"(<Node>
  <TestSpawner id="good" labelTemplate="kit/Tag" wrongTemplate="kit/Tag"/>
  <TestSpawner id="bad" labelTemplate="kit/Nope"/>
</Node>)");
    // wrongTemplate does not count as an error here, although its root has no TestButton: loading
    // checks that the template can be found, and the type is found wrong only on use.
    TemplateInstance instance = spawner->Instantiate(SceneManager::ActiveScene().CreateRoot("ui"));
    ASSERT_EQ(instance.errors.size(), 1u);
    EXPECT_TRUE(HasError(instance.errors, 3, "bad value for '_labelTemplate'"));
    errors.clear();

    Ref<TestSpawner> good = instance.root->Find("good")->GetComponent<TestSpawner>();
    // Reading a value through the prototype creates nothing in the scene, which the empty journal
    // on the next line confirms.
    EXPECT_EQ(good->_labelTemplate.Prototype()->_text, "tag");
    EXPECT_TRUE(TemplateJournal().empty());
    Ref<Node> shelf = SceneManager::ActiveScene().CreateRoot("shelf");
    Ref<TestLabel> label = good->_labelTemplate.Instantiate(shelf);
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->GetNode().Parent() == shelf);
    EXPECT_EQ(TemplateJournal(), (std::vector<std::string> { "create tag", "enable tag" }));
    // The failed call gives back nothing, logs one error and leaves no node behind: the shelf
    // still has just the label.
    EXPECT_FALSE(good->_wrongTemplate.Instantiate(shelf)) << "its root has no TestButton";
    EXPECT_EQ(shelf->ChildCount(), 1u);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(Templates, APrototypeIsReadWithoutRunningCallbacks)
{
    const auto panel = Add("ui/Panel", PanelXml);
    Ref<TestPanel> controller = panel->GetComponent<TestPanel>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->_mode, TestMode::Busy);
    EXPECT_EQ(panel->GetComponentInChildren<TestLabel>()->_text, "Hello");
    EXPECT_TRUE(TemplateJournal().empty());
    // Compares addresses: two calls give the same object, so a prototype is shared by those who
    // read it and is not a fresh copy.
    EXPECT_TRUE(&panel->Prototype() == &panel->Prototype());
}

// Reads templates, the theme and a scene from disk instead of from strings, with separate roots
// for templates and scenes.
TEST_F(Templates, FilesByPathOrNameAndSceneTemplates)
{
    Write("templates/kit/Badge.xml", R"(<TestLabel text="badge"/>)");
    Write("templates/Theme.xml", R"(<Theme><Style for="TestLabel" size="28"/></Theme>)");
    Write("scenes/Level.xml", R"(<Scene>
  <TestPanel id="hud"/>
  <Node id="board"><TestButton id="confirmButton"/></Node>
</Scene>)");
    TemplateLibrary::SetRoot(_folder / "templates");
    TemplateLibrary::SetSceneRoot(_folder / "scenes");
    // Theme.xml lies under the same root but is not listed as a template.
    EXPECT_EQ(TemplateLibrary::Names(), (std::vector<std::string> { "kit/Badge" }));
    EXPECT_TRUE(TemplateLibrary::Find("kit/Badge"));
    EXPECT_TRUE(TemplateLibrary::Find("Badge")) << "a unique file name alone";
    // The markup gives no size, so 28 comes from the theme file and not from the label's default
    // of 10.
    EXPECT_EQ(TemplateLibrary::Find("Badge")->GetComponent<TestLabel>()->_size, 28);

    // A template used by name that does not parse is named with its own file and line, once per site.
    Write("templates/kit/Torn.xml", "<Node>\n  <TestLabel>\n</Node>\n");
    Add("ui/UsesTorn", "<Node>\n  <Torn id=\"t\" text=\"x\"/>\n</Node>");
    const TemplateInstance torn = TemplateLibrary::Instantiate("ui/UsesTorn", nullptr);
    ASSERT_EQ(torn.errors.size(), 1u);
    EXPECT_TRUE(HasError(torn.errors, 2, "cannot include Torn: templates/kit/Torn.xml:3: not well-formed XML"))
        << torn.errors[0].Text();

    Task<Ref<Scene>> loading = SceneManager::LoadAsync("Level");
    // Loading takes place over frames, so the task is finished only after some ticks. The result
    // must not be read before it has succeeded.
    Ticks(3);
    ASSERT_TRUE(loading.IsSucceeded());
    Scene& level = *loading.Result().Get();
    // The children of the Scene element become roots themselves: "hud" and "board", with no node
    // for Scene.
    EXPECT_EQ(level.RootCount(), 2u);
    Ref<TestPanel> hud = level.FindObjectOfType<TestPanel>();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->_confirmButton) << "references bind across the scene's roots";
    // The button lies under the other root, so the scene's references must be bound across all its
    // roots before the panel's OnCreate runs.
    EXPECT_EQ(TemplateJournal(), (std::vector<std::string> { "panel sees its button" }));

    const auto problems = TemplateLibrary::Check("kit/Badge");
    EXPECT_TRUE(problems.empty());
}

TEST_F(Templates, FieldsOfEveryBaseClassAreSetAndBoundAlikeInEveryCopy)
{
    // size="7" reaches the base's _size and leaves the leaf's own size at 0. caption and _caption
    // are two spellings of one field, and the later "Hello" wins. The anchor and leafTarget
    // references, at the base and the leaf level, are left to bind by id.
    const auto source
        = Add("Leaf", R"(<TestLeafView size="7" caption="Hi" ratio="0.5" _caption="Hello" parts="#p1, #p2">
  <Node id="anchor"/>
  <Node id="p1"/>
  <Node id="p2"/>
  <TestLabel id="leafTarget" text="x"/>
</TestLeafView>)");
    // Repeats the checks on several instances of one template, as later ones must not differ from
    // the first.
    for (int copy = 0; copy < 3; ++copy) {
        TemplateInstance instance = source->Instantiate(nullptr);
        ASSERT_TRUE(instance.errors.empty()) << instance.errors.front().Text();
        EXPECT_TRUE(instance.unboundReferences.empty());
        const Ref<TestLeafView> leaf = instance.detached->GetComponent<TestLeafView>();
        ASSERT_TRUE(leaf);
        EXPECT_EQ(leaf->_size, 7);
        EXPECT_EQ(leaf->size, 0);
        EXPECT_EQ(leaf->_caption, "Hello"); // attributes apply in order, by key or by the field's own name
        EXPECT_FLOAT_EQ(leaf->_ratio, 0.5f);
        // Compares node pointers, so an anchor that led into an earlier copy would fail even
        // though its name is the same.
        EXPECT_EQ(leaf->_anchor.TryGet(), instance.detached->Find("anchor").TryGet());
        ASSERT_EQ(leaf->_parts.size(), 2u);
        EXPECT_EQ(leaf->_parts[1]->Name(), "p2");
        ASSERT_TRUE(leaf->_leafTarget);
        EXPECT_EQ(leaf->_leafTarget->_text, "x");
    }
    // A getter is written by JSON but is no field of a template.
    const TemplateInstance getter = Add("Getter", R"(<TestLeafView Kind="leaf"/>)")->Instantiate(nullptr);
    EXPECT_TRUE(HasError(getter.errors, 1, "no component here has a field 'Kind'"));
}

namespace {

// What a copy holds that a player or its code could tell apart: the tree, each node's flag and placement to the bit,
// the components in order with their fields, and where each reference leads, as a path from the copy's root.
std::string PathFrom(const Node& root, const Node* node)
{
    if (!node)
        return "none";
    std::string path;
    // Climbs from the node and puts each name in front, so a grandchild reads "root/window/body".
    // Reaching the top without meeting root gives "outside", which exposes a reference into
    // another copy. The root's own name is left out.
    for (; node && node != &root; node = node->Parent().TryGet())
        path = "/" + node->Name() + path;
    return node == &root ? "root" + path : "outside";
}

// Writes the bytes in memory order as hex, which keeps apart values that compare equal or print
// alike: 0.0f and -0.0f differ in the sign bit. It suits plain numbers and vectors; pointers or
// padding would make equal values look different.
template <typename T> std::string Bits(const T& value)
{
    std::string text;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof value; ++i)
        text += fmt::format("{:02x}", bytes[i]);
    return text;
}

void Describe(const Node& root, const Node& node, std::string& out)
{
    // Euler angles are included beside the rotation because one orientation has several sets of
    // angles, such as 0 and 360 degrees, and the rotation alone would not show a change between
    // them.
    out += fmt::format("{} {} {} {} {} {}\n", PathFrom(root, &node), node.IsActiveSelf(), Bits(node.LocalPosition()),
        Bits(node.LocalRotation()), Bits(node.LocalEulerAngles()), Bits(node.LocalScale()));
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        const Component* component = node.ComponentAt(i).Get();
        // The reference is to a polymorphic type, so typeid gives the actual component class and
        // not Component.
        out += "  " + std::string(ComponentRegistry::NameOf(typeid(*component)));
        if (const auto* label = dynamic_cast<const TestLabel*>(component))
            out += fmt::format(" {} {}", label->_text, label->_size);
        if (const auto* button = dynamic_cast<const TestButton*>(component))
            out += fmt::format(" {} {} {}", button->_text, button->_size, button->_color);
        // References are written as paths and not as pointers, so two copies compare equal when
        // they point to matching places. A component of a type not handled here contributes its
        // name only; new fields must be added by hand to be compared.
        if (const auto* panel = dynamic_cast<const TestPanel*>(component)) {
            out += fmt::format(" {} {} {} {} {}",
                PathFrom(root, panel->_confirmButton ? &panel->_confirmButton->GetNode() : nullptr),
                PathFrom(root, panel->_title ? &panel->_title->GetNode() : nullptr),
                PathFrom(root, panel->_other.TryGet()), Bits(panel->_delay), static_cast<int>(panel->_mode));
            for (const Ref<Node>& tab : panel->_tabs)
                out += " tab " + PathFrom(root, tab.TryGet());
            for (int item : panel->_items)
                out += fmt::format(" item {}", item);
        }
        if (const auto* clicker = dynamic_cast<const TestClicker*>(component))
            for (const ActionList::Action& action : clicker->_onClick.Actions())
                out += " " + PathFrom(root, &action.target->GetNode()) + "." + action.method;
        out += "\n";
    }
    // Children follow their parent in order, so a tree with the same nodes in another order gives
    // a different text.
    for (size_t i = 0; i < node.ChildCount(); ++i)
        Describe(root, *node.Child(i), out);
}

std::string Describe(const Node& root)
{
    std::string out;
    Describe(root, root, out);
    return out;
}

} // namespace

// Gathers what a copy could get wrong: an included template with a slot, a named style, an
// inactive node, a single number for rotation and for scale, a negative zero, and an action that
// leads to a component inside the include.
constexpr const char* CopiedXml = R"(<TestController id="screen" with="TestPanel" items="4, 5" delay="0.125" mode="Busy"
    other="#tabB" tabs="#tabA, #tabB">
  <Frame id="window" title="Welcome" position="0.1, 10" rotation="30">
    <TestButton id="confirmButton" style="primary" text="Go"/>
    <TestLabel id="title" text="Inner" scale="2"/>
  </Frame>
  <Node id="tabA" rotation="10, 20, -0"/>
  <Node id="tabB" active="false" scale="-1, 1"><TestLabel text="Hidden"/></Node>
  <TestClicker id="button" onClick="Open, #window.Open"/>
</TestController>)";

TEST_F(Templates, ACopyMadeAgainLooksActsAndStartsLikeOneBuiltFromItsMarkup)
{
    TemplateError error;
    ASSERT_TRUE(TemplateLibrary::AddTheme("Theme.xml", R"(<Theme>
  <Style for="TestButton" name="primary" color="gold" size="48"/>
</Theme>)",
        &error));
    // Frame brings its own TestController, so "#window.Open" in the screen's markup has a target
    // at the include's root.
    Add("kit/Frame", R"(<Node params="title" with="TestController">
  <TestLabel id="caption" text="${title}"/>
  <Node id="body"><Slot/></Node>
</Node>)");
    const auto screen = Add("ui/Screen", CopiedXml);
    Ref<Node> shown = SceneManager::ActiveScene().CreateRoot("shown");

    TemplateInstance built = screen->Instantiate(shown);
    ASSERT_TRUE(built.errors.empty()) << built.errors.front().Text();
    // Takes the entries and leaves the journal empty in one step, so what the next instance writes
    // can be compared by itself.
    const std::vector<std::string> builtJournal = std::exchange(TemplateJournal(), {});
    const std::string builtTree = Describe(*built.root);
    for (int copy = 0; copy < 2; ++copy) {
        TemplateInstance again = screen->Instantiate(shown);
        EXPECT_TRUE(again.errors.empty());
        EXPECT_EQ(again.unboundReferences, built.unboundReferences);
        EXPECT_EQ(Describe(*again.root), builtTree) << "references lead into the copy itself, not into another";
        EXPECT_EQ(std::exchange(TemplateJournal(), {}), builtJournal) << "callbacks in the same order";
        // Describe shows where the actions lead; invoking them shows that they also work in the
        // copy, first on the screen's controller and then on the window's.
        again.root->Find("button")->GetComponent<TestClicker>()->_onClick.Invoke();
        EXPECT_EQ(
            std::exchange(TemplateJournal(), {}), (std::vector<std::string> { "open Screen(Clone)", "open window" }));
    }
    TemplateInstance loose = screen->Instantiate(nullptr);
    ASSERT_TRUE(loose.detached);
    // The texts can match although this copy is not placed, since Describe records each node's own
    // active flag and local placement and nothing that depends on a parent.
    EXPECT_EQ(Describe(*loose.detached), builtTree);
    EXPECT_TRUE(TemplateJournal().empty()) << "a copy not placed runs no callback";

    InstantiateOptions off;
    off.componentsEnabled = false;
    TemplateInstance disabled = screen->Instantiate(shown, off);
    EXPECT_FALSE(disabled.root->GetComponent<TestPanel>()->IsEnabled());
}

TEST_F(Templates, ACopyHoldsEveryValueToTheBitThatItsBuildReadFromText)
{
    TemplateError error;
    ASSERT_TRUE(TemplateLibrary::AddTheme(
        "Theme.xml", R"(<Theme><Style for="TestGauge" name="wide" limit="5" caption="styled"/></Theme>)", &error));
    // Gauge "a" uses values at the edges of their types: 255 for eight bits, -32768 for sixteen,
    // and 1e-40, which is below the smallest normal float. It also has spaces around a number,
    // capitals in "FALSE" and spaces inside the caption. Gauge "b" overrides its style and has
    // empty and blank values.
    const auto gauges = Add("ui/Gauges", R"(<Node>
  <TestGauge id="a" shown="FALSE" step=" 255 " count="-32768" limit="-9223372036854775807" factor="0.1" ratio="1e-40"
      mode="Calm" caption="  two  words " cap="7" marks="0.5, -0"/>
  <TestGauge id="b" style="wide" limit="9223372036854775807" mode="1" factor="-0" caption="" cap=" " marks=""/>
</Node>)");
    // The caption is put in brackets so that its outer spaces show in a failure, and
    // floating-point values go through Bits because printed text could hide a lost sign of zero.
    const auto describe = [](const Node& root) {
        std::string out;
        for (const char* id : { "a", "b" }) {
            const Ref<TestGauge> gauge = root.Find(id)->GetComponent<TestGauge>();
            out += fmt::format("{} {} {} {} {} {} {} [{}] {}", gauge->_shown, gauge->_step, gauge->_count,
                gauge->_limit, Bits(gauge->_factor), Bits(gauge->_ratio), static_cast<int>(gauge->_mode),
                gauge->_caption, gauge->_cap ? std::to_string(*gauge->_cap) : "absent");
            for (float mark : gauge->_marks)
                out += " " + Bits(mark);
            out += "\n";
        }
        return out;
    };
    TemplateInstance built = gauges->Instantiate(nullptr);
    ASSERT_TRUE(built.errors.empty()) << built.errors.front().Text();
    const std::string expected = describe(*built.detached);
    // Cuts the text at the first newline, so only gauge "a" is compared with written-out values.
    // The 0 after the ratio is Calm. Gauge "b" is checked below, by comparing the copies with the
    // first instance.
    EXPECT_EQ(expected.substr(0, expected.find('\n')),
        fmt::format("false 255 -32768 -9223372036854775807 {} {} 0 [  two  words ] 7 {} {}", Bits(0.1),
            Bits(static_cast<float>(1e-40)), Bits(0.5f), Bits(-0.0f)));
    for (int copy = 0; copy < 3; ++copy)
        EXPECT_EQ(describe(*gauges->Instantiate(nullptr).detached), expected) << "copy " << copy;
}

TEST_F(Templates, ACopyFollowsTheTemplatesItIncludesAndTheThemeWhenTheyChange)
{
    Add("kit/Frame", R"(<Node params="title"><TestLabel id="caption" text="${title}"/></Node>)");
    const auto screen = Add(
        "ui/Screen", R"(<Node><Include template="kit/Frame" id="window" title="One"/><TestButton id="b"/></Node>)");
    // Makes a new instance at each call and joins the included label's text with the button's
    // size, so "One 0" shows the state of both the include and the theme.
    const auto caption = [&] {
        TemplateInstance instance = screen->Instantiate(nullptr);
        return instance.detached->Find("window/caption")->GetComponent<TestLabel>()->_text + " "
            + std::to_string(instance.detached->Find("b")->GetComponent<TestButton>()->_size);
    };
    EXPECT_EQ(caption(), "One 0");
    // Asked twice after a change, because the first instance and a later one may be made in
    // different ways and both must be up to date.
    EXPECT_EQ(caption(), "One 0");
    // Replaces the included template under the same name. The screen is not added again, yet its
    // next instance must show the new text.
    Add("kit/Frame", R"(<Node params="title"><TestLabel id="caption" text="${title}!"/></Node>)");
    EXPECT_EQ(caption(), "One! 0");
    EXPECT_EQ(caption(), "One! 0");
    // Looks the short name up before the template is replaced, so that the check after it would
    // notice a remembered, outdated result.
    ASSERT_TRUE(TemplateLibrary::Find("Frame"));
    Add("kit/Frame", R"(<Node params="title"><TestLabel id="caption" text="${title}?"/></Node>)");
    EXPECT_EQ(TemplateLibrary::Find("Frame"), TemplateLibrary::Find("kit/Frame")) << "the file name alone follows";
    EXPECT_EQ(caption(), "One? 0");
    TemplateError error;
    ASSERT_TRUE(
        TemplateLibrary::AddTheme("Theme.xml", R"(<Theme><Style for="TestButton" size="30"/></Theme>)", &error));
    // The button's markup has no size, so it goes from its default 0 to the style's 30 once the
    // theme is added.
    EXPECT_EQ(caption(), "One? 30");
    EXPECT_EQ(caption(), "One? 30");
}

// Later instances must report the same problems as the first, and not stay silent because the
// template was already built once.
TEST_F(Templates, ATemplateWithProblemsReportsThemAtEveryInstance)
{
    const auto broken
        = Add("ui/Broken", R"(<Node><TestLabel id="b" colour="red"/><TestPanel id="f" other="#nowhere"/></Node>)");
    for (int copy = 1; copy <= 3; ++copy) {
        TemplateInstance instance = broken->Instantiate(nullptr);
        EXPECT_EQ(instance.errors.size(), 2u);
        // The fixture's list is not cleared between rounds, so it grows to 2, 4 and 6 while an
        // instance reports its own 2.
        EXPECT_EQ(errors.size(), 2u * copy) << "each is logged";
        // The label is kept although its colour attribute was refused.
        EXPECT_TRUE(instance.detached->Find("b"));
    }
}

} // namespace Engine::Testing
