/*
 * Runs the editor's main window: a column of buttons beside one visible page, with all pages
 * editing the one skin the document holds. Button clicks, and most shortcuts, arrive as command
 * ids in OnCommand. Edits in a page arrive in OnNotify, which marks the document and pushes the
 * skin's states before and after onto the undo stack; undo and redo put a state back through
 * ApplyState. After another skin is loaded, the pages are reloaded first and the history is reset
 * second, because loading fields can change values that the new snapshot must include.
 */
#include "skin_edit_dialog.h"

#include "about_box.h"
#include "child_controls.h"
#include "fcitx5_export.h"
#include "fcitx5_import.h"
#include "finding_target.h"
#include "page_dialog.h"
#include "page_factory.h"
#include "picture_export.h"
#include "printable_name.h"
#include "prompts.h"
#include "resource_picture.h"
#include "skin_data.h"
#include "skin_edit_page.h"
#include "skin_file_drop.h"
#include "skin_install.h"
#include "skin_param_dialog.h"
#include "skin_templates.h"
#include "template_gallery.h"
#include "window_placement.h"
#include "window_styles.h"

#include <QFileInfo>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <algorithm>

namespace {

// One row of the navigation column. CreateButtons pairs row i of a table with button i of the
// matching array, so the order of the rows counts.
struct ButtonRow {
    const char16_t* caption;
    int commandId;
    int iconId;
    int y; // dialog units from the top of the navigation rectangle
};

// Rows stand in page order, and the command ids must be consecutive in that order too: OnCommand
// computes the page as id - CmdStatusPage + 1, so an id two above CmdStatusPage shows page 3.
constexpr ButtonRow kPageButtons[CSkinEditDialog::kPageCount] = {
    {u"状态栏设置", CSkinEditDialog::CmdStatusPage, kIconStatusPage, 0},
    {u"横排候选栏设置", CSkinEditDialog::CmdHorzCandPage, kIconHorzCandPage, 15},
    {u"竖排候选栏设置", CSkinEditDialog::CmdVertCandPage, kIconVertCandPage, 30},
    {u"预览图设置", CSkinEditDialog::CmdPreviewPage, kIconPreviewPage, 45},
};

// Steps of 15 units stack the buttons edge to edge; a step of 20, as from 120 to 140, leaves a gap
// of 5 between groups.
constexpr ButtonRow kCommandButtons[CSkinEditDialog::kCommandCount] = {
    {u"打开...", CSkinEditDialog::CmdOpen, kIconOpen, 105},
    {u"导出图片...", CSkinEditDialog::CmdExport, kIconExport, 120},
    {u"保存", CSkinEditDialog::CmdSave, kIconSave, 140},
    {u"另存为...", CSkinEditDialog::CmdSaveAs, kIconSaveAs, 155},
    {u"安装...", CSkinEditDialog::CmdInstall, kIconInstall, 170},
    {u"帮助...", CSkinEditDialog::CmdHelp, kIconHelp, 190},
    {u"关于...", CSkinEditDialog::CmdAbout, kIconAbout, 205},
    {u"退出", CSkinEditDialog::CmdExit, kIconExit, 220},
};

constexpr int kButtonHeight = 15;

// Qt shows the "[*]" as the modified mark or as nothing, depending on setWindowModified, so the
// placeholder has to stay in the title.
QString WindowTitleFor(const QString& path) {
    const QString name = path.isEmpty() ? QStringLiteral("未命名") : QFileInfo(path).fileName();
    return name + QStringLiteral("[*] - 霁川皮肤编辑器");
}

// The window's size across runs: the size it had when it was not maximised, and whether it was.
constexpr char kWindowSizeKey[] = "window/size";
constexpr char kWindowMaximizedKey[] = "window/maximized";

// Captions of the pages' group boxes, by page.
constexpr const char16_t* kPageCaptions[CSkinEditDialog::kPageCount] = {
    u"状态栏定制", u"横排候选框定制", u"竖排候选框定制", u"预览图定制"};

} // namespace

// Makes no controls: the buttons and the first page come in OnInitDialog, which also posts the
// command that opens the start-up path.
CSkinEditDialog::CSkinEditDialog(Prompts& prompts, const QString& startupPath,
                                 std::unique_ptr<SkinReadAhead> readAhead)
    : m_prompts(prompts), m_document(startupPath) {
    m_document.AdoptReadAhead(std::move(readAhead));
}

// The page objects go here; their windows went in OnDestroy.
CSkinEditDialog::~CSkinEditDialog() = default;

// DoModal takes none of these values, so they must be in the members before it runs.
int CSkinEditDialog::ShowModal(const QString& title, int width, int height, int navigateWidth) {
    m_title = title;
    m_dialogSize = QSize(width, height);
    m_navigateWidth = navigateWidth;
    return DoModal(nullptr);
}

// Limits a saved size to between the least size and the screen. With a least size of 600x300 and a
// screen of 1920x1080, a saved 2500x200 becomes 1920x300. On a screen 500 wide the upper bound is
// raised to 600, which also keeps the bounds of std::clamp from crossing, where its behaviour is
// undefined.
QSize FitWindowSize(QSize saved, QSize least, QSize screen) {
    if (!saved.isValid())
        return least;
    // A screen smaller than the least size still gets the least size: the pages need it.
    return {std::clamp(saved.width(), least.width(), std::max(least.width(), screen.width())),
            std::clamp(saved.height(), least.height(), std::max(least.height(), screen.height()))};
}

// The order of the steps matters. The skin comes first, as ShowPage does nothing without one; the
// buttons come before ShowPage and the two menu set-ups, which use them. Without a skin the window
// gets no buttons, pages, shortcuts or recovery timer.
bool CSkinEditDialog::OnInitDialog() {
    CBasicDialog::OnInitDialog();
    RestoreWindowSize();
    // The task bar and the window switcher show it, also before the icon themes know it.
    setWindowIcon(LoadApplicationIcon());
    CreateNewSkin();
    if (!Skin())
        return true;
    CreateButtons();
    HomeButton().hide();
    // The caption strip shows the window's title: the file and its modified mark.
    ShowWindowTitleInCaption();
    ShowPage(1);
    m_document.SetModified(0);
    // Qt accepts an undo limit only while the stack is empty, so it is set before a step can be
    // pushed.
    m_history.setUndoLimit(kHistoryLimit);
    // The mark follows the history: undoing back to the saved skin clears it.
    connect(&m_history, &QUndoStack::indexChanged, this, [this] {
        // Pushes, undos and redos all come here. With the save at step 3, an undo to step 2 marks
        // the skin modified and a redo to step 3 clears the mark.
        m_document.SetModified(!m_history.isClean());
        m_changedSinceCopy = true;
        UpdateCommandButtons();
    });
    connect(&m_recoveryTimer, &QTimer::timeout, this, &CSkinEditDialog::UpdateRecoveryCopy);
    SetRecoveryInterval(kRecoveryIntervalMs);
    ResetHistory();
    CreateShortcuts();
    OfferFcitx5Export();
    OfferRecentFiles();
    m_document.SetLastFolder(m_recent.LastFolder());
    OfferImports();
    // A skin file, or a theme or skin of fcitx, dropped on the window opens as "打开..." opens
    // it.
    new SkinFileDrop(
        this,
        [this](const QString& path) {
            if (!IsWindow())
                return;
            OpenSkin(path);
            UpdateCommandButtons();
        },
        &IsImportSource);
    UpdateCommandButtons();
    // Opens the start-up path once the window is up and running.
    PostCommand(this, CmdOpen, 1);
    return true;
}

// Gives the document a function that turns a theme or skin of another program into one of ours. An
// empty optional means that the path is no such source, which differs from a result that carries
// an error.
void CSkinEditDialog::OfferImports() {
    m_document.SetImporter(
        [](const QString& path) -> std::optional<FileCommands::ImportedSkin> {
            if (!IsImportSource(path))
                return std::nullopt;
            ImportResult result = ImportSkinSource(path, ImportWindows::Both);
            FileCommands::ImportedSkin imported;
            // The skin is handed over only without an error, so a failed import cannot pass on a
            // half-filled one; the losses go along in both cases.
            if (result.error.isEmpty())
                imported.skin = std::move(result.skin);
            imported.error = result.error;
            for (const ImportLoss& loss : result.losses)
                imported.losses << loss.text;
            return imported;
        },
        QStringLiteral("fcitx 主题/皮肤"),
        {QStringLiteral("theme.conf"), QStringLiteral("fcitx_skin.conf")});
}

void CSkinEditDialog::OfferFcitx5Export() {
    // The export button's menu also writes the skin as themes of fcitx5's classic panel.
    CCommandButton& button = CommandButton(CmdExport);
    button.setToolTip(QStringLiteral("导出皮肤中的图片；右键可导出或安装为fcitx5主题"));
    button.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&button, &QWidget::customContextMenuRequested, this, [this, &button](QPoint at) {
        // The menu follows the button's state, so it does not open for a skin without pictures.
        if (!button.isEnabled() || !Skin())
            return;
        QMenu menu(this);
        // This entry takes the way of a click, through OnCommand. The two theme entries only read
        // the skin, so no button needs refreshing after them.
        menu.addAction(QStringLiteral("导出图片..."), this,
                       [this] { SendCommand(this, CmdExport, BN_CLICKED); });
        menu.addAction(QStringLiteral("导出为fcitx5主题..."), this,
                       [this] { ExportFcitx5Themes(*Skin(), m_prompts); });
        menu.addAction(QStringLiteral("安装并选用为fcitx5主题"), this,
                       [this] { InstallFcitx5Themes(*Skin(), m_prompts); });
        menu.exec(button.mapToGlobal(at));
    });
}

void CSkinEditDialog::OfferRecentFiles() {
    CCommandButton& button = CommandButton(CmdOpen);
    button.setToolTip(QStringLiteral("打开皮肤文件；右键可从模板新建或打开最近的皮肤"));
    button.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&button, &QWidget::customContextMenuRequested, this, [this, &button](QPoint at) {
        if (!button.isEnabled() || !Skin())
            return;
        QMenu menu(this);
        // This entry and the recent files bypass OnCommand, so they have to refresh the buttons
        // themselves.
        menu.addAction(QStringLiteral("从模板新建..."), this, [this] {
            NewFromTemplate();
            UpdateCommandButtons();
        });
        menu.addAction(QStringLiteral("打开..."), this,
                       [this] { SendCommand(this, CmdOpen, BN_CLICKED); });
        // Read anew each time the menu opens, so a file deleted in the meantime is left out.
        const QStringList files = m_recent.Files();
        if (!files.isEmpty())
            menu.addSection(QStringLiteral("最近的皮肤"));
        for (const QString& path : files) {
            // The printable form is for display only; the action captures the real path, which is
            // the one that opens.
            menu.addAction(PrintableName(QFileInfo(path).fileName()), this,
                           [this, path] {
                               OpenSkin(path);
                               UpdateCommandButtons();
                           })
                ->setToolTip(PrintableName(path));
        }
        menu.exec(button.mapToGlobal(at));
    });
}

// An empty path, or one that names no file on disk, stays out of the recent list, but the folder
// is stored either way.
void CSkinEditDialog::RememberFile() {
    if (!CurrentFilePath().isEmpty() && QFileInfo(CurrentFilePath()).isFile())
        m_recent.Add(CurrentFilePath());
    m_recent.SetLastFolder(m_document.LastFolder());
}

void CSkinEditDialog::CreateButtons() {
    const RectLTRB navigate = GetNavigateRect();
    // Gives a button's rectangle in dialog units. If the navigation rectangle starts at 10, the
    // row with y = 140 spans 150 to 165.
    auto unitsRect = [&](const ButtonRow& row) {
        return QRect(navigate.left, navigate.top + row.y, navigate.Width(), kButtonHeight);
    };
    for (int i = 0; i < kPageCount; ++i) {
        const ButtonRow& row = kPageButtons[i];
        m_pageButtons[i].Create(this, QString::fromUtf16(row.caption), unitsRect(row),
                                row.commandId, row.iconId);
    }
    for (int i = 0; i < kCommandCount; ++i) {
        const ButtonRow& row = kCommandButtons[i];
        m_commandButtons[i].Create(this, QString::fromUtf16(row.caption), unitsRect(row),
                                   row.commandId, row.iconId);
    }
}

// Pages are numbered from 1 and stored from index 0. Each is created on its first visit and kept
// afterwards, so later visits only show it. A number out of range changes nothing.
void CSkinEditDialog::ShowPage(int page) {
    if (page < 1 || page > kPageCount || !Skin())
        return;
    for (int k = 1; k <= kPageCount; ++k)
        PageButton(k).SetSelected(k == page);

    std::unique_ptr<CSkinEditPage>& slot = m_pages[page - 1];
    if (!slot) {
        // Loading a new page's fields reports changes; creating a page is not one.
        const int modified = IsModified();
        slot = MakeEditorPage(page, &m_helpOn, m_prompts);
        slot->CreatePage(GetPageRect(), this, Skin());
        slot->FitPageRect(GrowthOverDialogSize());
        connect(slot.get(), &CSkinEditPage::FindingChosen, this, &CSkinEditDialog::GoToFinding);
        slot->SetSkin(Skin());
        // Puts back the mark from before the page loaded. While ApplyState runs, the snapshot is
        // left alone here, because ApplyState takes its own at the end.
        m_document.SetModified(modified);
        // What the new page's fields brought into their ranges is no step of the user's.
        if (!m_applyingState)
            m_snapshot = SkinState::Of(*Skin());
    }
    for (int k = 0; k < kPageCount; ++k) {
        if (m_pages[k])
            SetControlText(m_pages[k]->GetDlgItem(IDC_TITLE),
                           k == page - 1 ? QString::fromUtf16(kPageCaptions[k]) : QString());
    }
    // The new page is shown before the others are hidden, so the page area is not empty in
    // between.
    slot->show();
    SendNotify(slot.get(), page, 0);
    for (int k = 0; k < kPageCount; ++k) {
        if (m_pages[k] && k != page - 1)
            m_pages[k]->hide();
    }
}

void CSkinEditDialog::GoToFinding(const LintFinding& finding) {
    const int page =
        TargetOfFinding(finding, CLintIndicator::kLintDpi, CLintIndicator::kLintDpi).page;
    // Nothing happens for a finding without a page, or when the page's button is disabled, as page
    // 4's is for a skin without pictures.
    if (page < 1 || page > kPageCount || !PageButton(page).isEnabled())
        return;
    ShowPage(page);
    if (CSkinEditPage* shown = Page(page))
        shown->ShowFinding(finding);
}

// Null for a number out of range and also for a page not visited yet, so callers that loop over
// the pages must check.
CSkinEditPage* CSkinEditDialog::Page(int page) const {
    return page >= 1 && page <= kPageCount ? m_pages[page - 1].get() : nullptr;
}

// Must run after anything that changes the file, the modified mark or the pictures. An unmodified
// skin without pictures has both save buttons off; an unmodified one with pictures can still be
// saved under another name.
void CSkinEditDialog::UpdateCommandButtons() {
    const bool hasPictures = m_document.HasPictures();
    const bool modified = IsModified();
    UpdateWindowTitle();
    PageButton(4).setEnabled(hasPictures);
    CommandButton(CmdExport).setEnabled(hasPictures);
    CommandButton(CmdSave).setEnabled(modified);
    CommandButton(CmdSaveAs).setEnabled(modified || hasPictures);
}

// The base handles the command first. Commands that leave the switch with a break refresh the
// buttons at the end; the returns skip that.
void CSkinEditDialog::OnCommand(int notifyCode, int id, QWidget* control) {
    CBasicDialog::OnCommand(notifyCode, id, control);
    switch (id) {
    case kHomeCommand:
    case kCloseCommand:
        break; // the base handled them
    case CmdStatusPage:
    case CmdHorzCandPage:
    case CmdVertCandPage:
    case CmdPreviewPage:
        ShowPage(id - CmdStatusPage + 1);
        break;
    case CmdOpen:
        // The start-up command is posted with code 1 and opens the current path; code 0 passes no
        // path. Recovery is offered second, since the start-up file would otherwise replace a
        // recovered skin.
        OpenSkin(notifyCode ? std::optional<QString>(CurrentFilePath()) : std::nullopt);
        if (notifyCode)
            OfferRecovery(); // at start-up, once the start-up file is open
        break;
    case CmdExport:
        ExportPictures();
        break;
    case CmdSave:
        // SaveSkin gives 0 when nothing was saved, and the modified mark and the recovery copy
        // then stay.
        if (IsModified() && SaveSkin(0))
            MarkSaved();
        break;
    case CmdSaveAs:
        if (SaveSkin(1))
            MarkSaved();
        break;
    case CmdInstall:
        InstallSkin();
        break;
    case CmdHelp:
        ToggleHelp();
        break;
    case CmdAbout:
        ShowAbout();
        break;
    case CmdExit:
    case IDCLOSE:
        if (ConfirmDiscard()) {
            EndDialog(kExitCode);
            // The dialog is ending, so the refresh below has no use.
            return;
        }
        break;
    default:
        return; // the cancel key and the window manager's close request end up here
    }
    UpdateCommandButtons();
}

std::optional<ControlColors> CSkinEditDialog::OnCtlColor(QWidget*) {
    return ControlColors{Qt::black, QBrush(Qt::white)};
}

int CSkinEditDialog::OnActivate(bool) {
    return 0;
}

// Applies the size of the last run, limited by FitWindowSize, and then the maximised state.
void CSkinEditDialog::RestoreWindowSize() {
    const QSettings settings;
    const QSize saved = settings.value(kWindowSizeKey).toSize();
    if (saved.isValid() && saved != size()) {
        const QScreen* shownOn = screen();
        // Without a screen the saved size stands in for the available one, so only the minimum
        // size limits it.
        const QSize available = shownOn ? shownOn->availableGeometry().size() : saved;
        resize(FitWindowSize(saved, minimumSize(), available));
        // A resize keeps the top left corner where it is, so the window has to be centred again.
        CentreWindow(this, Owner());
    }
    // Set after the resize, so that the window has the saved size to return to when it is no
    // longer maximised.
    if (settings.value(kWindowMaximizedKey).toBool())
        setWindowState(windowState() | Qt::WindowMaximized);
}

void CSkinEditDialog::SaveWindowSize() {
    QSettings settings;
    const bool maximized = isMaximized();
    // A maximised window stores the size it would return to, not the one that fills the screen.
    const QSize normal = maximized ? normalGeometry().size() : size();
    // A window at its first size writes nothing: a run that changed nothing leaves no file.
    const QSize stored = settings.value(kWindowSizeKey, minimumSize()).toSize();
    const bool storedMaximized = settings.value(kWindowMaximizedKey, false).toBool();
    if (normal.isValid() && normal != stored)
        settings.setValue(kWindowSizeKey, normal);
    if (maximized != storedMaximized)
        settings.setValue(kWindowMaximizedKey, maximized);
}

// This can run before a page exists, hence the null check below; a page made later is fitted in
// ShowPage.
void CSkinEditDialog::resizeEvent(QResizeEvent* event) {
    CBasicDialog::resizeEvent(event);
    // The pages fill the page area; each keeps its column's width and grows its drawing.
    for (const std::unique_ptr<CSkinEditPage>& page : m_pages)
        if (page)
            page->FitPageRect(GrowthOverDialogSize());
}

// The size is saved while the window still has it. The pages' windows go before the skin is
// released, because the pages work on that skin through a pointer.
void CSkinEditDialog::OnDestroy() {
    SaveWindowSize();
    for (int i = kCommandCount - 1; i >= 0; --i)
        m_commandButtons[i].hide();
    for (int k = kPageCount; k >= 1; --k)
        PageButton(k).hide();
    for (int page : {4, 2, 3, 1}) {
        if (CSkinEditPage* existing = Page(page))
            existing->DestroyWindow();
    }
    m_document.ReleaseSkin();
    // A clean end: whatever was unsaved, the user chose to leave it.
    m_recoveryTimer.stop();
    m_recovery.Remove();
}

// A page reports its edits here. Reports made while m_applyingState is set come from fields
// loading values and are dropped; otherwise an undo would record itself as a new step.
intptr_t CSkinEditDialog::OnNotify(intptr_t pageId, intptr_t changed) {
    if (changed && !m_applyingState) {
        // The mark is set even if RecordChange finds the state unchanged and pushes no step.
        m_document.SetModified(1);
        m_changedSinceCopy = true;
        RecordChange(int(pageId));
        UpdateCommandButtons();
    }
    return 0;
}

void CSkinEditDialog::OnHome() {
    if (IsModified() && SaveSkin(0))
        MarkSaved();
}

// Keeps three things in step: the document's mark, the clean point of the history and the recovery
// copy. Call it only after a save that succeeded. setClean does not emit indexChanged, so the
// buttons are not refreshed from here.
void CSkinEditDialog::MarkSaved() {
    m_document.SetModified(0);
    m_history.setClean();
    m_recovery.Remove();
}

// Zero or a negative interval leaves the timer stopped, which turns the periodic copies off.
void CSkinEditDialog::SetRecoveryInterval(int milliseconds) {
    m_recoveryTimer.stop();
    if (milliseconds > 0)
        m_recoveryTimer.start(milliseconds);
}

// Runs at each tick of the timer. An unmodified skin needs no copy, so undoing back to the saved
// state removes the one there is.
void CSkinEditDialog::UpdateRecoveryCopy() {
    if (!Skin() || !IsModified()) {
        m_recovery.Remove();
        return;
    }
    // A failed write leaves the flag set, so the next tick tries again. A missing copy is written
    // even if nothing changed since the last one.
    if (m_changedSinceCopy || !m_recovery.HasCopy())
        m_changedSinceCopy = !m_recovery.Write(*Skin(), CurrentFilePath());
}

// Asks about the copies left behind one at a time and stops at the first one recovered, as the
// window holds a single skin; the remaining copies are kept.
void CSkinEditDialog::OfferRecovery() {
    for (const RecoveryCopy& copy : m_recovery.LeftBehind()) {
        // The values are positions in the list of captions below, so both must keep the same
        // order.
        enum { Recover, Discard };
        const QString name =
            copy.skinPath.isEmpty() ? QStringLiteral("未命名") : PrintableName(copy.skinPath);
        const ChoiceRequest question{
            QStringLiteral("提示"),
            QStringLiteral(
                "霁川皮肤编辑器上次没有正常退出，找到未保存的修改：\n%1\n（%2 自动保存）\n"
                "是否恢复？")
                .arg(name, QLocale(QLocale::Chinese, QLocale::China)
                               .toString(copy.written, QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
            {QStringLiteral("恢复"), QStringLiteral("丢弃")},
            Recover,
            MessageIcon::Question,
            MessageOwner::MainWindow};
        if (m_prompts.AskChoice(question) != Recover) {
            m_recovery.Discard(copy);
            continue;
        }
        if (!RecoverSkin(copy))
            continue; // the copy stays for a later start
        m_recovery.Discard(copy);
        // The copy is this run's now, before anything else can end it.
        m_changedSinceCopy = true;
        UpdateRecoveryCopy();
        break;
    }
    UpdateCommandButtons();
}

// On failure it returns before touching the history, so the undo steps of the skin on screen
// survive.
bool CSkinEditDialog::RecoverSkin(const RecoveryCopy& copy) {
    const bool recovered = m_document.RecoverSkin(m_prompts, copy.copyPath, copy.skinPath,
                                                  [this](CSkinData* skin) { ReloadPages(skin); });
    if (!recovered)
        return false;
    // resetClean has to follow this call, because clearing a stack that has steps makes it clean
    // again.
    ResetHistory();
    // Nothing of the recovered skin is saved: no state of its history is clean.
    m_history.resetClean();
    // Set last: clearing steps emits indexChanged, and its handler would take the mark from the
    // stack that is clean at that moment.
    m_document.SetModified(1);
    return true;
}

// Hands the skin to the pages that exist; a page created later gets it in ShowPage.
void CSkinEditDialog::ReloadPages(CSkinData* skin) {
    m_applyingState = true; // the fields loading the new skin make no steps
    for (int page = 1; page <= kPageCount; ++page) {
        if (CSkinEditPage* existing = Page(page))
            existing->SetSkin(skin);
    }
    m_applyingState = false;
}

// The snapshot must be taken anew for each skin. With the old one, the first edit would be
// recorded as the whole difference between the two skins, and undoing it would bring the old
// skin's values back.
void CSkinEditDialog::ResetHistory() {
    m_history.clear();
    if (Skin())
        m_snapshot = SkinState::Of(*Skin());
}

// Compares the whole skin with the snapshot of the last step. A report that changed nothing in it,
// such as a value set to what it was, makes no step.
void CSkinEditDialog::RecordChange(int pageId) {
    if (!Skin())
        return;
    SkinState now = SkinState::Of(*Skin());
    if (now == m_snapshot)
        return;
    // Stays empty for a page that has no parameter dialog.
    StepField field;
    if (CSkinEditPage* page = Page(pageId); page && page->ParamDialog()) {
        const CSkinParamDialog::FieldChange& change = page->ParamDialog()->LastChange();
        field = {change.fieldId, change.name, change.typing, change.dragGroup};
    }
    // The stack takes ownership of the step and calls its redo at once.
    m_history.push(
        new SkinEditStep(pageId, std::move(field), m_snapshot, now,
                         [this](int page, const SkinState& state) { ApplyState(page, state); }));
    // Moves on only now, because the step above needs the old state as its "before".
    m_snapshot = std::move(now);
}

// Serves undo and redo alike and shows the page on which the change was made. The flag stays set
// through ShowPage, which may create that page and load its fields.
void CSkinEditDialog::ApplyState(int pageId, const SkinState& state) {
    if (!Skin())
        return;
    m_applyingState = true;
    state.RestoreInto(*Skin());
    // The fields show the state; what they write back while loading is no new step.
    for (int page = 1; page <= kPageCount; ++page) {
        if (CSkinEditPage* existing = Page(page))
            existing->SetSkin(Skin());
    }
    ShowPage(pageId);
    // Taken from the skin rather than copied from the given state, since loading the fields may
    // have adjusted values; the next edit would otherwise record those adjustments too.
    m_snapshot = SkinState::Of(*Skin());
    m_applyingState = false;
}

void CSkinEditDialog::CreateShortcuts() {
    auto add = [this](const QKeySequence& keys, auto action) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    add(QKeySequence::Undo, [this] { m_history.undo(); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { m_history.redo(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { m_history.redo(); });
    // The command buttons' keys do what a click does, and only while the button is enabled.
    const std::pair<QKeySequence, int> commands[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_O), CmdOpen},
        {QKeySequence(Qt::CTRL | Qt::Key_S), CmdSave},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), CmdSaveAs},
        {QKeySequence(Qt::CTRL | Qt::Key_E), CmdExport},
        {QKeySequence(Qt::CTRL | Qt::Key_I), CmdInstall},
        {QKeySequence(Qt::Key_F1), CmdHelp},
        {QKeySequence(Qt::SHIFT | Qt::Key_F1), CmdAbout},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), CmdExit},
    };
    for (const auto& [keys, id] : commands) {
        // The id is copied into a new variable because C++ before C++20 cannot capture a
        // structured binding directly.
        add(keys, [this, id = id] {
            if (CommandButton(id).isEnabled())
                SendCommand(this, id, BN_CLICKED);
        });
    }
    // There is no button for a new skin, so the open button's state decides.
    add(QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
        if (CommandButton(CmdOpen).isEnabled()) {
            NewFromTemplate();
            UpdateCommandButtons();
        }
    });
    for (int page = 1; page <= kPageCount; ++page) {
        // Key_0 + 1 is Key_1, so the pages get Ctrl+1 to Ctrl+4, and Ctrl+4 does nothing while the
        // skin has no pictures.
        add(QKeySequence(Qt::CTRL | (Qt::Key_0 + page)), [this, page] {
            if (PageButton(page).isEnabled())
                SendCommand(this, CmdStatusPage + page - 1, BN_CLICKED);
        });
    }
}

int CSkinEditDialog::CanClose() {
    return ConfirmDiscard();
}

int CSkinEditDialog::GetCloseIcon() const {
    return kPictureClose;
}
int CSkinEditDialog::GetCloseHotIcon() const {
    return kPictureCloseHot;
}

void CSkinEditDialog::UpdateWindowTitle() {
    setWindowTitle(WindowTitleFor(CurrentFilePath()));
    setWindowModified(IsModified() != 0);
}

// Gives 1 when the current skin may be left and 0 when the user stays with it. An unmodified skin
// is left without a question.
int CSkinEditDialog::ConfirmDiscard() {
    if (!IsModified())
        return 1;
    // The values are the positions of the captions below: 0 saves, 1 does not and 2 cancels.
    // Reordering one list alone would swap the answers.
    enum { Save, DontSave, Cancel };
    const ChoiceRequest question{
        QStringLiteral("提示"),
        QStringLiteral("当前皮肤尚未保存，是否保存修改？"),
        {QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")},
        Cancel,
        MessageIcon::Question,
        MessageOwner::MainWindow};
    switch (m_prompts.AskChoice(question)) {
    case Save:
        // A save that fails or is cancelled keeps the window, and the work, open.
        if (!SaveSkin(0)) {
            UpdateCommandButtons();
            return 0;
        }
        MarkSaved();
        return 1;
    case DontSave:
        // Clearing the mark keeps a second check from asking again. The recovery copy is not
        // touched here; OnDestroy removes it.
        m_document.SetModified(0);
        return 1;
    default:
        return 0;
    }
}

void CSkinEditDialog::CreateNewSkin() {
    m_document.CreateNewSkin(GetWindowDpi(this).y);
    ResetHistory();
}

// The callback is the sign of success: if it does not run, the history, the recovery copy and the
// recent files stay as they were. Refreshing the buttons is left to the caller.
void CSkinEditDialog::OpenSkin(const std::optional<QString>& path) {
    bool opened = false;
    m_document.OpenSkin(m_prompts, path, [this, &opened](CSkinData* skin) {
        opened = true;
        // The values are corrected before the pages load them, so the fields show the corrected
        // ones and the fixes can be listed for the user.
        BringOpenedValuesIntoRange(*skin);
        ReloadPages(skin);
    });
    if (opened) {
        ResetHistory();
        if (m_document.IsModified())
            m_history.resetClean(); // an imported skin: nothing of it is saved yet
        m_recovery.Remove();        // the user gave up the changes of the old skin
        RememberFile();
        // Comes after ResetHistory, which could make the history clean again and so lose the mark
        // set here.
        ReportRangeFixes();
    }
}

// A cancelled choice, or a skin that is not taken over, leaves the current skin's history and
// recovery copy untouched.
void CSkinEditDialog::NewFromTemplate() {
    const SkinTemplate* chosen = ChooseSkinTemplate(this);
    if (!chosen)
        return;
    if (!m_document.OpenNewSkin(m_prompts, MakeTemplateSkin(*chosen),
                                [this](CSkinData* skin) { ReloadPages(skin); }))
        return;
    ResetHistory();
    m_history.resetClean(); // nothing of it is saved yet
    m_recovery.Remove();    // the user gave up the changes of the old skin
}

// The list waits in a member, because it is reported only after the pages show the skin.
void CSkinEditDialog::BringOpenedValuesIntoRange(CSkinData& skin) {
    m_rangeFixes = BringFieldsIntoRange(skin.params);
}

void CSkinEditDialog::ReportRangeFixes() {
    if (m_rangeFixes.empty())
        return;
    // The file will change on the next save: the mark says so, and stays until a save.
    m_document.SetModified(1);
    m_history.resetClean();
    // Refreshed before the message, so the title shows the mark while the message is open.
    UpdateCommandButtons();
    m_prompts.ShowMessage({QStringLiteral("提示"), RangeFixNotice(m_rangeFixes), MessageButtons::Ok,
                           MessageIcon::Information, MessageOwner::MainWindow});
    m_rangeFixes.clear();
}

// Does not mark the skin as saved; callers do that with MarkSaved on a nonzero result. The folder
// is remembered even when nothing was saved.
int CSkinEditDialog::SaveSkin(int saveAs) {
    const int saved = m_document.SaveSkin(m_prompts, saveAs);
    if (saved)
        RememberFile();
    else
        m_recent.SetLastFolder(m_document.LastFolder());
    return saved;
}

// The leading :: picks the free function; without it the name would find this method, which takes
// no arguments.
void CSkinEditDialog::ExportPictures() {
    if (Skin())
        ::ExportPictures(*Skin(), CurrentFilePath(), m_prompts);
}

void CSkinEditDialog::InstallSkin() {
    if (!Skin())
        return;
    // The input method gets the file as last saved, which may be a skin saved unfinished
    // while the one on screen is complete: it must read as the input method reads it.
    CSkinData saved;
    // The file is read into a separate skin, so the one being edited stays untouched. If the skin
    // on screen is incomplete or has no file on disk, this check is skipped and the free function
    // deals with it.
    if (Skin()->IsComplete() && !CurrentFilePath().isEmpty() &&
        QFileInfo::exists(CurrentFilePath()) && !saved.LoadFromFile(CurrentFilePath())) {
        m_prompts.ShowMessage({QStringLiteral("提示"),
                               QStringLiteral("保存的皮肤文件资源不完整，不能安装。\n"
                                              "请先保存，再安装。"),
                               MessageButtons::Ok, MessageIcon::Information,
                               MessageOwner::MainWindow});
        return;
    }
    ::InstallSkin(CurrentFilePath(), *Skin(), m_prompts);
}

void CSkinEditDialog::ToggleHelp() {
    const QString question =
        m_helpOn ? QStringLiteral("动态提示帮助处于开启状态，是否\r\n关闭？")
                 : QStringLiteral("霁川皮肤编辑器采用动态提示帮助\r\n方式，现在是否开启？");
    const MessageAnswer answer =
        m_prompts.ShowMessage({QStringLiteral("霁川提示"), question, MessageButtons::YesNo,
                               MessageIcon::Question, MessageOwner::MainWindow});
    if (answer != MessageAnswer::Yes)
        return;
    m_helpOn = m_helpOn ? 0 : 1;
    // Only existing pages are told; a page created later is given the address of m_helpOn by
    // ShowPage.
    for (int page = 1; page <= kPageCount; ++page) {
        if (CSkinEditPage* existing = Page(page))
            existing->SetHelp(m_helpOn);
    }
}

void CSkinEditDialog::ShowAbout() {
    ::ShowAbout(m_prompts);
}
