#include "gui/settings/EditorDeLinksDoLancador.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include "base/config/ArquivoIlegivel.h"
#include "base/config/Traducao.h"
#include "base/core/Strings.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FundoFlutuante.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "platform/DesktopOpener.h"

using CardParts::Tom;

namespace {

QColor laranjaDoAviso(const QWidget *w)
{
    return SimbolosDaJanela::cor(VistaDaLista::Cor::laranja, w->palette());
}

QLineEdit *campoDoEditorDeLinks(const QString &dica, const QString &texto, QWidget *pai)
{
    auto *campo = new QLineEdit(texto, pai);
    campo->setPlaceholderText(dica);
    campo->setAccessibleName(dica);
    campo->setFont(CardParts::fonte(pai, 12));
    return campo;
}

bool enderecoDoLinkValido(const QString &texto)
{
    return LinksDoLancador::endereco(texto).has_value();
}

// One stored link; its fields write into the editor's list at every keystroke.
class LinhaDoEditorDeLinks final : public QWidget
{
public:
    LinhaDoEditorDeLinks(const LinkDoLancador &link,
                         std::function<void(const LinkDoLancador &)> aoEditar,
                         std::function<void()> aoRemover,
                         QWidget *pai)
        : QWidget(pai)
        , m_link(link)
    {
        setObjectName(QStringLiteral("linhaDoLink"));
        setProperty("id", link.id);
        auto *linha = Disposicao::emLinha(this, {14, 6, 14, 6}, 8);
        auto *coluna = new QWidget(this);
        coluna->setFixedWidth(18);
        auto *centro = Disposicao::emLinha(coluna, {});
        m_situacao = new SimbolosDaJanela::Simbolo(QStringLiteral("link"), 12, QColor(), coluna);
        m_situacao->setObjectName(QStringLiteral("situacao"));
        centro->addWidget(m_situacao, 0, Qt::AlignCenter);
        linha->addWidget(coluna);

        auto *nome = campoDoEditorDeLinks(::traduzido(QStringLiteral("Nome")), link.nome, this);
        nome->setObjectName(QStringLiteral("nome"));
        nome->setFixedWidth(150);
        linha->addWidget(nome);
        auto *url = campoDoEditorDeLinks(::traduzido(QStringLiteral("Endereço")), link.url, this);
        url->setObjectName(QStringLiteral("url"));
        linha->addWidget(url, 1);
        auto *palavras = campoDoEditorDeLinks(
            ::traduzido(QStringLiteral("Palavras para a busca")), link.palavras, this);
        palavras->setObjectName(QStringLiteral("palavras"));
        palavras->setFixedWidth(150);
        linha->addWidget(palavras);

        const QColor tom = CardParts::tom(this, Tom::secundario);
        m_abrir = new QToolButton(this);
        m_abrir->setObjectName(QStringLiteral("abrir"));
        m_abrir->setAutoRaise(true);
        m_abrir->setIcon(SimbolosDaJanela::icone(QStringLiteral("arrow.up.right.square"), tom, 14));
        m_abrir->setToolTip(::traduzido(QStringLiteral("Abrir no navegador")));
        linha->addWidget(m_abrir);
        auto *tirar = new QToolButton(this);
        tirar->setObjectName(QStringLiteral("tirar"));
        tirar->setAutoRaise(true);
        tirar->setIcon(SimbolosDaJanela::icone(QStringLiteral("trash"), tom, 14));
        tirar->setToolTip(::traduzido(QStringLiteral("Tirar do lançador")));
        linha->addWidget(tirar);

        const auto editar = [this, aoEditar](QString LinkDoLancador::*campo) {
            return [this, aoEditar, campo](const QString &texto) {
                m_link.*campo = texto;
                mostrarSituacao();
                aoEditar(m_link);
            };
        };
        connect(nome, &QLineEdit::textEdited, this, editar(&LinkDoLancador::nome));
        connect(url, &QLineEdit::textEdited, this, editar(&LinkDoLancador::url));
        connect(palavras, &QLineEdit::textEdited, this, editar(&LinkDoLancador::palavras));
        connect(m_abrir, &QToolButton::clicked, this, [this] {
            if (const std::optional<QUrl> endereco = LinksDoLancador::endereco(m_link.url))
                DesktopOpener::open(*endereco);
        });
        connect(tirar, &QToolButton::clicked, this, [aoRemover] { aoRemover(); });
        mostrarSituacao();
    }

private:
    void mostrarSituacao()
    {
        const bool valido = enderecoDoLinkValido(m_link.url);
        m_situacao->setNome(valido ? QStringLiteral("link")
                                   : QStringLiteral("exclamationmark.triangle.fill"));
        m_situacao->setCor(valido ? SimbolosDaJanela::cor(VistaDaLista::Cor::destaque, palette())
                                  : laranjaDoAviso(this));
        m_situacao->setToolTip(
            valido ? QString() : ::traduzido(QStringLiteral("Endereço que o navegador não abre")));
        m_abrir->setEnabled(valido);
    }

    LinkDoLancador m_link;
    SimbolosDaJanela::Simbolo *m_situacao = nullptr;
    QToolButton *m_abrir = nullptr;
};

} // namespace

EditorDeLinksDoLancador::EditorDeLinksDoLancador(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("editorDeLinksDoLancador"));
    const LinksDoLancador::Leitura lida = LinksDoLancador::lerComEstado();
    m_links = lida.links;
    if (lida.falha)
        m_aviso = ArquivoIlegivel::aviso(*lida.falha);

    auto *coluna = Disposicao::emColuna(this, {}, 0);

    auto *cabecalho = new QWidget(this);
    auto *topo = Disposicao::emLinha(cabecalho, {14, 10, 14, 10});
    auto *titulo = CardParts::rotulo(
        ::traduzido(QStringLiteral("Links")), 13, CardParts::tom(this, Tom::primario), cabecalho);
    titulo->setFont(CardParts::fonte(this, 13, QFont::DemiBold));
    topo->addWidget(titulo);
    topo->addStretch(1);
    m_contagem
        = CardParts::rotulo(QString(), 11.5, CardParts::tom(this, Tom::secundario), cabecalho);
    m_contagem->setObjectName(QStringLiteral("contagem"));
    topo->addWidget(m_contagem);
    coluna->addWidget(cabecalho);
    coluna->addWidget(CardParts::divisor(this));

    auto *linhas = new QWidget(this);
    m_colunaDasLinhas = Disposicao::emColuna(linhas, {}, 0);
    coluna->addWidget(linhas);
    m_segundoDivisor = CardParts::divisor(this);
    coluna->addWidget(m_segundoDivisor);

    auto *novo = new QWidget(this);
    novo->setObjectName(QStringLiteral("linhaNova"));
    auto *linha = Disposicao::emLinha(novo, {14, 10, 14, 10}, 8);
    auto *mais = new SimbolosDaJanela::Simbolo(
        QStringLiteral("plus"), 12, CardParts::tom(this, Tom::secundario), novo);
    auto *colunaDoMais = new QWidget(novo);
    colunaDoMais->setFixedWidth(18);
    auto *centro = Disposicao::emLinha(colunaDoMais, {});
    mais->setParent(colunaDoMais);
    centro->addWidget(mais, 0, Qt::AlignCenter);
    linha->addWidget(colunaDoMais);
    m_nome = campoDoEditorDeLinks(::traduzido(QStringLiteral("Nome")), QString(), novo);
    m_nome->setObjectName(QStringLiteral("novoNome"));
    m_nome->setFixedWidth(150);
    linha->addWidget(m_nome);
    m_endereco = campoDoEditorDeLinks(
        ::traduzido(QStringLiteral("docs.exemplo.com/guia… ou https://exemplo.com/…")),
        QString(),
        novo);
    m_endereco->setObjectName(QStringLiteral("novoEndereco"));
    // Its hint is an example, no name.
    m_endereco->setAccessibleName(::traduzido(QStringLiteral("Endereço")));
    // The field is narrow beside the others: the tool-tip holds its whole example.
    m_endereco->setToolTip(m_endereco->placeholderText());
    linha->addWidget(m_endereco, 1);
    m_palavras = campoDoEditorDeLinks(
        ::traduzido(QStringLiteral("Palavras para a busca")), QString(), novo);
    m_palavras->setObjectName(QStringLiteral("novasPalavras"));
    m_palavras->setFixedWidth(150);
    linha->addWidget(m_palavras);
    m_adicionar = new QPushButton(::traduzido(QStringLiteral("Adicionar")), novo);
    m_adicionar->setObjectName(QStringLiteral("adicionar"));
    linha->addWidget(m_adicionar);
    coluna->addWidget(novo);

    const auto revisar = [this] { m_adicionar->setEnabled(podeAdicionar()); };
    for (QLineEdit *campo : {m_nome, m_endereco, m_palavras})
        connect(campo, &QLineEdit::textChanged, this, revisar);
    connect(m_adicionar, &QPushButton::clicked, this, &EditorDeLinksDoLancador::acrescentar);
    connect(m_endereco, &QLineEdit::returnPressed, this, &EditorDeLinksDoLancador::acrescentar);
    connect(m_palavras, &QLineEdit::returnPressed, this, &EditorDeLinksDoLancador::acrescentar);
    revisar();
    montarLinhas();
}

bool EditorDeLinksDoLancador::podeAdicionar() const
{
    return !Utils::Strings::trimmedSpacesAndTabs(m_nome->text()).isEmpty()
           && enderecoDoLinkValido(m_endereco->text());
}

void EditorDeLinksDoLancador::acrescentar()
{
    if (!podeAdicionar())
        return;
    LinkDoLancador link;
    link.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    link.nome = Utils::Strings::trimmedSpacesAndTabs(m_nome->text());
    link.url = Utils::Strings::trimmedSpacesAndTabs(m_endereco->text());
    link.palavras = Utils::Strings::trimmedSpacesAndTabs(m_palavras->text());
    QList<LinkDoLancador> novos = m_links;
    novos.append(link);
    // Unwritten, the link is not shown and what was typed stays in the fields.
    if (salvar(novos)) {
        m_nome->clear();
        m_endereco->clear();
        m_palavras->clear();
    }
    montarLinhas();
}

void EditorDeLinksDoLancador::remover(const QString &id)
{
    QList<LinkDoLancador> ficam = m_links;
    ficam.removeIf([&id](const LinkDoLancador &link) { return link.id == id; });
    salvar(ficam);
    montarLinhas();
}

bool EditorDeLinksDoLancador::salvar(const QList<LinkDoLancador> &links)
{
    // The list shown is the one in the file: a change that was not written is not kept.
    if (!LinksDoLancador::gravar(links)) {
        const LinksDoLancador::Leitura lida = LinksDoLancador::lerComEstado();
        m_aviso = lida.falha
                      ? ArquivoIlegivel::aviso(*lida.falha)
                      : ::tr(QStringLiteral("não consegui gravar %@."), LinksDoLancador::caminho());
        return false;
    }
    m_aviso.clear();
    m_links = links;
    return true;
}

void EditorDeLinksDoLancador::montarLinhas()
{
    CardParts::esvaziar(m_colunaDasLinhas);
    m_linhas.clear();
    for (const LinkDoLancador &link : std::as_const(m_links)) {
        const QString id = link.id;
        auto *linha = new LinhaDoEditorDeLinks(
            link,
            [this, id](const LinkDoLancador &editado) {
                QList<LinkDoLancador> editados = m_links;
                for (LinkDoLancador &l : editados) {
                    if (l.id == id)
                        l = editado;
                }
                salvar(editados);
                atualizarCabecalho();
            },
            [this, id] {
                // After the click returns: the row that holds the button goes away.
                QMetaObject::invokeMethod(
                    this, [this, id] { remover(id); }, Qt::QueuedConnection);
            },
            m_colunaDasLinhas->parentWidget());
        m_colunaDasLinhas->addWidget(linha);
        linha->show();
        m_linhas.append(linha);
    }
    m_segundoDivisor->setVisible(!m_links.isEmpty());
    atualizarCabecalho();
}

void EditorDeLinksDoLancador::atualizarCabecalho()
{
    m_contagem->setWordWrap(!m_aviso.isEmpty());
    if (!m_aviso.isEmpty())
        m_contagem->setText(m_aviso);
    else if (m_links.isEmpty())
        m_contagem->setText(::traduzido(QStringLiteral("nenhum ainda")));
    else
        m_contagem->setText(
            ::tr(QStringLiteral("%@ no lançador"), QString::number(m_links.size())));
}

void EditorDeLinksDoLancador::paintEvent(QPaintEvent *)
{
    FundoFlutuante::contornar(*this,
                              10,
                              palette().color(QPalette::Base),
                              CardParts::comOpacidade(palette().color(QPalette::WindowText), 0.10));
}
