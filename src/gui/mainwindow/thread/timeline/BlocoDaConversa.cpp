#include "gui/mainwindow/thread/timeline/BlocoDaConversa.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/links/Links.h"
#include "base/mainwindow/LimpezaDoTexto.h"
#include "base/mainwindow/VistaDaLista.h"
#include "base/mainwindow/VistaDasPecas.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "gui/links/CopiaDoLink.h"
#include "gui/mainwindow/keys/AcoesDaJanela.h"
#include "gui/mainwindow/thread/timeline/ArrastavelDoRegistro.h"
#include "gui/mainwindow/thread/timeline/ConfirmacoesDoRegistro.h"
#include "gui/mainwindow/thread/timeline/RegistroDaTimeline.h"
#include "gui/projects/CartaoDeProjetoSugerido.h"
#include "gui/report/TextoDoRelato.h"
#include "gui/widgets/EstiloDaThread.h"

namespace {

using namespace EstiloDaThread;
using VistaDaLista::Cor;

std::optional<QString> noBloco(const std::optional<QString> &chave, const QSet<QString> &chaves)
{
    return chave && chaves.contains(*chave) ? chave : std::nullopt;
}

QWidget *recuado(QWidget *dentro, int nivel, const QString &nome, QWidget *pai)
{
    auto *w = new QWidget(pai);
    w->setObjectName(nome);
    auto *h = new QVBoxLayout(w);
    h->setContentsMargins(nivel * 18, 0, 0, 0);
    h->setSpacing(0);
    if (dentro) {
        dentro->setParent(w);
        h->addWidget(dentro);
    }
    return w;
}

} // namespace

RetratoDoBloco RetratoDoBloco::de(ModeloDaThread &modelo,
                                  const ThreadDeDemandas &thread,
                                  const Demanda &conversa,
                                  const QDate &hoje)
{
    RetratoDoBloco r;
    r.conversa = conversa;
    r.projeto = thread.projeto;
    r.manual = thread.manual();
    r.mostrarArquivadas = modelo.mostrarArquivadas();
    QSet<QString> chaves;
    const QList<Demanda::NoNivel> nos = conversa.emOrdem(0);
    for (const Demanda::NoNivel &no : nos)
        chaves.insert(no.demanda.chave);
    if (modelo.foco() == ModeloDaThread::Foco::demandas)
        r.focado = noBloco(modelo.demandaEmFoco(), chaves);
    r.editandoNo = noBloco(modelo.editandoNo(), chaves);
    r.escrevendoEm = noBloco(modelo.escrevendoEm(), chaves);
    r.mudandoDataDoNo = noBloco(modelo.mudandoDataDoNo(), chaves);
    r.confirmandoArquivamento = noBloco(modelo.confirmandoArquivamento(), chaves);
    r.confirmandoExclusaoDoNo = noBloco(modelo.confirmandoExclusaoDoNo(), chaves);
    r.confirmandoAprovacao = noBloco(modelo.confirmandoAprovacao(), chaves);
    r.confirmandoParada = noBloco(modelo.confirmandoParada(), chaves);
    for (const QString &k : modelo.parando()) {
        if (chaves.contains(k))
            r.parando.append(k);
    }
    r.parando.sort();
    r.destaque = modelo.destaqueNosNos();
    r.dicas = modelo.dicasDeLink();
    r.hoje = hoje;
    const double largura = modelo.larguraDaThread();
    for (const Demanda::NoNivel &no : nos) {
        r.flags.append(Flags::shared().doNo(no.demanda.chave));
        r.larguras.append({VistaDasPecas::rotulosNaBarraDoRegistro(largura, 2 * no.nivel),
                           VistaDasPecas::rotulosNaBarraDoAgente(largura, 2 * no.nivel + 1)});
    }
    return r;
}

BlocoDaConversa::BlocoDaConversa(const Contexto &contexto,
                                 const ThreadDeDemandas &thread,
                                 RetratoDoBloco retrato,
                                 QWidget *parent)
    : QWidget(parent)
    , m_contexto(contexto)
    , m_thread(thread)
    , m_retrato(std::move(retrato))
{
    setObjectName(QStringLiteral("conversa-") + m_retrato.conversa.chave);
    auto *fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->setSpacing(0);
    const bool arrastavel = m_retrato.manual && m_contexto.arraste;
    QWidget *conteudo = arrastavel ? new QWidget(this) : this;
    QVBoxLayout *coluna = fora;
    if (arrastavel) {
        conteudo->setObjectName(QStringLiteral("conteudoDoBloco"));
        coluna = new QVBoxLayout(conteudo);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->setSpacing(0);
    }
    const QList<VistaDaThread::Linha> linhas
        = VistaDaThread::linhasDaConversa(m_retrato.conversa, m_retrato.mostrarArquivadas);
    for (const VistaDaThread::Linha &linha : linhas)
        montarLinha(coluna, linha);
    if (arrastavel) {
        QPointer<ModeloDaThread> modelo(m_contexto.modelo);
        const QString alvo = m_retrato.conversa.chave;
        m_arrastavel = new ArrastavelDoRegistro(
            *m_contexto.arraste,
            alvo,
            conteudo,
            [modelo, alvo](const QString &arrastada, bool depois) {
                if (modelo)
                    modelo->moverRegistro(arrastada, alvo, depois);
            },
            this);
        fora->addWidget(m_arrastavel);
    }
}

QWidget *BlocoDaConversa::cartaoDeSugestao(const Demanda &portador,
                                           const ProjetoSugerido &sugestao,
                                           QWidget *pai) const
{
    auto criar = m_contexto.criarProjeto;
    auto *c = new CartaoDeProjetoSugerido(
        sugestao,
        [criar, portador, sugestao](const QString &nome,
                                    const QString &objetivo,
                                    const QString &descricao) -> std::optional<QString> {
            if (!criar)
                return std::nullopt;
            return criar(portador, sugestao, nome, objetivo, descricao);
        },
        pai);
    c->setObjectName(portador.chave + sugestao.criadoComo.value_or(QString()));
    return c;
}

void BlocoDaConversa::montarLinha(QVBoxLayout *coluna, const VistaDaThread::Linha &linha)
{
    ModeloDaThread &modelo = *m_contexto.modelo;
    const Demanda &d = linha.demanda;
    const int k = linha.profundidade;
    auto *caixa = new QWidget(this);
    caixa->setObjectName(d.chave);
    auto *dentro = new QVBoxLayout(caixa);
    dentro->setContentsMargins(0, 0, 0, 0);
    dentro->setSpacing(0);
    const bool focado = m_retrato.focado == d.chave;

    const auto cartao
        = [this](const Demanda &portador, const ProjetoSugerido &sugestao, QWidget *pai) {
              return cartaoDeSugestao(portador, sugestao, pai);
          };

    // The record's own line.
    if (m_retrato.manual) {
        RegistroDaTimeline::Contexto ctx;
        ctx.modelo = &modelo;
        ctx.acoes = m_contexto.acoes;
        ctx.pecas = m_contexto.pecas;
        ctx.cartao = cartao;
        dentro->addWidget(
            new RegistroDaTimeline(ctx, d, 2 * k, m_thread, focado, m_retrato.hoje, caixa));
    } else {
        dentro->addWidget(recuado(falaDoPedidoComAgente(d, 2 * k, focado, caixa),
                                  2 * k,
                                  QStringLiteral("pedido-") + d.chave,
                                  caixa));
    }

    // The part under it.
    const int nivel = 2 * k + 1;
    QWidget *sob = nullptr;
    if (linha.portadorDaSugestao && linha.sugestao) {
        QWidget *c = cartao(*linha.portadorDaSugestao, *linha.sugestao, caixa);
        c->setMaximumWidth(680);
        auto *margem = new QWidget(caixa);
        auto *v = new QVBoxLayout(margem);
        v->setContentsMargins(0, 6, 0, 6);
        v->addWidget(c, 0, Qt::AlignLeft);
        sob = recuado(margem, nivel, QStringLiteral("relato-") + d.chave, caixa);
    } else if (m_retrato.manual || d.tipo == TipoDeDemanda::manual) {
        // Without the area's own piece its questions still show: a question asked from the
        // record's menu is never left invisible.
        QWidget *area = m_contexto.pecas
                            ? m_contexto.pecas->areaSobORegistro(modelo, d, nivel, m_thread, caixa)
                            : ConfirmacoesDoRegistro::confirmacoes(modelo, d, caixa);
        sob = recuado(area, nivel, QStringLiteral("relato-") + d.chave, caixa);
    } else {
        sob = recuado(falaDoAgenteDeVerdade(d, nivel, focado, caixa),
                      nivel,
                      QStringLiteral("relato-") + d.chave,
                      caixa);
    }
    dentro->addWidget(sob);
    coluna->addWidget(caixa);
}

QWidget *BlocoDaConversa::linhaDeEspera(const Demanda &d, QWidget *pai)
{
    auto *w = new QWidget(pai);
    w->setObjectName(QStringLiteral("esperando"));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    h->addWidget(simbolo(QStringLiteral("ellipsis"), Cor::secundaria, w, 11, w));
    auto *texto = new QLabel(VistaDaThread::esperando(d, m_retrato.projeto), w);
    texto->setObjectName(QStringLiteral("textoDeEspera"));
    texto->setTextFormat(Qt::PlainText);
    texto->setFont(fonte(13));
    texto->setWordWrap(true);
    pintar(texto, Cor::terciaria, w);
    h->addWidget(texto, 1);
    h->addSpacing(8);
    h->addWidget(botaoAcompanhar(d, w));
    return w;
}

QPushButton *BlocoDaConversa::botaoAcompanhar(const Demanda &d, QWidget *pai)
{
    auto *b = new QPushButton(traduzido(QStringLiteral("Acompanhar")), pai);
    b->setObjectName(QStringLiteral("acompanhar"));
    darIcone(b, QStringLiteral("terminal"), Cor::primaria, pai, 12);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(traduzido(QStringLiteral("Abrir a sessão do agente no terminal (w ou espaço)")));
    // Narrow, the button shows its symbol alone: its name stays.
    b->setAccessibleName(b->text());
    b->setAccessibleDescription(b->toolTip());
    QPointer<ModeloDaThread> m(m_contexto.modelo);
    const Demanda demanda = d;
    connect(b, &QPushButton::clicked, b, [m, demanda] {
        if (m)
            m->acompanhar(demanda, QStringLiteral("botão"));
    });
    return b;
}

int BlocoDaConversa::indiceDe(const QString &chave) const
{
    const QList<Demanda::NoNivel> nos = m_retrato.conversa.emOrdem(0);
    for (qsizetype i = 0; i < nos.size(); ++i) {
        if (nos.at(i).demanda.chave == chave)
            return int(i);
    }
    return -1;
}

QMenu *BlocoDaConversa::menu(QWidget *pai)
{
    auto *m = new QMenu(pai);
    const Demanda pedido = m_retrato.conversa;
    QPointer<ModeloDaThread> modelo(m_contexto.modelo);
    m->addAction(
        ::tr(QStringLiteral("Copiar link da demanda %@"), pedido.referencia), m, [modelo, pedido] {
            if (modelo)
                modelo->setAviso(Links::copiar(Links::daDemanda(pedido.referencia)));
        });
    AcoesDaJanela *acoes = m_contexto.acoes;
    m->addAction(traduzido(QStringLiteral("Flags do nó…")), m, [acoes, pedido] {
        if (acoes)
            acoes->abrirFlags(AlvoDaFlag::no(pedido.chave));
    });
    m->addSeparator();
    if (m_contexto.itensDaThread)
        m_contexto.itensDaThread(m, m_thread);
    return m;
}

void BlocoDaConversa::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *m = menu(this);
    m->setAttribute(Qt::WA_DeleteOnClose);
    m->popup(event->globalPos());
    event->accept();
}
