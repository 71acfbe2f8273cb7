#include "mindmap/views/NodeTitleField.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include "mindmap/model/NoteText.h"
#include "mindmap/views/NodeCardStyle.h"

NodeTitleField::NodeTitleField(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setBackgroundVisible(false);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setUndoRedoEnabled(true);
    setTabChangesFocus(false);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewportMargins(0, 0, 0, 0);
    document()->setDocumentMargin(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(this, &QPlainTextEdit::textChanged, this, &NodeTitleField::textDidChange);
}

double NodeTitleField::lineHeight() const
{
    return QFontMetricsF(font()).height();
}

QSize NodeTitleField::sizeHint() const
{
    const qsizetype lines = std::clamp<qsizetype>(toPlainText().count(u'\n') + 1, 1, maximumLines);
    return {QPlainTextEdit::sizeHint().width(), int(std::ceil(lineHeight() * double(lines)))};
}

QSize NodeTitleField::minimumSizeHint() const
{
    return {0, int(std::ceil(lineHeight()))};
}

bool NodeTitleField::isFirstResponder() const
{
    return window()->focusWidget() == this;
}

void NodeTitleField::applyTypography()
{
    if (font() != m_value.font)
        setFont(m_value.font);
    QPalette p = palette();
    p.setColor(QPalette::Text, m_value.textColor);
    p.setColor(QPalette::PlaceholderText, m_value.placeholderColor);
    p.setColor(QPalette::Base, Qt::transparent);
    if (p != palette())
        setPalette(p);
    setMaximumHeight(int(std::ceil(lineHeight() * maximumLines + 4)));
}

void NodeTitleField::replaceText(const QString &text)
{
    m_replacing = true;
    setPlainText(text);
    m_replacing = false;
    updateGeometry();
}

void NodeTitleField::updateValue(const Value &value)
{
    const int nonce = value.focusNonce;
    m_value = value;
    setPlaceholderText(value.placeholder);
    if (nonce == m_lastFocusNonce && isFirstResponder()) {
        applyTypography();
        return;
    }
    if (toPlainText() != value.text)
        replaceText(value.text);
    applyTypography();
    if (nonce == m_lastFocusNonce)
        return;
    m_lastFocusNonce = nonce;
    // The text as it is when the turn comes: keys typed before the field has the keyboard
    // reach the draft, and the field shows them too.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        if (m_value.currentText) {
            const QString now = m_value.currentText();
            if (now != m_value.text) {
                m_value.text = now;
                if (m_value.setText)
                    m_value.setText(now);
            }
        }
        if (toPlainText() != m_value.text)
            replaceText(m_value.text);
        applyTypography();
        setFocus(Qt::OtherFocusReason);
        QTextCursor c = textCursor();
        if (m_value.selectAllOnFocus) {
            c.select(QTextCursor::Document);
        } else {
            c.movePosition(QTextCursor::End);
        }
        setTextCursor(c);
    });
}

void NodeTitleField::textDidChange()
{
    if (m_replacing)
        return;
    const QString current = toPlainText();
    const QString normalized = NodeViewTexts::normalizedTitle(current);
    if (normalized != current) {
        const int start = textCursor().selectionStart();
        replaceText(normalized);
        QTextCursor c = textCursor();
        c.setPosition(std::min(start, int(normalized.size())));
        setTextCursor(c);
    }
    updateGeometry();
    if (m_value.setText)
        m_value.setText(normalized);
    m_value.text = normalized;
    if (m_value.onTextChange)
        m_value.onTextChange(normalized);
}

void NodeTitleField::insertFromMimeData(const QMimeData *source)
{
    // Pasted line ends become one line feed each before the document splits them into blocks.
    if (source && source->hasText()) {
        insertPlainText(NodeViewTexts::normalizedTitle(source->text()));
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void NodeTitleField::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        if (m_value.onCancel)
            m_value.onCancel();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        if (event->modifiers() & Qt::ShiftModifier)
            insertPlainText(QStringLiteral("\n"));
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->accept();
        return;
    case Qt::Key_Backspace:
        if (NoteText::trimmedNoteWhitespace(toPlainText()).isEmpty()) {
            event->accept();
            if (m_value.onBackspaceWhenEmpty)
                m_value.onBackspaceWhenEmpty();
            return;
        }
        break;
    default:
        break;
    }
    QPlainTextEdit::keyPressEvent(event);
}
