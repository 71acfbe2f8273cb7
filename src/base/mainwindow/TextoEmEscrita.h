#pragma once

#include <QObject>
#include <QString>

// The text of an inline editor of the main window. The text itself notifies nobody, so typing
// redraws nothing; `vazio` tells the views whether there is anything to send, and
// `versaoDeFora` tells the text view to reload when the model set the text itself.
class TextoEmEscrita final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextoEmEscrita)

public:
    explicit TextoEmEscrita(QObject *parent = nullptr)
        : QObject(parent)
    {}

    const QString &texto() const { return m_texto; }
    bool vazio() const { return m_vazio; }
    int versaoDeFora() const { return m_versaoDeFora; }

    // What the user typed.
    void digitado(const QString &texto)
    {
        m_texto = texto;
        setVazio(texto.trimmed().isEmpty());
    }
    // A text put in by the model: the view reloads it.
    void definirDeFora(const QString &texto)
    {
        digitado(texto);
        ++m_versaoDeFora;
        emit versaoDeForaChanged(m_versaoDeFora);
    }

signals:
    void vazioChanged(bool vazio);
    void versaoDeForaChanged(int versao);

private:
    void setVazio(bool vazio)
    {
        if (m_vazio == vazio)
            return;
        m_vazio = vazio;
        emit vazioChanged(vazio);
    }

    QString m_texto;
    bool m_vazio = true;
    int m_versaoDeFora = 0;
};
