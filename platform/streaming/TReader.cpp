#include "streaming/TReader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "objects/Exceptions.h"
#include "objects/SameText.h"
#include "objects/TTreeObject.h"
#include "objects/TPropertyRef.h"
#include "streaming/TClassRegistry.h"

namespace {

enum class TTokenKind { Name, Number, String, Symbol, End };

struct TToken {
    TTokenKind Kind = TTokenKind::End;
    std::string Text; // a name, a string's contents, a number as written, or one symbol character
    int Line = 0;
};

class TLexer {
public:
    TLexer(std::string_view text, std::string_view source) : FText(text), FSource(source) {}

    [[noreturn]] void Fail(int line, const std::string& fault) const
    {
        throw EReadError("Error reading " + std::string(FSource) + ", line " + std::to_string(line) + ": " + fault);
    }

    TToken Next()
    {
        SkipBlanks();
        TToken token{TTokenKind::End, {}, FLine};
        if (FPos >= FText.size())
            return token;
        const char c = FText[FPos];
        if (IsNameStart(c)) {
            token.Kind = TTokenKind::Name;
            // A dotted path such as Position.X is one name.
            while (FPos < FText.size() && (IsNameStart(FText[FPos]) || IsDigit(FText[FPos]) || FText[FPos] == '.'))
                token.Text += FText[FPos++];
        } else if (IsDigit(c) || ((c == '-' || c == '+') && FPos + 1 < FText.size() && IsDigit(FText[FPos + 1]))) {
            token.Kind = TTokenKind::Number;
            token.Text += FText[FPos++];
            while (FPos < FText.size() &&
                   (IsDigit(FText[FPos]) || FText[FPos] == '.' || FText[FPos] == 'e' || FText[FPos] == 'E' ||
                    ((FText[FPos] == '-' || FText[FPos] == '+') && (token.Text.back() == 'e' || token.Text.back() == 'E'))))
                token.Text += FText[FPos++];
        } else if (c == '"') {
            token.Kind = TTokenKind::String;
            token.Text = ReadString();
        } else if (std::string_view("{}:=[],").find(c) != std::string_view::npos) {
            token.Kind = TTokenKind::Symbol;
            token.Text = c;
            ++FPos;
        } else {
            Fail(FLine, std::string("unexpected character '") + c + "'");
        }
        return token;
    }

private:
    static bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    void SkipBlanks()
    {
        while (FPos < FText.size()) {
            const char c = FText[FPos];
            if (c == '\n') {
                ++FLine;
                ++FPos;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++FPos;
            } else if (c == '#') {
                while (FPos < FText.size() && FText[FPos] != '\n')
                    ++FPos;
            } else {
                break;
            }
        }
    }

    std::string ReadString()
    {
        std::string text;
        ++FPos; // the opening quote
        for (;;) {
            if (FPos >= FText.size() || FText[FPos] == '\n')
                Fail(FLine, "unterminated string");
            const char c = FText[FPos++];
            if (c == '"')
                return text;
            if (c != '\\') {
                text += c;
                continue;
            }
            const char escaped = FPos < FText.size() ? FText[FPos++] : '\0';
            switch (escaped) {
            case '"': text += '"'; break;
            case '\\': text += '\\'; break;
            case 'n': text += '\n'; break;
            case 't': text += '\t'; break;
            default: Fail(FLine, std::string("unknown escape \\") + escaped + " in a string");
            }
        }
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

class TFormReader {
public:
    TFormReader(TComponent& root, std::string_view text, std::string_view source)
        : FRoot(root), FLexer(text, source), FSource(source)
    {
        Advance();
    }

    void Read()
    {
        const int line = FToken.Line;
        const auto name = ExpectName("a component name");
        const auto className = ReadClassOf(name, line);
        if (!SameText(className, FRoot.ClassName()))
            Fail(line, "the definition is of " + className + ", not of " + std::string(FRoot.ClassName()));
        FRoot.SetName(name);
        FRoot.BeginLoading();
        FRead.push_back(&FRoot);
        ReadBody(FRoot);
        if (FToken.Kind != TTokenKind::End)
            Fail(FToken.Line, "unexpected " + Describe(FToken) + " after the end of " + name);
        CheckFieldsFilled(line);
        for (auto* component : FRead)
            component->Loaded();
    }

private:
    [[noreturn]] void Fail(int line, const std::string& fault) const { FLexer.Fail(line, fault); }

    static std::string Describe(const TToken& token)
    {
        switch (token.Kind) {
        case TTokenKind::End: return "end of text";
        case TTokenKind::String: return "string \"" + token.Text + "\"";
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
        for (;;) {
            if (FToken.Kind == TTokenKind::Symbol && FToken.Text == "}") {
                Advance();
                return;
            }
            if (FToken.Kind == TTokenKind::End)
                Fail(FToken.Line, "missing '}' at the end of " + component.Name());
            const int line = FToken.Line;
            auto name = ExpectName("a property or a component");
            if (FToken.Kind == TTokenKind::Symbol && FToken.Text == "=") {
                Advance();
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
        const TValue value = Convert(*property.Info, path, literal, line);
        try {
            property.Set(value);
        } catch (const Exception& e) {
            Fail(line, path + ": " + e.Message());
        }
    }

    TValue Convert(const TPropInfo& info, const std::string& path, const TLiteral& literal, int line)
    {
        const auto& token = literal.Token;
        if (literal.IsSet && info.Kind != TTypeKind::tkSet)
            WrongType(info, path, literal, line);
        switch (info.Kind) {
        case TTypeKind::tkFloat: {
            if (token.Kind != TTokenKind::Number)
                WrongType(info, path, literal, line);
            const double number = ParseNumber(token, line);
            if (std::fabs(number) > std::numeric_limits<float>::max())
                Fail(line, path + ": " + token.Text + " is out of range");
            return number;
        }
        case TTypeKind::tkInteger: {
            if (token.Kind != TTokenKind::Number)
                WrongType(info, path, literal, line);
            const double number = ParseNumber(token, line);
            if (number != std::floor(number) || number < std::numeric_limits<int>::min() ||
                number > std::numeric_limits<int>::max())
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
            const int ordinal = token.Kind == TTokenKind::Name ? GetEnumValue(info.EnumType, token.Text) : -1;
            if (ordinal < 0)
                WrongType(info, path, literal, line);
            return std::int64_t(ordinal);
        }
        case TTypeKind::tkSet: {
            if (!literal.IsSet)
                WrongType(info, path, literal, line);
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
            const auto* method = FRoot.ClassInfo().FindMethod(token.Text);
            if (!method)
                Fail(line, path + ": " + std::string(FRoot.ClassName()) + " has no published method " + token.Text);
            return method->Bind(FRoot);
        }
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

    double ParseNumber(const TToken& token, int line) const
    {
        double number = 0;
        const char* first = token.Text.data() + (token.Text.front() == '+' ? 1 : 0);
        const char* last = token.Text.data() + token.Text.size();
        const auto [end, error] = std::from_chars(first, last, number);
        if (error != std::errc() || end != last || !std::isfinite(number))
            Fail(line, "\"" + token.Text + "\" is not a number");
        return number;
    }

    void BindField(TComponent& component, int line)
    {
        const auto* field = FRoot.ClassInfo().FindField(component.Name());
        if (!field)
            Fail(line, std::string(FRoot.ClassName()) + " has no published field " + component.Name());
        if (!field->Assign(FRoot, &component))
            Fail(line, "field " + std::string(field->Name) + " is a " + std::string(field->TypeName) + ", not a " +
                           std::string(component.ClassName()));
    }

    void CheckFieldsFilled(int line) const
    {
        for (const auto* cls = &FRoot.ClassInfo(); cls; cls = cls->Parent)
            for (const auto& field : cls->Fields)
                if (!FRoot.FindComponent(field.Name))
                    Fail(line, "published field " + std::string(field.Name) + " has no component in the definition");
    }

    TComponent& FRoot;
    TLexer FLexer;
    std::string_view FSource;
    TToken FToken;
    std::vector<TComponent*> FRead;
};

} // namespace

void ReadComponent(TComponent& root, std::string_view text, std::string_view sourceName)
{
    TFormReader(root, text, sourceName).Read();
}
