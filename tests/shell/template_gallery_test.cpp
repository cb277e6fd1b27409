// The template gallery on its own, and "从模板新建..." in the main dialog: a template becomes a
// new unsaved skin after the open command's question.
#include "editor_dialog_run.h"
#include "scripted_prompts.h"
#include "skin_data.h"
#include "skin_file.h"
#include "skin_templates.h"
#include "template_gallery.h"
#include "test_skins.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using D = CSkinEditDialog;

// Types `keys` into the grid of the gallery that the next modal loop shows.
void AnswerGallery(std::vector<Qt::Key> keys) {
    // Must be called before the gallery is opened, because opening it blocks the caller. The timer
    // fires once an event loop turns, which is then the gallery's own. The keys are copied into
    // the lambda since this function has returned by that time.
    QTimer::singleShot(0, [keys] {
        // The cast gives null when another modal window, or none, is showing, so the keys never go
        // to the wrong dialog.
        auto* gallery = qobject_cast<CTemplateGallery*>(QApplication::activeModalWidget());
        ASSERT_NE(gallery, nullptr) << "no gallery is showing";
        // The last key has to close the gallery, as Return, Enter and Escape do; otherwise its
        // modal loop would go on waiting.
        for (Qt::Key key : keys)
            QTest::keyClick(&gallery->Grid(), key);
    });
}

TEST(TemplateGallery, ShowsEveryTemplateByItsOwnPictureAndName) {
    CTemplateGallery gallery;
    QListWidget& grid = gallery.Grid();
    // Rows and templates share one index from here on, so the counts must match before either is
    // read.
    ASSERT_EQ(grid.count(), int(SkinTemplates().size()));
    EXPECT_EQ(grid.accessibleName(), QStringLiteral("模板"));
    std::vector<QImage> pictures;
    for (int row = 0; row < grid.count(); ++row) {
        const SkinTemplate& t = SkinTemplates()[std::size_t(row)];
        const QListWidgetItem* item = grid.item(row);
        EXPECT_EQ(item->data(Qt::AccessibleTextRole).toString(), QString::fromUtf16(t.name));
        EXPECT_EQ(item->data(Qt::AccessibleDescriptionRole).toString(),
                  QString::fromUtf16(t.caption));
        // Only the start is compared, so the visible text may go on after the name; the name alone
        // is what the accessible role holds.
        EXPECT_TRUE(item->text().startsWith(QString::fromUtf16(t.name)));
        const QPixmap picture = item->icon().pixmap(CTemplateGallery::kPictureSize);
        ASSERT_FALSE(picture.isNull()) << t.id;
        // Kept as images because QImage compares by content, while QPixmap offers no such
        // comparison.
        pictures.push_back(picture.toImage());
    }
    // Compares each pair once: three pictures give 0-1, 0-2 and 1-2. Two templates with the same
    // picture would fail here.
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_NE(pictures[a], pictures[b]) << "pictures " << a << " and " << b;
    }
    // An assistive tool reads an entry by the template's name.
    gallery.show();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->childCount(), 1);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), QString::fromUtf16(SkinTemplates()[0].name));
}

TEST(TemplateGallery, ArrowsMoveEnterTakesEscapeTakesNone) {
    struct Case {
        std::vector<Qt::Key> keys;
        int chosen; // the template's index, -1 for none
    };
    // The first entry is current when the gallery opens, so Return alone takes 0. Right, Left,
    // Right goes 0, 1, 0, 1 and takes 1. The Escape case moves first, to show that a moved
    // selection is not taken by accident.
    const Case cases[] = {
        {{Qt::Key_Return}, 0},
        {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Enter}, 2},
        {{Qt::Key_Right, Qt::Key_Left, Qt::Key_Right, Qt::Key_Return}, 1},
        {{Qt::Key_End, Qt::Key_Return}, int(SkinTemplates().size()) - 1},
        {{Qt::Key_Right, Qt::Key_Escape}, -1},
    };
    for (const Case& c : cases) {
        // Queued first, because ChooseSkinTemplate returns only once the gallery is closed.
        AnswerGallery(c.keys);
        const SkinTemplate* chosen = ChooseSkinTemplate(nullptr);
        // Compares addresses: the result has to point into the template list itself and not at an
        // equal copy, and is null when nothing was taken.
        EXPECT_EQ(chosen, c.chosen < 0 ? nullptr : &SkinTemplates()[std::size_t(c.chosen)])
            << "case ending in " << c.keys.back();
    }
}

class NewFromTemplateTest : public ::testing::Test {
protected:
    // Each test works on a copy of the sample in its own folder, so saving cannot alter the sample
    // that other tests load.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(SampleSkinPath(), skinPath));
    }
    // Declared before skinPath, which is built from it.
    QTemporaryDir dir;
    const QString skinPath = dir.filePath(QStringLiteral("Blue.ims"));
    ScriptedPrompts prompts;
};

TEST_F(NewFromTemplateTest, TheOpenMenuStartsWithItAndTheTemplateOpensUnsaved) {
    D dialog(prompts, skinPath);
    RunDialog(dialog, [&] {
        ASSERT_EQ(dialog.CurrentFilePath(), skinPath);
        QStringList captions;
        // Queued before the menu is requested, so that it runs once the menu is up. It holds
        // captions by reference and therefore has to run before the enclosing function ends; the
        // check for empty captions below shows that it did.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (const QAction* action : menu->actions())
                captions << action->text();
            // value(0) gives null for an empty menu where indexing would fail. The action is
            // fetched while the menu is open but triggered after it has closed, with the gallery's
            // keys queued in between, because the trigger opens the gallery.
            QAction* first = menu->actions().value(0);
            menu->close();
            AnswerGallery({Qt::Key_Right, Qt::Key_Return}); // the second template
            if (first)
                first->trigger();
        });
        // Emits the signal that a right click would cause, which spares the test from depending on
        // how the platform produces context menu events.
        Q_EMIT dialog.CommandButton(D::CmdOpen).customContextMenuRequested(QPoint(4, 4));
        Settle();
        ASSERT_FALSE(captions.isEmpty());
        EXPECT_EQ(captions.first(), QStringLiteral("从模板新建..."));
        EXPECT_EQ(captions.value(1), QStringLiteral("打开..."));

        // One step right from the first entry gives index 1.
        const SkinTemplate& chosen = SkinTemplates()[1];
        EXPECT_TRUE(prompts.messages.empty()) << "nothing unsaved: no question";
        EXPECT_EQ(TextOf(dialog.Skin()->params.nameText.text), QString::fromUtf16(chosen.name));
        EXPECT_TRUE(dialog.CurrentFilePath().isEmpty());
        EXPECT_EQ(dialog.IsModified(), 1);
        // windowTitle() returns the raw text: [*] is Qt's placeholder, drawn as the modified mark
        // only while isWindowModified() is true.
        EXPECT_TRUE(dialog.windowTitle().startsWith(QStringLiteral("未命名[*]")));
        EXPECT_TRUE(dialog.isWindowModified());
        EXPECT_TRUE(dialog.CommandButton(D::CmdSave).isEnabled());
        // A new skin counts as unsaved although opening a template records no step, so the history
        // cannot be clean at its start.
        EXPECT_FALSE(dialog.History().isClean());

        // The first save asks where the skin goes, and writes the template as it is.
        const QString saved = dir.filePath(QStringLiteral("Night.ims"));
        prompts.fileAnswers = {saved};
        QTest::mouseClick(&dialog.CommandButton(D::CmdSave), Qt::LeftButton);
        Settle();
        EXPECT_EQ(prompts.fileDialogs.size(), 1u);
        EXPECT_EQ(dialog.CurrentFilePath(), saved);
        EXPECT_EQ(dialog.IsModified(), 0);
        const QString expected = dir.filePath(QStringLiteral("expected.ims"));
        // The comparison file is saved with prompts of its own, so nothing from that save mixes
        // with what the dialog asked.
        ScriptedPrompts quiet;
        ASSERT_EQ(MakeTemplateSkin(chosen)->SaveToFile(expected, quiet), 1);
        EXPECT_EQ(ReadAll(saved), ReadAll(expected));
    });
}

TEST_F(NewFromTemplateTest, EveryTemplateOpensOnEveryPageUnchanged) {
    // Starts without a file, so the first template has no unsaved skin to replace.
    D dialog(prompts, QString());
    RunDialog(dialog, [&] {
        for (std::size_t i = 0; i < SkinTemplates().size(); ++i) {
            const SkinTemplate& t = SkinTemplates()[i];
            // Template i is reached by i steps to the right: Return alone for 0, Right, Right,
            // Return for 2.
            std::vector<Qt::Key> keys(i, Qt::Key_Right);
            keys.push_back(Qt::Key_Return);
            AnswerGallery(keys);
            // Assigned anew in each round and not appended, so the answer that the first round
            // leaves unused does not pile up.
            prompts.messageAnswers = {MessageAnswer::Yes}; // gives up the template before
            dialog.NewFromTemplate();
            for (int page = 1; page <= D::kPageCount; ++page)
                dialog.ShowPage(page);
            // The fields loaded the skin and wrote nothing back.
            EXPECT_EQ(dialog.Skin()->params, MakeTemplateSkin(t)->params) << t.id;
            EXPECT_EQ(dialog.History().count(), 0) << t.id;
        }
        // With five templates there would be four questions: each opened template is unsaved and
        // has to be given up for the next, and the first replaces nothing.
        EXPECT_EQ(prompts.messages.size(), SkinTemplates().size() - 1)
            << "only the question about the template before";
    });
}

TEST_F(NewFromTemplateTest, UnsavedChangesAreAskedAboutAfterTheChoice) {
    D dialog(prompts, skinPath);
    RunDialog(dialog, [&] {
        // Read before anything changes, to prove after the answer No that the old skin is still
        // there.
        const QString sampleName = TextOf(dialog.Skin()->params.nameText.text);
        dialog.OnNotify(1, 1); // a change of the status page
        ASSERT_EQ(dialog.IsModified(), 1);

        // Escape in the gallery: nothing asked, nothing changed.
        AnswerGallery({Qt::Key_Escape});
        dialog.NewFromTemplate();
        EXPECT_TRUE(prompts.messages.empty());
        EXPECT_EQ(dialog.CurrentFilePath(), skinPath);

        // Chosen, then kept the old skin.
        prompts.messageAnswers = {MessageAnswer::No};
        // Taking a template is what leads to the question; the Escape above ended without one.
        AnswerGallery({Qt::Key_Return});
        dialog.NewFromTemplate();
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].text, QStringLiteral("当前皮肤尚未保存，是否放弃？"));
        EXPECT_EQ(TextOf(dialog.Skin()->params.nameText.text), sampleName);
        EXPECT_EQ(dialog.CurrentFilePath(), skinPath);

        // Chosen and the changes given up, through Ctrl+N.
        prompts.messageAnswers = {MessageAnswer::Yes};
        // The last template this time, so its name cannot be confused with that of the first one,
        // refused above.
        AnswerGallery({Qt::Key_End, Qt::Key_Return});
        QApplication::setActiveWindow(&dialog); // shortcuts answer in the active window
        QTest::keyClick(&dialog, Qt::Key_N, Qt::ControlModifier);
        Settle();
        // A running total: none for Escape, one for No, one for Yes.
        EXPECT_EQ(prompts.messages.size(), 2u);
        EXPECT_EQ(TextOf(dialog.Skin()->params.nameText.text),
                  QString::fromUtf16(SkinTemplates().back().name));
        EXPECT_TRUE(dialog.CurrentFilePath().isEmpty());
        EXPECT_EQ(dialog.IsModified(), 1);
    });
    // Compared after RunDialog has returned, so a write while the dialog closes would show up too.
    EXPECT_EQ(ReadAll(skinPath), ReadAll(SampleSkinPath())) << "the old file was not written";
}

} // namespace
