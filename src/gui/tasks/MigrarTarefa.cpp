#include "gui/tasks/MigrarTarefa.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/mainwindow/VistaDasTarefas.h"
#include "base/projects/EventosDosProjetos.h"
#include "base/taskcolumn/AcoesDeTarefa.h"
#include "base/taskeditor/Seletores.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/widgets/Disposicao.h"

MigrarTarefa::MigrarTarefa(AcoesDeTarefa &modelo,
                           const QString &id,
                           std::function<QStringList()> projetosParaEscolher,
                           QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_id(id)
    , m_fonte(projetosParaEscolher ? std::move(projetosParaEscolher)
                                   : [] { return EventosDosProjetos::projetosParaEscolher(); })
{
    setObjectName(QStringLiteral("migrarTarefa"));
    m_agendar
        = [this](int ms, std::function<void()> f) { QTimer::singleShot(ms, this, std::move(f)); };
    setFixedWidth(380);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    auto *pilha = Disposicao::emColuna(this, {20, 28, 20, 20}, 10);
    auto *cabeca = new QLabel(traduzido(QStringLiteral("Migrar")), this);
    cabeca->setFont(Composicao::fonte(14, QFont::DemiBold));
    pilha->addWidget(cabeca);
    auto *titulo = new QLabel(m_modelo.titulo(id).value_or(QString()), this);
    titulo->setObjectName(QStringLiteral("tituloDaTarefa"));
    // Titles come from outside (agents write them through the API): shown as written.
    titulo->setTextFormat(Qt::PlainText);
    titulo->setFont(Composicao::fonte(12));
    titulo->setWordWrap(true);
    titulo->setMaximumHeight(2 * QFontMetrics(titulo->font()).lineSpacing() + 2);
    Composicao::pintarTexto(titulo, Composicao::secundaria(palette()));
    pilha->addWidget(titulo);

    m_opcoes = new QWidget(this);
    auto *opcoes = Disposicao::emColuna(m_opcoes, {}, 4);
    m_opcaoNova = opcao(QStringLiteral("n"),
                        traduzido(QStringLiteral("Thread nova no projeto da tarefa")),
                        [this] { m_modelo.migrarParaThreadNova(m_id); });
    m_opcaoProjeto = opcao(QStringLiteral("p"),
                           traduzido(QStringLiteral("Outro projeto (continua tarefa)")),
                           [this] { abrirProjetos(); });
    opcoes->addWidget(m_opcaoNova);
    opcoes->addWidget(m_opcaoProjeto);
    pilha->addWidget(m_opcoes);

    m_seletor = new QWidget(this);
    auto *seletor = Disposicao::emColuna(m_seletor, {}, 10);
    m_campo = new QLineEdit(m_seletor);
    m_campo->setObjectName(QStringLiteral("buscaDeProjeto"));
    m_campo->setPlaceholderText(traduzido(QStringLiteral("buscar projeto…")));
    m_campo->installEventFilter(this);
    seletor->addWidget(m_campo);
    m_lista = new QListWidget(m_seletor);
    m_lista->setObjectName(QStringLiteral("projetosParaEscolher"));
    m_lista->setFixedHeight(220);
    m_lista->setFocusPolicy(Qt::NoFocus);
    m_lista->setFrameShape(QFrame::NoFrame);
    m_lista->setSelectionMode(QAbstractItemView::NoSelection);
    m_lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lista->setSpacing(0);
    seletor->addWidget(m_lista);
    m_seletor->hide();
    pilha->addWidget(m_seletor);
    connect(m_campo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_busca = texto;
        m_destacado = 0;
        mostrarLista();
    });
    connect(m_lista, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_modelo.migrarParaProjeto(m_id, item->text());
    });

    auto *rodape = new QHBoxLayout;
    m_dica = new QLabel(traduzido(QStringLiteral("n ou p · esc desiste")), this);
    m_dica->setFont(Composicao::fonte(11));
    Composicao::pintarTexto(m_dica, Composicao::secundaria(palette()));
    rodape->addWidget(m_dica);
    rodape->addStretch(1);
    m_cancelar = new QPushButton(traduzido(QStringLiteral("Cancelar")), this);
    m_cancelar->setObjectName(QStringLiteral("cancelar"));
    m_cancelar->setFocusPolicy(Qt::NoFocus);
    connect(
        m_cancelar, &QPushButton::clicked, this, [this] { m_modelo.setMigrando(std::nullopt); });
    rodape->addWidget(m_cancelar);
    pilha->addLayout(rodape);
}

QWidget *
MigrarTarefa::opcao(const QString &tecla, const QString &titulo, std::function<void()> acao)
{
    auto *linha = new Composicao::LinhaDaLista(m_opcoes);
    linha->setObjectName(QStringLiteral("opcao-") + tecla);
    linha->opacidadeDoDestaque = 0;
    linha->aoClicar = std::move(acao);
    auto *dentro = Disposicao::emLinha(linha, {0, 2, 0, 2}, 8);
    auto *chave = new QLabel(tecla, linha);
    chave->setFont(Composicao::fonteFixa(11, QFont::Bold));
    const QColor fundo = Composicao::comOpacidade(palette().color(QPalette::Text), 0.08);
    chave->setStyleSheet(
        QStringLiteral("QLabel { background: rgba(%1,%2,%3,%4); "
                       "border-radius: 4px; padding: 2px 6px; }")
            .arg(QString::number(fundo.red()),
                 QString::number(fundo.green()),
                 QString::number(fundo.blue()),
                 QString::number(fundo.alphaF(), 'g', QLocale::FloatingPointShortest)));
    dentro->addWidget(chave);
    dentro->addWidget(new QLabel(titulo, linha));
    dentro->addStretch(1);
    return linha;
}

QStringList MigrarTarefa::opcoes() const
{
    return VistaDasTarefas::filtrarProjetos(m_busca, m_projetos);
}

void MigrarTarefa::setAgendar(std::function<void(int, std::function<void()>)> agendar)
{
    m_agendar = std::move(agendar);
}

void MigrarTarefa::abrirProjetos()
{
    m_projetos = m_fonte();
    m_escolhendoProjeto = true;
    setFocusPolicy(Qt::NoFocus);
    m_opcoes->hide();
    m_seletor->show();
    m_dica->setText(traduzido(QStringLiteral("↑ ↓ anda · ⏎ move · esc desiste")));
    mostrarLista();
    QPointer<MigrarTarefa> eu(this);
    m_agendar(80, [eu] {
        if (eu)
            eu->m_campo->setFocus(Qt::OtherFocusReason);
    });
}

void MigrarTarefa::mostrarLista()
{
    m_mostradas = opcoes();
    m_lista->clear();
    m_lista->addItems(m_mostradas);
    setDestacado(m_destacado);
}

void MigrarTarefa::setDestacado(int destacado)
{
    m_destacado = destacado;
    const QColor tinta = Composicao::comOpacidade(palette().color(QPalette::Highlight), 0.22);
    for (int i = 0; i < m_lista->count(); ++i) {
        QListWidgetItem *item = m_lista->item(i);
        item->setBackground(i == m_destacado ? QBrush(tinta) : QBrush(Qt::transparent));
    }
    if (m_destacado >= 0 && m_destacado < m_lista->count())
        m_lista->scrollToItem(m_lista->item(m_destacado), QAbstractItemView::EnsureVisible);
}

bool MigrarTarefa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != m_campo || evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto *e = static_cast<QKeyEvent *>(evento);
    switch (e->key()) {
    case Qt::Key_Down:
        setDestacado(DestaqueDoSeletor::descer(m_destacado, m_mostradas.size()));
        return true;
    case Qt::Key_Up:
        setDestacado(DestaqueDoSeletor::subir(m_destacado));
        return true;
    case Qt::Key_Escape:
        m_modelo.setMigrando(std::nullopt);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_destacado >= 0 && m_destacado < m_mostradas.size())
            m_modelo.migrarParaProjeto(m_id, m_mostradas.at(m_destacado));
        return true;
    default:
        return QWidget::eventFilter(objeto, evento);
    }
}

void MigrarTarefa::keyPressEvent(QKeyEvent *event)
{
    if (!m_escolhendoProjeto && !event->isAutoRepeat()) {
        if (event->text() == QLatin1String("n")) {
            m_modelo.migrarParaThreadNova(m_id);
            return;
        }
        if (event->text() == QLatin1String("p")) {
            abrirProjetos();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            m_modelo.setMigrando(std::nullopt);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void MigrarTarefa::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_escolhendoProjeto)
        return;
    setFocus(Qt::OtherFocusReason);
    QPointer<MigrarTarefa> eu(this);
    m_agendar(0, [eu] {
        if (eu && !eu->m_escolhendoProjeto)
            eu->setFocus(Qt::OtherFocusReason);
    });
}
