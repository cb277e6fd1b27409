/*
 * Copies a skin's parameters and pictures into a state, compares states and puts them back; the
 * undo steps are built on that. A step holds the states before and after an edit and a footprint
 * of what differs, which helps decide whether the next edit joins it. Undo and redo pass a stored
 * state to the m_apply callback.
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
    // Copies sharing one unchanged image have the same cacheKey, so no pixels are compared; the
    // same picture loaded again counts as different.
    return a.present == b.present && a.image.cacheKey() == b.image.cacheKey();
}

bool SkinState::operator==(const SkinState& other) const {
    // Raw bytes are compared, so any padding inside SkinParams counts too.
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
        // Pictures that already match keep their objects in the skin.
        if (SamePictureAs(now, int(slot)))
            continue;
        if (pictures[slot].present)
            skin.PutPicture(SkinPicture(slot), std::make_unique<Picture>(pictures[slot].image));
        else
            skin.ClearPicture(SkinPicture(slot));
    }
}

// Members are initialised in the order of their declaration, so m_before and m_after must be
// declared ahead of m_footprint, which reads them.
SkinEditStep::SkinEditStep(int pageId, SkinState before, SkinState after, Apply apply)
    : m_pageId(pageId), m_before(std::move(before)), m_after(std::move(after)),
      m_footprint(FootprintOf(m_before, m_after)), m_apply(std::move(apply)) {}

SkinEditStep::Footprint SkinEditStep::FootprintOf(const SkinState& before, const SkinState& after) {
    Footprint footprint;
    const auto* a = reinterpret_cast<const unsigned char*>(&before.params);
    const auto* b = reinterpret_cast<const unsigned char*>(&after.params);
    bool any = false;
    // Differences at bytes 41 and 42 both fall into word 10, giving first and last word 10.
    for (std::size_t i = 0; i < sizeof(SkinParams); ++i) {
        if (a[i] == b[i])
            continue;
        // By 32-bit words: the keystrokes of one number change different bytes of one member.
        if (!any)
            footprint.firstWord = i / 4;
        footprint.lastWord = i / 4;
        any = true;
    }
    for (std::size_t slot = 0; slot < kPictureCount; ++slot) {
        if (!before.SamePictureAs(after, int(slot)))
            footprint.slots |= 1u << slot;
    }
    return footprint;
}

bool SkinEditStep::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const SkinEditStep*>(other);
    // A picture load is a step of its own; keystrokes in one field are one step.
    if (next->m_pageId != m_pageId || next->m_footprint != m_footprint || m_footprint.slots)
        return false;
    // m_before stays, so after typing 1 and then 12 in one field a single undo returns to the
    // value before the 1.
    m_after = next->m_after;
    return true;
}

void SkinEditStep::undo() {
    m_done = false;
    m_apply(m_pageId, m_before);
}

void SkinEditStep::redo() {
    // QUndoStack::push calls redo on the step it takes; while m_done is set nothing is applied
    // again. undo clears the flag, so the next redo does apply.
    if (m_done)
        return;
    m_done = true;
    m_apply(m_pageId, m_after);
}
