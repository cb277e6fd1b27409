#pragma once

#include "dialog.h"
#include "dialog_units.h"
#include "field_rules.h"
#include "skin_picture.h"

#include <QPoint>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class CQirStatic;
class CSkinData;
class Prompts;
class UpDownControl;

// A section's title and the help its title shows while help is on.
struct SectionTitle {
    const char16_t* title;
    int y;     // dialog units from the top of the dialog
    int width; // of the title label, in dialog units
    const char16_t* helpHeading;
    const char16_t* helpText;
};

// The column of titled sections of a page. Every field writes into the skin at once through its
// rule (field_rules.h) and then reports the change to the page with NotifyModified. A derived
// dialog builds its sections with the Add* functions, which bind each field to its member or
// picture slot, loads the values in LoadValues and adds what only its page does in OnCommand.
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
    // Takes another skin and shows its values; the changes the loaded fields report reach the
    // page as one report.
    void SetSkin(CSkinData* skin);
    CSkinData* Skin() const { return m_skin; }
    int PageId() const { return m_pageId; }

    // Shows every value of the skin in the fields (each written edit runs its rule once).
    virtual void LoadValues() = 0;
    // On: every section title shows its help; off: none does.
    void SetHelpTexts(int on);
    // Reports a change of a skin value to the page: (page id, 1).
    void NotifyModified();

    // Runs the open dialog for a picture and writes the chosen path into the field, whose
    // rule then loads it. Cancel changes nothing.
    void BrowsePicture(int fieldId);

    // Placement, the sections with their help, and the disabling of the fields that depend on
    // the first picture.
    bool OnInitDialog() override;
    void OnCommand(int notifyCode, int id, QWidget* control) override;
    std::optional<ControlColors> OnCtlColor(QWidget* control) override;

    // The section titles, in section order.
    const std::vector<std::unique_ptr<CQirStatic>>& SectionTitles() const { return m_titles; }

protected:
    const DialogTemplate& Template() const override;
    QBrush DialogBackground() const override;

    // Builds the sections (called from OnInitDialog).
    virtual void BuildSections() = 0;
    // Identifiers of the controls that stay disabled until the first picture field has content.
    virtual std::pair<int, int> DependentControlRange() const = 0;
    // What a page does with a picture field's text before the picture rule.
    virtual void OnPictureTextChanging(int /*fieldId*/, const QString& /*text*/) {}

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
    // A section's title at (kSectionX, section.y); gives the section's origin in dialog units.
    QPoint AddSection(const SectionTitle& section);

    // Loading: a number field's value through its up-down, a picture field's display name when
    // the slot holds a picture (else an empty text).
    void LoadNumberField(int editId);
    void LoadPictureField(int fieldId);
    // Enables or disables every control whose identifier lies in [first, last].
    void EnableControls(int first, int last, bool enabled);

private:
    struct NumberBinding {
        IntField field;
        UpDownControl* spin;
    };
    struct PictureBinding {
        SkinPicture slot;
        QWidget* field;
    };
    void OnNumberChanged(const NumberBinding& binding);
    void OnPictureChanged(int fieldId, const PictureBinding& binding);
    void ShowPictureProblem(QWidget* field, PictureTextResult result);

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
    std::map<int, int> m_browseButtons;       // field identifier by button identifier
    bool m_loading = false;
    bool m_changedWhileLoading = false;
};
