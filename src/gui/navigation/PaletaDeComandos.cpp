#include "gui/navigation/PaletaDeComandos.h"

#include <algorithm>

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "base/config/Traducao.h"
#include "base/core/Contraste.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/EstadoDosComandos.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/DicaDeTecla.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

constexpr int kLarguraDosComandos = 580;
constexpr int kTopoDosComandos = 90;
constexpr int kAlturaDosComandos = 340;

// One command; a click highlights it and runs it as Return would.
class LinhaDoComando final : public QWidget
{
public:
    LinhaDoComando(EstadoDosComandos &estado,
                   DemandsModel &modelo,
                   const DemandsModel::Comando &comando,
                   int indice,
                   QWidget *pai)
        : QWidget(pai)
        , m_estado(estado)
        , m_modelo(modelo)
        , m_indice(indice)
    {
        setObjectName(QStringLiteral("linhaDoComando"));
        // Named by what it shows: its title, its group and its key.
        PapelAcessivel::definir(this, QAccessible::ListItem);
        setProperty("id", comando.id);
        auto *linha = Disposicao::emLinha(this, {16, 8, 16, 8}, 10);

        auto *caixa = new QWidget(this);
        caixa->setFixedWidth(16);
        auto *centro = Disposicao::emLinha(caixa, {});
        m_simbolo = new SimbolosDaJanela::Simbolo(comando.simbolo, 12, QColor(), caixa);
        m_simbolo->setObjectName(QStringLiteral("simbolo"));
        centro->addWidget(m_simbolo, 0, Qt::AlignCenter);
        linha->addWidget(caixa);

        m_titulo = new RotuloCortado(NomesDasTeclas::naTela(::traduzido(comando.titulo)), this);
        m_titulo->setObjectName(QStringLiteral("titulo"));
        CardParts::pintar(m_titulo, CardParts::tom(this, CardParts::Tom::primario));
        linha->addWidget(m_titulo, 1);
        linha->addSpacing(8);

        auto *grupo = CardParts::rotulo(::traduzido(comando.grupo),
                                        10.5,
                                        CardParts::tom(this, CardParts::Tom::terciario),
                                        this);
        grupo->setObjectName(QStringLiteral("grupo"));
        linha->addWidget(grupo);
        if (comando.atalho) {
            // The key or chord that does the same outside the palette.
            auto *chip = new ChipDeTecla(NomesDasTeclas::naTela(*comando.atalho), 4, this);
            chip->setObjectName(QStringLiteral("atalho"));
            chip->setFont(CamadaFlutuante::mono(chip, 10.5));
            chip->setContentsMargins(5, 2, 5, 2);
            CardParts::pintar(chip, Contraste::tomNaPlaca(palette(), 0.6, 0.12));
            linha->addWidget(chip);
        }
        setDestacada(false);
    }

    void setDestacada(bool destacada)
    {
        setProperty("destacada", destacada);
        if (destacada) {
            CamadaFlutuante::destacar(this);
            // Told once the row is laid out and shown.
            QTimer::singleShot(0, this, [this] { PapelAcessivel::anunciarAtual(this); });
        } else {
            setAutoFillBackground(false);
        }
        m_simbolo->setCor(destacada ? palette().color(QPalette::Highlight)
                                    : CardParts::tom(this, CardParts::Tom::secundario));
        m_titulo->setFont(CardParts::fonte(this, 14, destacada ? QFont::DemiBold : QFont::Normal));
        update();
    }

protected:
    void mousePressEvent(QMouseEvent *evento) override
    {
        evento->accept();
        m_estado.setDestacado(m_indice);
        m_modelo.dosComandos().confirmarComando();
    }

private:
    EstadoDosComandos &m_estado;
    DemandsModel &m_modelo;
    int m_indice;
    SimbolosDaJanela::Simbolo *m_simbolo = nullptr;
    RotuloCortado *m_titulo = nullptr;
};

} // namespace

PaletaDeComandos::PaletaDeComandos(EstadoDosComandos &estado, DemandsModel &modelo, QWidget *parent)
    : CamadaFlutuante(0.30, kTopoDosComandos, parent)
    , m_estado(estado)
    , m_modelo(modelo)
{
    setObjectName(QStringLiteral("paletaDeComandos"));
    connect(this, &CamadaFlutuante::clicouFora, this, [this] {
        m_modelo.dosComandos().fecharComandos();
    });
    QVBoxLayout *coluna = montarPainel(QStringLiteral("painelDosComandos"));
    nomear(traduzido(QStringLiteral("Paleta de comandos")));
    m_campo = new QLineEdit;
    m_campo->setObjectName(QStringLiteral("buscaDosComandos"));
    m_campo->setAccessibleName(::traduzido(QStringLiteral("Buscar")));
    m_campo->setPlaceholderText(::traduzido(QStringLiteral("O que você quer fazer?")));
    m_campo->setText(m_estado.busca());
    connect(m_campo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_estado.setBusca(texto);
    });
    QHBoxLayout *linha = nullptr;
    // A prompt sign: the command key's sign names no key on this desktop.
    coluna->addWidget(linhaDoCampo(QStringLiteral("chevron.right"), m_campo, linha));
    coluna->addWidget(CardParts::divisor(painel()));

    m_area = new QWidget(painel());
    m_area->setObjectName(QStringLiteral("resultados"));
    m_colunaDaArea = Disposicao::emColuna(m_area, {}, 0);
    // The panel keeps its final size while the table is built.
    m_espera = new QWidget(m_area);
    m_espera->setObjectName(QStringLiteral("espera"));
    m_espera->setFixedHeight(kAlturaDosComandos);
    m_colunaDaArea->addWidget(m_espera);
    m_rolagem = CardParts::listaRolavel(m_area, kLarguraDosComandos, m_conteudo, m_lista);
    m_rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_lista->setContentsMargins(0, 4, 0, 4);
    m_colunaDaArea->addWidget(m_rolagem);
    m_vazio
        = CardParts::rotulo(QString(), 13, CardParts::tom(this, CardParts::Tom::terciario), m_area);
    m_vazio->setObjectName(QStringLiteral("vazio"));
    m_vazio->setContentsMargins(16, 14, 16, 14);
    m_vazio->setWordWrap(true);
    m_colunaDaArea->addWidget(m_vazio);
    coluna->addWidget(m_area);

    m_dicas = {{QStringLiteral("↑↓"), ::traduzido(QStringLiteral("anda"))},
               {QStringLiteral("⏎"), ::traduzido(QStringLiteral("faz"))},
               {QStringLiteral("esc"), ::traduzido(QStringLiteral("fecha"))}};
    QHBoxLayout *dicas = nullptr;
    QWidget *rodape = rodapeComDicas(m_dicas, dicas);
    dicas->setContentsMargins(16, 9, 16, 9);
    m_contagem = CardParts::rotulo(
        QString(), 10.5, CardParts::tom(this, CardParts::Tom::terciario), rodape);
    m_contagem->setObjectName(QStringLiteral("contagem"));
    dicas->addWidget(m_contagem);
    coluna->addWidget(rodape);

    connect(&m_estado, &EstadoDosComandos::mudou, this, &PaletaDeComandos::aoMudar);
    montarLinhas();
}

void PaletaDeComandos::aoMudar()
{
    // A palette on its way out reads nothing: a closed model would build a table for it.
    if (!m_estado.aberta())
        return;
    if (m_estado.busca() == m_buscaDesenhada && m_estado.carregando() == m_carregandoDesenhado
        && m_estado.destacado() != m_destacadaDesenhada) {
        destacar(m_destacadaDesenhada, m_estado.destacado());
        centrarDestacada();
        return;
    }
    // The query, the loading state or the table changed.
    montarLinhas();
}

void PaletaDeComandos::montarLinhas()
{
    if (m_campo->text() != m_estado.busca())
        m_campo->setText(m_estado.busca());
    const bool novaBusca = m_estado.busca() != m_buscaDesenhada;
    m_buscaDesenhada = m_estado.busca();
    m_carregandoDesenhado = m_estado.carregando();
    m_destacadaDesenhada = m_estado.destacado();

    CardParts::esvaziar(m_lista);
    m_linhas.clear();
    const bool carregando = m_estado.carregando();
    const QList<DemandsModel::Comando> resultados
        = carregando ? QList<DemandsModel::Comando>()
                     : m_modelo.dosComandos().resultadosDeComandos();
    for (qsizetype i = 0; i < resultados.size(); ++i) {
        auto *linha = new LinhaDoComando(m_estado, m_modelo, resultados[i], int(i), m_conteudo);
        if (i == m_destacadaDesenhada)
            linha->setDestacada(true);
        m_lista->addWidget(linha);
        linha->show();
        m_linhas.append(linha);
    }
    const bool nada = !carregando && resultados.isEmpty();
    m_espera->setVisible(carregando);
    m_rolagem->setVisible(!carregando && !resultados.isEmpty());
    m_vazio->setVisible(nada);
    m_vazio->setText(nada ? ::tr(QStringLiteral("Nada casa com “%@”."), m_estado.busca())
                          : QString());
    m_contagem->setVisible(!carregando);
    m_contagem->setText(carregando ? QString()
                                   : trPlural(int(resultados.size()),
                                              QStringLiteral("%@ comando"),
                                              QStringLiteral("%@ comandos"),
                                              QString::number(resultados.size())));
    if (!resultados.isEmpty()) {
        CardParts::ajustarAltura(
            m_rolagem, m_lista, m_conteudo, kLarguraDosComandos, kAlturaDosComandos);
        m_conteudo->adjustSize();
        if (novaBusca) {
            // Typing shows the first row at the top again, without animation.
            if (m_animacao)
                m_animacao->stop();
            m_rolagemPedida = 0;
            m_rolagem->verticalScrollBar()->setValue(0);
        }
    }
    CardParts::dimensionar(painel(), kLarguraDosComandos);
    posicionarPainel();
}

void PaletaDeComandos::destacar(int antes, int agora)
{
    if (antes >= 0 && antes < m_linhas.size())
        static_cast<LinhaDoComando *>(m_linhas[antes])->setDestacada(false);
    if (agora >= 0 && agora < m_linhas.size())
        static_cast<LinhaDoComando *>(m_linhas[agora])->setDestacada(true);
    m_destacadaDesenhada = agora;
}

void PaletaDeComandos::centrarDestacada()
{
    const int i = m_estado.destacado();
    if (i < 0 || i >= m_linhas.size())
        return;
    QWidget *linha = m_linhas[i];
    QScrollBar *barra = m_rolagem->verticalScrollBar();
    const int centro = linha->y() + linha->height() / 2 - m_rolagem->viewport()->height() / 2;
    m_rolagemPedida = std::clamp(centro, barra->minimum(), barra->maximum());
    if (m_animacao)
        m_animacao->stop();
    auto *animacao = new QVariantAnimation(this);
    animacao->setStartValue(barra->value());
    animacao->setEndValue(m_rolagemPedida);
    animacao->setDuration(120);
    animacao->setEasingCurve(QEasingCurve::OutCubic);
    connect(animacao, &QVariantAnimation::valueChanged, barra, [barra](const QVariant &valor) {
        barra->setValue(valor.toInt());
    });
    m_animacao = animacao;
    animacao->start(QAbstractAnimation::DeleteWhenStopped);
}

QString PaletaDeComandos::textoVazio() const
{
    return m_vazio->text();
}

QString PaletaDeComandos::contagem() const
{
    return m_contagem->text();
}

void PaletaDeComandos::showEvent(QShowEvent *evento)
{
    CamadaFlutuante::showEvent(evento);
    focarJaEDepois(m_campo);
}

// --- the host

HospedeDosComandos::HospedeDosComandos(EstadoDosComandos &estado,
                                       DemandsModel &modelo,
                                       QWidget *parent)
    : QWidget(parent)
    , m_estado(estado)
    , m_modelo(modelo)
{
    setObjectName(QStringLiteral("hospedeDosComandos"));
    connect(&m_estado, &EstadoDosComandos::mudou, this, &HospedeDosComandos::aoMudar);
    aoMudar();
}

bool HospedeDosComandos::desenhando() const
{
    return m_estado.aberta();
}

void HospedeDosComandos::aoMudar()
{
    if (m_estado.aberta() && !m_paleta) {
        // Fresh at every opening: its focus and its scroll position start anew.
        m_paleta = new PaletaDeComandos(m_estado, m_modelo, this);
        m_paleta->setGeometry(rect());
        m_paleta->show();
        emit desenhoMudou();
    } else if (!m_estado.aberta() && m_paleta) {
        PaletaDeComandos *saindo = m_paleta;
        m_paleta = nullptr;
        saindo->hide();
        saindo->deleteLater();
        emit desenhoMudou();
    }
}

void HospedeDosComandos::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    if (m_paleta)
        m_paleta->setGeometry(rect());
}
