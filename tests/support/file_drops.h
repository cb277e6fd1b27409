#pragma once

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <optional>

// Drags local files onto a widget, or onto a native window as the window system does. Qt
// hands the drop to the widget that took the drag-enter (the target or one around it), so the
// drop only follows an enter that was taken. The files need not exist.
class FileDrag {
public:
    // File managers also offer the addresses as text, which edits take by default.
    explicit FileDrag(const QStringList& paths, bool withText = false) {
        QList<QUrl> urls;
        QStringList texts;
        for (const QString& path : paths) {
            urls.append(QUrl::fromLocalFile(path));
            texts.append(urls.back().toString());
        }
        m_mime.setUrls(urls);
        if (withText)
            m_mime.setText(texts.join(u'\n'));
    }

    // Drags to this point of the target instead of its centre.
    FileDrag& At(QPoint point) {
        m_at = point;
        return *this;
    }
    // Whether the drag shows the drop cursor over the widget; the drag ends there.
    bool EntersOn(QObject* target) {
        const bool accepted = Enter(target);
        if (accepted) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(target, &leave);
        }
        return accepted;
    }
    // The whole drag onto the widget; true when the drop was taken.
    bool DropOn(QObject* target) {
        if (!Enter(target))
            return false;
        QDropEvent drop(QPointF(CentreOf(target)), Qt::CopyAction, &m_mime, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

private:
    QPoint CentreOf(QObject* target) const {
        if (m_at)
            return *m_at;
        if (auto* widget = qobject_cast<QWidget*>(target))
            return widget->rect().center();
        if (auto* window = qobject_cast<QWindow*>(target))
            return QRect(QPoint(), window->size()).center();
        return {};
    }
    bool Enter(QObject* target) {
        QDragEnterEvent enter(CentreOf(target), Qt::CopyAction, &m_mime, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        return enter.isAccepted();
    }

    QMimeData m_mime;
    std::optional<QPoint> m_at;
};
