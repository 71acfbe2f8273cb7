#include "gui/agents/TelaDeProcessos.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "base/agents/ProcessosDosAgentes.h"
#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "base/projects/Glifos.h"
#include "gui/agents/CoresDoAgente.h"
#include "gui/missions/FluxoDeChips.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FundoFlutuante.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

using namespace CoresDoAgente;

// One line that gives up its middle when it does not fit.
class RotuloEncurtado final : public QLabel
{
public:
    RotuloEncurtado(QString texto, QWidget *pai)
        : QLabel(pai)
        , m_inteiro(std::move(texto))
    {
        setTextFormat(Qt::PlainText);
        setToolTip(m_inteiro);
        setMinimumWidth(40);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setText(m_inteiro);
    }

    const QString &inteiro() const { return m_inteiro; }

protected:
    void resizeEvent(QResizeEvent *evento) override
    {
        QLabel::resizeEvent(evento);
        setText(fontMetrics().elidedText(m_inteiro, Qt::ElideMiddle, width()));
    }

private:
    QString m_inteiro;
};

// A small rounded tag beside the program's name.
QLabel *
selo(const QString &texto, const QFont &fonte, const QColor &cor, double fundo, QWidget *pai)
{
    auto *l = rotulo(texto, fonte, cor, pai);
    l->setContentsMargins(5, 1, 5, 1);
    const QColor f = comOpacidade(cor, fundo);
    l->setStyleSheet(
        QStringLiteral("QLabel { background: rgba(%1,%2,%3,%4); border-radius: 7px; color: %5; }")
            .arg(QString::number(f.red()),
                 QString::number(f.green()),
                 QString::number(f.blue()),
                 QString::number(f.alphaF(), 'g', QLocale::FloatingPointShortest),
                 cor.name()));
    return l;
}

// A process row: its background tells the focus and a pending stop; a click focuses it.
class LinhaDeProcesso final : public QWidget
{
public:
    LinhaDeProcesso(std::function<void()> aoClicar, QWidget *pai)
        : QWidget(pai)
        , m_aoClicar(std::move(aoClicar))
    {}

    void setFundo(const QColor &fundo)
    {
        if (fundo == m_fundo)
            return;
        m_fundo = fundo;
        update();
    }
    const QColor &fundo() const { return m_fundo; }

protected:
    void paintEvent(QPaintEvent *) override { FundoFlutuante::preencher(*this, 7, m_fundo); }
    void mousePressEvent(QMouseEvent *evento) override
    {
        if (evento->button() == Qt::LeftButton && m_aoClicar)
            m_aoClicar();
    }

private:
    std::function<void()> m_aoClicar;
    QColor m_fundo;
};

} // namespace

TelaDeProcessos::TelaDeProcessos(ProcessosDosAgentes &modelo, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
{
    setMinimumSize(640, 360);
    auto *raiz = Disposicao::emColuna(this, {}, 0);

    auto *topo = new QWidget(this);
    auto *cabeca = Disposicao::emLinha(topo, {16, 10, 16, 10}, 8);
    cabeca->addWidget(
        new SimbolosDaJanela::Simbolo(QStringLiteral("cpu"), 13, secundaria(palette()), topo));
    cabeca->addWidget(rotulo(::tr(QStringLiteral("Processos dos agentes")),
                             fonte(13, QFont::DemiBold),
                             palette().color(QPalette::WindowText),
                             topo));
    m_contagem = rotulo(QString(), fonte(12), terciaria(palette()), topo);
    cabeca->addWidget(m_contagem);
    cabeca->addStretch(1);
    m_lido = rotulo(QString(), fonte(11), terciaria(palette()), topo);
    cabeca->addWidget(m_lido);
    raiz->addWidget(topo);
    raiz->addWidget(divisor(this));

    m_corpo = new QStackedWidget(this);
    auto *semNada = new QWidget(m_corpo);
    auto *centro = new QVBoxLayout(semNada);
    centro->setSpacing(8);
    centro->addStretch(1);
    centro->addWidget(new SimbolosDaJanela::Simbolo(
                          QStringLiteral("checkmark.circle"), 26, terciaria(palette()), semNada),
                      0,
                      Qt::AlignHCenter);
    m_vazio = rotulo(QString(), fonte(13), secundaria(palette()), semNada);
    centro->addWidget(m_vazio, 0, Qt::AlignHCenter);
    centro->addStretch(1);
    m_corpo->addWidget(semNada);

    m_rolagem = Disposicao::rolagem(m_corpo);
    auto *conteudo = new QWidget(m_rolagem);
    m_lista = Disposicao::emColuna(conteudo, {10, 0, 10, 10}, 0);
    m_lista->addStretch(1);
    m_rolagem->setWidget(conteudo);
    m_corpo->addWidget(m_rolagem);
    raiz->addWidget(m_corpo, 1);
    raiz->addWidget(divisor(this));

    auto *pe = new QWidget(this);
    auto *rodape = Disposicao::emLinha(pe, {16, 8, 16, 8}, 14);
    // The hints wrap onto a second row where the window is narrower than they run.
    auto *dicas = new QWidget(pe);
    dicas->setObjectName(QStringLiteral("dicasDoRodape"));
    auto *fluxo = new FluxoDeChips(14, dicas);
    for (const auto &[tecla, texto] : {std::pair{"j k ↑ ↓", "anda"},
                                       std::pair{"⏎", "abre o endereço"},
                                       std::pair{"d d", "encerra"},
                                       std::pair{"esc", "fecha"}})
        fluxo->addWidget(dica(QString::fromUtf8(tecla), QString::fromUtf8(texto), dicas));
    rodape->addWidget(dicas, 1);
    m_aviso = rotulo(QString(), fonte(11), secundaria(palette()), pe);
    rodape->addWidget(m_aviso);
    raiz->addWidget(pe);

    connect(&m_modelo, &ProcessosDosAgentes::mudou, this, &TelaDeProcessos::atualizar);
    atualizar();
}

QWidget *TelaDeProcessos::dica(const QString &tecla, const QString &texto, QWidget *pai)
{
    auto *d = new QWidget(pai);
    auto *h = Disposicao::emLinha(d, {}, 4);
    const QString mostrada = NomesDasTeclas::naTela(tecla);
    const QString rotulado = ::tr(texto);
    h->addWidget(rotulo(mostrada, fonteFixa(10.5, QFont::DemiBold), terciaria(palette()), d));
    h->addWidget(rotulo(rotulado, fonte(10.5), terciaria(palette()), d));
    m_dicas.append({mostrada, rotulado});
    return d;
}

void TelaDeProcessos::atualizar()
{
    const QList<ProcessoDeAgente> &processos = m_modelo.processos();
    m_contagem->setText(QString::number(processos.size()));
    const auto &lido = m_modelo.lidoEm();
    m_lido->setVisible(lido.has_value());
    if (lido)
        m_lido->setText(
            ::tr(QStringLiteral("lido às %@"), DateFormatter::horaCurta().string(*lido)));
    m_vazio->setText(lido ? ::tr(QStringLiteral("Nenhum processo dos agentes rodando."))
                          : ::tr(QStringLiteral("lendo…")));
    m_corpo->setCurrentIndex(processos.isEmpty() ? 0 : 1);
    m_aviso->setVisible(m_modelo.aviso().has_value());
    m_aviso->setText(NomesDasTeclas::naTela(m_modelo.aviso().value_or(QString())));

    if (processos != m_mostrados)
        montarLinhas();
    const int foco = m_modelo.emFoco();
    for (int i = 0; i < m_linhas.size(); ++i) {
        auto *l = static_cast<LinhaDeProcesso *>(m_linhas.at(i));
        const ProcessoDeAgente &p = m_mostrados.at(i);
        l->setFundo(m_modelo.confirmando() == p.pid ? comOpacidade(vermelho(), 0.18)
                    : i == foco                     ? comOpacidade(acento(palette()), 0.16)
                                                    : QColor());
    }
    if (foco != m_focoMostrado && foco >= 0 && foco < m_linhas.size())
        m_rolagem->ensureWidgetVisible(m_linhas.at(foco), 0, 0);
    m_focoMostrado = foco;
}

void TelaDeProcessos::montarLinhas()
{
    for (QWidget *w : std::as_const(m_linhas))
        delete w;
    for (QWidget *w : std::as_const(m_cabecalhos))
        delete w;
    m_linhas.clear();
    m_cabecalhos.clear();
    m_mostrados = m_modelo.processos();
    m_focoMostrado = -1;
    QString projetoAnterior;
    for (int i = 0; i < m_mostrados.size(); ++i) {
        const ProcessoDeAgente &p = m_mostrados.at(i);
        // Before the stretch that keeps the rows at the top.
        if (i == 0 || p.projeto != projetoAnterior) {
            QWidget *c = cabecalho(p, i == 0);
            m_lista->insertWidget(m_lista->count() - 1, c);
            m_cabecalhos.append(c);
        }
        projetoAnterior = p.projeto;
        QWidget *l = linha(p, i);
        m_lista->insertWidget(m_lista->count() - 1, l);
        m_linhas.append(l);
    }
}

QWidget *TelaDeProcessos::cabecalho(const ProcessoDeAgente &processo, bool primeiro)
{
    auto *c = new QWidget(m_rolagem->widget());
    c->setObjectName(QStringLiteral("cabecalho"));
    auto *h = Disposicao::emLinha(c, {8, primeiro ? 6 : 14, 8, 4}, 7);
    if (!processo.icone.isEmpty()) {
        QFont glifo = fonte(14);
        glifo.setFamilies(Glifos::familias());
        h->addWidget(rotulo(processo.icone, glifo, secundaria(palette()), c));
    } else {
        h->addWidget(
            new SimbolosDaJanela::Simbolo(QStringLiteral("folder"), 12, secundaria(palette()), c));
    }
    h->addWidget(rotulo(processo.projeto, fonte(12, QFont::DemiBold), secundaria(palette()), c));
    h->addStretch(1);
    return c;
}

QWidget *TelaDeProcessos::linha(const ProcessoDeAgente &processo, int indice)
{
    auto *l
        = new LinhaDeProcesso([this, indice] { m_modelo.setEmFoco(indice); }, m_rolagem->widget());
    l->setObjectName(QStringLiteral("processo"));
    auto *h = Disposicao::emLinha(l, {10, 7, 10, 7}, 10);

    auto *esquerda = new QVBoxLayout;
    esquerda->setSpacing(3);
    auto *topo = new QHBoxLayout;
    topo->setSpacing(6);
    topo->addWidget(rotulo(
        processo.programa(), fonte(13, QFont::DemiBold), palette().color(QPalette::WindowText), l));
    if (processo.orfao) {
        QLabel *orfao
            = selo(::tr(QStringLiteral("órfão")), fonte(10, QFont::DemiBold), laranja(), 0.2, l);
        orfao->setObjectName(QStringLiteral("orfao"));
        orfao->setToolTip(::tr(QStringLiteral(
            "O agente que criou este processo já não existe — ele ficou rodando sozinho.")));
        topo->addWidget(orfao);
    }
    for (const int porta : processo.portas) {
        QLabel *s = selo(
            QLatin1Char(':') + QString::number(porta), fonteFixa(11), acento(palette()), 0.15, l);
        s->setObjectName(QStringLiteral("porta"));
        topo->addWidget(s);
    }
    topo->addStretch(1);
    esquerda->addLayout(topo);
    auto *comando = new RotuloEncurtado(processo.comando, l);
    comando->setObjectName(QStringLiteral("comando"));
    comando->setFont(fonteFixa(11));
    pintarTexto(comando, terciaria(palette()));
    esquerda->addWidget(comando);
    h->addLayout(esquerda, 1);
    h->addSpacing(8);

    auto *direita = new QVBoxLayout;
    direita->setSpacing(3);
    QFont digitos = fonte(11);
    digitos.setStyleHint(QFont::Monospace);
    QLabel *tempo = rotulo(processo.tempo, digitos, secundaria(palette()), l);
    tempo->setAlignment(Qt::AlignRight);
    direita->addWidget(tempo);
    QLabel *uso
        = rotulo(QString::asprintf("%.0f%% · %lld MB", processo.cpu, qlonglong(processo.memoriaMB)),
                 fonte(10.5),
                 processo.cpu >= 50 ? laranja() : comOpacidade(secundaria(palette()), 0.62 * 0.7),
                 l);
    uso->setObjectName(QStringLiteral("uso"));
    uso->setAlignment(Qt::AlignRight);
    direita->addWidget(uso);
    h->addLayout(direita);

    QLabel *pid = rotulo(QString::number(processo.pid), fonteFixa(10.5), terciaria(palette()), l);
    pid->setFixedWidth(52);
    pid->setAlignment(Qt::AlignRight | Qt::AlignTop);
    h->addWidget(pid, 0, Qt::AlignTop);
    return l;
}
