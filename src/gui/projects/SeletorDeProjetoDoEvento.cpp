#include "gui/projects/SeletorDeProjetoDoEvento.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/projects/EventosDosProjetos.h"
#include "base/calendar/VistaDosEventos.h"
#include "base/taskeditor/Seletores.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/projects/PecasDosEventos.h"
#include "gui/widgets/SimbolosDaJanela.h"

SeletorDeProjetoDoEvento::SeletorDeProjetoDoEvento(const AgendaDoGoogle::Evento &evento,
                                                   EventosDosProjetos &ligacoes,
                                                   std::function<void()> aoFechar,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_evento(evento)
    , m_ligacoes(ligacoes)
    , m_aoFechar(std::move(aoFechar))
    , m_projetos(EventosDosProjetos::projetosParaEscolher())
{
    setObjectName(QStringLiteral("seletorDeProjetoDoEvento"));
    m_destacado = VistaDosEventos::destaqueInicial(m_projetos, m_ligacoes.ligacaoManual(evento));
    setFixedWidth(320);
    auto *pilha = new QVBoxLayout(this);
    pilha->setContentsMargins(14, 14, 14, 14);
    pilha->setSpacing(8);

    auto *cabeca = new QVBoxLayout;
    cabeca->setSpacing(2);
    cabeca->addWidget(
        PecasDosEventos::sobrescrito(traduzido(QStringLiteral("LIGAR A PROJETO")), this));
    auto *titulo = new QLabel(evento.titulo(), this);
    titulo->setObjectName(QStringLiteral("tituloDoEvento"));
    // Event titles come from the calendar: shown as written.
    titulo->setTextFormat(Qt::PlainText);
    titulo->setFont(Composicao::fonte(13, QFont::DemiBold));
    titulo->setWordWrap(true);
    titulo->setMaximumHeight(2 * QFontMetrics(titulo->font()).lineSpacing() + 2);
    cabeca->addWidget(titulo);
    m_alcance = new QLabel(VistaDosEventos::alcance(evento), this);
    m_alcance->setObjectName(QStringLiteral("alcance"));
    m_alcance->setFont(Composicao::fonte(10.5));
    Composicao::pintarTexto(m_alcance, Composicao::secundaria(palette()));
    cabeca->addWidget(m_alcance);
    pilha->addLayout(cabeca);

    m_campo = new QLineEdit(this);
    m_campo->setObjectName(QStringLiteral("buscaDeProjeto"));
    m_campo->setPlaceholderText(traduzido(QStringLiteral("buscar projeto…")));
    m_campo->installEventFilter(this);
    pilha->addWidget(m_campo);
    connect(m_campo, &QLineEdit::textChanged, this, [this](const QString &texto) {
        m_busca = texto;
        m_destacado = 0;
        mostrarLista();
    });

    m_rolagem = PecasDosEventos::rolagem(240, this);
    pilha->addWidget(m_rolagem);

    pilha->addLayout(PecasDosEventos::rodape(
        traduzido(QStringLiteral("↑ ↓ anda · ⏎ escolhe · esc desiste")), &m_cancelar, this));
    connect(m_cancelar, &QPushButton::clicked, this, [this] { m_aoFechar(); });

    // The check mark follows the links as they change.
    connect(&m_ligacoes, &EventosDosProjetos::mudou, this, &SeletorDeProjetoDoEvento::mostrarLista);
    mostrarLista();
}

QList<std::optional<QString>> SeletorDeProjetoDoEvento::opcoes() const
{
    return VistaDosEventos::opcoes(m_busca, m_projetos);
}

void SeletorDeProjetoDoEvento::mostrarLista()
{
    const QList<std::optional<QString>> lista = opcoes();
    const std::optional<QString> ligado = m_ligacoes.ligacaoManual(m_evento);
    // The old lines may be in the middle of handling their own click: the area would delete
    // them at once.
    if (QWidget *antigo = m_rolagem->takeWidget())
        antigo->deleteLater();
    m_conteudo = new QWidget;
    auto *coluna = new QVBoxLayout(m_conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    m_linhas.clear();
    m_vazio = nullptr;
    if (lista.isEmpty()) {
        m_vazio = PecasDosEventos::vazio(VistaDosEventos::vazioDoSeletor(m_busca), m_conteudo);
        coluna->addWidget(m_vazio);
    }
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const std::optional<QString> &opcao = lista.at(i);
        auto *linha = PecasDosEventos::linha(m_conteudo);
        linha->setObjectName(QStringLiteral("opcao-%1").arg(i));
        linha->aoClicar = [this, i] { escolher(int(i)); };
        auto *dentro = static_cast<QHBoxLayout *>(linha->layout());
        dentro->setSpacing(6);
        auto *nome
            = new QLabel(opcao ? *opcao : traduzido(QStringLiteral("Nenhum projeto")), linha);
        nome->setObjectName(QStringLiteral("nome"));
        nome->setTextFormat(Qt::PlainText);
        nome->setFont(Composicao::fonte(12));
        if (!opcao)
            Composicao::pintarTexto(nome, Composicao::secundaria(palette()));
        dentro->addWidget(nome, 1);
        if (opcao && opcao == ligado) {
            auto *marca = new SimbolosDaJanela::Simbolo(
                QStringLiteral("checkmark"), 10, palette().color(QPalette::Highlight), linha);
            marca->setObjectName(QStringLiteral("ligado"));
            dentro->addWidget(marca);
        }
        coluna->addWidget(linha);
        m_linhas.append(linha);
    }
    coluna->addStretch(1);
    m_rolagem->setWidget(m_conteudo);
    setDestacado(m_destacado);
}

void SeletorDeProjetoDoEvento::setDestacado(int destacado)
{
    m_destacado = destacado;
    for (qsizetype i = 0; i < m_linhas.size(); ++i)
        m_linhas.at(i)->setDestacada(i == m_destacado);
    if (m_destacado >= 0 && m_destacado < m_linhas.size())
        m_rolagem->ensureWidgetVisible(m_linhas.at(m_destacado), 0, 0);
}

void SeletorDeProjetoDoEvento::escolher(int linha)
{
    const QList<std::optional<QString>> lista = opcoes();
    if (linha < 0 || linha >= lista.size())
        return;
    const std::optional<QString> opcao = lista.at(linha);
    if (VistaDosEventos::escolha(opcao, m_ligacoes.ligacaoManual(m_evento))
        == VistaDosEventos::Escolha::desligar)
        m_ligacoes.desligar(m_evento);
    else
        m_ligacoes.ligar(m_evento, *opcao);
    m_aoFechar();
}

bool SeletorDeProjetoDoEvento::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != m_campo || evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto *e = static_cast<QKeyEvent *>(evento);
    switch (e->key()) {
    case Qt::Key_Down:
        setDestacado(DestaqueDoSeletor::descer(m_destacado, opcoes().size()));
        return true;
    case Qt::Key_Up:
        setDestacado(DestaqueDoSeletor::subir(m_destacado));
        return true;
    case Qt::Key_Escape:
        m_aoFechar();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        escolher(m_destacado);
        return true;
    default:
        return QWidget::eventFilter(objeto, evento);
    }
}

void SeletorDeProjetoDoEvento::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_aoFechar();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SeletorDeProjetoDoEvento::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_campo->setFocus(Qt::OtherFocusReason);
    QPointer<QLineEdit> campo(m_campo);
    QTimer::singleShot(0, this, [campo] {
        if (campo)
            campo->setFocus(Qt::OtherFocusReason);
    });
}
