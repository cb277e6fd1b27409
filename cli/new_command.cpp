/*
 * Lists the built-in skin templates or writes a new skin file from one of them. RunNew decides
 * between the two before parsing, since they take a different number of file arguments. For
 * writing it checks the template, then the target path, and only then builds the skin and saves
 * it, so a refused request leaves the target alone. Results are printed as text or, with --json,
 * as one object.
 */
#include "cli_parser.h"
#include "commands.h"
#include "console_prompts.h"
#include "json_output.h"
#include "printable_name.h"
#include "skin_data.h"
#include "skin_templates.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kCommand = QStringLiteral("new");

// Only prints; the caller picks the exit code, as some of these errors are usage errors and others
// are failures.
void Fail(const QString& text) {
    PrintError(QStringLiteral("qiro-skin new: ") + text);
}

// "light, dark, glass or compact", as the option's help says it (and the completion reads it).
QString TemplateIds() {
    // Needs two templates or more to read right: the last one is taken off before the rest is
    // joined, and an empty list would have nothing to take.
    QStringList ids;
    for (const SkinTemplate& skinTemplate : SkinTemplates())
        ids << QString::fromLatin1(skinTemplate.id);
    const QString last = ids.takeLast();
    return ids.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

int ListTemplates(bool json) {
    if (json) {
        QJsonArray list;
        for (const SkinTemplate& skinTemplate : SkinTemplates())
            list.append(QJsonObject{
                {QStringLiteral("id"), QString::fromLatin1(skinTemplate.id)},
                {QStringLiteral("name"), QString::fromUtf16(skinTemplate.name)},
                {QStringLiteral("description"), QString::fromLatin1(skinTemplate.description)}});
        PrintJson(QJsonDocument(QJsonObject{{QStringLiteral("templates"), list}}));
        return kExitOk;
    }
    // The id is padded on the right to 14 columns, so the names after it line up as long as no id
    // is longer.
    for (const SkinTemplate& skinTemplate : SkinTemplates())
        PrintOut(QStringLiteral("%1  %2  %3")
                     .arg(QString::fromLatin1(skinTemplate.id), -14)
                     .arg(QString::fromUtf16(skinTemplate.name))
                     .arg(QString::fromLatin1(skinTemplate.description)));
    return kExitOk;
}

} // namespace

int RunNew(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Write a new, complete skin file drawn from one of the editor's templates, or list the\n"
        "templates. Exit 0 when written, 1 when OUT exists or cannot be written (nothing is\n"
        "written then), 2 on usage errors."));
    parser.addPositionalArgument(QStringLiteral("OUT"),
                                 QStringLiteral("The new skin file (.ims); not with --list."));
    const QCommandLineOption templateName(
        QStringLiteral("template"), TemplateIds() + QStringLiteral(": the template to start from."),
        QStringLiteral("NAME"));
    const QCommandLineOption list(QStringLiteral("list"),
                                  QStringLiteral("List the templates, one a line."));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Replace OUT when it exists."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print one JSON object."));
    for (const QCommandLineOption* option : {&templateName, &list, &force, &json})
        parser.addOption(*option);
    // --list takes no file; everything else writes one.
    const bool listing = arguments.contains(QStringLiteral("--list"));
    // The parser cannot answer isSet before it has parsed, yet the number of file arguments has to
    // be passed to the parsing call, so the raw arguments were searched for --list. Of the other
    // options only --json matters when listing.
    if (auto exit = ParseCommandLine(parser, kCommand, arguments, listing ? 0 : 1))
        return *exit;
    if (listing)
        return ListTemplates(parser.isSet(json));

    if (!parser.isSet(templateName)) {
        Fail(QStringLiteral("--template NAME is required (%1); --list lists them")
                 .arg(TemplateIds()));
        return kExitUsage;
    }
    // A null result means the name is unknown. The name is echoed through PrintableName because it
    // is whatever the user typed.
    const SkinTemplate* chosen = FindSkinTemplate(parser.value(templateName));
    if (!chosen) {
        Fail(QStringLiteral("no template '%1'; --template takes %2")
                 .arg(PrintableName(parser.value(templateName)), TemplateIds()));
        return kExitUsage;
    }
    const QString out = parser.positionalArguments().at(0);
    // Runs before the skin is built. With --force the check is told that OUT may be replaced; a
    // value it returns is the exit code.
    if (auto exit = CheckNewSkinFile(out, parser.isSet(force), kCommand))
        return *exit;
    ConsolePrompts prompts(kCommand, false);
    // The writer has said why on standard error; this says which file.
    if (!MakeTemplateSkin(*chosen)->SaveToFile(out, prompts)) {
        Fail(QStringLiteral("%1 was not written").arg(PrintableName(out)));
        return kExitFailure;
    }
    // The object holds OUT unchanged, so a script can open the file by that name. The text line
    // below shows its PrintableName form, which may differ from the real name.
    if (parser.isSet(json)) {
        PrintJson(
            QJsonDocument(QJsonObject{{QStringLiteral("template"), QString::fromLatin1(chosen->id)},
                                      {QStringLiteral("name"), QString::fromUtf16(chosen->name)},
                                      {QStringLiteral("file"), out}}));
        return kExitOk;
    }
    PrintOut(QStringLiteral("wrote %1 from the template %2 (%3)")
                 .arg(PrintableName(out), QString::fromLatin1(chosen->id),
                      QString::fromUtf16(chosen->name)));
    return kExitOk;
}
