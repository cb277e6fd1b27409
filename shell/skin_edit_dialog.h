#pragma once

#include "basic_dialog.h"
#include "buttons.h"
#include "field_ranges.h"
#include "file_commands.h"
#include "recent_skins.h"
#include "skin_history.h"
#include "skin_recovery.h"

#include <QTimer>
#include <QUndoStack>
#include <array>
#include <memory>
#include <vector>

class CSkinEditPage;
struct LintFinding;
class Prompts;

// A window size kept from an earlier run, within `screen` each way and at least `least` (also
// where the screen is smaller); `least` for an invalid one.
QSize FitWindowSize(QSize saved, QSize least, QSize screen);

// The editor's main window: the navigation column with four page buttons and eight command
// buttons, the page shown on the right (resizable with the window, whose size is kept for the
// next run), the one skin of the run with its file and its
// modified mark, and the routing of every command.
//
//     CSkinEditDialog dialog(prompts, startupPath);
//     dialog.ShowModal("霁川皮肤编辑器", 600, 300, 110);
class CSkinEditDialog : public CBasicDialog {
    Q_OBJECT
public:
    // Command identifiers of the navigation column.
    enum Command {
        CmdStatusPage = 4353,
        CmdHorzCandPage = 4354,
        CmdVertCandPage = 4355,
        CmdPreviewPage = 4356,
        CmdOpen = 4357,
        CmdExport = 4358,
        CmdSave = 4359,
        CmdSaveAs = 4360,
        CmdInstall = 4361,
        CmdHelp = 4362,
        CmdAbout = 4363,
        CmdExit = 4364,
    };
    static constexpr int kPageCount = 4;
    static constexpr int kCommandCount = 8;
    // The end code of the exit command.
    static constexpr int kExitCode = 2;

    // `readAhead`, when given, holds the start-up path's skin being read meanwhile.
    CSkinEditDialog(Prompts& prompts, const QString& startupPath,
                    std::unique_ptr<SkinReadAhead> readAhead = nullptr);
    ~CSkinEditDialog() override;

    // Runs the dialog modally over the desktop with its title and sizes (dialog units);
    // gives the end code: 2 after exit, 4369 after the close button, 4097 after home.
    int ShowModal(const QString& title, int width, int height, int navigateWidth);

    bool OnInitDialog() override;
    void OnCommand(int notifyCode, int id, QWidget* control) override;
    std::optional<ControlColors> OnCtlColor(QWidget* control) override;
    int OnActivate(bool active) override;
    void OnDestroy() override;
    // A page's change report (page id, 1) marks the skin modified; (page id, 0) is ignored.
    intptr_t OnNotify(intptr_t pageId, intptr_t changed) override;
    QString GetTitle() const override { return m_title; }
    QSize GetDialogSize() const override { return m_dialogSize; }
    int GetNavigateWidth() const override { return m_navigateWidth; }
    void OnHome() override;
    int CanClose() override;
    int GetCloseIcon() const override;
    int GetCloseHotIcon() const override;
    int GetHomeIcon() const override { return 0; }

    // Shows page 1 to 4, creating it the first time.
    void ShowPage(int page);
    // Shows the page of a finding chosen in a findings list, which leads to its field.
    void GoToFinding(const LintFinding& finding);
    // The file commands; the caller's mark handling is in OnCommand.
    void CreateNewSkin();
    void OpenSkin(const std::optional<QString>& path);
    // "从模板新建...": the gallery, then the chosen template as a new unsaved skin (after the
    // open command's question about unsaved changes).
    void NewFromTemplate();
    int SaveSkin(int saveAs);
    void ExportPictures();
    // The install command: installs the skin file as last saved into the input method.
    virtual void InstallSkin();
    // The help command: asks, and on Yes flips the help switch and tells every page there is.
    virtual void ToggleHelp();
    void ShowAbout();

    // How often a recovery copy of unsaved changes is written; 0 writes none.
    static constexpr int kRecoveryIntervalMs = 5000;
    void SetRecoveryInterval(int milliseconds);
    // Offers to bring back each recovery copy a run that ended without saving left behind
    // (恢复 / 丢弃), until one is brought back.
    void OfferRecovery();
    // Writes the recovery copy now when there are changes it does not hold yet, and removes it
    // when there is nothing unsaved.
    void UpdateRecoveryCopy();

    // State, for the pages and for tests.
    CSkinData* Skin() const { return m_document.Skin(); }
    const QString& CurrentFilePath() const { return m_document.CurrentPath(); }
    int IsModified() const { return m_document.IsModified(); }
    const int* HelpSwitch() const { return &m_helpOn; }
    // The undoable changes of the skin since it was made or opened; its clean point is the
    // last save.
    QUndoStack& History() { return m_history; }
    // At most this many steps are kept.
    static constexpr int kHistoryLimit = 200;
    // Page 1 to 4, or nullptr before it was first shown.
    CSkinEditPage* Page(int page) const;
    CNavigateButton& PageButton(int page) { return m_pageButtons[page - 1]; }
    // The command button of an id from CmdOpen to CmdExit.
    CCommandButton& CommandButton(int id) { return m_commandButtons[id - CmdOpen]; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The size of the last run (QSettings), within the screen and at least the dialog size;
    // maximised again when it was.
    void RestoreWindowSize();
    void SaveWindowSize();
    void CreateButtons();
    void CreateShortcuts();
    void OfferFcitx5Export();
    // "打开..." and drops also take fcitx5 themes and fcitx4 skins, as new unsaved skins.
    void OfferImports();
    // The open button's menu starts from a template or opens a recent skin.
    void OfferRecentFiles();
    // The skin's file goes first in the recent skins, and the dialogs' folder is kept.
    void RememberFile();
    // A new or opened skin starts a history of its own.
    void ResetHistory();
    // An opened skin's values outside their fields' ranges come to the nearest ends before
    // any page shows them; the notice names them and the skin counts as changed.
    void BringOpenedValuesIntoRange(CSkinData& skin);
    void ReportRangeFixes();
    // A page's change report becomes a step (or joins the last one).
    void RecordChange(int pageId);
    // Undo and redo: the skin takes the state, and the step's page shows it.
    void ApplyState(int pageId, const SkinState& state);
    void MarkSaved();
    void UpdateCommandButtons();
    // "<file name>[*] - 霁川皮肤编辑器", "未命名" before the skin has a file, with the mark
    // while modified.
    void UpdateWindowTitle();
    // The recovery copy replaces the skin, modified; false when it does not read.
    bool RecoverSkin(const RecoveryCopy& copy);
    // Every page that exists shows `skin`; its fields' loading makes no steps.
    void ReloadPages(CSkinData* skin);
    // The unsaved prompt of exit and close, 保存 / 不保存 / 取消: 1 when the dialog may end.
    int ConfirmDiscard();

    Prompts& m_prompts;
    FileCommands m_document;
    QString m_title;
    QSize m_dialogSize;
    int m_navigateWidth = 0;
    int m_helpOn = 0;
    std::array<CNavigateButton, kPageCount> m_pageButtons;
    std::array<CCommandButton, kCommandCount> m_commandButtons;
    std::array<std::unique_ptr<CSkinEditPage>, kPageCount> m_pages;
    QUndoStack m_history;
    SkinState m_snapshot; // the skin as the last step left it
    bool m_applyingState = false;
    std::vector<RangeFix> m_rangeFixes; // of the skin being opened
    RecentSkins m_recent;
    SkinRecovery m_recovery;
    QTimer m_recoveryTimer;
    bool m_changedSinceCopy = false;
};
