#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include "base/agents/AgentesComFuncao.h"
#include "base/intake/Destinations.h"

// The floating text panel's model: the request being typed, its destination, attachments and
// manual-record switch, and the two pickers of the field (projects after ":", role agents
// after "@"). One lives for the whole process, so an unsent draft survives closing the panel.
// Main thread only; the hooks run synchronously.
class TextInputModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextInputModel)

public:
    using Pick = Destinations::Pick;

    // One row of the project picker.
    struct Linha
    {
        enum class Tipo { projeto, novoProjeto };

        Tipo tipo = Tipo::novoProjeto;
        Pick pick;

        static Linha projeto(const Pick &pick) { return {Tipo::projeto, pick}; }
        static Linha novoProjeto() { return {}; }

        QString id() const;
        bool operator==(const Linha &outra) const
        {
            return tipo == outra.tipo && (tipo == Tipo::novoProjeto || pick == outra.pick);
        }
    };

    // Everything the view shows; a snapshot is a copy.
    struct Estado
    {
        QString text;
        bool focused = false;
        std::optional<Pick> pick;
        bool travado = false;
        QList<QUrl> attachments;
        bool manual = false;
        bool pickerOpen = false;
        QString query;
        int highlighted = 0;
        QList<AgenteComFuncao> agentesSugeridos;
        int agenteDestacado = 0;
        QList<Pick> picks;

        bool operator==(const Estado &) const = default;
    };

    explicit TextInputModel(QObject *parent = nullptr);

    const Estado &estado() const { return m_s; }
    const QString &text() const { return m_s.text; }
    bool focused() const { return m_s.focused; }
    const std::optional<Pick> &pick() const { return m_s.pick; }
    bool travado() const { return m_s.travado; }
    const QList<QUrl> &attachments() const { return m_s.attachments; }
    bool manual() const { return m_s.manual; }
    bool pickerOpen() const { return m_s.pickerOpen; }
    const QString &query() const { return m_s.query; }
    int highlighted() const { return m_s.highlighted; }
    const QList<AgenteComFuncao> &agentesSugeridos() const { return m_s.agentesSugeridos; }
    int agenteDestacado() const { return m_s.agenteDestacado; }
    const QList<Pick> &picks() const { return m_s.picks; }
    qreal alturaDoCampo() const { return m_alturaDoCampo; }

    void setFocused(bool focused);
    void setManual(bool manual);
    // The field area's measured height; the view calls reportHeight() when it moved.
    void setAlturaDoCampo(qreal altura) { m_alturaDoCampo = altura; }

    // The switch is on, or the text already carries the manual-record marker.
    bool ehManual() const;
    // One of the two pickers shows.
    bool temLista() const;
    // There is something to keep: a non-blank text, a destination or an attachment.
    bool hasDraft() const;
    QList<Pick> results() const;
    QList<Linha> linhas() const;
    // The name an "@" mention of the agent is written with.
    static QString nomeDeMencao(const AgenteComFuncao &agente);

    // Each opening: fresh destinations, the project picker closed; the draft stays.
    void prepare(const QList<Pick> &picks);
    // The field's text changed (typed, pasted or cut).
    void textChanged(const QString &text);
    void moveHighlight(int step);
    void choose(const Pick &pick);
    void chooseHighlighted();
    void criarProjeto();
    void abrirSeletorDeProjeto();
    void escolherAgente(const AgenteComFuncao &agente);
    void fecharAgentes();
    void limparDestino();
    // Pins the destination for this opening: chosen, locked against ":", picker closed.
    void fixar(const Pick &pick);
    // Drops the pinned destination of the previous opening (a plain opening).
    void soltarFixado();
    void attach(const QList<QUrl> &urls);
    void detach(const QUrl &url);
    void submit();
    void cancel();
    void clearDraft();
    void reportHeight();
    // The panel's expand command: the text goes over to the compose window.
    void pedirExpansao();

signals:
    // Once per operation that changed what estado() returns.
    void mudou();
    // The request as sent, with the destination chosen for it.
    void enviado(const QString &text, const std::optional<TextInputModel::Pick> &pick);
    void expansaoPedida();
    void novoProjetoPedido();
    // Escape with nothing open to close.
    void cancelado();
    void alturaMudou(qreal height);

private:
    class Mudanca;
    friend class Mudanca;

    void passoDoTexto(const QString &text);
    void sugerirAgentes(const QString &text);
    void fecharSeletor();
    void cortarNoGatilho();

    Estado m_s;
    std::optional<QList<AgenteComFuncao>> m_agentesConhecidos;
    std::optional<qsizetype> m_triggerIndex;
    qreal m_alturaDoCampo = 96;
    // The text the picker steps last saw; a different text in m_s was set by the model.
    QString m_textoVisto;
    int m_profundidade = 0;
};
