#include "gui/settings/EditorDeRoteamento.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/settings/AjustesRoteamento.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/FonteFixa.h"
#include "gui/widgets/FundoFlutuante.h"
#include "gui/widgets/SimbolosDaJanela.h"

using CardParts::Tom;

namespace {

// The platform orange of a warning that blocks nothing, made to read on the window.
QColor laranjaDoEditor(const QWidget *w)
{
    return SimbolosDaJanela::cor(VistaDaLista::Cor::laranja, w->palette());
}

// The template's area on the text background, 7-point corners and a faint border.
class MolduraDasRegras final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        FundoFlutuante::contornar(
            *this,
            7,
            palette().color(QPalette::Base),
            CardParts::comOpacidade(CardParts::tom(this, Tom::primario), 0.15));
    }
};

QLabel *textoQueQuebra(const QString &texto, qreal pontos, Tom tom, QWidget *pai)
{
    auto *rotulo = CardParts::rotulo(texto, pontos, CardParts::tom(pai, tom), pai);
    rotulo->setWordWrap(true);
    return rotulo;
}

} // namespace

EditorDeRoteamento::EditorDeRoteamento(Preferencias &preferencias, QWidget *parent)
    : QWidget(parent)
    , m_modelo(new AjustesRoteamento(preferencias, {}, this))
{
    setObjectName(QStringLiteral("editorDeRoteamento"));
    auto *coluna = Disposicao::emColuna(this, {}, 10);

    coluna->addWidget(textoQueQuebra(
        traduzido(QStringLiteral(
            "Regras para escolher o destino de um ditado sem projeto marcado. Os marcadores "
            "{destinations} (sessões abertas), {startable} (projetos sem sessão), {session} (o "
            "fallback) e {previous} (o ditado anterior) são preenchidos na hora.")),
        11,
        Tom::secundario,
        this));
    coluna->addWidget(textoQueQuebra(
        traduzido(QStringLiteral(
            "Com o canal, só vale o que vem antes de \"A mensagem a entregar é TUDO\": dali em "
            "diante é a parte da entrega, usada só quando o destino não tem canal.")),
        11,
        Tom::terciario,
        this));

    auto *moldura = new MolduraDasRegras(this);
    auto *dentro = Disposicao::emColuna(moldura, {6, 6, 6, 6});
    m_texto = new QPlainTextEdit(moldura);
    m_texto->setObjectName(QStringLiteral("regras"));
    m_texto->setAccessibleName(traduzido(QStringLiteral("Regras para escolher o destino")));
    m_texto->setFrameShape(QFrame::NoFrame);
    m_texto->setFont(FonteFixa::emPixels(this, 11.5));
    m_texto->viewport()->setAutoFillBackground(false);
    m_texto->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    m_texto->setTabChangesFocus(true);
    dentro->addWidget(m_texto);
    moldura->setMinimumHeight(230);
    coluna->addWidget(moldura);

    auto *barra = new QHBoxLayout;
    barra->setSpacing(8);
    m_alerta = new SimbolosDaJanela::Simbolo(
        QStringLiteral("exclamationmark.triangle"), 11, laranjaDoEditor(this), this);
    m_alerta->setObjectName(QStringLiteral("alerta"));
    barra->addWidget(m_alerta);
    m_situacao = new QLabel(this);
    m_situacao->setObjectName(QStringLiteral("situacao"));
    m_situacao->setFont(CardParts::fonte(this, 11));
    barra->addWidget(m_situacao);
    barra->addStretch(1);
    m_restaurar = new QPushButton(traduzido(QStringLiteral("Restaurar padrão")), this);
    m_restaurar->setObjectName(QStringLiteral("restaurarPadrao"));
    m_desfazer = new QPushButton(traduzido(QStringLiteral("Desfazer")), this);
    m_desfazer->setObjectName(QStringLiteral("desfazer"));
    m_salvar = new QPushButton(traduzido(QStringLiteral("Salvar")), this);
    m_salvar->setObjectName(QStringLiteral("salvar"));
    m_salvar->setDefault(true);
    for (QPushButton *b : {m_restaurar, m_desfazer, m_salvar}) {
        b->setFont(CardParts::fonte(this, 11.5));
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    coluna->addLayout(barra);

    coluna->addSpacing(2);
    coluna->addWidget(CardParts::divisor(this));
    coluna->addSpacing(2);
    auto *titulo = CardParts::rotulo(
        traduzido(QStringLiteral("TESTAR")), 10, CardParts::tom(this, Tom::terciario), this);
    QFont fonteDoTitulo = CardParts::fonte(this, 10, QFont::DemiBold);
    fonteDoTitulo.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    titulo->setFont(fonteDoTitulo);
    coluna->addWidget(titulo);

    auto *linhaDoTeste = new QHBoxLayout;
    linhaDoTeste->setSpacing(8);
    m_exemplo = new QLineEdit(this);
    m_exemplo->setObjectName(QStringLiteral("exemplo"));
    m_exemplo->setPlaceholderText(
        traduzido(QStringLiteral("Um ditado de exemplo, como você falaria")));
    m_exemplo->setAccessibleName(traduzido(QStringLiteral("Ditado de exemplo")));
    m_testar = new QPushButton(this);
    m_testar->setObjectName(QStringLiteral("testar"));
    m_testar->setAutoDefault(false);
    linhaDoTeste->addWidget(m_exemplo, 1);
    linhaDoTeste->addWidget(m_testar);
    coluna->addLayout(linhaDoTeste);
    m_resultado = new QLabel(this);
    m_resultado->setObjectName(QStringLiteral("resultado"));
    m_resultado->setFont(FonteFixa::emPixels(this, 12));
    m_resultado->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_resultado->setWordWrap(true);
    CardParts::pintar(m_resultado, CardParts::tom(this, Tom::primario));
    coluna->addWidget(m_resultado);
    coluna->addWidget(textoQueQuebra(
        traduzido(QStringLiteral("O teste só escolhe — não entrega nada a ninguém. Usa o texto "
                                 "da tela, mesmo sem salvar.")),
        10.5,
        Tom::terciario,
        this));

    connect(m_texto, &QPlainTextEdit::textChanged, this, [this] {
        m_modelo->setTexto(m_texto->toPlainText());
    });
    connect(m_restaurar, &QPushButton::clicked, m_modelo, &AjustesRoteamento::restaurarPadrao);
    connect(m_desfazer, &QPushButton::clicked, m_modelo, &AjustesRoteamento::desfazer);
    connect(m_salvar, &QPushButton::clicked, m_modelo, &AjustesRoteamento::salvar);
    connect(m_exemplo, &QLineEdit::textEdited, m_modelo, &AjustesRoteamento::setExemplo);
    connect(m_exemplo, &QLineEdit::returnPressed, m_modelo, &AjustesRoteamento::testar);
    connect(m_testar, &QPushButton::clicked, m_modelo, &AjustesRoteamento::testar);
    connect(m_modelo, &AjustesRoteamento::textoMudou, this, &EditorDeRoteamento::mostrarTexto);
    connect(m_modelo, &AjustesRoteamento::testeMudou, this, &EditorDeRoteamento::mostrarTeste);
    mostrarTexto();
    mostrarTeste();
}

void EditorDeRoteamento::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    m_modelo->carregar();
}

void EditorDeRoteamento::mostrarTexto()
{
    if (m_texto->toPlainText() != m_modelo->texto()) {
        const QSignalBlocker bloqueio(m_texto);
        m_texto->setPlainText(m_modelo->texto());
    }
    const std::optional<QString> situacao = m_modelo->situacao();
    const bool faltando = !m_modelo->faltando().isEmpty();
    m_situacao->setVisible(situacao.has_value());
    m_situacao->setText(situacao.value_or(QString()));
    m_alerta->setVisible(faltando);
    CardParts::pintar(m_situacao,
                      faltando ? laranjaDoEditor(this) : CardParts::tom(this, Tom::secundario));
    m_restaurar->setEnabled(m_modelo->podeRestaurar());
    m_desfazer->setEnabled(m_modelo->podeDesfazer());
    m_salvar->setEnabled(m_modelo->podeSalvar());
}

void EditorDeRoteamento::mostrarTeste()
{
    m_testar->setText(m_modelo->testando() ? traduzido(QStringLiteral("Testando…"))
                                           : traduzido(QStringLiteral("Testar")));
    m_testar->setEnabled(m_modelo->podeTestar());
    m_resultado->setText(m_modelo->resultado().value_or(QString()));
    m_resultado->setVisible(m_modelo->resultado().has_value());
}
