/*
 * Gives tests a dialog whose handlers append their arguments to public containers, so a test can
 * drive the dialog and then compare what arrived, in order. Behaviour that differs between tests
 * comes from two optional hooks and the style field, which take effect only if set before the
 * dialog reads them. The handlers never clear the records, so a test wanting a fresh start must do
 * so itself.
 */
#pragma once

#include "dialog.h"
#include "window_styles.h"

#include <functional>
#include <vector>

// A child dialog that records what reaches its handlers; OnInit builds its controls.
class RecordingDialog : public CDialog {
public:
    struct Command {
        int code;
        int id;
        bool operator==(const Command&) const = default;
    };

    std::function<void(RecordingDialog&)> onInit;
    std::function<std::optional<ControlColors>(QWidget*)> colors;
    std::vector<Command> commands;
    std::vector<std::pair<intptr_t, intptr_t>> notifies;
    std::vector<int> timerTicks;
    std::vector<int> drawnItems;
    int destroyed = 0;
    uint32_t style = WS_CHILD | WS_VISIBLE | DS_SETFONT;

    bool OnInitDialog() override {
        if (onInit)
            onInit(*this);
        return true;
    }
    void OnCommand(int code, int id, QWidget*) override { commands.push_back({code, id}); }
    // The sum depends on both arguments: 3 and 4 return 7.
    intptr_t OnNotify(intptr_t w, intptr_t l) override {
        notifies.emplace_back(w, l);
        return w + l;
    }
    std::optional<ControlColors> OnCtlColor(QWidget* control) override {
        // Calling an empty std::function would throw, so an unset hook yields nullopt.
        return colors ? colors(control) : std::nullopt;
    }
    void OnTimer(int id) override { timerTicks.push_back(id); }
    void OnDrawItem(int id, QWidget*, QPainter&, const QRect&) override {
        drawnItems.push_back(id);
    }
    void OnDestroy() override { ++destroyed; }

    // Commands of one notification code.
    std::vector<int> IdsWith(int code) const {
        std::vector<int> ids;
        for (const Command& c : commands)
            if (c.code == code)
                ids.push_back(c.id);
        return ids;
    }

protected:
    const DialogTemplate& Template() const override {
        static DialogTemplate t;
        // Refilled on each call because all instances share the static; an earlier reference sees
        // the latest caller's style.
        t = {200, 100, style, 0, QStringLiteral("测试")};
        return t;
    }
};
