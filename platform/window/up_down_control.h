#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>

class QLineEdit;
class QToolButton;

// "msctls_updown32": two arrow buttons that step an integer position within a range. With
// UDS_AUTOBUDDY it attaches to the edit created just before it; UDS_ALIGNRIGHT places it at
// that edit's right edge (the edit gives up the room); UDS_SETBUDDYINT writes every new position
// into the edit as text (which raises the edit's EN_CHANGE); UDS_ARROWKEYS lets the up and down
// keys in the edit step the value. Without UDS_NOTHOUSANDS the text is formatted by the locale
// (with its thousands separator where it has one).
//
//     spin->SetRange(0, 255);
//     spin->SetPos(300);          // clamped: the edit shows "255"
//     bool ok;
//     int v = spin->GetPos(&ok);  // reads the edit; invalid text leaves the position unchanged
class UpDownControl : public QWidget {
    Q_OBJECT
public:
    UpDownControl(uint32_t style, QWidget* parent);

    void SetBuddy(QLineEdit* buddy);
    QLineEdit* Buddy() const { return m_buddy; }

    void SetRange(int minimum, int maximum);
    int Minimum() const { return m_minimum; }
    int Maximum() const { return m_maximum; }
    // Brings the value into the range, stores it and, with UDS_SETBUDDYINT, writes the buddy's
    // text (always, even when the text stays the same).
    void SetPos(int value);
    // Takes the number from the buddy's text when there is one: a number inside the range
    // becomes the position; text that is not a number or lies outside the range leaves the
    // position unchanged and sets *valid to false.
    int GetPos(bool* valid = nullptr);
    // One step up (+1) or down (-1) from the buddy's current value, kept in the range.
    void Step(int delta);

    // The text the buddy shows for a value.
    QString FormatValue(int value) const;
    // The value of a text, with or without thousands separators; false when it is not a number.
    static bool ParseValue(const QString& text, int* value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceBesideBuddy();

    uint32_t m_style;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
    QPointer<QLineEdit> m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
};
