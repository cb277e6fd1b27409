#include "cli_parser.h"
#include "commands.h"
#include "json_output.h"
#include "printable_name.h"
#include "skin_data.h"
#include "skin_file.h"
#include "skin_lint.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject FindingsToJson(const QString& file, int dpi, const std::vector<LintFinding>& findings) {
    QJsonArray list;
    int counts[3] = {};
    for (const LintFinding& f : findings) {
        ++counts[int(f.severity)];
        list.append(QJsonObject{{"rule", f.rule},
                                {"severity", SeverityName(f.severity)},
                                {"element", f.element},
                                {"message", f.message}});
    }
    return {{"file", file},
            {"dpi", dpi},
            {"findings", list},
            {"errors", counts[int(LintSeverity::Error)]},
            {"warnings", counts[int(LintSeverity::Warning)]},
            {"infos", counts[int(LintSeverity::Info)]}};
}

void PrintFindings(const QString& file, const std::vector<LintFinding>& findings) {
    int counts[3] = {};
    for (const LintFinding& f : findings) {
        ++counts[int(f.severity)];
        PrintOut(QStringLiteral("%1: %2 [%3] %4")
                     .arg(file, SeverityName(f.severity), f.rule, f.message));
    }
    PrintOut(QStringLiteral("%1: %2 error(s), %3 warning(s), %4 info")
                 .arg(file)
                 .arg(counts[int(LintSeverity::Error)])
                 .arg(counts[int(LintSeverity::Warning)])
                 .arg(counts[int(LintSeverity::Info)]));
}

QString RuleList() {
    QString text = QStringLiteral("Rules:\n");
    for (const LintRule& rule : LintRules())
        text += QStringLiteral("  %1 (%2): %3\n")
                    .arg(QString::fromLatin1(rule.id), SeverityName(rule.severity),
                         QString::fromLatin1(rule.summary));
    return text;
}

} // namespace

int RunLint(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Check a skin for faults that break its windows or make its texts hard to\n"
                       "read. Exit 0 when nothing at error severity is found, 1 otherwise (also\n"
                       "when the file does not read), 2 on usage errors.\n\n") +
        RuleList());
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The skin file (.ims)."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Print the findings as one JSON object."));
    const QCommandLineOption dpi =
        DpiOption(QStringLiteral("Measure the windows as on a screen of N dots per inch (96)."));
    const QCommandLineOption sample = SampleOption();
    parser.addOption(json);
    parser.addOption(dpi);
    parser.addOption(sample);
    if (auto exit = ParseCommandLine(parser, QStringLiteral("lint"), arguments, 1))
        return *exit;
    const std::optional<int> resolution = ParseDpi(parser.value(dpi), QStringLiteral("lint"));
    if (!resolution)
        return kExitUsage;
    const std::optional<SampleText> sampleText =
        SampleFromOption(parser, sample, QStringLiteral("lint"));
    if (!sampleText)
        return kExitUsage;

    const QString path = parser.positionalArguments().first();
    const QString file = PrintableName(path);
    CSkinData skin;
    std::vector<LintFinding> findings;
    if (const SkinReadResult read = ReadSkinFile(skin, path); read != SkinReadResult::Ok)
        findings.push_back(UnreadableFileFinding(DescribeReadResult(read)));
    else
        findings = LintSkin(skin, *resolution, *sampleText);
    if (parser.isSet(json))
        PrintJson(QJsonDocument(FindingsToJson(path, *resolution, findings)));
    else
        PrintFindings(file, findings);
    return HasErrors(findings) ? kExitFailure : kExitOk;
}
