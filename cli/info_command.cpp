/*
 * Holds two read-only commands on one skin file: RunInfo prints its contents, RunCheck judges
 * whether it is complete and its pictures decode. Both parse their arguments and load the skin the
 * same way and stop with the failure code when it does not read. RunCheck gathers all findings
 * before it decides, so one run tells everything there is to mend.
 */
#include "cli_parser.h"
#include "commands.h"
#include "json_output.h"
#include "printable_name.h"
#include "skin_data.h"
#include "skin_fields_text.h"
#include "skin_file.h"
#include "skin_json.h"

#include <QJsonDocument>

namespace {

// Names each picture of the skin that did not decode, and why, on standard error. A skin
// saved from such a file would lose these pictures. False when there was one.
bool ReportUndecodablePictures(const CSkinData& skin, const QString& path) {
    bool allDecode = true;
    for (std::size_t slot = 0; slot < kPictureCount; ++slot) {
        const Picture* picture = skin.GetPicture(SkinPicture(slot));
        // An empty slot is no fault here; whether a required picture is absent is decided in
        // RunCheck. The loop goes on after a bad picture so that each one gets its line.
        if (!picture || picture->HasPixels())
            continue;
        allDecode = false;
        PrintError(QStringLiteral("qiro-skin check: %1: picture %2 cannot be decoded: %3")
                       .arg(PrintableName(path), QString::fromLatin1(kPictureNames[slot].slotName),
                            UndecodableReason(*picture)));
    }
    return allDecode;
}

} // namespace

int RunInfo(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Print a skin file's parameters and pictures."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The skin file (.ims)."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print one JSON object."));
    parser.addOption(json);
    if (auto exit = ParseCommandLine(parser, QStringLiteral("info"), arguments, 1))
        return *exit;

    const QString path = parser.positionalArguments().first();
    CSkinData skin;
    if (!ReadSkinForCommand(skin, QStringLiteral("info"), path))
        return kExitFailure;
    if (parser.isSet(json))
        PrintJson(QJsonDocument(SkinToJson(skin)));
    else
        PrintOut(PrintableName(path) + QStringLiteral(": ") + SkinToReadableText(skin).trimmed());
    return kExitOk;
}

int RunCheck(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Exit 0 when a skin file reads, is complete and every picture in it "
                       "decodes; 1 otherwise."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The skin file (.ims)."));
    if (auto exit = ParseCommandLine(parser, QStringLiteral("check"), arguments, 1))
        return *exit;

    const QString path = parser.positionalArguments().first();
    CSkinData skin;
    if (!ReadSkinForCommand(skin, QStringLiteral("check"), path))
        return kExitFailure;
    // The result is kept, not acted on at once, so that missing parts are still reported for a
    // skin with undecodable pictures.
    const bool allDecode = ReportUndecodablePictures(skin, path);
    QStringList missing;
    if (!skin.HasPicture(Status))
        missing << QStringLiteral("the status bar picture");
    // Either background is enough: a skin with only a horizontal or only a vertical window passes.
    if (!skin.HasPicture(HorzCand) && !skin.HasPicture(VertCand))
        missing << QStringLiteral("a candidate window background");
    // The name ends at its first zero, so a zero in front means an empty name. With no background
    // either, the message ends in "missing a candidate window background, the skin name".
    if (skin.params.nameText.text[0] == 0)
        missing << QStringLiteral("the skin name");
    if (!missing.isEmpty()) {
        PrintError(QStringLiteral("qiro-skin check: %1: incomplete skin, missing %2")
                       .arg(PrintableName(path), missing.join(QStringLiteral(", "))));
        return kExitFailure;
    }
    // No further message is needed, since ReportUndecodablePictures has named every such picture
    // already.
    if (!allDecode)
        return kExitFailure;
    PrintOut(QStringLiteral("%1: complete skin \"%2\"")
                 .arg(PrintableName(path), PrintableName(TextOf(skin.params.nameText.text))));
    return kExitOk;
}
