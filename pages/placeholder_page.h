#pragma once

#include "skin_edit_page.h"

// A page whose drawing and parameters are still to come: the page frame and nothing inside.
class CPlaceholderPage : public CSkinEditPage {
    Q_OBJECT
public:
    using CSkinEditPage::CSkinEditPage;
};
