/*
 * Decodes the version text, cuts the release date from its end and shows both in a message through
 * Prompts.
 */
#include "about_box.h"

#include "prompts.h"

#include <QStringDecoder>

QString AnsiToWide(const QByteArray& text) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString wide = decoder.decode(text);
    // One undecodable byte rejects the whole text instead of leaving replacement characters in it.
    return decoder.hasError() ? QString() : wide;
}

QString AboutText(const QByteArray& version) {
    const QString wide = AnsiToWide(version);
    // For "13.3.8.250929" this takes "250929", which becomes "25.09.29"; the literal below puts
    // "20" in front. A text shorter than six characters is kept without dots.
    QString date = wide.right(6); // YYMMDD
    if (date.size() == 6)
        date = date.left(2) + u'.' + date.mid(2, 2) + u'.' + date.mid(4);
    return QStringLiteral("霁川输入法皮肤编辑器\r\n") +
           QStringLiteral("Qiro Input Method Skin Editor\r\n\r\n") + QStringLiteral("版本: ") +
           wide + QStringLiteral("\r\n") + QStringLiteral("发布: 20") + date;
}

void ShowAbout(Prompts& prompts) {
    prompts.ShowMessage({QStringLiteral("关于"), AboutText(), MessageButtons::Ok,
                         MessageIcon::Information, MessageOwner::MainWindow});
}
