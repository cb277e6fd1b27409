/*
 * Picks the page class for an id; both candidate ids share one class, with true for the vertical
 * one, and an id no branch names gets the placeholder, never null.
 */
#include "page_factory.h"

#include "cand_page.h"
#include "placeholder_page.h"
#include "preview_page.h"
#include "status_page.h"

std::unique_ptr<CSkinEditPage> MakeEditorPage(int pageId, const int* helpOn, Prompts& prompts) {
    if (pageId == PageStatus)
        return std::make_unique<CStatusPage>(helpOn, prompts);
    if (pageId == PagePreview)
        return std::make_unique<CPreviewPage>(helpOn, prompts);
    if (pageId == PageHorzCand || pageId == PageVertCand)
        return std::make_unique<CCandPage>(pageId == PageVertCand, helpOn, prompts);
    return std::make_unique<CPlaceholderPage>(pageId, helpOn, prompts);
}
