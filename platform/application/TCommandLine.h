// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One option of a program's own, given as --Name VALUE or --Name=VALUE.
struct TProgramOption {
    const char* Name;
    const char* ValueName;   // what --help calls the value: "FILE"
    const char* Description; // one line for --help
    const char* ValueNeeded; // ends the message for a missing value: "--png needs a file name"
};

// What a program makes of arguments that are neither its own options nor the toolkit's.
enum class TOtherArguments { oaIgnored, oaRefused };

// Who the program is, as the toolkit and the desktop name it, and what its command line takes. Each
// program built on the platform hands its own to the start-up.
struct TProgramInfo {
    const char* Name;        // the executable's name
    const char* DisplayName; // for people: the title of message boxes, app menus
    const char* Version;
    const char* DesktopId = "";   // the installed desktop entry's name, so a compositor matches windows to it
    const char* Description = ""; // what the program does, under the usage line of --help
    std::span<const TProgramOption> Options = {};
    TOtherArguments OtherArguments = TOtherArguments::oaIgnored;
};

// The command line as the platform's start-up reads it, through the toolkit's parser, before any
// window or display: --help, --help-all and --version are answered at once (printed, exit code 0, or
// 1 with the reason if standard output cannot take them), and a program that refuses other arguments
// exits with code 2 on one, naming it. The toolkit's standard options (-platform, -style, -reverse,
// ...) are known, so they are neither mistaken for the program's nor refused, and they reach the
// toolkit; "--" ends the options, and nothing after it reaches the toolkit.
class TCommandLine {
public:
    TCommandLine(int argc, char* argv[], const TProgramInfo& program);

    const TProgramInfo& Program() const { return FProgram; }
    // The value of one of the program's own options, if given.
    std::optional<std::string> Value(std::string_view option) const;
    // The name the program was started by, which its messages begin with.
    const std::string& StartedAs() const { return FStartedAs; }
    // The program's path and the arguments before "--", for the toolkit (nullptr-terminated).
    const std::vector<char*>& ToolkitArguments() const { return FToolkitArguments; }
    // The value the toolkit takes for one of its options, read as it reads them: "-name value" or
    // "--name value", the last one given.
    std::optional<std::string> ToolkitValue(std::string_view option) const;
    // The toolkit's arguments without one of its options and its value, as the toolkit would have taken
    // them, and without "-name=value", which the parser knows as the same option.
    static void Withhold(std::vector<char*>& arguments, std::string_view option);

private:
    TProgramInfo FProgram;
    std::string FStartedAs;
    std::vector<char*> FToolkitArguments;
    std::vector<std::pair<std::string, std::string>> FValues;
};
