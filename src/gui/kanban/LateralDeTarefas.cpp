#include "gui/kanban/LateralDeTarefas.h"

#include <utility>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/kanban/ModeloDoKanban.h"
#include "base/tasks/DetalheDaTarefa.h"
#include "gui/kanban/CampoDoCartao.h"
#include "gui/kanban/CartaoDoKanban.h"
#include "gui/kanban/EstiloDoQuadro.h"
#include "gui/kanban/PecaDoQuadro.h"
#include "gui/widgets/DesenhoEmFaixas.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/ListaSobDemanda.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

int TarefaNaLateral::construcoes = 0;
int LateralDeTarefas::construcoes = 0;

namespace {

QLabel *textoSecundarioDaLateral(const QString &texto, qreal pontos, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setFont(EstiloDoQuadro::fonte(pontos));
    // The side list is narrow, and narrower still by its scroll bar: a long detail goes on
    // to a second line rather than push the list sideways.
    l->setWordWrap(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, EstiloDoQuadro::secundaria(p));
    l->setPalette(p);
    return l;
}

// A list's heading among the tasks.
QLabel *cabecalhoDaLateral(QWidget *pai)
{
    QLabel *l = textoSecundarioDaLateral(QString(), 11, pai);
    l->setFont(EstiloDoQuadro::fonte(11, QFont::DemiBold));
    l->setContentsMargins(2, 6, 2, 0);
    return l;
}

void tirarDaLateral(QWidget *w)
{
    if (!w)
        return;
    w->hide();
    w->deleteLater();
}

} // namespace

TarefaNaLateral::TarefaNaLateral(ModeloDoKanban &modelo, const Valores &valores, QWidget *parent)
    : QFrame(parent)
    , m_modelo(modelo)
    , m_valores(valores)
{
    auto *linha = Disposicao::emLinha(this, {8, 6, 8, 6}, 6);
    auto *alca = new SimbolosDaJanela::Simbolo(
        QStringLiteral("line.3.horizontal"), 9, EstiloDoQuadro::secundaria(palette()), this);
    linha->addWidget(alca, 0, Qt::AlignTop);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(3);
    m_titulo = new QLabel(this);
    m_titulo->setObjectName(QStringLiteral("titulo"));
    m_titulo->setWordWrap(true);
    m_titulo->setFont(EstiloDoQuadro::fonte(12.5));
    m_titulo->setMaximumHeight(m_titulo->fontMetrics().lineSpacing() * 3 + 2);
    textos->addWidget(m_titulo);
    m_detalhe = textoSecundarioDaLateral(QString(), 10.5, this);
    m_detalhe->setObjectName(QStringLiteral("detalhe"));
    textos->addWidget(m_detalhe);
    linha->addLayout(textos, 1);
    PecaDoQuadro::montar(this, m_valores, [this] { construir(); });
}

void TarefaNaLateral::definir(const Valores &valores)
{
    PecaDoQuadro::definir(this, m_valores, valores, [this] { construir(); });
}

void TarefaNaLateral::construir()
{
    ++construcoes;
    m_titulo->setText(m_valores.tarefa.titulo);
    const std::optional<QString> detalhe = DetalheDaTarefa::detalhe(m_valores.tarefa);
    m_detalhe->setText(detalhe.value_or(QString()));
    m_detalhe->setVisible(detalhe.has_value());
    const std::optional<QString> falado = DetalheDaTarefa::detalheFalado(m_valores.tarefa);
    setAccessibleName(falado ? m_valores.tarefa.titulo + QLatin1Char(' ') + *falado
                             : m_valores.tarefa.titulo);
    update();
}

void TarefaNaLateral::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fundo = palette().color(QPalette::WindowText);
    fundo.setAlphaF(0.045);
    p.setBrush(fundo);
    p.setPen(m_valores.emFoco ? QPen(palette().color(QPalette::Highlight), 2) : QPen(Qt::NoPen));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 7, 7);
}

void TarefaNaLateral::mousePressEvent(QMouseEvent *event)
{
    m_arrasto.pressionar(event);
}

void TarefaNaLateral::mouseMoveEvent(QMouseEvent *event)
{
    SolturaNoQuadro::seguir(m_arrasto,
                            event,
                            this,
                            SolturaNoQuadro::kPrefixoDaTarefa + m_valores.tarefa.id,
                            m_valores.tarefa.titulo,
                            230);
}

void TarefaNaLateral::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_arrasto.clicou())
        return;
    m_modelo.focarTarefa(m_valores.tarefa.id);
}

LateralDeTarefas::LateralDeTarefas(ModeloDoKanban &modelo, QWidget *parent)
    : QFrame(parent)
    , m_modelo(modelo)
{
    setFixedWidth(kLargura);
    auto *pilha = Disposicao::emColuna(this, {12, 12, 12, 12}, 8);

    auto *titulo = new QHBoxLayout;
    titulo->setSpacing(6);
    m_titulo = new QLabel(traduzido(QStringLiteral("Tarefas")), this);
    m_titulo->setFont(EstiloDoQuadro::fonte(12.5, QFont::DemiBold));
    titulo->addWidget(m_titulo);
    m_quantas = textoSecundarioDaLateral(QString(), 11, this);
    m_quantas->setObjectName(QStringLiteral("quantas"));
    titulo->addWidget(m_quantas);
    titulo->addStretch(1);
    const auto botao = [this](const QString &simbolo, const QString &nome) {
        auto *b = new QToolButton(this);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIcon(SimbolosDaJanela::icone(simbolo, EstiloDoQuadro::secundaria(palette()), 12));
        b->setAccessibleName(traduzido(nome));
        return b;
    };
    QToolButton *mais = botao(QStringLiteral("plus"), QStringLiteral("Nova tarefa"));
    mais->setToolTip(traduzido(QStringLiteral("Nova tarefa (t)")));
    connect(mais, &QToolButton::clicked, this, [this] { m_modelo.abrirCriacaoDeTarefa(); });
    titulo->addWidget(mais);
    QToolButton *fechar = botao(QStringLiteral("xmark"), QStringLiteral("Esconder as tarefas"));
    connect(fechar, &QToolButton::clicked, this, [this] { m_modelo.alternarLateral(); });
    titulo->addWidget(fechar);
    pilha->addLayout(titulo);


    m_criacao = new QWidget(this);
    auto *criacao = Disposicao::emColuna(m_criacao, {}, 8);
    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(8);
    auto *criar = new QPushButton(traduzido(QStringLiteral("Criar")), m_criacao);
    criar->setObjectName(QStringLiteral("criar"));
    criar->setDefault(true);
    criar->setFocusPolicy(Qt::NoFocus);
    connect(criar, &QPushButton::clicked, this, [this] { m_modelo.confirmarCriacaoDeTarefa(); });
    auto *fecharCriacao = new QPushButton(traduzido(QStringLiteral("Fechar")), m_criacao);
    fecharCriacao->setFocusPolicy(Qt::NoFocus);
    connect(
        fecharCriacao, &QPushButton::clicked, this, [this] { m_modelo.cancelarCriacaoDeTarefa(); });
    botoes->addWidget(criar);
    botoes->addWidget(fecharCriacao);
    botoes->addStretch(1);
    criacao->addLayout(botoes);
    pilha->addWidget(m_criacao);

    m_filtro = new QLineEdit(this);
    m_filtro->setObjectName(QStringLiteral("filtro"));
    m_filtro->setAccessibleName(traduzido(QStringLiteral("Filtrar")));
    m_filtro->setPlaceholderText(traduzido(QStringLiteral("Filtrar")));
    m_filtro->setFont(EstiloDoQuadro::fonte(12));
    // Reached by a click or "/", never by the window's first focus: focus here is filtering.
    m_filtro->setFocusPolicy(Qt::ClickFocus);
    m_filtro->setText(m_modelo.filtro());
    connect(m_filtro, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_modelo.definirFiltro(texto);
        // The list may stay as it was (still empty) while its note changes with the filter.
        atualizarVazia();
    });
    pilha->addWidget(m_filtro);

    m_rolagem = Disposicao::rolagem(this);
    BarraEmFaixas::naVertical(m_rolagem);
    // A scroll area takes the focus and Qt has no role for it: without one it is a blank
    // filler to a screen reader.
    PapelAcessivel::definir(
        m_rolagem, QAccessible::Form, traduzido(QStringLiteral("Tarefas do projeto")));
    // The list scrolls: on a short board it gives up its height before the field above it is
    // cut, down to a line's worth.
    m_rolagem->setMinimumHeight(fontMetrics().lineSpacing());
    auto *conteudo = new QWidget;
    m_lista = Disposicao::emColuna(conteudo, {}, 5);
    // The hint scrolls with the tasks: on a short board with a large font its lines would
    // otherwise be cut.
    QLabel *dica = textoSecundarioDaLateral(
        traduzido(QStringLiteral(
            "Arraste para uma coluna: a tarefa vira thread. Nas concluídas, é só concluída.")),
        11,
        conteudo);
    dica->setObjectName(QStringLiteral("dica"));
    dica->setContentsMargins(0, 0, 0, 3);
    m_lista->addWidget(dica);
    m_vazia = textoSecundarioDaLateral(QString(), 11.5, conteudo);
    m_vazia->setObjectName(QStringLiteral("vazia"));
    m_vazia->setContentsMargins(0, 4, 0, 0);
    m_lista->addWidget(m_vazia);
    // A project's tasks may run to hundreds: only the rows in view are built, the others
    // measured a few at each turn.
    m_tarefas = new ListaSobDemanda(m_rolagem, m_lista->spacing(), conteudo);
    m_lista->addWidget(m_tarefas, 0, Qt::AlignTop);
    m_lista->addStretch(1);
    m_rolagem->setWidget(conteudo);
    pilha->addWidget(m_rolagem, 1);

    // The field's focus and the model's filtering follow each other.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        if (m_aplicandoFoco || (antes != m_filtro && agora != m_filtro))
            return;
        const bool focado = agora == m_filtro;
        if (m_modelo.estado().filtrando != focado)
            m_modelo.definirFiltrando(focado);
    });
}

LateralDeTarefas::~LateralDeTarefas() = default;

void LateralDeTarefas::atualizarVazia()
{
    int quantas = 0;
    for (const Tarefa &t : m_valores ? m_valores->tarefas : QList<Tarefa>())
        quantas += t.ehCabecalho() ? 0 : 1;
    m_vazia->setVisible(quantas == 0);
    m_vazia->setText(m_modelo.filtro().isEmpty()
                         ? traduzido(QStringLiteral("Nenhuma tarefa aberta."))
                         : traduzido(QStringLiteral("Nada com esse filtro.")));
}

void LateralDeTarefas::definir(const Valores &valores)
{
    if (m_valores == valores)
        return;
    const std::optional<Valores> antes = std::exchange(m_valores, valores);
    construir(antes);
}

void LateralDeTarefas::construir(const std::optional<Valores> &antes)
{
    ++construcoes;
    const Valores &v = *m_valores;
    QPalette p = m_titulo->palette();
    p.setColor(QPalette::WindowText,
               v.focoNaLateral ? palette().color(QPalette::Highlight)
                               : palette().color(QPalette::WindowText));
    m_titulo->setPalette(p);
    int quantas = 0;
    for (const Tarefa &t : v.tarefas)
        quantas += t.ehCabecalho() ? 0 : 1;
    m_quantas->setText(QString::number(quantas));

    m_criacao->setVisible(v.criando);
    if (v.criando && (!m_campo || !antes || antes->criadas != v.criadas || !antes->criando)) {
        tirarDaLateral(std::exchange(m_campo, nullptr));
        m_campo = new CampoDoCartao(
            QString(),
            QStringLiteral("Nova tarefa · amanhã 9h #casa"),
            [m = &m_modelo](const QString &texto) { m->definirTextoDaTarefa(texto); },
            m_criacao);
        m_campo->setObjectName(QStringLiteral("tarefa-nova-%1").arg(v.criadas));
        static_cast<QVBoxLayout *>(m_criacao->layout())->insertWidget(0, m_campo);
    } else if (!v.criando) {
        tirarDaLateral(std::exchange(m_campo, nullptr));
    }

    if (m_filtro->text() != m_modelo.filtro())
        m_filtro->setText(m_modelo.filtro());
    if (antes && antes->filtrando != v.filtrando) {
        m_aplicandoFoco = true;
        if (v.filtrando)
            m_filtro->setFocus(Qt::OtherFocusReason);
        else if (m_filtro->hasFocus())
            window()->setFocus(Qt::OtherFocusReason);
        m_aplicandoFoco = false;
    }

    // The rows of before are kept by task for when they come into view again.
    QHash<QString, QWidget *> restantes = std::exchange(m_linhas, {});
    for (const Tarefa &t : v.tarefas) {
        if (QWidget *w = restantes.take(t.id))
            m_linhas.insert(t.id, w);
    }
    for (QWidget *w : std::as_const(restantes))
        tirarDaLateral(w);
    ListaSobDemanda::Linhas linhas;
    linhas.quantas = int(v.tarefas.size());
    linhas.altura = [this](int i, int largura) {
        return ListaSobDemanda::alturaNoLayout(medida(i), largura);
    };
    linhas.larguraMinima
        = [this](int i) { return ListaSobDemanda::larguraMinimaNoLayout(medida(i)); };
    linhas.widget = [this](int i) { return linha(i); };
    linhas.chave = [this](int i) {
        const Tarefa &t = m_valores->tarefas.at(i);
        if (t.ehCabecalho())
            return QStringLiteral("c\x1f") + t.titulo;
        return QStringLiteral("t\x1f") + t.titulo + QChar(0x1f)
               + DetalheDaTarefa::detalhe(t).value_or(QString());
    };
    m_tarefas->definir(std::move(linhas));
    atualizarVazia();
    if (v.foco && (!antes || antes->foco != v.foco)) {
        QTimer::singleShot(0, this, [this, id = *v.foco] {
            for (int i = 0; m_valores && i < m_valores->tarefas.size(); ++i) {
                if (m_valores->tarefas.at(i).id == id)
                    m_tarefas->rolarAte(i);
            }
        });
    }
}

QWidget *LateralDeTarefas::linha(int i)
{
    const Valores &v = *m_valores;
    const Tarefa &t = v.tarefas.at(i);
    QWidget *w = m_linhas.value(t.id);
    if (t.ehCabecalho()) {
        auto *l = qobject_cast<QLabel *>(w);
        if (!l) {
            tirarDaLateral(w);
            l = cabecalhoDaLateral(m_tarefas);
        }
        l->setText(t.titulo);
        w = l;
    } else {
        const TarefaNaLateral::Valores tv{t, v.foco == t.id};
        if (auto *linha = qobject_cast<TarefaNaLateral *>(w)) {
            linha->definir(tv);
        } else {
            tirarDaLateral(w);
            w = new TarefaNaLateral(m_modelo, tv, m_tarefas);
        }
    }
    m_linhas.insert(t.id, w);
    return w;
}

QWidget *LateralDeTarefas::medida(int i)
{
    // A row out of view is measured on a row of its kind that is never shown, given its texts:
    // it lays them out as the row built would.
    const Tarefa &t = m_valores->tarefas.at(i);
    if (t.ehCabecalho()) {
        if (!m_medidaDoCabecalho) {
            m_medidaDoCabecalho.reset(cabecalhoDaLateral(nullptr));
        }
        m_medidaDoCabecalho->setText(t.titulo);
        return m_medidaDoCabecalho.get();
    }
    const TarefaNaLateral::Valores tv{t, false};
    if (!m_medidaDaTarefa) {
        m_medidaDaTarefa = std::make_unique<TarefaNaLateral>(m_modelo, tv);
        m_medidaDaTarefa->setFont(font());
    } else {
        m_medidaDaTarefa->definir(tv);
        // Never shown, its labels' new texts reach no layout: the heights the layouts kept for
        // the texts before go here.
        for (QLayout *l : m_medidaDaTarefa->findChildren<QLayout *>())
            l->invalidate();
    }
    return m_medidaDaTarefa.get();
}
