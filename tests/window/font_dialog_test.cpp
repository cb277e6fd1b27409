/*
 * Checks that the font dialog changes only what the user changed, first on the dialog itself and
 * then through the prompt that runs it modally. The dialog is driven through its own boxes, and
 * its choice is compared with the whole expected FontChoice.
 */
#include "font_dialog.h"
#include "qt_prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The colour is in BGR order: blue CC, green 66, red 00.
FontChoice InfoFont() {
    FontChoice font;
    font.face = QStringLiteral("微软雅黑");
    font.pointSize = 12;
    font.weight = 400;
    font.color = 0x00CC6600;
    return font;
}

} // namespace

TEST(FontDialog, UntouchedGivesBackWhatItWasGiven) {
    // The face stays as given although it is shown through an installed substitute.
    for (FontChoice initial :
         {InfoFont(), FontChoice{"微软雅黑", 9, 300, true, false, false, {}}}) {
        // The second font has weight 300, which a bold box with two states cannot show and which
        // must still come back. It has no colour, and then the dialog offers no underline box.
        const FontDialog dialog(initial, nullptr);
        EXPECT_EQ(dialog.Choice(), initial);
        EXPECT_EQ(dialog.UnderlineBox() != nullptr, initial.color.has_value());
    }
}

TEST(FontDialog, GivesTheUsersChanges) {
    FontDialog dialog(InfoFont(), nullptr);
    dialog.SizeBox()->setValue(14);
    dialog.BoldBox()->setChecked(true);
    dialog.UnderlineBox()->setChecked(true);
    dialog.SetColor(QColor(255, 0, 0));
    FontChoice expected = InfoFont();
    expected.pointSize = 14;
    // Ticking bold replaces the weight 400 by 700.
    expected.weight = 700;
    expected.underline = true;
    // Red is the lowest byte in BGR order.
    expected.color = 0x000000FF;
    EXPECT_EQ(dialog.Choice(), expected);

    const QFont font = QtFontOf(expected);
    EXPECT_EQ(font.pointSize(), 14);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.underline());
}

TEST(FontDialog, PromptsAnswerOkWithTheChoiceAndCancelWithNothing) {
    QtPrompts prompts;
    for (bool accept : {true, false}) {
        // ChooseFont blocks in its modal loop, so the answer is queued beforehand and runs inside
        // that loop.
        QTimer::singleShot(0, [accept] {
            auto* dialog = qobject_cast<FontDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->ItalicBox()->setChecked(true);
            accept ? dialog->accept() : dialog->reject();
        });
        const std::optional<FontChoice> chosen = prompts.ChooseFont(InfoFont());
        ASSERT_EQ(chosen.has_value(), accept);
        if (accept) {
            EXPECT_TRUE(chosen->italic);
            EXPECT_EQ(chosen->color, InfoFont().color);
        }
    }
}
