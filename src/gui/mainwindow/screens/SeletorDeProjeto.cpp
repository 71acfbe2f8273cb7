#include "gui/mainwindow/screens/SeletorDeProjeto.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/ListaSobDemanda.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "gui/widgets/SombraDoCartao.h"

using CardParts::Tom;
using Opcao = ModeloDaColunaDaLista::OpcaoDaPaleta;

namespace {

constexpr int kLarguraDoSeletor = 460;
constexpr int kTopoDoSeletor = 70;
// Black at 89 of 255 over the window.
constexpr qreal kFundoDoSeletor = 89 / 255.0;
constexpr int kAlturaDoSeletor = 320;
constexpr int kAlturaDaLinha = 32;

QString simboloDaOpcao(const Opcao &o)
{
    switch (o.tipo) {
    case Opcao::Tipo::agenda:
        if (o.agenda == Agenda::ontem)
            return QStringLiteral("clock.arrow.circlepath");
        return o.agenda == Agenda::hoje ? QStringLiteral("sun.max") : QStringLiteral("sunrise");
    case Opcao::Tipo::projeto:
        return QStringLiteral("folder");
    case Opcao::Tipo::dia:
        return QStringLiteral("calendar");
    case Opcao::Tipo::criar:
        return QStringLiteral("folder.badge.plus");
    case Opcao::Tipo::todos:
        return QStringLiteral("square.stack.3d.up");
    }
    return {};
}

// A row of the selector, filled again in place when a key gives its place another option.
class LinhaDoSeletorDeProjeto final : public QWidget
{
public:
    LinhaDoSeletorDeProjeto(ModeloDaColunaDaLista &modelo, QWidget *pai)
        : QWidget(pai)
        , m_modelo(modelo)
    {
        setObjectName(QStringLiteral("opcao"));
        setFixedHeight(kAlturaDaLinha);
        // An option of the list, named by what it shows.
        PapelAcessivel::definir(this, QAccessible::ListItem);
        // The highlighted row's ground; a row shows it only while highlighted.
        QPalette cores = palette();
        cores.setColor(QPalette::Window,
                       CardParts::comOpacidade(palette().color(QPalette::Highlight), 0.25));
        setPalette(cores);
        auto *linha = Disposicao::emLinha(this, {16, 0, 16, 0}, 8);
        auto *icone = new QWidget(this);
        icone->setFixedWidth(14);
        auto *lugar = Disposicao::emLinha(icone, {});
        m_simbolo = new SimbolosDaJanela::Simbolo(
            QString(), 11, CardParts::tom(this, Tom::secundario), icone);
        lugar->addWidget(m_simbolo, 0, Qt::AlignCenter);
        linha->addWidget(icone);
        m_rotulo
            = CardParts::rotuloMedido(QString(), 14, CardParts::tom(this, Tom::primario), this);
        m_rotulo->setObjectName(QStringLiteral("rotulo"));
        linha->addWidget(m_rotulo);
        m_dica = CardParts::rotulo(traduzido(QStringLiteral("tarefas que vencem")),
                                   11,
                                   CardParts::tom(this, Tom::terciario),
                                   this);
        m_dica->setObjectName(QStringLiteral("dica"));
        linha->addWidget(m_dica);
        linha->addStretch(1);
        m_marca = new SimbolosDaJanela::Simbolo(
            QStringLiteral("checkmark"), 11, palette().color(QPalette::Highlight), this);
        m_marca->setObjectName(QStringLiteral("marcado"));
        linha->addWidget(m_marca);
    }

    void mostrar(const Opcao &o, int indice, bool destacada, bool marcada)
    {
        m_indice = indice;
        setProperty("id", o.id());
        setDestacada(destacada);
        m_simbolo->setNome(simboloDaOpcao(o));
        m_simbolo->setCor(o.tipo == Opcao::Tipo::agenda ? palette().color(QPalette::Highlight)
                                                        : CardParts::tom(this, Tom::secundario));
        const QString rotulo = o.rotulo();
        if (m_rotulo->text() != rotulo)
            m_rotulo->setText(rotulo);
        // A row that never shows a part has none, as a row built for its option alone.
        m_dica->setVisible(o.tipo == Opcao::Tipo::agenda);
        m_dica->setObjectName(o.tipo == Opcao::Tipo::agenda ? QStringLiteral("dica") : QString());
        m_marca->setVisible(marcada);
        m_marca->setObjectName(marcada ? QStringLiteral("marcado") : QString());
    }

    void setDestacada(bool destacada)
    {
        if (property("destacada").isValid() && property("destacada").toBool() == destacada)
            return;
        setProperty("destacada", destacada);
        setAutoFillBackground(destacada);
        if (destacada)
            QTimer::singleShot(0, this, [this] { PapelAcessivel::anunciarAtual(this); });
        update();
    }

protected:
    void mousePressEvent(QMouseEvent *evento) override
    {
        evento->accept();
        m_modelo.setProjetoDestacado(m_indice);
        // The choice closes the selector and rebuilds the rows: not under this row's handler.
        ModeloDaColunaDaLista *modelo = &m_modelo;
        QTimer::singleShot(0, modelo, [modelo] { modelo->escolherProjetoDestacado(); });
    }

private:
    ModeloDaColunaDaLista &m_modelo;
    int m_indice = -1;
    SimbolosDaJanela::Simbolo *m_simbolo = nullptr;
    QLabel *m_rotulo = nullptr;
    QLabel *m_dica = nullptr;
    SimbolosDaJanela::Simbolo *m_marca = nullptr;
};

} // namespace

SeletorDeProjeto::SeletorDeProjeto(ModeloDaColunaDaLista &modelo, QWidget *parent)
    : CamadaFlutuante(kFundoDoSeletor, kTopoDoSeletor, parent)
    , m_modelo(modelo)
{
    setObjectName(QStringLiteral("seletorDeProjeto"));
    m_cartao = new CardParts::Cartao(CardParts::Fundo::translucido, this);
    m_cartao->setObjectName(QStringLiteral("cartao"));
    m_cartao->setGraphicsEffect(
        new SombraDoCartao(QColor(0, 0, 0, 84), 24, QPointF(0, 8), m_cartao));
    auto *coluna = usarCartao(m_cartao, traduzido(QStringLiteral("Projetos")));
    connect(
        this, &CamadaFlutuante::clicouFora, this, [this] { m_modelo.fecharSeletorDeProjeto(); });

    auto *busca = Disposicao::emLinha(nullptr, {16, 13, 16, 13}, 9);
    busca->addWidget(new SimbolosDaJanela::Simbolo(QStringLiteral("line.3.horizontal.decrease"),
                                                   13,
                                                   CardParts::tom(this, Tom::secundario),
                                                   m_cartao));
    m_campo = new QLineEdit(m_cartao);
    m_campo->setAccessibleName(::traduzido(QStringLiteral("Buscar")));
    m_campo->setObjectName(QStringLiteral("busca"));
    m_campo->setFrame(false);
    m_campo->setFont(CardParts::fonte(this, 16));
    m_campo->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette semFundo = m_campo->palette();
    semFundo.setColor(QPalette::Base, Qt::transparent);
    m_campo->setPalette(semFundo);
    busca->addWidget(m_campo, 1);
    auto *dica = CardParts::rotulo(
        NomesDasTeclas::naTela(traduzido(QStringLiteral("⏎ escolhe · esc cancela"))),
        11,
        CardParts::tom(this, Tom::terciario),
        m_cartao);
    dica->setObjectName(QStringLiteral("dica"));
    busca->addWidget(dica);
    coluna->addLayout(busca);
    coluna->addWidget(CardParts::divisor(m_cartao));
    m_rolagem = CardParts::listaRolavel(m_cartao, kLarguraDoSeletor, m_conteudo, m_lista);
    m_rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    coluna->addWidget(m_rolagem);
    // Only the rows in view are built: a search over thousands of projects lists them all.
    m_listaDeLinhas = new ListaSobDemanda(m_rolagem, m_lista->spacing(), m_conteudo);
    m_lista->addWidget(m_listaDeLinhas);
    m_lista->addStretch(1);
    // Measures the width of a row not built yet: the rows are as wide as the widest asks.
    m_medida = new LinhaDoSeletorDeProjeto(m_modelo, m_conteudo);
    m_medida->hide();

    connect(m_campo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_modelo.setBuscaProjeto(texto);
    });
    connect(&m_modelo, &ModeloDaColunaDaLista::mudou, this, &SeletorDeProjeto::aoMudar);
    m_campo->setText(m_modelo.buscaProjeto());
    m_campo->setPlaceholderText(traduzido(m_modelo.migrandoParaProjeto()
                                              ? QStringLiteral("migrar a tarefa para…")
                                              : QStringLiteral("filtrar por projeto…")));
    montarLinhas();
}

void SeletorDeProjeto::aoMudar(ModeloDaColunaDaLista::Campo campo)
{
    using Campo = ModeloDaColunaDaLista::Campo;
    switch (campo) {
    case Campo::buscaProjeto:
        if (m_campo->text() != m_modelo.buscaProjeto())
            m_campo->setText(m_modelo.buscaProjeto());
        montarLinhas();
        break;
    case Campo::migrandoParaProjeto:
        m_campo->setPlaceholderText(traduzido(m_modelo.migrandoParaProjeto()
                                                  ? QStringLiteral("migrar a tarefa para…")
                                                  : QStringLiteral("filtrar por projeto…")));
        montarLinhas();
        break;
    case Campo::projetoDestacado:
        // The same options: only the highlight moves.
        destacar();
        break;
    case Campo::projetos:
    case Campo::filtroProjeto:
    case Campo::threads:
        montarLinhas();
        break;
    default:
        break;
    }
}

QString SeletorDeProjeto::chaveDaLinha(int indice) const
{
    // A project's row, most of the thousands, goes by the name itself, with no text made for
    // it. The other rows start with a line break and what sets them apart: the kind's id, the
    // check mark, or a second line break before a name that starts with one itself.
    constexpr QChar kOutra = u'\n';
    const Opcao &o = m_opcoes.at(indice);
    if (o.tipo == Opcao::Tipo::projeto) {
        if (marcada(o))
            return QString(kOutra) + u'✓' + o.nome;
        return o.nome.startsWith(kOutra) ? QString(kOutra) + kOutra + o.nome : o.nome;
    }
    QString chave = kOutra + o.id();
    if (o.tipo == Opcao::Tipo::dia)
        chave += kOutra + o.titulo;
    return chave;
}

bool SeletorDeProjeto::marcada(const Opcao &o) const
{
    return o.tipo == Opcao::Tipo::projeto && m_modelo.filtroProjeto() == o.nome;
}

QWidget *SeletorDeProjeto::linhaPara(int indice)
{
    // The rows of the options before take the options now in their places.
    LinhaDoSeletorDeProjeto *linha = nullptr;
    if (m_livres < m_guardadas.size()) {
        linha = static_cast<LinhaDoSeletorDeProjeto *>(m_guardadas.at(m_livres));
    } else {
        linha = new LinhaDoSeletorDeProjeto(m_modelo, m_listaDeLinhas);
        m_guardadas.append(linha);
    }
    ++m_livres;
    const Opcao &o = m_opcoes.at(indice);
    linha->mostrar(o, indice, indice == m_modelo.projetoDestacado(), marcada(o));
    m_linhas[indice] = linha;
    return linha;
}

void SeletorDeProjeto::montarLinhas()
{
    m_opcoes = m_modelo.opcoesDaPaleta();
    m_linhas.assign(size_t(m_opcoes.size()), nullptr);
    m_livres = 0;
    m_destacada = m_modelo.projetoDestacado();
    ListaSobDemanda::Linhas linhas;
    linhas.quantas = int(m_opcoes.size());
    // Every row is as tall as the others, at any width.
    linhas.alturaFixa = kAlturaDaLinha;
    linhas.larguraMinima = [this](int indice) {
        const Opcao &o = m_opcoes.at(indice);
        static_cast<LinhaDoSeletorDeProjeto *>(m_medida)->mostrar(o, indice, false, marcada(o));
        return ListaSobDemanda::larguraMinimaNoLayout(m_medida);
    };
    linhas.widget = [this](int indice) { return linhaPara(indice); };
    linhas.chave = [this](int indice) { return chaveDaLinha(indice); };
    m_listaDeLinhas->definir(std::move(linhas));
    // The rows' own height: the list is not laid out yet.
    const QMargins margens = m_lista->contentsMargins();
    const int quantas = int(m_opcoes.size());
    const int altura = quantas * kAlturaDaLinha + std::max(0, quantas - 1) * m_lista->spacing()
                       + margens.top() + margens.bottom() + 2 * m_rolagem->frameWidth();
    m_rolagem->setFixedHeight(quantas == 0 ? 0 : std::min(kAlturaDoSeletor, altura));
    // The card first takes its new height, so the list scrolls within the area it shows.
    posicionarPainel();
    rolarAteADestacada();
}

void SeletorDeProjeto::destacar()
{
    const int antes = m_destacada;
    m_destacada = m_modelo.projetoDestacado();
    for (const int i : {antes, m_destacada}) {
        if (i >= 0 && size_t(i) < m_linhas.size() && m_linhas[size_t(i)])
            static_cast<LinhaDoSeletorDeProjeto *>(m_linhas[size_t(i)])
                ->setDestacada(i == m_destacada);
    }
    rolarAteADestacada();
}

void SeletorDeProjeto::rolarAteADestacada()
{
    if (m_destacada < 0 || m_destacada >= int(m_opcoes.size()))
        return;
    m_listaDeLinhas->rolarAte(m_destacada);
    // The list only scrolls up and down: a row wider than the card, for a long name, does not
    // carry it sideways.
    m_rolagem->horizontalScrollBar()->setValue(0);
    // The first row comes with the list's top margin, as the list opens.
    if (m_destacada == 0)
        m_rolagem->verticalScrollBar()->setValue(0);
}

QList<QWidget *> SeletorDeProjeto::linhas() const
{
    QList<QWidget *> feitas;
    for (QWidget *linha : m_linhas) {
        if (linha)
            feitas.append(linha);
    }
    return feitas;
}

void SeletorDeProjeto::posicionarPainel()
{
    CardParts::dimensionar(m_cartao, kLarguraDoSeletor);
    m_cartao->move((width() - kLarguraDoSeletor) / 2,
                   std::min(kTopoDoSeletor, std::max(0, height() / 10)));
}

void SeletorDeProjeto::resizeEvent(QResizeEvent *evento)
{
    CamadaFlutuante::resizeEvent(evento);
    rolarAteADestacada();
}

void SeletorDeProjeto::showEvent(QShowEvent *evento)
{
    CamadaFlutuante::showEvent(evento);
    // The rows were placed before the list had its size.
    rolarAteADestacada();
    m_campo->setFocus(Qt::OtherFocusReason);
    // Once more on the next turn: the window may still be handing the keyboard around.
    QPointer<QLineEdit> campo(m_campo);
    QTimer::singleShot(0, this, [campo] {
        if (campo)
            campo->setFocus(Qt::OtherFocusReason);
    });
}
