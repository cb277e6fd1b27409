#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The manual pages and the bash completion, made from the same command table and the same
// --help texts the programs print, so that they cannot disagree with them.

// One line of a help text's "Options:" or "Arguments:" list: "--out <DIR>" and its words.
struct HelpEntry {
    QString term;
    QString description;
};

// A --help text taken apart: the usage line, the description, the lists and the example.
struct HelpText {
    QString usage;           // after "Usage: "
    QStringList description; // the paragraph lines under the usage line
    std::vector<HelpEntry> options;
    std::vector<HelpEntry> arguments;
    QString example;
};
HelpText ParseHelpText(const QString& text);

// What `qiro-skin COMMAND --help` prints, collected without writing it.
QString CommandHelp(const char* command);

QString ToolManualPage();   // qiro-skin(1), in roff
QString EditorManualPage(); // qiro-skin-editor(1), in roff
QString ToolBashCompletion();
