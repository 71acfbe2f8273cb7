#include "gui/mainwindow/list/ColunaDaLista.h"

#include <algorithm>

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/links/Links.h"
#include "base/mainwindow/PortaDasJanelas.h"
#include "base/mainwindow/VistaDaLista.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/thread/DecisoesDaThread.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/tasks/Flags.h"
#include "gui/calendar/CalendarioDoDiario.h"
#include "gui/links/CopiaDoLink.h"
#include "gui/mainwindow/common/ConfirmacaoNaLinha.h"
#include "gui/mainwindow/common/MenuDoProjeto.h"
#include "gui/mainwindow/keys/AcoesDaJanela.h"
#include "gui/mainwindow/list/AcessoRapido.h"
#include "gui/mainwindow/list/DelegadoDaLista.h"
#include "gui/mainwindow/list/ModeloDaLista.h"
#include "gui/mainwindow/strips/FaixaDeReferencias.h"
#include "gui/mainwindow/strips/FaixaDeVoz.h"
#include "gui/widgets/BarraGuardada.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Repintura.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

using EstiloDaThread::fonte;
using EstiloDaThread::icone;

using CampoDaLista = ModeloDaColunaDaLista::Campo;
using Foco = TiposDaJanela::Foco;
using VistaDaLista::Cor;

// Qt's list lays every row out again at any change of a row's data, which over thousands of
// rows made most of a selection's time; a change of the selected look or of what a row draws
// alone leaves every row where it is, and repaints only the rows it names.
class ListaDeThreads final : public QListView
{
public:
    using QListView::QListView;

protected:
    void
    dataChanged(const QModelIndex &de, const QModelIndex &ate, const QList<int> &papeis) override
    {
        if (papeis != QList<int>{ModeloDaLista::SelecionadaRole}
            && papeis != QList<int>{ModeloDaLista::DesenhoRole}) {
            QListView::dataChanged(de, ate, papeis);
            return;
        }
        for (int row = de.row(); row <= ate.row(); ++row) {
            const QModelIndex index = de.siblingAtRow(row);
            QAbstractItemView::dataChanged(index, index, papeis);
        }
    }
};

} // namespace

ColunaDaLista::ColunaDaLista(ModeloDaColunaDaLista &modelo, AcoesDaJanela &acoes, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_acoes(acoes)
{
    setObjectName(QStringLiteral("colunaDaLista"));
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    montarCabecalho(coluna);
    coluna->addWidget(CardParts::divisorDaJanela(this));

    m_faixaDeVoz = new QWidget(this);
    m_faixaDeVoz->setObjectName(QStringLiteral("faixaDeVoz"));
    auto *voz = new QVBoxLayout(m_faixaDeVoz);
    voz->setContentsMargins(12, 8, 12 + 0, 8);
    m_conteudoDaVoz = new FaixaDeVoz(m_modelo.daThread(), QString(), m_faixaDeVoz);
    m_conteudoDaVoz->setObjectName(QStringLiteral("conteudoDaVoz"));
    m_destinoDaVoz = m_conteudoDaVoz->destino();
    voz->addWidget(m_conteudoDaVoz);
    voz->addWidget(CardParts::divisorDaJanela(m_faixaDeVoz));
    coluna->addWidget(m_faixaDeVoz);

    m_modeloDaLista = new ModeloDaLista(m_modelo, this);
    m_delegado = new DelegadoDaLista(m_modelo, this);
    m_lista = new ListaDeThreads(this);
    m_lista->setObjectName(QStringLiteral("listaDeThreads"));
    m_lista->setAccessibleName(traduzido(QStringLiteral("Threads")));
    // The calendar below grows by a line with a journal record's badge: the bar then draws
    // its lower end, not all of itself.
    BarraGuardada::naLista(m_lista);
    m_lista->setModel(m_modeloDaLista);
    m_lista->setItemDelegate(m_delegado);
    m_lista->setSelectionMode(QAbstractItemView::NoSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setFrameShape(QFrame::NoFrame);
    // The rows are laid out from the top: a list made shorter within its column (the calendar
    // below it gains a line with a journal record's badge) keeps what it drew, where it drew
    // all its rows again, the most of such a write's frame. The column resized, at any width,
    // still draws the list whole.
    m_lista->setAttribute(Qt::WA_StaticContents);
    m_lista->viewport()->setAttribute(Qt::WA_StaticContents);
    m_lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_lista->setFocusPolicy(Qt::NoFocus);
    m_lista->setContextMenuPolicy(Qt::CustomContextMenu);
    m_lista->viewport()->setAutoFillBackground(false);
    m_lista->setAutoFillBackground(false);
    m_lista->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    coluna->addWidget(m_lista, 1);
    connect(m_lista, &QListView::clicked, this, [this](const QModelIndex &index) {
        const ModeloDaLista::Linha &l = m_modeloDaLista->linha(index.row());
        if (l.tipo == ModeloDaLista::Tipo::thread)
            clicar(l.thread());
    });
    connect(m_lista, &QListView::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex index = m_lista->indexAt(pos);
        if (!index.isValid())
            return;
        const ModeloDaLista::Linha &l = m_modeloDaLista->linha(index.row());
        if (l.tipo != ModeloDaLista::Tipo::thread && l.tipo != ModeloDaLista::Tipo::confirmacao)
            return;
        QMenu *menu = menuDaThread(l.thread(), this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_lista->viewport()->mapToGlobal(pos));
    });
    connect(m_delegado, &DelegadoDaLista::soltarDia, this, [this] {
        m_modelo.daThread().decisoes().soltarDia();
    });

    // The calendar gains a line with a journal record's badge, which moves the quick access
    // and the calendar up. As one opaque block of static contents they move as drawn, the
    // calendar draws only its new line and the row that changed; drawn over the column's
    // background, each part was drawn again.
    auto *bloco = new QWidget(this);
    bloco->setObjectName(QStringLiteral("blocoAbaixoDaLista"));
    bloco->setAutoFillBackground(true);
    bloco->setAttribute(Qt::WA_StaticContents);
    auto *abaixo = new QVBoxLayout(bloco);
    abaixo->setContentsMargins(0, 0, 0, 0);
    abaixo->setSpacing(0);
    abaixo->addWidget(CardParts::divisorDaJanela(bloco));
    abaixo->addWidget(new AcessoRapido(m_modelo, m_acoes, bloco));
    abaixo->addWidget(CardParts::divisorDaJanela(bloco));
    auto *calendario = new CalendarioDoDiario(m_modelo, bloco);
    calendario->setAttribute(Qt::WA_StaticContents);
    abaixo->addWidget(calendario);
    coluna->addWidget(bloco);
    m_divisorDasReferencias = CardParts::divisorDaJanela(this);
    coluna->addWidget(m_divisorDasReferencias);
    m_referencias = new FaixaDeReferencias(m_modelo, m_acoes, this);
    coluna->addWidget(m_referencias);

    connect(&m_modelo, &ModeloDaColunaDaLista::mudou, this, &ColunaDaLista::aoMudar);
    connect(&Flags::shared(), &Flags::mudou, this, [this] { m_lista->viewport()->update(); });
    m_selecionada = m_modelo.selecionada();
    reconstruirLista();
    atualizarCabecalho();
    // The project filter's colour is taken from the palette: a new one is a new colour.
    Repintura::aoMudarAPaleta(m_filtroDeProjeto, [this] {
        m_corDoFiltroDeProjeto = QColor();
        atualizarCabecalho();
    });
    atualizarAbas();
    esperarAViradaDoDia();
}

void ColunaDaLista::esperarAViradaDoDia()
{
    // A machine asleep at midnight wakes with its timers behind: the day is looked at hourly.
    constexpr qint64 kMaxMs = 3600 * 1000;
    const QDateTime agora = m_modelo.ambiente().agora().toLocalTime();
    m_diaDesenhado = agora.date();
    const qint64 ate = agora.msecsTo(m_diaDesenhado.addDays(1).startOfDay());
    QPointer<ColunaDaLista> eu(this);
    m_modelo.ambiente().agendar(this, int(std::clamp<qint64>(ate, 1, kMaxMs)), [eu] {
        if (eu)
            eu->virarODia();
    });
}

void ColunaDaLista::virarODia()
{
    if (m_modelo.ambiente().agora().toLocalTime().date() != m_diaDesenhado)
        m_lista->viewport()->update();
    esperarAViradaDoDia();
}

void ColunaDaLista::montarCabecalho(QVBoxLayout *coluna)
{
    auto *cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("cabecalhoDaLista"));
    auto *blocos = new QVBoxLayout(cabecalho);
    blocos->setContentsMargins(0, 0, 0, 0);
    blocos->setSpacing(0);

    // Filter, stop and "Novo".
    auto *linha = new QHBoxLayout;
    linha->setContentsMargins(12, 12, 12, 9);
    linha->setSpacing(6);
    auto *caixa = new QFrame(cabecalho);
    caixa->setObjectName(QStringLiteral("caixaDoFiltro"));
    caixa->setStyleSheet(QStringLiteral(
        "#caixaDoFiltro { background: rgba(128,128,128,0.18); border-radius: 8px; }"));
    auto *dentro = new QHBoxLayout(caixa);
    dentro->setContentsMargins(9, 6, 9, 6);
    dentro->setSpacing(6);
    dentro->addWidget(EstiloDaThread::simbolo(
        QStringLiteral("magnifyingglass"), Cor::terciaria, this, 11, caixa));
    m_filtro = new QLineEdit(caixa);
    m_filtro->setObjectName(QStringLiteral("filtro"));
    m_filtro->setPlaceholderText(traduzido(QStringLiteral("filtrar…")));
    m_filtro->setAccessibleName(traduzido(QStringLiteral("Filtrar")));
    m_filtro->setFrame(false);
    m_filtro->setFont(fonte(13));
    m_filtro->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    m_filtro->installEventFilter(this);
    dentro->addWidget(m_filtro, 1);
    m_limpar = new QToolButton(caixa);
    m_limpar->setObjectName(QStringLiteral("limparFiltro"));
    m_limpar->setAutoRaise(true);
    m_limpar->setFocusPolicy(Qt::NoFocus);
    EstiloDaThread::darIcone(
        m_limpar, QStringLiteral("xmark.circle.fill"), Cor::terciaria, this, 12);
    m_limpar->setToolTip(traduzido(QStringLiteral("Limpar o filtro")));
    dentro->addWidget(m_limpar);
    linha->addWidget(caixa, 1);
    connect(m_filtro, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_modelo.setFiltro(texto);
    });
    connect(m_limpar, &QToolButton::clicked, this, [this] { m_modelo.setFiltro(QString()); });

    m_parar = new QToolButton(cabecalho);
    m_parar->setObjectName(QStringLiteral("pararDitado"));
    m_parar->setAutoRaise(true);
    m_parar->setFocusPolicy(Qt::NoFocus);
    m_parar->setFixedSize(26, 26);
    EstiloDaThread::darIcone(m_parar, QStringLiteral("stop.circle.fill"), Cor::vermelho, this, 16);
    m_parar->setToolTip(traduzido(QStringLiteral("Parar o ditado (v)")));
    linha->addWidget(m_parar);
    connect(m_parar, &QToolButton::clicked, this, [this] { m_modelo.daThread().gravarNova(); });

    m_novo = new QToolButton(cabecalho);
    m_novo->setObjectName(QStringLiteral("novo"));
    m_novo->setText(traduzido(QStringLiteral("Novo")));
    Repintura::aoMudarAPaleta(m_novo, [this] {
        m_novo->setIcon(icone(QStringLiteral("plus"), palette().color(QPalette::ButtonText), 11));
    });
    m_novo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_novo->setPopupMode(QToolButton::MenuButtonPopup);
    m_novo->setFocusPolicy(Qt::NoFocus);
    m_novo->setToolTip(traduzido(QStringLiteral(
        "Novo pedido (n) · a seta mostra as outras opções: voz, registro, tarefa, projeto")));
    auto *menu = new QMenu(m_novo);
    menu->setObjectName(QStringLiteral("menuDoNovo"));
    for (const VistaDaLista::ItemDoNovo &item : VistaDaLista::itensDoNovo()) {
        using A = VistaDaLista::ItemDoNovo::Acao;
        if (item.acao == A::divisor) {
            menu->addSeparator();
            continue;
        }
        QAction *acao = menu->addAction(item.titulo);
        acao->setData(int(item.acao));
        connect(acao, &QAction::triggered, this, [this, a = item.acao] {
            switch (a) {
            case A::pedidoEscrito:
                m_modelo.janelas().aoNovaDemanda(m_modelo.projetoEmFoco());
                break;
            case A::pedidoPorVoz:
                m_modelo.daThread().gravarNova();
                break;
            case A::registroNoDia:
                m_acoes.abrirDia(Agenda::hoje);
                m_modelo.daThread().focarOndeSeEscreve(std::nullopt);
                break;
            case A::tarefa:
                m_acoes.entrarNasTarefas();
                m_acoes.criarTarefaNoFim();
                break;
            case A::projeto:
                m_modelo.janelas().aoNovoProjeto(QString());
                break;
            case A::divisor:
                break;
            }
        });
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction *a : menu->actions()) {
            if (a->data().toInt() == int(VistaDaLista::ItemDoNovo::Acao::tarefa))
                a->setEnabled(VistaDaLista::tarefaHabilitada(m_modelo));
        }
    });
    m_novo->setMenu(menu);
    // The button itself is "Pedido escrito…".
    connect(m_novo, &QToolButton::clicked, this, [menu] { menu->actions().first()->trigger(); });
    linha->addWidget(m_novo);
    blocos->addLayout(linha);

    // Tabs.
    auto *fundoDasAbas = new QFrame(cabecalho);
    fundoDasAbas->setObjectName(QStringLiteral("abas"));
    fundoDasAbas->setStyleSheet(
        QStringLiteral("#abas { background: rgba(128,128,128,0.16); border-radius: 8px; }"));
    auto *abas = new QHBoxLayout(fundoDasAbas);
    abas->setContentsMargins(2, 2, 2, 2);
    abas->setSpacing(2);
    for (const bool arquivadas : {false, true}) {
        auto *b = new QPushButton(fundoDasAbas);
        b->setObjectName(arquivadas ? QStringLiteral("abaArquivadas")
                                    : QStringLiteral("abaAbertas"));
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        abas->addWidget(b, 1);
        connect(b, &QPushButton::clicked, this, [this, arquivadas] {
            m_modelo.setMostrarEncerradas(arquivadas);
        });
        (arquivadas ? m_arquivadas : m_abertas) = b;
    }
    auto *linhaDasAbas = new QHBoxLayout;
    linhaDasAbas->setContentsMargins(12, 0, 12, 8);
    linhaDasAbas->addWidget(fundoDasAbas);
    blocos->addLayout(linhaDasAbas);

    // Project filter.
    auto *projeto = new QHBoxLayout;
    projeto->setContentsMargins(12, 0, 12, 10);
    projeto->setSpacing(4);
    m_filtroDeProjeto = new QPushButton(cabecalho);
    m_filtroDeProjeto->setObjectName(QStringLiteral("filtroDeProjeto"));
    m_filtroDeProjeto->setFlat(true);
    m_filtroDeProjeto->setFocusPolicy(Qt::NoFocus);
    m_filtroDeProjeto->setFont(fonte(12));
    EstiloDaThread::darIcone(
        m_filtroDeProjeto, QStringLiteral("line.3.horizontal.decrease"), Cor::terciaria, this, 10);
    m_filtroDeProjeto->setToolTip(
        NomesDasTeclas::naTela(traduzido(QStringLiteral("Filtrar por projeto (p ou ⌘O)"))));
    m_filtroDeProjeto->setStyleSheet(
        QStringLiteral("QPushButton { text-align: left; border: none; }"));
    connect(m_filtroDeProjeto, &QPushButton::clicked, this, [this] {
        m_acoes.abrirSeletorDeProjeto();
    });
    projeto->addWidget(m_filtroDeProjeto);
    m_arquivado = new QToolButton(cabecalho);
    m_arquivado->setObjectName(QStringLiteral("arquivado"));
    m_arquivado->setText(traduzido(QStringLiteral("Arquivado")));
    m_arquivado->setIcon(
        icone(QStringLiteral("archivebox"), SimbolosDaJanela::cor(Cor::laranja, palette()), 10));
    m_arquivado->setIconSize(QSize(10, 10));
    m_arquivado->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_arquivado->setFocusPolicy(Qt::NoFocus);
    m_arquivado->setFont(fonte(10, QFont::Medium));
    m_arquivado->setStyleSheet(
        QStringLiteral("QToolButton { color: rgb(255,149,0); background: rgba(255,149,0,0.18); "
                       "border: none; border-radius: 7px; padding: 2px 6px; }"));
    m_arquivado->setToolTip(NomesDasTeclas::naTela(traduzido(QStringLiteral(
        "Projeto arquivado: fora do ⌘O e da revisão. Desarquive pela paleta ou na edição."))));
    m_arquivado->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    projeto->addWidget(m_arquivado);
    projeto->addStretch(1);
    m_menuDoProjeto = MenuDoProjeto::botao(QStringLiteral("menuDoProjeto"), m_modelo, cabecalho);
    projeto->addWidget(m_menuDoProjeto);
    blocos->addLayout(projeto);
    blocos->addStretch(1);
    // One height whatever is filtered, so the list always starts at the same place: 104 at
    // least, and room for every row with all its controls (none is hidden yet), as this
    // desktop's fonts and buttons may need more than that.
    cabecalho->setFixedHeight(std::max(104, blocos->sizeHint().height()));

    coluna->addWidget(cabecalho);
}

QLineEdit *ColunaDaLista::campoDoTitulo() const
{
    if (!m_emRenome)
        return nullptr;
    const int row = m_modeloDaLista->linhaDaThread(*m_emRenome);
    return row < 0 ? nullptr
                   : qobject_cast<QLineEdit *>(m_lista->indexWidget(m_modeloDaLista->index(row)));
}

ConfirmacaoNaLinha *ColunaDaLista::confirmacao(const QString &chave) const
{
    const int row = m_modeloDaLista->linhaDaThread(chave) + 1;
    if (row <= 0 || row >= m_modeloDaLista->rowCount()
        || m_modeloDaLista->linha(row).tipo != ModeloDaLista::Tipo::confirmacao)
        return nullptr;
    return qobject_cast<ConfirmacaoNaLinha *>(m_lista->indexWidget(m_modeloDaLista->index(row)));
}

void ColunaDaLista::clicar(const ThreadDeDemandas &thread)
{
    m_modelo.selecionar(thread.chave, QStringLiteral("clique na lista"));
    if (m_modelo.foco() != Foco::lista)
        m_modelo.setFoco(Foco::lista);
    m_modelo.setPedirTecladoNaJanela(true);
}

QMenu *ColunaDaLista::menuDaThread(const ThreadDeDemandas &thread, QWidget *pai)
{
    auto *menu = new QMenu(pai);
    for (const VistaDaLista::ItemDoMenu &item :
         VistaDaLista::itensDeLink(thread, m_modelo.arquivadaNaVista(thread))) {
        if (item.acao == VistaDaLista::ItemDoMenu::Acao::divisor) {
            menu->addSeparator();
            continue;
        }
        QAction *acao = menu->addAction(item.titulo);
        acao->setData(int(item.acao));
        connect(acao, &QAction::triggered, this, [this, thread, a = int(item.acao)] {
            agir(thread, a);
        });
    }
    return menu;
}

void ColunaDaLista::agir(const ThreadDeDemandas &thread, int acao)
{
    using A = VistaDaLista::ItemDoMenu::Acao;
    const QString chave = thread.chave;
    const auto selecionar
        = [this, &chave] { m_modelo.selecionar(chave, QStringLiteral("menu da thread")); };
    switch (A(acao)) {
    case A::renomear:
        selecionar();
        m_modelo.daThread().iniciarRenome(chave);
        break;
    case A::desarquivar:
        m_modelo.daThread().decisoes().alternarEncerramento(chave);
        break;
    case A::arquivar:
        selecionar();
        m_modelo.setConfirmandoEncerramento(chave);
        break;
    case A::apagar:
        selecionar();
        m_modelo.setConfirmandoExclusao(chave);
        break;
    case A::converterParaIA:
        m_modelo.daThread().decisoes().converterParaIA(chave);
        break;
    case A::flags:
        m_acoes.abrirFlags(AlvoDaFlag::thread(chave));
        break;
    case A::copiarLink:
        m_modelo.setAviso(Links::copiar(Links::daThread(chave)));
        break;
    case A::divisor:
        break;
    }
}

void ColunaDaLista::aoMudar(ModeloDaColunaDaLista::Campo campo)
{
    switch (campo) {
    case CampoDaLista::pedirFocoNoFiltro:
        if (m_modelo.pedirFocoNoFiltro()) {
            m_filtro->setFocus(Qt::OtherFocusReason);
            m_modelo.setPedirFocoNoFiltro(false);
        }
        break;
    case CampoDaLista::threads:
    case CampoDaLista::filtroProjeto:
    case CampoDaLista::mostrarEncerradas:
    case CampoDaLista::triagem:
    case CampoDaLista::diaPendente:
    case CampoDaLista::diaFixado:
    case CampoDaLista::confirmandoEncerramento:
    case CampoDaLista::confirmandoExclusao:
        reconstruirLista();
        atualizarAbas();
        atualizarCabecalho();
        break;
    case CampoDaLista::filtro:
        reconstruirLista();
        atualizarCabecalho();
        break;
    case CampoDaLista::selecionada: {
        const std::optional<QString> anterior = m_selecionada;
        m_selecionada = m_modelo.selecionada();
        m_modeloDaLista->redesenharThreads({anterior, m_selecionada});
        // The row the keys moved to comes into view, with the least movement.
        if (m_selecionada) {
            const int row = m_modeloDaLista->linhaDaThread(*m_selecionada);
            if (row >= 0)
                m_lista->scrollTo(m_modeloDaLista->index(row), QAbstractItemView::EnsureVisible);
        }
        marcarASelecionada(true);
        // The references strip follows the project in focus.
        atualizarCabecalho();
        break;
    }
    case CampoDaLista::foco:
        if (m_modelo.foco() == Foco::lista) {
            // The keys came back to the list: its current row is said again.
            marcarASelecionada(true);
        }
        break;
    case CampoDaLista::renomeando:
        abrirRenome(true);
        break;
    case CampoDaLista::tituloEditado:
        if (QLineEdit *campo = campoDoTitulo(); campo && campo->text() != m_modelo.tituloEditado())
            campo->setText(m_modelo.tituloEditado());
        break;
    case CampoDaLista::gravando:
    case CampoDaLista::transcrevendo:
        atualizarCabecalho();
        break;
    default:
        break;
    }
}

bool ColunaDaLista::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_filtro
        && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
        m_modelo.setFiltroFocado(evento->type() == QEvent::FocusIn);
    return QWidget::eventFilter(objeto, evento);
}

void ColunaDaLista::atualizarCabecalho()
{
    if (m_filtro->text() != m_modelo.filtro())
        m_filtro->setText(m_modelo.filtro());
    m_limpar->setVisible(!m_modelo.filtro().isEmpty());
    m_parar->setVisible(VistaDaLista::mostrarParar(m_modelo));

    const std::optional<QString> &projeto = m_modelo.filtroProjeto();
    m_filtroDeProjeto->setText(VistaDaLista::textoDoFiltroDeProjeto(m_modelo));
    // Every reload of the threads passes here: the palette is resolved again only for a new
    // colour.
    const QColor cor = SimbolosDaJanela::cor(projeto ? Cor::destaque : Cor::secundaria, palette());
    if (m_corDoFiltroDeProjeto != cor) {
        QPalette pal = m_filtroDeProjeto->palette();
        pal.setColor(QPalette::ButtonText, cor);
        m_filtroDeProjeto->setPalette(pal);
        m_corDoFiltroDeProjeto = cor;
    }
    m_arquivado->setVisible(m_acoes.projetoFiltradoArquivado());
    m_menuDoProjeto->setVisible(projeto.has_value());

    const std::optional<QString> destino = VistaDaLista::faixaDeVoz(m_modelo);
    m_faixaDeVoz->setVisible(destino.has_value());
    if (destino) {
        m_conteudoDaVoz->setDestino(*destino);
        m_conteudoDaVoz->atualizar();
    }
    const bool comReferencias = m_modelo.etiquetaDaJanela() || m_modelo.projetoEmFoco();
    m_divisorDasReferencias->setVisible(comReferencias);
    m_referencias->setVisible(comReferencias);
}

void ColunaDaLista::atualizarAbas()
{
    // Every reload of the threads passes here: the tabs' texts, names and looks follow only
    // their counts and which of them is active.
    const AbasMostradas agora{
        m_modelo.contagem(false), m_modelo.contagem(true), m_modelo.mostrarEncerradas()};
    if (m_abasMostradas == agora)
        return;
    m_abasMostradas = agora;
    for (const VistaDaLista::Aba &aba : VistaDaLista::abas(m_modelo)) {
        QPushButton *b = aba.arquivadas ? m_arquivadas : m_abertas;
        b->setText(aba.titulo + QStringLiteral("  ") + QString::number(aba.contagem));
        b->setAccessibleName(aba.acessibilidade);
        // Every reload passes here, and a style sheet set again polishes the button again:
        // the look follows only a change of tab.
        const QVariant antes = b->property("ativa");
        if (antes.isValid() && antes.toBool() == aba.ativa)
            continue;
        b->setFont(fonte(11.5, aba.ativa ? QFont::DemiBold : QFont::Normal));
        b->setProperty("ativa", aba.ativa);
        b->setStyleSheet(
            aba.ativa
                ? QStringLiteral("QPushButton { background: rgba(255,255,255,0.13); border-radius: "
                                 "6px; padding: 4px 9px; }")
                : QStringLiteral(
                    "QPushButton { background: transparent; border: none; padding: 4px 9px; }"));
    }
}

void ColunaDaLista::reconstruirLista()
{
    // Rows that stay keep their widgets; the rename field of one that went went with it.
    m_modeloDaLista->reconstruir();
    // The confirmation strips live in their rows.
    for (const int row : m_modeloDaLista->linhasDeConfirmacao()) {
        const ModeloDaLista::Linha &l = m_modeloDaLista->linha(row);
        const std::optional<VistaDaLista::Confirmacao> c
            = VistaDaLista::confirmacaoDaLinha(m_modelo, l.thread());
        if (!c)
            continue;
        const QString chave = l.thread().chave;
        std::function<void()> confirmar;
        std::function<void()> cancelar;
        // The answer changes the model, which rebuilds these rows: act after the click.
        const auto depois = [this](std::function<void()> f) {
            return [this, f] { QTimer::singleShot(0, this, f); };
        };
        if (c->tipo == VistaDaLista::Confirmacao::Tipo::encerramento) {
            confirmar = depois([this, chave] {
                m_modelo.setConfirmandoEncerramento(std::nullopt);
                m_modelo.daThread().decisoes().alternarEncerramento(chave);
            });
            cancelar = depois([this] { m_modelo.setConfirmandoEncerramento(std::nullopt); });
        } else {
            confirmar = depois([this, chave] { m_modelo.daThread().excluirThread(chave); });
            cancelar = depois([this] { m_modelo.setConfirmandoExclusao(std::nullopt); });
        }
        auto *strip = new ConfirmacaoNaLinha({c->pergunta, c->simbolo, c->botao, c->dica},
                                             SimbolosDaJanela::cor(c->cor, palette()),
                                             false,
                                             0,
                                             confirmar,
                                             cancelar);
        strip->setObjectName(QStringLiteral("confirmacao-") + chave);
        m_lista->setIndexWidget(m_modeloDaLista->index(row), strip);
    }
    abrirRenome(false);
    marcarASelecionada(false);
}

void ColunaDaLista::marcarASelecionada(bool dizer)
{
    const int row = m_selecionada ? m_modeloDaLista->linhaDaThread(*m_selecionada) : -1;
    PapelAcessivel::anunciarItem(m_lista,
                                 row >= 0 ? m_modeloDaLista->index(row) : QModelIndex(),
                                 dizer && m_modelo.foco() == Foco::lista);
}

void ColunaDaLista::abrirRenome(bool rolar)
{
    const std::optional<QString> &chave = m_modelo.renomeando();
    const bool outra = m_emRenome != chave;
    if (outra && m_emRenome) {
        const int antes = m_modeloDaLista->linhaDaThread(*m_emRenome);
        if (antes >= 0)
            m_lista->closePersistentEditor(m_modeloDaLista->index(antes));
    }
    m_emRenome = chave;
    if (!chave)
        return;
    const int row = m_modeloDaLista->linhaDaThread(*chave);
    if (row < 0)
        return;
    const QModelIndex index = m_modeloDaLista->index(row);
    // The same thread after a rebuild: its field stays as it is, or comes back if its row
    // came back.
    if (!outra && m_lista->isPersistentEditorOpen(index))
        return;
    if (outra && rolar)
        m_lista->scrollTo(index, QAbstractItemView::PositionAtCenter);
    m_lista->openPersistentEditor(index);
}
