// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "../TestClasses.h"
#include "animation/Curve.h"
#include "objects/Exceptions.h"
#include "objects/TPropertyRef.h"

namespace {

// Exercises the registry of published members: properties reached by dotted paths, names of
// enumeration values, and the class tables with their fields and methods. A path is walked from an
// object through its nested objects to an instance and a property description, and reads and
// writes then go through that pair. Class tables belong to a class rather than to an object, so a
// field or a method found in one is applied to an instance passed in separately. Most tests are
// tables of rows run through one loop, with the row's label or path shown on failure.
TEST(Properties, a_path_resolves_to_the_object_that_holds_the_property_without_regard_to_case)
{
    TTestShape shape;
    struct TCase {
        const char* path;
        // The object that holds the last segment: for "Position.X" it is the nested position, but
        // for "Position" alone it is the shape itself.
        TObject* instance;
        const char* property;
    };
    const TCase cases[] = {
        {"Position.X", &shape.Position(), "X"},
        {"position.x", &shape.Position(), "X"},
        {"POSITION.Y", &shape.Position(), "Y"},
        {"Width", &shape, "Width"},
        {"wIDTH", &shape, "Width"},
        {"Position", &shape, "Position"},
        {"name", &shape, "Name"}, // declared by a base class, TComponent
    };
    for (const auto& c : cases) {
        const TPropertyRef ref = FindPropertyPath(shape, c.path);
        EXPECT_EQ(ref.Instance, c.instance) << c.path;
        ASSERT_NE(ref.Info, nullptr) << c.path;
        // The name comes from the declaration, not from the path, so "wIDTH" still reports Width.
        EXPECT_EQ(ref.Info->Name, c.property) << c.path;
    }
}

// The walk goes segment by segment and the error tells where it stopped. For "Position.X.Y" the
// first segment leads into TPosition, where X is found but has no members to go on to, so the
// class is TPosition and the segment is X, not Y.
TEST(Properties, a_path_that_does_not_resolve_throws_naming_the_path_and_the_class)
{
    TTestShape shape;
    struct TCase {
        const char* label;
        const char* path;
        const char* className; // the class where the walk stopped
        const char* segment;
    };
    constexpr TCase cases[] = {
        {"unknown property", "Colour", "TTestShape", "Colour"},
        {"unknown member of a nested object", "Position.Z", "TPosition", "Z"},
        {"a path through a property with no members", "Width.X", "TTestShape", "Width"},
        {"a path too deep", "Position.X.Y", "TPosition", "X"},
        {"an empty path", "", "TTestShape", ""},
        {"a trailing dot", "Position.", "TPosition", ""},
        {"a leading dot", ".X", "TTestShape", ""},
    };
    for (const auto& c : cases) {
        try {
            FindPropertyPath(shape, c.path);
            ADD_FAILURE() << c.label << ": no exception";
        } catch (const EPropertyError& e) {
            const std::string message = e.what();
            // The quotes are part of the search: they let an empty path or segment be found as a
            // pair of quotes, and keep X from matching inside a longer word. Where path and
            // segment are the same, as with Colour, one quoted mention satisfies both checks.
            EXPECT_NE(message.find(std::string("\"") + c.path + "\""), std::string::npos) << c.label << ": " << message;
            EXPECT_NE(message.find(c.className), std::string::npos) << c.label << ": " << message;
            EXPECT_NE(message.find(std::string("\"") + c.segment + "\""), std::string::npos)
                << c.label << ": " << message;
        }
    }
}

TEST(Properties, setting_through_a_path_calls_the_real_setter)
{
    TTestShape shape;
    int changes = 0;
    TObject* changed = nullptr;
    // The change event shows that the write went through the setter; a value stored straight into
    // the field would leave the count at 0.
    shape.Position().SetOnChange([&](TObject* sender) {
        ++changes;
        changed = sender;
    });

    FindPropertyPath(shape, "Position.X").Set(12.5);

    EXPECT_EQ(changes, 1);
    EXPECT_EQ(changed, &shape.Position());
    // 12.5 has an exact float form, so it can be compared for equality; 0.1 below has none.
    EXPECT_EQ(shape.Position().X(), 12.5f);
    EXPECT_EQ(shape.Position().Y(), 0.0f);
    // The value read back has been through the float the setter stores, not kept as the double given.
    FindPropertyPath(shape, "Position.Y").Set(0.1);
    // As a float, 0.1 becomes about 0.10000000149, and widening it back to double keeps that
    // difference. Get must return this value, still held as a double.
    EXPECT_EQ(std::get<double>(FindPropertyPath(shape, "position.y").Get()), double(0.1f));
    EXPECT_EQ(changes, 2);
}

// The registry carries several C++ types in a few value types: integers, enumerations and sets all
// travel as 64-bit integers, and the property converts them to its own type. The getters then
// confirm the typed result.
TEST(Properties, values_of_each_kind_travel_as_their_registry_types)
{
    TTestShape shape;
    FindPropertyPath(shape, "Tag").Set(std::int64_t(-7));
    FindPropertyPath(shape, "Visible").Set(false);
    FindPropertyPath(shape, "Caption").Set(std::string("Run"));
    // 10 is the ordinal of itBounce, the last of the eleven curves counted from 0.
    FindPropertyPath(shape, "Interpolation").Set(std::int64_t(10));
    // Bits by ordinal: tfRound = 0, tfShadow = 2.
    FindPropertyPath(shape, "Flags").Set(std::int64_t(0b101));
    int clicks = 0;
    FindPropertyPath(shape, "OnClick").Set(TNotifyEvent([&](TObject*) { ++clicks; }));

    EXPECT_EQ(shape.Tag(), -7);
    EXPECT_FALSE(shape.Visible());
    EXPECT_EQ(shape.Caption(), "Run");
    EXPECT_EQ(shape.Interpolation(), TInterpolationType::itBounce);
    EXPECT_EQ(shape.Flags(), (TTestFlags{TTestFlag::tfRound, TTestFlag::tfShadow}));
    // Raising the event through the shape shows that the stored handler is the one that was passed
    // in.
    shape.Click();
    EXPECT_EQ(clicks, 1);

    struct TKindCase {
        const char* path;
        TTypeKind kind;
    };
    constexpr TKindCase kinds[] = {
        {"Width", TTypeKind::tkFloat},     {"Tag", TTypeKind::tkInteger},
        {"Visible", TTypeKind::tkBoolean}, {"Caption", TTypeKind::tkString},
        {"Flags", TTypeKind::tkSet},       {"Interpolation", TTypeKind::tkEnumeration},
        {"OnClick", TTypeKind::tkMethod},  {"Position", TTypeKind::tkClass},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(FindPropertyPath(shape, k.path).Info->Kind, k.kind) << k.path;
    // These compare addresses, so TypeInfo must return the same object for a type on each call.
    // For a set, EnumType describes the enumeration of its elements, since the bits are numbered
    // by its ordinals.
    EXPECT_EQ(FindPropertyPath(shape, "Interpolation").Info->EnumType, TypeInfo<TInterpolationType>());
    EXPECT_EQ(FindPropertyPath(shape, "Flags").Info->EnumType, TypeInfo<TTestFlag>());
}

TEST(EnumNames, animation_types_and_curves_name_every_value_in_declaration_order)
{
    struct TCase {
        const TTypeInfo* type;
        const char* typeName;
        std::vector<std::string> names;
    };
    const TCase cases[] = {
        {TypeInfo<TAnimationType>(), "TAnimationType", {"atIn", "atOut", "atInOut"}},
        {TypeInfo<TInterpolationType>(),
         "TInterpolationType",
         {"itLinear", "itQuadratic", "itCubic", "itQuartic", "itQuintic", "itSinusoidal", "itExponential",
          "itCircular", "itElastic", "itBack", "itBounce"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.type->Name, c.typeName);
        // Sizes are compared first, because the loop runs over the expected names and would not
        // notice a surplus name at the end of the registered list.
        ASSERT_EQ(c.type->Names.size(), c.names.size()) << c.typeName;
        for (int i = 0; i < int(c.names.size()); ++i) {
            // Checked in both directions, from ordinal to name and from name back to ordinal, so a
            // swapped pair of names fails.
            EXPECT_EQ(GetEnumName(c.type, i), c.names[std::size_t(i)]) << c.typeName << ' ' << i;
            EXPECT_EQ(GetEnumValue(c.type, c.names[std::size_t(i)]), i) << c.typeName << ' ' << c.names[std::size_t(i)];
        }
    }
    // The ordinals are the enumerations' own.
    EXPECT_EQ(GetEnumValue(TypeInfo<TAnimationType>(), "atInOut"), int(TAnimationType::atInOut));
    EXPECT_EQ(GetEnumValue(TypeInfo<TInterpolationType>(), "itBounce"), int(TInterpolationType::itBounce));
    EXPECT_EQ(GetEnumValue(TypeInfo<TInterpolationType>(), "itElastic"), int(TInterpolationType::itElastic));
}

// A lookup that finds nothing returns -1 and does not throw. Only case is forgiven: the prefix is
// part of the name, so "Linear" does not find itLinear.
TEST(EnumNames, look_ups_ignore_case_and_report_what_is_not_there)
{
    const TTypeInfo* interpolation = TypeInfo<TInterpolationType>();
    struct TValueCase {
        const char* label;
        const char* name;
        int expected;
    };
    constexpr TValueCase values[] = {
        {"upper case", "ITBOUNCE", 10},
        {"lower case", "itquadratic", 1},
        {"unknown name", "itWobbly", -1},
        {"name without its prefix", "Linear", -1},
        {"empty name", "", -1},
        {"name of another enumeration", "atIn", -1},
    };
    for (const auto& v : values)
        EXPECT_EQ(GetEnumValue(interpolation, v.name), v.expected) << v.label;

    // An ordinal with no name shows as its number rather than as a neighbour's name.
    EXPECT_EQ(GetEnumName(interpolation, 11), "11");
    EXPECT_EQ(GetEnumName(interpolation, -1), "-1");
    EXPECT_EQ(GetEnumName(TypeInfo<TAnimationType>(), 3), "3");
}

TEST(ClassInfo, look_ups_walk_the_base_classes_and_ignore_case)
{
    const TClassInfo& form = TTestForm::StaticClassInfo();
    // The chain follows the C++ bases, each class answering with its own table.
    std::vector<std::string_view> chain;
    // The chain ends where Parent is null, which is after TObject.
    for (const TClassInfo* cls = &form; cls; cls = cls->Parent)
        chain.push_back(cls->Name);
    EXPECT_EQ(chain, (std::vector<std::string_view>{"TTestForm", "TTreeObject", "TComponent", "TObject"}));
    TTestShape shape;
    // Asked through a reference to the base class, the object must still answer with the table of
    // its actual class.
    const TObject& asObject = shape;
    EXPECT_EQ(&asObject.ClassInfo(), &TTestShape::StaticClassInfo());

    ASSERT_NE(form.FindProperty("NAME"), nullptr);
    // Both lookups give the same address: an inherited property is found in the base's table and
    // is not copied into the derived one.
    EXPECT_EQ(form.FindProperty("NAME"), TComponent::StaticClassInfo().FindProperty("Name"));
    ASSERT_NE(form.FindField("shape2"), nullptr);
    EXPECT_EQ(form.FindField("shape2")->Name, "Shape2");
    EXPECT_EQ(form.FindField("shape2")->TypeName, "TTestShape");
    ASSERT_NE(form.FindMethod("otherclick"), nullptr);
    EXPECT_EQ(form.FindMethod("otherclick")->Name, "OtherClick");
    EXPECT_EQ(form.FindMethod("Shape1"), nullptr); // a field is not a method
    EXPECT_EQ(form.FindField("ShapeClick"), nullptr);
}

// Assign checks the component's class at run time and reports a mismatch by returning false,
// leaving the field as it was. The wrong component is tried first, while the field is still null,
// so a stray write would show.
TEST(ClassInfo, a_published_field_takes_only_a_component_of_its_class)
{
    TTestForm form;
    TTestShape shape;
    TTestNote note;
    const TFieldInfo* field = form.ClassInfo().FindField("Shape1");
    ASSERT_NE(field, nullptr);

    EXPECT_FALSE(field->Assign(form, &note));
    EXPECT_EQ(form.Shape1, nullptr);
    EXPECT_TRUE(field->Assign(form, &shape));
    EXPECT_EQ(form.Shape1, &shape);
    // Assigning through the description of Shape1 must not reach the neighbouring field of the
    // same type.
    EXPECT_EQ(form.Shape2, nullptr);
}

TEST(ClassInfo, a_bound_method_calls_the_handler_on_the_instance_it_was_bound_to)
{
    TTestForm first;
    TTestForm second;
    TTestShape sender;
    sender.SetName("Sender");
    // The method is looked up through one form and bound to another. The lookup yields a
    // description shared by the class, so the instance given to Bind decides where the handler
    // runs.
    const TNotifyEvent handler = first.ClassInfo().FindMethod("OtherClick")->Bind(second);
    handler(&sender);
    EXPECT_TRUE(first.Clicks.empty());
    EXPECT_EQ(second.Clicks, (std::vector<std::string>{"OtherClick Sender"}));
}

// A handler may declare a narrower sender type than the event passes. The bound wrapper checks the
// sender on each call and throws in place of running the handler. A null sender is accepted by a
// handler of any sender and refused by a typed one. The message uses the sender's name if it has
// one, otherwise "the sender".
TEST(ClassInfo, a_bound_handler_refuses_a_sender_of_another_class_before_it_runs)
{
    struct TCase {
        const char* label;
        const char* handler;
        TObject* sender;
        const char* outcome; // the handler's log line, or the message it is refused with
    };
    TTestForm form;
    TTestShape shape;
    shape.SetName("Shape9");
    TTestNote note;
    note.SetName("Note9");
    TTestNote unnamed;
    const TCase cases[] = {
        {"a shape to a handler of shapes", "ShapeOnlyClick", &shape, "ShapeOnlyClick Shape9"},
        {"a note to a handler of notes", "NoteChange", &note, "NoteChange Note9"},
        {"a note to a handler of any sender", "ShapeClick", &note, "ShapeClick Note9"},
        {"no sender to a handler of any sender", "ShapeClick", nullptr, "ShapeClick (none)"},
        {"a note to a handler of shapes", "ShapeOnlyClick", &note,
         "ShapeOnlyClick takes its sender as a TTestShape, and Note9 is a TTestNote"},
        {"a shape to a handler of notes", "NoteChange", &shape,
         "NoteChange takes its sender as a TTestNote, and Shape9 is a TTestShape"},
        {"the form itself to a handler of notes", "notechange", &form,
         "NoteChange takes its sender as a TTestNote, and the sender is a TTestForm"},
        {"an unnamed note to a handler of shapes", "ShapeOnlyClick", &unnamed,
         "ShapeOnlyClick takes its sender as a TTestShape, and the sender is a TTestNote"},
        {"no sender to a handler of shapes", "ShapeOnlyClick", nullptr,
         "ShapeOnlyClick takes its sender as a TTestShape, and there is no sender"},
    };
    for (const auto& c : cases) {
        // One form serves all the rows, so its log is emptied before each.
        form.Clicks.clear();
        // Binding succeeds for the refused rows too, because the sender is not known until the
        // call.
        const TNotifyEvent handler = form.ClassInfo().FindMethod(c.handler)->Bind(form);
        try {
            handler(c.sender);
            // No separate failure is needed for a refusal that did not happen: the log would then
            // be compared with the error text and differ. An allowed row that throws fails in the
            // same way in the catch clause.
            EXPECT_EQ(form.Clicks, std::vector<std::string>{c.outcome}) << c.label;
        } catch (const EComponentError& e) {
            EXPECT_STREQ(e.what(), c.outcome) << c.label;
            EXPECT_TRUE(form.Clicks.empty()) << c.label << ": the handler ran";
        }
    }
}

} // namespace
