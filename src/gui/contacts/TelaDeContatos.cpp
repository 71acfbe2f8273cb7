#include "gui/contacts/TelaDeContatos.h"

#include <algorithm>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "gui/contacts/MarcaDoContato.h"
#include "gui/missions/FluxoDeChips.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/ListaSobDemanda.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;
using SimbolosDaJanela::Simbolo;

namespace {

constexpr int kLarguraDosContatos = 640;
constexpr int kTopoDosContatos = 70;
// Black at 77 of 255 over the window.
constexpr qreal kFundoDosContatos = 77 / 255.0;
constexpr int kAlturaDaListaDeContatos = 520;

const TelaDeContatos::Campo kOrdemDoFormulario[] = {
    TelaDeContatos::Campo::nome,
    TelaDeContatos::Campo::numero,
    TelaDeContatos::Campo::email,
    TelaDeContatos::Campo::notas,
};

Simbolo *simboloDosContatos(const QString &nome, qreal pontos, const QColor &cor, QWidget *parent)
{
    auto *s = new Simbolo(nome, pontos, cor, parent);
    s->setObjectName(QStringLiteral("simbolo"));
    return s;
}

// One contact of the list; a click only highlights it.
class LinhaDeContato final : public QWidget
{
public:
    LinhaDeContato(
        ModeloDosContatos &modelo, const Contato &c, int indice, bool destacada, QWidget *pai)
        : QWidget(pai)
        , m_modelo(modelo)
        , m_indice(indice)
    {
        setObjectName(QStringLiteral("linhaDeContato"));
        setProperty("destacada", destacada);
        if (destacada) {
            setAutoFillBackground(true);
            QPalette cores = palette();
            cores.setColor(QPalette::Window,
                           CardParts::comOpacidade(palette().color(QPalette::Highlight), 0.22));
            setPalette(cores);
        }
        auto *linha = Disposicao::emLinha(this, {16, 7, 16, 7}, 10);
        linha->setAlignment(Qt::AlignTop);
        auto *icone = new QWidget(this);
        icone->setFixedWidth(16);
        auto *lugar = Disposicao::emColuna(icone, {2, 2, 2, 0});
        lugar->addWidget(simboloDosContatos(
            MarcaDoContato::simbolo(c.tipo()), 12, MarcaDoContato::cor(c.tipo(), this), icone));
        lugar->addStretch(1);
        linha->addWidget(icone, 0, Qt::AlignTop);

        auto *coluna = new QVBoxLayout;
        coluna->setSpacing(3);
        auto *nome = CardParts::rotulo(c.nome, 14, CardParts::tom(this, Tom::primario), this);
        nome->setObjectName(QStringLiteral("nome"));
        nome->setFont(CardParts::fonte(this, 14, destacada ? QFont::DemiBold : QFont::Normal));
        coluna->addWidget(nome);

        auto *detalhes = new QHBoxLayout;
        detalhes->setSpacing(6);
        const QString numero = c.telefoneLegivel().value_or(c.endereco.value_or(QString()));
        auto *canal = CardParts::rotulo(numero, 11.5, CardParts::tom(this, Tom::secundario), this);
        canal->setObjectName(QStringLiteral("numero"));
        QFont mono = CardParts::fonte(this, 11.5);
        mono.setStyleHint(QFont::Monospace);
        mono.setFamily(QStringLiteral("monospace"));
        canal->setFont(mono);
        detalhes->addWidget(canal);
        if (c.email) {
            auto *email = CardParts::rotulo(
                QStringLiteral("· ") + *c.email, 11.5, CardParts::tom(this, Tom::secundario), this);
            email->setObjectName(QStringLiteral("email"));
            detalhes->addWidget(email);
        }
        if (!c.projetos.isEmpty()) {
            auto *projetos
                = CardParts::rotulo(QStringLiteral("· ") + c.projetos.join(QStringLiteral(", ")),
                                    11,
                                    CardParts::tom(this, Tom::terciario),
                                    this);
            projetos->setObjectName(QStringLiteral("projetos"));
            detalhes->addWidget(projetos);
        }
        detalhes->addStretch(1);
        coluna->addLayout(detalhes);
        if (c.apelidos && !c.apelidos->isEmpty()) {
            auto *apelidos = CardParts::rotulo(::tr(QStringLiteral("também: "))
                                                   + c.apelidos->join(QStringLiteral(", ")),
                                               10.5,
                                               CardParts::tom(this, Tom::terciario),
                                               this);
            apelidos->setObjectName(QStringLiteral("apelidos"));
            coluna->addWidget(apelidos);
        }
        if (destacada && !c.notas.isEmpty()) {
            // At most three lines of notes.
            QStringList linhas = c.notas.split(QLatin1Char('\n'));
            const bool cortou = linhas.size() > 3;
            linhas = linhas.mid(0, 3);
            auto *notas = CardParts::rotulo(linhas.join(QLatin1Char('\n'))
                                                + (cortou ? QStringLiteral("…") : QString()),
                                            11,
                                            CardParts::tom(this, Tom::secundario),
                                            this);
            notas->setObjectName(QStringLiteral("notas"));
            notas->setWordWrap(true);
            notas->setMaximumHeight(notas->fontMetrics().lineSpacing() * 3 + 2);
            coluna->addWidget(notas);
        }
        linha->addLayout(coluna, 1);
        linha->addSpacing(8);
        auto *tipo = CardParts::rotulo(
            Contato::rotulo(c.tipo()), 10.5, CardParts::tom(this, Tom::terciario), this);
        tipo->setObjectName(QStringLiteral("tipo"));
        linha->addWidget(tipo, 0, Qt::AlignTop);

        QStringList partes{c.nome};
        if (!numero.isEmpty())
            partes << numero;
        if (c.email)
            partes << *c.email;
        if (!c.projetos.isEmpty())
            partes << c.projetos.join(QStringLiteral(", "));
        if (c.apelidos && !c.apelidos->isEmpty())
            partes << ::tr(QStringLiteral("também: ")) + c.apelidos->join(QStringLiteral(", "));
        partes << Contato::rotulo(c.tipo());
        PapelAcessivel::definir(this, QAccessible::ListItem, partes.join(QStringLiteral(", ")));
        if (destacada) {
            setAccessibleDescription(c.notas);
            PapelAcessivel::selecionar(this, true);
        }
    }

protected:
    void mousePressEvent(QMouseEvent *evento) override
    {
        evento->accept();
        m_modelo.setContatoDestacado(m_indice);
    }

private:
    ModeloDosContatos &m_modelo;
    int m_indice;
};

QLineEdit *campoDoFormulario(const QString &nome, qreal pontos, QWidget *pai)
{
    auto *campo = new QLineEdit(pai);
    campo->setObjectName(nome);
    campo->setFont(CardParts::fonte(pai, pontos));
    return campo;
}

} // namespace

TelaDeContatos::TelaDeContatos(ModeloDosContatos &modelo, QWidget *parent)
    : CamadaFlutuante(kFundoDosContatos, kTopoDosContatos, parent)
    , m_modelo(modelo)
{
    setObjectName(QStringLiteral("telaDeContatos"));
    m_cartao = new CardParts::Cartao(CardParts::Fundo::translucido, this);
    m_cartao->setObjectName(QStringLiteral("painelDeContatos"));
    m_cartao->setFixedWidth(kLarguraDosContatos);
    auto *coluna = usarCartao(m_cartao, traduzido(QStringLiteral("Contatos")));
    connect(this, &CamadaFlutuante::clicouFora, this, [this] {
        m_modelo.setContatosAbertos(false);
        m_modelo.setEditandoContato(std::nullopt);
    });

    // List mode: the search row, a divider, the rows.
    m_modoLista = new QWidget(m_cartao);
    auto *lista = Disposicao::emColuna(m_modoLista, {}, 0);
    m_busca = CardParts::campoDeBusca(17, m_modoLista);
    m_busca->setObjectName(QStringLiteral("buscaDeContato"));
    m_busca->setPlaceholderText(
        ::tr(QStringLiteral("Buscar contato por nome, projeto, email ou número…")));
    connect(m_busca, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_modelo.setBuscaDeContato(texto);
    });
    QHBoxLayout *linha = nullptr;
    QWidget *cabecalho = linhaDoCampo(QStringLiteral("person.crop.circle"), m_busca, linha);
    m_contagem = CardParts::rotulo(QString(), 11, CardParts::tom(this, Tom::terciario), cabecalho);
    m_contagem->setObjectName(QStringLiteral("contagem"));
    m_contagem->setFont(mono(this, 11));
    linha->addWidget(m_contagem);
    lista->addWidget(cabecalho);
    lista->addWidget(CardParts::divisor(m_modoLista));
    m_rolagem = CardParts::listaRolavel(m_modoLista, kLarguraDosContatos, m_conteudo, m_lista);
    lista->addWidget(m_rolagem);
    m_linhasSobDemanda = new ListaSobDemanda(m_rolagem, m_lista->spacing(), m_conteudo);
    m_lista->addWidget(m_linhasSobDemanda);
    coluna->addWidget(m_modoLista);

    // Form mode.
    m_modoFormulario = new QWidget(m_cartao);
    auto *form = Disposicao::emColuna(m_modoFormulario, {16, 16, 16, 16}, 10);
    m_titulo = CardParts::rotulo(QString(), 10.5, CardParts::tom(this, Tom::terciario), this);
    m_titulo->setObjectName(QStringLiteral("tituloDoFormulario"));
    QFont fonteDoTitulo = CardParts::fonte(this, 10.5, QFont::DemiBold);
    fonteDoTitulo.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    m_titulo->setFont(fonteDoTitulo);
    form->addWidget(m_titulo);
    m_nome = campoDoFormulario(QStringLiteral("nome"), 14, m_modoFormulario);
    m_nome->setPlaceholderText(::tr(QStringLiteral("Nome — como você procuraria"))
                               + QStringLiteral(" (") + ::tr(QStringLiteral("ex.:"))
                               + QStringLiteral(" Marina Duarte - Padaria Aurora)"));
    connect(m_nome, &QLineEdit::textEdited, this, [this](const QString &t) {
        editar([&t](Contato &c) { c.nome = t; });
    });
    form->addWidget(m_nome);
    auto *segmentos = new QHBoxLayout;
    segmentos->setSpacing(0);
    m_tipos = new QButtonGroup(this);
    m_tipos->setExclusive(true);
    for (const Contato::Tipo tipo : Contato::tipos()) {
        auto *botao = new QPushButton(Contato::rotulo(tipo), m_modoFormulario);
        botao->setObjectName(Contato::valorDoTipo(tipo));
        botao->setCheckable(true);
        // The keyboard never stops on the picker: Tab moves among the text fields only.
        botao->setFocusPolicy(Qt::NoFocus);
        m_tipos->addButton(botao, int(tipo));
        segmentos->addWidget(botao);
    }
    segmentos->addStretch(1);
    connect(m_tipos, &QButtonGroup::idClicked, this, [this](int id) {
        editar([id](Contato &c) { c.canal = Contato::valorDoTipo(Contato::Tipo(id)); });
    });
    form->addLayout(segmentos);
    m_numero = campoDoFormulario(QStringLiteral("numero"), 14, m_modoFormulario);
    m_numero->setFont([&] {
        QFont f = CardParts::fonte(this, 14);
        f.setStyleHint(QFont::Monospace);
        f.setFamily(QStringLiteral("monospace"));
        return f;
    }());
    connect(m_numero, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_modelo.setNumeroEmEdicao(t);
    });
    form->addWidget(m_numero);
    m_email = campoDoFormulario(QStringLiteral("email"), 14, m_modoFormulario);
    m_email->setPlaceholderText(::tr(QStringLiteral("Email (opcional)")));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    connect(m_email, &QLineEdit::textEdited, this, [this](const QString &t) {
        editar([&t](Contato &c) { c.email = t; });
    });
    form->addWidget(m_email);
    m_notas = campoDoFormulario(QStringLiteral("notas"), 13, m_modoFormulario);
    m_notas->setPlaceholderText(::tr(QStringLiteral("Notas — quem é, de onde conhece")));
    connect(m_notas, &QLineEdit::textEdited, this, [this](const QString &t) {
        editar([&t](Contato &c) { c.notas = t; });
    });
    form->addWidget(m_notas);
    m_projetos = CardParts::rotulo(QString(), 11, CardParts::tom(this, Tom::terciario), this);
    m_projetos->setObjectName(QStringLiteral("projetosDoContato"));
    form->addWidget(m_projetos);
    auto *botoes = new QHBoxLayout;
    auto *guardar = new QPushButton(::tr(QStringLiteral("Guardar")), m_modoFormulario);
    guardar->setObjectName(QStringLiteral("guardar"));
    guardar->setDefault(true);
    guardar->setFocusPolicy(Qt::NoFocus);
    connect(guardar, &QPushButton::clicked, this, [this] { m_modelo.guardarContato(); });
    auto *cancelar = new QPushButton(::tr(QStringLiteral("Cancelar")), m_modoFormulario);
    cancelar->setObjectName(QStringLiteral("cancelar"));
    cancelar->setFocusPolicy(Qt::NoFocus);
    connect(cancelar, &QPushButton::clicked, this, [this] {
        m_modelo.setEditandoContato(std::nullopt);
    });
    botoes->addWidget(guardar);
    botoes->addWidget(cancelar);
    botoes->addStretch(1);
    form->addLayout(botoes);
    coluna->addWidget(m_modoFormulario);

    QHBoxLayout *margens = nullptr;
    m_rodape = CardParts::rodape(m_cartao, margens);
    m_rodape->setFixedWidth(kLarguraDosContatos);
    m_dicasDoRodape = FluxoDeChips::dicasDoRodape(m_rodape, margens, 14);
    coluna->addWidget(m_rodape);

    connect(&m_modelo, &ModeloDosContatos::mudou, this, &TelaDeContatos::aoMudar);
    atualizar();
}

void TelaDeContatos::aoMudar(ModeloDosContatos::Campo campo)
{
    using C = ModeloDosContatos::Campo;
    switch (campo) {
    case C::contatos:
    case C::buscaDeContato:
    case C::contatoDestacado:
    case C::editandoContato:
    case C::numeroEmEdicao:
        atualizar();
        break;
    case C::pedirCampoDoContato:
        aplicarPedidoDeCampo();
        break;
    default:
        break;
    }
}

void TelaDeContatos::editar(const std::function<void(Contato &)> &mudar)
{
    std::optional<Contato> c = m_modelo.editandoContato();
    if (!c)
        return;
    mudar(*c);
    m_modelo.setEditandoContato(c);
}

void TelaDeContatos::atualizar()
{
    const std::optional<Contato> &editando = m_modelo.editandoContato();
    m_modoLista->setVisible(!editando);
    m_modoFormulario->setVisible(editando.has_value());
    if (editando)
        montarFormulario();
    else
        montarLista();
    montarRodape();
    CardParts::dimensionar(m_cartao, kLarguraDosContatos);

    // The form opening or closing moves the keyboard to its first field or back to the search.
    const std::optional<QString> id = editando ? std::optional(editando->id) : std::nullopt;
    if (id != m_idNoFormulario) {
        m_idNoFormulario = id;
        if (!m_primeiraVez)
            focar(id ? Campo::nome : Campo::busca);
    }
    m_primeiraVez = false;
}

void TelaDeContatos::montarLista()
{
    if (m_busca->text() != m_modelo.buscaDeContato())
        m_busca->setText(m_modelo.buscaDeContato());
    m_filtrados = m_modelo.contatosFiltrados();
    m_contagem->setText(QString::number(m_filtrados.size()));
    m_destacado = m_modelo.contatoDestacado();

    // The rows of before show what the model was: they go, as a full rebuild took them. Only
    // the rows in view are built again, the others when they come into view.
    for (const QPointer<QWidget> &w : std::as_const(m_feitas))
        if (w) {
            w->hide();
            w->deleteLater();
        }
    m_feitas.assign(size_t(m_filtrados.size()), nullptr);
    if (m_semLinhas) {
        m_semLinhas->hide();
        m_semLinhas->deleteLater();
        m_semLinhas = nullptr;
    }
    m_linhasSobDemanda->definir({int(m_filtrados.size()),
                                 [this](int i, int largura) { return alturaDaLinha(i, largura); },
                                 [this](int i) { return larguraMinimaDaLinha(i); },
                                 [this](int i) { return construirLinha(i); },
                                 [this](int i) { return chaveDaLinha(i); }});
    m_linhasSobDemanda->setVisible(!m_filtrados.isEmpty());
    if (m_filtrados.isEmpty()) {
        // The key names are turned before the search text goes in.
        const QString texto
            = m_modelo.contatos().isEmpty()
                  ? NomesDasTeclas::naTela(
                      ::traduzido(QStringLiteral("Nenhum contato ainda. ⌘N cria o primeiro.")))
                  : Traducao::formatar(NomesDasTeclas::naTela(::traduzido(
                                           QStringLiteral("Ninguém com “%@”. ⌘N cadastra."))),
                                       {m_modelo.buscaDeContato()});
        m_semLinhas
            = CardParts::semLinhas(texto, CardParts::tom(this, Tom::terciario), 14, m_conteudo);
        m_lista->addWidget(m_semLinhas);
        m_semLinhas->show();
        CardParts::ajustarAltura(
            m_rolagem, m_lista, m_conteudo, kLarguraDosContatos, kAlturaDaListaDeContatos);
        return;
    }
    // The list's height is read from its first rows, measured now up to the most it shows.
    const QMargins margens = m_lista->contentsMargins();
    int altura = margens.top() + margens.bottom();
    for (int i = 0; i < m_filtrados.size() && altura < kAlturaDaListaDeContatos; ++i)
        altura += alturaDaLinha(i, kLarguraDosContatos);
    m_rolagem->setFixedHeight(std::min(altura, kAlturaDaListaDeContatos));
    if (m_destacado >= 0 && m_destacado < m_filtrados.size()) {
        m_linhasSobDemanda->rolarAte(m_destacado);
        // The highlight is the list's own, not Qt's focus (that stays in the search): a screen
        // reader hears of a move to another contact, not of the same one found again.
        if (m_filtrados[m_destacado].id != m_destacadoAnunciado) {
            m_destacadoAnunciado = m_filtrados[m_destacado].id;
            PapelAcessivel::anunciarAtual(m_linhasSobDemanda->construir(m_destacado));
        }
    }
}

QWidget *TelaDeContatos::construirLinha(int indice)
{
    QPointer<QWidget> &feita = m_feitas[size_t(indice)];
    if (!feita)
        feita = new LinhaDeContato(
            m_modelo, m_filtrados[indice], indice, indice == m_destacado, m_linhasSobDemanda);
    return feita;
}

QString TelaDeContatos::chaveDaLinha(int indice) const
{
    const Contato &c = m_filtrados[indice];
    return QStringList{c.nome,
                       c.telefoneLegivel().value_or(c.endereco.value_or(QString())),
                       c.email.value_or(QString()),
                       c.projetos.join(QStringLiteral(", ")),
                       c.apelidos.value_or(QStringList()).join(QStringLiteral(", ")),
                       Contato::rotulo(c.tipo()),
                       indice == m_destacado ? c.notas : QString(),
                       indice == m_destacado ? QStringLiteral("1") : QStringLiteral("0")}
        .join(QChar(0x1f));
}

// A row not built is measured on a sample of its shape, hidden, given the row's texts; the
// highlighted one, which alone shows its notes, on a row of its own.
QWidget *TelaDeContatos::amostraDaLinha(int indice)
{
    const Contato &c = m_filtrados[indice];
    if (indice == m_destacado) {
        delete m_amostraDestacada;
        m_amostraDestacada = new LinhaDeContato(m_modelo, c, indice, true, m_conteudo);
        m_amostraDestacada->hide();
        return m_amostraDestacada;
    }
    const QString forma
        = QStringList{Contato::rotulo(c.tipo()),
                      c.email ? QStringLiteral("e") : QString(),
                      c.projetos.isEmpty() ? QString() : QStringLiteral("p"),
                      c.apelidos && !c.apelidos->isEmpty() ? QStringLiteral("a") : QString()}
              .join(QChar(0x1f));
    QPointer<QWidget> &amostra = m_amostras[forma];
    if (!amostra) {
        amostra = new LinhaDeContato(m_modelo, c, indice, false, m_conteudo);
        amostra->hide();
        return amostra;
    }
    const auto texto = [&](const char *nome, const QString &valor) {
        if (auto *rotulo = amostra->findChild<QLabel *>(QString::fromLatin1(nome)))
            rotulo->setText(valor);
    };
    texto("nome", c.nome);
    texto("numero", c.telefoneLegivel().value_or(c.endereco.value_or(QString())));
    if (c.email)
        texto("email", QStringLiteral("· ") + *c.email);
    if (!c.projetos.isEmpty())
        texto("projetos", QStringLiteral("· ") + c.projetos.join(QStringLiteral(", ")));
    if (c.apelidos && !c.apelidos->isEmpty())
        texto("apelidos",
              ::tr(QStringLiteral("também: ")) + c.apelidos->join(QStringLiteral(", ")));
    // The sample is never shown: its layouts are told their texts changed.
    for (QLayout *l : amostra->findChildren<QLayout *>())
        l->invalidate();
    amostra->layout()->invalidate();
    return amostra;
}

int TelaDeContatos::alturaDaLinha(int indice, int largura)
{
    return ListaSobDemanda::alturaNoLayout(amostraDaLinha(indice), largura);
}

int TelaDeContatos::larguraMinimaDaLinha(int indice)
{
    return ListaSobDemanda::larguraMinimaNoLayout(amostraDaLinha(indice));
}

void TelaDeContatos::montarFormulario()
{
    const Contato &c = *m_modelo.editandoContato();
    const QList<Contato> &todos = m_modelo.contatos();
    const bool existe
        = std::any_of(todos.cbegin(), todos.cend(), [&](const Contato &o) { return o.id == c.id; });
    m_titulo->setText(existe ? ::traduzido(QStringLiteral("EDITAR CONTATO"))
                             : ::traduzido(QStringLiteral("CONTATO NOVO")));
    const auto sincronizar = [](QLineEdit *campo, const QString &texto) {
        if (campo->text() != texto)
            campo->setText(texto);
    };
    sincronizar(m_nome, c.nome);
    sincronizar(m_numero, m_modelo.numeroEmEdicao());
    sincronizar(m_email, c.email.value_or(QString()));
    sincronizar(m_notas, c.notas);
    if (QAbstractButton *b = m_tipos->button(int(c.tipo())))
        b->setChecked(true);
    m_numero->setPlaceholderText(c.tipo() == Contato::Tipo::gchat
                                     ? ::traduzido(QStringLiteral("Link do chat"))
                                           + QStringLiteral(" (https://chat.google.com/dm/…)")
                                     : ::traduzido(QStringLiteral("Número (84 99999-9999)")));
    m_projetos->setVisible(!c.projetos.isEmpty());
    m_projetos->setText(::tr(QStringLiteral("Projetos: ")) + c.projetos.join(QStringLiteral(", ")));
}

void TelaDeContatos::montarRodape()
{
    QList<QPair<QString, QString>> dicas;
    if (m_modelo.editandoContato()) {
        dicas = {{QStringLiteral("⇥"), ::traduzido(QStringLiteral("próximo campo"))},
                 {QStringLiteral("⌘⏎"), ::traduzido(QStringLiteral("guardar"))},
                 {QStringLiteral("esc"), ::traduzido(QStringLiteral("cancelar"))}};
    } else {
        const auto atual = m_modelo.contatoAtual();
        dicas = {{QStringLiteral("↑ ↓"), ::traduzido(QStringLiteral("escolher"))},
                 {QStringLiteral("⏎"),
                  atual ? Contato::acao(atual->tipo()) : ::traduzido(QStringLiteral("abrir"))},
                 {QStringLiteral("⌘C"), ::traduzido(QStringLiteral("copiar número"))},
                 {QStringLiteral("⌘N"), ::traduzido(QStringLiteral("novo"))},
                 {QStringLiteral("⌘E"), ::traduzido(QStringLiteral("editar"))},
                 {QStringLiteral("esc"), ::traduzido(QStringLiteral("fechar"))}};
    }
    CardParts::trocarDicas(m_dicas, dicas, m_dicasDoRodape);
}

void TelaDeContatos::aplicarPedidoDeCampo()
{
    const std::optional<int> pedido = m_modelo.pedirCampoDoContato();
    if (!pedido)
        return;
    m_modelo.setPedirCampoDoContato(std::nullopt);
    int posicao = 0;
    const std::optional<Campo> agora = focado();
    for (int i = 0; i < 4; ++i) {
        if (agora == kOrdemDoFormulario[i])
            posicao = i;
    }
    focar(kOrdemDoFormulario[((posicao + *pedido) % 4 + 4) % 4]);
}

QLineEdit *TelaDeContatos::campo(Campo c) const
{
    switch (c) {
    case Campo::busca:
        return m_busca;
    case Campo::nome:
        return m_nome;
    case Campo::numero:
        return m_numero;
    case Campo::email:
        return m_email;
    case Campo::notas:
        return m_notas;
    }
    return nullptr;
}

void TelaDeContatos::focar(Campo c)
{
    // Again on the next turn: a field shown by this very update takes the focus only then.
    if (QLineEdit *e = campo(c))
        e->setFocus(Qt::OtherFocusReason);
    QPointer<TelaDeContatos> eu(this);
    QTimer::singleShot(0, this, [eu, c] {
        if (eu && eu->isVisible()) {
            if (QLineEdit *e = eu->campo(c))
                e->setFocus(Qt::OtherFocusReason);
        }
    });
}

std::optional<TelaDeContatos::Campo> TelaDeContatos::focado() const
{
    for (const Campo c : {Campo::busca, Campo::nome, Campo::numero, Campo::email, Campo::notas}) {
        if (campo(c)->hasFocus())
            return c;
    }
    return std::nullopt;
}

QList<QWidget *> TelaDeContatos::linhas() const
{
    QList<QWidget *> out;
    for (const QPointer<QWidget> &w : m_feitas)
        if (w)
            out.append(w);
    return out;
}

QString TelaDeContatos::textoSemLinhas() const
{
    return m_semLinhas && m_modoLista->isVisibleTo(this) ? m_semLinhas->text() : QString();
}

QString TelaDeContatos::titulo() const
{
    return m_modoFormulario->isVisibleTo(this) ? m_titulo->text() : QString();
}

QList<QAbstractButton *> TelaDeContatos::tipos() const
{
    return m_tipos->buttons();
}

void TelaDeContatos::showEvent(QShowEvent *evento)
{
    CamadaFlutuante::showEvent(evento);
    focar(m_modelo.editandoContato() ? Campo::nome : Campo::busca);
}
