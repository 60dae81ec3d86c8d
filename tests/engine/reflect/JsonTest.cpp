/*
 * Exercises the JSON reader and writer through small records whose FIELDS lists decide which
 * members take part and in what order. The writing tests compare exact text, the reading tests
 * start from literal text, and the round trips join both directions. Strict reads throw on the
 * first value that does not fit, while lenient reads carry on and can report what they passed
 * over. The last tests handle JsonValue directly, as a tree built or parsed without a record. Each
 * test builds its own objects, so none depends on another having run.
 */
#include "engine/reflect/Json.h"

#include "engine/reflect/JsonValue.h"

#include <gtest/gtest.h>
#include <limits>

namespace Sample {

// The values skip 2, so a number in JSON cannot be confused with a position in the list: Rare is
// third but is written as 3, and Epic is fourth but is written as 4.
enum class EGrade { None = 0, Common = 1, Rare = 3, Epic = 4 };
ENUM_NAMES(EGrade, None, Common, Rare, Epic)

struct Reward {
    FIELDS(Reward, Index, Amount)
    int32_t Index = 0;
    int64_t Amount = 0;
    // Lets EXPECT_EQ compare whole vectors and optionals of rewards rather than member by member.
    bool operator==(const Reward&) const = default;
};

// The order in FIELDS is the order of the written text, and the names there are the JSON keys,
// underscore included. Several defaults are neither zero nor empty, so a test can tell a member
// that was left alone from one that was read as zero.
class Inventory {
    FIELDS(Inventory, _owner, _grade, _ratio, _scale, _rewards, _best, _note, _tags, _byGrade, _counts, StageTryCount)

public:
    // Listed in FIELDS although it is a method: its result is written like a member, but there is
    // nothing to store a read value in. With the default of 3 tries it writes 30.
    int32_t StageTryCount() const { return _tries * 10; }

    std::string _owner = "nobody";
    EGrade _grade = EGrade::None;
    float _ratio = 0.5f;
    double _scale = 2.0;
    std::vector<Reward> _rewards;
    std::optional<Reward> _best;
    std::optional<std::string> _note;
    std::vector<std::string> _tags;
    Engine::OrderedMap<EGrade, int32_t> _byGrade;
    Engine::OrderedMap<std::string, int64_t> _counts;
    int32_t _tries = 3; // not declared: never written
};

// Declares only what it adds; the inherited members come from the base record, so they must not be
// repeated here.
class SpecialInventory : public Inventory {
    FIELDS(SpecialInventory, _bonus)

public:
    uint8_t _bonus = 7;
};

struct Schedule {
    FIELDS(Schedule, _start, _resetDate, _tint)
    Engine::DateTime _start;
    Engine::DateTime _resetDate = Engine::DateTime::MinValue();
    Engine::Color _tint = Engine::Color::White();
};

struct Numbers {
    FIELDS(Numbers, Values)
    std::vector<int16_t> Values;
};

struct Envelope {
    FIELDS(Envelope, code, data)
    int32_t code = 0;
    // Starts as an empty object rather than null, so an untouched envelope writes "data":{}.
    Engine::JsonValue data = Engine::JsonValue::Object();
};

} // namespace Sample

namespace {

using namespace Engine;
using Sample::EGrade;

TEST(Json, WritesMembersInDeclarationOrderWithExactNumbers)
{
    Sample::Inventory inventory;
    inventory._owner = "Ann";
    inventory._grade = EGrade::Rare;
    inventory._ratio = 0.1f;
    inventory._scale = 1.0;
    // The two ends of the int64_t range would lose digits if a number passed through a double
    // anywhere.
    inventory._rewards = { { 1001, std::numeric_limits<int64_t>::max() }, { -5, std::numeric_limits<int64_t>::min() } };
    inventory._tags = { "a", "b" };
    // Epic goes in before Common on purpose: the output must follow insertion, not the enum
    // values. The same holds for "zeta" before "alpha".
    inventory._byGrade[EGrade::Epic] = 2;
    inventory._byGrade[EGrade::Common] = 1;
    inventory._counts["zeta"] = 1;
    inventory._counts["alpha"] = 2;

    // The unset _best and _note do not appear at all. A float is written with the few digits it
    // needs, 0.1, and a whole double keeps its ".0". Map keys are enum names even though _grade
    // itself is written as a number.
    EXPECT_EQ(Json::Write(inventory),
        R"({"_owner":"Ann","_grade":3,"_ratio":0.1,"_scale":1.0,)"
        R"("_rewards":[{"Index":1001,"Amount":9223372036854775807},{"Index":-5,"Amount":-9223372036854775808}],)"
        R"("_tags":["a","b"],"_byGrade":{"Epic":2,"Common":1},"_counts":{"zeta":1,"alpha":2},"StageTryCount":30})");
    EXPECT_EQ(Json::Write(inventory, { .enumsAsNames = true }).substr(0, 32), R"({"_owner":"Ann","_grade":"Rare",)");
}

TEST(Json, RoundTripKeepsEverythingDeclared)
{
    Sample::SpecialInventory original;
    original._owner = "한글 ✓";
    // The largest finite float, and below it a double that needs 17 significant digits; rounding
    // on either path would show up as a changed value.
    original._ratio = 3.4028235e38f;
    original._scale = 0.30000000000000004;
    original._rewards = { { 7, 8 } };
    original._best = Sample::Reward { 1, 2 };
    original._note = "";
    original._byGrade[EGrade::Rare] = 9;
    original._bonus = 255;

    const auto copy = Json::Read<Sample::SpecialInventory>(Json::Write(original));
    EXPECT_EQ(copy._owner, original._owner);
    EXPECT_EQ(copy._ratio, original._ratio);
    EXPECT_EQ(copy._scale, original._scale);
    EXPECT_EQ(copy._rewards, original._rewards);
    EXPECT_EQ(copy._best, original._best);
    ASSERT_TRUE(copy._note.has_value()); // present but empty stays apart from absent
    EXPECT_EQ(*copy._note, "");
    EXPECT_EQ(copy._byGrade, original._byGrade);
    EXPECT_EQ(copy._bonus, 255);
    // Comparing the texts also covers members with no check of their own above, such as _grade,
    // _tags and _counts.
    EXPECT_EQ(Json::Write(copy), Json::Write(original));
}

TEST(Json, DerivedRecordWritesBaseFieldsFirst)
{
    const auto& record = RecordOf<Sample::SpecialInventory>();
    // Eleven fields from Inventory plus _bonus, so this number changes whenever either FIELDS list
    // does.
    EXPECT_EQ(record.FieldCount(), 12u);
    ASSERT_NE(record.base, nullptr);
    EXPECT_EQ(record.base->name, "Inventory");
    const std::string text = Json::Write(Sample::SpecialInventory {});
    // Offset 1 is directly after the opening brace, so a base member comes first. The closing
    // brace in the next pattern shows that _bonus comes last.
    EXPECT_EQ(text.find(R"("_owner")"), 1u);
    EXPECT_NE(text.find(R"("StageTryCount":30,"_bonus":7})"), std::string::npos);
}

TEST(Json, AbsentOptionalIsLeftOut)
{
    const std::string text = Json::Write(Sample::Inventory {});
    EXPECT_EQ(text.find("_best"), std::string::npos);
    EXPECT_EQ(text.find("_note"), std::string::npos);
    const std::string nulls = Json::Write(Sample::Inventory {}, { .absentAsNull = true });
    EXPECT_NE(nulls.find(R"("_best":null,"_note":null)"), std::string::npos) << nulls;
    auto inventory = Json::Read<Sample::Inventory>(R"({"_best":{"Index":4},"_note":null})");
    ASSERT_TRUE(inventory._best.has_value());
    EXPECT_EQ(inventory._best->Index, 4);
    EXPECT_FALSE(inventory._note.has_value());
}

TEST(Json, PopulateKeepsAbsentMembersAndReplacesLists)
{
    Sample::Inventory inventory;
    inventory._owner = "kept";
    inventory._rewards = { { 1, 1 }, { 2, 2 } };
    inventory._counts["old"] = 1;
    // The text begins with a UTF-8 byte order mark, which has to be passed over. It also holds an
    // unknown member and the computed StageTryCount, and neither may cause an error.
    Json::Populate("\xEF\xBB\xBF"
                   R"({"_rewards":[{"Index":9}],"_counts":{"new":5},"unknown":[1,2],"StageTryCount":1})",
        inventory);
    EXPECT_EQ(inventory._owner, "kept");
    // The Amount of 0 shows that the element was built afresh: had the old first reward been
    // reused, its Amount of 1 would remain.
    EXPECT_EQ(inventory._rewards, (std::vector<Sample::Reward> { { 9, 0 } }));
    EXPECT_EQ(inventory._counts.size(), 1u);
    EXPECT_EQ(*inventory._counts.Find("new"), 5);
    EXPECT_EQ(inventory._tries, 3); // a write-only member is never read back
}

TEST(Json, ReadsEnumsByNameNumberOrLetterCase)
{
    struct Case {
        const char* text;
        EGrade expected;
    };
    // A number with no matching name, such as 42, is kept as it is, whereas an unknown name is an
    // error in a strict read.
    const Case cases[] = {
        { R"({"_grade":"Epic"})", EGrade::Epic },
        { R"({"_grade":"epic"})", EGrade::Epic },
        { R"({"_grade":1})", EGrade::Common },
        { R"({"_grade":"3"})", EGrade::Rare },
        { R"({"_grade":42})", static_cast<EGrade>(42) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Json::Read<Sample::Inventory>(c.text)._grade, c.expected);
    }
    auto inventory = Json::Read<Sample::Inventory>(R"({"_byGrade":{"rare":1,"4":2}})");
    EXPECT_EQ(*inventory._byGrade.Find(EGrade::Rare), 1);
    EXPECT_EQ(*inventory._byGrade.Find(EGrade::Epic), 2);
}

TEST(Json, ConvertsTextAndNumbersLikeTheTablesWriteThem)
{
    // 3.0 fits an integer because it has no fraction; 1.5 would not. A boolean read as text
    // becomes "True" with a capital letter.
    auto inventory = Json::Read<Sample::Inventory>(
        R"({"_rewards":[{"Index":"12","Amount":3.0}],"_ratio":"0.25","_owner":15,"_tags":[true, 1.5]})");
    EXPECT_EQ(inventory._rewards[0].Index, 12);
    EXPECT_EQ(inventory._rewards[0].Amount, 3);
    EXPECT_EQ(inventory._ratio, 0.25f);
    EXPECT_EQ(inventory._owner, "15");
    EXPECT_EQ(inventory._tags, (std::vector<std::string> { "True", "1.5" }));
}

TEST(Json, StrictReadNamesTheMemberThatDoesNotFit)
{
    struct Case {
        const char* text;
        const char* path;
    };
    // Paths use [n] for list elements, counted from zero, and a dot before members and map keys.
    // 2147483648 is one more than int32_t can hold, so it must be refused rather than wrapped.
    const Case cases[] = {
        { R"({"_rewards":[{"Index":1},{"Index":"x"}]})", "_rewards[1].Index" },
        { R"({"_rewards":[{"Index":2147483648}]})", "_rewards[0].Index" },
        { R"({"_rewards":[{"Index":1.5}]})", "_rewards[0].Index" },
        { R"({"_grade":"Mythic"})", "_grade" },
        { R"({"_byGrade":{"Mythic":1}})", "_byGrade.Mythic" },
        { R"({"_tags":{"a":1}})", "_tags" },
        { R"({"_scale":null})", "_scale" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Json::Read<Sample::Inventory>(c.text);
            ADD_FAILURE() << "no error";
        } catch (const JsonValueError& error) {
            EXPECT_EQ(error.Path(), c.path) << error.what();
        }
    }
    EXPECT_THROW(Json::Read<Sample::Inventory>("[1]"), JsonValueError);
}

TEST(Json, FormatErrorsAreTheirOwnKind)
{
    for (const char* text : { "", "{", R"({"_owner":"Ann",})", "{} trailing", "\xEF\xBB\xBF" }) {
        SCOPED_TRACE(text);
        // The JsonFormatError handler stands first, so only an error of another kind reaches the
        // second one and fails the test.
        try {
            Json::Read<Sample::Inventory>(text);
            ADD_FAILURE() << "no error";
        } catch (const JsonFormatError&) {
        } catch (const JsonError& other) {
            ADD_FAILURE() << "not a format error: " << other.what();
        }
    }
    // Lenient reading forgives values, never broken text.
    EXPECT_THROW(Json::Read<Sample::Inventory>("{", { .lenient = true }), JsonFormatError);
}

TEST(Json, LenientReadSkipsWhatDoesNotFitAndFillsTheRest)
{
    std::vector<std::string> skipped;
    // Four values do not fit: the _grade name, the Index of the second reward, the list given for
    // _ratio, and "b" in _counts. Members that are skipped keep their defaults, and the map loses
    // only the bad entry.
    const auto inventory = Json::Read<Sample::Inventory>(
        R"({"_owner":"Ann","_grade":"Mythic","_rewards":[{"Index":1},{"Index":"bad","Amount":4},{"Index":3}],)"
        R"("_ratio":[1],"_tags":["ok"],"_counts":{"a":1,"b":"x","c":3}})",
        { .lenient = true, .skipped = &skipped });
    EXPECT_EQ(inventory._owner, "Ann");
    EXPECT_EQ(inventory._grade, EGrade::None);
    EXPECT_EQ(inventory._ratio, 0.5f);
    // The element with the bad member is kept without it: the member is what is skipped.
    EXPECT_EQ(inventory._rewards, (std::vector<Sample::Reward> { { 1, 0 }, { 0, 4 }, { 3, 0 } }));
    EXPECT_EQ(inventory._tags, std::vector<std::string> { "ok" });
    EXPECT_EQ(inventory._counts, (OrderedMap<std::string, int64_t> { { "a", 1 }, { "c", 3 } }));
    EXPECT_EQ(skipped.size(), 4u);
}

TEST(Json, LenientListDropsElementsThatDoNotConvert)
{
    // 70000 is beyond the int16_t maximum of 32767. Plain numbers have no members to save, so the
    // whole element goes and the list closes up, unlike a reward with one bad member.
    const auto numbers = Json::Read<Sample::Numbers>(R"({"Values":[1,"two",3,70000]})", { .lenient = true });
    EXPECT_EQ(numbers.Values, (std::vector<int16_t> { 1, 3 }));
}

TEST(Json, DatesAndColoursAreText)
{
    Sample::Schedule schedule;
    // The last argument is the offset from UTC in minutes: 9 * 60 gives the +09:00 in the text.
    schedule._start = DateTime::FromParts(2026, 3, 2, 9, 15, 0, 0, 9 * 60);
    // Six digits leave the alpha out, and it is taken as FF, which the written form then spells
    // out.
    schedule._tint = *Color::ParseHtml("#FF4B37");
    const std::string text = Json::Write(schedule);
    EXPECT_EQ(text,
        R"({"_start":"2026-03-02T09:15:00+09:00","_resetDate":"0001-01-01T00:00:00+00:00",)"
        R"("_tint":"#FF4B37FF"})");
    const auto copy = Json::Read<Sample::Schedule>(text);
    EXPECT_TRUE(copy._start.IsIdentical(schedule._start));
    EXPECT_EQ(copy._tint, schedule._tint);
    // Schedules are written without a zone and meant as UTC.
    EXPECT_EQ(
        Json::Read<Sample::Schedule>(R"({"_start":"2026-03-02 00:00:00"})")._start, DateTime::FromParts(2026, 3, 2));
    EXPECT_THROW(Json::Read<Sample::Schedule>(R"({"_start":"soon"})"), JsonValueError);
}

TEST(JsonValue, KeepsMemberOrderAndConvertsToTypes)
{
    auto value = JsonValue::Parse(R"({"z":1,"a":{"Index":5,"Amount":6},"list":[1,2.5,"x"]})");
    EXPECT_EQ(value.MemberNames(), (std::vector<std::string> { "z", "a", "list" }));
    EXPECT_EQ(value.Member("z").AsInteger(), 1);
    // Looking up a name that is not there gives a null value instead of throwing.
    EXPECT_TRUE(value.Member("missing").IsNull());
    EXPECT_EQ(value.Member("list").At(1).AsFloat(), 2.5);
    // The argument is the fallback, returned here because "x" is not a number.
    EXPECT_EQ(value.Member("list").At(2).AsInteger(-1), -1);
    Sample::Reward reward;
    value.Member("a").To(reward);
    EXPECT_EQ(reward, (Sample::Reward { 5, 6 }));

    // Replacing an existing member keeps its place, so "z" stays first, while a new name goes to
    // the end.
    value.Set("z", JsonValue::From(Sample::Reward { 1, 2 }));
    value.Set("new", "text");
    EXPECT_EQ(
        value.ToText(), R"({"z":{"Index":1,"Amount":2},"a":{"Index":5,"Amount":6},"list":[1,2.5,"x"],"new":"text"})");
}

TEST(JsonValue, BuildsFromEveryNumberType)
{
    // Starts without a kind and becomes an array through the first Append.
    JsonValue list;
    list.Append(5LL);
    list.Append(uint8_t { 200 });
    // Too large for int64_t, so it must be kept as unsigned to print correctly.
    list.Append(std::numeric_limits<uint64_t>::max());
    list.Append(-1L);
    // Widening to double and printing that in full would give 0.10000000149011612 instead of 0.1.
    list.Append(0.1f);
    list.Append(true);
    EXPECT_EQ(list.ToText(), "[5,200,18446744073709551615,-1,0.1,true]");
    EXPECT_TRUE(list.At(4).IsFloat());
    EXPECT_EQ(list.At(3).AsInteger(), -1);
}

TEST(JsonValue, FieldOfJsonTypeHoldsAnyValue)
{
    // The array takes the place of the default object, so the kind of the default does not
    // restrict what can be read.
    const auto envelope = Json::Read<Sample::Envelope>(R"({"code":200,"data":[{"balance_name":"HeroDef"}]})");
    EXPECT_EQ(envelope.code, 200);
    ASSERT_TRUE(envelope.data.IsArray());
    EXPECT_EQ(envelope.data.At(0).Member("balance_name").AsString(), "HeroDef");
    EXPECT_EQ(Json::Write(Sample::Envelope {}), R"({"code":0,"data":{}})");
}

} // namespace
