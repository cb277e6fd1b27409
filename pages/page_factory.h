#pragma once

#include <memory>

class CSkinEditPage;
class Prompts;

// The editor page of a page id (1 to 4), not yet created as a window.
std::unique_ptr<CSkinEditPage> MakeEditorPage(int pageId, const int* helpOn, Prompts& prompts);
