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

#include "base/calendar/VistaDosEventos.h"
#include "base/config/Traducao.h"
#include "base/projects/EventosDosProjetos.h"
#include "base/taskeditor/Seletores.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/projects/PecasDosEventos.h"
#include "gui/widgets/Disposicao.h"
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
    setFixedWidth(320);
    auto *pilha = Disposicao::emColuna(this, {14, 14, 14, 14}, 8);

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
        mostrarLista(0);
    });

    auto *rolagem = PecasDosEventos::rolagem(240, this);
    m_lista = std::make_unique<ListaDoSeletor>(rolagem);
    pilha->addWidget(rolagem);

    pilha->addLayout(PecasDosEventos::rodape(
        traduzido(QStringLiteral("↑ ↓ anda · ⏎ escolhe · esc desiste")), &m_cancelar, this));
    connect(m_cancelar, &QPushButton::clicked, this, [this] { m_aoFechar(); });

    // The check mark follows the links as they change.
    connect(&m_ligacoes, &EventosDosProjetos::mudou, this, [this] { mostrarLista(); });
    mostrarLista(VistaDosEventos::destaqueInicial(m_projetos, m_ligacoes.ligacaoManual(evento)));
}

QList<std::optional<QString>> SeletorDeProjetoDoEvento::opcoes() const
{
    return VistaDosEventos::opcoes(m_busca, m_projetos);
}

void SeletorDeProjetoDoEvento::mostrarLista(std::optional<int> destacado)
{
    const QList<std::optional<QString>> lista = opcoes();
    const std::optional<QString> ligado = m_ligacoes.ligacaoManual(m_evento);
    QWidget *conteudo
        = m_lista
              ->recomecar(lista.isEmpty()
                              ? std::optional<QString>(VistaDosEventos::vazioDoSeletor(m_busca))
                              : std::nullopt)
              ->parentWidget();
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const std::optional<QString> &opcao = lista.at(i);
        auto *linha = PecasDosEventos::linha(conteudo);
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
        m_lista->acrescentar(linha);
    }
    m_lista->mostrar(destacado);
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
    if (m_lista->tecla(
            static_cast<QKeyEvent *>(evento),
            opcoes().size(),
            [this](int linha) { escolher(linha); },
            [this] { m_aoFechar(); }))
        return true;
    return QWidget::eventFilter(objeto, evento);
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
