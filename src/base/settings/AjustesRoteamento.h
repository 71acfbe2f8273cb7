#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "base/config/Config.h"

class Preferencias;

// The routing-rules editor of the destination section: the template being edited beside the
// saved one, its "Salvar", "Desfazer" and "Restaurar padrão", and the choice test, which runs
// the agent command line once in choose-only mode with the rules on screen and writes
// nothing. Made afresh each time the section is shown.
class AjustesRoteamento final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AjustesRoteamento)

public:
    // A steady clock in nanoseconds; the test's elapsed time is read from it.
    using Relogio = std::function<qint64()>;

    explicit AjustesRoteamento(Preferencias &preferencias,
                               Relogio relogio = {},
                               QObject *parent = nullptr);

    // The editor appeared: the first time it takes the saved template; later it keeps the
    // text being edited.
    void carregar();
    bool carregou() const { return m_carregou; }

    const QString &texto() const { return m_texto; }
    void setTexto(const QString &texto);
    // Loaded and different from the saved template.
    bool mudou() const;
    // Of "{destinations}", "{session}" and "{startable}", in this order, those the text lacks.
    QStringList faltando() const;
    // The action bar's status: what is missing, else the unsaved marker, else nothing.
    std::optional<QString> situacao() const;

    bool podeRestaurar() const;
    bool podeDesfazer() const { return mudou(); }
    bool podeSalvar() const { return mudou(); }
    // The built-in rules into the editor; nothing is written.
    void restaurarPadrao();
    // The saved template into the editor again.
    void desfazer();
    // Writes only routingPromptTemplate into config.json read afresh. False when the file
    // was not written (the window says why).
    bool salvar();

    const QString &exemplo() const { return m_exemplo; }
    void setExemplo(const QString &exemplo);
    bool testando() const { return m_testando; }
    bool podeTestar() const;
    const std::optional<QString> &resultado() const { return m_resultado; }
    // One choice test at a time; an example of white space does nothing.
    void testar();

    // The answer in the agent's output: its last line with text, trimmed, or "(vazio)".
    static QString resposta(const QString &saida);
    // An answer that starts a project, or names one of the destinations exactly.
    static bool respostaValida(const QString &resposta, const QList<Destination> &destinos);
    static QString linhaDoResultado(const QString &resposta, qint64 milissegundos, bool valida);

signals:
    // The text, its saved counterpart or what follows from them changed.
    void textoMudou();
    // The test started, ended or its line changed.
    void testeMudou();

private:
    Preferencias &m_preferencias;
    Relogio m_relogio;
    QString m_texto;
    bool m_carregou = false;
    QString m_exemplo;
    std::optional<QString> m_resultado;
    bool m_testando = false;
};
