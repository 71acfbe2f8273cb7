#include "gui/kanban/TelaDoKanban.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/kanban/ModeloDoKanban.h"
#include "gui/kanban/EditorDeColunas.h"
#include "gui/kanban/EstiloDoQuadro.h"
#include "gui/kanban/LateralDeTarefas.h"
#include "gui/kanban/PerguntaDoRepasse.h"
#include "gui/kanban/VistaDaColuna.h"
#include "gui/widgets/DesenhoEmFaixas.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

QFrame *divisoriaDoQuadro(Qt::Orientation orientacao, QWidget *pai)
{
    auto *d = new LinhaEmFaixas(pai);
    d->setFrameShape(orientacao == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    d->setFrameShadow(QFrame::Plain);
    QPalette p = d->palette();
    QColor cor = p.color(QPalette::WindowText);
    cor.setAlphaF(0.12);
    p.setColor(QPalette::WindowText, cor);
    d->setPalette(p);
    return d;
}

} // namespace

TelaDoKanban::TelaDoKanban(ModeloDoKanban &modelo, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
{
    EstiloDoQuadro::fundoDeJanela(this);
    // It holds the keyboard for the whole board, whose focus moves among its columns' cards.
    setFocusPolicy(Qt::StrongFocus);
    PapelAcessivel::definir(this, QAccessible::Form, traduzido(QStringLiteral("Quadro Kanban")));
    auto *pilha = Disposicao::emColuna(this, {}, 0);

    auto *barra = Disposicao::emLinha(nullptr, {16, 10, 16, 10}, 10);
    // The buttons keep their words; on a narrow board the name and the summary beside them
    // are cut with "…", whole in their tool-tips and names.
    auto *nome = new RotuloCortado(modelo.projeto(), this);
    nome->setObjectName(QStringLiteral("nomeDoProjeto"));
    nome->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    nome->setToolTip(nome->text());
    nome->setFont(EstiloDoQuadro::fonte(15, QFont::DemiBold));
    barra->addWidget(nome);
    m_resumo = new RotuloCortado(QString(), this);
    m_resumo->setObjectName(QStringLiteral("resumo"));
    m_resumo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_resumo->setFont(EstiloDoQuadro::fonte(12));
    QPalette sec = m_resumo->palette();
    sec.setColor(QPalette::WindowText, EstiloDoQuadro::secundaria(sec));
    m_resumo->setPalette(sec);
    barra->addWidget(m_resumo);
    barra->addStretch(1);
    const auto botao = [this, barra](const QString &texto, const QString &simbolo) {
        auto *b = new QPushButton(traduzido(texto), this);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        if (!simbolo.isEmpty())
            b->setIcon(SimbolosDaJanela::icone(simbolo, palette().color(QPalette::ButtonText), 14));
        barra->addWidget(b);
        return b;
    };
    connect(botao(QStringLiteral("Tarefas"), QStringLiteral("sidebar.left")),
            &QPushButton::clicked,
            this,
            [this] { m_modelo.alternarLateral(); });
    connect(botao(QStringLiteral("Nova thread"), QStringLiteral("plus")),
            &QPushButton::clicked,
            this,
            [this] { m_modelo.abrirCriacao(std::nullopt); });
    connect(botao(QStringLiteral("Colunas…"), QString()), &QPushButton::clicked, this, [this] {
        m_modelo.abrirColunas();
    });
    pilha->addLayout(barra);
    pilha->addWidget(divisoriaDoQuadro(Qt::Horizontal, this));
    m_avisoDoArquivo = new QLabel(this);
    m_avisoDoArquivo->setObjectName(QStringLiteral("avisoDoArquivo"));
    m_avisoDoArquivo->setFont(EstiloDoQuadro::fonte(12));
    m_avisoDoArquivo->setTextFormat(Qt::PlainText);
    m_avisoDoArquivo->setWordWrap(true);
    m_avisoDoArquivo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_avisoDoArquivo->setContentsMargins(16, 8, 16, 8);
    QPalette vermelho = m_avisoDoArquivo->palette();
    vermelho.setColor(QPalette::WindowText, QColor(255, 59, 48));
    m_avisoDoArquivo->setPalette(vermelho);
    m_avisoDoArquivo->setVisible(false);
    pilha->addWidget(m_avisoDoArquivo);

    auto *corpo = Disposicao::emLinha(nullptr, {}, 0);
    m_lateral = new LateralDeTarefas(modelo, this);
    corpo->addWidget(m_lateral);
    m_divisoria = divisoriaDoQuadro(Qt::Vertical, this);
    corpo->addWidget(m_divisoria);
    m_faixa = new QScrollArea(this);
    // Its bar runs the board's width.
    BarraEmFaixas::naHorizontal(m_faixa);
    m_faixa->setObjectName(QStringLiteral("faixa"));
    // A scroll area takes the focus and Qt has no role for it: without one it is a blank
    // filler to a screen reader.
    PapelAcessivel::definir(
        m_faixa, QAccessible::Form, traduzido(QStringLiteral("Colunas do quadro")));
    m_faixa->setFrameShape(QFrame::NoFrame);
    m_faixa->setWidgetResizable(true);
    m_faixa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A column scrolled or widened into view builds its cards before the frame that shows it.
    connect(m_faixa->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        soltarAoEntrarNaVista();
    });
    m_faixa->viewport()->installEventFilter(this);
    auto *conteudo = new QWidget;
    m_linhaDasColunas = Disposicao::emLinha(conteudo, {14, 14, 14, 14}, 12);
    m_linhaDasColunas->addStretch(1);
    m_faixa->setWidget(conteudo);
    // The columns' lists take their font from the strip, as the measure's hidden cards do.
    m_medida = std::make_shared<MedidaDoCartao>(m_modelo, conteudo);
    corpo->addWidget(m_faixa, 1);
    pilha->addLayout(corpo, 1);
    pilha->addWidget(divisoriaDoQuadro(Qt::Horizontal, this));

    m_rodape = new QLabel(this);
    m_rodape->setObjectName(QStringLiteral("rodape"));
    m_rodape->setFont(EstiloDoQuadro::fonte(11));
    m_rodape->setPalette(sec);
    m_rodape->setContentsMargins(16, 7, 16, 7);
    // The keys' hints take a second line where the board is narrower than they run; a notice
    // with a word longer than the board never widens the window.
    m_rodape->setWordWrap(true);
    m_rodape->setMinimumWidth(1);
    pilha->addWidget(m_rodape);

    m_colunaEmFoco = m_modelo.estado().colunaEmFoco;
    connect(&m_modelo, &ModeloDoKanban::mudou, this, &TelaDoKanban::atualizar);
    atualizar();
}

PerguntaDoRepasse *TelaDoKanban::pergunta() const
{
    return m_pergunta;
}

EditorDeColunas *TelaDoKanban::editor() const
{
    return m_editor;
}

QString TelaDoKanban::resumo(int totalDeThreads, int aguardandoVoce)
{
    QStringList partes{trPlural(totalDeThreads,
                                QStringLiteral("%@ thread"),
                                QStringLiteral("%@ threads"),
                                QString::number(totalDeThreads))};
    if (aguardandoVoce > 0)
        partes.append(::tr(QStringLiteral("%@ aguardando você"), QString::number(aguardandoVoce)));
    return partes.join(QStringLiteral(" · "));
}

QString TelaDoKanban::textoDoRodape(const ModeloDoKanban &modelo)
{
    const EstadoDoKanban &e = modelo.estado();
    if (e.aviso)
        return *e.aviso;
    if (e.criandoTarefa)
        return traduzido(QStringLiteral("⏎ cria a tarefa e abre a próxima · ⇧⏎ nova linha · "
                                        "amanhã 9h #casa *semanal //nota · esc fecha"));
    if (e.focoNaLateral)
        return traduzido(QStringLiteral("j k tarefas · o nova tarefa · ⏎ vira thread na coluna "
                                        "em foco · / filtra · ⇥ volta ao quadro"));
    return traduzido(QStringLiteral("h l colunas · j k cartões · ⇧H ⇧L move · ⏎ abre · o nova "
                                    "thread · t nova tarefa · x arquiva · c colunas · ⇥ tarefas"));
}

void TelaDoKanban::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The cards in view are built on the next turn, the one that lays the board out. A board
    // whose cards were held back draws its first frame on the turn after that one: the window
    // is not drawn before, so that frame is the one it would have drawn with them, and neither
    // turn takes both the cards and the drawing of the whole window.
    if (!m_primeiroQuadro
        && (m_colunasAdiadas
            || std::any_of(m_colunas.cbegin(), m_colunas.cend(), [](const VistaDaColuna *c) {
                   return c->cartoesAdiados();
               }))) {
        m_primeiroQuadro = window();
        m_primeiroQuadro->setUpdatesEnabled(false);
    }
    // The columns of a board not shown before are built on the turn after the one that shows
    // it, and their cards in view on the turn after that.
    if (m_colunasAdiadas)
        QMetaObject::invokeMethod(this, &TelaDoKanban::construirAsColunas, Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(this, &TelaDoKanban::depoisDeMostrar, Qt::QueuedConnection);
}

void TelaDoKanban::construirAsColunas()
{
    if (!std::exchange(m_colunasAdiadas, false))
        return;
    atualizar();
    // The next turn lays them out, and builds the cards in the strip's view as it does.
    QMetaObject::invokeMethod(this, &TelaDoKanban::depoisDeMostrar, Qt::QueuedConnection);
}

bool TelaDoKanban::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_faixa->viewport() && evento->type() == QEvent::Resize)
        soltarAoEntrarNaVista();
    return QWidget::eventFilter(objeto, evento);
}

void TelaDoKanban::depoisDeMostrar()
{
    soltarColunasEmVista();
    if (m_primeiroQuadro) {
        QMetaObject::invokeMethod(
            this, &TelaDoKanban::desenharOPrimeiroQuadro, Qt::QueuedConnection);
        return;
    }
    soltarAsAdiadasDepois();
}

void TelaDoKanban::desenharOPrimeiroQuadro()
{
    const QPointer<QWidget> janela = std::exchange(m_primeiroQuadro, nullptr);
    if (!janela)
        return;
    janela->setUpdatesEnabled(true);
    // Now, whole, as the window's exposure would have drawn it.
    if (janela->isVisible())
        janela->repaint();
    soltarAsAdiadasDepois();
}

void TelaDoKanban::soltarAsAdiadasDepois()
{
    // The columns out of view wait for the turns after the frame.
    if (!m_soltandoAdiadas) {
        m_soltandoAdiadas = true;
        QTimer::singleShot(0, this, &TelaDoKanban::soltarUmaColunaAdiada);
    }
}

bool TelaDoKanban::soltarColunasEmVista()
{
    if (!isVisible())
        return false;
    QWidget *vista = m_faixa->viewport();
    bool soltou = false;
    for (VistaDaColuna *c : std::as_const(m_colunas))
        if (c->cartoesAdiados() && c->isVisible()
            && QRect(c->mapTo(vista, QPoint(0, 0)), c->size()).intersects(vista->rect()))
            soltou = c->soltarCartoes() || soltou;
    return soltou;
}

void TelaDoKanban::soltarAoEntrarNaVista()
{
    // Scrolled or widened into view, the columns are laid out whole before the next frame.
    if (soltarColunasEmVista())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void TelaDoKanban::soltarUmaColunaAdiada()
{
    m_soltandoAdiadas = false;
    // A board closed meanwhile builds nothing; its next show starts these turns again.
    if (!isVisible())
        return;
    for (VistaDaColuna *c : std::as_const(m_colunas))
        if (c->soltarCartoes()) {
            m_soltandoAdiadas = true;
            QTimer::singleShot(0, this, &TelaDoKanban::soltarUmaColunaAdiada);
            return;
        }
}

void TelaDoKanban::atualizar()
{
    const EstadoDoKanban &e = m_modelo.estado();
    m_resumo->setText(resumo(m_modelo.totalDeThreads(), m_modelo.aguardandoVoce()));
    m_resumo->setToolTip(m_resumo->text());
    // A notice is shown as it is; the hints name the keys as this keyboard calls them.
    m_rodape->setText(e.aviso ? *e.aviso : NomesDasTeclas::naTela(textoDoRodape(m_modelo)));
    m_avisoDoArquivo->setText(e.avisoDoArquivo.value_or(QString()));
    m_avisoDoArquivo->setVisible(e.avisoDoArquivo.has_value());

    m_lateral->setVisible(e.lateralAberta);
    m_divisoria->setVisible(e.lateralAberta);
    if (e.lateralAberta)
        m_lateral->definir({e.tarefas,
                            e.focoNaLateral ? e.tarefaEmFoco : std::nullopt,
                            e.focoNaLateral,
                            e.filtrando,
                            e.criandoTarefa,
                            e.tarefasCriadas});

    if (!m_colunasAdiadas)
        atualizarColunas();

    if (e.linhas && !m_editor) {
        m_editor = new EditorDeColunas(m_modelo, this);
        m_editor->show();
    } else if (!e.linhas && m_editor) {
        m_editor->hide();
        m_editor->deleteLater();
        m_editor = nullptr;
    } else if (m_editor) {
        m_editor->atualizar();
    }
    if (e.repasse && !m_pergunta) {
        m_pergunta = new PerguntaDoRepasse(m_modelo, *e.repasse, e.avisoDoRepasse, this);
        m_pergunta->show();
    } else if (!e.repasse && m_pergunta) {
        m_pergunta->hide();
        m_pergunta->deleteLater();
        m_pergunta = nullptr;
    } else if (m_pergunta) {
        m_pergunta->definirAviso(e.avisoDoRepasse);
    }
    if (m_pergunta)
        m_pergunta->raise();
}

void TelaDoKanban::atualizarColunas()
{
    const EstadoDoKanban &e = m_modelo.estado();
    // Columns are kept by name, so a column keeps its view across reloads and moves.
    QHash<QString, VistaDaColuna *> porNome;
    for (VistaDaColuna *v : std::as_const(m_colunas))
        porNome.insert(v->valores().coluna.nome, v);
    QList<VistaDaColuna *> novas;
    for (int i = 0; i < e.colunas.size(); ++i) {
        const bool emFoco = i == e.colunaEmFoco && !e.focoNaLateral;
        const VistaDaColuna::Valores v{e.colunas[i],
                                       i,
                                       emFoco,
                                       emFoco ? e.cartaoEmFoco : std::nullopt,
                                       e.renomeando,
                                       e.criandoEm == i};
        VistaDaColuna *w = porNome.take(e.colunas[i].nome);
        if (w)
            w->definir(v);
        else
            // Before the board's first frame no column knows yet whether it is in view.
            w = new VistaDaColuna(
                m_modelo, v, m_medida, m_faixa->widget(), !isVisible() || m_primeiroQuadro);
        m_linhaDasColunas->removeWidget(w);
        m_linhaDasColunas->insertWidget(i, w);
        w->show();
        novas.append(w);
    }
    for (VistaDaColuna *w : std::as_const(porNome)) {
        m_linhaDasColunas->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
    m_colunas = novas;
    if (std::exchange(m_colunaEmFoco, e.colunaEmFoco) != e.colunaEmFoco && e.colunaEmFoco >= 0
        && e.colunaEmFoco < m_colunas.size()) {
        QWidget *alvo = m_colunas[e.colunaEmFoco];
        QTimer::singleShot(0, alvo, [this, alvo] { m_faixa->ensureWidgetVisible(alvo, 0, 0); });
    }
}
