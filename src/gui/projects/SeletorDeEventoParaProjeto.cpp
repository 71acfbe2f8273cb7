#include "gui/projects/SeletorDeEventoParaProjeto.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/calendar/VistaDosEventos.h"
#include "base/config/Idioma.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/core/Contraste.h"
#include "base/projects/EventosDosProjetos.h"
#include "base/taskeditor/Seletores.h"
#include "gui/calendar/RespostaDoEvento.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/projects/PecasDosEventos.h"
#include "gui/projects/ProjetoDoEvento.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PainelModal.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

constexpr int kSemana = 7;

// The one panel that shows this picker: at most one is on screen.
PainelModal &painel()
{
    static QPointer<PainelModal> p;
    if (!p)
        p = new PainelModal(qApp);
    return *p;
}

QToolButton *seta(const QString &simbolo, const QString &dica, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setIcon(Composicao::icone(simbolo, 11, parent->palette().color(QPalette::ButtonText)));
    b->setToolTip(NomesDasTeclas::naTela(dica));
    PapelAcessivel::nomearPelaDica(b);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

SeletorDeEventoParaProjeto::SeletorDeEventoParaProjeto(const QString &projeto,
                                                       AgendaDoGoogle &agenda,
                                                       EventosDosProjetos &ligacoes,
                                                       std::function<QDateTime()> agora,
                                                       std::function<void()> aoFechar,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_projeto(projeto)
    , m_agenda(agenda)
    , m_ligacoes(ligacoes)
    , m_agora(std::move(agora))
    , m_aoFechar(std::move(aoFechar))
    , m_aPartirDe(m_agora().toLocalTime().date())
{
    setObjectName(QStringLiteral("seletorDeEventoParaProjeto"));
    setFixedWidth(700);
    auto *colunas = Disposicao::emLinha(this, {14, 14, 14, 14}, 14);

    // --- the month calendar and the week buttons
    auto *esquerda = new QWidget(this);
    esquerda->setFixedWidth(200);
    auto *pilhaEsquerda = Disposicao::emColuna(esquerda, {}, 6);
    m_calendario = new QCalendarWidget(esquerda);
    m_calendario->setObjectName(QStringLiteral("calendario"));
    m_calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendario->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    m_calendario->setLocale(Idioma::localeDaInterface());
    m_calendario->setFirstDayOfWeek(Idioma::primeiroDiaDaSemana());
    // The weekend's days keep their red, made to read on the calendar's page.
    for (const Qt::DayOfWeek dia : {Qt::Saturday, Qt::Sunday}) {
        QTextCharFormat f = m_calendario->weekdayTextFormat(dia);
        f.setForeground(Contraste::legivel(f.foreground().color(), m_calendario->palette()));
        m_calendario->setWeekdayTextFormat(dia, f);
    }
    m_calendario->setFocusPolicy(Qt::ClickFocus);
    // The keyboard lands on the calendar's own grid, which a reader names.
    if (QWidget *grade = m_calendario->focusProxy())
        grade->setAccessibleName(traduzido(QStringLiteral("Calendário")));
    // The calendar's own arrows draw an icon and carry no words.
    if (auto *mes = m_calendario->findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth")))
        mes->setAccessibleName(traduzido(QStringLiteral("Mês anterior")));
    if (auto *mes = m_calendario->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth")))
        mes->setAccessibleName(traduzido(QStringLiteral("Próximo mês")));
    m_calendario->setSelectedDate(m_aPartirDe);
    connect(
        m_calendario, &QCalendarWidget::clicked, this, &SeletorDeEventoParaProjeto::setAPartirDe);
    pilhaEsquerda->addWidget(m_calendario);
    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(6);
    m_anterior = seta(
        QStringLiteral("chevron.left"), ::tr(QStringLiteral("Semana anterior (⌘←)")), esquerda);
    m_anterior->setObjectName(QStringLiteral("semanaAnterior"));
    connect(m_anterior, &QToolButton::clicked, this, [this] { andar(-kSemana); });
    botoes->addWidget(m_anterior);
    m_hoje = new QPushButton(traduzido(QStringLiteral("Hoje")), esquerda);
    m_hoje->setObjectName(QStringLiteral("hoje"));
    m_hoje->setFocusPolicy(Qt::NoFocus);
    m_hoje->setToolTip(NomesDasTeclas::naTela(QStringLiteral("⌘T")));
    connect(m_hoje, &QPushButton::clicked, this, [this] {
        setAPartirDe(m_agora().toLocalTime().date());
    });
    botoes->addWidget(m_hoje);
    m_seguinte = seta(
        QStringLiteral("chevron.right"), ::tr(QStringLiteral("Semana seguinte (⌘→)")), esquerda);
    m_seguinte->setObjectName(QStringLiteral("semanaSeguinte"));
    connect(m_seguinte, &QToolButton::clicked, this, [this] { andar(kSemana); });
    botoes->addWidget(m_seguinte);
    botoes->addStretch(1);
    pilhaEsquerda->addLayout(botoes);
    auto *legenda = new QLabel(::tr(QStringLiteral("Mostra %@ dias a partir do dia marcado."),
                                    QString::number(VistaDosEventos::kDiasDaJanela)),
                               esquerda);
    legenda->setWordWrap(true);
    legenda->setFont(Composicao::fonte(10));
    Composicao::pintarTexto(legenda, Composicao::terciaria(palette()));
    pilhaEsquerda->addWidget(legenda);
    pilhaEsquerda->addStretch(1);
    colunas->addWidget(esquerda, 0, Qt::AlignTop);

    // --- the events
    auto *direita = new QWidget(this);
    direita->setFixedWidth(460);
    auto *pilha = Disposicao::emColuna(direita, {}, 8);
    auto *cabeca = new QVBoxLayout;
    cabeca->setSpacing(2);
    cabeca->addWidget(PecasDosEventos::sobrescrito(
        traduzido(QStringLiteral("ASSOCIAR EVENTO DA AGENDA")), direita));
    auto *nome = new RotuloCortado(projeto, direita);
    nome->setObjectName(QStringLiteral("projeto"));
    nome->setFont(Composicao::fonte(13, QFont::DemiBold));
    cabeca->addWidget(nome);
    m_periodo = new QLabel(direita);
    m_periodo->setObjectName(QStringLiteral("periodo"));
    m_periodo->setFont(Composicao::fonte(10.5));
    Composicao::pintarTexto(m_periodo, Composicao::secundaria(palette()));
    cabeca->addWidget(m_periodo);
    pilha->addLayout(cabeca);

    m_campo = new QLineEdit(direita);
    m_campo->setObjectName(QStringLiteral("buscaDeEvento"));
    m_campo->setAccessibleName(::traduzido(QStringLiteral("Buscar")));
    m_campo->setPlaceholderText(traduzido(QStringLiteral("buscar evento…")));
    m_campo->installEventFilter(this);
    connect(m_campo, &QLineEdit::textChanged, this, [this](const QString &texto) {
        m_busca = texto;
        mostrarLista(0);
    });
    pilha->addWidget(m_campo);
    auto *rolagem = PecasDosEventos::rolagem(300, direita);
    m_lista = std::make_unique<ListaDoSeletor>(rolagem);
    pilha->addWidget(rolagem);
    pilha->addLayout(PecasDosEventos::rodape(
        NomesDasTeclas::naTela(traduzido(
            QStringLiteral("↑ ↓ anda · ⌘← ⌘→ semana · ⏎ associa (ou desfaz) · esc desiste"))),
        &m_cancelar,
        direita));
    connect(m_cancelar, &QPushButton::clicked, this, [this] { m_aoFechar(); });
    colunas->addWidget(direita, 0, Qt::AlignTop);

    connect(&m_agenda, &AgendaDoGoogle::diasMudaram, this, [this] { mostrarLista(); });
    connect(&m_ligacoes, &EventosDosProjetos::mudou, this, [this] { mostrarLista(); });
    mostrarLista();
}

void SeletorDeEventoParaProjeto::abrir(const QString &projeto)
{
    QTimer::singleShot(0, qApp, [projeto] {
        QWidget *janela = QApplication::activeWindow();
        if (janela && janela->objectName() == PainelModal::identificador())
            janela = painel().dona();
        if (!janela) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->isWindow() && !(w->windowFlags() & Qt::Tool)
                    && w->objectName() != PainelModal::identificador()) {
                    janela = w;
                    break;
                }
            }
        }
        if (!janela) {
            Bipe::tocar();
            return;
        }
        painel().mostrar(new SeletorDeEventoParaProjeto(
                             projeto,
                             AgendaDoGoogle::shared(),
                             EventosDosProjetos::shared(),
                             [] { return QDateTime::currentDateTime(); },
                             [] { painel().fechar(); }),
                         janela);
    });
}

void SeletorDeEventoParaProjeto::setAPartirDe(const QDate &dia)
{
    if (!dia.isValid())
        return;
    m_calendario->setSelectedDate(dia);
    if (dia == m_aPartirDe)
        return;
    m_aPartirDe = dia;
    mostrarLista(0);
    pedirJanela();
}

void SeletorDeEventoParaProjeto::andar(int dias)
{
    setAPartirDe(m_aPartirDe.addDays(dias));
}

void SeletorDeEventoParaProjeto::pedirJanela()
{
    for (const QDate &dia : VistaDosEventos::diasDaJanela(m_aPartirDe))
        m_agenda.pedir(dia.startOfDay(), false);
}

void SeletorDeEventoParaProjeto::mostrarLista(std::optional<int> destacado)
{
    const QDateTime agora = m_agora();
    m_periodo->setText(VistaDosEventos::periodo(m_aPartirDe));
    m_eventos = VistaDosEventos::eventosDaJanela(m_agenda.dias(), m_aPartirDe, agora, m_busca);
    QWidget *conteudo
        = m_lista
              ->recomecar(m_eventos.isEmpty()
                              ? std::optional<QString>(VistaDosEventos::vazioDaJanela(m_busca))
                              : std::nullopt)
              ->parentWidget();
    const QColor secundaria = Composicao::secundaria(palette());
    const QColor terciaria = Composicao::terciaria(palette());
    for (qsizetype i = 0; i < m_eventos.size(); ++i) {
        const Evento &e = m_eventos.at(i);
        auto *linha = PecasDosEventos::linha(conteudo);
        linha->setObjectName(QStringLiteral("evento-%1").arg(i));
        linha->aoClicar = [this, i] { escolher(int(i)); };
        auto *dentro = static_cast<QHBoxLayout *>(linha->layout());
        dentro->setSpacing(7);
        auto *quando = new QLabel(VistaDosEventos::quando(e, agora), linha);
        quando->setObjectName(QStringLiteral("quando"));
        quando->setFont(Composicao::fonteFixa(10.5));
        quando->setFixedWidth(96);
        Composicao::pintarTexto(quando, secundaria);
        dentro->addWidget(quando);
        if (QWidget *resposta = RespostaDoEvento::criar(e, linha))
            dentro->addWidget(resposta);
        dentro->addWidget(PecasDosEventos::tituloDoEvento(e.titulo(), Composicao::fonte(12), linha),
                          1);
        if (e.serie() != e.id) {
            auto *repete
                = new SimbolosDaJanela::Simbolo(QStringLiteral("repeat"), 9, terciaria, linha);
            repete->setObjectName(QStringLiteral("repete"));
            dentro->addWidget(repete);
        }
        dentro->addSpacing(4);
        if (const std::optional<QString> dono = m_ligacoes.projeto(e); dono == m_projeto) {
            auto *marca = new SimbolosDaJanela::Simbolo(
                QStringLiteral("checkmark"), 10, palette().color(QPalette::Highlight), linha);
            marca->setObjectName(QStringLiteral("ligado"));
            dentro->addWidget(marca);
        } else if (dono) {
            dentro->addWidget(new ProjetoDoEvento(*dono, 10, linha));
        }
        m_lista->acrescentar(linha);
    }
    m_lista->mostrar(destacado);
}

void SeletorDeEventoParaProjeto::escolher(int linha)
{
    if (linha < 0 || linha >= m_eventos.size())
        return;
    const Evento e = m_eventos.at(linha);
    if (VistaDosEventos::escolha(m_projeto, m_ligacoes.ligacaoManual(e))
        == VistaDosEventos::Escolha::desligar)
        m_ligacoes.desligar(e);
    else
        m_ligacoes.ligar(e, m_projeto);
    m_aoFechar();
}

bool SeletorDeEventoParaProjeto::tecla(QKeyEvent *e)
{
    if (m_lista->tecla(
            e, m_eventos.size(), [this](int linha) { escolher(linha); }, [this] { m_aoFechar(); }))
        return true;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!ctrl)
            return false;
        andar(e->key() == Qt::Key_Left ? -kSemana : kSemana);
        return true;
    case Qt::Key_T:
        if (!ctrl)
            return false;
        setAPartirDe(m_agora().toLocalTime().date());
        return true;
    default:
        return false;
    }
}

bool SeletorDeEventoParaProjeto::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_campo && evento->type() == QEvent::KeyPress
        && tecla(static_cast<QKeyEvent *>(evento)))
        return true;
    return QWidget::eventFilter(objeto, evento);
}

void SeletorDeEventoParaProjeto::keyPressEvent(QKeyEvent *event)
{
    if (!tecla(event))
        QWidget::keyPressEvent(event);
}

void SeletorDeEventoParaProjeto::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_campo->setFocus(Qt::OtherFocusReason);
    QPointer<SeletorDeEventoParaProjeto> eu(this);
    QTimer::singleShot(0, this, [eu] {
        if (!eu)
            return;
        eu->m_campo->setFocus(Qt::OtherFocusReason);
        eu->pedirJanela();
    });
}
