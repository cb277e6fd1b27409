#pragma once

#include "skin_params.h"
#include "skin_picture.h"

#include <QImage>
#include <QString>
#include <QUndoCommand>
#include <array>
#include <functional>

class CSkinData;

// What the pages edit in a skin, at one moment: the record and the pictures. Pictures are
// implicitly shared images, so a state costs a reference per picture, not a copy.
struct SkinState {
    struct Slot {
        bool present = false;
        QImage image;
    };
    SkinParams params{};
    std::array<Slot, kPictureCount> pictures{};

    static SkinState Of(const CSkinData& skin);
    // Puts the state back into the skin, replacing only the pictures that differ.
    void RestoreInto(CSkinData& skin) const;
    bool SamePictureAs(const SkinState& other, int slot) const;
    bool operator==(const SkinState& other) const;
};

// The field of a page through which a change was made: its identifier, its name as the
// designer reads it ("背景设置：左不拉伸") and whether the change was a keystroke of a text.
// Changes of one drag on a drawing share a group (0: none), whatever fields they touch.
struct StepField {
    int fieldId = -1;
    QString name;
    bool typing = false;
    int dragGroup = 0;
};

// One change of the skin reported by a page, undoable, named after its field. Consecutive
// keystrokes of the same field on the same page merge into one step, and so do the changes of
// one drag (x and y, or cx and cy, from press to release), named after its first; clicks, picks
// and picture loads are steps of their own, and so are the keystrokes of two fields that share a
// record word. A drag that ends where it began leaves no step.
class SkinEditStep : public QUndoCommand {
public:
    // Puts a state into the skin and shows it on the page it belongs to.
    using Apply = std::function<void(int pageId, const SkinState&)>;

    SkinEditStep(int pageId, StepField field, SkinState before, SkinState after, Apply apply);

    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;
    void undo() override;
    void redo() override;

    int PageId() const { return m_pageId; }
    int FieldId() const { return m_field.fieldId; }

private:
    int m_pageId;
    StepField m_field;
    SkinState m_before, m_after;
    Apply m_apply;
    bool m_done = true; // made after the change happened: the first redo has nothing to do
};
