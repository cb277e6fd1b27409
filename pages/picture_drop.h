#pragma once

#include <QObject>
#include <QString>
#include <QStringView>
#include <functional>
#include <map>

class QDropEvent;
class QMimeData;
class QWidget;

// The one local file a drag carries, when it is a file (not a folder) whose name ends in
// ".<suffix>" in any letter case; empty for several files, a folder, a remote address or a
// file of another type, so that such a drop is refused as a whole.
QString SingleDroppedFile(const QMimeData* mime, QStringView suffix);

// True for a widget that takes PNG drops for a picture field (even while the field is
// disabled and refuses them).
bool TakesPictureDrops(const QWidget* widget);

// Lets a PNG file be dropped on widgets that stand for a picture field: the field's row (its
// label, its edit, its "..." button) or a page's drawing. A drag shows the drop cursor only
// when it carries one PNG file and the field is enabled; anything else is left to the widgets
// around, so that a skin file can still be dropped on the window.
class PictureDropTarget : public QObject {
public:
    // Loads the dropped file into the field, as its browse button would.
    using Load = std::function<void(int fieldId, const QString& path)>;

    explicit PictureDropTarget(Load load, QObject* parent = nullptr);

    // Makes the widget take drops for the field whose edit is `field`.
    void Add(QWidget* widget, int fieldId, QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        int fieldId;
        QWidget* field;
    };
    // The PNG the drop would load for the binding, or empty when it is refused.
    QString AcceptedFile(const Binding& binding, const QDropEvent& event) const;

    Load m_load;
    std::map<const QObject*, Binding> m_bindings;
};
