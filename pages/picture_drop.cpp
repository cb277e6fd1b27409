/*
 * Lets registered widgets load a dropped PNG into a picture field. Add binds a widget to a field
 * and installs this object as its event filter; the filter judges each drag event through
 * AcceptedFile and calls m_load only on the drop itself.
 */
#include "picture_drop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

constexpr char kPictureDropProperty[] = "qiroPictureDrop";

} // namespace

QString SingleDroppedFile(const QMimeData* mime, QStringView suffix) {
    if (!mime || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {};
    const QFileInfo file(urls.front().toLocalFile());
    // The suffix is what follows the last dot, so "a.b.PNG" matches "png".
    if (!file.isFile() || file.suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        return {};
    return file.filePath();
}

bool TakesPictureDrops(const QWidget* widget) {
    return widget && widget->property(kPictureDropProperty).toBool();
}

PictureDropTarget::PictureDropTarget(Load load, QObject* parent)
    : QObject(parent), m_load(std::move(load)) {}

void PictureDropTarget::Add(QWidget* widget, int fieldId, QWidget* field) {
    if (!widget || !field)
        return;
    // Adding a widget again replaces its binding. Both pointers are kept without ownership, and
    // the field is read on each drag, so it must live as long as the widget takes drags.
    m_bindings[widget] = {fieldId, field};
    widget->setAcceptDrops(true);
    widget->setProperty(kPictureDropProperty, true);
    widget->installEventFilter(this);
}

QString PictureDropTarget::AcceptedFile(const Binding& binding, const QDropEvent& event) const {
    if (!binding.field->isEnabled())
        return {};
    return SingleDroppedFile(event.mimeData(), u"png");
}

bool PictureDropTarget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    const auto binding = m_bindings.find(watched);
    if (binding == m_bindings.end())
        return false;
    // The cast holds because the three types let through above all arrive as QDropEvent or a class
    // derived from it.
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = AcceptedFile(binding->second, *drop);
    if (path.isEmpty()) {
        // Refused here, and kept from the edit's own text drop; the window may still take it.
        drop->ignore();
        return true;
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        m_load(binding->second.fieldId, path);
    return true;
}
