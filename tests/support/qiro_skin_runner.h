#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built qiro-skin with the arguments and waits for it, its messages in English.
ToolRun RunQiroSkin(const QStringList& arguments);
// The same in the environment `environment`.
ToolRun RunQiroSkin(const QStringList& arguments, const QProcessEnvironment& environment);
