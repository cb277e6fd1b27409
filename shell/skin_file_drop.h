#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// Lets one ".ims" file dropped anywhere on a window open it. The window shows the drop cursor
// for exactly that; a drop the widgets under the pointer refused (a picture row refuses skin
// files) comes up to the window and is judged here. The open runs after the drop has ended,
// so that a question it asks does not hold the program the file came from.
class SkinFileDrop : public QObject {
public:
    using Open = std::function<void(const QString& path)>;

    SkinFileDrop(QWidget* window, Open open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Open m_open;
};
