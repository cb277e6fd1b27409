#pragma once

#include "page_dialog.h"

class CSkinData;

// A page of the main dialog until the editor pages exist: the page frame's group box, whose
// caption the main dialog sets, and nothing inside it. It offers what the main dialog asks of
// every page.
class CPlaceholderPage : public CPageDialog {
    Q_OBJECT
public:
    CPlaceholderPage(int pageId, const int* helpOn) : m_pageId(pageId), m_helpOn(helpOn) {}

    int PageId() const { return m_pageId; }
    // Takes the main dialog's skin (not owned); the page reloads its fields from it.
    virtual void SetSkin(CSkinData* skin) { m_skin = skin; }
    virtual void SetHelp(int on) { m_helpShown = on; }
    CSkinData* Skin() const { return m_skin; }

    bool OnInitDialog() override;

private:
    int m_pageId;
    const int* m_helpOn;
    int m_helpShown = 0;
    CSkinData* m_skin = nullptr;
};
