#include "gui/kanban/EditorDeColunas.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "gui/kanban/EstiloDoQuadro.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

QLabel *textoSecundarioDoEditor(const QString &texto, qreal pontos, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setFont(EstiloDoQuadro::fonte(pontos));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, EstiloDoQuadro::secundaria(p));
    l->setPalette(p);
    return l;
}

// The card's contents scroll where the window is shorter than they are, and are as tall as
// their wrapped texts at the card's width where it is not.
class RolagemDoCartao final : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    bool hasHeightForWidth() const override { return widget() && widget()->hasHeightForWidth(); }
    int heightForWidth(int largura) const override
    {
        const int moldura = 2 * frameWidth();
        return widget()->heightForWidth(largura - moldura) + moldura;
    }
};

} // namespace

EditorDeColunas::EditorDeColunas(ModeloDoKanban &modelo, QWidget *parent)
    : CamadaModal(0.35, 620, 14, parent)
    , m_modelo(modelo)
{
    setObjectName(QStringLiteral("editorDeColunas"));
    connect(this, &CamadaModal::clicouFora, this, [this] { m_modelo.fecharColunas(); });
    auto *moldura = Disposicao::emColuna(cartao(), {});
    auto *rolagem = new RolagemDoCartao(cartao());
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *conteudo = new QWidget;
    auto *pilha = Disposicao::emColuna(conteudo, {18, 18, 18, 18}, 12);
    auto *titulo = new QLabel(::tr("Colunas de %@", m_modelo.projeto()), conteudo);
    titulo->setFont(EstiloDoQuadro::fonte(15, QFont::DemiBold));
    pilha->addWidget(titulo);
    setAccessibleName(titulo->text());
    // A scroll area takes the focus and Qt has no role for it: without one it is a blank
    // filler to a screen reader.
    PapelAcessivel::definir(rolagem, QAccessible::Form, titulo->text());
    m_linhas = new QVBoxLayout;
    m_linhas->setSpacing(12);
    pilha->addLayout(m_linhas);

    auto *nova = new QToolButton(cartao());
    nova->setAutoRaise(true);
    nova->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    nova->setText(traduzido(QStringLiteral("Nova coluna")));
    nova->setIcon(
        SimbolosDaJanela::icone(QStringLiteral("plus"), palette().color(QPalette::Highlight), 12));
    connect(nova, &QToolButton::clicked, this, [this] { m_modelo.acrescentarColuna(); });
    pilha->addWidget(nova);

    QLabel *explicacao = textoSecundarioDoEditor(
        traduzido(QStringLiteral(
            "Execução: a tarefa vira thread e vai ao agente. Com agente escolhido, a thread que "
            "entra é repassada a ele com um resumo, e a original é arquivada. Referência: a "
            "tarefa vira thread sem agente. Concluídas: a thread que entra é arquivada, e a "
            "tarefa é só concluída.")),
        11.5,
        cartao());
    explicacao->setWordWrap(true);
    pilha->addWidget(explicacao);

    m_aviso = new QLabel(cartao());
    m_aviso->setObjectName(QStringLiteral("aviso"));
    m_aviso->setFont(EstiloDoQuadro::fonte(11.5));
    QPalette vermelho = m_aviso->palette();
    vermelho.setColor(QPalette::WindowText, QColor(255, 59, 48));
    m_aviso->setPalette(vermelho);
    pilha->addWidget(m_aviso);

    auto *controles = new QHBoxLayout;
    // The key hints wrap beside the buttons rather than run under them.
    QLabel *teclas = textoSecundarioDoEditor(
        NomesDasTeclas::naTela(traduzido(
            QStringLiteral("⌘N nova · ⌘1 ⌘2 ⌘3 tipo · ⌘G agente · ⌥↑ ⌥↓ move · ⌘⌫ tira"))),
        11,
        cartao());
    teclas->setWordWrap(true);
    controles->addWidget(teclas, 1);
    auto *cancelar = new QPushButton(traduzido(QStringLiteral("Cancelar")), cartao());
    cancelar->setAutoDefault(false);
    connect(cancelar, &QPushButton::clicked, this, [this] { m_modelo.fecharColunas(); });
    auto *guardar = new QPushButton(traduzido(QStringLiteral("Guardar")), cartao());
    guardar->setObjectName(QStringLiteral("guardar"));
    guardar->setAutoDefault(false);
    connect(guardar, &QPushButton::clicked, this, [this] { m_modelo.guardarColunas(); });
    controles->addWidget(cancelar);
    controles->addWidget(guardar);
    pilha->addLayout(controles);

    rolagem->setWidget(conteudo);
    moldura->addWidget(rolagem);

    m_linhaEmFoco = m_modelo.estado().linhaEmFoco;
    atualizar();
    QTimer::singleShot(0, this, [this] { focarLinhaAtual(); });
}

QLineEdit *EditorDeColunas::campoDaLinha(const QUuid &id) const
{
    return m_telas.value(id).nome;
}

EditorDeColunas::LinhaDaTela EditorDeColunas::linhaDaColuna(const LinhaDeColuna &linha)
{
    const QUuid id = linha.id;
    LinhaDaTela t;
    t.linha = new QWidget(cartao());
    auto *h = Disposicao::emLinha(t.linha, {}, 6);
    t.nome = new QLineEdit(t.linha);
    t.nome->setPlaceholderText(traduzido(QStringLiteral("Nome da coluna")));
    t.nome->setAccessibleName(t.nome->placeholderText());
    connect(t.nome, &QLineEdit::textEdited, this, [this, id](const QString &nome) {
        m_modelo.definirNome(nome, id);
    });
    h->addWidget(t.nome, 1);
    t.tipo = new QComboBox(t.linha);
    t.tipo->setFixedWidth(116);
    t.tipo->setAccessibleName(traduzido(QStringLiteral("Tipo da coluna")));
    t.tipo->addItem(traduzido(QStringLiteral("Execução")));
    t.tipo->addItem(traduzido(QStringLiteral("Referência")));
    t.tipo->addItem(traduzido(QStringLiteral("Concluídas")));
    connect(t.tipo, &QComboBox::activated, this, [this, id](int i) {
        m_modelo.definirTipo(ColunaDoKanban::todosOsTipos().value(i), id);
    });
    h->addWidget(t.tipo);
    t.agente = new QPushButton(t.linha);
    t.agente->setFixedWidth(124);
    t.agente->setAccessibleName(traduzido(QStringLiteral("Agente da coluna")));
    t.agente->setAutoDefault(false);
    connect(t.agente, &QPushButton::clicked, this, [this, id] { m_modelo.abrirAgente(id); });
    h->addWidget(t.agente);
    const auto simbolo = [&](const QString &nome, const QString &rotulo) {
        auto *b = new QToolButton(t.linha);
        b->setAutoRaise(true);
        b->setIcon(SimbolosDaJanela::icone(nome, palette().color(QPalette::WindowText), 12));
        b->setAccessibleName(traduzido(rotulo));
        h->addWidget(b);
        return b;
    };
    t.subir = simbolo(QStringLiteral("chevron.up"), QStringLiteral("Subir a coluna"));
    connect(t.subir, &QToolButton::clicked, this, [this, id] { m_modelo.moverColuna(id, -1); });
    t.descer = simbolo(QStringLiteral("chevron.down"), QStringLiteral("Descer a coluna"));
    connect(t.descer, &QToolButton::clicked, this, [this, id] { m_modelo.moverColuna(id, 1); });
    QToolButton *tirar = simbolo(QStringLiteral("xmark"), QStringLiteral("Tirar a coluna"));
    connect(tirar, &QToolButton::clicked, this, [this, id] { m_modelo.tirarColuna(id); });
    connect(qApp,
            &QApplication::focusChanged,
            t.nome,
            [this, id, campo = t.nome](QWidget *, QWidget *agora) {
                if (agora == campo && m_modelo.estado().linhaEmFoco != id)
                    m_modelo.focarLinha(id);
            });
    return t;
}

void EditorDeColunas::atualizar()
{
    const EstadoDoKanban &e = m_modelo.estado();
    const QList<LinhaDeColuna> linhas = e.linhas.value_or(QList<LinhaDeColuna>());
    QHash<QUuid, LinhaDaTela> restantes = std::exchange(m_telas, {});
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaDeColuna &l = linhas[i];
        LinhaDaTela t = restantes.take(l.id);
        if (!t.linha)
            t = linhaDaColuna(l);
        if (t.nome->text() != l.nome)
            t.nome->setText(l.nome);
        t.tipo->setCurrentIndex(int(ColunaDoKanban::todosOsTipos().indexOf(l.tipo)));
        const QString rotulo = l.agente.value_or(traduzido(QStringLiteral("Agente do projeto")));
        t.agente->setText(t.agente->fontMetrics().elidedText(rotulo, Qt::ElideRight, 110));
        t.agente->setToolTip(rotulo);
        t.agente->setEnabled(l.tipo == ColunaDoKanban::Tipo::execucao);
        t.subir->setEnabled(i > 0);
        t.descer->setEnabled(i < linhas.size() - 1);
        m_linhas->removeWidget(t.linha);
        m_linhas->insertWidget(i, t.linha);
        t.linha->show();
        m_telas.insert(l.id, t);
    }
    for (const LinhaDaTela &t : std::as_const(restantes)) {
        t.linha->hide();
        t.linha->deleteLater();
    }
    m_aviso->setText(e.avisoDasColunas.value_or(QString()));
    m_aviso->setVisible(e.avisoDasColunas.has_value());
    if (e.linhaEmFoco != m_linhaEmFoco) {
        m_linhaEmFoco = e.linhaEmFoco;
        QTimer::singleShot(0, this, [this] { focarLinhaAtual(); });
    }
    atualizarEscolha();
}

void EditorDeColunas::focarLinhaAtual()
{
    const std::optional<QUuid> atual = m_modelo.estado().linhaEmFoco;
    if (QLineEdit *campo = atual ? campoDaLinha(*atual) : nullptr)
        campo->setFocus(Qt::OtherFocusReason);
}

void EditorDeColunas::atualizarEscolha()
{
    const EstadoDoKanban &e = m_modelo.estado();
    const bool abriu = e.escolhendoAgente && !m_escolhendo;
    const bool fechou = !e.escolhendoAgente && m_escolhendo;
    m_escolhendo = e.escolhendoAgente;
    if (fechou) {
        delete m_escolha.data();
        m_busca = nullptr;
        m_lista = nullptr;
        QTimer::singleShot(0, this, [this] { focarLinhaAtual(); });
        return;
    }
    if (!e.escolhendoAgente)
        return;
    if (abriu) {
        m_escolha = new CamadaModal(0.2, 320, 12, this);
        m_escolha->setObjectName(QStringLiteral("escolhaDoAgente"));
        connect(m_escolha, &CamadaModal::clicouFora, this, [this] { m_modelo.fecharAgente(); });
        auto *pilha = Disposicao::emColuna(m_escolha->cartao(), {14, 14, 14, 14}, 8);
        auto *titulo
            = new QLabel(traduzido(QStringLiteral("Agente da coluna")), m_escolha->cartao());
        titulo->setFont(EstiloDoQuadro::fonte(13, QFont::DemiBold));
        pilha->addWidget(titulo);
        m_busca = new QLineEdit(m_escolha->cartao());
        m_busca->setPlaceholderText(traduzido(QStringLiteral("buscar agente ou projeto…")));
        m_busca->setAccessibleName(::traduzido(QStringLiteral("Buscar")));
        connect(m_busca, &QLineEdit::textEdited, this, [this](const QString &texto) {
            m_modelo.definirBuscaDoAgente(texto);
        });
        pilha->addWidget(m_busca);
        m_lista = new QListWidget(m_escolha->cartao());
        m_lista->setFixedHeight(220);
        m_lista->setFocusPolicy(Qt::NoFocus);
        connect(m_lista, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
            m_modelo.escolherAgente(item->data(Qt::UserRole).toString());
        });
        pilha->addWidget(m_lista);
        pilha->addWidget(textoSecundarioDoEditor(
            NomesDasTeclas::naTela(traduzido(QStringLiteral("↑ ↓ anda · ⏎ escolhe · esc desiste"))),
            11,
            m_escolha->cartao()));
        m_escolha->show();
        QTimer::singleShot(50, m_busca, [this] {
            if (m_busca)
                m_busca->setFocus(Qt::OtherFocusReason);
        });
    }
    if (m_busca->text() != e.buscaDoAgente)
        m_busca->setText(e.buscaDoAgente);
    const QStringList agentes = m_modelo.agentesParaEscolher();
    m_lista->clear();
    for (const QString &a : agentes) {
        auto *item = new QListWidgetItem(
            a.isEmpty() ? traduzido(QStringLiteral("Agente do projeto")) : a, m_lista);
        item->setData(Qt::UserRole, a);
    }
    if (e.agenteDestacado >= 0 && e.agenteDestacado < agentes.size()) {
        m_lista->setCurrentRow(e.agenteDestacado);
        m_lista->scrollToItem(m_lista->item(e.agenteDestacado));
    }
}
