#pragma once

#include "dialog.h"
#include "dialog_units.h"
#include "field_rules.h"
#include "field_table.h"
#include "picture_drop.h"
#include "picture_watch.h"
#include "skin_picture.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CPickerWindow;
class CQirStatic;
class CSkinData;
class Prompts;
class UpDownControl;
struct InfoText;
struct LogFont;

// A section's title and the help its title shows while help is on.
struct SectionTitle {
    const char16_t* title;
    int y;     // dialog units from the top of the dialog
    int width; // of the title label, in dialog units
    const char16_t* helpHeading;
    const char16_t* helpText;
};

// The column of titled sections of a page, built from the page's field table (field_table.h):
// every row becomes its controls, bound to its member or picture slot, loaded, written back and
// enabled here. Every field writes into the skin at once through its rule (field_rules.h) and
// then reports the change to the page with NotifyModified. A derived dialog adds what only its
// page does (field_rules) in BuildSections, LoadValues and OnFieldCommand.
class CSkinParamDialog : public CDialog {
    Q_OBJECT
public:
    static constexpr int kSectionX = 7;             // dialog units
    static constexpr QRgb kTitleColor = 0xFF0066CC; // RGB(0, 102, 204)

    CSkinParamDialog(int pageId, const int* helpOn, Prompts& prompts);
    ~CSkinParamDialog() override;

    // Stores the placement (logical pixels of the container) and the skin, and creates the
    // dialog as a child of the container. 1 when created.
    int CreateChild(QWidget* container, const RectLTRB& placement, CSkinData* skin);
    // Takes another skin and shows its values without changing any of them; the page lays out
    // and repaints once.
    void SetSkin(CSkinData* skin);
    CSkinData* Skin() const { return m_skin; }
    int PageId() const { return m_pageId; }

    // Shows every value of the skin in the fields. Runs with IsLoading() true: the controls
    // are set without their write-back, so showing a skin changes none of its bytes. Loads the
    // rows in table order unless the page says otherwise.
    virtual void LoadValues() { LoadRows(); }
    bool IsLoading() const { return m_loading; }
    // On: every section title shows its help; off: none does.
    void SetHelpTexts(int on);
    // Reports a change of a skin value to the page: (page id, 1).
    void NotifyModified();
    // The same for a change made through the field `fieldId`; `typing` for a keystroke of a
    // text, which the history joins with the next keystroke of the same field.
    void NotifyFieldChanged(int fieldId, bool typing);

    // The field whose change was reported last, as the history names its step.
    struct FieldChange {
        int fieldId = -1;
        QString name;
        bool typing = false;
        int dragGroup = 0; // the drag it belongs to, 0 for none
    };
    const FieldChange& LastChange() const { return m_lastChange; }
    // What the designer reads beside a field: its section's title and its label (or, for a
    // button, its own text), as "背景设置：左不拉伸".
    QString FieldName(int fieldId) const;
    // What a screen reader says for a control: its section's title, its row's label, its own
    // label and a button's text, as "语言按钮设置 按钮位置 x". Every field, button and swatch
    // carries it as its accessible name from OnInitDialog on.
    QString AccessibleNameOf(const QWidget* field) const;
    // The range of a number field ({0, 0} for an identifier that is none).
    IntRange NumberRange(int editId) const;
    // The page's table, and the field row that holds a control of this dialog (nullptr for a
    // label or an identifier that is none).
    const FieldTable& Table() const { return m_table; }
    bool IsVerticalColumn() const { return m_vertical; }
    const FieldRow* RowOf(int controlId) const { return FindFieldRow(m_pageId, controlId); }
    // The value a number field stores in the record (0 for an identifier that is none).
    int NumberFieldValue(int editId) const;
    // Sets number fields as the designer would, each value brought into its field's range: the
    // fields show them, the record stores them and one change is reported, named after the first
    // field that changed. Nothing is reported when no value changes.
    void SetNumberFieldValues(const std::vector<std::pair<int, int>>& values);
    void SetNumberFieldValue(int editId, int value) { SetNumberFieldValues({{editId, value}}); }
    // A drag on the drawing: the changes reported from BeginDrag to EndDrag make one step of the
    // history, named `name` (or after the first field when empty).
    void BeginDrag(const QString& name = {});
    void EndDrag();

    // Runs the open dialog for a picture and writes the chosen path into the field, whose
    // rule then loads it. Cancel changes nothing.
    void BrowsePicture(int fieldId);
    // Writes a picture file's path into the field, whose rule then loads it (also when the
    // field shows that path already).
    void LoadPictureFile(int fieldId, const QString& path);
    // A PNG dropped on the widget (a page's drawing) goes to the first picture field; a dialog
    // without picture fields leaves the widget refusing drops.
    void AcceptPictureDrops(QWidget* widget);
    // The file a picture field was loaded from, watched for changes; empty when none.
    QString WatchedPictureFile(int fieldId) const { return m_pictureWatch.WatchedPath(fieldId); }

    // Colour fields. The colour dialog with the colour selected; true and the choice on OK.
    bool PickColour(uint32_t& colour);
    // The screen pick for the swatch of a "取色" button: the swatch follows the colour under the
    // pointer every 100 ms while the drawing keeps the old one; a click keeps the last colour,
    // Escape restores the one from before, and either way the change is reported once.
    void StartScreenPick(int pickButtonId);
    // The swatch whose colour is being picked, -1 when no pick runs.
    int PickTarget() const { return m_pickTarget; }
    const CPickerWindow* Picker() const { return m_picker.get(); }
    // What a pick reads: a capture of the primary screen, or the given picture of it (tests).
    void SetPickScreen(std::optional<QImage> screen) { m_pickScreen = std::move(screen); }

    // Placement, the sections with their help, and the disabling of the fields that depend on
    // the first picture.
    bool OnInitDialog() override;
    void OnCommand(int notifyCode, int id, QWidget* control) override;
    std::optional<ControlColors> OnCtlColor(QWidget* control) override;
    // Swatches show their field's colour, read from the record at paint time.
    void OnDrawItem(int id, QWidget* control, QPainter& painter, const QRect& rect) override;
    void OnTimer(int id) override;
    // The picker's end of a pick.
    intptr_t OnUserMessage(int message, intptr_t wParam, intptr_t lParam) override;
    void OnDestroy() override;

    // The editor's first frame shows only the rows in the visible part of the first column built;
    // the others are built right after the window's first paint, or at once when anything asks
    // for one of their controls (GetDlgItem, FieldName). On for the editor's start, off unless
    // set; the first column built uses it up.
    static void SetRowsWaitForFirstFrame(bool on);
    // True while rows of the column wait to be built.
    bool HasWaitingRows() const { return !m_waitingRows.empty(); }
    // Builds the waiting rows and shows the skin's values in them, as if they had been built
    // with the others; nothing when none waits.
    void BuildWaitingRows();
    // A control of the dialog by its identifier; a waiting row is built first.
    QWidget* GetDlgItem(int id) const;
    // Runs `work` once no row waits: at once, or right after the waiting rows are built (what
    // else the first frame leaves for later, such as the page's view strip).
    void AfterWaitingRows(std::function<void()> work);

    // The section titles, in section order.
    const std::vector<std::unique_ptr<CQirStatic>>& SectionTitles() const { return m_titles; }

protected:
    const DialogTemplate& Template() const override;
    QBrush DialogBackground() const override;

    // Builds the sections and rows of the table (called from OnInitDialog).
    virtual void BuildSections();
    // Loads the rows of a section (every section for -1) in table order, without write-back.
    void LoadRows(int section = -1);
    // Enables or disables the rows that follow a rule of the page (a picture's browse button
    // stays usable).
    void EnableRowsFollowing(FieldFollows rule, bool enabled);
    // The page's own write-back of the controls the kinds above do not cover; never called while
    // loading.
    virtual void OnFieldCommand(int /*notifyCode*/, int /*id*/, QWidget* /*control*/) {}

    // Field construction, in dialog units of this dialog. AddControl adds WS_CLIPSIBLINGS.
    QWidget* AddControl(const char* className, const QString& text, uint32_t style, int x, int y,
                        int width, int height, int id);
    QWidget* AddLabel(const QString& text, int x, int y, int width, int height, int id = -1);
    // An edit with its up-down, ranged, showing `value` (brought into the range).
    UpDownControl* AddSpinEdit(int x, int y, int width, int height, int editId, int spinId,
                               int value, int minimum, int maximum);
    // A number field bound to a member of the record: its edits store the up-down's position.
    void AddNumberField(IntField field, int x, int y, int width, int height, int editId, int spinId,
                        int minimum, int maximum);
    // A picture field bound to a slot, with its "..." browse button at (browseX, browseY).
    void AddPictureField(SkinPicture slot, int x, int y, int width, int height, int fieldId,
                         int browseX, int browseY, int browseId, bool defaultButton = false);
    // A colour field: the swatch (swatchWidth x 10 at (x, y)) with its "取色" and "选色"
    // buttons (18 x 11 at (pickX, buttonY) and (chooseX, buttonY)).
    void AddColourField(ColourField field, int x, int y, int swatchWidth, int swatchId, int pickX,
                        int chooseX, int buttonY, int pickId, int chooseId);
    // The kinds whose controls a page creates itself (its tables place them), bound here to
    // what they edit; the dialog loads them and writes them back.
    // A choice stores its selected index.
    void BindChoice(int id, IntField field);
    // A check box sets or clears a bit of the record's flags.
    void BindFlag(int id, uint32_t flag);
    // A radio button stands for `value` of the member; the `fallback` button of a group is
    // checked when the stored value is none of the group's.
    void BindRadio(int id, IntField field, int value, bool fallback = false);
    // A radio button that clears (`set` false) or sets a bit of the flags.
    void BindFlagRadio(int id, uint32_t flag, bool set);
    // A decimal field: a 32-bit float at `offset` of the record, shown by DecimalText.
    void BindDecimal(int id, std::size_t offset);
    // A text field: the text of the InfoText at `offset` of the record, cut to what it keeps.
    void BindText(int id, std::size_t offset);
    // A button that opens the font dialog on the font and colour of the InfoText at `offset`.
    void BindFont(int id, std::size_t offset);
    // Shows the stored value in a bound control of any kind above, without its write-back.
    void LoadField(int id);
    // Repaints a swatch at once from the record.
    void RepaintSwatch(int swatchId);
    // A section's title at (kSectionX, section.y); gives the section's origin in dialog units.
    QPoint AddSection(const SectionTitle& section);

    // Loading: a number field's value through its up-down (a stored value outside the range is
    // shown at the nearest end and marked, never written), a picture field's display name when
    // the slot holds a picture (else an empty text).
    void LoadNumberField(int editId);
    void LoadPictureField(int fieldId);
    // Red text and the reason in the tooltip, or the normal look for an empty problem.
    static void MarkField(QWidget* field, const QString& problem);
    // Gives every field, button and swatch its accessible name (AccessibleNameOf); again after a
    // label changed its text.
    void NameFieldsForAssistiveTools();

private:
    // Sets m_loading for the life of a scope: the controls are being set from the skin.
    class LoadingScope {
    public:
        explicit LoadingScope(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
        ~LoadingScope() { m_flag = m_was; }
        LoadingScope(const LoadingScope&) = delete;
        LoadingScope& operator=(const LoadingScope&) = delete;

    private:
        bool& m_flag;
        bool m_was;
    };
    struct NumberBinding {
        IntField field;
        UpDownControl* spin;
    };
    struct PictureBinding {
        SkinPicture slot;
        QWidget* field;
        qint64 fileImage = 0; // cache key of the picture last read from the watched file
    };
    struct ColourBinding {
        ColourField field;
        QWidget* swatch;
    };
    struct ValueBinding {
        enum class Kind { Choice, Flag, Radio, FlagRadio, Decimal, Text, Font } kind;
        IntField field{};  // choice, radio; the offset of a decimal or of a text's InfoText
        uint32_t flag = 0; // flag, flag radio
        int value = 0;     // radio: the value it stands for; flag radio: 1 sets the bit
        bool fallback = false;
    };
    // Writes a bound control's value into the record (true when it is one).
    bool WriteBoundValue(int notifyCode, int id, QWidget* control);
    bool RadioChecked(const ValueBinding& binding) const;
    // The write-back of a number, picture or colour control.
    void WriteFieldKind(int notifyCode, int id);
    InfoText& InfoAt(std::size_t offset) const;
    // The font dialog with the font and its colour; on OK the choice replaces both (only what
    // changed) and true comes back. Cancel changes nothing.
    bool PickFont(LogFont& font, uint32_t* color);
    // Leaving a decimal field shows what its text stored ("1.5x" shows "1.50").
    void OnDecimalEditFinished(int id);
    void ChooseSwatchColour(int swatchId);
    // What the rows built so far need beside their controls: what they show (the help, the
    // enabling by the pictures), and what input needs (the Tab order, the accessible names,
    // picture drops).
    void ShowBuiltRowStates();
    void ConnectRowInput();
    void OrderTabsByPlace();
    // The texts around a control that name it; empty where there is none.
    struct FieldLabels {
        QString section; // the title above
        QString row;     // the first label of its line, before a coordinate's label
        QString label;   // the label just left of it
        QString own;     // a button's or box's own text
    };
    FieldLabels LabelsOf(const QWidget* field) const;
    void EndScreenPick(bool cancelled);
    // A number field's binding, its row built first when it waits; nullptr for none.
    const NumberBinding* NumberBindingOf(int editId) const;
    void OnNumberChanged(int editId, const NumberBinding& binding);
    // Leaving a number field whose text shows no stored value brings the stored one back.
    void OnNumberEditFinished(int editId);
    void OnPictureChanged(int fieldId, const PictureBinding& binding);
    void ShowPictureProblem(QWidget* field, PictureTextResult result, const QString& why = {});
    void MarkPictureField(QWidget* field, const QString& problem);
    // The main control of the row of `kind` whose other control `id` is (a picture field for
    // its browse button, a swatch for its "取色"), -1 when there is none.
    int MainOfPartner(int id, FieldKind kind) const;
    // The swatch whose "选色" button `id` is, -1 when there is none.
    int SwatchOfChooser(int id) const;
    // Every picture row (label, edit, "...") takes PNG drops for its field.
    void BindPictureDrops();
    // The watched file of the field changed: its picture again, or a mark when it does not
    // decode (the old picture stays).
    void ReloadPictureFile(int fieldId);

    int m_pageId;
    const int* m_helpOn;
    Prompts& m_prompts;
    CSkinData* m_skin = nullptr;
    QWidget* m_container = nullptr;
    RectLTRB m_placement;
    std::vector<std::unique_ptr<CQirStatic>> m_titles;
    std::vector<SectionTitle> m_sections;
    std::map<int, NumberBinding> m_numbers;   // by edit identifier
    std::map<int, PictureBinding> m_pictures; // by field identifier
    std::map<int, ColourBinding> m_colours;   // by swatch identifier
    std::map<int, ValueBinding> m_values;     // choices, boxes, radios, decimals by identifier
    void ApplyEnabling(int pictureFieldId, const QString& text);
    // The controls of the rows a picture row enables.
    void EnableRowsOf(const FieldRow& picture, bool enabled);
    void BuildRow(const FieldRow& row, QPoint origin);
    // True when a place of the column (dialog units) lies below what its container shows.
    bool BelowVisibleColumn(int y) const;
    // What waits to be built: a section's title (row nullptr) or a row, with its origin.
    struct WaitingRow {
        int section;
        const FieldRow* row;
        QPoint origin;
    };
    std::vector<WaitingRow> m_waitingRows;
    std::vector<std::function<void()>> m_afterWaitingRows;
    QPoint BuildSectionTitle(const FieldSection& section);
    std::vector<const FieldRow*> m_enablingRows; // picture rows that enable others
    FieldTable m_table;
    bool m_vertical = false;
    int m_commandDepth = 0; // a write-back that sets another control runs inside this one
    bool m_changedInCommand = false;
    int m_firstPictureField = -1;
    PictureDropTarget m_pictureDrops;
    PictureFileWatch m_pictureWatch;
    int m_pickTarget = -1;
    uint32_t m_pickedColour = 0;
    uint32_t m_colourBeforePick = 0;
    std::unique_ptr<CPickerWindow> m_picker;
    std::optional<QImage> m_pickScreen;
    bool m_loading = false;
    FieldChange m_lastChange;
    int m_dragGroup = 0;
    QString m_dragName;
    mutable std::map<int, QString> m_fieldNames;
};
