// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "../TestClasses.h"
#include "objects/Exceptions.h"
#include "streaming/TClassRegistry.h"
#include "streaming/TReader.h"

namespace {

// Joined with newlines and no newline after the last, so that line N of the list is line N of the text.
std::string Lines(std::initializer_list<const char*> lines)
{
    // An empty string in the list becomes a blank line and still counts as a line.
    std::string text;
    bool first = true;
    for (const char* line : lines) {
        // The break goes before each line but the first, so the text ends right after the last
        // one. This lets a case place a fault at the very end of the text, such as a string cut
        // off there.
        if (!first)
            text += '\n';
        text += line;
        first = false;
    }
    return text;
}

// A definition whose only fault, if any, is the one line given, on line 3 inside Shape1.
std::string InShape1(const char* line3)
{
    // Meant for lines the reader must refuse. Shape2 and Note1 are left out, so after a line that
    // reads, the definition would still be refused for its unfilled published fields. Tests of
    // values that must read write out a whole form instead.
    return Lines({"Form1: TTestForm {", "    Shape1: TTestShape {", line3, "    }", "}"});
}

// Every test here is also a check for leaks: the number of live test objects is noted before the
// test and compared after it.
class TReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before any read, because the reader finds the classes named in a definition
        // through the registry.
        RegisterTestClasses();
        // A starting point is noted instead of assuming 0, so objects that were alive before the
        // test are not held against it.
        FAliveBefore = TTestRecord::Alive;
        // Static, like the count, so entries from earlier tests would otherwise carry over.
        TTestRecord::Destroyed.clear();
    }
    // GoogleTest calls this after the test body has returned, when the forms held in its local
    // pointers are already gone.
    void TearDown() override { EXPECT_EQ(TTestRecord::Alive, FAliveBefore) << "a test object outlived its test"; }

    // Also read by the test of broken definitions, which compares the count after each case.
    int FAliveBefore = 0;
};

// The text mixes in forms a writer may choose freely: a class and a property path in lower case, a
// plus sign, an exponent, an empty set, comments after values and a blank line. A property set
// after the nested object must go to Shape1 and not to Shape2.
TEST_F(TReaderTest, reads_a_valid_definition_into_the_tree_it_describes)
{
    // clang-format off
    const std::string text = Lines({
        "# One of each kind of stored value.",          // 1
        "Form1: TTestForm {",                           // 2
        "    Shape1: TTestShape {",                     // 3
        "        Shape2: ttestshape {",                 // 4
        "            Tag = +7",                         // 5
        "            Flags = []",                       // 6
        "            OnClick = OtherClick",             // 7
        "        }",                                    // 8
        "        position.x = -12.5",                   // 9
        "        Position.Y = 40",                      // 10
        "        Width = 1e2",                          // 11
        "        Tag = -3",                             // 12
        R"(        Caption = "say \"hi\"\t# not a comment")", // 13
        "        Visible = False",                      // 14
        "        Interpolation = itBounce  # a comment", // 15
        "        Flags = [tfRound, tfShadow]",          // 16
        "        OnClick = ShapeClick",                 // 17
        "    }",                                        // 18
        "",                                             // 19
        "    Note1: TTestNote {",                       // 20
        "        Text = \"n\"",                         // 21
        "    }",                                        // 22
        "}",                                            // 23
    });
    // clang-format on
    auto form = std::make_unique<TTestForm>();

    ReadComponent(*form, text, "Test.form");

    // The root's name comes from the first line of the definition.
    EXPECT_EQ(form->Name(), "Form1");
    // Three, though Shape2 is nested, because nesting decides the parent and not the owner. An
    // assertion that stops the test, since the lines below index these three.
    ASSERT_EQ(form->ComponentCount(), 3);
    // Components stand in the order in which the definition opens them, so Shape1 comes before the
    // Shape2 inside it.
    auto* shape1 = dynamic_cast<TTestShape*>(form->Components(0));
    auto* shape2 = dynamic_cast<TTestShape*>(form->Components(1));
    auto* note1 = dynamic_cast<TTestNote*>(form->Components(2));
    // A cast to the wrong class gives null, so the test stops here before the pointers are used.
    ASSERT_TRUE(shape1 && shape2 && note1);
    EXPECT_EQ(shape1->Name(), "Shape1");
    EXPECT_EQ(shape2->Name(), "Shape2");
    EXPECT_EQ(note1->Name(), "Note1");
    // The definition wrote ttestshape; the object reports the name as its class declares it.
    EXPECT_EQ(shape2->ClassName(), "TTestShape");

    // The form owns everything; the enclosing object is the parent.
    EXPECT_EQ(shape1->Owner(), form.get());
    EXPECT_EQ(shape2->Owner(), form.get());
    EXPECT_EQ(note1->Owner(), form.get());
    EXPECT_EQ(shape1->Parent(), form.get());
    EXPECT_EQ(shape2->Parent(), shape1);
    // One child against three owned components: Shape2 is a child of Shape1, and Note1 is owned by
    // the form without being among its children.
    ASSERT_EQ(form->ChildrenCount(), 1);
    ASSERT_EQ(shape1->ChildrenCount(), 1);

    // The published fields are filled by component name, wherever in the tree the component sits.
    EXPECT_EQ(form->Shape1, shape1);
    EXPECT_EQ(form->Shape2, shape2);
    EXPECT_EQ(form->Note1, note1);

    // Exact comparison is sound here, as -12.5, 40 and 100 are all held exactly by a float.
    EXPECT_EQ(shape1->Position().X(), -12.5f);
    EXPECT_EQ(shape1->Position().Y(), 40.0f);
    EXPECT_EQ(shape1->Width(), 100.0f);
    EXPECT_EQ(shape1->Tag(), -3);
    // The # lies inside the quotes, so it belongs to the caption and begins no comment, and \t has
    // become one tab.
    EXPECT_EQ(shape1->Caption(), "say \"hi\"\t# not a comment");
    // Visible is True by default, as Shape2 shows below, so False can only have come from the
    // definition.
    EXPECT_FALSE(shape1->Visible());
    EXPECT_EQ(shape1->Interpolation(), TInterpolationType::itBounce);
    EXPECT_EQ(shape1->Flags(), (TTestFlags{TTestFlag::tfRound, TTestFlag::tfShadow}));
    EXPECT_EQ(shape2->Tag(), 7);
    // Written as [] in the definition: an empty set is a value, not a missing one.
    EXPECT_EQ(shape2->Flags(), TTestFlags{});
    // What the definition does not mention keeps its default.
    EXPECT_TRUE(shape2->Visible());
    EXPECT_EQ(shape2->Width(), 0.0f);
    EXPECT_EQ(note1->Text(), "n");

    // Each event is bound to the handler it names, on this form.
    shape1->Click();
    shape2->Click();
    // Each entry holds the handler's name and then the sender's, so this shows which handler ran,
    // for which shape, and in what order.
    EXPECT_EQ(form->Clicks, (std::vector<std::string>{"ShapeClick Shape1", "OtherClick Shape2"}));
}

// Extra matches no field of TTestForm. That must not be an error, and everything else a component
// gets, from owner and parent to events and Loaded, must still reach it.
TEST_F(TReaderTest, a_component_without_a_published_field_is_read_into_the_tree_all_the_same)
{
    const std::string text = Lines({
        "Form1: TTestForm {",
        "    Shape1: TTestShape {",
        "        Extra: TTestShape {",
        "            Width = 5",
        "            OnClick = ShapeClick",
        "        }",
        "    }",
        "    Shape2: TTestShape {",
        "    }",
        "    Note1: TTestNote {",
        "    }",
        "}",
    });
    auto form = std::make_unique<TTestForm>();

    ReadComponent(*form, text, "Test.form");

    // Looked up by name, as no field points to it.
    auto* extra = dynamic_cast<TTestShape*>(form->FindComponent("Extra"));
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->Owner(), form.get());
    EXPECT_EQ(extra->Parent(), form->Shape1);
    EXPECT_EQ(extra->Width(), 5.0f);
    // Loaded has to reach components by way of the tree, not just by way of the form's fields.
    EXPECT_EQ(extra->LoadedCount, 1);
    extra->Click();
    EXPECT_EQ(form->Clicks, (std::vector<std::string>{"ShapeClick Extra"}));
    for (auto* field : {form->Shape1, form->Shape2})
        EXPECT_NE(field, extra) << "no field takes a component of another name";
}

TEST_F(TReaderTest, Loaded_comes_once_to_each_component_after_the_whole_definition_is_read)
{
    // Shape2 closes before Shape1 is finished, and Note1 follows both. A call to Loaded made at a
    // closing brace would therefore see too little, and the values recorded at that moment would
    // show it.
    const std::string text = Lines({
        "Form1: TTestForm {",
        "    Shape1: TTestShape {",
        "        Shape2: TTestShape {",
        "            Width = 5",
        "        }",
        "        Width = 30", // after the nested object: Loaded must not come when Shape2 ends
        "    }",
        "    Note1: TTestNote {",
        "    }",
        "}",
    });
    auto form = std::make_unique<TTestForm>();

    ReadComponent(*form, text, "Test.form");

    EXPECT_EQ(form->LoadedCount, 1);
    // The form can use its published fields from its own Loaded.
    EXPECT_TRUE(form->FieldsFilledWhenLoaded);
    for (auto* shape : {form->Shape1, form->Shape2}) {
        EXPECT_EQ(shape->LoadedCount, 1) << shape->Name();
        // All three components exist by then. Called at the closing brace of Shape1, Loaded would
        // have found only two, Shape1 and Shape2.
        EXPECT_EQ(shape->OwnerComponentsWhenLoaded, 3) << shape->Name() << " was loaded before Note1 was read";
        // The loading state must be over once ReadComponent returns.
        EXPECT_FALSE(shape->IsLoading()) << shape->Name();
    }
    // The width is set after the nested Shape2 has closed. Had Loaded come to Shape1 at that
    // brace, it would have recorded the default of 0.
    EXPECT_EQ(form->Shape1->WidthWhenLoaded, 30.0f);
    EXPECT_EQ(form->Shape2->WidthWhenLoaded, 5.0f);
    EXPECT_FALSE(form->IsLoading());
    EXPECT_FALSE(form->Note1->IsLoading());
}

TEST_F(TReaderTest, values_at_the_edges_of_their_types_are_read)
{
    struct TCase {
        const char* label;
        const char* line;
        // Given Shape1 after the read; true when the property holds the expected value.
        std::function<bool(const TTestShape&)> check;
    };
    // The integers are the exact ends of int, and the test of broken definitions takes the next
    // value beyond each. The largest float is written with enough digits to give exactly that
    // value.
    const TCase cases[] = {
        {"the largest int", "        Tag = 2147483647",
         [](const TTestShape& s) { return s.Tag() == std::numeric_limits<int>::max(); }},
        {"the smallest int", "        Tag = -2147483648",
         [](const TTestShape& s) { return s.Tag() == std::numeric_limits<int>::min(); }},
        {"the largest float", "        Width = 3.4028234663852886e38",
         [](const TTestShape& s) { return s.Width() == std::numeric_limits<float>::max(); }},
        {"a signed exponent", "        Width = 2.5e-1", [](const TTestShape& s) { return s.Width() == 0.25f; }},
        // Every decimal form a number may take, read to the nearest value.
        {"a capital E and a plus sign", "        Width = 125E+2",
         [](const TTestShape& s) { return s.Width() == 12500; }},
        {"leading zeros", "        Width = 0007", [](const TTestShape& s) { return s.Width() == 7; }},
        {"a point with no digits after it", "        Width = 5.", [](const TTestShape& s) { return s.Width() == 5; }},
        {"a fraction no double holds exactly", "        Width = 0.1",
         [](const TTestShape& s) { return s.Width() == 0.1f; }},
        {"more digits than a double holds", "        Width = 1.00000000000000000000000000001",
         [](const TTestShape& s) { return s.Width() == 1; }},
        {"0 with an exponent beyond any double", "        Width = 0e999",
         [](const TTestShape& s) { return s.Width() == 0; }},
        {"a boolean in lower case", "        Visible = false", [](const TTestShape& s) { return !s.Visible(); }},
        {"an enumeration value in other case", "        Interpolation = ITELASTIC",
         [](const TTestShape& s) { return s.Interpolation() == TInterpolationType::itElastic; }},
        {"set members in other case and order", "        Flags = [TFSHADOW, tfround]",
         [](const TTestShape& s) {
             // Sets compare by their members, so the order in the text makes no difference.
             return s.Flags() == TTestFlags{TTestFlag::tfRound, TTestFlag::tfShadow};
         }},
        {"an empty string", "        Caption = \"\"", [](const TTestShape& s) { return s.Caption().empty(); }},
        {"every escape", R"(        Caption = "a\"b\\c\nd\te")",
         [](const TTestShape& s) { return s.Caption() == "a\"b\\c\nd\te"; }},
    };
    for (const auto& c : cases) {
        // Only Shape1 is named: fill the other fields so that the definition is whole.
        const std::string text = Lines({"Form1: TTestForm {", "    Shape1: TTestShape {", c.line, "    }",
                                        "    Shape2: TTestShape {", "    }", "    Note1: TTestNote {", "    }", "}"});
        auto form = std::make_unique<TTestForm>();
        try {
            ReadComponent(*form, text, "Test.form");
        } catch (const std::exception& e) {
            // A case that cannot be read is reported under its label and skipped, so the remaining
            // cases still run and Shape1 is not used after a failed read.
            ADD_FAILURE() << c.label << ": " << e.what();
            continue;
        }
        // Shape1 can be dereferenced because a read that succeeds has filled all the published
        // fields.
        EXPECT_TRUE(c.check(*form->Shape1)) << c.label;
    }
}

// Each case holds one fault to be reported. Besides the message, the test checks what a failed
// read leaves behind: no component has had its Loaded call, and destroying the form frees all that
// was built.
TEST_F(TReaderTest, a_broken_definition_fails_naming_the_line_and_the_fault)
{
    struct TCase {
        const char* label;
        std::string text;
        // The line the message must name, counted from 1. A missing brace is reported where the
        // text ends, and an unfilled field on the line that opens the form.
        int line;
        // Each of these must occur somewhere in the message; the rest of the wording is left open.
        std::vector<std::string> fragments;
    };
    // clang-format off
    const TCase cases[] = {
        // Syntax.
        {"a missing closing brace",
         Lines({"Form1: TTestForm {", "    Shape1: TTestShape {", "        Width = 10", "    }"}), 4,
         {"missing '}'", "Form1"}},
        {"a missing colon", Lines({"Form1: TTestForm {", "    Shape1 TTestShape {", "    }", "}"}), 2,
         {"expected ':'", "TTestShape"}},
        {"an unterminated string", InShape1("        Caption = \"Run"), 3, {"unterminated string"}},
        {"an unknown escape", InShape1(R"(        Caption = "a\q")"), 3, {"unknown escape \\q"}},
        {"a stray character", InShape1("        Width = 10;"), 3, {"unexpected character ';'"}},
        {"a missing value", InShape1("        Width = }"), 3, {"expected a value", "\"}\""}},
        {"a set missing a comma", InShape1("        Flags = [tfRound tfShadow]"), 3, {"expected ','", "tfShadow"}},
        {"junk after the end", Lines({"Form1: TTestForm {", "}", "Extra"}), 3,
         {"unexpected \"Extra\"", "after the end of Form1"}},
        {"an empty text", "", 1, {"expected a component name", "end of text"}},
        {"a dotted component name", Lines({"Form1: TTestForm {", "    Shape1.Inner: TTestShape {", "    }", "}"}), 2,
         {"\"Shape1.Inner\" is not a valid component name"}},
        {"lines counted across comments and blank lines",
         Lines({"# comment", "", "Form1: TTestForm {", "    # comment", "    Shape1: TTestShape {",
                "        Width = \"w\"", "    }", "}"}),
         6, {"Width takes a number"}},
        // Names.
        {"an unknown class", Lines({"Form1: TTestForm {", "    Shape1: TNoSuchClass {", "    }", "}"}), 2,
         {"unknown class TNoSuchClass"}},
        {"an unknown property", InShape1("        Colour = 3"), 3, {"TTestShape has no property Colour"}},
        {"an unknown member of a dotted path", InShape1("        Position.Z = 3"), 3,
         {"TTestShape has no property Position.Z"}},
        {"an unknown handler", InShape1("        OnClick = NoSuchHandler"), 3,
         {"OnClick", "TTestForm has no published method NoSuchHandler"}},
        {"a field of the wrong class", Lines({"Form1: TTestForm {", "    Shape1: TTestNote {", "    }", "}"}), 2,
         {"field Shape1 is a TTestShape, not a TTestNote"}},
        {"a published field missing from the definition",
         Lines({"Form1: TTestForm {", "    Shape1: TTestShape {", "    }", "    Shape2: TTestShape {", "    }", "}"}),
         1, {"published field Note1 has no component"}},
        {"a duplicate name, in other case and at another depth",
         Lines({"Form1: TTestForm {", "    Shape1: TTestShape {", "        Shape2: TTestShape {", "        }", "    }",
                "    shape2: TTestShape {", "    }", "}"}),
         6, {"shape2", "already exists"}},
        {"a root of another class", Lines({"Form1: TTestShape {", "}"}), 1,
         {"the definition is of TTestShape, not of TTestForm"}},
        // Values.
        {"a string for a float", InShape1("        Width = \"wide\""), 3, {"Width takes a number", "\"wide\""}},
        {"a fraction for an integer", InShape1("        Tag = 1.5"), 3, {"Tag takes a whole number", "1.5"}},
        {"an integer beyond int", InShape1("        Tag = 2147483648"), 3, {"Tag takes a whole number", "2147483648"}},
        {"an integer below int", InShape1("        Tag = -2147483649"), 3, {"Tag takes a whole number", "-2147483649"}},
        {"a string for a boolean", InShape1("        Visible = \"x\""), 3, {"Visible takes True or False", "\"x\""}},
        {"a number for a boolean", InShape1("        Visible = 1"), 3, {"Visible takes True or False", "\"1\""}},
        {"an unknown enumeration value", InShape1("        Interpolation = itWobbly"), 3,
         {"Interpolation takes a value of TInterpolationType", "itWobbly"}},
        {"a value of another enumeration", InShape1("        Interpolation = atIn"), 3,
         {"Interpolation takes a value of TInterpolationType", "\"atIn\""}},
        {"an unknown set member", InShape1("        Flags = [tfRound, tfHuge]"), 3,
         {"Flags", "tfHuge is not a value of TTestFlag"}},
        {"a bare name for a set", InShape1("        Flags = tfRound"), 3, {"Flags takes a set of TTestFlag"}},
        {"a set for a float", InShape1("        Width = [tfRound]"), 3, {"Width takes a number, not a set"}},
        {"a set for an enumeration", InShape1("        Interpolation = [itLinear]"), 3,
         {"Interpolation takes a value of TInterpolationType", "not a set"}},
        {"a number for an object", InShape1("        Position = 3"), 3, {"Position is an object"}},
        {"a string for a handler", InShape1("        OnClick = \"ShapeClick\""), 3,
         {"OnClick takes the name of a published method"}},
        {"a float beyond the float range", InShape1("        Width = 1e39"), 3, {"Width", "1e39 is out of range"}},
        {"a number beyond the double range", InShape1("        Width = 1e400"), 3, {"Width", "1e400 is out of range"}},
        {"a malformed number", InShape1("        Width = 1.2.3"), 3, {"\"1.2.3\" is not a number"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Made outside the try block, so the half-read form is still there to be examined after
        // the exception.
        auto form = std::make_unique<TTestForm>();
        try {
            ReadComponent(*form, c.text, "Test.form");
            // Reached only when no exception came, which is itself the failure.
            ADD_FAILURE() << c.label << ": read without an error";
        } catch (const EReadError& e) {
            const std::string message = e.what();
            // With 0 as the last position allowed, rfind can match only at the very start, so this
            // tests for a prefix.
            EXPECT_EQ(message.rfind("Error reading Test.form, ", 0), 0u) << c.label << ": " << message;
            EXPECT_NE(message.find(", line " + std::to_string(c.line) + ": "), std::string::npos)
                << c.label << ": " << message;
            for (const auto& fragment : c.fragments)
                EXPECT_NE(message.find(fragment), std::string::npos)
                    << c.label << ": \"" << fragment << "\" not in: " << message;
        } catch (const std::exception& e) {
            // Caught by reference, so typeid names the type actually thrown. Reporting it here
            // keeps the loop going.
            ADD_FAILURE() << c.label << ": " << typeid(e).name() << " instead of EReadError: " << e.what();
        }
        // Nothing half-built runs, and all of it goes with the root.
        EXPECT_EQ(form->LoadedCount, 0) << c.label;
        // Components read before the fault still belong to the form, so they can be counted and
        // asked.
        for (int i = 0; i < form->ComponentCount(); ++i)
            if (auto* shape = dynamic_cast<TTestShape*>(form->Components(i))) {
                EXPECT_EQ(shape->LoadedCount, 0) << c.label;
            }
        // Must come before the count below, since until then the form and its components are still
        // alive.
        form.reset();
        // Checked for each case, so a leak is reported with the label of the definition that
        // caused it; TearDown could only tell that the test had one.
        EXPECT_EQ(TTestRecord::Alive, FAliveBefore) << c.label;
    }
}

TEST_F(TReaderTest, a_handler_is_bound_only_to_an_event_whose_object_is_of_the_class_it_takes)
{
    struct TCase {
        const char* label;
        // An empty string leaves a line of blanks, so Note1's line is the sixth in every case.
        const char* shapeLine; // in Shape1, line 3
        const char* noteLine;  // in Note1, line 6
        const char* error;     // "" when it reads
    };
    // ShapeClick takes any sender and so may serve both events, while ShapeOnlyClick and
    // NoteChange each ask for one class. The last case writes notechange, and the message answers
    // with the name as it was published.
    const TCase cases[] = {
        {"each handler on an event of its own class", "OnClick = ShapeOnlyClick", "OnChange = NoteChange", ""},
        {"a handler of any sender on both", "OnClick = ShapeClick", "OnChange = ShapeClick", ""},
        {"a shape's handler on a note's event", "", "OnChange = ShapeOnlyClick",
         "line 6: OnChange: ShapeOnlyClick takes its sender as a TTestShape, and Note1 is a TTestNote"},
        {"a note's handler on a shape's event, named in another case", "OnClick = notechange", "",
         "line 3: OnClick: NoteChange takes its sender as a TTestNote, and Shape1 is a TTestShape"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("Form1: TTestForm {\n    Shape1: TTestShape {\n        ") + c.shapeLine +
                                 "\n    }\n    Note1: TTestNote {\n        " + c.noteLine +
                                 "\n    }\n    Shape2: TTestShape {\n    }\n}\n";
        auto form = std::make_unique<TTestForm>();
        try {
            ReadComponent(*form, text, "Test.form");
            // Getting here means the text was read, which is right only for a case with no error.
            EXPECT_STREQ(c.error, "") << c.label << ": read";
            form->Shape1->Click();
            form->Note1->Change();
            // One click and one change, each handled once, make two entries.
            EXPECT_EQ(form->Clicks.size(), 2u) << c.label << ": each handler ran on its sender";
        } catch (const EReadError& e) {
            // If a case that should read is refused, its error is empty, so the comparison fails
            // and shows the message.
            EXPECT_EQ(std::string(e.what()), std::string("Error reading Test.form, ") + c.error) << c.label;
        }
    }
}

TEST_F(TReaderTest, classes_are_found_by_name_without_regard_to_case)
{
    struct TCase {
        const char* name;
        // Compared by address, as each class has a single TClassInfo; null stands for a name that
        // must not be found.
        const TClassInfo* expected;
    };
    // TTestShap lacks the last letter of a registered name: the whole name has to match, not just
    // its beginning. The empty name finds nothing.
    const TCase cases[] = {
        {"TTestShape", &TTestShape::StaticClassInfo()},
        {"ttestnote", &TTestNote::StaticClassInfo()},
        {"TTESTFORM", &TTestForm::StaticClassInfo()},
        {"TTestShap", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const TRegisteredClass* found = FindClass(c.name);
        // FindClass gives null for an unknown name, so the entry is tested before its Info is
        // read.
        EXPECT_EQ(found ? found->Info : nullptr, c.expected) << c.name;
        if (!found)
            continue;
        // The factory makes an object of the class it is registered under.
        auto made = found->Create();
        // Asks the object itself for its class, which would expose a factory registered under the
        // wrong name.
        EXPECT_EQ(&made->ClassInfo(), c.expected) << c.name;
    }
}

TEST_F(TReaderTest, registering_a_class_again_changes_nothing_but_another_class_may_not_take_its_name)
{
    // Kept across the second registration: the same address afterwards shows that the entry was
    // neither replaced nor moved.
    const TRegisteredClass* before = FindClass("TTestShape");
    RegisterTestClasses();
    EXPECT_EQ(FindClass("TTestShape"), before);

    // The lower-case name shows that a clash is found without regard to case, as lookup is.
    // Static, so the object would outlive the test if its address were kept.
    static const TClassInfo impostor{"ttestshape", &TTreeObject::StaticClassInfo()};
    // The return type is spelled out because the lambda would otherwise return a pointer to
    // TTestNote and not to TComponent.
    const auto makeNote = []() -> std::unique_ptr<TComponent> { return std::make_unique<TTestNote>(); };
    EXPECT_THROW(RegisterClass(impostor, makeNote), EComponentError);
    // The refused registration must leave the earlier entry in place, still leading to TTestShape.
    EXPECT_EQ(FindClass("TTestShape")->Info, &TTestShape::StaticClassInfo());
}

} // namespace
