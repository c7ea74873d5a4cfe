// SPDX-License-Identifier: MIT
#include "application/TCommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// Command-line mistakes exit with this code, as is usual.
constexpr int kUsageError = 2;

// The toolkit's standard options as its GUI and widget layers take them, so that the parser skips
// them and their values. They are listed here because the toolkit only lists its own once its
// application object exists, and that needs a display, which --help must not.
struct TToolkitOption {
    const char* Name;
    const char* ValueName; // nullptr: a switch
    const char* Description;
};
constexpr TToolkitOption kToolkitOptions[] = {
    {"platform", "platformName[:options]", "The platform plugin: xcb, wayland, offscreen, ..."},
    {"platformpluginpath", "path", "Where to look for platform plugins."},
    {"platformtheme", "theme", "The platform theme."},
    {"plugin", "plugin", "A further plugin to load; may be given more than once."},
    {"qwindowicon", "icon", "The windows' default icon."},
    {"qwindowtitle", "title", "The first window's title."},
    {"reverse", nullptr, "Lays out right to left."},
    {"session", "session", "Restores an earlier session."},
    {"style", "style", "The widget style: Fusion, Windows, ..."},
    {"stylesheet", "stylesheet", "A style sheet applied to every widget."},
    {"widgetcount", nullptr, "Prints how many widgets were left when the program ends."},
    {"display", "display", "X11: the display to connect to, instead of $DISPLAY."},
    {"name", "name", "X11: the instance name of the windows' WM_CLASS."},
    {"title", "title", "X11: the same as -qwindowtitle."},
    {"icon", "icon", "X11: the same as -qwindowicon."},
    {"nograb", nullptr, "X11: never grabs the mouse (for debugging)."},
    {"dograb", nullptr, "X11: grabs the mouse even under a debugger."},
    {"qmljsdebugger", "value", "Starts the QML debugger."},
    {"testability", nullptr, "Loads the testability plugin."},
};

// Toolkit options withheld from the toolkit and not listed: it crashes on a visual the X server does
// not have (the program draws in the server's default one anyway), and a geometry of 20000x20000
// hangs it sizing the window past what any form is given (TForm::kMaxClientSize); the window
// manager places a new window.
constexpr std::string_view kWithheldOptions[] = {"visual", "geometry", "qwindowgeometry"};

// "-name" or "--name", as the toolkit reads its options.
bool Names(std::string_view argument, std::string_view option)
{
    if (argument.starts_with("--"))
        argument.remove_prefix(1);
    return argument.size() == option.size() + 1 && argument[0] == '-' && argument.substr(1) == option;
}

// "-name=value" or "--name=value", which the toolkit ignores but the parser reads as the option.
bool Assigns(std::string_view argument, std::string_view option)
{
    const auto equals = argument.find('=');
    return equals != std::string_view::npos && Names(argument.substr(0, equals), option);
}

// The parser works on QString; each byte of an argument becomes one character of Latin-1 and comes
// back unchanged, so a file name that is not valid UTF-8 survives.
QString FromBytes(const char* bytes)
{
    return QString::fromLatin1(bytes);
}
std::string ToBytes(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return {bytes.constData(), std::size_t(bytes.size())};
}

// The toolkit's options are listed by --help-all only.
void AddOptions(QCommandLineParser& parser, const TProgramInfo& program, bool showToolkitOptions)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromUtf8(program.Description));
    parser.addHelpOption();
    parser.addVersionOption();
    for (const TProgramOption& option : program.Options)
        parser.addOption({option.Name, QString::fromUtf8(option.Description), option.ValueName});
    for (const TToolkitOption& option : kToolkitOptions) {
        QCommandLineOption toolkitOption(option.Name, option.Description);
        if (option.ValueName)
            toolkitOption.setValueName(option.ValueName);
        if (!showToolkitOptions)
            toolkitOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(toolkitOption);
    }
}

// Prints what was asked for and exits; a failed write (a full disk, a closed pipe) is an error too.
[[noreturn]] void Answer(const std::string& startedAs, const std::string& text)
{
    std::fputs(text.c_str(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno;
        std::fprintf(stderr, "%s: cannot write to standard output: %s\n", startedAs.c_str(), std::strerror(error));
        std::exit(1);
    }
    std::exit(0);
}

[[noreturn]] void UsageError(const std::string& startedAs, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", startedAs.c_str(), message.c_str(),
                 startedAs.c_str());
    std::exit(kUsageError);
}

// An unknown option as it was typed ("-zz", "--zz"), without its value.
std::string AsTyped(const QStringList& arguments, const QString& name)
{
    for (const QString& argument : arguments) {
        if (argument == "--")
            break;
        const QString option = argument.section('=', 0, 0);
        if (option == "-" + name || option == "--" + name)
            return ToBytes(option);
    }
    return "--" + ToBytes(name);
}

} // namespace

TCommandLine::TCommandLine(int argc, char* argv[], const TProgramInfo& program) : FProgram(program)
{
    const char* path = argc > 0 && argv[0] ? argv[0] : program.Name;
    QStringList arguments{FromBytes(path)};
    FStartedAs = ToBytes(QFileInfo(arguments.first()).fileName());
    if (FStartedAs.empty())
        FStartedAs = program.Name;

    FToolkitArguments.push_back(const_cast<char*>(path));
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        arguments.append(FromBytes(argv[i]));
        optionsEnded = optionsEnded || std::strcmp(argv[i], "--") == 0;
        if (!optionsEnded)
            FToolkitArguments.push_back(argv[i]);
    }
    FToolkitArguments.push_back(nullptr);
    for (const std::string_view option : kWithheldOptions)
        Withhold(FToolkitArguments, option);

    QCommandLineParser parser;
    AddOptions(parser, program, false);
    const bool parsed = parser.parse(arguments);

    if (program.OtherArguments == TOtherArguments::oaRefused) {
        // The parser takes the argument after an option that needs a value as its value, whatever
        // it is. "--" is not a value, and for the program's own options another option is not one
        // either: "--png --svg" is a forgotten file name, as "--png" at the end is. "-" alone is a value.
        for (qsizetype i = 1; i < arguments.size() && arguments[i] != "--"; ++i) {
            const QString& argument = arguments[i];
            if (!argument.startsWith('-') || argument.contains('='))
                continue;
            const QString name = argument.mid(argument.startsWith("--") ? 2 : 1);
            const bool last = i + 1 == arguments.size() || arguments[i + 1] == "--";
            const bool optionNext = !last && arguments[i + 1].startsWith('-') && arguments[i + 1] != "-";
            for (const TProgramOption& option : program.Options)
                if (name == option.Name && (last || optionNext))
                    UsageError(FStartedAs, "--" + std::string(option.Name) + " needs " + option.ValueNeeded);
            for (const TToolkitOption& option : kToolkitOptions)
                if (name == option.Name && option.ValueName && last)
                    UsageError(FStartedAs, ToBytes(argument) + " needs a value");
        }
        if (!parser.unknownOptionNames().isEmpty())
            UsageError(FStartedAs, "unknown option '" + AsTyped(arguments, parser.unknownOptionNames().first()) + "'");
        if (!parsed)
            UsageError(FStartedAs, ToBytes(parser.errorText()));
        if (!parser.positionalArguments().isEmpty())
            UsageError(FStartedAs, "unexpected argument '" + ToBytes(parser.positionalArguments().first()) + "'");
        for (const TProgramOption& option : program.Options) {
            const QStringList values = parser.values(option.Name);
            if (values.size() > 1)
                UsageError(FStartedAs, "--" + std::string(option.Name) + " is given twice");
            if (values.size() == 1 && values.first().isEmpty())
                UsageError(FStartedAs, "--" + std::string(option.Name) + " needs " + option.ValueNeeded);
        }
    }

    if (parser.isSet("version"))
        Answer(FStartedAs, std::string(program.Name) + " " + program.Version + "\n");
    const bool helpAll = parser.isSet("help-all");
    if (helpAll || parser.isSet("help")) {
        QCommandLineParser helpParser;
        AddOptions(helpParser, program, helpAll);
        // Without the toolkit's application object the parser cannot know the program's name.
        QString help = helpParser.helpText();
        help.replace("<executable_name>", QString::fromUtf8(FStartedAs.c_str()));
        Answer(FStartedAs, help.toUtf8().toStdString());
    }

    for (const TProgramOption& option : program.Options)
        if (parser.isSet(option.Name))
            FValues.emplace_back(option.Name, ToBytes(parser.value(option.Name)));
}

std::optional<std::string> TCommandLine::ToolkitValue(std::string_view option) const
{
    std::optional<std::string> value;
    for (std::size_t i = 1; i + 1 < FToolkitArguments.size(); ++i)
        if (Names(FToolkitArguments[i], option) && FToolkitArguments[i + 1])
            value = FToolkitArguments[++i];
    return value;
}

void TCommandLine::Withhold(std::vector<char*>& arguments, std::string_view option)
{
    std::vector<char*> kept;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const char* argument = arguments[i];
        if (i > 0 && argument && Names(argument, option)) {
            if (arguments[i + 1])
                ++i;
            continue;
        }
        if (i > 0 && argument && Assigns(argument, option))
            continue;
        kept.push_back(arguments[i]);
    }
    arguments = std::move(kept);
}

std::optional<std::string> TCommandLine::Value(std::string_view option) const
{
    for (const auto& [name, value] : FValues)
        if (name == option)
            return value;
    return std::nullopt;
}
