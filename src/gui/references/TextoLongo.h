#pragma once

#include <QPlainTextEdit>

// Long plain text, read-only but selectable, in the monospaced face: a preview of a text file
// or of a manual thread too long to render. The text is laid out as it scrolls into view, and
// it is replaced only when it changed, so redraws keep the selection and the scroll position.
class TextoLongo final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TextoLongo(const QString &texto = {}, QWidget *parent = nullptr);

    void setTexto(const QString &texto);
    const QString &texto() const { return m_texto; }

private:
    QString m_texto;
};
