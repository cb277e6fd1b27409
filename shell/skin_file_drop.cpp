#include "skin_file_drop.h"

#include "picture_drop.h"

#include <QDropEvent>
#include <QTimer>
#include <QWidget>

SkinFileDrop::SkinFileDrop(QWidget* window, Open open) : QObject(window), m_open(std::move(open)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool SkinFileDrop::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = SingleDroppedFile(drop->mimeData(), u"ims");
    if (path.isEmpty()) {
        drop->ignore();
        return true;
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        QTimer::singleShot(0, this, [this, path] { m_open(path); });
    return true;
}
