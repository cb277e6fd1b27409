#pragma once

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QStringList>
#include <QUrl>
#include <QWidget>

// Drags local files onto a widget as the window system would. Qt hands the drop to the widget
// that took the drag-enter (the target or one around it), so the drop only follows an enter
// that was taken. The files need not exist.
class FileDrag {
public:
    explicit FileDrag(const QStringList& paths) {
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        m_mime.setUrls(urls);
    }

    // Whether the drag shows the drop cursor over the widget; the drag ends there.
    bool EntersOn(QWidget* target) {
        const bool accepted = Enter(target);
        if (accepted) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(target, &leave);
        }
        return accepted;
    }
    // The whole drag onto the widget; true when the drop was taken.
    bool DropOn(QWidget* target) {
        if (!Enter(target))
            return false;
        QDropEvent drop(QPointF(target->rect().center()), Qt::CopyAction, &m_mime, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

private:
    bool Enter(QWidget* target) {
        QDragEnterEvent enter(target->rect().center(), Qt::CopyAction, &m_mime, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        return enter.isAccepted();
    }

    QMimeData m_mime;
};
