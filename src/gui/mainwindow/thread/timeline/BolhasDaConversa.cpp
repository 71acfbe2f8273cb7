// The two bubbles of an agent thread's record: the request bubble and, under it, the agent
// report bubble.
#include <algorithm>

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "base/agents/PedidosDoAgente.h"
#include "base/config/Traducao.h"
#include "base/core/Cores.h"
#include "base/mainwindow/LimpezaDoTexto.h"
#include "base/mainwindow/VistaDasBolhas.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/report/Relato.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "gui/agents/CartaoDoPedidoDoAgente.h"
#include "gui/agents/CorpoDoPedidoDoAgente.h"
#include "gui/mainwindow/thread/Miniaturas.h"
#include "gui/mainwindow/thread/timeline/Avatar.h"
#include "gui/mainwindow/thread/timeline/BlocoDaConversa.h"
#include "gui/mainwindow/thread/timeline/ConfirmacoesDoRegistro.h"
#include "gui/mainwindow/thread/timeline/FichasDeReferencia.h"
#include "gui/mainwindow/thread/timeline/RegistroDaTimeline.h"
#include "gui/missions/FluxoDeChips.h"
#include "gui/report/TextoDoRelato.h"
#include "gui/tasks/SeloDeFlag.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/widgets/FundoArredondado.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/Repintura.h"

namespace {

using namespace EstiloDaThread;
using VistaDaLista::Cor;

QFont monoespacada(qreal pontos)
{
    QFont f = fonte(pontos);
    f.setStyleHint(QFont::Monospace, QFont::PreferMatch);
    f.setFamily(QStringLiteral("monospace"));
    return f;
}

// A bubble: a click anywhere in it, its controls included, focuses its record.
class Bolha final : public FundoArredondado
{
public:
    Bolha(ModeloDaThread &modelo, QString chave, Desenho desenho, QWidget *pai)
        : FundoArredondado(std::move(desenho), pai)
        , m_modelo(&modelo)
        , m_chave(std::move(chave))
    {}

    // Once the content is built. To a screen reader the bubble is an item of the thread,
    // named by the words it shows, selected while it is the record in focus.
    void ouvirCliques(bool focado)
    {
        QStringList textos;
        for (QWidget *filho : findChildren<QWidget *>()) {
            filho->installEventFilter(this);
            if (auto *l = qobject_cast<QLabel *>(filho); l && !l->text().trimmed().isEmpty())
                textos << l->text().simplified();
        }
        QString nome = textos.join(QStringLiteral(", "));
        // A long report is read from its own text; the item says how it begins.
        constexpr int kMaximo = 240;
        if (nome.size() > kMaximo)
            nome = nome.left(kMaximo - 1) + QStringLiteral("…");
        PapelAcessivel::definir(this, QAccessible::ListItem, nome);
        PapelAcessivel::selecionar(this, focado);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::MouseButtonPress)
            clicar();
        return FundoArredondado::eventFilter(objeto, evento);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        FundoArredondado::mousePressEvent(event);
        clicar();
    }

private:
    void clicar()
    {
        if (m_modelo)
            m_modelo->selecionarNoPeloClique(m_chave);
    }

    QPointer<ModeloDaThread> m_modelo;
    QString m_chave;
};

// A report's references and its actions: on one line, the actions at its end, where the box
// is wide enough for both; the actions under the references, at the right, where it is not.
class RodapeDoRelato final : public QWidget
{
public:
    RodapeDoRelato(QWidget *fichas, QWidget *barra, QWidget *parent)
        : QWidget(parent)
        , m_fichas(fichas)
        , m_barra(barra)
    {
        fichas->setParent(this);
        barra->setParent(this);
        QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
        politica.setHeightForWidth(true);
        setSizePolicy(politica);
    }

    QSize sizeHint() const override
    {
        const QSize f = m_fichas->sizeHint();
        const QSize b = m_barra->sizeHint();
        return {f.width() + kEspaco + b.width(), std::max(f.height(), b.height())};
    }
    QSize minimumSizeHint() const override
    {
        const int largura = std::max(m_fichas->minimumSizeHint().width(), m_barra->sizeHint().width());
        return {largura, heightForWidth(largura)};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override
    {
        const int f = m_fichas->sizeHint().height();
        const int b = m_barra->sizeHint().height();
        return numaLinha(largura) ? std::max(f, b) : f + kEspaco + b;
    }

protected:
    void resizeEvent(QResizeEvent *evento) override
    {
        QWidget::resizeEvent(evento);
        const int b = m_barra->sizeHint().width();
        const int altura = m_barra->sizeHint().height();
        if (numaLinha(width())) {
            m_fichas->setGeometry(0, 0, width() - kEspaco - b, height());
            m_barra->setGeometry(width() - b, height() - altura, b, altura);
        } else {
            const int f = m_fichas->sizeHint().height();
            m_fichas->setGeometry(0, 0, width(), f);
            m_barra->setGeometry(width() - b, f + kEspaco, b, altura);
        }
    }

private:
    static constexpr int kEspaco = 10;
    bool numaLinha(int largura) const
    {
        return largura >= m_fichas->minimumSizeHint().width() + kEspaco + m_barra->sizeHint().width();
    }

    QWidget *m_fichas;
    QWidget *m_barra;
};

// In a colour of the palette, painted again when it changes.
QLabel *textoDaBolha(const QString &t, const QFont &f, Cor c, const QString &nome, QWidget *pai)
{
    auto *l = new QLabel(t, pai);
    l->setObjectName(nome);
    // Project names, references and times come from outside: shown as written.
    l->setTextFormat(Qt::PlainText);
    l->setFont(f);
    pintar(l, c, pai);
    return l;
}

// A label with its symbol before it.
QWidget *rotuloComSimbolo(const VistaDasBolhas::Rotulo &r,
                          qreal pontos,
                          QFont::Weight peso,
                          const QString &nome,
                          QWidget *pai)
{
    auto *w = new QWidget(pai);
    w->setObjectName(nome);
    w->setProperty("simbolo", r.simbolo);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    if (!r.simbolo.isEmpty())
        h->addWidget(simbolo(r.simbolo, r.cor, w, int(pontos), w));
    h->addWidget(textoDaBolha(r.texto, fonte(pontos, peso), r.cor, QStringLiteral("texto"), w));
    return w;
}

void meiaOpacidade(QWidget *w)
{
    auto *efeito = new QGraphicsOpacityEffect(w);
    efeito->setOpacity(0.5);
    w->setGraphicsEffect(efeito);
}

} // namespace

QWidget *
BlocoDaConversa::falaDoPedidoComAgente(const Demanda &d, int nivel, bool focado, QWidget *pai)
{
    ModeloDaThread &modelo = *m_contexto.modelo;
    const bool comentario = d.tipo == TipoDeDemanda::manual;
    const std::optional<ProjetoSugerido> sugestao
        = comentario ? VistaDaThread::sugestaoDe(d) : std::nullopt;

    FundoArredondado::Desenho desenho;
    if (focado)
        desenho.fundo = Cores::comOpacidade(cor(Cor::destaque, pai), 0.12);
    else if (comentario)
        desenho.fundo = Cores::comOpacidade(cor(Cor::laranja, pai), 0.07);
    if (comentario)
        desenho.marca = Cores::comOpacidade(cor(Cor::laranja, pai), 0.7);
    auto *bolha = new Bolha(modelo, d.chave, desenho, pai);
    bolha->setObjectName(QStringLiteral("falaDoPedido"));
    auto *v = new QVBoxLayout(bolha);
    v->setContentsMargins(8, 5, 8, 5);
    v->setSpacing(5);

    // The header, with the record bar of a focused comment at its end.
    QWidget *cabecalho = cabecalhoDoPedido(d, focado, sugestao, bolha);
    if (comentario && focado && modelo.editandoNo() != d.chave && modelo.escrevendoEm() != d.chave
        && m_contexto.pecas) {
        const int i = indiceDe(d.chave);
        const bool comRotulo = i >= 0 && m_retrato.larguras.at(i).first;
        if (QWidget *barra = m_contexto.pecas->barraDoRegistro(modelo, d, comRotulo, cabecalho))
            cabecalho->layout()->addWidget(barra);
    }
    v->addWidget(cabecalho);

    // The content.
    QWidget *conteudo = nullptr;
    if (modelo.editandoNo() == d.chave) {
        if (m_contexto.pecas)
            conteudo = m_contexto.pecas->editorNoLugar(modelo, d, bolha);
    } else if (sugestao) {
        QWidget *cartao = cartaoDeSugestao(d, *sugestao, bolha);
        cartao->setMaximumWidth(680);
        auto *caixa = new QWidget(bolha);
        auto *h = new QHBoxLayout(caixa);
        h->setContentsMargins(0, 0, 0, 0);
        cartao->setParent(caixa);
        h->addWidget(cartao, 1, Qt::AlignLeft);
        conteudo = caixa;
    } else {
        const bool simples = !Relato::temCaixa(d.texto);
        TextoDoRelato::Dados dados = RegistroDaTimeline::textoDe(
            modelo, d, m_retrato.destaque, m_retrato.dicas, comentario && !simples);
        dados.tamanho = 14;
        dados.selecionavel = focado;
        dados.simples = simples;
        auto *t = new TextoDoRelato(dados, bolha);
        t->setObjectName(QStringLiteral("textoDoPedido"));
        t->setAccessibleName(traduzido(QStringLiteral("Pedido")));
        conteudo = t;
    }
    if (conteudo)
        v->addWidget(conteudo);

    // The images the text names.
    const QList<QUrl> urls = AnexosDoTexto::urls(d.texto);
    if (!urls.isEmpty())
        v->addWidget(
            Miniaturas::emFaixa(Miniaturas::miniaturas(modelo, urls, d, bolha), 66, bolha));

    if (d.arquivada)
        meiaOpacidade(bolha);
    bolha->ouvirCliques(focado);
    Q_UNUSED(nivel);
    return bolha;
}

QWidget *BlocoDaConversa::cabecalhoDoPedido(const Demanda &d,
                                            bool focado,
                                            const std::optional<ProjetoSugerido> &sugestao,
                                            QWidget *pai)
{
    Q_UNUSED(focado);
    using Forma = VistaDasBolhas::Autoria::Forma;
    const VistaDasBolhas::Autoria autoria = VistaDasBolhas::autoria(d, sugestao.has_value());
    auto *w = new QWidget(pai);
    w->setObjectName(QStringLiteral("cabecalhoDoPedido"));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(7);
    h->addWidget(new Avatar(autoria.voce, w));
    h->addWidget(textoDaBolha(
        autoria.autor, fonte(12.5, QFont::DemiBold), Cor::primaria, QStringLiteral("autor"), w));
    if (autoria.forma == Forma::tipo)
        h->addWidget(textoDaBolha(
            autoria.rotulo.texto, fonte(11.5), autoria.rotulo.cor, QStringLiteral("tipo"), w));
    else
        h->addWidget(
            rotuloComSimbolo(autoria.rotulo, 11.5, QFont::Medium, QStringLiteral("tipo"), w));
    if (autoria.pilulaDaReferencia) {
        auto *pilula = new QLabel(d.referencia, w);
        pilula->setObjectName(QStringLiteral("pilulaDaReferencia"));
        pilula->setTextFormat(Qt::PlainText);
        pilula->setFont(monoespacada(10.5));
        pilula->setTextInteractionFlags(Qt::TextSelectableByMouse);
        pilula->setContentsMargins(6, 1, 6, 1);
        Repintura::aoMudarAPaleta(pilula, [pilula, w] {
            const QColor fundo = Cores::comOpacidade(cor(Cor::primaria, w), 0.1);
            pilula->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 4px; }")
                                      .arg(fundo.name(QColor::HexArgb)));
        });
        h->addWidget(pilula);
    }
    h->addWidget(textoDaBolha(d.em.toLocalTime().toString(QStringLiteral("HH:mm")),
                              monoespacada(10.5),
                              Cor::terciaria,
                              QStringLiteral("hora"),
                              w));
    if (d.arquivada)
        h->addWidget(rotuloComSimbolo(
            {traduzido(QStringLiteral("arquivada")), QStringLiteral("archivebox"), Cor::terciaria},
            11,
            QFont::Medium,
            QStringLiteral("arquivada"),
            w));
    const int i = indiceDe(d.chave);
    const QList<Flag> flags = i >= 0 ? m_retrato.flags.at(i) : QList<Flag>();
    if (!flags.isEmpty())
        h->addWidget(new SelosDeFlag(flags, 10.5, w));
    h->addSpacing(8);
    h->addStretch(1);
    return w;
}

QWidget *
BlocoDaConversa::falaDoAgenteDeVerdade(const Demanda &d, int nivel, bool focado, QWidget *pai)
{
    Q_UNUSED(nivel);
    ModeloDaThread &modelo = *m_contexto.modelo;
    const bool podeAgir = VistaDaLista::podeAgir(modelo, d);
    FundoArredondado::Desenho desenho;
    if (focado)
        desenho.fundo = Cores::comOpacidade(cor(Cor::destaque, pai), 0.12);
    auto *bolha = new Bolha(modelo, d.chave, desenho, pai);
    bolha->setObjectName(QStringLiteral("falaDoAgente"));
    bolha->setProperty("estado", VistaDasBolhas::estadoNaTela(d).texto);
    auto *v = new QVBoxLayout(bolha);
    v->setContentsMargins(8, 6, 8, 6);
    v->setSpacing(6);

    v->addWidget(cabecalhoDoAgente(d, podeAgir, bolha));

    // The body: the report, the stop under way, or the wait with the agent's question.
    if (d.relato) {
        v->addWidget(caixaDoRelato(d, focado, podeAgir, bolha));
    } else if (m_retrato.parando.contains(d.chave)) {
        auto *parando = new QWidget(bolha);
        parando->setObjectName(QStringLiteral("parando"));
        auto *h = new QHBoxLayout(parando);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        h->addWidget(
            simbolo(QStringLiteral("stop.circle.fill"), Cor::laranja, parando, 13, parando));
        h->addWidget(textoDaBolha(
            traduzido(QStringLiteral("Parando o agente e levantando o que foi feito…")),
            fonte(13, QFont::Medium),
            Cor::laranja,
            QStringLiteral("textoDaParada"),
            parando));
        h->addSpacing(8);
        h->addStretch(1);
        v->addWidget(parando);
    } else if (d.estado == EstadoDemanda::aguardando) {
        auto *espera = new QWidget(bolha);
        espera->setObjectName(QStringLiteral("espera"));
        auto *coluna = new QVBoxLayout(espera);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->setSpacing(6);
        coluna->addWidget(linhaDeEspera(d, espera));
        QPointer<ModeloDaThread> m(&modelo);
        const Demanda registro = d;
        auto *cartao = new CartaoDoPedidoDoAgente(
            m_thread.projeto,
            [m, registro] {
                if (m)
                    m->acompanhar(registro, QStringLiteral("botão"));
            },
            PedidosDoAgente::shared(),
            espera);
        cartao->setObjectName(QStringLiteral("cartaoDoPedidoDoAgente"));
        coluna->addWidget(cartao);
        v->addWidget(espera);
    }

    // What is open on the record.
    if (QWidget *c = ConfirmacoesDoRegistro::confirmacoes(modelo, d, bolha))
        v->addWidget(c);
    if (m_retrato.escrevendoEm == d.chave && m_contexto.pecas) {
        if (QWidget *editor = m_contexto.pecas->editorDaEscrita(modelo, d, bolha))
            v->addWidget(editor);
    }

    if (d.arquivada)
        meiaOpacidade(bolha);
    bolha->ouvirCliques(focado);
    return bolha;
}

QWidget *BlocoDaConversa::cabecalhoDoAgente(const Demanda &d, bool podeAgir, QWidget *pai)
{
    auto *w = new QWidget(pai);
    w->setObjectName(QStringLiteral("cabecalhoDoAgente"));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(7);
    h->addWidget(new Avatar(false, w), 0, Qt::AlignTop);
    // The name, the times, the state and the actions go on as many lines as the column's
    // width needs: a narrow window would otherwise scroll the whole timeline sideways.
    auto *pecas = new FluxoDeChips(7);
    h->addLayout(pecas, 1);
    pecas->addWidget(textoDaBolha(CaixaDeTarefas::nomeNaTela(m_thread.projeto),
                                  fonte(12.5, QFont::DemiBold),
                                  Cor::primaria,
                                  QStringLiteral("projeto"),
                                  w));
    if (d.demorou)
        pecas->addWidget(textoDaBolha(::tr(QStringLiteral("· relatou em %@"), *d.demorou),
                                      fonte(11.5),
                                      Cor::terciaria,
                                      QStringLiteral("demorou"),
                                      w));
    if (d.recebidaEm)
        pecas->addWidget(
            textoDaBolha(::tr(QStringLiteral("· recebeu %@"),
                              d.recebidaEm->toLocalTime().toString(QStringLiteral("HH:mm"))),
                         fonte(11.5),
                         Cor::terciaria,
                         QStringLiteral("recebida"),
                         w));
    if (!d.arquivada)
        pecas->addWidget(rotuloComSimbolo(
            VistaDasBolhas::estadoNaTela(d), 11.5, QFont::Medium, QStringLiteral("estado"), w));
    if (!d.relato && podeAgir) {
        if (QWidget *barra = barraDoAgente(d, w))
            pecas->addWidget(barra);
    }
    return w;
}

QWidget *BlocoDaConversa::caixaDoRelato(const Demanda &d, bool focado, bool podeAgir, QWidget *pai)
{
    ModeloDaThread &modelo = *m_contexto.modelo;
    const VistaDasBolhas::Rotulo estado = VistaDasBolhas::estadoNaTela(d);
    FundoArredondado::Desenho desenho;
    desenho.fundo = Cores::comOpacidade(cor(Cor::primaria, pai), 0.045);
    desenho.borda = Cores::comOpacidade(cor(estado.cor, pai), 0.28);
    auto *caixa = new FundoArredondado(desenho, pai);
    caixa->setObjectName(QStringLiteral("caixaDoRelato"));
    auto *v = new QVBoxLayout(caixa);
    v->setContentsMargins(10, 10, 10, 10);
    v->setSpacing(6);
    if (d.ressalva)
        v->addWidget(rotuloComSimbolo({traduzido(QStringLiteral("com ressalva")),
                                       QStringLiteral("exclamationmark.triangle.fill"),
                                       Cor::laranja},
                                      11,
                                      QFont::Medium,
                                      QStringLiteral("ressalva"),
                                      caixa));
    TextoDoRelato::Dados dados;
    dados.texto = d.relato.value_or(QString());
    dados.tamanho = 14;
    dados.escritoAMao = false;
    dados.destaque = m_retrato.destaque;
    dados.dicas = m_retrato.dicas;
    dados.selecionavel = focado;
    auto *relato = new TextoDoRelato(dados, caixa);
    relato->setObjectName(QStringLiteral("textoDoRelato"));
    relato->setAccessibleName(traduzido(QStringLiteral("Relato do agente")));
    v->addWidget(relato);

    QWidget *fichas = FichasDeReferencia::referencias(modelo, d.referencias, d, caixa);
    QWidget *barra = podeAgir ? barraDoAgente(d, caixa) : nullptr;
    if (fichas && barra) {
        v->addWidget(new RodapeDoRelato(fichas, barra, caixa));
    } else if (fichas || barra) {
        auto *rodape = new QHBoxLayout;
        rodape->setSpacing(10);
        if (fichas)
            rodape->addWidget(fichas, 1, Qt::AlignBottom);
        else
            rodape->addStretch(1);
        if (barra)
            rodape->addWidget(barra, 0, Qt::AlignBottom);
        v->addLayout(rodape);
    }
    return caixa;
}

QWidget *BlocoDaConversa::barraDoAgente(const Demanda &d, QWidget *pai)
{
    if (!m_contexto.pecas)
        return nullptr;
    const int i = indiceDe(d.chave);
    const bool comRotulo = i >= 0 && m_retrato.larguras.at(i).second;
    return m_contexto.pecas->barraDoAgente(*m_contexto.modelo, d, comRotulo, pai);
}
