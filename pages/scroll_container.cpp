#include "scroll_container.h"

#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>

CScrollContainer::CScrollContainer(QWidget* parent, bool bordered) : QScrollArea(parent) {
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (bordered) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    viewport()->installEventFilter(this);
    // Tab goes to the fields inside, never to the frame around them; Tab scrolls to them.
    setFocusPolicy(Qt::ClickFocus);
}

// QScrollArea deletes its widget; ours belongs to the page.
CScrollContainer::~CScrollContainer() {
    if (widget())
        takeWidget();
}

void CScrollContainer::SetClient(QWidget* client) {
    if (!client)
        return;
    m_client = client;
    if (widget() != client) {
        if (widget())
            takeWidget();
        setWidget(client);
    }
    if (m_scrollSize.isEmpty())
        m_scrollSize = client->size();
    FitClient();
}

void CScrollContainer::SetScrollSize(QSize size) {
    m_scrollSize = size;
    FitClient();
}

QSize CScrollContainer::ClientSize() const {
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        // Qt lays out a container that is not shown yet only when it is shown, so the visible
        // area would still have its first, made-up size: lay it out now.
        QResizeEvent resize(size(), size());
        QCoreApplication::sendEvent(const_cast<CScrollContainer*>(this), &resize);
    }
    return viewport()->size();
}

void CScrollContainer::SetVerticalScrollPosition(int position) {
    verticalScrollBar()->setValue(position);
}

int CScrollContainer::VerticalScrollBarWidth(const QWidget* window) {
    return window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
}

int CScrollContainer::HorizontalScrollBarHeight(const QWidget* window) {
    return window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
}

bool CScrollContainer::eventFilter(QObject* watched, QEvent* event) {
    // The visible area changes when the container is resized and when a scroll bar comes or
    // goes; the client follows it.
    if (watched == viewport() && event->type() == QEvent::Resize)
        FitClient();
    return QScrollArea::eventFilter(watched, event);
}

void CScrollContainer::FitClient() {
    if (!m_client)
        return;
    if (m_fitting) {
        // A scroll bar came or went while the client was resized: fit once more afterwards.
        m_fitAgain = true;
        return;
    }
    m_fitting = true;
    // A bar that appears can make the other one needed once; three rounds settle it.
    for (int round = 0; round < 3; ++round) {
        m_fitAgain = false;
        const QSize visible = ClientSize();
        m_client->resize(std::max(m_scrollSize.width(), visible.width()),
                         std::max(m_scrollSize.height(), visible.height()));
        if (!m_fitAgain)
            break;
    }
    m_fitting = false;
}
