#include "gui/mainwindow/tasks/PerguntaDaTarefa.h"

#include <algorithm>

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/missions/FluxoDeChips.h"
#include "gui/widgets/EscalaDasTarefas.h"
#include "gui/widgets/SimbolosDaJanela.h"

using EscalaDasTarefas::px;

PerguntaDaTarefa::PerguntaDaTarefa(ModeloDasTarefasDaJanela &modelo,
                                   Tipo tipo,
                                   double escala,
                                   QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_tipo(tipo)
    , m_escala(escala)
{
    setObjectName(tipo == Tipo::exclusao ? QStringLiteral("confirmacaoDaTarefa")
                                         : QStringLiteral("perguntaDeMigracao"));
    setAttribute(Qt::WA_NoSystemBackground);
    // The words and buttons run in rows: a narrow column moves what does not fit to the next
    // row, and the list gives the question the height its rows need.
    auto *coluna = new QVBoxLayout(this);
    coluna->setSpacing(0);
    auto *linha = new FluxoDeChips(7);
    coluna->addLayout(linha);
    QList<QLabel *> rotulos;
    const auto rotulo
        = [this, &rotulos](const QString &texto, qreal pontos, const QColor &cor, bool fixa) {
              auto *l = new QLabel(texto, this);
              l->setTextFormat(Qt::PlainText);
              l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
              l->setFont(EscalaDasTarefas::fonte(pontos, m_escala, QFont::Normal, fixa));
              Composicao::pintarTexto(l, cor);
              rotulos.append(l);
              return l;
          };
    const auto botao = [this](const QString &texto, std::function<void()> acao) {
        auto *b = new QPushButton(texto, this);
        b->setFont(EscalaDasTarefas::fonte(11, m_escala));
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(b, &QPushButton::clicked, this, [this, acao] { depois(acao); });
        m_botoes.append(b);
        return b;
    };
    const QPalette &pal = palette();
    if (tipo == Tipo::exclusao) {
        linha->addWidget(rotulo(traduzido(QStringLiteral("Apagar esta tarefa?")),
                                11,
                                SimbolosDaJanela::cor(VistaDaLista::Cor::laranja, pal),
                                false));
        linha->addWidget(botao(traduzido(QStringLiteral("Apagar")), [this] {
            m_modelo.setTarefaEmFoco(m_id);
            m_modelo.apagarTarefa();
        }));
        linha->addWidget(rotulo(
            traduzido(QStringLiteral("d de novo · esc")), 10, Composicao::terciaria(pal), false));
    } else {
        linha->addWidget(rotulo(
            traduzido(QStringLiteral("Migrar para:")), 11, Composicao::secundaria(pal), false));
        linha->addWidget(botao(traduzido(QStringLiteral("esta thread  t")),
                               [this] { m_modelo.migrarParaThreadAberta(); }));
        linha->addWidget(botao(traduzido(QStringLiteral("nova  n")),
                               [this] { m_modelo.migrarParaThreadNova(); }));
        linha->addWidget(botao(traduzido(QStringLiteral("outros projetos  p")),
                               [this] { m_modelo.escolherProjetoDaMigracao(); }));
        linha->addWidget(rotulo(QStringLiteral("esc"), 10, Composicao::terciaria(pal), true));
    }
    // A row keeps the words on the buttons' middle line.
    int alturaDoBotao = 0;
    for (const QPushButton *b : std::as_const(m_botoes))
        alturaDoBotao = std::max(alturaDoBotao, b->sizeHint().height());
    for (QLabel *l : std::as_const(rotulos))
        l->setMinimumHeight(alturaDoBotao);
    setTarefa(QString(), 0);
}

void PerguntaDaTarefa::setTarefa(const QString &id, int recuo)
{
    m_id = id;
    const int esquerda = px((20 + 16 * recuo) * m_escala) + 26;
    layout()->setContentsMargins(esquerda, 0, px(20 * m_escala), 8);
}

void PerguntaDaTarefa::depois(std::function<void()> acao)
{
    QPointer<PerguntaDaTarefa> eu(this);
    QTimer::singleShot(0, this, [eu, acao] {
        if (eu)
            acao();
    });
}

void PerguntaDaTarefa::paintEvent(QPaintEvent *)
{
    // The row above draws the highlight of the focused task; the question continues it.
    if (m_modelo.foco() != ModeloDasTarefasDaJanela::Foco::tarefas
        || m_modelo.tarefaEmFoco() != m_id)
        return;
    QPainter p(this);
    const QColor destaque = palette().color(QPalette::Highlight);
    p.fillRect(rect(), Composicao::comOpacidade(destaque, 0.16));
    p.fillRect(QRect(0, 0, 3, height()), destaque);
}
