#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>

#include "base/history/ThreadDeDemandas.h"
#include "base/mainwindow/VistaDaThread.h"
#include "base/tasks/Flags.h"
#include "gui/mainwindow/thread/PecasDaThread.h"

class AcoesDaJanela;
class ArrastavelDoRegistro;
class EstadoDoArraste;
class ModeloDaThread;
class QMenu;
class QPushButton;
class QVBoxLayout;

// Everything a conversation block shows besides the thread's identity: when two pictures
// are equal the block is kept as it is. Fields naming a record are kept only when the record
// lies in the block, so moving the focus rebuilds the two blocks it leaves and enters.
struct RetratoDoBloco
{
    Demanda conversa;
    QString projeto;
    bool manual = false;
    bool mostrarArquivadas = false;
    std::optional<QString> focado;
    std::optional<QString> editandoNo;
    std::optional<QString> escrevendoEm;
    std::optional<QString> mudandoDataDoNo;
    std::optional<QString> confirmandoArquivamento;
    std::optional<QString> confirmandoExclusaoDoNo;
    std::optional<QString> confirmandoAprovacao;
    std::optional<QString> confirmandoParada;
    QStringList parando;
    std::optional<QString> destaque;
    QHash<QString, int> dicas;
    QDate hoje;
    QList<QList<Flag>> flags;
    // Per record: the bars' titles fit (700 for the record bar, 900 for the agent bar).
    QList<QPair<bool, bool>> larguras;

    bool operator==(const RetratoDoBloco &) const = default;

    static RetratoDoBloco de(ModeloDaThread &modelo,
                             const ThreadDeDemandas &thread,
                             const Demanda &conversa,
                             const QDate &hoje);
};

// One conversation of the timeline: the request and the records under it, each with the
// part under it. Identified as "conversa-" + the request's key; each record's own line is
// "pedido-" + its key, the part under it "relato-" + its key.
class BlocoDaConversa final : public QWidget
{
    Q_OBJECT

public:
    struct Contexto
    {
        ModeloDaThread *modelo = nullptr;
        AcoesDaJanela *acoes = nullptr;
        const PecasDaThread *pecas = nullptr;
        // The thread's own menu items, appended to the block's context menu.
        // The column's context, copied into each block it builds: calls that answer (menu items, an
        // error), not notices.
        std::function<void(QMenu *, const ThreadDeDemandas &)> itensDaThread;
        // Creates the suggested project; an error text, or nothing on success.
        std::function<std::optional<QString>(const Demanda &portador,
                                             const ProjetoSugerido &sugestao,
                                             const QString &nome,
                                             const QString &objetivo,
                                             const QString &descricao)>
            criarProjeto;
        // The column's drag of root records; the blocks of a manual thread can be dragged
        // when it is given.
        EstadoDoArraste *arraste = nullptr;
    };

    BlocoDaConversa(const Contexto &contexto,
                    const ThreadDeDemandas &thread,
                    RetratoDoBloco retrato,
                    QWidget *parent = nullptr);

    const RetratoDoBloco &retrato() const { return m_retrato; }
    const QString &chave() const { return m_retrato.conversa.chave; }

    // The block's context menu (the caller owns it).
    QMenu *menu(QWidget *pai);
    // The drag wrapper of a manual thread's block, when it has one.
    ArrastavelDoRegistro *arrastavel() const { return m_arrastavel; }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void montarLinha(QVBoxLayout *coluna, const VistaDaThread::Linha &linha);
    QWidget *
    cartaoDeSugestao(const Demanda &portador, const ProjetoSugerido &sugestao, QWidget *pai) const;
    QWidget *falaDoPedidoComAgente(const Demanda &d, int nivel, bool focado, QWidget *pai);
    QWidget *cabecalhoDoPedido(const Demanda &d,
                               bool focado,
                               const std::optional<ProjetoSugerido> &sugestao,
                               QWidget *pai);
    QWidget *falaDoAgenteDeVerdade(const Demanda &d, int nivel, bool focado, QWidget *pai);
    QWidget *cabecalhoDoAgente(const Demanda &d, bool podeAgir, QWidget *pai);
    QWidget *caixaDoRelato(const Demanda &d, bool focado, bool podeAgir, QWidget *pai);
    QWidget *barraDoAgente(const Demanda &d, QWidget *pai);
    QWidget *linhaDeEspera(const Demanda &d, QWidget *pai);
    QPushButton *botaoAcompanhar(const Demanda &d, QWidget *pai);
    int indiceDe(const QString &chave) const;

    Contexto m_contexto;
    ThreadDeDemandas m_thread;
    RetratoDoBloco m_retrato;
    ArrastavelDoRegistro *m_arrastavel = nullptr;
};
