#pragma once

#include "dialog.h"
#include "page_factory.h"
#include "scripted_prompts.h"
#include "skin_data.h"
#include "skin_edit_page.h"
#include "skin_param_dialog.h"
#include "test_skins.h"
#include "window_styles.h"

#include <QCoreApplication>
#include <memory>
#include <utility>
#include <vector>

// Stands in for the main dialog around a page: a visible top-level dialog of the main dialog's
// page-area size that records the page notifications reaching it.
class PageHost : public CDialog {
public:
    PageHost() {
        Create(nullptr);
        show();
    }
    intptr_t OnNotify(intptr_t pageId, intptr_t changed) override {
        notifies.emplace_back(pageId, changed);
        return 0;
    }
    // The page rectangle of the editor's main dialog, in dialog units.
    static RectLTRB PageRect() { return {110, 15, 600, 300}; }

    std::vector<std::pair<intptr_t, intptr_t>> notifies;

protected:
    const DialogTemplate& Template() const override {
        static const DialogTemplate t{600, 300, DS_SETFONT, 0, QStringLiteral("页")};
        return t;
    }
};

// Creates a page in the host as the main dialog does on first display.
template <class Page> void ShowPageInHost(Page& page, PageHost& host, CSkinData* skin) {
    page.CreatePage(PageHost::PageRect(), &host, skin);
    page.SetSkin(skin);
    page.show();
    SendNotify(&page, page.PageId(), 0);
    QCoreApplication::processEvents();
}

// An editor page made as the main dialog makes it and shown in a host on a small complete skin;
// Show makes another page in its place.
class ShownEditorPage {
protected:
    CSkinParamDialog& Show(int pageId) {
        page = MakeEditorPage(pageId, &helpOn, prompts);
        ShowPageInHost(*page, host, skin.get());
        return *page->ParamDialog();
    }

    PageHost host;
    ScriptedPrompts prompts;
    int helpOn = 0;
    std::unique_ptr<CSkinData> skin = MinimalSkin();
    std::unique_ptr<CSkinEditPage> page;
};
