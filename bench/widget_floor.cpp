// The floor under the editor's start-up: a Qt Widgets program that shows, in a window of the
// editor's size, the kinds and numbers of widgets the editor's first frame shows (the status
// page's parameter column with its labels, edits, spin arrows and browse buttons, the
// navigation and command buttons, the drawing's view switches) with Chinese texts of the same
// kind, and nothing behind them: no skin, no drawing, no page logic. It ends once the window
// has first been painted, as the bare window does.
#include "cjk_fonts.h"
#include "first_paint_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QWidget>

namespace {

// The editor's first frame, counted by kind: static texts, edits, up-down arrows (two tool
// buttons each), browse buttons, navigation and command buttons.
constexpr int kLabels = 55, kColumnLabels = 40, kEdits = 36, kUpDowns = 24, kBrowseButtons = 12,
              kSideButtons = 13;

const QStringList& Texts() {
    static const QStringList texts = {
        "背景图设置",   "背景图片：",     "输入法Logo设置", "Logo位置：",     "Logo大小：",
        "语言按钮设置", "按钮位置：",     "按钮大小：",     "简体按钮：",     "繁体按钮：",
        "英文按钮：",   "全半角按钮设置", "全角按钮：",     "半角按钮：",     "标点按钮设置",
        "软键盘按钮",   "菜单按钮设置",   "状态栏设置",     "横排候选栏设置", "竖排候选栏设置",
        "预览图设置",   "打开...",        "导出图片...",    "保存",           "另存为...",
        "安装...",      "帮助...",        "关于...",        "退出",           "霁川皮肤编辑器",
        "状态栏定制"};
    return texts;
}

QWidget* ParameterColumn(QWidget& window) {
    auto* area = new QScrollArea(&window);
    area->setGeometry(615, 42, 262, 455);
    auto* column = new QWidget;
    column->resize(245, 1100);
    for (int i = 0; i < kColumnLabels; ++i)
        (new QLabel(Texts()[i % Texts().size()], column))->move(10, 30 + 24 * i);
    for (int i = 0; i < kEdits; ++i) {
        const QString text =
            i < kBrowseButtons ? QStringLiteral("IMS:\\Status.png") : QString::number(i);
        (new QLineEdit(text, column))->setGeometry(80, 30 + 30 * i, 60, 20);
    }
    for (int i = 0; i < kUpDowns; ++i) {
        auto* arrows = new QWidget(column);
        arrows->setGeometry(145, 30 + 30 * i, 16, 20);
        new QToolButton(arrows);
        new QToolButton(arrows);
    }
    for (int i = 0; i < kBrowseButtons; ++i)
        (new QPushButton(QStringLiteral("..."), column))->setGeometry(200, 30 + 40 * i, 20, 20);
    area->setWidget(column);
    return area;
}

void SideAndViewControls(QWidget& window) {
    for (int i = kColumnLabels; i < kLabels; ++i)
        (new QLabel(Texts()[i % Texts().size()], &window))
            ->move(20, 100 + 20 * (i - kColumnLabels));
    for (int i = 0; i < kSideButtons; ++i) {
        auto* button = new QPushButton(Texts()[21 + i % 8], &window);
        button->setGeometry(20, 280 + 16 * i, 120, 16);
    }
    for (int i = 0; i < 3; ++i) {
        auto* box = new QComboBox(&window);
        box->addItems({"100%", "200%", QStringLiteral("屏幕DPI"), QStringLiteral("白色")});
        box->move(200 + 80 * i, 50);
    }
    for (int i = 0; i < 2; ++i)
        (new QCheckBox(Texts()[i], &window))->move(450 + 80 * i, 50);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallCjkFontSubstitutions();
    FirstPaintWindow window;
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(9);
    window.setFont(font);
    ParameterColumn(window);
    SideAndViewControls(window);
    window.resize(900, 525);
    window.show();
    return app.exec();
}
