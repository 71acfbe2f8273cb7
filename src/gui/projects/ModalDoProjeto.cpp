#include "gui/projects/ModalDoProjeto.h"

#include <algorithm>
#include <tuple>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "base/projects/Glifos.h"
#include "gui/projects/BotaoDoIcone.h"
#include "gui/projects/BuscaDeIcones.h"
#include "gui/projects/EscolhaDeEtiquetas.h"
#include "gui/widgets/AnelDoFoco.h"
#include "gui/widgets/CampoDeTexto.h"
#include "gui/widgets/CampoVim.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/EspacoDosAcentos.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/RotuloCortado.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "gui/widgets/TextoDaCaixa.h"

using CardParts::Tom;
using TipoDoProjeto = MarcaDoProjeto::Tipo;

// The one sender of what the window posts to the open editors.
class CorreioDaEdicaoDeProjeto final : public QObject
{
    Q_OBJECT

public:
    static CorreioDaEdicaoDeProjeto &instancia()
    {
        static CorreioDaEdicaoDeProjeto c;
        return c;
    }

signals:
    void tab(bool voltar);
};

namespace {

QLabel *secaoDaEdicao(const QString &texto, QWidget *pai)
{
    auto *l = CardParts::rotulo(
        traduzido(texto).toUpper(), 10, CardParts::tom(pai, Tom::terciario), pai);
    QFont f = CardParts::fonte(pai, 10, QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    l->setFont(f);
    darEspacoAosAcentos(l);
    return l;
}

QLabel *explicacaoDaEdicao(const QString &texto, QWidget *pai)
{
    auto *l = CardParts::rotulo(traduzido(texto), 11, CardParts::tom(pai, Tom::terciario), pai);
    l->setWordWrap(true);
    return l;
}

// A label 6 points above its control.
QWidget *grupoDaEdicao(const QString &rotulo, QWidget *controle, QWidget *pai)
{
    auto *g = new QWidget(pai);
    auto *c = Disposicao::emColuna(g, {}, 6);
    if (!rotulo.isEmpty())
        c->addWidget(secaoDaEdicao(rotulo, g));
    controle->setParent(g);
    c->addWidget(controle);
    return g;
}

// A text field that grows with its lines, between a first and a last count.
class CampoDoObjetivo final : public QPlainTextEdit
{
public:
    CampoDoObjetivo(int minimo, int maximo, QWidget *pai)
        : QPlainTextEdit(pai)
        , m_minimo(minimo)
        , m_maximo(maximo)
    {
        setTabChangesFocus(true);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        connect(this, &QPlainTextEdit::textChanged, this, [this] { ajustar(); });
        ajustar();
    }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QPlainTextEdit::resizeEvent(e);
        ajustar();
    }

private:
    void ajustar()
    {
        const int linhas = std::clamp(int(document()->size().height()), m_minimo, m_maximo);
        // The editor counts a line as shown only with a pixel to spare below it: two more,
        // so a field as high as its lines shows them without a scroll bar.
        const int altura = fontMetrics().lineSpacing() * linhas
                           + int(document()->documentMargin() * 2) + frameWidth() * 2 + 2;
        if (height() != altura)
            setFixedHeight(altura);
    }
    int m_minimo;
    int m_maximo;
};

// The stepper moves within 0 to 365; the field takes any number typed.
class CampoDaRevisaoDoProjeto final : public QSpinBox
{
public:
    explicit CampoDaRevisaoDoProjeto(QWidget *pai)
        : QSpinBox(pai)
    {
        setRange(-99999, 99999);
        setAlignment(Qt::AlignRight);
    }
    void stepBy(int passos) override { setValue(std::clamp(value() + passos, 0, 365)); }

protected:
    StepEnabled stepEnabled() const override
    {
        StepEnabled e = StepNone;
        if (value() > 0)
            e |= StepDownEnabled;
        if (value() < 365)
            e |= StepUpEnabled;
        return e;
    }
};

// A switch with its text wrapping beside it: the right column is narrow, and a check box's
// own text on one line held it wider than it shows with a larger font.
QCheckBox *chaveDaEdicao(const QString &texto, QVBoxLayout *coluna, QWidget *pai)
{
    auto *c = new QCheckBox(pai);
    c->setFocusPolicy(Qt::StrongFocus);
    coluna->addLayout(TextoDaCaixa::linha(c, traduzido(texto), pai));
    return c;
}

} // namespace

// ---------------------------------------------------------------- the form

void EdicaoDeProjetoView::postarTab(const QVariantMap &info)
{
    const QVariant voltar = info.value(QStringLiteral("voltar"));
    emit CorreioDaEdicaoDeProjeto::instancia().tab(voltar.typeId() == QMetaType::Bool
                                                   && voltar.toBool());
}

EdicaoDeProjetoView::EdicaoDeProjetoView(const Dados &dados,
                                         const QString &nomeOriginal,
                                         std::function<void(const Dados &)> aoGuardar,
                                         std::function<void()> aoFechar,
                                         std::function<void(const LugarDoAgente &)> aoAbrirAgentes,
                                         QWidget *parent)
    : QWidget(parent)
    , m_dados(dados)
    , m_nomeOriginal(nomeOriginal)
    , m_aoGuardar(std::move(aoGuardar))
    , m_aoFechar(std::move(aoFechar))
    , m_aoAbrirAgentes(std::move(aoAbrirAgentes))
{
    setObjectName(QStringLiteral("edicaoDeProjeto"));
    setMinimumSize(600, 440);
    setMaximumSize(780, 640);
    auto *raiz = Disposicao::emColuna(this, {}, 0);

    // Header: what this is and where it lives.
    auto *cabeca = Disposicao::emLinha(nullptr, {20, 16, 20, 10}, 7);
    cabeca->addWidget(new SimbolosDaJanela::Simbolo(
        QStringLiteral("folder"), 11, CardParts::tom(this, Tom::terciario), this));
    auto *titulo = CardParts::rotulo(
        traduzido(QStringLiteral("PROJETO")), 10, CardParts::tom(this, Tom::terciario), this);
    QFont ft = CardParts::fonte(this, 10, QFont::DemiBold);
    ft.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    titulo->setFont(ft);
    cabeca->addWidget(titulo);
    cabeca->addStretch(1);
    auto *caminho = new RotuloCortado(
        QString(m_dados.pasta).replace(QDir::homePath(), QStringLiteral("~")), this);
    caminho->setObjectName(QStringLiteral("caminho"));
    QFont mono = CardParts::fonte(this, 10);
    mono.setFamily(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    caminho->setFont(mono);
    CardParts::pintar(caminho, CardParts::tom(this, Tom::terciario));
    cabeca->addWidget(caminho, 1, Qt::AlignRight);
    raiz->addLayout(cabeca);
    raiz->addWidget(CardParts::divisor(this));

    auto *colunas = new QHBoxLayout;
    colunas->setSpacing(0);
    raiz->addLayout(colunas, 1);

    // Left column: name and icon, goal, description, the advanced group.
    auto *esquerda = new QScrollArea(this);
    esquerda->setAccessibleName(traduzido(QStringLiteral("Nome, objetivo e descrição")));
    // Its fields take the keys and it follows them; as a stop of its own it would be a blank
    // to a screen reader (Qt has no role for a scroll area).
    esquerda->setFocusPolicy(Qt::NoFocus);
    esquerda->setWidgetResizable(true);
    esquerda->setFrameShape(QFrame::NoFrame);
    auto *corpo = new QWidget(esquerda);
    auto *ce = Disposicao::emColuna(corpo, {20, 20, 20, 20}, 16);
    {
        auto *linha = new QHBoxLayout;
        linha->setSpacing(12);
        m_nome = new QLineEdit(m_dados.nome, corpo);
        m_nome->setObjectName(QStringLiteral("nome"));
        m_nome->setPlaceholderText(traduzido(QStringLiteral("como você chama esse assunto")));
        m_nome->setAccessibleName(traduzido(QStringLiteral("Nome")));
        m_nome->setFont(CardParts::fonte(this, 15));
        linha->addWidget(grupoDaEdicao(QStringLiteral("Nome"), m_nome, corpo), 1, Qt::AlignTop);
        m_icone = new BotaoDoIcone(BotaoDoIcone::Anel::proprio, corpo);
        linha->addWidget(grupoDaEdicao(QStringLiteral("Ícone"), m_icone, corpo), 0, Qt::AlignTop);
        ce->addLayout(linha);
    }
    m_objetivo = new CampoDoObjetivo(1, 4, corpo);
    m_objetivo->setObjectName(QStringLiteral("objetivo"));
    m_objetivo->setPlainText(m_dados.objetivo);
    m_objetivo->setPlaceholderText(
        traduzido(QStringLiteral("o que precisa acontecer para este projeto estar pronto")));
    m_objetivo->setAccessibleName(traduzido(QStringLiteral("Objetivo")));
    ce->addWidget(grupoDaEdicao(QStringLiteral("Objetivo"), m_objetivo, corpo));
    {
        CampoDeTexto::Opcoes o;
        o.fonte = CardParts::fonte(this, 13);
        o.recuo = QSizeF(6, 6);
        o.margemDaLinha = 5;
        o.aoTab = [this] { andar(false); };
        o.aoShiftTab = [this] { andar(true); };
        o.linhasMinimas = 8;
        o.linhasMaximas = 22;
        m_opcoesDaDescricao = o;
        m_descricao = new CampoDeTexto(m_dados.descricao, o, corpo);
        m_descricao->campoVim()->setAccessibleName(traduzido(QStringLiteral("Descrição")));
        // At least its eight lines, whatever the scroll area offers.
        m_descricao->setMinimumHeight(QFontMetrics(o.fonte).lineSpacing() * 8 + 12);
        m_descricao->setObjectName(QStringLiteral("descricao"));
        m_vazioDaDescricao = CardParts::rotulo(
            traduzido(QStringLiteral(
                "o que é, para quem, o que fica de fora — vai para o CLAUDE.md do projeto")),
            13,
            CardParts::tom(this, Tom::terciario),
            m_descricao);
        m_vazioDaDescricao->setObjectName(QStringLiteral("vazioDaDescricao"));
        m_vazioDaDescricao->move(11, 6);
        m_vazioDaDescricao->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_vazioDaDescricao->setWordWrap(true);
        m_descricao->installEventFilter(this);
        ce->addWidget(grupoDaEdicao(QStringLiteral("Descrição"), m_descricao, corpo));
    }
    m_grupoAvancado = new QWidget(corpo);
    m_grupoAvancado->setObjectName(QStringLiteral("grupoAvancado"));
    {
        auto *c = Disposicao::emColuna(m_grupoAvancado, {}, 8);
        m_avancado
            = BotoesDoProjeto::avancado(CardParts::fonte(this, 12, QFont::Medium), m_grupoAvancado);
        m_avancado->setFocusPolicy(Qt::StrongFocus);
        c->addWidget(m_avancado, 0, Qt::AlignLeft);
        m_conteudoAvancado = new QWidget(m_grupoAvancado);
        auto *ca = Disposicao::emColuna(m_conteudoAvancado, {}, 6);
        m_repositorio = new QLineEdit(m_dados.repositorio, m_conteudoAvancado);
        m_repositorio->setObjectName(QStringLiteral("repositorio"));
        m_repositorio->setPlaceholderText(QStringLiteral("https://github.com/voce/projeto.git"));
        m_repositorio->setFocusPolicy(Qt::StrongFocus);
        ca->addWidget(
            grupoDaEdicao(QStringLiteral("Repositório"), m_repositorio, m_conteudoAvancado));
        ca->addWidget(explicacaoDaEdicao(
            QStringLiteral(
                "Onde está o código do projeto. Vai junto com ele para os outros aparelhos."),
            m_conteudoAvancado));
        c->addWidget(m_conteudoAvancado);
    }
    ce->addWidget(m_grupoAvancado);
    ce->addStretch(1);
    esquerda->setWidget(corpo);
    colunas->addWidget(esquerda, 1);
    auto *entre = new QFrame(this);
    entre->setFrameShape(QFrame::VLine);
    entre->setFixedWidth(1);
    colunas->addWidget(entre);

    // Right column: kind, review, switches, agents.
    auto *direita = new QScrollArea(this);
    direita->setAccessibleName(traduzido(QStringLiteral("Tipo, revisão e agentes")));
    direita->setFocusPolicy(Qt::NoFocus);
    // Room for its fields' hints beside the scroll bar a larger font brings.
    direita->setFixedWidth(256);
    direita->setWidgetResizable(true);
    direita->setFrameShape(QFrame::NoFrame);
    auto *lado = new QWidget(direita);
    lado->setAutoFillBackground(true);
    {
        QPalette p = lado->palette();
        p.setColor(QPalette::Window,
                   CardParts::comOpacidade(CardParts::tom(this, Tom::primario), 0.025));
        lado->setPalette(p);
    }
    auto *cd = Disposicao::emColuna(lado, {20, 20, 20, 20}, 18);
    {
        auto *tipos = new QWidget(lado);
        auto *ct = Disposicao::emColuna(tipos, {}, 4);
        auto *botoes = new QButtonGroup(tipos);
        for (const TipoDoProjeto t : MarcaDoProjeto::todosOsTipos()) {
            auto *r = new QRadioButton(MarcaDoProjeto::rotulo(t), tipos);
            r->setObjectName(QStringLiteral("tipo.") + MarcaDoProjeto::valorDoTipo(t));
            r->setFocusPolicy(Qt::StrongFocus);
            r->setChecked(t == m_dados.tipo);
            botoes->addButton(r);
            ct->addWidget(r);
            m_tipos.append(r);
            connect(r, &QRadioButton::toggled, this, [this, t](bool ligado) {
                if (!ligado)
                    return;
                m_dados.tipo = t;
                atualizar();
            });
        }
        cd->addWidget(grupoDaEdicao(QStringLiteral("Tipo"), tipos, lado));
    }
    m_dicaDoTipo = explicacaoDaEdicao(QString(), lado);
    m_dicaDoTipo->setObjectName(QStringLiteral("dicaDoTipo"));
    cd->addWidget(m_dicaDoTipo);
    m_palavras = new QLineEdit(m_dados.palavrasDaAgenda, lado);
    m_palavras->setObjectName(QStringLiteral("palavrasDaAgenda"));
    m_palavras->setPlaceholderText(traduzido(QStringLiteral("daily, 1:1 com a Ana")));
    m_palavras->setAccessibleName(traduzido(QStringLiteral("Eventos com…")));
    m_palavras->setFocusPolicy(Qt::StrongFocus);
    {
        auto *g = new QWidget(lado);
        auto *c = Disposicao::emColuna(g, {}, 6);
        c->addWidget(grupoDaEdicao(QStringLiteral("Eventos com…"), m_palavras, g));
        c->addWidget(
            explicacaoDaEdicao(QStringLiteral("Compromisso da agenda com uma destas palavras no "
                                              "título (separadas por vírgula) entra na agenda "
                                              "deste projeto."),
                               g));
        m_grupoDoProjeto = g;
        cd->addWidget(g);
    }
    {
        auto *escolha
            = new EscolhaDeEtiquetas({[this] { return m_dados.etiquetas; },
                                      [this](const QStringList &e) { m_dados.etiquetas = e; }},
                                     lado);
        m_grupoDasEtiquetas = grupoDaEdicao(QStringLiteral("Etiquetas"), escolha, lado);
        cd->addWidget(m_grupoDasEtiquetas);
    }
    {
        auto *linha = new QWidget(lado);
        auto *l = Disposicao::emLinha(linha, {}, 6);
        m_revisao = new CampoDaRevisaoDoProjeto(linha);
        m_revisao->setObjectName(QStringLiteral("revisao"));
        m_revisao->setAccessibleName(traduzido(QStringLiteral("Revisão, em dias")));
        m_revisao->setFixedWidth(72);
        m_revisao->setValue(m_dados.revisao);
        m_revisao->setFocusPolicy(Qt::StrongFocus);
        l->addWidget(m_revisao);
        m_textoDaRevisao
            = CardParts::rotulo(QString(), 12, CardParts::tom(this, Tom::secundario), linha);
        m_textoDaRevisao->setObjectName(QStringLiteral("textoDaRevisao"));
        l->addWidget(m_textoDaRevisao);
        l->addStretch(1);
        cd->addWidget(grupoDaEdicao(QStringLiteral("Revisão"), linha, lado));
    }
    {
        auto *g = new QWidget(lado);
        auto *c = Disposicao::emColuna(g, {}, 4);
        m_comIA = chaveDaEdicao(QStringLiteral("A IA trabalha aqui"), c, g);
        m_comIA->setObjectName(QStringLiteral("comIA"));
        m_comIA->setChecked(m_dados.comIA);
        m_dicaDaIA = explicacaoDaEdicao(QString(), g);
        m_dicaDaIA->setObjectName(QStringLiteral("dicaDaIA"));
        c->addWidget(m_dicaDaIA);
        cd->addWidget(g);
    }
    m_grupoDosAgentes = new QWidget(lado);
    m_grupoDosAgentes->setObjectName(QStringLiteral("grupoDosAgentes"));
    {
        auto *c = Disposicao::emColuna(m_grupoDosAgentes, {}, 6);
        c->addWidget(secaoDaEdicao(QStringLiteral("Agentes"), m_grupoDosAgentes));
        auto *lista = new QWidget(m_grupoDosAgentes);
        m_listaDosAgentes = Disposicao::emColuna(lista, {}, 3);
        c->addWidget(lista);
        auto *botao = new QPushButton(traduzido(QStringLiteral("Agentes…")), m_grupoDosAgentes);
        botao->setObjectName(QStringLiteral("agentes"));
        botao->setFocusPolicy(Qt::StrongFocus);
        connect(botao, &QPushButton::clicked, this, [this] {
            if (m_aoAbrirAgentes)
                m_aoAbrirAgentes(LugarDoAgente::projeto(m_nomeOriginal, m_dados.pasta));
        });
        c->addWidget(botao, 0, Qt::AlignLeft);
    }
    cd->addWidget(m_grupoDosAgentes);
    for (const auto &[texto, dica, campo] :
         {std::tuple{QStringLiteral("Favorito"),
                     QStringLiteral("Favorito aparece no alto da lista de projetos."),
                     &m_favorito},
          std::tuple{QStringLiteral("Arquivado"),
                     QStringLiteral("Arquivado sai do ⌘O e da revisão. Pasta, threads, tarefas e "
                                    "anexos ficam, e a busca continua achando."),
                     &m_arquivado}}) {
        auto *g = new QWidget(lado);
        auto *c = Disposicao::emColuna(g, {}, 4);
        *campo = chaveDaEdicao(texto, c, g);
        c->addWidget(explicacaoDaEdicao(NomesDasTeclas::naTela(traduzido(dica)), g));
        cd->addWidget(g);
    }
    m_favorito->setObjectName(QStringLiteral("favorito"));
    m_favorito->setChecked(m_dados.favorito);
    m_arquivado->setObjectName(QStringLiteral("arquivado"));
    m_arquivado->setChecked(m_dados.arquivado);
    cd->addStretch(1);
    direita->setWidget(lado);
    m_lado = lado;
    colunas->addWidget(direita);

    raiz->addWidget(CardParts::divisor(this));
    auto *rodape = Disposicao::emLinha(nullptr, {20, 12, 20, 12}, 10);
    rodape->addWidget(CardParts::rotulo(
        NomesDasTeclas::naTela(traduzido(QStringLiteral("⌘⏎ guarda · esc fecha"))),
        11,
        CardParts::tom(this, Tom::terciario),
        this));
    rodape->addStretch(1);
    auto *cancelar = new QPushButton(traduzido(QStringLiteral("Cancelar")), this);
    cancelar->setObjectName(QStringLiteral("cancelar"));
    cancelar->setFocusPolicy(Qt::StrongFocus);
    rodape->addWidget(cancelar);
    auto *guardarBotao = new QPushButton(traduzido(QStringLiteral("Guardar")), this);
    guardarBotao->setObjectName(QStringLiteral("guardar"));
    guardarBotao->setDefault(true);
    guardarBotao->setFocusPolicy(Qt::StrongFocus);
    rodape->addWidget(guardarBotao);
    raiz->addLayout(rodape);
    m_cancelar = cancelar;
    m_guardar = guardarBotao;
    AnelDoFoco::mostrarEm(this);

    // The icon search, hanging under the icon button.
    m_popover = new QFrame(this, Qt::Popup);
    m_popover->setObjectName(QStringLiteral("popoverDeIcones"));
    {
        auto *c = Disposicao::emColuna(m_popover, {});
        m_busca = new BuscaDeIcones(
            {[this] { return m_dados.icone; },
             [this](const QString &icone) {
                 m_dados.icone = icone;
                 atualizar();
             }},
            [this] { setMostrandoIcones(false); },
            m_popover);
        c->addWidget(m_busca);
    }
    m_popover->installEventFilter(this);

    connect(m_nome, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_dados.nome = t;
        atualizar();
    });
    connect(m_objetivo, &QPlainTextEdit::textChanged, this, [this] {
        m_dados.objetivo = m_objetivo->toPlainText();
    });
    connect(m_descricao, &CampoDeTexto::textoMudou, this, [this](const QString &t) {
        m_dados.descricao = t;
        m_vazioDaDescricao->setVisible(t.isEmpty());
    });
    connect(m_repositorio, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_dados.repositorio = t;
    });
    connect(m_palavras, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_dados.palavrasDaAgenda = t;
    });
    connect(m_revisao, &QSpinBox::valueChanged, this, [this](int v) {
        m_dados.revisao = v;
        atualizar();
    });
    connect(m_comIA, &QCheckBox::toggled, this, [this](bool v) {
        m_dados.comIA = v;
        atualizar();
    });
    connect(m_favorito, &QCheckBox::toggled, this, [this](bool v) { m_dados.favorito = v; });
    connect(m_arquivado, &QCheckBox::toggled, this, [this](bool v) { m_dados.arquivado = v; });
    connect(m_avancado, &QToolButton::toggled, this, [this](bool aberto) {
        m_avancado->setArrowType(aberto ? Qt::DownArrow : Qt::RightArrow);
        m_conteudoAvancado->setVisible(aberto);
    });
    connect(m_icone, &QAbstractButton::clicked, this, [this] { setMostrandoIcones(true); });
    connect(cancelar, &QPushButton::clicked, this, [this] {
        if (m_aoFechar)
            m_aoFechar();
    });
    connect(guardarBotao, &QPushButton::clicked, this, [this] { guardar(); });
    auto *atalho = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(atalho, &QShortcut::activated, this, [this] { guardar(); });
    connect(&CorreioDaEdicaoDeProjeto::instancia(),
            &CorreioDaEdicaoDeProjeto::tab,
            this,
            [this](bool voltar) {
                if (isVisible())
                    andar(voltar);
            });

    m_vazioDaDescricao->setVisible(m_dados.descricao.isEmpty());
    // Loaded once, when the editor opens.
    m_agentes = AgentesComFuncao::doProjeto(m_nomeOriginal, m_dados.pasta);
    m_avancado->setChecked(!m_dados.repositorio.isEmpty());
    m_avancado->setArrowType(m_avancado->isChecked() ? Qt::DownArrow : Qt::RightArrow);
    m_conteudoAvancado->setVisible(m_avancado->isChecked());
    atualizar();
}

QRadioButton *EdicaoDeProjetoView::tipo(TipoDoProjeto t) const
{
    const qsizetype i = MarcaDoProjeto::todosOsTipos().indexOf(t);
    return i >= 0 && i < m_tipos.size() ? m_tipos.at(i) : nullptr;
}

QStringList EdicaoDeProjetoView::linhasDosAgentes() const
{
    QStringList out;
    for (const QLabel *l :
         m_grupoDosAgentes->findChildren<QLabel *>(QStringLiteral("linhaDoAgente")))
        out.append(l->text());
    return out;
}

void EdicaoDeProjetoView::atualizar()
{
    // A registry written by hand may hold a glyph's name rather than the glyph.
    const QString guardado = Glifos::glifoDoIcone(m_dados.icone);
    m_icone->setText(m_dados.icone.isEmpty() || guardado.isEmpty() ? Glifos::sugerido(m_dados.nome)
                                                                   : guardado);
    m_icone->update();
    m_grupoAvancado->setVisible(m_dados.tipo != TipoDoProjeto::customView);
    m_grupoDoProjeto->setVisible(m_dados.tipo == TipoDoProjeto::projeto);
    m_grupoDasEtiquetas->setVisible(m_dados.tipo == TipoDoProjeto::customView);
    switch (m_dados.tipo) {
    case TipoDoProjeto::projeto:
        m_dicaDoTipo->setText(traduzido(QStringLiteral(
            "Projeto tradicional vive na janela de demandas, com threads e agente.")));
        break;
    case TipoDoProjeto::checklist:
        m_dicaDoTipo->setText(NomesDasTeclas::naTela(traduzido(QStringLiteral(
            "Checklist abre numa janela só dele, com corpo grande — ⇧L, ou pela paleta."))));
        break;
    case TipoDoProjeto::customView:
        m_dicaDoTipo->setText(traduzido(QStringLiteral(
            "Custom View lista as tarefas das etiquetas escolhidas, de todos os projetos, na "
            "janela do checklist.")));
        break;
    }
    const int dias = m_dados.revisao;
    m_textoDaRevisao->setText(
        dias == 0 ? traduzido(QStringLiteral("sem revisão"))
                  : traduzido(dias == 1 ? QStringLiteral("dia") : QStringLiteral("dias")));
    CardParts::pintar(m_textoDaRevisao,
                      CardParts::tom(this, dias == 0 ? Tom::terciario : Tom::secundario));
    m_dicaDaIA->setText(traduzido(
        m_dados.comIA
            ? QStringLiteral("Pedidos vão para o agente do projeto, como sempre.")
            : QStringLiteral("Desligada, o que chegar aqui vira registro na linha do tempo "
                             "— nada é enviado a agente nenhum.")));
    m_grupoDosAgentes->setVisible(m_dados.comIA && m_dados.tipo == TipoDoProjeto::projeto);
    CardParts::esvaziar(m_listaDosAgentes);
    QWidget *lista = m_listaDosAgentes->parentWidget();
    m_listaDosAgentes->addWidget(CardParts::rotulo(traduzido(QStringLiteral("O agente do projeto")),
                                                   12,
                                                   CardParts::tom(this, Tom::primario),
                                                   lista));
    for (qsizetype i = 0; i < m_agentes.size() && i < 4; ++i) {
        auto *l = CardParts::rotulo(QStringLiteral("@")
                                        + AgentesComFuncao::limparNome(m_agentes.at(i).nome),
                                    12,
                                    CardParts::tom(this, Tom::primario),
                                    lista);
        l->setObjectName(QStringLiteral("linhaDoAgente"));
        m_listaDosAgentes->addWidget(l);
    }
    if (m_agentes.size() >= 5) {
        auto *l = CardParts::rotulo(
            ::tr(QStringLiteral("e mais %@"), QString::number(m_agentes.size() - 4)),
            12,
            CardParts::tom(this, Tom::terciario),
            lista);
        l->setObjectName(QStringLiteral("maisAgentes"));
        m_listaDosAgentes->addWidget(l);
    }
}

std::optional<EdicaoDeProjeto::Campo> EdicaoDeProjetoView::foco() const
{
    const QWidget *w = QApplication::focusWidget();
    if (!w)
        return std::nullopt;
    if (w == m_nome)
        return Campo::nome;
    if (w == m_icone)
        return Campo::icone;
    if (w == m_objetivo)
        return Campo::objetivo;
    if (qobject_cast<const CampoVim *>(w) && m_descricao->isAncestorOf(w))
        return Campo::descricao;
    return std::nullopt;
}

QList<QWidget *> EdicaoDeProjetoView::controles() const
{
    // In reading order: the left column, the right one, then the footer's buttons.
    QList<QWidget *> todos{m_nome, m_icone, m_objetivo, m_descricao, m_avancado, m_repositorio};
    for (QWidget *w : m_lado->findChildren<QWidget *>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()
            || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue;
        // A scroll area is no stop of its own: what it holds is.
        if (qobject_cast<QAbstractScrollArea *>(w) && !qobject_cast<QPlainTextEdit *>(w)
            && !qobject_cast<QTextEdit *>(w))
            continue;
        // A group of choices is one stop, at the chosen one; the arrows move inside it.
        if (auto *r = qobject_cast<QRadioButton *>(w); r && !r->isChecked())
            continue;
        todos << w;
    }
    todos << m_cancelar << m_guardar;
    QList<QWidget *> out;
    for (QWidget *w : std::as_const(todos))
        if (w && w->isVisibleTo(this) && w->isEnabled())
            out << w;
    return out;
}

void EdicaoDeProjetoView::andar(bool voltando)
{
    const QList<QWidget *> anel = controles();
    if (anel.isEmpty())
        return;
    qsizetype i = -1;
    for (const QWidget *w = QApplication::focusWidget(); w && i < 0 && w != this;
         w = w->parentWidget())
        i = anel.indexOf(const_cast<QWidget *>(w));
    const qsizetype n = anel.size();
    const qsizetype proximo = i < 0 ? (voltando ? n - 1 : 0) : (i + (voltando ? n - 1 : 1)) % n;
    QWidget *alvo = anel.at(proximo);
    if (alvo == m_descricao) {
        focar(Campo::descricao);
    } else {
        alvo->setFocus(Qt::TabFocusReason);
    }
    for (QWidget *w = alvo->parentWidget(); w && w != this; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            area->ensureWidgetVisible(alvo, 0, 8);
            break;
        }
}

void EdicaoDeProjetoView::focar(Campo campo)
{
    switch (campo) {
    case Campo::descricao: {
        ++m_tokenDaDescricao;
        // Out of the line fields first: the description's text view takes the keyboard.
        if (QWidget *w = QApplication::focusWidget())
            w->clearFocus();
        m_opcoesDaDescricao.tokenDeFoco = m_tokenDaDescricao;
        m_descricao->atualizar(m_opcoesDaDescricao);
        break;
    }
    case Campo::nome:
        m_nome->setFocus(Qt::TabFocusReason);
        break;
    case Campo::icone:
        m_icone->setFocus(Qt::TabFocusReason);
        break;
    case Campo::objetivo:
        m_objetivo->setFocus(Qt::TabFocusReason);
        break;
    }
}

void EdicaoDeProjetoView::keyPressEvent(QKeyEvent *evento)
{
    const bool retorno = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (retorno && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        guardar();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void EdicaoDeProjetoView::guardar()
{
    Dados copia = m_dados;
    copia.nome = copia.nome.trimmed();
    if (copia.nome.isEmpty()) {
        Bipe::tocar();
        return;
    }
    if (m_aoGuardar)
        m_aoGuardar(copia);
}

void EdicaoDeProjetoView::setMostrandoIcones(bool mostrando)
{
    if (m_mostrandoIcones == mostrando)
        return;
    m_mostrandoIcones = mostrando;
    m_busca->mostrarEm(m_popover, mostrando, m_icone->mapToGlobal(QPoint(0, m_icone->height())));
}

bool EdicaoDeProjetoView::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_popover && evento->type() == QEvent::Hide)
        m_mostrandoIcones = false;
    if (objeto == m_descricao && evento->type() == QEvent::Resize) {
        m_vazioDaDescricao->setFixedWidth(std::max(0, m_descricao->width() - 22));
        m_vazioDaDescricao->adjustSize();
    }
    return QWidget::eventFilter(objeto, evento);
}

void EdicaoDeProjetoView::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    QPointer<QLineEdit> nome(m_nome);
    m_nome->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, this, [nome] {
        if (nome)
            nome->setFocus(Qt::OtherFocusReason);
    });
}

// ---------------------------------------------------------------- the host

ModalDoProjeto::ModalDoProjeto(const EdicaoDeProjeto::Dados &dados,
                               const QString &nomeOriginal,
                               std::function<void(const EdicaoDeProjeto::Dados &)> aoGuardar,
                               std::function<void()> aoFechar,
                               std::function<void(const LugarDoAgente &)> aoAbrirAgentes,
                               QWidget *parent)
    : QWidget(parent)
    , m_aoFechar(aoFechar)
{
    setObjectName(QStringLiteral("modalDoProjeto"));
    // A modal layer: a dialog to a screen reader, with its title.
    PapelAcessivel::definir(this, QAccessible::Dialog, traduzido(QStringLiteral("Projeto")));
    m_cartao = new CardParts::Cartao(CardParts::Fundo::opaco, this);
    m_cartao->setObjectName(QStringLiteral("cartao"));
    auto *sombra = new QGraphicsDropShadowEffect(m_cartao);
    sombra->setColor(QColor(0, 0, 0, 89));
    sombra->setBlurRadius(30);
    sombra->setOffset(0, 12);
    m_cartao->setGraphicsEffect(sombra);
    auto *c = Disposicao::emColuna(m_cartao, {});
    m_edicao = new EdicaoDeProjetoView(dados,
                                       nomeOriginal,
                                       std::move(aoGuardar),
                                       std::move(aoFechar),
                                       std::move(aoAbrirAgentes),
                                       m_cartao);
    c->addWidget(m_edicao);
}

void ModalDoProjeto::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 89));
}

void ModalDoProjeto::mousePressEvent(QMouseEvent *evento)
{
    evento->accept();
    if (m_aoFechar)
        m_aoFechar();
}

void ModalDoProjeto::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    const QSize cabe = size() - QSize(40, 40);
    const QSize tamanho = QSize(780, 640).boundedTo(cabe).expandedTo(QSize(600, 440));
    m_cartao->resize(tamanho);
    m_cartao->move((width() - tamanho.width()) / 2, (height() - tamanho.height()) / 2);
}

#include "ModalDoProjeto.moc"
