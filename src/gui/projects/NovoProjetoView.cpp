#include "gui/projects/NovoProjetoView.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/projects/MarcaDoProjeto.h"
#include "base/projects/NovoProjetoModel.h"
#include "gui/projects/BotaoDoIcone.h"
#include "gui/projects/BuscaDeIcones.h"
#include "gui/projects/EscolhaDeEtiquetas.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FonteFixa.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;
using SimbolosDaJanela::Simbolo;
using TipoDoProjeto = MarcaDoProjeto::Tipo;

namespace {

constexpr int kLarguraDoNovoProjeto = 620;

QColor destaque(const QWidget *w)
{
    return SimbolosDaJanela::cor(VistaDaLista::Cor::destaque, w->palette());
}

QString simboloDoTipoDeProjeto(TipoDoProjeto tipo)
{
    switch (tipo) {
    case TipoDoProjeto::projeto:
        return QStringLiteral("bubble.left.and.text.bubble.right");
    case TipoDoProjeto::checklist:
        return QStringLiteral("checklist");
    case TipoDoProjeto::customView:
        return QStringLiteral("tag");
    }
    return {};
}

QLabel *rotuloDeCampo(const QString &texto, QWidget *pai)
{
    QLabel *r = CardParts::rotulo(texto, 11, CardParts::tom(pai, Tom::secundario), pai);
    r->setFont(CardParts::fonte(pai, 11, QFont::Medium));
    return r;
}

} // namespace

// A text field that wraps and grows from one to three lines. Return does not break the line:
// the form's fields hold one line of text each.
class CampoDoFormulario final : public QPlainTextEdit
{
public:
    CampoDoFormulario(const QString &dica, QWidget *pai)
        : QPlainTextEdit(pai)
    {
        setPlaceholderText(dica);
        setTabChangesFocus(true);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        document()->setDocumentMargin(3);
        connect(this, &QPlainTextEdit::textChanged, this, &CampoDoFormulario::ajustar);
        ajustar();
    }

    void setTexto(const QString &texto)
    {
        if (toPlainText() == texto)
            return;
        const QSignalBlocker bloqueio(this);
        setPlainText(texto);
        ajustar();
    }

protected:
    void keyPressEvent(QKeyEvent *evento) override
    {
        if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
            && !(evento->modifiers() & Qt::ControlModifier)) {
            evento->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(evento);
    }
    void resizeEvent(QResizeEvent *evento) override
    {
        QPlainTextEdit::resizeEvent(evento);
        ajustar();
    }

private:
    void ajustar()
    {
        int linhas = 0;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
            linhas += b.layout() && b.layout()->lineCount() > 0 ? b.layout()->lineCount() : 1;
        linhas = std::clamp(linhas, 1, 3);
        const int altura = fontMetrics().lineSpacing() * linhas
                           + int(2 * document()->documentMargin()) + 2 * frameWidth() + 4;
        if (height() != altura)
            setFixedHeight(altura);
    }
};

// One of the three kind cards: the kind's symbol, its name and summary, and a selection mark.
class CartaoDoTipo final : public QAbstractButton
{
public:
    CartaoDoTipo(TipoDoProjeto tipo, QWidget *pai)
        : QAbstractButton(pai)
        , m_tipo(tipo)
    {
        setObjectName(QStringLiteral("tipo-") + MarcaDoProjeto::valorDoTipo(tipo));
        setCursor(Qt::PointingHandCursor);
        // Tab stops at each kind; Space chooses it.
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *coluna = Disposicao::emColuna(this, {12, 12, 12, 12}, 8);
        coluna->addSpacing(30);
        m_rotulo = CardParts::rotulo(
            MarcaDoProjeto::rotulo(tipo), 13, CardParts::tom(this, Tom::primario), this);
        m_rotulo->setFont(CardParts::fonte(this, 13, QFont::DemiBold));
        coluna->addWidget(m_rotulo);
        m_resumo = CardParts::rotulo(
            MarcaDoProjeto::resumo(tipo), 11, CardParts::tom(this, Tom::secundario), this);
        m_resumo->setWordWrap(true);
        coluna->addWidget(m_resumo);
        coluna->addStretch(1);
        for (QLabel *l : {m_rotulo, m_resumo})
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Read out by the kind's name, then what it means; one of three, as a radio button.
        PapelAcessivel::definir(this, QAccessible::RadioButton, MarcaDoProjeto::rotulo(tipo));
        setAccessibleDescription(MarcaDoProjeto::resumo(tipo));
        PapelAcessivel::marcar(this, false);
    }

    TipoDoProjeto tipo() const { return m_tipo; }
    bool selecionado() const { return m_selecionado; }
    void setSelecionado(bool s)
    {
        if (m_selecionado == s)
            return;
        m_selecionado = s;
        PapelAcessivel::marcar(this, s);
        PapelAcessivel::selecionar(this, s);
        update();
    }

    QSize sizeHint() const override { return layout()->sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override
    {
        return layout()->totalHeightForWidth(largura);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor acento = destaque(this);
        const QColor primaria = CardParts::tom(this, Tom::primario);
        const QColor secundaria = CardParts::tom(this, Tom::secundario);
        const qreal largura = m_selecionado ? 1.5 : 1;
        const QRectF r
            = QRectF(rect()).adjusted(largura / 2, largura / 2, -largura / 2, -largura / 2);
        QPainterPath cartao;
        cartao.addRoundedRect(r, 10, 10);
        p.fillPath(cartao,
                   m_selecionado ? CardParts::comOpacidade(acento, 0.07)
                                 : CardParts::comOpacidade(primaria, 0.03));
        p.setPen(QPen(m_selecionado ? acento : CardParts::comOpacidade(primaria, 0.12), largura));
        p.drawPath(cartao);

        const QRectF caixa(12, 12, 30, 30);
        QPainterPath fundo;
        fundo.addRoundedRect(caixa, 7, 7);
        p.fillPath(fundo,
                   m_selecionado ? CardParts::comOpacidade(acento, 0.16)
                                 : CardParts::comOpacidade(primaria, 0.06));
        SimbolosDaJanela::desenhar(p,
                                   caixa.adjusted(7, 7, -7, -7),
                                   simboloDoTipoDeProjeto(m_tipo),
                                   m_selecionado ? acento : secundaria);
        const QRectF marca(width() - 12 - 14, 12, 14, 14);
        SimbolosDaJanela::desenhar(
            p,
            marca,
            m_selecionado ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
            m_selecionado ? acento : CardParts::comOpacidade(secundaria, 0.5));
    }

private:
    TipoDoProjeto m_tipo;
    bool m_selecionado = false;
    QLabel *m_rotulo = nullptr;
    QLabel *m_resumo = nullptr;
};

NovoProjetoView::NovoProjetoView(NovoProjetoModel &modelo, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
{
    setFixedWidth(kLarguraDoNovoProjeto);
    auto *raiz = Disposicao::emColuna(this, {}, 0);
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    auto *area = new QWidget(this);
    area->setFixedWidth(kLarguraDoNovoProjeto);
    auto *form = Disposicao::emColuna(area, {22, 22, 22, 22}, 18);
    raiz->addWidget(area);

    QLabel *titulo = CardParts::rotulo(
        traduzido(QStringLiteral("Novo projeto")), 17, CardParts::tom(this, Tom::primario), area);
    titulo->setFont(CardParts::fonte(this, 17, QFont::DemiBold));
    form->addWidget(titulo);

    // The name row.
    auto *linhaDoNome = new QHBoxLayout;
    linhaDoNome->setSpacing(10);
    linhaDoNome->setAlignment(Qt::AlignTop);
    m_icone = new BotaoDoIcone(BotaoDoIcone::Anel::doEstilo, area);
    linhaDoNome->addWidget(m_icone, 0, Qt::AlignTop);
    auto *colunaDoNome = new QVBoxLayout;
    colunaDoNome->setSpacing(5);
    m_titulo = new QLineEdit(area);
    m_titulo->setObjectName(QStringLiteral("titulo"));
    m_titulo->setPlaceholderText(traduzido(QStringLiteral("nome do projeto")));
    m_titulo->setAccessibleName(m_titulo->placeholderText());
    m_titulo->setFont(CardParts::fonte(this, 15));
    colunaDoNome->addWidget(m_titulo);
    m_previa = CardParts::rotulo(QString(), 11, CardParts::tom(this, Tom::terciario), area);
    m_previa->setObjectName(QStringLiteral("previa"));
    {
        const QFont mono = FonteFixa::emPixels(this, 11);
        m_previa->setFont(mono);
    }
    colunaDoNome->addWidget(m_previa);
    linhaDoNome->addLayout(colunaDoNome, 1);
    form->addLayout(linhaDoNome);

    // The kind cards.
    auto *secaoDoTipo = new QVBoxLayout;
    secaoDoTipo->setSpacing(8);
    secaoDoTipo->addWidget(rotuloDeCampo(traduzido(QStringLiteral("Tipo")), area));
    auto *cartoes = new QHBoxLayout;
    cartoes->setSpacing(10);
    const std::array<TipoDoProjeto, 3> tipos{
        TipoDoProjeto::projeto, TipoDoProjeto::checklist, TipoDoProjeto::customView};
    for (size_t i = 0; i < tipos.size(); ++i) {
        m_cartoes[i] = new CartaoDoTipo(tipos[i], area);
        cartoes->addWidget(m_cartoes[i], 1);
        connect(m_cartoes[i], &QAbstractButton::clicked, this, [this, tipo = tipos[i]] {
            if (m_modelo.projeto().tipo == tipo)
                return;
            ProjetoNovo p = m_modelo.projeto();
            p.tipo = tipo;
            m_modelo.setProjeto(p);
        });
    }
    secaoDoTipo->addLayout(cartoes);
    form->addLayout(secaoDoTipo);

    // Tags, for a custom view.
    m_secaoDasEtiquetas = new QWidget(area);
    {
        auto *coluna = Disposicao::emColuna(m_secaoDasEtiquetas, {}, 6);
        coluna->addWidget(
            rotuloDeCampo(traduzido(QStringLiteral("Etiquetas")), m_secaoDasEtiquetas));
        m_etiquetas = new EscolhaDeEtiquetas({[this] { return m_modelo.projeto().etiquetas; },
                                              [this](const QStringList &etiquetas) {
                                                  ProjetoNovo p = m_modelo.projeto();
                                                  p.etiquetas = etiquetas;
                                                  m_modelo.setProjeto(p);
                                              }},
                                             m_secaoDasEtiquetas);
        coluna->addWidget(m_etiquetas);
    }
    form->addWidget(m_secaoDasEtiquetas);

    // Goal, description, repository and the AI switch, for the other kinds.
    m_camposDoProjeto = new QWidget(area);
    auto *campos = Disposicao::emColuna(m_camposDoProjeto, {}, 18);
    const auto campo = [this](QVBoxLayout *destino,
                              const QString &rotulo,
                              const QString &dica,
                              QWidget *pai) -> CampoDoFormulario * {
        auto *coluna = new QVBoxLayout;
        coluna->setSpacing(5);
        auto *linha = new QHBoxLayout;
        linha->setSpacing(5);
        linha->addWidget(rotuloDeCampo(rotulo, pai));
        linha->addWidget(CardParts::rotulo(
            traduzido(QStringLiteral("opcional")), 10, CardParts::tom(this, Tom::terciario), pai));
        linha->addStretch(1);
        coluna->addLayout(linha);
        auto *c = new CampoDoFormulario(dica, pai);
        c->setAccessibleName(rotulo);
        coluna->addWidget(c);
        destino->addLayout(coluna);
        return c;
    };
    m_objetivo
        = campo(campos,
                traduzido(QStringLiteral("Objetivo")),
                traduzido(QStringLiteral("o que precisa acontecer para este projeto estar pronto")),
                m_camposDoProjeto);
    m_objetivo->setObjectName(QStringLiteral("objetivo"));
    m_descricao = campo(campos,
                        traduzido(QStringLiteral("Descrição")),
                        traduzido(QStringLiteral("uma linha sobre o que é")),
                        m_camposDoProjeto);
    m_descricao->setObjectName(QStringLiteral("descricao"));

    auto *grupo = new QVBoxLayout;
    grupo->setSpacing(8);
    m_avancado
        = BotoesDoProjeto::avancado(CardParts::fonte(this, 11, QFont::Medium), m_camposDoProjeto);
    grupo->addWidget(m_avancado, 0, Qt::AlignLeft);
    m_conteudoAvancado = new QWidget(m_camposDoProjeto);
    auto *avancado = Disposicao::emColuna(m_conteudoAvancado, {});
    m_repositorio = campo(avancado,
                          traduzido(QStringLiteral("Repositório")),
                          QStringLiteral("git@github.com:voce/projeto.git"),
                          m_conteudoAvancado);
    m_repositorio->setObjectName(QStringLiteral("repositorio"));
    grupo->addWidget(m_conteudoAvancado);
    campos->addLayout(grupo);

    m_comIA = new QCheckBox(traduzido(QStringLiteral("A IA trabalha aqui")), m_camposDoProjeto);
    m_comIA->setObjectName(QStringLiteral("comIA"));
    m_comIA->setToolTip(traduzido(QStringLiteral(
        "Desligado, o projeto não entra no roteamento automático — só recebe o que você mandar "
        "direto.")));
    campos->addWidget(m_comIA);
    form->addWidget(m_camposDoProjeto);

    // The error line.
    m_erro = new QWidget(area);
    m_erro->setObjectName(QStringLiteral("erro"));
    {
        const QColor laranja = SimbolosDaJanela::cor(VistaDaLista::Cor::laranja, palette());
        auto *linha = Disposicao::emLinha(m_erro, {}, 6);
        linha->addWidget(
            new Simbolo(QStringLiteral("exclamationmark.triangle.fill"), 12, laranja, m_erro),
            0,
            Qt::AlignTop);
        m_textoDoErro = CardParts::rotulo(QString(), 12, laranja, m_erro);
        m_textoDoErro->setObjectName(QStringLiteral("textoDoErro"));
        m_textoDoErro->setWordWrap(true);
        linha->addWidget(m_textoDoErro, 1);
    }
    form->addWidget(m_erro);

    raiz->addWidget(CardParts::divisor(this));

    auto *rodape = Disposicao::emLinha(nullptr, {22, 12, 22, 12});
    rodape->addWidget(
        CardParts::rotulo(NomesDasTeclas::naTela(traduzido(QStringLiteral("⌘⏎ cria · esc fecha"))),
                          11,
                          CardParts::tom(this, Tom::terciario),
                          this));
    rodape->addStretch(1);
    m_cancelar = new QPushButton(traduzido(QStringLiteral("Cancelar")), this);
    m_cancelar->setObjectName(QStringLiteral("cancelar"));
    rodape->addWidget(m_cancelar);
    m_criar = new QPushButton(traduzido(QStringLiteral("Criar projeto")), this);
    m_criar->setObjectName(QStringLiteral("criar"));
    m_criar->setDefault(true);
    {
        QPalette cores = m_criar->palette();
        cores.setColor(QPalette::Button, destaque(this));
        cores.setColor(QPalette::ButtonText, palette().color(QPalette::HighlightedText));
        m_criar->setPalette(cores);
    }
    rodape->addWidget(m_criar);
    raiz->addLayout(rodape);

    // The icon search, hanging under the icon button.
    m_popover = new QFrame(this, Qt::Popup);
    m_popover->setObjectName(QStringLiteral("popoverDeIcones"));
    m_popover->setFrameShape(QFrame::StyledPanel);
    {
        auto *coluna = Disposicao::emColuna(m_popover, {});
        m_busca = new BuscaDeIcones(
            {[this] { return m_modelo.projeto().icone; },
             [this](const QString &icone) {
                 ProjetoNovo p = m_modelo.projeto();
                 p.icone = icone;
                 m_modelo.setProjeto(p);
             }},
            [this] { setMostrandoIcones(false); },
            m_popover);
        coluna->addWidget(m_busca);
    }
    m_popover->installEventFilter(this);

    // Input goes into the model; the model's changes come back into the controls.
    connect(m_titulo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        ProjetoNovo p = m_modelo.projeto();
        p.titulo = texto;
        m_modelo.setProjeto(p);
    });
    const auto ligarCampo = [this](CampoDoFormulario *c, QString ProjetoNovo::*membro) {
        connect(c, &QPlainTextEdit::textChanged, this, [this, c, membro] {
            ProjetoNovo p = m_modelo.projeto();
            p.*membro = c->toPlainText();
            m_modelo.setProjeto(p);
        });
    };
    ligarCampo(m_objetivo, &ProjetoNovo::objetivo);
    ligarCampo(m_descricao, &ProjetoNovo::descricao);
    ligarCampo(m_repositorio, &ProjetoNovo::repositorio);
    connect(m_comIA, &QCheckBox::toggled, this, [this](bool ligado) {
        ProjetoNovo p = m_modelo.projeto();
        p.comIA = ligado;
        m_modelo.setProjeto(p);
    });
    connect(m_avancado, &QToolButton::toggled, this, &NovoProjetoView::setAvancadoAberto);
    connect(m_icone, &QAbstractButton::clicked, this, [this] { setMostrandoIcones(true); });
    connect(m_cancelar, &QPushButton::clicked, this, [this] { m_modelo.fechar(); });
    connect(m_criar, &QPushButton::clicked, this, [this] {
        if (m_modelo.podeCriar())
            m_modelo.criar();
    });
    for (const QKeySequence &tecla :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto *atalho = new QShortcut(tecla, this);
        atalho->setContext(Qt::WindowShortcut);
        connect(atalho, &QShortcut::activated, this, [this] {
            if (m_criar->isEnabled())
                m_criar->click();
        });
    }
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { m_modelo.fechar(); });

    connect(&m_modelo, &NovoProjetoModel::projetoChanged, this, &NovoProjetoView::atualizar);
    connect(&m_modelo, &NovoProjetoModel::erroChanged, this, &NovoProjetoView::atualizarErro);
    connect(&m_modelo, &NovoProjetoModel::seloDoFocoChanged, this, &NovoProjetoView::focarTitulo);

    setAvancadoAberto(false);
    atualizar();
    atualizarErro();
}

void NovoProjetoView::setAvancadoAberto(bool aberto)
{
    m_avancadoAberto = aberto;
    {
        const QSignalBlocker bloqueio(m_avancado);
        m_avancado->setChecked(aberto);
    }
    m_avancado->setArrowType(aberto ? Qt::DownArrow : Qt::RightArrow);
    m_conteudoAvancado->setVisible(aberto);
}

void NovoProjetoView::setMostrandoIcones(bool mostrando)
{
    if (m_mostrandoIcones == mostrando)
        return;
    m_mostrandoIcones = mostrando;
    m_busca->mostrarEm(
        m_popover, mostrando, m_icone->mapToGlobal(QPoint(0, m_icone->height() + 4)));
}

QString NovoProjetoView::previa() const
{
    return m_previa->text();
}

void NovoProjetoView::atualizar()
{
    const ProjetoNovo &p = m_modelo.projeto();
    if (m_titulo->text() != p.titulo) {
        const QSignalBlocker bloqueio(m_titulo);
        m_titulo->setText(p.titulo);
    }
    m_previa->setText(NovoProjetoModel::previaDaPasta(p.titulo));
    m_icone->setText(p.iconeEfetivo());
    m_icone->setToolTip(
        p.icone.isEmpty()
            ? traduzido(QStringLiteral("Escolhido pelo nome — clique para procurar outro"))
            : traduzido(QStringLiteral("Clique para procurar outro")));
    m_icone->update();
    for (CartaoDoTipo *c : m_cartoes)
        c->setSelecionado(c->tipo() == p.tipo);
    const bool visao = p.tipo == TipoDoProjeto::customView;
    if (visao && m_secaoDasEtiquetas->isHidden())
        m_etiquetas->recarregar();
    m_secaoDasEtiquetas->setVisible(visao);
    m_camposDoProjeto->setVisible(!visao);
    if (visao)
        m_etiquetas->atualizar();
    m_objetivo->setTexto(p.objetivo);
    m_descricao->setTexto(p.descricao);
    m_repositorio->setTexto(p.repositorio);
    {
        const QSignalBlocker bloqueio(m_comIA);
        m_comIA->setChecked(p.comIA);
    }
    m_comIA->setVisible(p.tipo == TipoDoProjeto::projeto);
    m_criar->setEnabled(m_modelo.podeCriar());
}

void NovoProjetoView::atualizarErro()
{
    const auto &erro = m_modelo.erro();
    m_textoDoErro->setText(erro.value_or(QString()));
    m_erro->setVisible(erro.has_value());
}

bool NovoProjetoView::eventFilter(QObject *objeto, QEvent *evento)
{
    // A click outside the popover closes it without a choice.
    if (objeto == m_popover && evento->type() == QEvent::Hide)
        m_mostrandoIcones = false;
    return QWidget::eventFilter(objeto, evento);
}

void NovoProjetoView::focarTitulo()
{
    m_titulo->setFocus(Qt::OtherFocusReason);
}
