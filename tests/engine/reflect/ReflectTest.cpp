/*
 * Exercises the reflection layer from the caller's side: enum name tables, descriptions of classes
 * and their fields, typed references, and values read from and written to text. The types in
 * namespace Sample describe themselves through macros, and the tests then reach them through
 * RecordOf, TypeOf and the enum functions. The usual path is to find a field by name, ask it for
 * its address inside an object, and pass that address with the field's type to ParseValueText or
 * FormatValueText. Each test makes its own objects, so their order does not matter.
 */
#include "engine/reflect/Reflect.h"

#include "engine/reflect/GlmTypes.h"
#include "engine/reflect/ValueText.h"

#include <gtest/gtest.h>

namespace Sample {

enum class EMatchType { Multi = 0, Bot = 1, Tutorial = 2, PvP = 4, Versus = 4, Idle = 6 };
// The order given here is the order EnumNames returns, and of two names with one value the earlier
// is used when printing: 4 prints as PvP.
ENUM_NAMES(EMatchType, Multi, Bot, Tutorial, PvP, Versus, Idle)

class Panel {
public:
    enum class EState : uint8_t { Hidden, Shown };
    MEMBER_ENUM_NAMES(EState, Hidden, Shown)

private:
    // The fields stay private, yet their description can read and write them.
    FIELDS(Panel, _title, _delay, _state, _levels)

    std::string _title;
    float _delay = 0.4f;
    EState _state = EState::Hidden;
    std::vector<int32_t> _levels;
};

// Button and Label are siblings, so a reference to one must refuse the other.
class Button : public Engine::Object { };
class Label : public Engine::Object { };

class ClaimPanel : public Engine::Object {
    FIELDS(ClaimPanel, _claimButton, _amountText)

public:
    Engine::Ref<Button> _claimButton;
    Engine::Ref<Label> _amountText;
};

// A subclass is described only by a declaration of its own, so that it never passes for its base.
class PlainPanel : public Panel { };
class BarePanel : public Panel {
    // An empty list still gives the class a record and a name of its own, next to the fields it
    // inherits.
    FIELDS(BarePanel)
};
static_assert(!Engine::Described<PlainPanel>);
static_assert(Engine::Described<BarePanel>);

} // namespace Sample

namespace {

using namespace Engine;
using Sample::EMatchType;

TEST(Enum, NamesAndValuesAtRunTime)
{
    EXPECT_EQ(EnumName(EMatchType::Tutorial), "Tutorial");
    EXPECT_EQ(EnumName(EMatchType::PvP), "PvP"); // the first alias wins
    // No enumerator has the value 9: EnumName finds nothing, while EnumText falls back to the
    // number.
    EXPECT_EQ(EnumName(static_cast<EMatchType>(9)), std::nullopt);
    EXPECT_EQ(EnumText(static_cast<EMatchType>(9)), "9");
    EXPECT_EQ(EnumText(EMatchType::Idle), "Idle");

    EXPECT_EQ(ParseEnum<EMatchType>("Versus"), EMatchType::PvP);
    // Case is ignored unless the second argument is false.
    EXPECT_EQ(ParseEnum<EMatchType>("pvp"), EMatchType::PvP);
    EXPECT_EQ(ParseEnum<EMatchType>("pvp", false), std::nullopt);
    EXPECT_EQ(ParseEnum<EMatchType>("Summon"), std::nullopt);

    EXPECT_EQ(EnumNames<EMatchType>(),
        (std::vector<std::string_view> { "Multi", "Bot", "Tutorial", "PvP", "Versus", "Idle" }));
    // Six, not five: both names for 4 are counted.
    EXPECT_EQ(EnumValues<EMatchType>().size(), 6u);
    EXPECT_EQ(EnumInfoOf<Sample::Panel::EState>().name, "EState");
    EXPECT_EQ(EnumText(Sample::Panel::EState::Shown), "Shown");
}

TEST(Reflect, FieldsAreReachableThroughTheirDescription)
{
    const RecordInfo& record = RecordOf<Sample::Panel>();
    EXPECT_EQ(record.name, "Panel");
    ASSERT_EQ(record.FieldCount(), 4u);

    // The record creates the object without naming its type, and the unchecked cast is right
    // because this is Panel's own record.
    auto panel = std::static_pointer_cast<Sample::Panel>(record.create());
    void* object = panel.get();
    const struct {
        const char* field;
        TypeKind kind;
        const char* text;
    } cases[] = {
        { "_title", TypeKind::String, "Claim now" },
        { "_delay", TypeKind::Float, "1.25" },
        { "_state", TypeKind::Enum, "Shown" },
    };
    // Each text must survive the round trip unchanged, so the number is one a float holds exactly.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const FieldInfo* field = record.FindField(c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->Type().kind, c.kind);
        ASSERT_TRUE(ParseValueText(field->Type(), c.text, field->Address(object)));
        EXPECT_EQ(FormatValueText(field->Type(), field->Address(object)), c.text);
    }
    // A list is handled through its type's own functions: append returns the address of the new
    // element, which the caller casts and fills.
    const FieldInfo* levels = record.FindField("_levels");
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->Type().name, "List<int32>");
    EXPECT_EQ(levels->Type().Element().kind, TypeKind::Int);
    *static_cast<int32_t*>(levels->Type().list->append(levels->Address(object))) = 5;
    EXPECT_EQ(levels->Type().list->size(levels->Address(object)), 1u);
    EXPECT_EQ(record.FindField("_missing"), nullptr);

    const RecordInfo& bare = RecordOf<Sample::BarePanel>();
    EXPECT_EQ(bare.name, "BarePanel");
    EXPECT_EQ(bare.fields.size(), 0u);
    // FieldCount includes the base's fields, 0 + 4 here, while fields holds the class's own.
    EXPECT_EQ(bare.FieldCount(), 4u);
    // Compared by address, so RecordOf must return the same record for a class on every call.
    EXPECT_EQ(bare.base, &record);
}

TEST(Reflect, ReferenceFieldsBindToObjectsOfTheirClass)
{
    const RecordInfo& record = RecordOf<Sample::ClaimPanel>();
    Sample::ClaimPanel panel;
    const FieldInfo* field = record.FindField("_claimButton");
    ASSERT_NE(field, nullptr);
    const TypeInfo& type = field->Type();
    ASSERT_EQ(type.kind, TypeKind::Reference);
    EXPECT_EQ(type.name, "Ref<Button>");
    EXPECT_EQ(type.reference->target, typeid(Sample::Button));

    auto button = New<Sample::Button>();
    auto label = New<Sample::Label>();
    EXPECT_FALSE(type.reference->assign(field->Address(&panel), label.Get())); // wrong class: refused, left empty
    EXPECT_FALSE(panel._claimButton);
    EXPECT_TRUE(type.reference->assign(field->Address(&panel), button.Get()));
    EXPECT_EQ(panel._claimButton.TryGet(), button.Get());
    EXPECT_EQ(type.reference->get(field->Address(&panel)), button.Get());
    // Null is accepted and empties the reference, unlike an object of the wrong class.
    EXPECT_TRUE(type.reference->assign(field->Address(&panel), nullptr));
    EXPECT_FALSE(panel._claimButton);
}

TEST(Reflect, TextFormsRefuseWhatDoesNotFit)
{
    struct Case {
        const TypeInfo& type;
        const char* text;
    };
    // Each text fails for its own reason: 128 is one past the largest int8_t, -1 has no unsigned
    // value, and 12abc starts with a number but does not end with it.
    const Case refused[] = {
        { TypeOf<int8_t>(), "128" },
        { TypeOf<uint32_t>(), "-1" },
        { TypeOf<int32_t>(), "12abc" },
        { TypeOf<bool>(), "yes" },
        { TypeOf<float>(), "" },
        { TypeOf<EMatchType>(), "Arena" },
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        // Eight aligned bytes are enough for every type in the table.
        alignas(8) unsigned char storage[8] = {};
        std::string problem;
        EXPECT_FALSE(ParseValueText(c.type, c.text, storage, &problem));
        EXPECT_FALSE(problem.empty());
    }
    uint64_t large = 0;
    ASSERT_TRUE(ParseValueText(TypeOf<uint64_t>(), "18446744073709551615", &large));
    EXPECT_EQ(large, UINT64_MAX);
    bool flag = false;
    ASSERT_TRUE(ParseValueText(TypeOf<bool>(), "True", &flag));
    EXPECT_TRUE(flag);
}

} // namespace

TEST(GlmText, AThreeVectorReadsTwoOrThreeNumbersAndWritesThree)
{
    const Engine::TypeInfo type = Engine::TypeOf<glm::vec3>();
    // Starts at 9 so that a missing third number shows as being set to 0, not left as it was.
    glm::vec3 value { 9, 9, 9 };
    ASSERT_TRUE(Engine::ParseValueText(type, "0.2, 0.4", &value));
    EXPECT_EQ(value, glm::vec3(0.2f, 0.4f, 0));
    ASSERT_TRUE(Engine::ParseValueText(type, "1,2, 3", &value));
    EXPECT_EQ(value, glm::vec3(1, 2, 3));
    for (const char* bad : { "1", "1, 2, 3, 4", "a, b", "" })
        EXPECT_FALSE(Engine::ParseValueText(type, bad, &value)) << bad;
    // Still the value read before the four bad texts, so a refused text leaves its target
    // untouched.
    EXPECT_EQ(Engine::FormatValueText(type, &value), "1, 2, 3");
}
