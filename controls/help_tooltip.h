#pragma once

#include <QFont>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class HelpTipWindow;

// The help of a section title: while help is on, resting the pointer on the title pops up a
// small tip with a bold heading above a few wrapped lines of advice.
//
//     CQirStatic title;
//     title.Create(dialog, 7, 40, 120, 10, "候选框背景", IDC_TITLE);
//     if (*helpOn)
//         title.SetHelpText("候选框背景", "背景图片会被拉伸。\r\n边距以内的部分不拉伸。");
//     ...
//     title.ClearHelpText(); // help switched off: the tip never shows

// The tip's layout, in pixels: body lines wrap at this width, inside these margins.
inline constexpr int kHelpTipWrapWidth = 225;
inline constexpr QMargins kHelpTipMargins{15, 10, 10, 15}; // left, top, right, bottom
// How long the pointer must rest on the label before the tip shows, and how long it stays.
inline constexpr int kHelpTipShowDelayMs = 10;
inline constexpr int kHelpTipHideDelayMs = 32767;

// The tip of one label. The tip window is made on the first SetHelpText and lives until this
// object or the label goes; the label may be destroyed first.
class CQirToolTip {
public:
    explicit CQirToolTip(QWidget* owner);
    virtual ~CQirToolTip();
    CQirToolTip(const CQirToolTip&) = delete;
    CQirToolTip& operator=(const CQirToolTip&) = delete;

    // Gives the tip its texts and activates it; nothing for an empty text. "\r\n" in the text
    // starts a new line.
    void SetHelpText(const QString& heading, const QString& text);
    // Blanks the texts and deactivates the tip; nothing when no tip window exists yet.
    void ClearHelpText();

    // The tip window, nullptr before the first SetHelpText (and after the label is destroyed).
    QWidget* TipWindow() const;
    // Whether the tip shows when the pointer rests on the label.
    bool IsActive() const;
    QString Heading() const;
    QString Text() const;
    // The label's font one point larger; the heading is its bold form.
    QFont TipFont() const;
    int WrapWidth() const { return kHelpTipWrapWidth; }

private:
    QPointer<QWidget> m_owner;
    QPointer<HelpTipWindow> m_tipWindow;
};

// A section title: a "Static" of the window layer with its help tip.
class CQirStatic {
public:
    CQirStatic();
    virtual ~CQirStatic();
    CQirStatic(const CQirStatic&) = delete;
    CQirStatic& operator=(const CQirStatic&) = delete;

    // Creates the label at (x, y, width, height) in parent's dialog units, text vertically
    // centred and clicks reported (SS_CENTERIMAGE | SS_NOTIFY), with the title, the identifier
    // (IDC_TITLE for section titles) and parent's font, and its tip. nullptr when parent is
    // missing or the label exists already.
    QWidget* Create(QWidget* parent, int x, int y, int width, int height, const QString& title,
                    int id);
    void SetHelpText(const QString& heading, const QString& text);
    void ClearHelpText();

    // The label, nullptr before Create or once the label is destroyed.
    QWidget* Window() const { return m_window; }
    // The label's tip, nullptr before Create.
    CQirToolTip* ToolTip() const { return m_toolTip.get(); }

private:
    QPointer<QWidget> m_window;
    std::unique_ptr<CQirToolTip> m_toolTip;
};
