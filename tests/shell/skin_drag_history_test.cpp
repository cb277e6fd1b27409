/*
 * Drives the status page's drawing with synthetic mouse and key events and checks which steps the
 * undo history holds afterwards. The tests copy the sample skin into a temporary folder, open it
 * in the editor dialog, show page 1 and work out from the language button's rectangle where to
 * press. They render the drawing before asking for the picture's origin, so that the points fit
 * what is drawn at that moment. The rectangle in the skin's parameters, the number fields of the
 * column and the history have to agree after a drag, an undo and a redo.
 */
#include "child_controls.h"
#include "editor_dialog_run.h"
#include "field_table.h"
#include "scripted_prompts.h"
#include "skin_edit_dialog.h"
#include "skin_edit_page.h"
#include "skin_param_dialog.h"
#include "status_page.h"
#include "test_skins.h"

#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Drags on a drawing as the history keeps them: one step from press to release, named after
// what it moved, undone and redone whole; a drag back to where it began leaves no step.

namespace {

// Offsets are measured from the press point and not from the move before, so {3, 0}, {6, 2}, {10,
// 4} ends 10 to the right and 4 down in total. The release lands on the last offset, so the list
// must not be empty: back() has no element to return then.
void Drag(QWidget* drawing, QPoint from, const std::vector<QPoint>& through) {
    QTest::mousePress(drawing, Qt::LeftButton, {}, from);
    for (QPoint offset : through)
        QTest::mouseMove(drawing, from + offset);
    QTest::mouseRelease(drawing, Qt::LeftButton, {}, from + through.back());
}

TEST(DragHistory, EveryDragIsOneStepNamedAfterWhatItMoved) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("DragHistoryOwn.ims"));
    ASSERT_TRUE(QFile::copy(SampleSkinPath(), path));
    ScriptedPrompts prompts;
    CSkinEditDialog dialog(prompts, path);
    RunDialog(dialog, [&] {
        QTest::mouseClick(&dialog.PageButton(1), Qt::LeftButton);
        Settle();
        auto& drawing = static_cast<CStatusImageDialog&>(*dialog.Page(1)->DrawingDialog());
        CSkinParamDialog& column = *dialog.Page(1)->ParamDialog();
        QUndoStack& history = dialog.History();
        SkinParams& params = dialog.Skin()->params;
        const SkinRect start = params.langButtonRect;
        ASSERT_GT(start.cx, 4);
        drawing.RenderBuffer();
        // Device pixels are logical ones here.
        const QPoint origin = drawing.PictureOriginInClient();
        const QPoint inside = origin + QPoint(start.x + start.cx / 2, start.y + start.cy / 2);

        Drag(&drawing, inside, {{3, 0}, {6, 2}, {10, 4}});
        ASSERT_EQ(history.count(), 1) << "x and y, moved many times: one step";
        EXPECT_EQ(history.text(0), QStringLiteral("语言按钮设置：按钮位置"));
        EXPECT_EQ(params.langButtonRect, (SkinRect{start.x + 10, start.y + 4, start.cx, start.cy}));
        EXPECT_EQ(dialog.IsModified(), 1);
        history.undo();
        EXPECT_EQ(params.langButtonRect, start);
        // The number field has to go back together with the parameters, or the column would show a
        // position the skin no longer has.
        EXPECT_EQ(ControlText(column.GetDlgItem(FieldControlId(PageStatus, u"语言按钮设置：x"))),
                  QString::number(start.x));
        history.redo();
        EXPECT_EQ(params.langButtonRect.x, start.x + 10);

        // The bottom-right handle of the selected button.
        const SkinRect moved = params.langButtonRect;
        drawing.RenderBuffer();
        const QPoint corner =
            drawing.PictureOriginInClient() + QPoint(moved.x + moved.cx, moved.y + moved.cy);
        Drag(&drawing, corner, {{2, 2}, {4, 3}});
        ASSERT_EQ(history.count(), 2);
        EXPECT_EQ(history.text(1), QStringLiteral("语言按钮设置：按钮大小"));
        EXPECT_EQ(params.langButtonRect, (SkinRect{moved.x, moved.y, moved.cx + 4, moved.cy + 3}));

        // Out and back: nothing changed, no step.
        drawing.RenderBuffer();
        // The centre is worked out from the size before the resize. The button has grown by 4 and
        // 3 to the right and down since, so the point still lies inside it.
        const QPoint again = drawing.PictureOriginInClient() +
                             QPoint(moved.x + moved.cx / 2, moved.y + moved.cy / 2);
        Drag(&drawing, again, {{5, 0}, {9, 0}, {0, 0}});
        EXPECT_EQ(history.count(), 2);
        // An index equal to the count means that no step is undone, so the drag out and back did
        // not leave the history one step behind either.
        EXPECT_EQ(history.index(), 2);

        // A nudge is a step of its own; a number typed after it is another.
        QTest::keyClick(&drawing, Qt::Key_Left);
        ASSERT_EQ(history.count(), 3);
        EXPECT_EQ(history.text(2), QStringLiteral("语言按钮设置：按钮位置"));
        SetControlText(column.GetDlgItem(FieldControlId(PageStatus, u"语言按钮设置：x")),
                       QStringLiteral("3"));
        EXPECT_EQ(history.count(), 4);
        // The first undo takes back the typed 3, the second the nudge, which leaves x where the
        // first drag had put it.
        history.undo();
        history.undo();
        EXPECT_EQ(params.langButtonRect.x, moved.x);
    });
}

TEST(DragHistory, ADragWhoseReleaseWentElsewhereEndsAndJoinsNothingMore) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("DragHistoryLost.ims"));
    ASSERT_TRUE(QFile::copy(SampleSkinPath(), path));
    ScriptedPrompts prompts;
    CSkinEditDialog dialog(prompts, path);
    RunDialog(dialog, [&] {
        QTest::mouseClick(&dialog.PageButton(1), Qt::LeftButton);
        Settle();
        auto& drawing = static_cast<CStatusImageDialog&>(*dialog.Page(1)->DrawingDialog());
        const SkinRect start = dialog.Skin()->params.langButtonRect;
        drawing.RenderBuffer();
        const QPoint inside = drawing.PictureOriginInClient() +
                              QPoint(start.x + start.cx / 2, start.y + start.cy / 2);
        QTest::mousePress(&drawing, Qt::LeftButton, {}, inside);
        QTest::mouseMove(&drawing, inside + QPoint(6, 0));
        ASSERT_TRUE(drawing.IsDragging());
        // The next move comes without the button: the release went to another window.
        QMouseEvent move(QEvent::MouseMove, QPointF(inside), drawing.mapToGlobal(QPointF(inside)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the end of the drag can be checked at
        // once.
        QCoreApplication::sendEvent(&drawing, &move);
        EXPECT_FALSE(drawing.IsDragging());
        SetControlText(dialog.Page(1)->ParamDialog()->GetDlgItem(
                           FieldControlId(PageStatus, u"语言按钮设置：y")),
                       QStringLiteral("3"));
        // One step is the drag that was cut short, the other the typed y, which did not join it.
        ASSERT_EQ(dialog.History().count(), 2);
        EXPECT_EQ(dialog.History().text(1), QStringLiteral("语言按钮设置：y"));
        // The move without a button carried the press point as its position. Had it still counted
        // as part of the drag, x would be back at start.x instead of 6 further right.
        EXPECT_EQ(dialog.Skin()->params.langButtonRect.x, start.x + 6);
    });
}

} // namespace
