/*
 * Captures a skin's record and pictures as a state, and pairs two such states into an undo step.
 * Undoing or redoing hands one whole state to the step's callback rather than reversing single
 * edits. Merging keeps the older step's state before and takes the newer step's state after, so a
 * merged step spans both changes.
 */
#include "skin_history.h"

#include "skin_data.h"

#include <cstring>

SkinState SkinState::Of(const CSkinData& skin) {
    SkinState state;
    state.params = skin.params;
    for (std::size_t slot = 0; slot < kPictureCount; ++slot) {
        if (const Picture* picture = skin.GetPicture(SkinPicture(slot)))
            state.pictures[slot] = {true, picture->Image()};
    }
    return state;
}

bool SkinState::SamePictureAs(const SkinState& other, int slot) const {
    const Slot& a = pictures[slot];
    const Slot& b = other.pictures[slot];
    // Copies sharing one image have one key, so no pixels are read. The same file loaded twice
    // gives two keys and counts as a change.
    return a.present == b.present && a.image.cacheKey() == b.image.cacheKey();
}

bool SkinState::operator==(const SkinState& other) const {
    if (std::memcmp(&params, &other.params, sizeof params) != 0)
        return false;
    for (std::size_t slot = 0; slot < kPictureCount; ++slot) {
        if (!SamePictureAs(other, int(slot)))
            return false;
    }
    return true;
}

void SkinState::RestoreInto(CSkinData& skin) const {
    skin.params = params;
    const SkinState now = Of(skin);
    for (std::size_t slot = 0; slot < kPictureCount; ++slot) {
        if (SamePictureAs(now, int(slot)))
            continue;
        if (pictures[slot].present)
            skin.PutPicture(SkinPicture(slot), std::make_unique<Picture>(pictures[slot].image));
        else
            skin.ClearPicture(SkinPicture(slot));
    }
}

SkinEditStep::SkinEditStep(int pageId, StepField field, SkinState before, SkinState after,
                           Apply apply)
    : m_pageId(pageId), m_field(std::move(field)), m_before(std::move(before)),
      m_after(std::move(after)), m_apply(std::move(apply)) {
    setText(m_field.name);
}

bool SkinEditStep::mergeWith(const QUndoCommand* other) {
    // The cast holds because QUndoStack offers only commands with an equal id for merging.
    const auto* next = static_cast<const SkinEditStep*>(other);
    if (m_field.dragGroup != 0 && next->m_pageId == m_pageId &&
        next->m_field.dragGroup == m_field.dragGroup) {
        m_after = next->m_after;
        // Dragging x from 10 to 14 and back to 10 makes both states equal; QUndoStack then removes
        // the obsolete step.
        setObsolete(m_after == m_before);
        return true;
    }
    // By the field, not by the bytes: two fields may share a word of the record (the
    // separator's spacing and line style), and one field's keystrokes change different bytes.
    if (next->m_pageId != m_pageId || !m_field.typing || !next->m_field.typing ||
        next->m_field.fieldId != m_field.fieldId || m_field.fieldId < 0)
        return false;
    m_after = next->m_after;
    return true;
}

void SkinEditStep::undo() {
    // Lets the next redo apply its state; without this it would return early.
    m_done = false;
    m_apply(m_pageId, m_before);
}

void SkinEditStep::redo() {
    if (m_done)
        return;
    m_done = true;
    m_apply(m_pageId, m_after);
}
