#pragma once

#include <deque>
#include <functional>
#include <optional>

#include <QList>
#include <QObject>
#include <QString>

#include "base/history/ThreadDeDemandas.h"

// The question of which thread a manual record joins: a new thread or one of the project's
// open threads, manual ones first.
class EscolhaDeThreadModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EscolhaDeThreadModel)

public:
    struct Opcao
    {
        std::optional<QString> chave; // none: a new thread
        QString titulo;
        QString detalhe;

        bool operator==(const Opcao &) const = default;
        QString id() const { return chave.value_or(QStringLiteral("·nova·")); }
    };

    // The threads the options come from; the history's own by default.
    using Fonte = std::function<QList<ThreadDeDemandas>()>;

    explicit EscolhaDeThreadModel(Fonte fonte = {}, QObject *parent = nullptr);

    const QString &projeto() const { return m_projeto; }
    const QString &texto() const { return m_texto; }
    const QList<Opcao> &opcoes() const { return m_opcoes; }
    int destacada() const { return m_destacada; }

    void preparar(const QString &projeto, const QString &texto);
    void mover(int passo);
    void destacar(int indice);
    void confirmar();

    // The one answer of this picking, set by whoever opens the picker.
    std::function<void(const std::optional<QString> &chave)> aoEscolher;
    std::function<void()> aoCancelar;

    static constexpr int kMaximoDeThreads = 8;

signals:
    void opcoesMudaram();
    void destacadaMudou(int indice);

private:
    Fonte m_fonte;
    QString m_projeto;
    QString m_texto;
    QList<Opcao> m_opcoes;
    int m_destacada = 0;
};

// The floating panel that shows the question; the window layer implements it.
class PainelDaEscolha
{
public:
    virtual ~PainelDaEscolha() = default;
    // Places the panel over every window, takes the keyboard and shows the model.
    virtual void mostrar() = 0;
    virtual void esconder() = 0;
    virtual bool visivel() const = 0;
};

// Asks the questions one at a time. A question asked while another is open waits for it to
// be answered or dismissed, so no caller goes unanswered.
class EscolhaDeThreadController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EscolhaDeThreadController)

public:
    using AoEscolher = std::function<void(const std::optional<QString> &chave)>;
    enum class Tecla { retorno, tab, tabDeVolta, baixo, cima, esc, j, k, n, outra };

    explicit EscolhaDeThreadController(EscolhaDeThreadModel::Fonte fonte = {},
                                       QObject *parent = nullptr);

    EscolhaDeThreadModel &modelo() { return m_modelo; }
    void setPainel(PainelDaEscolha *painel) { m_painel = painel; }

    // Returns at once; `aoEscolher` gets the chosen key (none for a new thread) once per
    // pick and is never called when the user dismisses the question.
    void perguntar(const QString &projeto, const QString &texto, AoEscolher aoEscolher);

    // A key pressed in the panel; true when it was handled. Keys arriving while the panel
    // is hidden pass on.
    bool tecla(Tecla tecla);

    bool perguntando() const { return m_perguntando; }
    qsizetype naFila() const { return qsizetype(m_fila.size()); }

private:
    struct Pergunta
    {
        QString projeto;
        QString texto;
        AoEscolher aoEscolher;
    };

    void mostrar(Pergunta pergunta);
    void terminar();

    EscolhaDeThreadModel m_modelo;
    PainelDaEscolha *m_painel = nullptr;
    std::deque<Pergunta> m_fila;
    bool m_perguntando = false;
    quint64 m_atual = 0;
};
