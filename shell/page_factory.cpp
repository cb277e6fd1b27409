/*
 * Builds the status page for its own id and a placeholder page for any other id.
 */
#include "page_factory.h"

#include "placeholder_page.h"
#include "status_page.h"

std::unique_ptr<CSkinEditPage> MakeEditorPage(int pageId, const int* helpOn, Prompts& prompts) {
    if (pageId == PageStatus)
        return std::make_unique<CStatusPage>(helpOn, prompts);
    return std::make_unique<CPlaceholderPage>(pageId, helpOn, prompts);
}
