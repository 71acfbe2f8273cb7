#pragma once

#include <optional>

#include <QObject>
#include <QString>

// The dictation section's "Avançado" card: the user's own key for the cloud speech-to-text
// service, stored as openai.key in the data folder, where the key lookup and the inbox's
// dictation read it. Made afresh each time the section is shown.
class ChavePropriaDaOpenAI final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChavePropriaDaOpenAI)

public:
    // `guardada` is read from the data folder here.
    explicit ChavePropriaDaOpenAI(QObject *parent = nullptr);

    // The key file in the data folder.
    static QString caminho();

    bool aberto() const { return m_aberto; }
    void setAberto(bool aberto);
    // The key being typed; it lives only here and goes once stored.
    const QString &chave() const { return m_chave; }
    void setChave(const QString &chave);
    // Whether a key file is there.
    bool guardada() const { return m_guardada; }
    // Why the last "Guardar" stored nothing, as the user reads it.
    const std::optional<QString> &erro() const { return m_erro; }

    // The key field's placeholder.
    QString dica() const;
    // "Guardar" is enabled: the typed key holds more than white space.
    bool podeGuardar() const;

    // Stores the typed key, trimmed and with no line break, in a file only its owner reads.
    // A failed write keeps the typed key and what was stored, and sets `erro`.
    void guardar();

signals:
    void mudou();

private:
    bool m_aberto = false;
    QString m_chave;
    bool m_guardada = false;
    std::optional<QString> m_erro;
};
