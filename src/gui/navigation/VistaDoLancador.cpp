#include "gui/navigation/VistaDoLancador.h"

#include <array>
#include <utility>

#include <QCoreApplication>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/projects/Glifos.h"
#include "gui/navigation/Lancador.h"
#include "gui/widgets/CamadaFlutuante.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/DesenhoEmFaixas.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FundoFlutuante.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/RotuloDeUmaLinha.h"
#include "gui/widgets/RotuloMedido.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;

namespace {

constexpr int kMargemDaLista = 6;

// The place of a kind of row in the per-kind counts: a row of a project shows only projects.
size_t tipoDaLinha(bool projeto)
{
    return projeto ? 1 : 0;
}

QColor brancoA(qreal opacidade)
{
    return CardParts::comOpacidade(Qt::white, opacidade);
}

} // namespace

// One result: a click launches it, exactly as Return does for the highlighted row.
class LinhaDoLancador final : public QWidget
{
public:
    // A row is made for a project or for another item, and shows only items of its kind.
    LinhaDoLancador(const ItemDoLancador &item, Lancador &lancador, QWidget *pai)
        : QWidget(pai)
        , m_item(item)
        , m_lancador(lancador)
    {
        setObjectName(QStringLiteral("linhaDoLancador"));
        setFixedHeight(VistaDoLancador::kAlturaDaLinha);
        auto *linha = Disposicao::emLinha(this, {10, 0, 10, 0}, 12);

        if (item.tipo == ItemDoLancador::Tipo::projeto) {
            m_glifo = new RotuloMedido(QString(), this);
            m_glifo->setObjectName(QStringLiteral("glifo"));
            QFont fonte = CardParts::fonte(this, 17);
            if (const QString familia = Glifos::familia(); !familia.isEmpty())
                fonte.setFamily(familia);
            m_glifo->setFont(fonte);
            m_glifo->setAlignment(Qt::AlignCenter);
            // The row's whole height, as its layout gives it: another glyph lays nothing out.
            m_glifo->setFixedSize(26, VistaDoLancador::kAlturaDaLinha);
            linha->addWidget(m_glifo);
        } else {
            m_simbolo = new SimbolosDaJanela::Simbolo(item.icone, 15, QColor(), this);
            m_simbolo->setObjectName(QStringLiteral("simbolo"));
            auto *coluna = new QWidget(this);
            coluna->setFixedWidth(26);
            auto *centro = Disposicao::emLinha(coluna, {});
            m_simbolo->setParent(coluna);
            centro->addWidget(m_simbolo, 0, Qt::AlignCenter);
            linha->addWidget(coluna);
        }

        auto *textos = new QVBoxLayout;
        textos->setSpacing(1);
        textos->addStretch(1);
        m_titulo = new RotuloDeUmaLinha(QString(), this);
        m_titulo->setObjectName(QStringLiteral("titulo"));
        m_titulo->setFont(CardParts::fonte(this, 14, QFont::Medium));
        textos->addWidget(m_titulo);
        m_subtitulo = new RotuloDeUmaLinha(QString(), this);
        m_subtitulo->setObjectName(QStringLiteral("subtitulo"));
        m_subtitulo->setCorte(Qt::ElideMiddle);
        m_subtitulo->setFont(CardParts::fonte(this, 11.5));
        textos->addWidget(m_subtitulo);
        textos->addStretch(1);
        linha->addLayout(textos, 1);
        linha->addSpacing(8);

        m_tipo = new RotuloMedido(QString(), this);
        m_tipo->setObjectName(QStringLiteral("tipo"));
        m_tipo->setFont(CardParts::fonte(this, 11));
        linha->addWidget(m_tipo);
        preencher(item);
        pintarCores();
    }

    bool projeto() const { return m_glifo != nullptr; }

    // The place in the list: the first nine rows show the key that launches them. The mark
    // is made the first time the row stands there and hidden, without its text, past them.
    // It holds the size the row's layout gives it, its text's width and at least 26 across the
    // row's height: a label of fixed size takes another text without the row laid out again,
    // and only a mark of another width changes that size.
    void setIndice(int indice)
    {
        if (indice == m_indice)
            return;
        m_indice = indice;
        const bool comMarca = indice < 9;
        if (comMarca && !m_marca) {
            m_marca = new RotuloMedido(QString(), this);
            m_marca->setObjectName(QStringLiteral("marca"));
            m_marca->setFont(CardParts::fonte(this, 11));
            m_marca->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            static_cast<QHBoxLayout *>(layout())->addWidget(m_marca);
            pintarMarca();
        }
        if (!m_marca)
            return;
        m_marca->setText(
            comMarca ? NomesDasTeclas::naTela(QStringLiteral("⌘") + QString::number(indice + 1))
                     : QString());
        if (comMarca) {
            if (m_marca->font() != m_fonteDaMarca) {
                m_fonteDaMarca = m_marca->font();
                m_larguraDaMarca.fill(0);
            }
            int &largura = m_larguraDaMarca[size_t(indice)];
            if (largura == 0)
                largura = std::max(
                    {26, m_marca->sizeHint().width(), m_marca->minimumSizeHint().width()});
            const QSize tamanho(largura, VistaDoLancador::kAlturaDaLinha);
            if (m_marca->minimumSize() != tamanho || m_marca->maximumSize() != tamanho)
                m_marca->setFixedSize(tamanho);
        }
        if (m_marca->isHidden() == comMarca)
            m_marca->setVisible(comMarca);
    }

    // Shows another item in this row's widgets; answers whether anything changed.
    void mostrar(const ItemDoLancador &item)
    {
        if (item == m_item)
            return;
        m_item = item;
        preencher(item);
        update();
    }

    // The children are placed before the row is drawn, not at the next turn of the event loop.
    // The texts hold the size the row's layout gave them, so a new text in them asks no layout
    // pass: while what that size follows from stays the same (the row's width and direction,
    // the type's and the mark's sizes, the lines' heights), the layout would give the same
    // places again. Any other measure lets them go and lays the row out.
    void posicionar()
    {
        const Medidas medidas = medir();
        if (medidas != m_medidas) {
            for (RotuloDeUmaLinha *texto : {m_titulo, m_subtitulo}) {
                texto->setMinimumSize(0, 0);
                texto->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            }
        }
        // Only a layout a child asked again works; the type's new text of the same width too.
        layout()->activate();
        if (medidas != m_medidas) {
            for (RotuloDeUmaLinha *texto : {m_titulo, m_subtitulo})
                texto->setFixedSize(texto->size());
            m_medidas = medidas;
        }
    }

    void setSelecionada(bool selecionada)
    {
        if (selecionada == m_selecionada)
            return;
        m_selecionada = selecionada;
        pintarCores();
        update();
    }

protected:
    void resizeEvent(QResizeEvent *evento) override
    {
        QWidget::resizeEvent(evento);
        posicionar();
    }

    void changeEvent(QEvent *evento) override
    {
        QWidget::changeEvent(evento);
        if (evento->type() == QEvent::LayoutDirectionChange || evento->type() == QEvent::FontChange
            || evento->type() == QEvent::StyleChange) {
            m_alturas = {-1, -1};
            posicionar();
        }
    }

    void paintEvent(QPaintEvent *) override
    {
        if (m_selecionada)
            FundoFlutuante::preencher(*this, 8, palette().color(QPalette::Highlight));
    }

    void mousePressEvent(QMouseEvent *evento) override
    {
        evento->accept();
        const ItemDoLancador item = m_item;
        m_lancador.lancar(item, false);
    }

private:
    // What the places the row's layout gives its children follow from, besides the texts.
    struct Medidas
    {
        int largura = -1;
        Qt::LayoutDirection direcao = Qt::LeftToRight;
        QSize tipo;
        QSize tipoMinimo;
        QSize marca;
        int titulo = -1;
        int subtitulo = -1;
        bool operator==(const Medidas &) const = default;
    };

    Medidas medir() const
    {
        return {width(),
                layoutDirection(),
                m_tipo->sizeHint(),
                m_tipo->minimumSizeHint(),
                m_marca && !m_marca->isHidden() ? m_marca->size() : QSize(),
                alturas().first,
                alturas().second};
    }

    // The lines' heights, measured again only after a text or the font changed: a row that
    // keeps its item and only moves reads no text.
    std::pair<int, int> alturas() const
    {
        if (m_alturas.first < 0)
            m_alturas = {m_titulo->alturaDoTexto(), m_subtitulo->alturaDoTexto()};
        return m_alturas;
    }

    void preencher(const ItemDoLancador &item)
    {
        setProperty("id", item.id);
        if (m_glifo) {
            QString glifo = Glifos::glifoDoIcone(item.icone);
            if (glifo.isEmpty())
                glifo = Glifos::sugerido(item.titulo);
            m_glifo->setText(glifo);
        } else {
            m_simbolo->setNome(item.icone);
        }
        m_titulo->setText(item.titulo);
        m_subtitulo->setText(item.subtitulo);
        m_alturas = {-1, -1};
        m_tipo->setText(VistaDoLancador::rotulo(item));
        if (item.arquivado && !graphicsEffect()) {
            auto *meio = new QGraphicsOpacityEffect(this);
            meio->setOpacity(0.6);
            setGraphicsEffect(meio);
        } else if (!item.arquivado && graphicsEffect()) {
            setGraphicsEffect(nullptr);
        }
    }

    void pintarCores()
    {
        const bool selecionada = m_selecionada;
        setProperty("selecionada", selecionada);
        const QColor destaque = palette().color(QPalette::Highlight);
        const QColor icone = selecionada ? QColor(Qt::white) : destaque;
        if (m_glifo)
            CardParts::pintar(m_glifo, icone);
        if (m_simbolo)
            m_simbolo->setCor(icone);
        CardParts::pintar(m_titulo,
                          selecionada ? QColor(Qt::white) : CardParts::tom(this, Tom::primario));
        const QColor suave = selecionada ? brancoA(0.8) : CardParts::tom(this, Tom::secundario);
        CardParts::pintar(m_subtitulo, suave);
        CardParts::pintar(m_tipo, suave);
        pintarMarca();
    }

    void pintarMarca()
    {
        if (m_marca)
            CardParts::pintar(m_marca,
                              m_selecionada ? brancoA(0.8)
                                            : CardParts::comOpacidade(
                                                CardParts::tom(this, Tom::secundario), 0.7));
    }

    ItemDoLancador m_item;
    Lancador &m_lancador;
    bool m_selecionada = false;
    int m_indice = -1;
    QLabel *m_glifo = nullptr;
    SimbolosDaJanela::Simbolo *m_simbolo = nullptr;
    RotuloDeUmaLinha *m_titulo = nullptr;
    RotuloDeUmaLinha *m_subtitulo = nullptr;
    QLabel *m_tipo = nullptr;
    QLabel *m_marca = nullptr;
    // The mark's width for each of the nine places, measured the first time it stands there.
    std::array<int, 9> m_larguraDaMarca{};
    QFont m_fonteDaMarca;
    // The measures of the last layout pass, which the texts' fixed sizes come from.
    Medidas m_medidas;
    mutable std::pair<int, int> m_alturas{-1, -1};
};

// The list's rows stacked one under another, the results' rows only. A box layout would hold
// the hidden rows too, and showing a row in it lays the whole list out again, once for every
// row a key shows; here the rows are placed once per key and whenever the list's width changes.
class ConteudoDoLancador final : public QWidget
{
public:
    using QWidget::QWidget;

    void setLinhas(QList<QWidget *> linhas)
    {
        const bool outraAltura = linhas.size() != m_linhas.size();
        m_linhas = std::move(linhas);
        if (outraAltura)
            updateGeometry();
        posicionar();
    }

    QSize sizeHint() const override
    {
        return {2 * kMargemDaLista,
                2 * kMargemDaLista + int(m_linhas.size()) * VistaDoLancador::kAlturaDaLinha};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Each row at its place, as wide as the list less its margins.
    void posicionar()
    {
        const int largura = std::max(0, width() - 2 * kMargemDaLista);
        for (qsizetype i = 0; i < m_linhas.size(); ++i) {
            const QRect lugar(kMargemDaLista,
                              kMargemDaLista + int(i) * VistaDoLancador::kAlturaDaLinha,
                              largura,
                              VistaDoLancador::kAlturaDaLinha);
            const QRect antes = m_linhas.at(i)->geometry();
            if (antes == lugar)
                continue;
            m_linhas.at(i)->setGeometry(lugar);
            // A hidden list resizes its rows without telling them until it shows: their
            // children are placed now, also for a look at them before then.
            if (antes.size() != lugar.size())
                static_cast<LinhaDoLancador *>(m_linhas.at(i))->posicionar();
        }
    }

protected:
    void resizeEvent(QResizeEvent *evento) override
    {
        QWidget::resizeEvent(evento);
        posicionar();
    }

private:
    QList<QWidget *> m_linhas;
};

namespace {

// The divider above the results, as CardParts draws it, a band at a time.
class DivisorDoLancador final : public LinhaEmFaixas
{
public:
    explicit DivisorDoLancador(QWidget *pai)
        : LinhaEmFaixas(pai)
    {
        setFrameShape(QFrame::HLine);
        setFrameShadow(QFrame::Plain);
        setFixedHeight(1);
        QPalette cores = palette();
        cores.setColor(QPalette::WindowText, CardParts::tom(pai, Tom::quaternario));
        setPalette(cores);
    }
};

// The footer, with the divider above it drawn on its own top edge.
class RodapeDoLancador final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(CardParts::comOpacidade(palette().color(QPalette::WindowText), 0.12));
        desenharEmFaixas(p, rect(), [&] { p.drawLine(0, 0, width(), 0); });
    }
};

} // namespace

VistaDoLancador::VistaDoLancador(LancadorModelo &modelo, Lancador &lancador, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_lancador(lancador)
{
    setObjectName(QStringLiteral("vistaDoLancador"));
    setFixedWidth(Lancador::kLargura);
    auto *coluna = Disposicao::emColuna(this, {}, 0);

    auto *cabecalho = new QWidget(this);
    cabecalho->setFixedHeight(58);
    auto *linha = Disposicao::emLinha(cabecalho, {18, 0, 18, 0}, 12);
    linha->addWidget(new SimbolosDaJanela::Simbolo(
        QStringLiteral("magnifyingglass"), 18, CardParts::tom(this, Tom::secundario), cabecalho));
    m_campo = CardParts::campoDeBusca(21, cabecalho);
    m_campo->setObjectName(QStringLiteral("buscaDoLancador"));
    m_campo->setPlaceholderText(::traduzido(QStringLiteral("Projeto, link ou endereço…")));
    connect(m_campo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_modelo.setBusca(texto);
    });
    linha->addWidget(m_campo, 1);
    coluna->addWidget(cabecalho);

    m_aviso = CardParts::rotulo(QString(), 12, CardParts::tom(this, Tom::secundario), this);
    m_aviso->setObjectName(QStringLiteral("avisoDoLancador"));
    m_aviso->setWordWrap(true);
    m_aviso->setContentsMargins(18, 0, 18, 8);
    m_aviso->hide();
    coluna->addWidget(m_aviso);

    m_corpo = new QWidget(this);
    m_colunaDoCorpo = Disposicao::emColuna(m_corpo, {}, 0);
    coluna->addWidget(m_corpo);

    auto *rodape = new RodapeDoLancador(this);
    rodape->setObjectName(QStringLiteral("rodape"));
    rodape->setFixedHeight(30);
    auto *dicas = Disposicao::emLinha(rodape, {16, 0, 16, 0}, 14);
    auto *teclas = CardParts::rotulo(
        NomesDasTeclas::naTela(::traduzido(QStringLiteral("↑↓ navegam · ⏎ abre · esc fecha"))),
        11,
        CardParts::tom(this, Tom::secundario),
        rodape);
    teclas->setObjectName(QStringLiteral("teclas"));
    dicas->addWidget(teclas);
    dicas->addStretch(1);
    m_dica = CardParts::rotulo(QString(), 11, CardParts::tom(this, Tom::secundario), rodape);
    m_dica->setObjectName(QStringLiteral("dicaSecundaria"));
    dicas->addWidget(m_dica);
    coluna->addWidget(rodape);
    coluna->addStretch(1);

    m_reservando = new QTimer(this);
    m_reservando->setSingleShot(true);
    m_reservando->setInterval(0);
    connect(m_reservando, &QTimer::timeout, this, &VistaDoLancador::reservarAlgumas);

    connect(&m_modelo, &LancadorModelo::mudou, this, &VistaDoLancador::aoMudar);
    montarCorpo();
    mostrarAvisos();
}

void VistaDoLancador::mostrarAvisos()
{
    const QStringList &avisos = m_modelo.avisos();
    m_aviso->setText(avisos.join(QLatin1Char('\n')));
    m_aviso->setVisible(!avisos.isEmpty());
}

QString VistaDoLancador::rotulo(const ItemDoLancador &item)
{
    switch (item.tipo) {
    case ItemDoLancador::Tipo::projeto:
        return item.arquivado ? ::traduzido(QStringLiteral("Projeto arquivado"))
                              : ::traduzido(QStringLiteral("Projeto"));
    case ItemDoLancador::Tipo::link:
        return ::traduzido(QStringLiteral("Link"));
    case ItemDoLancador::Tipo::endereco:
        break;
    }
    return ::traduzido(QStringLiteral("Endereço"));
}

QString VistaDoLancador::dicaSecundaria() const
{
    const std::optional<ItemDoLancador> atual = m_modelo.atual();
    if (!atual)
        return ::traduzido(QStringLiteral("Links em Ajustes › Lançador"));
    if (atual->tipo == ItemDoLancador::Tipo::projeto)
        return ::traduzido(QStringLiteral("⌘⏎ mostra a pasta no gerenciador de arquivos"));
    return ::traduzido(QStringLiteral("⌘⏎ copia o endereço"));
}

void VistaDoLancador::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    CamadaFlutuante::focarJaEDepois(m_campo);
}

void VistaDoLancador::paintEvent(QPaintEvent *evento)
{
    QWidget::paintEvent(evento);
    // The opening's frame first: the rows made ahead wait for the turns after it.
    if (std::exchange(m_reservarAoDesenhar, false))
        reservarLinhas();
}

void VistaDoLancador::hideEvent(QHideEvent *evento)
{
    QWidget::hideEvent(evento);
    m_reservarAoDesenhar = false;
    m_reservando->stop();
}

void VistaDoLancador::aoMudar(LancadorModelo::Campo campo)
{
    switch (campo) {
    case LancadorModelo::Campo::busca:
        if (m_campo->text() != m_modelo.busca())
            m_campo->setText(m_modelo.busca());
        break;
    case LancadorModelo::Campo::resultados:
        montarCorpo();
        m_lancador.ajustarAltura();
        acertarLista();
        break;
    case LancadorModelo::Campo::selecionado:
        marcarSelecao();
        break;
    case LancadorModelo::Campo::avisos:
        mostrarAvisos();
        m_lancador.ajustarAltura();
        break;
    case LancadorModelo::Campo::aberturas:
        // Every opening ends with the caret in the field, whatever held the focus before.
        m_campo->clearFocus();
        CamadaFlutuante::focarJaEDepois(m_campo);
        m_reservarAoDesenhar = true;
        break;
    }
}

// The first keys of the first openings would make the rows the list keeps, each with its
// children, fonts and layout: once the open panel is drawn, the idle turns make them ahead, a
// few at a time so that no turn grows long and a key waits for at most a few rows. Each kind
// gets as many as the items can fill of two lists.
void VistaDoLancador::reservarLinhas()
{
    if (m_feitas[0] >= kLinhasDeUmTipo && m_feitas[1] >= kLinhasDeUmTipo)
        return;
    m_alvoDasReservas.fill(0);
    for (const ItemDoLancador &item : m_modelo.itens()) {
        qsizetype &alvo
            = m_alvoDasReservas[tipoDaLinha(item.tipo == ItemDoLancador::Tipo::projeto)];
        alvo = std::min(alvo + 1, kLinhasDeUmTipo);
    }
    if (m_feitas[0] < m_alvoDasReservas[0] || m_feitas[1] < m_alvoDasReservas[1])
        m_reservando->start();
}

void VistaDoLancador::reservarAlgumas()
{
    if (!isVisible())
        return;
    const int largura = m_conteudoDaLista->width() - 2 * kMargemDaLista;
    for (int feitas = 0; feitas < kReservasPorVez; ++feitas) {
        // The kind with fewer rows for what it could fill goes first.
        const size_t falta0 = size_t(std::max<qsizetype>(0, m_alvoDasReservas[0] - m_feitas[0]));
        const size_t falta1 = size_t(std::max<qsizetype>(0, m_alvoDasReservas[1] - m_feitas[1]));
        if (falta0 == 0 && falta1 == 0)
            return;
        const bool projeto = falta1 >= falta0;
        // A line of text in each label, as an item gives them: the lines' heights, and so the
        // row's layout, are those of the item that comes.
        ItemDoLancador reserva;
        reserva.tipo = projeto ? ItemDoLancador::Tipo::projeto : ItemDoLancador::Tipo::link;
        // A glyph of its own: no glyph would have one suggested from the whole registry.
        reserva.icone = projeto ? QStringLiteral("x") : QStringLiteral("link");
        reserva.titulo = QStringLiteral("x");
        reserva.subtitulo = QStringLiteral("x");
        LinhaDoLancador *linha = novaLinha(reserva);
        // Polished and laid out at the list's width now: the key that takes it gives it its
        // texts and place only.
        linha->ensurePolished();
        if (largura > 0)
            linha->setGeometry(kMargemDaLista, kMargemDaLista, largura, kAlturaDaLinha);
        linha->posicionar();
        m_reservas[tipoDaLinha(projeto)].append(linha);
    }
    m_reservando->start();
}

LinhaDoLancador *VistaDoLancador::novaLinha(const ItemDoLancador &item)
{
    auto *linha = new LinhaDoLancador(item, m_lancador, m_conteudoDaLista);
    linha->hide();
    ++m_feitas[tipoDaLinha(linha->projeto())];
    return linha;
}

void VistaDoLancador::montarCorpo()
{
    const QList<ItemDoLancador> &resultados = m_modelo.resultados();
    if (!m_divisor) {
        // Built once and shown or hidden by the results: a key builds no widget a former key
        // already built.
        m_divisor = new DivisorDoLancador(m_corpo);
        m_colunaDoCorpo->addWidget(m_divisor);
        m_vazioGuardado = CardParts::rotulo(::traduzido(QStringLiteral("Nada com esse nome.")),
                                            13,
                                            CardParts::tom(this, Tom::secundario),
                                            m_corpo);
        m_vazioGuardado->setObjectName(QStringLiteral("vazio"));
        m_vazioGuardado->setAlignment(Qt::AlignCenter);
        m_vazioGuardado->setFixedHeight(kAlturaDaLinha);
        m_colunaDoCorpo->addWidget(m_vazioGuardado);
        m_listaGuardada = new QScrollArea(m_corpo);
        m_listaGuardada->setObjectName(QStringLiteral("listaDoLancador"));
        m_listaGuardada->setFrameShape(QFrame::NoFrame);
        m_listaGuardada->setFocusPolicy(Qt::NoFocus);
        m_listaGuardada->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Its bar runs the list's height: in bands, the groove's lines stay on this thread.
        BarraEmFaixas::naVertical(m_listaGuardada);
        m_listaGuardada->setWidgetResizable(true);
        m_listaGuardada->viewport()->setAutoFillBackground(false);
        m_conteudoDaLista = new ConteudoDoLancador(m_listaGuardada);
        m_conteudoDaLista->setAutoFillBackground(false);
        m_listaGuardada->setWidget(m_conteudoDaLista);
        m_colunaDoCorpo->addWidget(m_listaGuardada);
    }
    const bool comLista = !resultados.isEmpty();
    const bool comVazio = resultados.isEmpty() && !m_modelo.busca().isEmpty();
    m_lista = comLista ? m_listaGuardada : nullptr;
    m_vazio = comVazio ? m_vazioGuardado : nullptr;
    if (comLista)
        ajustarAlturaDaLista();
    else
        m_corpo->setFixedHeight(comVazio ? 1 + kAlturaDaLinha : 0);
    m_divisor->setVisible(comLista || comVazio);
    m_vazioGuardado->setVisible(comVazio);
    m_listaGuardada->setVisible(comLista);
    mostrarNaLista();
    marcarSelecao();
}

// The panel took its height for the results: the kept list is placed in it and its range
// follows its rows before the panel is drawn, and it starts at its top, as a list made for
// these results would.
void VistaDoLancador::acertarLista()
{
    if (!m_lista)
        return;
    if (QLayout *todo = window()->layout())
        todo->activate();
    // The viewport takes the list's height and the range is worked out from it and the rows
    // now, not over the next turns of the event loop.
    QResizeEvent medida(m_listaGuardada->size(), m_listaGuardada->size());
    QCoreApplication::sendEvent(m_listaGuardada, &medida);
    QEvent pedido(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(m_listaGuardada, &pedido);
    // The list took its size from the range: the rows are placed in that size now, also while
    // the panel is hidden and the list's resize event waits for it to show.
    m_conteudoDaLista->posicionar();
    m_listaGuardada->verticalScrollBar()->setValue(0);
}

// The results go into the rows the list has. A row keeps its item while it is hidden, so an
// item shown before comes back in its own row, moved to its new place, and lays out no text
// again; the other results take the rows of their kind that showed nothing of this key: one on
// screen first, else one made ahead that never showed an item, else, once the kind has its two
// lists of rows, the one left longest. Rows are made only when none is left. The rows past the
// results are hidden.
void VistaDoLancador::mostrarNaLista()
{
    const QList<ItemDoLancador> &resultados = m_modelo.resultados();
    ++m_rodada;
    QList<LinhaDoLancador *> linhas(resultados.size(), nullptr);
    for (qsizetype i = 0; i < resultados.size(); ++i) {
        const auto it = m_linhaDoItem.constFind(resultados.at(i).id);
        if (it == m_linhaDoItem.constEnd())
            continue;
        LinhaDoLancador *linha = *it;
        // A project and a link never share an id; a row kept for one kind shows only it.
        Guardada &guardada = m_guardadas[linha];
        if (linha->projeto() != (resultados.at(i).tipo == ItemDoLancador::Tipo::projeto)
            || guardada.rodada == m_rodada)
            continue;
        linhas[i] = linha;
        guardada.rodada = m_rodada;
    }
    for (qsizetype i = 0; i < resultados.size(); ++i) {
        if (linhas.at(i))
            continue;
        const ItemDoLancador &item = resultados.at(i);
        const bool projeto = item.tipo == ItemDoLancador::Tipo::projeto;
        const size_t tipo = tipoDaLinha(projeto);
        // A row the last key showed and this one does not stays on screen with the new item:
        // showing one row and hiding another costs more than the texts it takes.
        LinhaDoLancador *livre = nullptr;
        LinhaDoLancador *maisVelha = nullptr;
        quint64 rodadaMaisVelha = m_rodada;
        for (auto it = m_guardadas.begin(); it != m_guardadas.end(); ++it) {
            if (it->rodada == m_rodada || it.key()->projeto() != projeto)
                continue;
            if (!it.key()->isHidden()) {
                livre = it.key();
                break;
            }
            if (it->rodada < rodadaMaisVelha) {
                maisVelha = it.key();
                rodadaMaisVelha = it->rodada;
            }
        }
        if (!livre && !m_reservas[tipo].isEmpty())
            livre = m_reservas[tipo].takeLast();
        else if (!livre && m_feitas[tipo] >= kLinhasDeUmTipo)
            livre = maisVelha;
        if (livre) {
            if (const auto antiga = m_guardadas.constFind(livre);
                antiga != m_guardadas.cend() && m_linhaDoItem.value(antiga->id) == livre)
                m_linhaDoItem.remove(antiga->id);
            livre->mostrar(item);
        } else {
            livre = novaLinha(item);
        }
        m_guardadas[livre] = {item.id, m_rodada};
        m_linhaDoItem.insert(item.id, livre);
        linhas[i] = livre;
    }

    // The rows are placed before they show, so showing one moves no other.
    m_conteudoDaLista->setLinhas(QList<QWidget *>(linhas.cbegin(), linhas.cend()));

    m_linhas.clear();
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        LinhaDoLancador *linha = linhas.at(i);
        linha->setIndice(int(i));
        linha->posicionar();
        if (linha->isHidden())
            linha->show();
        m_linhas.append(linha);
    }
    for (auto it = m_guardadas.cbegin(); it != m_guardadas.cend(); ++it) {
        if (it->rodada != m_rodada && !it.key()->isHidden())
            it.key()->hide();
    }
    if (!m_lista)
        m_linhas.clear();
}

void VistaDoLancador::ajustarAlturaDaLista()
{
    const int altura = int(std::min<qsizetype>(m_modelo.resultados().size(), 8)) * kAlturaDaLinha
                       + 2 * kMargemDaLista;
    if (m_listaGuardada->minimumHeight() != altura || m_listaGuardada->maximumHeight() != altura)
        m_listaGuardada->setFixedHeight(altura);
    if (m_corpo->minimumHeight() != 1 + altura || m_corpo->maximumHeight() != 1 + altura)
        m_corpo->setFixedHeight(1 + altura);
}

void VistaDoLancador::marcarSelecao()
{
    const int selecionado = m_modelo.selecionado();
    for (qsizetype i = 0; i < m_linhas.size(); ++i)
        static_cast<LinhaDoLancador *>(m_linhas.at(i))->setSelecionada(i == selecionado);
    if (m_lista && selecionado >= 0 && selecionado < m_linhas.size())
        m_lista->ensureWidgetVisible(m_linhas.at(selecionado), 0, 0);
    m_dica->setText(NomesDasTeclas::naTela(dicaSecundaria()));
}
