#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QSize>

// A window that holds one client window and scrolls it: the client is resized to the scroll
// size, and never smaller than the visible area, so a small drawing still fills the area and
// centres itself. The container never deletes its client; the client's owner does.
//
//     container->SetClient(dialog);
//     container->SetScrollSize({width, height});
class CScrollContainer : public QScrollArea {
    Q_OBJECT
public:
    // bordered: a thin line around the container, as the parameter column has.
    CScrollContainer(QWidget* parent, bool bordered);
    ~CScrollContainer() override;

    // Makes the window the container's client (its size becomes the least scroll size).
    void SetClient(QWidget* client);
    QWidget* Client() const { return m_client; }
    void SetScrollSize(QSize size);
    QSize ScrollSize() const { return m_scrollSize; }
    // The visible area, without the scroll bars that are shown.
    QSize ClientSize() const;
    // The area the client and the scroll bars share (the visible area with no bar shown).
    QSize AreaSize() const { return contentsRect().size(); }
    void SetVerticalScrollPosition(int position);

    // Extents of the system scroll bars: the width of a vertical one, the height of a
    // horizontal one.
    static int VerticalScrollBarWidth(const QWidget* window);
    static int HorizontalScrollBarHeight(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitClient();

    QPointer<QWidget> m_client;
    QSize m_scrollSize;
    bool m_fitting = false;
    bool m_fitAgain = false;
};
