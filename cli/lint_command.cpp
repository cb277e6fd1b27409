/*
 * Checks one skin file against the lint rules and reports the findings as lines of text or as one
 * JSON object. RunLint checks the option values first, then reads the file, then lints it. A file
 * that does not read becomes a finding itself, so both outcomes share the same printing and the
 * same exit code test. The locale picks the language of the help description and of the text
 * report, while the JSON carries both languages whatever the locale is.
 */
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
#include <QProcessEnvironment>

namespace {

// The findings' language follows the messages' locale as the C library picks it: LC_ALL,
// then LC_MESSAGES, then LANG, the first one set.
bool ChineseMessages() {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An empty value counts as not set and the next name is tried. With LC_ALL empty,
    // LC_MESSAGES=en_US and LANG=zh_CN the loop stops at LC_MESSAGES and the answer is false.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = environment.value(QString::fromLatin1(name));
        if (!value.isEmpty())
            return value.startsWith(QLatin1String("zh"));
    }
    return false;
}

// The severity's number is the index into the three counters, so LintSeverity values have to stay
// within 0 to 2. Without findings the object still has an empty list and three zero counts, so a
// reader meets the same keys either way.
QJsonObject FindingsToJson(const QString& file, int dpi, const std::vector<LintFinding>& findings) {
    QJsonArray list;
    int counts[3] = {};
    for (const LintFinding& f : findings) {
        ++counts[int(f.severity)];
        list.append(QJsonObject{{"rule", f.rule},
                                {"severity", SeverityName(f.severity)},
                                {"element", f.element},
                                {"message", f.message},
                                {"message_zh", f.messageZh}});
    }
    return {{"file", file},
            {"dpi", dpi},
            {"findings", list},
            {"errors", counts[int(LintSeverity::Error)]},
            {"warnings", counts[int(LintSeverity::Warning)]},
            {"infos", counts[int(LintSeverity::Info)]}};
}

void PrintFindings(const QString& file, const std::vector<LintFinding>& findings, bool chinese) {
    int counts[3] = {};
    for (const LintFinding& f : findings) {
        ++counts[int(f.severity)];
        // The four texts go into one arg call, so a "%1" inside a message is kept as text and not
        // filled in.
        PrintOut(QStringLiteral("%1: %2 [%3] %4")
                     .arg(file, chinese ? SeverityNameZh(f.severity) : SeverityName(f.severity),
                          f.rule, chinese ? f.messageZh : f.message));
    }
    PrintOut((chinese ? QStringLiteral("%1：%2 个错误，%3 个警告，%4 个提示")
                      : QStringLiteral("%1: %2 error(s), %3 warning(s), %4 info"))
                 .arg(file)
                 .arg(counts[int(LintSeverity::Error)])
                 .arg(counts[int(LintSeverity::Warning)])
                 .arg(counts[int(LintSeverity::Info)]));
}

// Ends up behind the description in --help, built from the LintRules table so that a rule added
// there shows up without a change here.
QString RuleList(bool chinese) {
    QString text = chinese ? QStringLiteral("规则：\n") : QStringLiteral("Rules:\n");
    for (const LintRule& rule : LintRules())
        text += QStringLiteral("  %1 (%2): %3\n")
                    .arg(QString::fromLatin1(rule.id),
                         chinese ? SeverityNameZh(rule.severity) : SeverityName(rule.severity),
                         chinese ? QString::fromUtf16(rule.summaryZh)
                                 : QString::fromLatin1(rule.summary));
    return text;
}

} // namespace

int RunLint(const QStringList& arguments) {
    const bool chinese = ChineseMessages();
    QCommandLineParser parser;
    const QString description =
        chinese
            ? QStringLiteral("检查皮肤中会破坏窗口或使文字难以辨认的问题。没有错误级别的问题时\n"
                             "退出码为 0，否则为 1（文件无法读取时也是），用法错误时为 2。\n\n")
            : QStringLiteral(
                  "Check a skin for faults that break its windows or make its texts hard to\n"
                  "read. Exit 0 when nothing at error severity is found, 1 otherwise (also\n"
                  "when the file does not read), 2 on usage errors.\n\n");
    parser.setApplicationDescription(description + RuleList(chinese));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The skin file (.ims)."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Print the findings as one JSON object."));
    const QCommandLineOption dpi =
        DpiOption(QStringLiteral("Measure the windows as on a screen of N dots per inch (96)."));
    const QCommandLineOption sample = SampleOption();
    parser.addOption(json);
    parser.addOption(dpi);
    parser.addOption(sample);
    // A value from ParseCommandLine is the exit code to return as it is; the options are read only
    // once it gives none.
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
    // LintSkin runs only on a skin that read with Ok. The exit code below comes from HasErrors
    // alone, so the finding made here must be of error severity for an unreadable file to give
    // kExitFailure.
    if (const SkinReadResult read = ReadSkinFile(skin, path); read != SkinReadResult::Ok)
        findings.push_back(UnreadableFileFinding(DescribeReadResult(read)));
    else
        findings = LintSkin(skin, *resolution, *sampleText);
    // The JSON gets the path as it was given, because PrintJson escapes it in a way that reads
    // back to the same name; the text lines get the PrintableName form.
    if (parser.isSet(json))
        PrintJson(QJsonDocument(FindingsToJson(path, *resolution, findings)));
    else
        PrintFindings(file, findings, chinese);
    return HasErrors(findings) ? kExitFailure : kExitOk;
}
