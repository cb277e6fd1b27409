#include "picture_export.h"

#include "printable_name.h"
#include "prompts.h"
#include "skin_data.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString kDisplayPrefix = QStringLiteral("IMS:");

} // namespace

QString PictureDisplayName(SkinPicture slot) {
    if (slot == Preview)
        return {};
    return kDisplayPrefix + u'\\' + QLatin1String(kPictureNames[slot].slotName) +
           QStringLiteral(".png");
}

bool IsPictureDisplayName(const QString& text) {
    // The comparison is case-sensitive, so "ims:" at the start does not match.
    return text.startsWith(kDisplayPrefix);
}

QString ExportFolderName(const QString& skinPath) {
    // Cuts at the last dot only: "my.skin.ims" gives "my.skin", and "..ims" gives ".".
    const QString name = QFileInfo(skinPath).completeBaseName();
    // A file named "..ims" must not send the pictures into the chosen folder's parent.
    if (name.isEmpty() || name == u"." || name == u"..")
        return QStringLiteral("SkinImage");
    return name;
}

int ExportPictures(const CSkinData& skin, const QString& skinPath, Prompts& prompts) {
    // The dialog starts where pictures were last exported to, kept across runs.
    const QString folderKey = QStringLiteral("recent/pictureExportFolder");
    const std::optional<QString> chosen = prompts.ChooseFolder(
        QStringLiteral("请选择图片文件保存文件夹"), QSettings().value(folderKey).toString());
    if (!chosen || !QFileInfo(*chosen).isDir())
        return -1;
    QSettings().setValue(folderKey, *chosen);

    const QString folderName = ExportFolderName(skinPath);
    QDir(*chosen).mkdir(folderName); // an existing folder is used; a failure shows in the count
    const QDir folder(QDir(*chosen).filePath(folderName));

    int written = 0;
    int failed = 0;
    FileWriteResult firstFailure;
    for (SkinPicture slot : kBlobOrder) {
        const Picture* picture = skin.GetPicture(slot);
        const char* exportName = kPictureNames[slot].exportName;
        if (!picture || !exportName)
            continue;
        const FileWriteResult result =
            picture->SavePngFile(folder.filePath(QLatin1String(exportName)));
        if (result) {
            ++written;
            continue;
        }
        // A picture without pixels has nothing to export; a write that failed is said.
        if (result.WhatFailed() == FileWriteResult::Failure::Unencodable)
            continue;
        if (failed++ == 0)
            firstFailure = result;
    }
    QString text = QStringLiteral("共有%1张图片保存到了\r\n%2\r\n请查看。")
                       .arg(written)
                       .arg(PrintableName(QDir::toNativeSeparators(folder.path())));
    if (failed > 0)
        text += QStringLiteral("\r\n另有%1张图片写入失败：%2")
                    .arg(failed)
                    .arg(firstFailure.ReasonForUser());
    prompts.ShowMessage({QStringLiteral("霁川输入法"), text, MessageButtons::Ok,
                         MessageIcon::Information, MessageOwner::MainWindow});
    return written;
}
