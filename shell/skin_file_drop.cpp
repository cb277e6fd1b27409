#include "skin_file_drop.h"

#include "picture_drop.h"

#include <QDropEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

SkinFileDrop::SkinFileDrop(QWidget* window, Open open)
    : QObject(window), m_window(window), m_open(std::move(open)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool SkinFileDrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window)
        return OnNativeDrag(event);
    if (event->type() == QEvent::Show && m_window->windowHandle())
        m_window->windowHandle()->installEventFilter(this); // a filter is never installed twice
    return OnWidgetDrag(event);
}

bool SkinFileDrop::OnWidgetDrag(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    Judge(*static_cast<QDropEvent*>(event));
    return true;
}

bool SkinFileDrop::OnNativeDrag(QEvent* event) {
    auto* drop = static_cast<QDropEvent*>(event);
    switch (event->type()) {
    case QEvent::DragEnter:
        m_takenNatively = Judge(*drop);
        return m_takenNatively;
    case QEvent::DragMove:
        return m_takenNatively && Judge(*drop);
    case QEvent::Drop:
        return std::exchange(m_takenNatively, false) && Judge(*drop);
    case QEvent::DragLeave:
        return std::exchange(m_takenNatively, false);
    default:
        return false;
    }
}

bool SkinFileDrop::Judge(QDropEvent& event) {
    const QString path = SingleDroppedFile(event.mimeData(), u"ims");
    if (path.isEmpty()) {
        event.ignore();
        return false;
    }
    event.acceptProposedAction();
    if (event.type() == QEvent::Drop)
        QTimer::singleShot(0, this, [this, path] { m_open(path); });
    return true;
}
