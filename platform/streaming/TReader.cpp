// SPDX-License-Identifier: MIT
#include "streaming/TReader.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "objects/Exceptions.h"
#include "objects/SameText.h"
#include "objects/TTreeObject.h"
#include "objects/TPropertyRef.h"
#include "streaming/TClassRegistry.h"

namespace {

// Builds a component tree from the text of a form definition. TLexer cuts the text into tokens,
// and TFormReader, looking one token ahead, descends through them: an object's body sets
// properties and creates children, whose bodies are read in the same way. A value goes from
// ReadValue as a TLiteral to Convert, which checks it against the property's kind, and then to the
// property's setter. Faults found on the way leave through TLexer::Fail with a line number. Loaded
// is called only after the whole text is read and the published fields are checked.
enum class TTokenKind { Name, Number, String, Symbol, End };

struct TToken {
    TTokenKind Kind = TTokenKind::End;
    std::string Text; // a name, a string's contents, a number as written, or one symbol character
    int Line = 0;
};

// How a message shows the character at text[pos], never raw unless it is printable: the text is
// expected to be UTF-8, and a message must stay whole and valid UTF-8 whatever the text holds.
struct TCharacter {
    // How far a caller moves on: the whole sequence when it is valid, but 1 for a stray byte, so
    // the byte after it is examined afresh.
    std::size_t Length = 1; // bytes
    std::string Shown;      // e.g. "character 'q'", "control character \x00", "byte \xFF, which is not UTF-8"
    bool Valid = true;      // printable or a control character, not a stray byte
    bool Control = false;
};

std::string Hex(unsigned char byte)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    return std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 15];
}

std::string CodePoint(char32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", unsigned(c));
    return text;
}

// Decodes the character at pos, which must lie inside text. For the bytes C3 A9 the first
// announces length 2 and leaves 0x03, and (0x03 << 6) | 0x29 is U+00E9.
TCharacter CharacterAt(std::string_view text, std::size_t pos)
{
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
        if (byte < 0x20 || byte == 0x7F)
            return {1, "control character " + Hex(byte), true, true};
        return {1, std::string("character '") + char(byte) + "'"};
    }
    // A sequence of the length its first byte announces, of continuation bytes, neither overlong
    // nor a surrogate nor beyond U+10FFFF.
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
    char32_t c = length == 4 ? byte & 0x07 : length == 3 ? byte & 0x0F : byte & 0x1F;
    // The length is checked before the loop, which would otherwise read past a sequence cut short
    // by the end of the text.
    bool valid = length != 0 && pos + length <= text.size() && byte <= 0xF4;
    for (std::size_t i = 1; valid && i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        valid = (next & 0xC0) == 0x80;
        c = (c << 6) | (next & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length. Anything below it is
    // overlong: C0 80 decodes to 0, under the 0x80 for two bytes.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!valid || c < kSmallest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return {1, "byte " + Hex(byte) + ", which is not UTF-8", false};
    if (c < 0xA0)
        return {length, "control character " + CodePoint(c), true, true};
    if (c == 0xFEFF)
        return {length, "byte-order mark (U+FEFF), which may only begin the text"};
    return {length, "character '" + std::string(text.substr(pos, length)) + "' (" + CodePoint(c) + ")"};
}

// The text with every control character and every byte that is not UTF-8 written as an escape.
// Every message goes through it, so that it stays whole and valid whatever the text held and
// whatever a component put into its own message (a name set to any string, say).
std::string Printable(std::string_view text)
{
    std::string shown;
    // Moves by whole characters, so a valid multi-byte one is copied intact, while a control
    // character of two bytes becomes two escapes: U+0085 is shown as \xC2\x85.
    for (std::size_t pos = 0; pos < text.size();) {
        const TCharacter character = CharacterAt(text, pos);
        if (character.Valid && !character.Control)
            shown += text.substr(pos, character.Length);
        else
            for (std::size_t i = 0; i < character.Length; ++i)
                shown += Hex(static_cast<unsigned char>(text[pos + i]));
        pos += character.Length;
    }
    return shown;
}

// A string's contents as the text would write them, between double quotes.
std::string Quoted(std::string_view contents)
{
    // Reverses ReadEscape: the four cases are the escapes it knows. No other control character
    // arrives in a string token, since ReadString refuses them.
    std::string quoted = "\"";
    for (const char c : contents)
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\t': quoted += "\\t"; break;
        default: quoted += c;
        }
    return quoted + "\"";
}

// Holds views of the text and the source name, not copies, so both must outlive it. FPos is the
// next unread byte and FLine the line it lies on.
class TLexer {
public:
    TLexer(std::string_view text, std::string_view source) : FText(text), FSource(source)
    {
        if (FText.starts_with("\xEF\xBB\xBF"))
            FPos = 3; // a UTF-8 byte-order mark
        else if (FText.starts_with("\xFF\xFE") || FText.starts_with("\xFE\xFF"))
            Fail(1, "the text is UTF-16 (it begins with a UTF-16 byte-order mark): save it as UTF-8");
    }

    [[noreturn]] void Fail(int line, const std::string& fault) const
    {
        throw EReadError("Error reading " + Printable(FSource) + ", line " + std::to_string(line) + ": " +
                         Printable(fault));
    }

    TToken Next()
    {
        SkipBlanks();
        // Made after the blanks are skipped, so its line is where the token begins. At the end of
        // the text, each further call gives End again.
        TToken token{TTokenKind::End, {}, FLine};
        if (FPos >= FText.size())
            return token;
        const char c = FText[FPos];
        if (IsNameStart(c)) {
            token.Kind = TTokenKind::Name;
            // A dotted path such as Position.X is one name.
            while (FPos < FText.size() && IsNamePart(FText[FPos]))
                token.Text += FText[FPos++];
        } else if (IsDigit(c) || ((c == '-' || c == '+') && FPos + 1 < FText.size() && IsDigit(FText[FPos + 1]))) {
            token.Kind = TTokenKind::Number;
            token.Text += FText[FPos++];
            // Takes a loose shape and leaves the exact check to ParseNumber: 1.2.3 becomes one
            // token and is refused there. A sign is taken only right after e or E, so in 1-2 the
            // first token ends after the 1.
            while (FPos < FText.size() &&
                   (IsDigit(FText[FPos]) || FText[FPos] == '.' || FText[FPos] == 'e' || FText[FPos] == 'E' ||
                    ((FText[FPos] == '-' || FText[FPos] == '+') && (token.Text.back() == 'e' || token.Text.back() == 'E'))))
                token.Text += FText[FPos++];
            if (FPos < FText.size() && IsNamePart(FText[FPos])) {
                // Letters run on from the digits, as in 0x10 or 12px: one malformed number.
                while (FPos < FText.size() && IsNamePart(FText[FPos]))
                    token.Text += FText[FPos++];
                // Looks past a sign, so that -0x10 is recognised as hexadecimal too.
                const std::string_view digits = std::string_view(token.Text).substr(IsDigit(token.Text[0]) ? 0 : 1);
                if (digits.starts_with("0x") || digits.starts_with("0X"))
                    Fail(FLine,
                         "\"" + token.Text + "\" is hexadecimal, which is not accepted: write the number in decimal");
                Fail(FLine, "\"" + token.Text + "\" is not a number");
            }
        } else if (c == '"') {
            token.Kind = TTokenKind::String;
            token.Text = ReadString();
        } else if (std::string_view("{}:=[],").find(c) != std::string_view::npos) {
            token.Kind = TTokenKind::Symbol;
            token.Text = c;
            ++FPos;
        } else {
            Fail(FLine, "unexpected " + CharacterAt(FText, FPos).Shown);
        }
        return token;
    }

private:
    static bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    // Accepts a point even at the end, so "Position." is one name; as a property path it is
    // refused by FindPropertyPath for its empty segment.
    static bool IsNamePart(char c) { return IsNameStart(c) || IsDigit(c) || c == '.'; }
    // A line ends with LF, CR LF or a lone CR.
    bool AtLineEnd() const { return FText[FPos] == '\n' || FText[FPos] == '\r'; }

    void SkipLineEnd()
    {
        // Passes the CR of a CR LF here and the LF below, so the pair counts as one line. FPos
        // must already be at a line end.
        if (FText[FPos] == '\r' && FPos + 1 < FText.size() && FText[FPos + 1] == '\n')
            ++FPos;
        ++FPos;
        ++FLine;
    }

    void SkipBlanks()
    {
        while (FPos < FText.size()) {
            const char c = FText[FPos];
            if (AtLineEnd()) {
                SkipLineEnd();
            } else if (c == ' ' || c == '\t') {
                ++FPos;
            } else if (c == '#') {
                // Stops before the line end, not past it, so that the next round counts the line.
                while (FPos < FText.size() && !AtLineEnd())
                    ++FPos;
            } else {
                break;
            }
        }
    }

    // Reads from the opening quote through the closing one. A string may not run over a line end,
    // so a forgotten quote is reported on the line where the string began.
    std::string ReadString()
    {
        std::string text;
        ++FPos; // the opening quote
        for (;;) {
            if (FPos >= FText.size() || AtLineEnd())
                Fail(FLine, "unterminated string");
            const char c = FText[FPos];
            if (c == '"') {
                ++FPos;
                return text;
            }
            if (c == '\\') {
                ++FPos;
                text += ReadEscape();
                continue;
            }
            const TCharacter character = CharacterAt(FText, FPos);
            // A raw tab is the one control character let through. The hint about escapes is left
            // out for a stray byte, which no escape could write.
            if (!character.Valid || (character.Control && c != '\t'))
                Fail(FLine, "a string holds the " + character.Shown +
                                (character.Valid ? ": write a line break as \\n and a tab as \\t" : ""));
            text += FText.substr(FPos, character.Length);
            FPos += character.Length;
        }
    }

    char ReadEscape()
    {
        if (FPos >= FText.size() || AtLineEnd())
            Fail(FLine, "unterminated string");
        const char escaped = FText[FPos];
        switch (escaped) {
        case '"': ++FPos; return '"';
        case '\\': ++FPos; return '\\';
        case 'n': ++FPos; return '\n';
        case 't': ++FPos; return '\t';
        }
        // For a longer character, escaped is only its first byte, so the message repeats it after
        // a backslash only when it is printable ASCII and describes it otherwise.
        const TCharacter character = CharacterAt(FText, FPos);
        if (character.Shown.starts_with("character '") && character.Length == 1)
            Fail(FLine, std::string("unknown escape \\") + escaped + " in a string (known: \\\" \\\\ \\n \\t)");
        Fail(FLine, "unknown escape in a string: a backslash before the " + character.Shown);
    }

    std::string_view FText;
    std::string_view FSource;
    std::size_t FPos = 0;
    int FLine = 1;
};

struct TLiteral {
    TToken Token;                   // the value itself, or the opening '[' of a set
    std::vector<std::string> Items; // a set's names
    bool IsSet = false;
};

// FToken is the next token not yet used, and whoever uses it calls Advance. The text is consumed
// as it goes, so a reader serves for one Read.
class TFormReader {
public:
    TFormReader(TComponent& root, std::string_view text, std::string_view source) : FRoot(root), FLexer(text, source)
    {
        Advance();
    }

    void Read()
    {
        // Kept for faults found later: a wrong class or a published field left unfilled is
        // reported at the line of the root's name.
        const int line = FToken.Line;
        const auto name = ExpectName("a component name");
        const auto className = ReadClassOf(name, line);
        // Compared before the root is touched, so a definition of another class leaves it
        // unchanged.
        if (!SameText(className, FRoot.ClassName()))
            Fail(line, "the definition is of " + className + ", not of " + std::string(FRoot.ClassName()));
        FRoot.SetName(name);
        FRoot.BeginLoading();
        // A component is listed before its body is read, so Loaded runs on a parent ahead of its
        // children.
        FRead.push_back(&FRoot);
        ReadBody(FRoot);
        if (FToken.Kind != TTokenKind::End)
            Fail(FToken.Line, "unexpected " + Describe(FToken) + " after the end of " + name);
        CheckFieldsFilled(line);
        // Runs last, when the definition's properties are set and its components exist. If reading
        // fails before this point, Loaded is called on none.
        for (auto* component : FRead)
            component->Loaded();
    }

private:
    [[noreturn]] void Fail(int line, const std::string& fault) const { FLexer.Fail(line, fault); }

    static std::string Describe(const TToken& token)
    {
        switch (token.Kind) {
        case TTokenKind::End: return "end of text";
        case TTokenKind::String: return "string " + Quoted(token.Text);
        default: return "\"" + token.Text + "\"";
        }
    }

    void Advance() { FToken = FLexer.Next(); }

    void Expect(const char* symbol)
    {
        if (FToken.Kind != TTokenKind::Symbol || FToken.Text != symbol)
            Fail(FToken.Line, std::string("expected '") + symbol + "' but found " + Describe(FToken));
        Advance();
    }

    std::string ExpectName(const char* what)
    {
        if (FToken.Kind != TTokenKind::Name)
            Fail(FToken.Line, std::string("expected ") + what + " but found " + Describe(FToken));
        auto text = FToken.Text;
        Advance();
        return text;
    }

    // After an object's name: ": ClassName {". Gives the class name.
    std::string ReadClassOf(const std::string& name, int line)
    {
        // The lexer takes a dotted path as one name, which suits a property but not a component,
        // so the point is refused here.
        if (name.find('.') != std::string::npos)
            Fail(line, "\"" + name + "\" is not a valid component name");
        Expect(":");
        auto className = ExpectName("a class name");
        Expect("{");
        return className;
    }

    // Properties and child objects up to the closing brace.
    void ReadBody(TComponent& component)
    {
        // ReadClassOf has consumed the opening brace. The token after a name decides: '=' makes it
        // a property and anything else a child, so "Width 5" fails with "expected ':'".
        for (;;) {
            if (FToken.Kind == TTokenKind::Symbol && FToken.Text == "}") {
                Advance();
                return;
            }
            if (FToken.Kind == TTokenKind::End)
                Fail(FToken.Line, "missing '}' at the end of " + component.Name());
            // Taken before the name is consumed, so a value that does not suit is reported at the
            // property's name even if it stands on a later line.
            const int line = FToken.Line;
            auto name = ExpectName("a property or a component");
            if (FToken.Kind == TTokenKind::Symbol && FToken.Text == "=") {
                Advance();
                // Set as soon as it is read, so setters run in the order of the text and a
                // property written twice is set twice.
                SetProperty(component, name, ReadValue(), line);
            } else {
                ReadChild(component, name, line);
            }
        }
    }

    void ReadChild(TComponent& parent, const std::string& name, int line)
    {
        const auto className = ReadClassOf(name, line);
        const auto* cls = FindClass(className);
        if (!cls)
            Fail(line, "unknown class " + className);
        auto created = cls->Create();
        auto& component = *created;
        try {
            component.SetName(name);
            // The root owns the component however deep it is nested. The parent set below only
            // gives a place in the tree, and only when both are tree objects.
            FRoot.InsertComponent(std::move(created));
            auto* child = dynamic_cast<TTreeObject*>(&component);
            if (auto* treeParent = dynamic_cast<TTreeObject*>(&parent); child && treeParent)
                child->SetParent(treeParent);
        } catch (const Exception& e) {
            Fail(line, e.Message());
        }
        component.BeginLoading();
        FRead.push_back(&component);
        BindField(component, line);
        ReadBody(component);
    }

    TLiteral ReadValue()
    {
        TLiteral value{FToken, {}, false};
        if (FToken.Kind == TTokenKind::Symbol && FToken.Text == "[") {
            value.IsSet = true;
            Advance();
            while (!(FToken.Kind == TTokenKind::Symbol && FToken.Text == "]")) {
                // A comma must precede each member but the first. [] is an empty set, while [a, ]
                // is refused because a name must follow the comma.
                if (!value.Items.empty())
                    Expect(",");
                value.Items.push_back(ExpectName("a set member"));
            }
            Advance();
            return value;
        }
        if (FToken.Kind == TTokenKind::Symbol || FToken.Kind == TTokenKind::End)
            Fail(FToken.Line, "expected a value but found " + Describe(FToken));
        Advance();
        return value;
    }

    void SetProperty(TComponent& component, const std::string& path, const TLiteral& literal, int line)
    {
        TPropertyRef property;
        try {
            property = FindPropertyPath(component, path);
        } catch (const EPropertyError&) {
            Fail(line, std::string(component.ClassName()) + " has no property " + path);
        }
        // Kept outside both try blocks, so that a fault raised by Convert, which already carries
        // its line, is not wrapped a second time.
        const TValue value = Convert(*property.Instance, *property.Info, path, literal, line);
        // A setter may refuse a value of the right kind, as TPosition::SetX does beyond
        // kMaxCoordinate; its message then gains the path and the line.
        try {
            property.Set(value);
        } catch (const Exception& e) {
            Fail(line, path + ": " + e.Message());
        }
    }

    // instance: the object whose property it is, which is also the sender of an event's handler.
    TValue Convert(const TObject& instance, const TPropInfo& info, const std::string& path, const TLiteral& literal,
                   int line)
    {
        const auto& token = literal.Token;
        // A set's token is only its bracket, so the set is turned away before a case below takes
        // it for a single value.
        if (literal.IsSet && info.Kind != TTypeKind::tkSet)
            WrongType(info, path, literal, line);
        switch (info.Kind) {
        case TTypeKind::tkFloat: {
            if (token.Kind != TTokenKind::Number)
                WrongType(info, path, literal, line);
            const double number = ParseNumber(token, path, line);
            // Beyond the largest float by less than half a step, a number rounds to it: the
            // largest float as printed, 3.4028235e38, is one. Beyond that it rounds to infinity,
            // and a number too small for a float rounds to 0.
            constexpr double kBeyondFloat = double(std::numeric_limits<float>::max()) + 0x1p103;
            // 1e39 and 1e-46 are refused, while a written 0 passes because it is exactly 0.
            if (std::fabs(number) >= kBeyondFloat || (number != 0 && float(number) == 0))
                Fail(line, path + ": " + token.Text + " is out of range");
            return number;
        }
        case TTypeKind::tkInteger: {
            if (token.Kind != TTokenKind::Number)
                WrongType(info, path, literal, line);
            const double number = ParseNumber(token, path, line);
            // The limits are tested first because converting a double outside the range of int is
            // undefined. The last test refuses fractions: 2.5 becomes 2 and differs, while 1e3 is
            // accepted as 1000.
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max() ||
                number != int(number))
                WrongType(info, path, literal, line);
            return std::int64_t(number);
        }
        case TTypeKind::tkBoolean:
            if (token.Kind == TTokenKind::Name && SameText(token.Text, "True"))
                return true;
            if (token.Kind == TTokenKind::Name && SameText(token.Text, "False"))
                return false;
            WrongType(info, path, literal, line);
        case TTypeKind::tkString:
            if (token.Kind != TTokenKind::String)
                WrongType(info, path, literal, line);
            return token.Text;
        case TTypeKind::tkEnumeration: {
            // -1 stands both for a token that is not a name and for an unknown name, so one test
            // refuses either, an ordinal written in digits included.
            const int ordinal = token.Kind == TTokenKind::Name ? GetEnumValue(info.EnumType, token.Text) : -1;
            if (ordinal < 0)
                WrongType(info, path, literal, line);
            return std::int64_t(ordinal);
        }
        case TTypeKind::tkSet: {
            if (!literal.IsSet)
                WrongType(info, path, literal, line);
            // Bit n stands for ordinal n, as in TSet: members with ordinals 0 and 2 give 1 | 4 =
            // 5. A member named twice changes nothing, and [] gives 0.
            std::int64_t bits = 0;
            for (const auto& item : literal.Items) {
                const int ordinal = GetEnumValue(info.EnumType, item);
                if (ordinal < 0)
                    Fail(line, path + ": " + item + " is not a value of " + std::string(info.EnumType->Name));
                bits |= std::int64_t(1) << ordinal;
            }
            return bits;
        }
        case TTypeKind::tkMethod: {
            if (token.Kind != TTokenKind::Name)
                WrongType(info, path, literal, line);
            // Handlers are sought in the root's class and bound to the root, however deep the
            // component with the event lies.
            const auto* method = FRoot.ClassInfo().FindMethod(token.Text);
            if (!method)
                Fail(line, path + ": " + std::string(FRoot.ClassName()) + " has no published method " + token.Text);
            // Tested while reading, against the object that will be the sender, so an unsuitable
            // handler is refused here and not when the event fires.
            if (!method->TakesSender(&instance))
                Fail(line, path + ": " + SenderMismatch(method->Name, method->SenderClass(), &instance));
            return method->Bind(FRoot);
        }
        // Reached when a path stops at the object itself, as in Position = 5, which
        // FindPropertyPath accepts.
        case TTypeKind::tkClass:
            Fail(line, path + " is an object: set its members instead, as in " + path + ".<member> = ...");
        }
        Fail(line, path + " cannot be stored");
    }

    [[noreturn]] void WrongType(const TPropInfo& info, const std::string& path, const TLiteral& literal,
                                int line) const
    {
        Fail(line, path + " takes " + ExpectedOf(info) + ", not " +
                       (literal.IsSet ? "a set" : Describe(literal.Token)));
    }

    static std::string ExpectedOf(const TPropInfo& info)
    {
        switch (info.Kind) {
        case TTypeKind::tkFloat: return "a number";
        case TTypeKind::tkInteger: return "a whole number";
        case TTypeKind::tkBoolean: return "True or False";
        case TTypeKind::tkString: return "a string in double quotes";
        case TTypeKind::tkMethod: return "the name of a published method";
        case TTypeKind::tkEnumeration:
            return "a value of " + std::string(info.EnumType->Name) + " such as " +
                   std::string(info.EnumType->Names.front());
        case TTypeKind::tkSet:
            return "a set of " + std::string(info.EnumType->Name) + " such as [" +
                   std::string(info.EnumType->Names.front()) + "]";
        case TTypeKind::tkClass: break;
        }
        return "members set one by one";
    }

    double ParseNumber(const TToken& token, const std::string& path, int line) const
    {
        double number = 0;
        // std::from_chars takes a leading minus but no plus, so a plus is stepped over. front() is
        // allowed because a Number token has at least one character.
        const char* first = token.Text.data() + (token.Text.front() == '+' ? 1 : 0);
        const char* last = token.Text.data() + token.Text.size();
        const auto [end, error] = std::from_chars(first, last, number);
        // Counts only when the whole text was read: 1e999 is out of range, but 1e999.5 stops at
        // the point and falls to the test below.
        if (error == std::errc::result_out_of_range && end == last)
            Fail(line, path + ": " + token.Text + " is out of range");
        // Refuses what the lexer let through: 1.2.3 stops after 1.2, and 12e after 12.
        if (error != std::errc() || end != last || !std::isfinite(number))
            Fail(line, "\"" + token.Text + "\" is not a number");
        return number;
    }

    // A component needs a field only when the code reaches it by name; the rest are found through
    // the tree, as the gallery finds its plots.
    void BindField(TComponent& component, int line)
    {
        const auto* field = FRoot.ClassInfo().FindField(component.Name());
        if (!field)
            return;
        if (!field->Assign(FRoot, &component))
            Fail(line, "field " + std::string(field->Name) + " is a " + std::string(field->TypeName) + ", not a " +
                           std::string(component.ClassName()));
    }

    void CheckFieldsFilled(int line) const
    {
        // Climbs through the parent classes too, so an inherited published field also needs a
        // component of its name.
        for (const auto* cls = &FRoot.ClassInfo(); cls; cls = cls->Parent)
            for (const auto& field : cls->Fields)
                if (!FRoot.FindComponent(field.Name))
                    Fail(line, "published field " + std::string(field.Name) + " has no component in the definition");
    }

    TComponent& FRoot;
    TLexer FLexer;
    TToken FToken;
    std::vector<TComponent*> FRead;
};

} // namespace

void ReadComponent(TComponent& root, std::string_view text, std::string_view sourceName)
{
    // The reader lives only for this call, within the life of the text it views. A failed read
    // undoes nothing: properties already set and children already inserted stay with root.
    TFormReader(root, text, sourceName).Read();
}
