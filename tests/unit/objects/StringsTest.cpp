// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "objects/Exceptions.h"
#include "objects/TStrings.h"

namespace {

// Checks a list of texts that keeps an object pointer beside each text and reports its changes.
// The pointer slot is also used for plain integers: they are cast to a pointer on the way in and
// back on the way out, and such a pointer must never be followed. The remaining tests cover the
// change event and the refusal of bad indexes.
TObject* Tagged(std::intptr_t value) { return reinterpret_cast<TObject*>(value); }
std::intptr_t TagOf(TObject* object) { return reinterpret_cast<std::intptr_t>(object); }

TEST(Strings, AddObject_keeps_the_text_and_the_pointer_sized_integer_beside_it)
{
    TStrings list;
    // The way a form keeps ordinals beside their names; the list must never look at them.
    const char* names[] = {"atIn", "atOut", "atInOut"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.AddObject(names[i], Tagged(i)), i);
    // The extremes use the full width and the sign of the slot, so a list that narrowed the value
    // or treated it as an address would be caught.
    const std::intptr_t extremes[] = {-1, std::numeric_limits<std::intptr_t>::max(),
                                      std::numeric_limits<std::intptr_t>::min()};
    for (auto value : extremes)
        list.AddObject("extreme", Tagged(value));
    list.Add("plain");

    // Three names, three extremes and one plain text make seven, at the indexes 0 to 2, 3 to 5 and
    // 6.
    ASSERT_EQ(list.Count(), 7);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.Strings(i), names[i]);
        EXPECT_EQ(TagOf(list.Objects(i)), i);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(TagOf(list.Objects(3 + i)), extremes[i]);
    // A text added without an object reads back as null, the same as one tagged with 0, so the two
    // cannot be told apart.
    EXPECT_EQ(list.Objects(6), nullptr);
    EXPECT_EQ(list.IndexOf("atOut"), 1);
    EXPECT_EQ(list.IndexOf("extreme"), 3); // the first of equal texts
    EXPECT_EQ(list.IndexOf("atUp"), -1);
}

TEST(Strings, OnChange_fires_once_for_each_change_after_the_change_is_made)
{
    struct TCase {
        const char* label;
        int itemsBefore;
        std::function<void(TStrings&)> act;
        int changes;
        // The count tells when the event fired: for Add on an empty list it is 1 if the item was
        // already in, and would be 0 if the event came first. The value -1 means that it did not
        // fire.
        int countSeen; // what Count() was when OnChange fired
    };
    const TCase cases[] = {
        {"Add", 0, [](TStrings& l) { l.Add("a"); }, 1, 1},
        {"AddObject", 2, [](TStrings& l) { l.AddObject("a", Tagged(5)); }, 1, 3},
        {"Clear of a full list", 2, [](TStrings& l) { l.Clear(); }, 1, 0},
        {"Clear of an empty list changes nothing", 0, [](TStrings& l) { l.Clear(); }, 0, -1},
        {"reading changes nothing", 2,
         [](TStrings& l) {
             (void)l.Strings(0);
             (void)l.Objects(1);
             (void)l.IndexOf("x");
         },
         0, -1},
    };
    for (const auto& c : cases) {
        TStrings list;
        // The list is filled before the handler is installed, so these additions are not counted.
        for (int i = 0; i < c.itemsBefore; ++i)
            list.Add("before");
        int changes = 0;
        int countSeen = -1;
        TObject* sender = nullptr;
        list.SetOnChange([&](TObject* s) {
            ++changes;
            countSeen = list.Count();
            sender = s;
        });
        c.act(list);
        EXPECT_EQ(changes, c.changes) << c.label;
        EXPECT_EQ(countSeen, c.countSeen) << c.label;
        if (c.changes) {
            EXPECT_EQ(sender, &list) << c.label;
        }
    }
}

TEST(Strings, an_index_out_of_range_throws_naming_the_index)
{
    TStrings list;
    list.Add("only");
    struct TCase {
        const char* label;
        int index;
    };
    constexpr TCase cases[] = {{"negative", -1}, {"one past the end", 1}, {"far past the end", 42}};
    for (const auto& c : cases) {
        // The first pass reads the text and the second the object, since both accessors must
        // refuse the index.
        for (int objects = 0; objects < 2; ++objects) {
            try {
                if (objects)
                    (void)list.Objects(c.index);
                else
                    (void)list.Strings(c.index);
                ADD_FAILURE() << c.label << ": no exception";
            } catch (const Exception& e) {
                const std::string message = e.what();
                EXPECT_NE(message.find("out of bounds"), std::string::npos) << c.label << ": " << message;
                // The parentheses make the match exact: "(1)" is not found in a message about -1.
                EXPECT_NE(message.find("(" + std::to_string(c.index) + ")"), std::string::npos)
                    << c.label << ": " << message;
            }
        }
    }
    // In an empty list even index 0 is one past the end.
    TStrings empty;
    EXPECT_THROW((void)empty.Strings(0), Exception);
}

} // namespace
