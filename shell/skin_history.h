#pragma once

#include "skin_params.h"
#include "skin_picture.h"

#include <QImage>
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

// One change of the skin reported by a page, undoable. Consecutive changes of the same
// record bytes and pictures on the same page (the keystrokes of one field) merge into one.
class SkinEditStep : public QUndoCommand {
public:
    // Puts a state into the skin and shows it on the page it belongs to.
    using Apply = std::function<void(int pageId, const SkinState&)>;

    SkinEditStep(int pageId, SkinState before, SkinState after, Apply apply);

    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;
    void undo() override;
    void redo() override;

    int PageId() const { return m_pageId; }

private:
    // Which record words and picture slots the step changes.
    struct Footprint {
        std::size_t firstWord = 0, lastWord = 0;
        uint32_t slots = 0;
        bool operator==(const Footprint&) const = default;
    };
    static Footprint FootprintOf(const SkinState& before, const SkinState& after);

    int m_pageId;
    SkinState m_before, m_after;
    Footprint m_footprint;
    Apply m_apply;
    bool m_done = true; // made after the change happened: the first redo has nothing to do
};
