#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QDropEvent;
class QWidget;

// Lets one ".ims" file dropped anywhere on a window open it. The window shows the drop cursor
// for exactly that. The drag is taken where the window system hands it to the window, before
// any widget under the pointer sees it (an edit would take the file's address as text); a drag
// sent to a widget (a picture row refuses skin files) comes up to the window and is judged
// here too. The open runs after the drop has ended, so that a question it asks does not hold
// the program the file came from.
class SkinFileDrop : public QObject {
public:
    using Open = std::function<void(const QString& path)>;

    SkinFileDrop(QWidget* window, Open open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A drag a widget refused came up to the window: taken or refused here.
    bool OnWidgetDrag(QEvent* event);
    // Before any widget: a skin file is taken here and never reaches them; anything else goes
    // on to them.
    bool OnNativeDrag(QEvent* event);
    // Accepts a drag of one skin file, opening it on its drop, and refuses anything else.
    // True when accepted.
    bool Judge(QDropEvent& event);

    QWidget* m_window;
    Open m_open;
    bool m_takenNatively = false; // the native window took the drag in progress
};
