/*
 * Builds a column of form fields from a page's table of rows and keeps them in step with the
 * skin's data. Input arrives in OnCommand, which writes the value into the skin and then reports
 * one change through NotifyFieldChanged to the window around the container. Loading runs the other
 * way, from skin to controls, under m_loading, which makes OnCommand return at once so that
 * nothing shown is written back. Rows below the visible part may be built later, so code that
 * looks up a control or number binding can first trigger BuildWaitingRows. Tab order, assistive
 * names and drops are connected once the rows are complete.
 */
#include "skin_param_dialog.h"

#include "bgr_colour.h"
#include "child_controls.h"
#include "colour_picker.h"
#include "colour_swatch.h"
#include "dialog_units.h"
#include "first_paint.h"
#include "help_tooltip.h"
#include "page_dialog.h"
#include "prompts.h"
#include "skin_data.h"
#include "up_down_control.h"
#include "window_styles.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

namespace {

// Milliseconds between the ticks that copy the picked colour to the swatch. It sets only how
// smoothly the swatch follows, since EndScreenPick writes the last colour seen whatever the timer
// has shown.
constexpr int kPickPeriodMs = 100;

// The next column built leaves the rows below its visible part for after the first frame.
bool g_rowsWaitForFirstFrame = false;

// The text shown on a number field whose input is refused. For a range of 0 to 100 with 20 stored
// it names 0, 100 and 20, so the designer sees which value the skin still has.
QString RangeProblem(const IntRange& range, int stored) {
    return QStringLiteral("请输入%1～%2之间的整数；皮肤中仍是%3。")
        .arg(range.minimum)
        .arg(range.maximum)
        .arg(stored);
}

// The folder the last picture was chosen from, kept in the editor's settings across runs.
const QString kPictureFolderKey = QStringLiteral("recent/pictureFolder");

// The dialog starts at the field's own file where its text names one, else in the folder the
// last picture was chosen from.
FileDialogRequest PictureDialogRequest(const QString& fieldText) {
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Open;
    request.filterText = QStringLiteral("PNG文件(*.PNG)");
    request.patterns = {QStringLiteral("*.png")};
    const QFileInfo file(fieldText);
    // A text that IsSkinPictureName accepts is not taken for a path, even if a file of that name
    // exists. An empty field also falls through to the remembered folder, which is an empty string
    // until a first picture has been chosen.
    request.initialPath = !IsSkinPictureName(fieldText) && file.isFile()
                              ? file.absoluteFilePath()
                              : QSettings().value(kPictureFolderKey).toString();
    return request;
}

} // namespace

// helpOn and prompts are kept as a pointer and a reference and used long after construction, so
// both must outlive the dialog. helpOn may be null, which leaves the help texts off.
CSkinParamDialog::CSkinParamDialog(int pageId, const int* helpOn, Prompts& prompts)
    : m_pageId(pageId), m_helpOn(helpOn), m_prompts(prompts),
      m_pictureDrops([this](int fieldId, const QString& path) { LoadPictureFile(fieldId, path); }),
      m_pictureWatch([this](int fieldId) { ReloadPictureFile(fieldId); }),
      m_vertical(UsesVerticalColumn(pageId)) {
    // A page without a table keeps an empty one and builds no rows. m_enablingRows and
    // m_waitingRows hold pointers to this table's rows, so it must not be replaced once
    // BuildSections has run.
    if (const FieldTable* table = FieldTableOf(pageId))
        m_table = *table;
}

// A pick still running ends with the dialog, without a report.
CSkinParamDialog::~CSkinParamDialog() = default;

// One template serves every instance. Its size lasts only until OnInitDialog applies a placement
// that is not empty.
const DialogTemplate& CSkinParamDialog::Template() const {
    static const DialogTemplate params{
        170, 240, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | DS_SETFONT, WS_EX_COMPOSITED, {}};
    return params;
}

QBrush CSkinParamDialog::DialogBackground() const {
    return palette().button();
}

// The members are set before Create because OnInitDialog reads the placement, the container and
// the skin while it builds the rows. A null container gives 0 and no window.
int CSkinParamDialog::CreateChild(QWidget* container, const RectLTRB& placement, CSkinData* skin) {
    m_container = container;
    m_placement = placement;
    m_skin = skin;
    return container && Create(container) ? 1 : 0;
}

void CSkinParamDialog::SetSkin(CSkinData* skin) {
    m_skin = skin;
    {
        // The scope closes before the notification below, so whatever the page does in answer to
        // it runs with write-backs switched on again.
        const LoadingScope loading(m_loading);
        LoadValues();
    }
    // The page lays the new values out and repaints; nothing changed.
    if (m_container && m_container->parentWidget())
        SendNotify(m_container->parentWidget(), m_pageId, 0);
}

bool CSkinParamDialog::OnInitDialog() {
    if (!m_placement.IsEmpty())
        setGeometry(m_placement.ToRect());
    // The fields are built showing the skin's values; building them changes none.
    const LoadingScope loading(m_loading);
    BuildSections();
    ShowBuiltRowStates();
    // What only input needs (Tab, assistive tools, drops) comes with the rest of the column.
    if (!HasWaitingRows()) {
        ConnectRowInput();
    } else {
        // A column that is itself the top-level window has no surrounding window whose first paint
        // it could wait for, so its remaining rows are built at once.
        QWidget* shown = window() != this ? window() : nullptr;
        if (shown)
            // Two turns: what waits for the first frame with one turn (the start-up
            // benchmark's end) comes first.
            RunAfterFirstPaint(
                *shown,
                [dialog = QPointer<CSkinParamDialog>(this)] {
                    // The call comes from a later turn of the event loop, when the dialog may
                    // already be deleted; the QPointer is then null.
                    if (dialog)
                        dialog->BuildWaitingRows();
                },
                2);
        else
            BuildWaitingRows();
    }
    return true;
}

// Gives freshly built rows their starting look. Rows that depend on a picture field start
// disabled, and ApplyEnabling turns them on once that field has text. It runs again after the
// waiting rows are built, so values have to be loaded after it, not before.
void CSkinParamDialog::ShowBuiltRowStates() {
    if (m_helpOn && *m_helpOn)
        SetHelpTexts(1);
    for (const FieldRow* picture : m_enablingRows)
        EnableRowsOf(*picture, false);
}

// Needs the complete set of controls: tab order and drop targets are worked out from the children
// that exist and from their geometry. A column with waiting rows therefore gets here only from
// BuildWaitingRows.
void CSkinParamDialog::ConnectRowInput() {
    OrderTabsByPlace();
    NameFieldsForAssistiveTools();
    BindPictureDrops();
}

void CSkinParamDialog::OrderTabsByPlace() {
    // Tab follows the rows as they read, top to bottom and left to right, whatever order a
    // section created its fields in.
    std::vector<QWidget*> fields;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->focusPolicy() & Qt::TabFocus)
            fields.push_back(child);
    }
    std::stable_sort(fields.begin(), fields.end(), [](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->geometry().topLeft(), pb = b->geometry().topLeft();
        // Fields of one row sit within a few pixels of each other.
        if (std::abs(pa.y() - pb.y()) > 4)
            return pa.y() < pb.y();
        return pa.x() < pb.x();
    });
    // The order is chained pair by pair, each field after the one before it. With no field or just
    // one the loop does nothing.
    for (std::size_t i = 1; i < fields.size(); ++i)
        setTabOrder(fields[i - 1], fields[i]);
}

// m_titles and m_sections are parallel lists filled together by AddSection, so one index serves
// both. Titles without help are plain labels and stand in neither list.
void CSkinParamDialog::SetHelpTexts(int on) {
    for (std::size_t i = 0; i < m_titles.size(); ++i) {
        if (on)
            m_titles[i]->SetHelpText(QString::fromUtf16(m_sections[i].helpHeading),
                                     QString::fromUtf16(m_sections[i].helpText));
        else
            m_titles[i]->ClearHelpText();
    }
}

// Inside a command this only leaves a flag, and the outermost OnCommand reports once under the
// control the designer used. Elsewhere m_lastChange is filled before the notification goes out, so
// that its receiver can read what changed.
void CSkinParamDialog::NotifyFieldChanged(int fieldId, bool typing) {
    if (m_commandDepth > 0) {
        m_changedInCommand = true; // reported when the command ends
        return;
    }
    // Changes made during a drag share its group number, which ties them together as one step, and
    // they are never marked as typing. A drag without a name takes the name of the field.
    if (m_dragGroup != 0)
        m_lastChange = {fieldId, m_dragName.isEmpty() ? FieldName(fieldId) : m_dragName, false,
                        m_dragGroup};
    else
        m_lastChange = {fieldId, FieldName(fieldId), typing};
    NotifyModified();
}

const CSkinParamDialog::NumberBinding* CSkinParamDialog::NumberBindingOf(int editId) const {
    auto binding = m_numbers.find(editId);
    if (binding == m_numbers.end() && HasWaitingRows()) {
        // A drag may reach a field of the first column before its row is built.
        const_cast<CSkinParamDialog*>(this)->BuildWaitingRows();
        // Looked up again because building the waiting rows may just have added the binding. A
        // null result then means that the column has no such number field.
        binding = m_numbers.find(editId);
    }
    return binding == m_numbers.end() ? nullptr : &binding->second;
}

// Gives 0 for an unknown field or without a skin, which a caller cannot tell from a stored 0.
int CSkinParamDialog::NumberFieldValue(int editId) const {
    const NumberBinding* binding = NumberBindingOf(editId);
    return !binding || !m_skin ? 0 : ReadIntField(m_skin->params, binding->field);
}

// Sets several fields as one change: each value is written and shown, and a single notification at
// the end names the first field that really changed. If none did, nothing is reported.
void CSkinParamDialog::SetNumberFieldValues(const std::vector<std::pair<int, int>>& values) {
    if (!m_skin)
        return;
    int firstChanged = -1;
    for (const auto& [editId, wanted] : values) {
        const NumberBinding* binding = NumberBindingOf(editId);
        if (!binding)
            continue;
        // Clamping comes before the comparison, so pushing against the end of a range is no
        // change. With a range of 0 to 100 and 100 stored, a wanted 250 becomes 100 and is
        // skipped.
        const int value = NumberRange(editId).Clamp(wanted);
        if (value == ReadIntField(m_skin->params, binding->field))
            continue;
        // The skin is written first because LoadNumberField takes the value it shows from there.
        WriteIntField(m_skin->params, binding->field, value);
        LoadNumberField(editId); // shows it, without a write-back of its own
        if (firstChanged < 0)
            firstChanged = editId;
    }
    if (firstChanged >= 0)
        NotifyFieldChanged(firstChanged, false);
}

void CSkinParamDialog::BeginDrag(const QString& name) {
    // Unique across the pages: a drag on one page never joins one on another.
    static int lastGroup = 0;
    // Counting up before use makes the first group 1, which keeps 0 free to mean that no drag is
    // under way.
    m_dragGroup = ++lastGroup;
    m_dragName = name;
}

void CSkinParamDialog::EndDrag() {
    m_dragGroup = 0;
    m_dragName.clear();
}

// A spin control may be set up with its ends reversed, so they are put in order here: one running
// from 10 to 0 gives 0 to 10. An unknown field gives 0 to 0, a range in which every value clamps
// to 0.
IntRange CSkinParamDialog::NumberRange(int editId) const {
    const NumberBinding* binding = NumberBindingOf(editId);
    if (!binding)
        return {0, 0};
    const UpDownControl& spin = *binding->spin;
    return {std::min(spin.Minimum(), spin.Maximum()), std::max(spin.Minimum(), spin.Maximum())};
}

// Sends code 1 for a change, where SetSkin sends 0 for values that were only loaded.
void CSkinParamDialog::NotifyModified() {
    // The page is the window around the container that holds this dialog.
    if (m_container && m_container->parentWidget())
        SendNotify(m_container->parentWidget(), m_pageId, 1);
}

// Only the text of the field is set here. The picture itself is read when that text change comes
// back through OnCommand to OnPictureChanged, the same way as for a typed path.
void CSkinParamDialog::BrowsePicture(int fieldId) {
    const auto binding = m_pictures.find(fieldId);
    if (binding == m_pictures.end())
        return;
    const std::optional<QString> path =
        m_prompts.ChooseFile(PictureDialogRequest(ControlText(binding->second.field)));
    if (!path)
        return;
    // Stored only after a file was chosen, so cancelling the dialog keeps the folder remembered
    // before.
    QSettings().setValue(kPictureFolderKey, QFileInfo(*path).absolutePath());
    SetControlText(binding->second.field, *path);
}

// When the field already shows this path, setting the text again would bring no change to react
// to, so the rule is run directly. That call lies outside any command of its own, and
// OnPictureChanged then reports the change itself.
void CSkinParamDialog::LoadPictureFile(int fieldId, const QString& path) {
    const auto binding = m_pictures.find(fieldId);
    if (binding == m_pictures.end() || !m_skin)
        return;
    if (ControlText(binding->second.field) == path)
        OnPictureChanged(fieldId, binding->second); // the same file again: read it again
    else
        SetControlText(binding->second.field, path);
}

void CSkinParamDialog::OnCommand(int notifyCode, int id, QWidget* control) {
    // Controls set from the skin run no write-back.
    if (!m_skin || m_loading)
        return;
    // What a write-back sets in other controls runs inside it; the designer's field is the one
    // reported, once, and only when something changed.
    const SkinParams before = m_skin->params;
    // Setting another control's text during a write-back comes back into this method. The counter
    // tells the outermost call from the nested ones, and only the outermost clears the flag and
    // reports.
    if (m_commandDepth++ == 0)
        m_changedInCommand = false;
    // Controls bound to a value are tried first, and those not handled there go by their kind.
    // OnFieldCommand follows both, so it sees the skin already written, and what it changes still
    // belongs to this command.
    if (!WriteBoundValue(notifyCode, id, control))
        WriteFieldKind(notifyCode, id);
    OnFieldCommand(notifyCode, id, control);
    if (--m_commandDepth > 0)
        return;
    // The byte comparison finds a write to the parameters that nobody announced, while the flag
    // covers changes announced through NotifyFieldChanged. A command that did neither, such as a
    // cancelled colour choice, reports nothing.
    if (m_changedInCommand || std::memcmp(&before, &m_skin->params, sizeof before) != 0)
        NotifyFieldChanged(id, notifyCode == EN_CHANGE);
}

void CSkinParamDialog::WriteFieldKind(int notifyCode, int id) {
    if (notifyCode == EN_CHANGE) {
        if (auto number = m_numbers.find(id); number != m_numbers.end())
            OnNumberChanged(id, number->second);
        else if (auto picture = m_pictures.find(id); picture != m_pictures.end())
            OnPictureChanged(id, picture->second);
    } else if (notifyCode == BN_CLICKED) {
        // Buttons have no binding of their own. The table row that names the button as its partner
        // or chooser leads to the main field, and -1 means that the button does not play that
        // part.
        if (const int picture = MainOfPartner(id, FieldKind::Picture); picture >= 0)
            BrowsePicture(picture);
        else if (MainOfPartner(id, FieldKind::Colour) >= 0)
            StartScreenPick(id);
        else if (const int swatch = SwatchOfChooser(id); swatch >= 0)
            ChooseSwatchColour(swatch);
    }
}

// The colour passed in is where the chooser starts. It is overwritten only on a choice, so after a
// cancel the caller still has its old value.
bool CSkinParamDialog::PickColour(uint32_t& colour) {
    const std::optional<uint32_t> chosen = m_prompts.ChooseColor(colour);
    if (!chosen)
        return false;
    colour = *chosen;
    return true;
}

void CSkinParamDialog::ChooseSwatchColour(int swatchId) {
    const ColourBinding& binding = m_colours.at(swatchId);
    uint32_t colour = ReadColourField(m_skin->params, binding.field);
    // Compares with what the skin holds after the dialog has closed. Confirming the colour already
    // stored writes nothing and makes no step.
    if (!PickColour(colour) || colour == ReadColourField(m_skin->params, binding.field))
        return;
    WriteColourField(m_skin->params, binding.field, colour);
    RepaintSwatch(swatchId);
    NotifyFieldChanged(swatchId, false);
}

// Starts a pick and returns at once; OnTimer shows its progress and EndScreenPick closes it. A
// second start is refused while m_picker is set, because the target, the picked colour and the
// earlier colour are kept once for the whole column.
void CSkinParamDialog::StartScreenPick(int pickButtonId) {
    const int swatchId = MainOfPartner(pickButtonId, FieldKind::Colour);
    if (swatchId < 0 || !m_colours.count(swatchId) || !m_skin || m_picker)
        return;
    // Until the pointer first moves, the swatch keeps showing the colour it has.
    m_pickedColour = ReadColourField(m_skin->params, m_colours.at(swatchId).field);
    // The picker gets the address of m_pickedColour and reports through it, so the member must
    // already hold the starting colour and must stay in place while the picker lives.
    auto picker = std::make_unique<CPickerWindow>(&m_pickedColour);
    const bool started = m_pickScreen ? picker->Create(this, *m_pickScreen) : picker->Create(this);
    if (!started) {
        m_prompts.ShowMessage({QStringLiteral("提示"), CPickerWindow::UnavailableReason(),
                               MessageButtons::Ok, MessageIcon::Warning, MessageOwner::MainWindow});
        return;
    }
    // The pick's state is recorded only after the picker has started. After a failure no target is
    // set and no timer runs, so a later attempt begins afresh.
    m_picker = std::move(picker);
    m_pickTarget = swatchId;
    m_colourBeforePick = m_pickedColour;
    // The swatch's identifier doubles as the timer's, which is how OnTimer knows both that the
    // tick is its own and which colour to write.
    SetTimer(m_pickTarget, kPickPeriodMs);
}

// Writes into the skin without a notification, so during a pick the skin holds passing colours
// that the page has not been told about.
void CSkinParamDialog::OnTimer(int id) {
    if (id != m_pickTarget || !m_skin)
        return;
    // The swatch follows the pointer; the drawing waits for the end of the pick.
    WriteColourField(m_skin->params, m_colours.at(id).field, m_pickedColour);
    RepaintSwatch(id);
}

intptr_t CSkinParamDialog::OnUserMessage(int message, intptr_t wParam, intptr_t) {
    // Without a running pick the message is ignored, so one that arrives after OnDestroy has
    // dropped the picker finds nothing to end.
    if (message == kPickEndedMessage && m_picker)
        EndScreenPick(wParam == kPickEndedByEscape);
    return 0;
}

void CSkinParamDialog::EndScreenPick(bool cancelled) {
    // The target is copied before it is reset, because the write, the repaint and the report below
    // still need it. The timer stops before the picker goes, so no further tick writes a colour.
    const int swatchId = m_pickTarget;
    KillTimer(swatchId);
    m_pickTarget = -1;
    m_picker.reset();
    if (m_skin) {
        // A click keeps the last colour seen, even one the timer has not shown yet.
        WriteColourField(m_skin->params, m_colours.at(swatchId).field,
                         cancelled ? m_colourBeforePick : m_pickedColour);
        RepaintSwatch(swatchId);
    }
    // Sent after a click and after Escape alike. After Escape the skin has the colour from before
    // the pick again.
    NotifyFieldChanged(swatchId, false);
}

void CSkinParamDialog::OnDestroy() {
    if (m_picker) {
        KillTimer(m_pickTarget);
        m_pickTarget = -1;
        m_picker.reset();
    }
    // The skin may go before this object does.
    for (const auto& [fieldId, binding] : m_pictures)
        m_pictureWatch.Forget(fieldId);
}

// The colour is read from the skin at each paint and not kept with the swatch, so showing a new
// one takes a write to the skin followed by a repaint.
void CSkinParamDialog::OnDrawItem(int id, QWidget*, QPainter& painter, const QRect& rect) {
    const auto binding = m_colours.find(id);
    if (binding == m_colours.end() || !m_skin)
        return;
    PaintColourSwatch(painter, rect, m_skin->params, binding->second.field);
}

void CSkinParamDialog::RepaintSwatch(int swatchId) {
    const auto binding = m_colours.find(swatchId);
    if (binding == m_colours.end())
        return;
    binding->second.swatch->repaint();
    // The number and suffix swatches of the window may show its candidate colour.
    const ColourField changed = binding->second.field;
    if (changed.packedIndex != CandColorIndex)
        return;
    for (const auto& [id, other] : m_colours) {
        const bool follows = other.field.packedIndex == NumberColorIndex ||
                             other.field.packedIndex == SuffixColorIndex;
        // Only swatches with the same offset as the changed field follow it; a number or suffix
        // colour at another offset belongs to a different set and keeps its look.
        if (follows && other.field.offset == changed.offset)
            other.swatch->repaint();
    }
}

void CSkinParamDialog::AddColourField(ColourField field, int x, int y, int swatchWidth,
                                      int swatchId, int pickX, int chooseX, int buttonY, int pickId,
                                      int chooseId) {
    QWidget* swatch = AddControl(kStaticClass, QString(), SS_OWNERDRAW | SS_SUNKEN, x, y,
                                 swatchWidth, 10, swatchId);
    AddControl(kButtonClass, QStringLiteral("取色"), BS_FLAT, pickX, buttonY, 18, 11, pickId);
    AddControl(kButtonClass, QStringLiteral("选色"), BS_FLAT, chooseX, buttonY, 18, 11, chooseId);
    // From here on OnDrawItem can paint the swatch; until the binding exists it draws nothing. The
    // widget is a child of the dialog, so the binding only points to it.
    m_colours[swatchId] = {field, swatch};
}

// Runs on each change of the text. With a range of 0 to 100 and 20 stored, typing 250 marks the
// field and leaves 20 in the skin; deleting the last digit makes it 25, which clears the mark and
// is written.
void CSkinParamDialog::OnNumberChanged(int editId, const NumberBinding& binding) {
    // Text that is not a number in the range leaves the position, and so the stored value;
    // the field says so until it shows a stored value again.
    bool valid = false;
    const int value = binding.spin->GetPos(&valid);
    const int stored = ReadIntField(m_skin->params, binding.field);
    QWidget* edit = CDialog::GetDlgItem(editId);
    MarkField(edit, valid ? QString() : RangeProblem(NumberRange(editId), stored));
    if (!valid || value == stored)
        return;
    WriteIntField(m_skin->params, binding.field, value);
    NotifyFieldChanged(editId, true);
}

// Runs when editing ends, by Enter or by leaving the field. Text that was refused gives way to the
// stored value: after 250 in a field of 0 to 100 with 20 stored, it shows 20 again and
// LoadNumberField removes the mark.
void CSkinParamDialog::OnNumberEditFinished(int editId) {
    const auto binding = m_numbers.find(editId);
    if (binding == m_numbers.end() || !m_skin)
        return;
    // Also a stored value in another form ("1.00" after a Backspace in "1.000") shows as the
    // field writes it ("100").
    const int stored = ReadIntField(m_skin->params, binding->second.field);
    if (ControlText(CDialog::GetDlgItem(editId)) != binding->second.spin->FormatValue(stored))
        LoadNumberField(editId);
}

void CSkinParamDialog::OnPictureChanged(int fieldId, const PictureBinding& binding) {
    const QString text = ControlText(binding.field).left(kFieldTextLimit);
    ApplyEnabling(fieldId, text);
    // Applying the text may replace the picture behind this pointer. Its image key is therefore
    // taken now, and afterwards the pointer is only compared with null.
    const Picture* before = m_skin->GetPicture(binding.slot);
    const qint64 imageBefore = before ? before->Image().cacheKey() : 0;
    QString why;
    const PictureTextResult result = ApplyPictureText(*m_skin, binding.slot, text, &why);
    ShowPictureProblem(binding.field, result, why);
    const Picture* after = m_skin->GetPicture(binding.slot);
    // Three things count as a change: a picture appearing or vanishing, a different image, and any
    // successful load. The last makes reading the same file again a change too.
    const bool changed = (before != nullptr) != (after != nullptr) ||
                         (after && after->Image().cacheKey() != imageBefore) ||
                         result == PictureTextResult::Loaded;
    if (result == PictureTextResult::Loaded) {
        // Only a path that was just loaded is watched; any other result ends the watch. The image
        // key kept below lets LoadPictureField tell later whether the skin still holds the picture
        // from this file.
        m_pictureWatch.Watch(fieldId, text);
        m_pictures.at(fieldId).fileImage = m_skin->GetPicture(binding.slot)->Image().cacheKey();
    } else {
        m_pictureWatch.Forget(fieldId);
    }
    if (changed)
        NotifyFieldChanged(fieldId, false);
}

void CSkinParamDialog::ReloadPictureFile(int fieldId) {
    const auto binding = m_pictures.find(fieldId);
    const QString path = m_pictureWatch.WatchedPath(fieldId);
    if (binding == m_pictures.end() || !m_skin || path.isEmpty())
        return;
    // The file is decoded into a picture of its own first, so a failure leaves the skin untouched.
    PicturePtr picture = Picture::DecodeFile(path);
    if (!picture || !picture->HasPixels()) {
        // Half-written or broken: the skin keeps the picture it has until the next good save.
        MarkPictureField(
            binding->second.field,
            QStringLiteral("该文件不是可读取的图片，皮肤中仍是上次读取的图片。") +
                (picture ? QStringLiteral("\n原因：") + picture->Problem() : QString()));
        return;
    }
    // The mark goes before the pixels are compared, so a broken file restored to its old content
    // loses its warning without making a step.
    MarkPictureField(binding->second.field, QString());
    const Picture* old = m_skin->GetPicture(binding->second.slot);
    if (old && old->Image() == picture->Image())
        return; // touched, not changed: no step
    // The key is taken before the picture is moved into the skin, since the pointer is null
    // afterwards. On the early return above, the old picture stays and its old key still fits.
    binding->second.fileImage = picture->Image().cacheKey();
    m_skin->PutPicture(binding->second.slot, std::move(picture));
    NotifyFieldChanged(fieldId, false);
}

void CSkinParamDialog::ShowPictureProblem(QWidget* field, PictureTextResult result,
                                          const QString& why) {
    // The rule runs on every keystroke, so a path that names no picture is shown in the field
    // itself rather than asked about.
    const int fieldId = ControlId(field);
    const auto binding = m_pictures.find(fieldId);
    // Asks what the slot holds now, so this must run after the text has been applied. It lets the
    // message take account of whether a picture is still there.
    const bool holds = binding != m_pictures.end() && m_skin->HasPicture(binding->second.slot);
    MarkPictureField(field, PictureTextProblem(result, holds, why));
}

void CSkinParamDialog::MarkPictureField(QWidget* field, const QString& problem) {
    MarkField(field, problem);
}

void CSkinParamDialog::MarkField(QWidget* field, const QString& problem) {
    // The tool tip doubles as the record of the current mark, so an unchanged problem costs no
    // palette work on each keystroke. Any other tool tip set on such a field would be lost here.
    if (!field || field->toolTip() == problem)
        return;
    // A disabled field keeps its grey text.
    QPalette palette = field->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text,
                         problem.isEmpty()
                             ? QApplication::palette(field).color(group, QPalette::Text)
                             : QColor(Qt::red));
    }
    field->setPalette(palette);
    field->setToolTip(problem);
}

// Labels, group boxes, check boxes and radio buttons get the dialog's own background so that they
// blend into it. Other kinds return nothing and keep their own colours.
std::optional<ControlColors> CSkinParamDialog::OnCtlColor(QWidget* control) {
    switch (ControlKindOf(control)) {
    case ControlKind::Static:
    case ControlKind::GroupBox:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        break;
    default:
        return std::nullopt;
    }
    const QColor text = ControlId(control) == IDC_TITLE
                            ? QColor::fromRgb(kTitleColor)
                            : QApplication::palette(control).color(QPalette::WindowText);
    return ControlColors{text, palette().button()};
}

QWidget* CSkinParamDialog::AddControl(const char* className, const QString& text, uint32_t style,
                                      int x, int y, int width, int height, int id) {
    return CreateChildControl(className, text, style | WS_CLIPSIBLINGS, QRect(x, y, width, height),
                              id, this);
}

QWidget* CSkinParamDialog::AddLabel(const QString& text, int x, int y, int width, int height,
                                    int id) {
    return AddControl(kStaticClass, text, SS_CENTERIMAGE, x, y, width, height, id);
}

UpDownControl* CSkinParamDialog::AddSpinEdit(int x, int y, int width, int height, int editId,
                                             int spinId, int value, int minimum, int maximum) {
    // The edit has to be created directly before the spin control: UDS_AUTOBUDDY takes the
    // preceding control as its buddy, and UDS_ALIGNRIGHT then places the spin at its right edge,
    // which is why its own size is given as 0.
    AddControl(kEditClass, QString(), WS_BORDER | WS_TABSTOP | ES_NUMBER, x, y, width, height,
               editId);
    auto* spin = static_cast<UpDownControl*>(
        AddControl(kUpDownClass, QString(),
                   UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_HOTTRACK,
                   0, 0, 0, 0, spinId));
    // The range goes in before the position, so the value is judged by this field's limits and not
    // by those the control started with.
    spin->SetRange(minimum, maximum);
    spin->SetPos(value);
    return spin;
}

void CSkinParamDialog::AddNumberField(IntField field, int x, int y, int width, int height,
                                      int editId, int spinId, int minimum, int maximum) {
    const int value = m_skin ? ReadIntField(m_skin->params, field) : 0;
    UpDownControl* spin = AddSpinEdit(x, y, width, height, editId, spinId, value, minimum, maximum);
    // The limits are not stored in the binding. NumberRange reads them from the spin control, so
    // changing the range there changes what is accepted everywhere.
    m_numbers[editId] = {field, spin};
    if (auto* edit = qobject_cast<QLineEdit*>(CDialog::GetDlgItem(editId)))
        connect(edit, &QLineEdit::editingFinished, this,
                [this, editId] { OnNumberEditFinished(editId); });
}

void CSkinParamDialog::AddPictureField(SkinPicture slot, int x, int y, int width, int height,
                                       int fieldId, int browseX, int browseY, int browseId,
                                       bool defaultButton) {
    QWidget* field =
        AddControl(kEditClass, QString(), WS_BORDER | ES_AUTOHSCROLL, x, y, width, height, fieldId);
    AddControl(kButtonClass, QStringLiteral("..."),
               BS_FLAT | (defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), browseX, browseY, 12,
               11, browseId);
    m_pictures[fieldId] = {slot, field};
    // The first picture field built is the one that AcceptPictureDrops fills; -1 stands for none
    // yet.
    if (m_firstPictureField < 0)
        m_firstPictureField = fieldId;
}

// Leads from a browse, spin or pick button to the row's main field. In a picture row with field 10
// and button 11, asking for 11 gives 10, while asking for 10 itself, or for 11 as another kind,
// gives -1.
int CSkinParamDialog::MainOfPartner(int id, FieldKind kind) const {
    const FieldRow* row = RowOf(id);
    return row && row->kind == kind && row->partnerId == id ? row->id : -1;
}

int CSkinParamDialog::SwatchOfChooser(int id) const {
    const FieldRow* row = RowOf(id);
    return row && row->kind == FieldKind::Colour && row->chooseId == id ? row->id : -1;
}

void CSkinParamDialog::BindPictureDrops() {
    // The browse button and the label of a row come from the page's tables; the label is the
    // static that ends where the edit begins, on the edit's line.
    constexpr int kLabelGap = 4; // logical pixels
    for (const auto& [fieldId, binding] : m_pictures) {
        QWidget* field = binding.field;
        m_pictureDrops.Add(field, fieldId, field);
        if (const FieldRow* row = RowOf(fieldId))
            m_pictureDrops.Add(CDialog::GetDlgItem(row->partnerId), fieldId, field);
        const QRect edit = field->geometry();
        for (QObject* child : children()) {
            auto* label = qobject_cast<QWidget*>(child);
            if (!label || ControlKindOf(label) != ControlKind::Static)
                continue;
            const QRect box = label->geometry();
            // QRect::right() is the last pixel inside, hence the 1. A label at 10 that is 50 wide
            // has right() 59 and ends at 60, so an edit at 62 leaves a gap of 2 and matches. An
            // overlapping label gives a negative gap and is left out.
            const int gap = edit.left() - (box.right() + 1);
            if (gap >= 0 && gap <= kLabelGap && edit.top() <= box.center().y() &&
                box.center().y() <= edit.bottom())
                m_pictureDrops.Add(label, fieldId, field);
        }
    }
}

// Lets a widget outside the rows take a dropped picture on behalf of the first picture field.
// Without such a field the widget accepts nothing.
void CSkinParamDialog::AcceptPictureDrops(QWidget* widget) {
    if (m_firstPictureField >= 0)
        m_pictureDrops.Add(widget, m_firstPictureField, m_pictures.at(m_firstPictureField).field);
}

QPoint CSkinParamDialog::AddSection(const SectionTitle& section) {
    auto title = std::make_unique<CQirStatic>();
    title->Create(this, kSectionX, section.y, section.width, 8, QString::fromUtf16(section.title),
                  IDC_TITLE);
    m_titles.push_back(std::move(title));
    m_sections.push_back(section);
    return {kSectionX, section.y};
}

void CSkinParamDialog::LoadNumberField(int editId) {
    auto binding = m_numbers.find(editId);
    if (binding == m_numbers.end() || !m_skin)
        return;
    // Without this scope, showing a stored value outside the range would come back as input and
    // overwrite it. With 300 stored and a range of 0 to 255 the field shows 255 and is marked,
    // while the skin keeps 300.
    const LoadingScope loading(m_loading);
    const int stored = ReadIntField(m_skin->params, binding->second.field);
    binding->second.spin->SetPos(stored);
    // The editor brings a file's values into the ranges when it opens it; a value still outside
    // is shown at the nearest end, marked, and stays as it is until the designer changes it.
    const IntRange range = NumberRange(editId);
    QWidget* edit = CDialog::GetDlgItem(editId);
    MarkField(edit, range.Holds(stored) ? QString() : RangeProblem(range, stored));
}

void CSkinParamDialog::LoadPictureField(int fieldId) {
    auto binding = m_pictures.find(fieldId);
    if (binding == m_pictures.end() || !m_skin)
        return;
    const SkinPicture slot = binding->second.slot;
    // While the skin holds the picture last read from the watched file (an undo of another
    // field's step reloads every field), the field keeps showing the file, and watching it.
    const Picture* picture = m_skin->GetPicture(slot);
    // If an undo puts back the picture from before the file was loaded, the keys differ and the
    // field goes on to show the stored picture's name and drop the watch. An undo that leaves this
    // picture alone ends here with the path intact.
    if (picture && !m_pictureWatch.WatchedPath(fieldId).isEmpty() &&
        picture->Image().cacheKey() == binding->second.fileImage)
        return;
    m_pictureWatch.Forget(fieldId);
    const LoadingScope loading(m_loading);
    const QString text = picture ? PictureDisplayName(slot) : QString();
    SetControlText(binding->second.field, text);
    // A name longer than the field shows from its start ("IMS:\\…"), as it reads.
    if (auto* edit = qobject_cast<QLineEdit*>(binding->second.field))
        edit->setCursorPosition(0);
    // A stored picture that did not decode is shown as a missing file is; saving keeps it.
    MarkPictureField(binding->second.field,
                     picture && !picture->HasPixels()
                         ? QStringLiteral("皮肤中的这张图片无法解码（%1），保存时原样保留。")
                               .arg(picture->Problem())
                         : QString());
    // What the field enables follows its text, as it does when the designer types.
    ApplyEnabling(fieldId, text);
}

// Any text enables the dependent rows, even a path that names no readable picture. Fields whose
// row enables nothing are not in the list and have no effect.
void CSkinParamDialog::ApplyEnabling(int pictureFieldId, const QString& text) {
    for (const FieldRow* picture : m_enablingRows)
        if (picture->id == pictureFieldId)
            EnableRowsOf(*picture, !text.isEmpty());
}

// Works in two ways: either just the listed controls, or everything in the column except titles
// and the picture's own row. That row must stay usable, or an emptied field could never be filled
// again.
void CSkinParamDialog::EnableRowsOf(const FieldRow& picture, bool enabled) {
    if (picture.enables == FieldEnables::ListedRows) {
        for (int id : picture.enabledIds)
            EnableControl(CDialog::GetDlgItem(id), enabled);
        return;
    }
    // Every control with an identifier is a row's (the section titles aside): one pass over the
    // children.
    for (QObject* child : children()) {
        auto* control = qobject_cast<QWidget*>(child);
        const int id = control ? ControlId(control) : -1;
        if (id >= 0 && id != IDC_TITLE && !picture.Holds(id))
            EnableControl(control, enabled);
    }
}

void CSkinParamDialog::EnableRowsFollowing(FieldFollows rule, bool enabled) {
    for (const FieldRow& row : m_table.rows) {
        if (row.follows != rule || !row.InWindow(m_vertical))
            continue;
        EnableControl(CDialog::GetDlgItem(row.id), enabled);
        // A number row consists of two controls, and the spin would still change the value if only
        // the edit were disabled. For other kinds only the main control is switched.
        if (row.kind == FieldKind::Number)
            EnableControl(CDialog::GetDlgItem(row.partnerId), enabled);
    }
}

void CSkinParamDialog::SetRowsWaitForFirstFrame(bool on) {
    g_rowsWaitForFirstFrame = on;
}

void CSkinParamDialog::BuildSections() {
    // The request holds for one column: exchange clears it even when there is no container. The
    // container is required for waiting because BelowVisibleColumn measures against its height.
    const bool wait = std::exchange(g_rowsWaitForFirstFrame, false) && m_container;
    for (std::size_t section = 0; section < m_table.sections.size(); ++section) {
        const FieldSection& title = m_table.sections[section];
        const QPoint origin(kSectionX, title.Y(m_vertical));
        // A null row stands for the section's title. Titles and rows are judged separately, so a
        // title near the bottom edge can be built now while its rows wait.
        if (wait && BelowVisibleColumn(origin.y()))
            m_waitingRows.push_back({int(section), nullptr, origin});
        else
            BuildSectionTitle(title);
        for (const FieldRow& row : m_table.rows) {
            if (row.section != int(section) || !row.InWindow(m_vertical))
                continue;
            if (wait && BelowVisibleColumn(origin.y() + row.y))
                m_waitingRows.push_back({int(section), &row, origin});
            else
                BuildRow(row, origin);
        }
    }
}

// Only the top edge counts: a row that starts inside the container is built even if it is cut off,
// and one that starts exactly at the bottom edge waits. Positions are in dialog units and the
// height in pixels, hence the conversion.
bool CSkinParamDialog::BelowVisibleColumn(int y) const {
    return DialogUnitsToPixels(this, QRect(0, y, 1, 1)).top() >= m_container->height();
}

void CSkinParamDialog::BuildWaitingRows() {
    if (m_waitingRows.empty())
        return;
    // The list is emptied before anything is built. Lookups made during the building then see no
    // waiting rows and do not enter this method again.
    const std::vector<WaitingRow> waiting = std::move(m_waitingRows);
    m_waitingRows.clear();
    {
        const LoadingScope loading(m_loading);
        for (const WaitingRow& item : waiting) {
            if (item.row)
                BuildRow(*item.row, item.origin);
            else
                BuildSectionTitle(m_table.sections[std::size_t(item.section)]);
        }
        // A Qt child created under a parent that is already visible stays hidden until it is
        // shown. Showing the titles built earlier once more changes nothing.
        for (const std::unique_ptr<CQirStatic>& title : m_titles)
            title->Window()->show();
        ShowBuiltRowStates();
        ConnectRowInput();
        // Comes after ShowBuiltRowStates, which disables the rows that depend on pictures; in the
        // reverse order it would undo what the loaded texts enable.
        if (m_skin)
            LoadValues();
    }
    // Runs after the loading scope has closed, so changes made by this work are written to the
    // skin. The list is taken out first, and work that calls AfterWaitingRows again runs at once.
    for (std::function<void()>& work : std::exchange(m_afterWaitingRows, {}))
        work();
}

void CSkinParamDialog::AfterWaitingRows(std::function<void()> work) {
    if (HasWaitingRows())
        m_afterWaitingRows.push_back(std::move(work));
    else
        work();
}

// A control that is merely waiting is never reported as missing: asking for it builds the rest of
// the column. Code here that must not set this off calls CDialog::GetDlgItem instead.
QWidget* CSkinParamDialog::GetDlgItem(int id) const {
    if (!m_waitingRows.empty() && !CDialog::GetDlgItem(id))
        const_cast<CSkinParamDialog*>(this)->BuildWaitingRows();
    return CDialog::GetDlgItem(id);
}

// Only a title with a help heading becomes an entry of m_titles that SetHelpTexts can reach. Both
// forms carry IDC_TITLE, which gives them their colour and keeps them out of the enabling pass.
QPoint CSkinParamDialog::BuildSectionTitle(const FieldSection& section) {
    const int y = section.Y(m_vertical);
    if (section.helpHeading)
        return AddSection(
            {section.title, y, section.titleWidth, section.helpHeading, section.Help(m_vertical)});
    AddLabel(QString::fromUtf16(section.title), kSectionX, y, section.titleWidth, 8, IDC_TITLE);
    return {kSectionX, y};
}

void CSkinParamDialog::BuildRow(const FieldRow& row, QPoint origin) {
    const int x = origin.x() + row.x, y = origin.y() + row.y;
    // One row can edit different data in the vertical and the horizontal window; the choice is
    // made here, once, when the row is built.
    const FieldTarget& target = row.Target(m_vertical);
    const QString text = QString::fromUtf16(row.text);
    switch (row.kind) {
    case FieldKind::Label:
        if (QWidget* label = AddLabel(text, x, y, row.width, 8, row.id); row.id == IDC_TITLE) {
            // Over a section's title in its colour: the pointer passes through to the title,
            // whose help would otherwise never show.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        break;
    case FieldKind::Number:
        AddNumberField(target.Int(), x, y, row.width, 10, row.id, row.partnerId, row.range.minimum,
                       row.range.maximum);
        break;
    case FieldKind::Picture:
        // The browse button stands 2 units right of the edit and 1 higher, being 11 high against
        // 10. A field at 40 that is 60 wide puts it at 102.
        AddPictureField(target.slot, x, y, row.width, 10, row.id, x + row.width + 2, y - 1,
                        row.partnerId, row.defaultButton);
        if (row.enables != FieldEnables::Nothing)
            m_enablingRows.push_back(&row);
        break;
    case FieldKind::Colour:
        // Both buttons are placed from the section's origin and not from the row's x, so they line
        // up in columns however far a row is indented.
        AddColourField(target.Colour(), x, y, row.width, row.id, origin.x() + kPickX,
                       origin.x() + kChooseX, y - 1, row.partnerId, row.chooseId);
        break;
    case FieldKind::Choice: {
        QWidget* combo = AddControl(kComboBoxClass, QString(), CBS_DROPDOWNLIST | CBS_AUTOHSCROLL,
                                    x, y, row.width, 60, row.id);
        // The second count is for the vertical window and the first for the horizontal one; each
        // takes that many entries from the start of the same list.
        for (int i = 0; i < row.choiceCount[m_vertical ? 1 : 0]; ++i)
            AddComboItem(combo, QString::fromUtf16(row.choices[i]));
        BindChoice(row.id, target.Int());
        break;
    }
    case FieldKind::Radio:
    case FieldKind::FlagRadio:
        // WS_GROUP opens a new set of radio buttons, and the following ones without it join that
        // set. The first row of a set must therefore have groupStart, or it would switch with the
        // set before it.
        AddControl(kButtonClass, text, BS_AUTORADIOBUTTON | (row.groupStart ? WS_GROUP : 0u), x, y,
                   row.width, 8, row.id);
        if (row.kind == FieldKind::Radio)
            BindRadio(row.id, target.Int(), row.value, row.fallback);
        else
            BindFlagRadio(row.id, target.flag, row.value != 0);
        break;
    case FieldKind::Flag:
        AddControl(kButtonClass, text, BS_AUTOCHECKBOX, x, y, row.width, 8, row.id);
        BindFlag(row.id, target.flag);
        break;
    case FieldKind::Decimal:
    case FieldKind::Text:
        AddControl(kEditClass, QString(), WS_BORDER | ES_AUTOHSCROLL, x, y, row.width, 10, row.id);
        if (row.kind == FieldKind::Decimal)
            BindDecimal(row.id, target.offset);
        else
            BindText(row.id, target.offset);
        break;
    case FieldKind::Font:
        AddControl(kButtonClass, QStringLiteral("..."), BS_FLAT, x, y, row.width, 11, row.id);
        BindFont(row.id, target.offset);
        break;
    }
}

// A negative section loads all of them. Rows that do not belong to the current orientation are
// skipped because they were never built.
void CSkinParamDialog::LoadRows(int section) {
    for (const FieldRow& row : m_table.rows) {
        if ((section >= 0 && row.section != section) || !row.InWindow(m_vertical))
            continue;
        switch (row.kind) {
        case FieldKind::Label:
            break;
        case FieldKind::Number:
            LoadNumberField(row.id);
            break;
        case FieldKind::Picture:
            LoadPictureField(row.id);
            break;
        case FieldKind::Colour:
            // A swatch stores no value, so repainting it is all the loading it needs.
            RepaintSwatch(row.id);
            break;
        default:
            LoadField(row.id);
            break;
        }
    }
}
