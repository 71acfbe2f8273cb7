#include "gui/agents/TelaDosAgentes.h"

#include <QAbstractListModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/agents/AgenteDoTVX.h"
#include "base/agents/ModeloDosAgentes.h"
#include "base/config/Traducao.h"
#include "gui/agents/CoresDoAgente.h"
#include "gui/widgets/CampoDeTexto.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "gui/widgets/TextoDaCaixa.h"
#include "platform/DesktopOpener.h"

using namespace CoresDoAgente;

// The side list's lines: a header per place, a line for an empty place, one per agent. Rows
// are drawn by the delegate as they scroll into view.
class ListaDosAgentes final : public QAbstractListModel
{
public:
    enum class Tipo { cabecalho, vazio, agente };
    struct Item
    {
        Tipo tipo = Tipo::agente;
        QString titulo;
        qsizetype contagem = 0;
        bool global = false;
        AgenteComFuncao agente;

        bool operator==(const Item &) const = default;
    };

    using QAbstractListModel::QAbstractListModel;

    void definir(const QList<ModeloDosAgentes::Grupo> &grupos,
                 const std::optional<QString> &selecionado)
    {
        QList<Item> itens;
        for (const ModeloDosAgentes::Grupo &g : grupos) {
            itens.append({Tipo::cabecalho, g.titulo, g.agentes.size(), g.lugar.ehGlobal(), {}});
            if (g.agentes.isEmpty())
                itens.append({Tipo::vazio, {}, 0, g.lugar.ehGlobal(), {}});
            for (const AgenteComFuncao &a : g.agentes)
                itens.append({Tipo::agente, {}, 0, false, a});
        }
        if (itens != m_itens) {
            beginResetModel();
            m_itens = itens;
            endResetModel();
        } else if (selecionado != m_selecionado && !m_itens.isEmpty()) {
            emit dataChanged(index(0), index(int(m_itens.size()) - 1));
        }
        m_selecionado = selecionado;
    }

    const Item &item(int linha) const { return m_itens.at(linha); }
    const std::optional<QString> &selecionado() const { return m_selecionado; }
    int linhaDe(const QString &id) const
    {
        for (int i = 0; i < m_itens.size(); ++i) {
            if (m_itens.at(i).tipo == Tipo::agente && m_itens.at(i).agente.id() == id)
                return i;
        }
        return -1;
    }

    int rowCount(const QModelIndex &pai = {}) const override
    {
        return pai.isValid() ? 0 : int(m_itens.size());
    }
    QVariant data(const QModelIndex &indice, int papel) const override
    {
        if (papel != Qt::DisplayRole || !indice.isValid())
            return {};
        const Item &i = m_itens.at(indice.row());
        switch (i.tipo) {
        case Tipo::cabecalho:
            return i.titulo.toUpper()
                   + (i.contagem ? QStringLiteral(" ") + QString::number(i.contagem) : QString());
        case Tipo::vazio:
            return i.global ? ::tr(QStringLiteral("Nenhum agente global ainda."))
                            : ::tr(QStringLiteral("Só o agente do projeto, por enquanto."));
        case Tipo::agente:
            return TelaDosAgentes::mencao(i.agente.nome);
        }
        return {};
    }

private:
    QList<Item> m_itens;
    std::optional<QString> m_selecionado;
};

namespace {

QFont comEspaco(QFont f, qreal espaco)
{
    f.setLetterSpacing(QFont::AbsoluteSpacing, espaco);
    return f;
}

class DesenhoDosAgentes final : public QStyledItemDelegate
{
public:
    DesenhoDosAgentes(const ListaDosAgentes &itens, QObject *pai)
        : QStyledItemDelegate(pai)
        , m_itens(itens)
    {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &indice) const override
    {
        const auto &i = m_itens.item(indice.row());
        switch (i.tipo) {
        case ListaDosAgentes::Tipo::cabecalho:
            return {200, 12 + QFontMetrics(fonte(10, QFont::DemiBold)).height() + 4};
        case ListaDosAgentes::Tipo::vazio:
            // The list is 280 wide, less its padding and the line's.
            return {200,
                    QFontMetrics(fonte(12))
                            .boundingRect(QRect(0, 0, 280 - 16 - 24, 1000),
                                          Qt::TextWordWrap,
                                          indice.data().toString())
                            .height()
                        + 4};
        case ListaDosAgentes::Tipo::agente: {
            const bool comDescricao
                = !TelaDosAgentes::primeiraLinha(AgenteDoTVX::descricaoNaTela(i.agente.descricao))
                       .isEmpty();
            const int alto = QFontMetrics(fonte(13, QFont::Medium)).height()
                             + (comDescricao ? 1 + QFontMetrics(fonte(11)).height() : 0);
            return {200, 6 + alto + 6 + 2};
        }
        }
        return {};
    }

    void
    paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        const auto &i = m_itens.item(indice.row());
        const QPalette &paleta = opcao.palette;
        // 8 points of the list's padding on each side.
        const QRect caixa = opcao.rect.adjusted(8, 0, -8, 0);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        switch (i.tipo) {
        case ListaDosAgentes::Tipo::cabecalho: {
            const QFont f = comEspaco(fonte(10, QFont::DemiBold), 0.6);
            p->setFont(f);
            p->setPen(terciaria(paleta));
            const QRect texto = caixa.adjusted(12, 12, -12, -4);
            const QString titulo
                = QFontMetrics(f).elidedText(i.titulo.toUpper(), Qt::ElideRight, texto.width());
            p->drawText(texto, Qt::AlignLeft | Qt::AlignVCenter, titulo);
            if (i.contagem > 0) {
                p->setFont(fonte(10));
                p->setPen(comOpacidade(paleta.color(QPalette::WindowText), 0.25));
                p->drawText(texto.adjusted(QFontMetrics(f).horizontalAdvance(titulo) + 6, 0, 0, 0),
                            Qt::AlignLeft | Qt::AlignVCenter,
                            QString::number(i.contagem));
            }
            break;
        }
        case ListaDosAgentes::Tipo::vazio:
            p->setFont(fonte(12));
            p->setPen(terciaria(paleta));
            p->drawText(caixa.adjusted(12, 0, -12, -4),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                        indice.data().toString());
            break;
        case ListaDosAgentes::Tipo::agente: {
            const QRect fundo = caixa.adjusted(0, 1, 0, -1);
            if (m_itens.selecionado() == i.agente.id()) {
                QPainterPath caminho;
                caminho.addRoundedRect(QRectF(fundo), 6, 6);
                p->fillPath(caminho, comOpacidade(acento(paleta), 0.2));
            }
            const QRect texto = fundo.adjusted(10, 6, -10, -6);
            const QFont nome = fonte(13, QFont::Medium);
            p->setFont(nome);
            p->setPen(paleta.color(QPalette::WindowText));
            const int alto = QFontMetrics(nome).height();
            p->drawText(QRect(texto.left(), texto.top(), texto.width(), alto),
                        Qt::AlignLeft | Qt::AlignVCenter,
                        QFontMetrics(nome).elidedText(
                            TelaDosAgentes::mencao(i.agente.nome), Qt::ElideRight, texto.width()));
            const QString linha
                = TelaDosAgentes::primeiraLinha(AgenteDoTVX::descricaoNaTela(i.agente.descricao));
            if (!linha.isEmpty()) {
                const QFont menor = fonte(11);
                p->setFont(menor);
                p->setPen(secundaria(paleta));
                p->drawText(QRect(texto.left(),
                                  texto.top() + alto + 1,
                                  texto.width(),
                                  QFontMetrics(menor).height()),
                            Qt::AlignLeft | Qt::AlignVCenter,
                            QFontMetrics(menor).elidedText(linha, Qt::ElideRight, texto.width()));
            }
            break;
        }
        }
        p->restore();
    }

private:
    const ListaDosAgentes &m_itens;
};

QLabel *explicacao(QWidget *pai)
{
    QLabel *l = rotulo(QString(), fonte(11), terciaria(pai->palette()), pai);
    l->setWordWrap(true);
    return l;
}

// A labelled block of the form: the label upper-cased over the field.
QVBoxLayout *campoDoAgente(const QString &titulo, QWidget *pai)
{
    auto *coluna = new QVBoxLayout;
    coluna->setSpacing(6);
    coluna->addWidget(rotulo(::tr(titulo).toUpper(),
                             comEspaco(fonte(10, QFont::DemiBold), 0.6),
                             terciaria(pai->palette()),
                             pai));
    return coluna;
}

QString nomeDoLugar(const AgenteComFuncao::Lugar &lugar)
{
    return lugar.ehGlobal() ? ::tr(QStringLiteral("Global")) : lugar.nome;
}

} // namespace

QString TelaDosAgentes::mencao(const QString &nome)
{
    return QLatin1Char('@') + AgentesComFuncao::limparNome(nome);
}

QString TelaDosAgentes::primeiraLinha(const QString &descricao)
{
    static const QRegularExpression quebras(
        QStringLiteral("[\\n\\r\\x{2028}\\x{2029}\\x{85}\\v\\f]"));
    const QStringList linhas = descricao.split(quebras, Qt::SkipEmptyParts);
    return linhas.isEmpty() ? QString() : linhas.first();
}

TelaDosAgentes::TelaDosAgentes(ModeloDosAgentes &modelo, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
{
    setMinimumSize(720, 480);
    auto *raiz = Disposicao::emColuna(this, {}, 0);
    auto *linha = new QHBoxLayout;
    linha->setSpacing(0);
    linha->addWidget(montarLateral());
    linha->addWidget(divisor(this, Qt::Vertical));
    // At the window's least height the form's explanations, wrapped, are taller than the
    // room beside the list: the form scrolls rather than squeeze them.
    auto *rolagem = Disposicao::rolagem(this);
    rolagem->setObjectName(QStringLiteral("rolagemDoFormulario"));
    rolagem->setFocusPolicy(Qt::NoFocus);
    rolagem->viewport()->setAutoFillBackground(false);
    QWidget *formulario = montarFormulario();
    formulario->setAutoFillBackground(false);
    rolagem->setWidget(formulario);
    linha->addWidget(rolagem, 1);
    raiz->addLayout(linha, 1);
    raiz->addWidget(divisor(this));
    raiz->addWidget(montarRodape());
    m_focoNaBusca = m_modelo.pedirFocoNaBusca();
    m_focoNoNome = m_modelo.pedirFocoNoNome() - 1;
    connect(&m_modelo, &ModeloDosAgentes::mudou, this, &TelaDosAgentes::atualizar);
    atualizar();
}

QSize TelaDosAgentes::sizeHint() const
{
    return {900, 640};
}

QWidget *TelaDosAgentes::montarLateral()
{
    auto *lateral = new QWidget(this);
    lateral->setObjectName(QStringLiteral("lateral"));
    lateral->setFixedWidth(280);
    lateral->setAutoFillBackground(true);
    QPalette p = lateral->palette();
    const QColor base = p.color(QPalette::Window);
    const QColor tinta = p.color(QPalette::WindowText);
    p.setColor(QPalette::Window,
               QColor::fromRgbF(base.redF() * 0.975 + tinta.redF() * 0.025,
                                base.greenF() * 0.975 + tinta.greenF() * 0.025,
                                base.blueF() * 0.975 + tinta.blueF() * 0.025));
    lateral->setPalette(p);
    auto *coluna = Disposicao::emColuna(lateral, {}, 0);

    auto *caixaDaBusca = Disposicao::emColuna(nullptr, {12, 12, 12, 12});
    m_busca = new QLineEdit(lateral);
    m_busca->setPlaceholderText(::tr(QStringLiteral("buscar agente…")));
    m_busca->setAccessibleName(::traduzido(QStringLiteral("Buscar")));
    m_busca->setClearButtonEnabled(false);
    caixaDaBusca->addWidget(m_busca);
    coluna->addLayout(caixaDaBusca);
    connect(
        m_busca, &QLineEdit::textEdited, this, [this](const QString &t) { m_modelo.setBusca(t); });

    m_itens = new ListaDosAgentes(this);
    m_lista = new QListView(lateral);
    m_lista->setModel(m_itens);
    m_lista->setItemDelegate(new DesenhoDosAgentes(*m_itens, m_lista));
    m_lista->setFrameShape(QFrame::NoFrame);
    m_lista->setSelectionMode(QAbstractItemView::NoSelection);
    m_lista->setFocusPolicy(Qt::NoFocus);
    m_lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_lista->setUniformItemSizes(false);
    m_lista->viewport()->setAutoFillBackground(false);
    m_lista->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    coluna->addWidget(m_lista, 1);
    connect(m_lista, &QListView::clicked, this, [this](const QModelIndex &i) {
        const auto &item = m_itens->item(i.row());
        if (item.tipo == ListaDosAgentes::Tipo::agente)
            m_modelo.escolher(item.agente);
    });

    coluna->addWidget(divisor(lateral));
    QLabel *nota = rotulo(::tr(QStringLiteral("Todo projeto com IA já tem o agente dele. Aqui "
                                              "entram os que têm uma função específica.")),
                          fonte(11),
                          terciaria(palette()),
                          lateral);
    nota->setWordWrap(true);
    nota->setContentsMargins(12, 12, 12, 12);
    coluna->addWidget(nota);
    return lateral;
}

QWidget *TelaDosAgentes::montarFormulario()
{
    auto *form = new QWidget(this);
    auto *coluna = Disposicao::emColuna(form, {20, 20, 20, 20}, 16);

    auto *primeira = new QHBoxLayout;
    primeira->setSpacing(16);
    QVBoxLayout *blocoDoNome = campoDoAgente(QStringLiteral("Nome"), form);
    m_nome = new QLineEdit(form);
    m_nome->setPlaceholderText(traduzido(QStringLiteral("revisor")));
    m_nome->setAccessibleName(traduzido(QStringLiteral("Nome")));
    blocoDoNome->addWidget(m_nome);
    m_explicacaoDoNome = explicacao(form);
    blocoDoNome->addWidget(m_explicacaoDoNome);
    blocoDoNome->addStretch(1);
    primeira->addLayout(blocoDoNome, 1);
    QVBoxLayout *blocoDoLugar = campoDoAgente(QStringLiteral("Onde fica"), form);
    m_lugar = new QComboBox(form);
    // A place is named by its folder, which may be long: the box cuts it rather than widen
    // the form past the window's least width.
    m_lugar->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_lugar->setMinimumContentsLength(12);
    blocoDoLugar->addWidget(m_lugar);
    m_explicacaoDoLugar = explicacao(form);
    blocoDoLugar->addWidget(m_explicacaoDoLugar);
    blocoDoLugar->addStretch(1);
    primeira->addLayout(blocoDoLugar, 1);
    coluna->addLayout(primeira);
    connect(m_nome, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_modelo.rascunho().editar([&t](AgenteComFuncao &a) { a.nome = t; });
    });
    connect(m_lugar, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < m_lugares.size())
            m_modelo.rascunho().editar(
                [this, i](AgenteComFuncao &a) { a.lugar = m_lugares.at(i); });
    });

    QVBoxLayout *blocoQuando = campoDoAgente(QStringLiteral("Quando usar"), form);
    m_descricao = new QPlainTextEdit(form);
    m_descricao->setPlaceholderText(
        ::tr(QStringLiteral("Revisa o diff antes de a tarefa ser concluída")));
    m_descricao->setTabChangesFocus(true);
    m_descricao->setAccessibleName(traduzido(QStringLiteral("Quando usar")));
    m_descricao->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    blocoQuando->addWidget(m_descricao);
    QLabel *porque = explicacao(form);
    porque->setText(::tr(
        QStringLiteral("É por esta frase que o agente do projeto decide chamar este sozinho.")));
    blocoQuando->addWidget(porque);
    coluna->addLayout(blocoQuando);
    const auto ajustarAltura = [this] {
        const int linhas = qBound(2, int(m_descricao->document()->size().height()), 4);
        m_descricao->setFixedHeight(linhas * m_descricao->fontMetrics().lineSpacing() + 12);
    };
    connect(m_descricao, &QPlainTextEdit::textChanged, this, [this, ajustarAltura] {
        ajustarAltura();
        if (m_preenchendo)
            return;
        const QString t = m_descricao->toPlainText();
        m_modelo.rascunho().editar([&t](AgenteComFuncao &a) { a.descricao = t; });
    });
    ajustarAltura();

    QVBoxLayout *blocoInstrucoes = campoDoAgente(QStringLiteral("Instruções"), form);
    m_caixaDasInstrucoes = Disposicao::emColuna(nullptr, {});
    blocoInstrucoes->addLayout(m_caixaDasInstrucoes, 1);
    coluna->addLayout(blocoInstrucoes, 1);

    // The model over the question box: side by side, the box's long words made the form
    // wider than the window's least width leaves it.
    auto *quarta = new QVBoxLayout;
    quarta->setSpacing(16);
    QVBoxLayout *blocoModelo = campoDoAgente(QStringLiteral("Modelo"), form);
    m_modeloDoAgente = new QComboBox(form);
    // A model's long name is cut by the box rather than widen the form past the window.
    m_modeloDoAgente->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_modeloDoAgente->setMinimumContentsLength(12);
    blocoModelo->addWidget(m_modeloDoAgente);
    blocoModelo->addStretch(1);
    quarta->addLayout(blocoModelo, 1);
    auto *blocoPede = new QVBoxLayout;
    blocoPede->setSpacing(6);
    // The box's text wraps beside it: on one line it widened the form past a narrow window.
    const QString textoDoPede = ::tr(QStringLiteral("Pede informações ao receber uma thread"));
    m_pede = new QCheckBox(form);
    blocoPede->addLayout(TextoDaCaixa::linha(m_pede, textoDoPede, form));
    QLabel *pede = explicacao(form);
    pede->setText(::tr(QStringLiteral(
        "Ligado, mover uma thread para a coluna dele pergunta o que ele precisa saber.")));
    blocoPede->addWidget(pede);
    blocoPede->addStretch(1);
    quarta->addLayout(blocoPede, 1);
    coluna->addLayout(quarta);
    connect(m_modeloDoAgente, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < m_modelos.size())
            m_modelo.rascunho().editar(
                [this, i](AgenteComFuncao &a) { a.modelo = m_modelos.at(i); });
    });
    connect(m_pede, &QCheckBox::toggled, this, [this](bool ligado) {
        if (!m_preenchendo)
            m_modelo.rascunho().editar(
                [ligado](AgenteComFuncao &a) { a.pedeInformacoes = ligado; });
    });

    m_arquivo = new QToolButton(form);
    m_arquivo->setAutoRaise(true);
    m_arquivo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_arquivo->setFont(fonte(11));
    pintarTexto(m_arquivo, terciaria(palette()));
    m_arquivo->setIcon(
        SimbolosDaJanela::icone(QStringLiteral("doc.text"), terciaria(palette()), 12));
    m_arquivo->setToolTip(::tr(QStringLiteral("Mostrar o arquivo no gerenciador de arquivos")));
    coluna->addWidget(m_arquivo, 0, Qt::AlignLeft);
    connect(m_arquivo, &QToolButton::clicked, this, [this] {
        if (const auto &arquivo = m_modelo.rascunho().agente().arquivo)
            DesktopOpener::reveal(*arquivo);
    });
    return form;
}

QWidget *TelaDosAgentes::montarRodape()
{
    auto *pe = new QWidget(this);
    auto *linha = Disposicao::emLinha(pe, {20, 12, 20, 12}, 10);
    m_mensagem = rotulo(QString(), fonte(11), terciaria(palette()), pe);
    m_mensagem->setWordWrap(true);
    m_mensagem->setMaximumHeight(2 * m_mensagem->fontMetrics().lineSpacing() + 2);
    linha->addWidget(m_mensagem, 1);
    m_novo = new QPushButton(::tr(QStringLiteral("Novo")), pe);
    m_novo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    m_apagar = new QPushButton(pe);
    m_descartar = new QPushButton(::tr(QStringLiteral("Descartar")), pe);
    m_guardar = new QPushButton(::tr(QStringLiteral("Guardar")), pe);
    m_guardar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    m_guardar->setDefault(true);
    for (QPushButton *b : {m_novo, m_apagar, m_descartar, m_guardar}) {
        b->setAutoDefault(false);
        linha->addWidget(b);
    }
    pintarTexto(m_apagar, vermelho());
    connect(m_novo, &QPushButton::clicked, this, [this] { m_modelo.novo(); });
    connect(m_apagar, &QPushButton::clicked, this, [this] { m_modelo.apagar(); });
    connect(m_descartar, &QPushButton::clicked, this, [this] { m_modelo.descartar(); });
    connect(m_guardar, &QPushButton::clicked, this, [this] { m_modelo.guardar(); });
    return pe;
}

void TelaDosAgentes::refazerInstrucoes()
{
    delete m_instrucoes;
    CampoDeTexto::Opcoes o;
    o.fonte = fonte(13);
    o.recuo = QSizeF(6, 8);
    o.margemDaLinha = 5;
    o.linhasMinimas = 2;
    m_instrucoes = new CampoDeTexto(m_modelo.rascunho().agente().instrucoes, o, this);
    m_instrucoes->campoVim()->setAccessibleName(traduzido(QStringLiteral("Instruções")));
    m_instrucoes->setObjectName(QStringLiteral("instrucoes"));
    m_instrucoes->setMinimumHeight(120);
    m_instrucoes->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QPalette fundo = m_instrucoes->palette();
    fundo.setColor(QPalette::Window, comOpacidade(palette().color(QPalette::WindowText), 0.06));
    m_instrucoes->setPalette(fundo);
    m_instrucoes->setAutoFillBackground(true);
    m_caixaDasInstrucoes->addWidget(m_instrucoes, 1);
    // Made after the window showed: a new child stays hidden until told.
    m_instrucoes->show();
    connect(m_instrucoes, &CampoDeTexto::textoMudou, this, [this](const QString &t) {
        m_modelo.rascunho().editar([&t](AgenteComFuncao &a) { a.instrucoes = t; });
    });
}

void TelaDosAgentes::atualizarFormulario()
{
    const RascunhoDoAgente &r = m_modelo.rascunho();
    const AgenteComFuncao &a = r.agente();
    m_preenchendo = true;
    if (m_nome->text() != a.nome)
        m_nome->setText(a.nome);
    const QString mencaoDoNome = mencao(a.nome);
    m_explicacaoDoNome->setText(mencaoDoNome == QLatin1String("@")
                                    ? ::tr(QStringLiteral("É como se chama no texto, com @."))
                                    : ::tr(QStringLiteral("No texto, %@"), mencaoDoNome));

    m_lugares = m_modelo.lugares();
    if (!m_lugares.contains(a.lugar))
        m_lugares.append(a.lugar);
    m_lugar->clear();
    for (const auto &l : std::as_const(m_lugares))
        m_lugar->addItem(nomeDoLugar(l));
    m_lugar->setCurrentIndex(int(m_lugares.indexOf(a.lugar)));
    m_explicacaoDoLugar->setText(
        a.lugar.ehGlobal()
            ? ::tr(QStringLiteral(
                "Vale em todos os projetos, e em qualquer sessão do Claude Code neste computador."))
            : ::tr(QStringLiteral("Só neste projeto. Fica na pasta dele, junto do código.")));

    if (m_descricao->toPlainText() != a.descricao)
        m_descricao->setPlainText(a.descricao);

    if (r.geracao() != m_geracao) {
        m_geracao = r.geracao();
        refazerInstrucoes();
    }

    m_modelos
        = {QString(), QStringLiteral("haiku"), QStringLiteral("sonnet"), QStringLiteral("opus")};
    if (!m_modelos.contains(a.modelo))
        m_modelos.append(a.modelo);
    m_modeloDoAgente->clear();
    for (const QString &m : std::as_const(m_modelos))
        m_modeloDoAgente->addItem(m.isEmpty() ? ::tr(QStringLiteral("O da sessão")) : m);
    m_modeloDoAgente->setCurrentIndex(int(m_modelos.indexOf(a.modelo)));
    m_pede->setChecked(a.pedeInformacoes);

    m_arquivo->setVisible(a.arquivo.has_value());
    if (a.arquivo) {
        m_arquivo->updateGeometry();
        QString caminho = *a.arquivo;
        const QString casa = QDir::homePath();
        if (caminho.startsWith(casa + QLatin1Char('/')))
            caminho = QLatin1Char('~') + caminho.mid(casa.size());
        m_arquivo->setText(m_arquivo->fontMetrics().elidedText(caminho, Qt::ElideMiddle, 420));
    }
    m_preenchendo = false;
}

void TelaDosAgentes::atualizar()
{
    if (m_busca->text() != m_modelo.busca())
        m_busca->setText(m_modelo.busca());
    const std::optional<QString> antes = m_itens->selecionado();
    m_itens->definir(m_modelo.gruposVisiveis(), m_modelo.selecionado());
    if (m_modelo.selecionado() && m_modelo.selecionado() != antes) {
        const int linha = m_itens->linhaDe(*m_modelo.selecionado());
        if (linha >= 0)
            m_lista->scrollTo(m_itens->index(linha));
    }
    atualizarFormulario();

    const RascunhoDoAgente &r = m_modelo.rascunho();
    if (r.aviso()) {
        m_mensagem->setText(NomesDasTeclas::naTela(*r.aviso()));
        pintarTexto(m_mensagem, laranja());
    } else if (m_modelo.apagando()) {
        m_mensagem->setText(
            ::tr(QStringLiteral("Apagar de novo manda o agente para o Lixo · esc desiste")));
        pintarTexto(m_mensagem, laranja());
    } else {
        m_mensagem->setText(NomesDasTeclas::naTela(
            ::tr(QStringLiteral("⌘N novo · ⌘⏎ guarda · ⌘↑ ⌘↓ anda · ⌘F busca · esc fecha"))));
        pintarTexto(m_mensagem, terciaria(palette()));
    }
    m_apagar->setVisible(r.original().has_value());
    m_apagar->setText(m_modelo.apagando() ? ::tr(QStringLiteral("Apagar mesmo"))
                                          : ::tr(QStringLiteral("Apagar")));
    m_descartar->setVisible(!r.inalterado());
    m_guardar->setEnabled(!r.inalterado());

    if (m_modelo.pedirFocoNoNome() != m_focoNoNome) {
        m_focoNoNome = m_modelo.pedirFocoNoNome();
        m_nome->setFocus();
    }
    if (m_modelo.pedirFocoNaBusca() != m_focoNaBusca) {
        m_focoNaBusca = m_modelo.pedirFocoNaBusca();
        m_busca->setFocus();
    }
}

QStringList TelaDosAgentes::linhasDaLista() const
{
    QStringList linhas;
    for (int i = 0; i < m_itens->rowCount(); ++i)
        linhas.append(m_itens->index(i).data().toString());
    return linhas;
}
