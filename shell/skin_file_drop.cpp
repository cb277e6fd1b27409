/*
 * Lets a window open a file dropped anywhere on it, working entirely through event filters. A drag
 * entering the native window first puts a filter on the child widgets that would take the drop
 * themselves, so file drags pass up to the window, where one check accepts or ignores them. The
 * open callback runs only for an accepted drop.
 */
#include "skin_file_drop.h"

#include "picture_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

bool IsDropEvent(const QEvent* event) {
    const QEvent::Type type = event->type();
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

} // namespace

SkinFileDrop::SkinFileDrop(QWidget* window, Open open, AlsoOpens alsoOpens)
    : QObject(window), m_window(window), m_open(std::move(open)),
      m_alsoOpens(std::move(alsoOpens)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool SkinFileDrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        // The native window may not exist until the window is shown, so its filter cannot be
        // relied on in the constructor.
        if (event->type() == QEvent::Show && m_window->windowHandle())
            m_window->windowHandle()->installEventFilter(this); // never installed twice
        if (!IsDropEvent(event))
            return false;
        Judge(*static_cast<QDropEvent*>(event));
        return true;
    }
    if (watched == m_window->windowHandle()) {
        // The window system's drag reaches the native window before any widget.
        if (event->type() == QEvent::DragEnter)
            GuardWidgets();
        return false;
    }
    // A guarded widget: files go on up to the window, anything else is the widget's own.
    if (!IsDropEvent(event) || !static_cast<QDropEvent*>(event)->mimeData()->hasUrls())
        return false;
    // Returning true keeps the widget's own handler out; the ignored state makes Qt try its parent
    // next.
    event->ignore();
    return true;
}

void SkinFileDrop::GuardWidgets() {
    // Searched again on each drag enter, so widgets created since the last one are covered.
    for (QWidget* widget : m_window->findChildren<QWidget*>()) {
        if (widget->acceptDrops() && !TakesPictureDrops(widget))
            widget->installEventFilter(this);
    }
}

void SkinFileDrop::Judge(QDropEvent& event) {
    QString path = SingleDroppedFile(event.mimeData(), u"ims");
    if (path.isEmpty() && m_alsoOpens) {
        const QList<QUrl> urls = event.mimeData()->urls();
        if (urls.size() == 1 && urls.front().isLocalFile() &&
            m_alsoOpens(urls.front().toLocalFile()))
            path = urls.front().toLocalFile();
    }
    if (path.isEmpty()) {
        event.ignore();
        return;
    }
    event.acceptProposedAction();
    // Opening waits until the drop event has returned; with `this` as context, it is dropped if
    // this object dies first.
    if (event.type() == QEvent::Drop)
        QTimer::singleShot(0, this, [this, path] { m_open(path); });
}
