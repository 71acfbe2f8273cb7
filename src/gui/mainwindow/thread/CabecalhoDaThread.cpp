#include "gui/mainwindow/thread/CabecalhoDaThread.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/agents/Canal.h"
#include "base/config/Traducao.h"
#include "base/mainwindow/VistaDaThread.h"
#include "base/mainwindow/thread/DecisoesDaThread.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/tasks/Flags.h"
#include "gui/tasks/SeloDeFlag.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/Repintura.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/RotuloMedido.h"

namespace {

using namespace EstiloDaThread;

// A capsule of a symbol and a text in one colour.
class Selo final : public QWidget
{
public:
    Selo(const QString &nomeDoSimbolo,
         const QString &texto,
         const QString &explicacao,
         const QColor &cor,
         QWidget *pai)
        : QWidget(pai)
        , m_cor(cor)
    {
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(7, 2, 7, 2);
        h->setSpacing(4);
        h->addWidget(simbolo(nomeDoSimbolo, cor, 9, this));
        // A narrow header cuts the word with "…"; the tool-tip keeps it whole with its meaning.
        auto *rotulo = new RotuloCortado(texto, this);
        rotulo->setObjectName(QStringLiteral("texto"));
        rotulo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        rotulo->setFont(fonte(11, QFont::Medium));
        rotulo->setToolTip(QStringLiteral("%1 — %2").arg(texto, explicacao));
        pintar(rotulo, cor);
        h->addWidget(rotulo);
        setToolTip(explicacao);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fundo = m_cor;
        fundo.setAlphaF(0.14f);
        p.setPen(Qt::NoPen);
        p.setBrush(fundo);
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }

private:
    QColor m_cor;
};

// The project chip: a rounded rectangle behind the name, which a narrow header cuts with "…"
// (whole in the tool-tip).
class Chip final : public RotuloCortado
{
public:
    explicit Chip(QWidget *pai)
        : RotuloCortado(QString(), pai)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            QColor fundo = palette().color(QPalette::Text);
            fundo.setAlphaF(0.1f);
            p.setPen(Qt::NoPen);
            p.setBrush(fundo);
            p.drawRoundedRect(QRectF(rect()), 6, 6);
        }
        RotuloCortado::paintEvent(e);
    }
};

QToolButton *botao(const QString &nome, QWidget *pai)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(fonte(11.5));
    return b;
}

// A palette set again, even the same, sends the widget and its children a change event.
void pintarSeMudou(QWidget *w, const QColor &c)
{
    if (w->palette().color(QPalette::WindowText) != c
        || w->palette().color(QPalette::ButtonText) != c)
        pintar(w, c);
}

// A button's icon set again, even the same, measures the button again and with it every layout
// up to the window's: it is set only when what it draws changed.
void iconeSeMudou(QToolButton *b, const QString &simbolo, const QColor &cor, int lado)
{
    const QString desenhado
        = QStringLiteral("%1 %2 %3").arg(simbolo, cor.name(QColor::HexArgb), QString::number(lado));
    if (b->property("iconeDesenhado").toString() == desenhado)
        return;
    b->setProperty("iconeDesenhado", desenhado);
    b->setIcon(icone(simbolo, cor, lado));
}

} // namespace

CabecalhoDaThread::CabecalhoDaThread(
    ModeloDaThread &modelo,
    std::function<void(QMenu *, const ThreadDeDemandas &)> menuDaThread,
    QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_menuDaThread(std::move(menuDaThread))
{
    setObjectName(QStringLiteral("cabecalhoDaThread"));
    temCanal = [](const QString &projeto) { return Canal::temCanal(projeto); };
    setFixedHeight(104);

    // What every thread shows is built once; `mostrar` fills it in for each thread, and adds
    // or takes away what only some threads have.
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(20, 16, 20, 14);
    coluna->setSpacing(8);
    coluna->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    m_linha = new QHBoxLayout;
    m_linha->setSpacing(10);
    m_projeto = new Chip(this);
    m_projeto->setObjectName(QStringLiteral("chipDoProjeto"));
    m_projeto->setTextFormat(Qt::PlainText);
    m_projeto->setFont(fonte(11.5, QFont::Medium));
    m_projeto->setContentsMargins(8, 2, 8, 2);
    m_linha->addWidget(m_projeto);

    m_flags = new SelosDeFlag({}, 11, this);
    m_flags->setObjectName(QStringLiteral("flagsDaThread"));
    m_linha->addWidget(m_flags);
    m_linha->addStretch(1);
    m_linha->addSpacing(8);

    m_arquivar = botao(QStringLiteral("arquivarThread"), this);
    connect(m_arquivar, &QToolButton::clicked, this, [this] {
        if (m_arquivada)
            m_modelo.decisoes().alternarEncerramento(m_thread.chave);
        else
            m_modelo.setConfirmandoEncerramento(m_thread.chave);
    });
    m_linha->addWidget(m_arquivar);

    m_mais = new QToolButton(this);
    m_mais->setObjectName(QStringLiteral("maisAcoes"));
    m_mais->setAutoRaise(true);
    m_mais->setFixedSize(22, 18);
    m_mais->setFocusPolicy(Qt::NoFocus);
    m_mais->setPopupMode(QToolButton::InstantPopup);
    m_mais->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    PapelAcessivel::nomearPelaDica(m_mais, traduzido(QStringLiteral("Mais ações da thread")));
    m_mais->setMenu(new QMenu(m_mais));
    // Filled as it opens, for the thread shown then: the header is drawn again at each change
    // of its thread, and building the menu's actions each time made a good part of that.
    connect(m_mais->menu(), &QMenu::aboutToShow, this, [this] {
        QMenu *menu = m_mais->menu();
        menu->clear();
        if (m_menuDaThread)
            m_menuDaThread(menu, m_thread);
    });
    m_linha->addWidget(m_mais);
    coluna->addLayout(m_linha);

    // Asked its height for two widths each time the window lays out again (its least width
    // and its own): it keeps its answers rather than laying the text out every time.
    m_titulo = new RotuloMedido(QString(), this);
    m_titulo->setObjectName(QStringLiteral("tituloDaThread"));
    // Agents name threads through the API: a title is shown as written.
    m_titulo->setTextFormat(Qt::PlainText);
    m_titulo->setFont(fonte(17, QFont::DemiBold));
    m_titulo->setWordWrap(true);
    m_titulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // At most two lines; the tip holds the whole title.
    const QFontMetrics medida(m_titulo->font());
    m_titulo->setMaximumHeight(medida.lineSpacing() * 2);
    coluna->addWidget(m_titulo);
    // The chip's colour and the buttons' icons are taken from the palette as a thread is
    // shown; each is set again only where it changed.
    Repintura::aoMudarAPaleta(this, [this] {
        if (!m_thread.chave.isEmpty())
            mostrar(m_thread);
    });
}

void CabecalhoDaThread::mostrar(const ThreadDeDemandas &thread)
{
    m_thread = thread;
    // A menu open over the header showed the thread as it was: it goes, as the header's
    // pieces did when each drawing built them anew.
    for (QMenu *menu : findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly))
        delete menu;
    for (QToolButton *b : {m_ordem, m_mais}) {
        if (b && b->menu() && b->menu()->isVisible())
            b->menu()->close();
    }

    m_projeto->setText(VistaDaThread::chipDoProjeto(thread));
    m_projeto->setToolTip(m_projeto->text());
    pintarSeMudou(m_projeto, cor(VistaDaLista::Cor::secundaria, this));
    m_flags->setFlags(Flags::shared().daThread(thread.chave));

    // After the flags: the manual badge, or else the channel's.
    const bool manual = VistaDaThread::seloManual(thread);
    const bool canal = !manual && VistaDaThread::seloDoCanal(thread, temCanal);
    const QColor petroleo = cor(VistaDaLista::Cor::petroleo, this);
    if (manual && (!m_seloManual || m_corDoSeloManual != petroleo)) {
        delete m_seloManual;
        m_corDoSeloManual = petroleo;
        m_seloManual
            = new Selo(QStringLiteral("note.text"),
                       traduzido(QStringLiteral("registro manual")),
                       traduzido(QStringLiteral(
                           "Linha do tempo do projeto — nada aqui vai para agente nenhum")),
                       petroleo,
                       this);
        m_seloManual->setObjectName(QStringLiteral("seloManual"));
        m_linha->insertWidget(m_linha->indexOf(m_flags) + 1, m_seloManual);
        m_seloManual->show();
    } else if (!manual && m_seloManual) {
        delete m_seloManual;
        m_seloManual = nullptr;
    }
    const QColor verde = cor(VistaDaLista::Cor::verde, this);
    if (canal && (!m_seloDoCanal || m_corDoSeloDoCanal != verde)) {
        delete m_seloDoCanal;
        m_corDoSeloDoCanal = verde;
        m_seloDoCanal = new Selo(
            QStringLiteral("antenna.radiowaves.left.and.right"),
            traduzido(QStringLiteral("canal")),
            traduzido(QStringLiteral("Entregue direto na sessão do agente: os pedidos deste "
                                     "projeto chegam nela na hora, sem fila")),
            verde,
            this);
        m_seloDoCanal->setObjectName(QStringLiteral("seloDoCanal"));
        m_seloDoCanal->setAccessibleName(
            traduzido(QStringLiteral("Canal ligado: pedidos chegam direto na sessão do agente")));
        m_linha->insertWidget(m_linha->indexOf(m_flags) + 1, m_seloDoCanal);
        m_seloDoCanal->show();
    } else if (!canal && m_seloDoCanal) {
        delete m_seloDoCanal;
        m_seloDoCanal = nullptr;
    }

    const QColor texto = palette().color(QPalette::Text);
    mostrarOrdemEArquivados(thread, texto);

    const bool arquivada = m_modelo.arquivadaNaVista(thread);
    m_arquivada = arquivada;
    const VistaDaThread::Botao b = VistaDaThread::botaoDeArquivo(arquivada);
    m_arquivar->setText(b.titulo);
    iconeSeMudou(m_arquivar, b.simbolo, texto, 12);
    m_arquivar->setToolTip(NomesDasTeclas::naTela(b.dica));

    if (m_corDoMais != texto) {
        m_corDoMais = texto;
        m_mais->setIcon(icone(QStringLiteral("ellipsis"), texto, 13));
    }
    m_titulo->setToolTip(thread.titulo);
    m_titulo->setText(thread.titulo);
    arranjarBotoes();
}

void CabecalhoDaThread::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arranjarBotoes();
}

int CabecalhoDaThread::larguraComPalavras(QToolButton *b)
{
    const auto it = m_larguras.constFind(b);
    if (it != m_larguras.constEnd() && it->first == b->text())
        return it->second;
    const Qt::ToolButtonStyle estilo = b->toolButtonStyle();
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const int largura = b->sizeHint().width();
    b->setToolButtonStyle(estilo);
    m_larguras.insert(b, {b->text(), largura});
    return largura;
}

void CabecalhoDaThread::arranjarBotoes()
{
    QList<QToolButton *> botoes;
    for (QToolButton *b : {m_ordem, m_arquivados, m_arquivar})
        if (b && !b->isHidden())
            botoes << b;
    const QMargins margens = layout()->contentsMargins();
    int precisa = m_linha->sizeHint().width() + margens.left() + margens.right();
    for (QToolButton *b : std::as_const(botoes))
        precisa += larguraComPalavras(b) - b->sizeHint().width();
    const bool palavras = width() >= precisa;
    const Qt::ToolButtonStyle estilo = palavras ? Qt::ToolButtonTextBesideIcon
                                                : Qt::ToolButtonIconOnly;
    for (QToolButton *b : std::as_const(botoes)) {
        if (b->toolButtonStyle() != estilo)
            b->setToolButtonStyle(estilo);
        if (!palavras && !b->toolTip().contains(b->text()))
            b->setToolTip(b->text() + QStringLiteral(" — ") + b->toolTip());
    }
}

void CabecalhoDaThread::mostrarOrdemEArquivados(const ThreadDeDemandas &thread, const QColor &texto)
{
    if (!thread.manual()) {
        delete m_ordem;
        m_ordem = nullptr;
        delete m_arquivados;
        m_arquivados = nullptr;
        return;
    }
    // Before the archive button, in this order.
    const OrdemDaThread atual = thread.ordem();
    if (!m_ordem || m_corDaOrdem != texto) {
        delete m_ordem;
        m_corDaOrdem = texto;
        m_ordem = botao(QStringLiteral("ordemDosRegistros"), this);
        m_ordem->setPopupMode(QToolButton::InstantPopup);
        m_ordem->setToolTip(
            traduzido(QStringLiteral("Ordem dos registros: pela data ou arrumada à mão")));
        auto *menu = new QMenu(m_ordem);
        auto *grupo = new QActionGroup(menu);
        for (OrdemDaThread o : Tipos::todasAsOrdens()) {
            QAction *a = menu->addAction(icone(Tipos::simbolo(o), texto, 12), Tipos::nome(o));
            a->setCheckable(true);
            a->setData(int(o));
            grupo->addAction(a);
            connect(a, &QAction::triggered, this, [this, o] {
                m_modelo.definirOrdem(o, m_thread.chave);
            });
        }
        m_ordem->setMenu(menu);
        m_linha->insertWidget(m_linha->indexOf(m_arquivados ? m_arquivados : m_arquivar), m_ordem);
        m_ordem->show();
    }
    m_ordem->setText(Tipos::rotulo(atual));
    iconeSeMudou(m_ordem, Tipos::simbolo(atual), texto, 12);
    for (QAction *a : m_ordem->menu()->actions())
        a->setChecked(OrdemDaThread(a->data().toInt()) == atual);

    // Painted only while it shows the archived records: a new button takes the palette back.
    const bool mostrando = m_modelo.mostrarArquivadas();
    const QColor tinta = mostrando ? palette().color(QPalette::Highlight) : texto;
    if (!m_arquivados || m_tintaDosArquivados != tinta || m_mostrandoArquivados != mostrando) {
        delete m_arquivados;
        m_tintaDosArquivados = tinta;
        m_mostrandoArquivados = mostrando;
        const VistaDaThread::Botao b = VistaDaThread::botaoDosArquivados(mostrando);
        m_arquivados = botao(QStringLiteral("alternarArquivados"), this);
        m_arquivados->setText(b.titulo);
        m_arquivados->setIcon(icone(b.simbolo, tinta, 12));
        if (mostrando)
            pintar(m_arquivados, tinta);
        m_arquivados->setToolTip(NomesDasTeclas::naTela(b.dica));
        connect(m_arquivados, &QToolButton::clicked, this, [this] {
            m_modelo.setMostrarArquivadas(!m_modelo.mostrarArquivadas());
        });
        m_linha->insertWidget(m_linha->indexOf(m_arquivar), m_arquivados);
        m_arquivados->show();
    }
}

void CabecalhoDaThread::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_menuDaThread)
        return;
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menuDaThread(menu, m_thread);
    menu->popup(event->globalPos());
    event->accept();
}
