#include "gui/planner/GradeDoDiaView.h"

#include <algorithm>
#include <cmath>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/planner/GradeDoDia.h"
#include "base/planner/PlanejamentoModelo.h"
#include "base/projects/EventosDosProjetos.h"
#include "gui/calendar/RespostaDoEvento.h"
#include "gui/planner/BlocoNaGrade.h"
#include "gui/planner/CaixaDoEvento.h"
#include "gui/planner/MenuDeAcoesDaGrade.h"
#include "gui/planner/PecasDoPlanejamento.h"
#include "gui/projects/MenuDoEventoNoProjeto.h"
#include "gui/projects/ProjetoDoEvento.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/DesenhoEmFaixas.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FonteFixa.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

using Evento = AgendaDoGoogle::Evento;

// The grid itself: its rows, labels and the current-time line, the boxes over them, and
// the clicks and drops on its background.
class QuadroDaGrade final : public QWidget
{
public:
    QuadroDaGrade(GradeDoDiaView &grade, PlanejamentoModelo &modelo, QWidget *parent)
        : QWidget(parent)
        , m_grade(grade)
        , m_modelo(modelo)
    {
        setObjectName(QStringLiteral("quadroDaGrade"));
        // The day's blocks and events stand on it, and a double click on it adds an event.
        PapelAcessivel::definir(this, QAccessible::List, traduzido(QStringLiteral("Grade do dia")));
        setAcceptDrops(true);
        setFixedHeight(PecasDoPlanejamento::kAlturaDaGrade
                       + 2 * PecasDoPlanejamento::kMargemDaGrade);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor primaria = palette().color(QPalette::WindowText);
        const QFont rotulo = FonteFixa::emPixels(this, 10);
        p.setFont(rotulo);
        const qreal alturaDoTexto = QFontMetricsF(rotulo).height();
        for (int n = 0; n < PecasDoPlanejamento::kLinhas; ++n) {
            const qreal topo
                = n * PecasDoPlanejamento::kAlturaDoPasso + PecasDoPlanejamento::kMargemDaGrade;
            if (n % 2 == 0) {
                p.setPen(PecasDoPlanejamento::terciaria(this));
                p.drawText(QRectF(0,
                                  topo - alturaDoTexto / 2,
                                  PecasDoPlanejamento::kColunaDasHoras,
                                  alturaDoTexto),
                           Qt::AlignRight | Qt::AlignVCenter,
                           PlanejamentoModelo::horaEMinuto(n * 30));
            }
            p.fillRect(QRectF(PecasDoPlanejamento::kColunaDasHoras + 6,
                              topo,
                              width() - PecasDoPlanejamento::kColunaDasHoras - 6,
                              1),
                       CardParts::comOpacidade(primaria, n % 2 == 0 ? 0.1 : 0.04));
        }
        if (m_modelo.ehHoje()) {
            const qreal yAgora = PecasDoPlanejamento::y(m_modelo.minutos(m_modelo.agora()))
                                 + PecasDoPlanejamento::kMargemDaGrade;
            const QColor vermelhoAgora = PecasDoPlanejamento::vermelho();
            p.setPen(Qt::NoPen);
            p.setBrush(vermelhoAgora);
            p.drawEllipse(QRectF(54, yAgora - 3.5, 7, 7));
            p.fillRect(QRectF(61, yAgora - 0.75, GradeDoDiaView::larguraDasRaias(width()), 1.5),
                       vermelhoAgora);
        }
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_grade.duploCliqueEm(event->position().y() - PecasDoPlanejamento::kMargemDaGrade);
    }

    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override
    {
        if (m_grade.soltar(event->mimeData()->text(),
                           event->position().y() - PecasDoPlanejamento::kMargemDaGrade))
            event->acceptProposedAction();
        else
            event->ignore();
    }

private:
    GradeDoDiaView &m_grade;
    PlanejamentoModelo &m_modelo;
};

// The dashed box of the item being placed, at the cursor's minute.
class CursorDaGrade final : public QWidget
{
public:
    CursorDaGrade(PlanejamentoModelo &modelo, QWidget *parent)
        : QWidget(parent)
        , m_modelo(modelo)
    {
        setObjectName(QStringLiteral("cursorDaGrade"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // While an item is placed, the keys move this box: it is the grid's current row.
        PapelAcessivel::definir(this, QAccessible::ListItem);
    }

    void posicionar(double largura)
    {
        const std::optional<QString> id = m_modelo.colocando();
        if (!id) {
            hide();
            return;
        }
        const std::optional<BlocoPlanejado> bloco = m_modelo.bloco(*id);
        const int duracao = bloco ? bloco->duracao : 30;
        const int c = m_modelo.cursor();
        const double altura
            = std::max(PecasDoPlanejamento::y(c + duracao) - PecasDoPlanejamento::y(c) - 2, 18.0);
        setGeometry(
            PecasDoPlanejamento::kInicioDasRaias,
            int(std::lround(PecasDoPlanejamento::y(c) + 1 + PecasDoPlanejamento::kMargemDaGrade)),
            int(std::lround(largura)),
            int(std::lround(altura)));
        setProperty("idDaRolagem", QStringLiteral("cursor-%1").arg(c));
        // Read as it looks: the item's title and the minute it would start.
        setAccessibleName(QStringLiteral("%1, %2").arg(m_modelo.titulo(*id).value_or(QString()),
                                                      PlanejamentoModelo::horaEMinuto(c)));
        show();
        raise();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor acc = PecasDoPlanejamento::acento(this);
        PecasDoPlanejamento::caixaArredondada(
            p, QRectF(rect()), 6, CardParts::comOpacidade(acc, 0.14), acc, 1.5, true);
        const std::optional<QString> id = m_modelo.colocando();
        const QString titulo = id ? m_modelo.titulo(*id).value_or(QString()) : QString();
        const QFont fonte = CardParts::fonte(this, 11.5, QFont::DemiBold);
        const qreal altura = QFontMetricsF(fonte).height();
        const qreal topo = 2;
        qreal x = 8;
        SimbolosDaJanela::desenhar(
            p, QRectF(x, topo + (altura - 12) / 2, 12, 12), QStringLiteral("arrow.right"), acc);
        x += 12 + 6;
        const QFont mono = FonteFixa::emPixels(this, 10.5);
        const QString hora = PlanejamentoModelo::horaEMinuto(m_modelo.cursor());
        const qreal larguraDaHora = QFontMetricsF(mono).horizontalAdvance(hora);
        p.setFont(fonte);
        p.setPen(palette().color(QPalette::WindowText));
        const qreal larguraDoTitulo = std::max<qreal>(0, width() - x - 8 - larguraDaHora - 6);
        p.drawText(QRectF(x, topo, larguraDoTitulo, altura),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(fonte).elidedText(titulo, Qt::ElideRight, larguraDoTitulo));
        p.setFont(mono);
        p.drawText(QRectF(width() - 8 - larguraDaHora, topo, larguraDaHora + 1, altura),
                   Qt::AlignRight | Qt::AlignVCenter,
                   hora);
    }

private:
    PlanejamentoModelo &m_modelo;
};

// An all-day event above the grid: its reply, its title, its project and a cross that takes
// it out of the plan.
QWidget *chipDoDiaInteiro(PlanejamentoModelo &modelo,
                          EventosDosProjetos &projetos,
                          const Evento &evento,
                          QWidget *parent)
{
    auto *chip = new Composicao::Capsula(
        CardParts::comOpacidade(CardParts::tom(parent, CardParts::Tom::secundario), 0.18), parent);
    chip->setObjectName(QStringLiteral("eventoDoDiaInteiro"));
    auto *linha = Disposicao::emLinha(chip, {8, 3, 8, 3}, 5);
    if (QWidget *resposta = RespostaDoEvento::criar(evento, chip))
        linha->addWidget(resposta);
    auto *titulo = CardParts::rotulo(
        evento.titulo(), 11, CardParts::tom(parent, CardParts::Tom::primario), chip);
    titulo->setObjectName(QStringLiteral("tituloDoEvento"));
    if (evento.selfResponseStatus == QStringLiteral("declined")) {
        QFont f = titulo->font();
        f.setStrikeOut(true);
        titulo->setFont(f);
    }
    linha->addWidget(titulo);
    if (const std::optional<QString> projeto = projetos.projeto(evento))
        linha->addWidget(new ProjetoDoEvento(*projeto, 9.5, chip));
    auto *tirar = new QToolButton(chip);
    tirar->setObjectName(QStringLiteral("tirarDoPlano"));
    tirar->setAutoRaise(true);
    tirar->setFocusPolicy(Qt::NoFocus);
    tirar->setIcon(SimbolosDaJanela::icone(
        QStringLiteral("xmark"), CardParts::tom(parent, CardParts::Tom::secundario), 7));
    tirar->setIconSize(QSize(7, 7));
    tirar->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    tirar->setToolTip(traduzido(QStringLiteral("Tirar do plano — a agenda não muda (x)")));
    PapelAcessivel::nomearPelaDica(tirar);
    const QPointer<PlanejamentoModelo> m(&modelo);
    const QString id = PlanejamentoModelo::kPrefixoDoEvento + evento.id;
    QObject::connect(tirar, &QToolButton::clicked, chip, [m, id] {
        if (m)
            m->alternarForaDeHoje(id);
    });
    linha->addWidget(tirar);
    chip->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(chip,
                     &QWidget::customContextMenuRequested,
                     chip,
                     [chip, m, &projetos, evento](QPoint onde) {
                         QMenu menu(chip);
                         MenuDoEventoNoProjeto::preencher(&menu, evento, projetos, [m, evento] {
                             if (m)
                                 m->setLigandoEvento(evento);
                         });
                         menu.exec(chip->mapToGlobal(onde));
                     });
    return chip;
}

} // namespace

GradeDoDiaView::GradeDoDiaView(PlanejamentoModelo &modelo,
                               EventosDosProjetos &projetos,
                               QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_projetos(projetos)
{
    setObjectName(QStringLiteral("gradeDoDia"));
    auto *coluna = Disposicao::emColuna(this, {}, 0);

    m_faixa = new QWidget(this);
    m_faixa->setObjectName(QStringLiteral("faixaDoDiaInteiro"));
    m_chips = Disposicao::emLinha(m_faixa, {0, 6, 0, 6}, 6);
    coluna->addWidget(m_faixa);
    m_divisor = CardParts::divisor(this);
    coluna->addWidget(m_divisor);

    m_rolagem = Disposicao::rolagem(this);
    BarraEmFaixas::naVertical(m_rolagem);
    m_rolagem->setObjectName(QStringLiteral("rolagemDaGrade"));
    // A scroll area takes the focus and Qt has no role for it: without one it is a blank
    // filler to a screen reader.
    PapelAcessivel::definir(
        m_rolagem, QAccessible::Form, traduzido(QStringLiteral("Grade do dia")));
    m_rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_quadro = new QuadroDaGrade(*this, m_modelo, m_rolagem);
    m_rolagem->setWidget(m_quadro);
    m_rolagem->viewport()->setAutoFillBackground(false);
    m_quadro->setAutoFillBackground(false);
    m_quadro->installEventFilter(this);
    coluna->addWidget(m_rolagem, 1);

    m_cursor = new CursorDaGrade(m_modelo, m_quadro);
    m_cursor->hide();

    m_colocandoVisto = m_modelo.colocando();
    m_cursorVisto = m_modelo.cursor();
    m_naGradeVista = m_modelo.naGrade();
    connect(&m_modelo, &PlanejamentoModelo::mudou, this, &GradeDoDiaView::acompanharMudancas);
    connect(&m_projetos, &EventosDosProjetos::mudou, this, [this] {
        m_faixaMontada = false;
        atualizar();
    });
    connect(&m_modelo.agenda(), &AgendaDoGoogle::calendariosMudaram, this, [this] {
        for (BlocoNaGrade *b : std::as_const(m_blocos))
            b->update();
    });
    atualizar();
}

double GradeDoDiaView::larguraDasRaias(double largura)
{
    return std::max(
        largura - PecasDoPlanejamento::kInicioDasRaias - PecasDoPlanejamento::kMargemDireita, 0.0);
}

int GradeDoDiaView::minutoEm(double yNaGrade)
{
    return int(std::floor(std::max(yNaGrade, 0.0) / PecasDoPlanejamento::kAlturaDoPasso)) * 30;
}

BlocoNaGrade *GradeDoDiaView::blocoDe(const QString &idDoItem) const
{
    return m_blocos.value(GradeDoDia::idNaGrade(idDoItem));
}

CaixaDoEvento *GradeDoDiaView::caixaDe(const QString &idDoItem) const
{
    return m_caixas.value(GradeDoDia::idNaGrade(idDoItem));
}

int GradeDoDiaView::horaNoTopo() const
{
    return int(std::lround(m_rolagem->verticalScrollBar()->value()
                           / double(2 * PecasDoPlanejamento::kAlturaDoPasso)));
}

void GradeDoDiaView::duploCliqueEm(double yNaGrade)
{
    RascunhoDeEvento r;
    r.titulo = QString();
    r.livre = false;
    r.inicio = std::clamp(minutoEm(yNaGrade), 0, PlanejamentoModelo::kUltimoInicio);
    r.duracao = 30;
    m_modelo.setNovoEvento(r);
}

bool GradeDoDiaView::soltar(const QString &texto, double yNaGrade)
{
    if (texto.isEmpty())
        return false;
    // Only what the planner itself drags: a row of the day's list or one of the day's events.
    QSet<QString> conhecidos;
    for (const PlanejamentoModelo::Entrada &e : m_modelo.paraHoje())
        conhecidos.insert(e.id);
    for (const PlanejamentoModelo::Entrada &e : m_modelo.foraDeHoje())
        conhecidos.insert(e.id);
    for (const Evento &e : m_modelo.eventos())
        conhecidos.insert(PlanejamentoModelo::kPrefixoDoEvento + e.id);
    if (!conhecidos.contains(texto))
        return false;
    m_modelo.colocar(texto, minutoEm(yNaGrade));
    m_modelo.setFoco(PlanejamentoModelo::Foco::grade);
    return true;
}

void GradeDoDiaView::montarFaixa()
{
    const QList<Evento> eventos = m_modelo.eventosDoDiaInteiro();
    if (m_faixaMontada && eventos == m_eventosDaFaixa)
        return;
    m_faixaMontada = true;
    m_eventosDaFaixa = eventos;
    CardParts::esvaziar(m_chips);
    auto *rotulo = CardParts::rotulo(traduzido(QStringLiteral("dia inteiro")),
                                     10,
                                     CardParts::tom(this, CardParts::Tom::terciario),
                                     m_faixa);
    rotulo->setFixedWidth(PecasDoPlanejamento::kColunaDasHoras);
    rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_chips->addWidget(rotulo);
    for (const Evento &e : eventos)
        m_chips->addWidget(chipDoDiaInteiro(m_modelo, m_projetos, e, m_faixa));
    m_chips->addStretch(1);
    m_faixa->setVisible(!eventos.isEmpty());
    m_divisor->setVisible(!eventos.isEmpty());
}

void GradeDoDiaView::posicionarItens()
{
    const double largura = larguraDasRaias(m_quadro->width());
    const QList<GradeDoDia::Item> lista = GradeDoDia::itens(m_modelo);
    QSet<QString> vistos;
    for (const GradeDoDia::Item &item : lista) {
        vistos.insert(item.id);
        const double larguraDaRaia = largura / item.raias;
        const double esquerda = PecasDoPlanejamento::kInicioDasRaias + item.raia * larguraDaRaia;
        const double altura = std::max(
            PecasDoPlanejamento::y(item.fim) - PecasDoPlanejamento::y(item.inicio) - 2, 18.0);
        if (item.bloco()) {
            BlocoNaGrade *b = m_blocos.value(item.id);
            if (!b) {
                b = new BlocoNaGrade(m_modelo, m_quadro);
                m_blocos.insert(item.id, b);
            }
            b->definir(*item.bloco(),
                       larguraDaRaia - 3,
                       altura,
                       PecasDoPlanejamento::kAlturaDoPasso,
                       QPoint(int(std::lround(esquerda)),
                              int(std::lround(PecasDoPlanejamento::y(item.inicio) + 1
                                              + PecasDoPlanejamento::kMargemDaGrade))));
            b->show();
        } else {
            CaixaDoEvento *c = m_caixas.value(item.id);
            if (!c) {
                c = new CaixaDoEvento(m_modelo, m_projetos, m_quadro);
                m_caixas.insert(item.id, c);
            }
            c->definir(*item.evento(), item, larguraDaRaia, esquerda, altura);
            c->show();
        }
    }
    // A box whose item left the grid goes later: its own click may have led here.
    const auto largarOsQueSairam = [&vistos](auto &caixas) {
        for (auto it = caixas.begin(); it != caixas.end();) {
            if (vistos.contains(it.key())) {
                ++it;
                continue;
            }
            it.value()->hide();
            it.value()->deleteLater();
            it = caixas.erase(it);
        }
    };
    largarOsQueSairam(m_blocos);
    largarOsQueSairam(m_caixas);
    // The selected block stands above the others.
    if (const std::optional<QString> sel = m_modelo.naGrade())
        if (BlocoNaGrade *b = m_blocos.value(GradeDoDia::idNaGrade(*sel)))
            b->raise();

    static_cast<CursorDaGrade *>(m_cursor)->posicionar(largura);

    const std::optional<QString> idDoMenu = m_modelo.menuDaGrade();
    const GradeDoDia::Item *doMenu = nullptr;
    if (idDoMenu) {
        const QString g = GradeDoDia::idNaGrade(*idDoMenu);
        for (const GradeDoDia::Item &item : lista)
            if (item.id == g)
                doMenu = &item;
    }
    if (!doMenu) {
        if (m_menu)
            m_menu->deleteLater();
        m_menu = nullptr;
        m_idDoMenu.clear();
    } else {
        if (!m_menu || m_idDoMenu != *idDoMenu) {
            if (m_menu)
                m_menu->deleteLater();
            m_menu = new MenuDeAcoesDaGrade(&m_modelo, *idDoMenu, m_quadro);
            m_idDoMenu = *idDoMenu;
        }
        if (m_menu) {
            const double larguraDaRaia = largura / doMenu->raias;
            const double esquerda
                = PecasDoPlanejamento::kInicioDasRaias + doMenu->raia * larguraDaRaia;
            const double x
                = std::min(largura + PecasDoPlanejamento::kInicioDasRaias - 290, esquerda + 24);
            m_menu->adjustSize();
            m_menu->move(int(std::lround(x)),
                         int(std::lround(PecasDoPlanejamento::y(doMenu->inicio) + 26
                                         + PecasDoPlanejamento::kMargemDaGrade)));
            m_menu->show();
            m_menu->raise();
        }
    }
    m_quadro->update();
}

void GradeDoDiaView::atualizar()
{
    montarFaixa();
    posicionarItens();
}

void GradeDoDiaView::anunciarAtual()
{
    // While an item is placed the cursor is the current one, told again at each minute it
    // moves to; else the selected block or event, while the grid has the planner's focus.
    QWidget *agora = nullptr;
    if (m_modelo.colocando()) {
        agora = m_cursor;
        if (agora == m_atual && m_modelo.cursor() == m_cursorDito)
            return;
        m_cursorDito = m_modelo.cursor();
    } else if (const std::optional<QString> sel = m_modelo.naGrade();
               sel && m_modelo.foco() == PlanejamentoModelo::Foco::grade) {
        const QString g = GradeDoDia::idNaGrade(*sel);
        agora = m_blocos.value(g);
        if (!agora)
            agora = m_caixas.value(g);
    }
    if (agora == m_atual && agora != m_cursor)
        return;
    if (m_atual && m_atual != agora)
        PapelAcessivel::largar(m_atual);
    m_atual = agora;
    if (agora)
        PapelAcessivel::anunciarAtual(agora);
}

void GradeDoDiaView::rolarParaHora(int hora, int ms)
{
    PecasDoPlanejamento::rolar(
        m_rolagem,
        int(hora * 2 * PecasDoPlanejamento::kAlturaDoPasso + PecasDoPlanejamento::kMargemDaGrade),
        1,
        ms,
        true);
}

void GradeDoDiaView::acompanharMudancas()
{
    atualizar();
    anunciarAtual();
    const std::optional<QString> colocando = m_modelo.colocando();
    const int cursor = m_modelo.cursor();
    const std::optional<QString> naGrade = m_modelo.naGrade();
    const auto horaDoCursor = [cursor] { return cursor >= 120 ? cursor / 60 - 2 : 0; };
    if (colocando && colocando != m_colocandoVisto)
        rolarParaHora(horaDoCursor(), 0);
    else if (colocando && cursor != m_cursorVisto)
        rolarParaHora(horaDoCursor(), 100);
    if (naGrade && naGrade != m_naGradeVista) {
        const QString g = GradeDoDia::idNaGrade(*naGrade);
        for (const GradeDoDia::Item &item : GradeDoDia::itens(m_modelo)) {
            if (item.id == g) {
                const int n = item.inicio / 30;
                PecasDoPlanejamento::rolar(m_rolagem,
                                           n * PecasDoPlanejamento::kAlturaDoPasso
                                               + PecasDoPlanejamento::kMargemDaGrade,
                                           PecasDoPlanejamento::kAlturaDoPasso,
                                           120);
                break;
            }
        }
    }
    m_colocandoVisto = colocando;
    m_cursorVisto = cursor;
    m_naGradeVista = naGrade;
}

void GradeDoDiaView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const QPointer<GradeDoDiaView> eu(this);
    QTimer::singleShot(0, this, [eu] {
        if (!eu)
            return;
        int hora = 7;
        if (eu->m_modelo.ehHoje()) {
            const int m = eu->m_modelo.minutos(eu->m_modelo.agora());
            hora = m >= 60 ? m / 60 - 1 : 0;
        }
        eu->rolarParaHora(hora, 0);
    });
}

void GradeDoDiaView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    posicionarItens();
}

bool GradeDoDiaView::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_quadro && evento->type() == QEvent::Resize)
        posicionarItens();
    return QWidget::eventFilter(objeto, evento);
}
