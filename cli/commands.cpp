#include "commands.h"

#include <array>

std::span<const CliCommand> AllCommands() {
    static constexpr std::array commands = {
        CliCommand{"info", "print a skin file's parameters and pictures", RunInfo},
        CliCommand{"check", "tell whether a skin file reads and is complete", RunCheck},
        CliCommand{"render", "draw the status bar, candidate windows and preview as PNG", RunRender},
    };
    return commands;
}
