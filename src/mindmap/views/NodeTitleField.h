#pragma once

#include <functional>

#include <QColor>
#include <QFont>
#include <QPlainTextEdit>
#include <QString>

// The in-place editor of a node's title: it looks like the title it replaces (no frame, no
// background, the title's font and colour), wraps to at most three lines, keeps its text free
// of carriage returns and tabs, and reports changes, Escape and Backspace on a blank text
// through its callbacks. It never talks to the store.
class NodeTitleField final : public QPlainTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NodeTitleField)

public:
    static constexpr int maximumLines = 3;

    // What the node view hands the field at every update.
    struct Value
    {
        QString text; // the binding's value
        QString placeholder;
        QFont font;
        QColor textColor;
        QColor placeholderColor;
        int focusNonce = 0;
        bool selectAllOnFocus = true;
        // The functions come anew with each value, bound to the node view's state of the update.
        std::function<void(const QString &)> setText; // writes the binding
        // The text to show when the field takes the keyboard, read then; `text` without it.
        std::function<QString()> currentText;
        // Bound anew with each value too, to the node view's state of the update.
        std::function<void(const QString &)> onTextChange;
        std::function<void()> onCancel;
        std::function<void()> onBackspaceWhenEmpty;
    };

    explicit NodeTitleField(QWidget *parent = nullptr);

    // Takes the new value; a new focus nonce is served once, on the next turn of the event
    // loop, and an unchanged one never overwrites what the user is typing.
    void updateValue(const Value &value);
    const Value &value() const { return m_value; }
    int lastFocusNonce() const { return m_lastFocusNonce; }

    // The height of one line of the font.
    double lineHeight() const;
    // One line height per hard line, from one to three.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void applyTypography();
    void textDidChange();
    void replaceText(const QString &text);
    bool isFirstResponder() const;

    Value m_value;
    int m_lastFocusNonce = -1;
    bool m_replacing = false;
};
