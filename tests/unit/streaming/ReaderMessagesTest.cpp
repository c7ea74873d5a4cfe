// SPDX-License-Identifier: MIT
// What the reader says about texts that are not what it expects: every message whole and valid
// UTF-8, whatever bytes the text holds, and saying what is wrong; and the line endings and the
// byte-order mark that editors write, read as they are meant.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../TestClasses.h"
#include "PrintableUtf8.h"
#include "objects/Exceptions.h"
#include "streaming/TReader.h"

namespace {

using namespace std::string_literals;

// A whole definition of TTestForm with one line of Shape1's on line 3.
std::string WithShape1Line(const std::string& line3)
{
    // Shape2 and Note1 stand here empty because the reader refuses a form with a published field
    // that has no component. With them present, a good line gives a text that reads without error,
    // so cases that expect success can use this too.
    return "Form1: TTestForm {\n    Shape1: TTestShape {\n" + line3 +
           "\n    }\n    Shape2: TTestShape {\n    }\n    Note1: TTestNote {\n    }\n}\n";
}

// The tests compare the whole text that ErrorOf returns, so a change in the wording of a message
// shows up here as a failure.
class TReaderMessagesTest : public testing::Test {
protected:
    // Runs before each test. Registering the same classes again changes nothing, so the repetition
    // does no harm.
    void SetUp() override { RegisterTestClasses(); }

    // The message, or "" when the text reads.
    static std::string ErrorOf(const std::string& text)
    {
        // A new form for each text: components left by a failed read would otherwise still be
        // there to clash with the names in the next one.
        auto form = std::make_unique<TTestForm>();
        try {
            ReadComponent(*form, text, "Test.form");
        } catch (const EReadError& e) {
            // The string is built from a C string, so a NUL inside the message would end it here,
            // and the comparison with the full expected text would then fail. Exceptions of other
            // types are not caught and fail the test.
            return e.what();
        }
        return "";
    }
};

TEST_F(TReaderMessagesTest, a_fault_is_shown_whole_and_as_valid_UTF_8_with_odd_bytes_as_escapes)
{
    struct TCase {
        const char* label;
        // A std::string, since some texts hold NUL bytes. Those literals carry the s suffix, which
        // keeps the full length; from a plain literal the text would stop at its first NUL.
        std::string text;
        // What follows "Error reading Test.form, ", beginning with the line number.
        std::string message;
    };
    const TCase cases[] = {
        {"a NUL between tokens, which used to cut the message short", WithShape1Line("        Width = 1\0"s),
         "line 3: unexpected control character \\x00"},
        {"a byte that is not UTF-8", WithShape1Line("        Width = \xFF"),
         "line 3: unexpected byte \\xFF, which is not UTF-8"},
        {"a lone continuation byte", WithShape1Line("        \x80 = 1"),
         "line 3: unexpected byte \\x80, which is not UTF-8"},
        {"an overlong encoding of '/'", WithShape1Line("        Width = \xC0\xAF"),
         "line 3: unexpected byte \\xC0, which is not UTF-8"},
        {"a sequence cut off by the end of the text", "Form1: TTestForm {\xE2\x82",
         "line 1: unexpected byte \\xE2, which is not UTF-8"},
        {"a letter outside ASCII, shown as itself", WithShape1Line("        Größe = 1"),
         "line 3: unexpected character 'ö' (U+00F6)"},
        {"a byte-order mark after the start", WithShape1Line("        \xEF\xBB\xBFWidth = 1"),
         "line 3: unexpected byte-order mark (U+FEFF), which may only begin the text"},
        {"an escape character", WithShape1Line("        Width = \x1B[31m"),
         "line 3: unexpected control character \\x1B"},
        {"a NUL inside a string", WithShape1Line("        Caption = \"a\0b\""s),
         "line 3: a string holds the control character \\x00: write a line break as \\n and a tab as \\t"},
        {"a byte that is not UTF-8 inside a string", WithShape1Line("        Caption = \"caf\xE9\""),
         "line 3: a string holds the byte \\xE9, which is not UTF-8"},
        {"a backslash before a control character", WithShape1Line("        Caption = \"a\\\x01\""),
         "line 3: unknown escape in a string: a backslash before the control character \\x01"},
        {"a string shown back with its escapes", WithShape1Line("        Width = \"two\\nlines\\t\\\"q\\\"\""),
         "line 3: Width takes a number, not string \"two\\nlines\\t\\\"q\\\"\""},
        {"a name set to a string with a line break, which the reader shows escaped",
         "Form1: TTestForm {\n    Name = \"a\\nb\"\n", "line 3: missing '}' at the end of a\\x0Ab"},
        {"a UTF-16 text",
         "\xFF\xFE"
         "F\0o\0r\0m\0"s,
         "line 1: the text is UTF-16 (it begins with a UTF-16 byte-order mark): save it as UTF-8"},
    };
    for (const auto& c : cases) {
        const std::string message = ErrorOf(c.text);
        EXPECT_EQ(message, "Error reading Test.form, " + c.message) << c.label;
        // Checked apart from the equality above, which would also hold if the expected text itself
        // carried a stray byte. The ö passes as the bytes C3 B6: C3 announces two bytes and B6 is
        // a valid continuation.
        EXPECT_TRUE(IsPrintableUtf8(message)) << c.label;
    }
}

TEST_F(TReaderMessagesTest, numbers_say_whether_they_are_out_of_range_or_not_numbers_at_all)
{
    struct TCase {
        const char* label;
        const char* line;
        const char* message; // nullptr: read
    };
    // The two values near the top of the float range lie on either side of a rounding limit:
    // 3.4028235e38 is slightly above the largest float but rounds down to it, while 3.4028236e38
    // is past the halfway point and would become infinity. At the other end 1.4e-45 rounds to the
    // smallest float above 0, and 1e-50 would round to 0, which is refused.
    const TCase cases[] = {
        {"the largest float as printed, which rounds to it", "        Width = 3.4028235e38", nullptr},
        {"the same, negative", "        Width = -3.4028235e38", nullptr},
        {"the smallest float above 0", "        Width = 1.4e-45", nullptr},
        {"a float that rounds to infinity", "        Width = 3.4028236e38", "Width: 3.4028236e38 is out of range"},
        {"beyond a double", "        Width = 1e400", "Width: 1e400 is out of range"},
        {"beyond a double, negative", "        Width = -1e400", "Width: -1e400 is out of range"},
        {"an exponent beyond any double", "        Width = 1e99999999999", "Width: 1e99999999999 is out of range"},
        {"too small for a double", "        Width = 1e-400", "Width: 1e-400 is out of range"},
        {"too small for a float", "        Width = 1e-50", "Width: 1e-50 is out of range"},
        {"too small for a double, as a whole number", "        Tag = 1e-400", "Tag: 1e-400 is out of range"},
        {"hexadecimal", "        Tag = 0x10",
         "\"0x10\" is hexadecimal, which is not accepted: write the number in decimal"},
        {"negative hexadecimal", "        Width = -0X1f",
         "\"-0X1f\" is hexadecimal, which is not accepted: write the number in decimal"},
        {"a unit after the digits", "        Width = 12px", "\"12px\" is not a number"},
        // The number ends before the text does.
        {"an exponent without digits", "        Width = 1e", "\"1e\" is not a number"},
        {"an exponent's sign without digits", "        Width = 1e+", "\"1e+\" is not a number"},
        {"two exponents", "        Width = 1e5e5", "\"1e5e5\" is not a number"},
        {"a coordinate beyond what the toolkit holds", "        Position.Y = -2147483648",
         "Position.Y: Y must be from -16777215 to 16777215, not -2147483648"},
    };
    for (const auto& c : cases) {
        const std::string message = ErrorOf(WithShape1Line(c.line));
        // The null test has to come first, since only the chosen branch is evaluated and a null
        // pointer must not be added to a string. A case without a message expects the empty string
        // that ErrorOf returns after a good read.
        EXPECT_EQ(message, c.message ? "Error reading Test.form, line 3: "s + c.message : "") << c.label;
    }
}

TEST_F(TReaderMessagesTest, a_byte_order_mark_and_every_kind_of_line_end_are_read_and_lines_counted_alike)
{
    struct TCase {
        const char* label;
        std::string prefix;
        std::string lineEnd;
    };
    const TCase cases[] = {
        {"LF", "", "\n"},
        {"CR LF", "", "\r\n"},
        {"CR alone, as old Mac editors end lines", "", "\r"},
        {"a UTF-8 byte-order mark, then CR LF", "\xEF\xBB\xBF", "\r\n"},
    };
    for (const auto& c : cases) {
        const std::string& n = c.lineEnd;
        // The text opens with a comment directly after the prefix, so a line end that did not
        // close the comment would swallow the whole definition.
        const std::string good = c.prefix + "# comment" + n + "Form1: TTestForm {" + n + "    Shape1: TTestShape {" +
                                 n + "        Caption = \"é\"" + n + "    }" + n + "    Shape2: TTestShape {" + n +
                                 "    }" + n + "    Note1: TTestNote {" + n + "    }" + n + "}" + n;
        EXPECT_EQ(ErrorOf(good), "") << c.label;
        // The same text with an unknown property on line 5: the count comes out the same.
        const std::string bad = c.prefix + "# comment" + n + "Form1: TTestForm {" + n + "    Shape1: TTestShape {" + n +
                                "        Caption = \"é\"  # ends the line" + n + "        Colour = 3" + n + "    }" +
                                n + "}";
        // Shape2 and Note1 are absent from this text, but the unknown property is met first and is
        // the fault reported.
        EXPECT_EQ(ErrorOf(bad), "Error reading Test.form, line 5: TTestShape has no property Colour") << c.label;
    }
}

} // namespace
