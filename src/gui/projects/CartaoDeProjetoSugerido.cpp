#include "gui/projects/CartaoDeProjetoSugerido.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "base/projects/ListaDeProjetos.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/widgets/FundoFlutuante.h"

namespace {

using namespace EstiloDaThread;

QLabel *legenda(const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(traduzido(texto), pai);
    l->setFont(fonte(11.5, QFont::DemiBold));
    pintar(l, cor(VistaDaLista::Cor::secundaria, pai));
    return l;
}

// A text field that grows with its lines, between a floor and a ceiling.
QPlainTextEdit *campo(const QString &texto, int minimo, int maximo, QWidget *pai)
{
    auto *c = new QPlainTextEdit(texto, pai);
    c->setTabChangesFocus(true);
    const int linha = c->fontMetrics().lineSpacing();
    const auto ajustar = [c, linha, minimo, maximo] {
        const int linhas = std::clamp(int(c->document()->lineCount()), minimo, maximo);
        c->setFixedHeight(linhas * linha + 12);
    };
    QObject::connect(c, &QPlainTextEdit::textChanged, c, ajustar);
    ajustar();
    return c;
}

QString aparado(const QString &s)
{
    return s.trimmed();
}

} // namespace

CartaoDeProjetoSugerido::CartaoDeProjetoSugerido(const ProjetoSugerido &sugestao,
                                                 AoCriar aoCriar,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_sugestao(sugestao)
    , m_aoCriar(std::move(aoCriar))
{
    auto *coluna = Disposicao::emColuna(this, {14, 14, 14, 14}, 12);
    const QColor destaque = palette().color(QPalette::Highlight);

    auto *cabeca = new QHBoxLayout;
    cabeca->setSpacing(8);
    cabeca->addWidget(simbolo(QStringLiteral("sparkles"), destaque, 14, this));
    auto *titulo = new QLabel(
        traduzido(sugestao.criadoComo
                      ? QStringLiteral("Projeto criado")
                      : QStringLiteral("Nenhum projeto recebe este pedido. Que tal criar um?")),
        this);
    titulo->setObjectName(QStringLiteral("tituloDoCartao"));
    titulo->setWordWrap(true);
    titulo->setFont(fonte(13.5, QFont::DemiBold));
    cabeca->addWidget(titulo, 1);
    coluna->addLayout(cabeca);

    if (sugestao.criadoComo) {
        auto *linha = new QHBoxLayout;
        const QColor verde = cor(VistaDaLista::Cor::verde, this);
        linha->addWidget(simbolo(QStringLiteral("checkmark.circle.fill"), verde, 13, this));
        auto *criado = new QLabel(
            ::tr(QStringLiteral("%@ foi criado e o pedido seguiu para ele."), *sugestao.criadoComo),
            this);
        criado->setObjectName(QStringLiteral("criado"));
        criado->setWordWrap(true);
        criado->setFont(fonte(13));
        pintar(criado, verde);
        linha->addWidget(criado, 1);
        coluna->addLayout(linha);
        return;
    }

    if (!sugestao.motivo.isEmpty()) {
        auto *motivo = new QLabel(sugestao.motivo, this);
        motivo->setObjectName(QStringLiteral("motivo"));
        motivo->setWordWrap(true);
        motivo->setFont(fonte(12.5));
        pintar(motivo, cor(VistaDaLista::Cor::secundaria, this));
        coluna->addWidget(motivo);
    }
    const auto comLegenda = [&](const QString &texto, QWidget *campoDela) {
        auto *v = new QVBoxLayout;
        v->setSpacing(4);
        v->addWidget(legenda(texto, this));
        v->addWidget(campoDela);
        coluna->addLayout(v);
    };
    m_nome = new QLineEdit(sugestao.nome, this);
    m_nome->setObjectName(QStringLiteral("nome"));
    comLegenda(QStringLiteral("Nome"), m_nome);
    m_objetivo = campo(sugestao.objetivo, 1, 3, this);
    m_objetivo->setObjectName(QStringLiteral("objetivo"));
    comLegenda(QStringLiteral("Objetivo"), m_objetivo);
    m_descricao = campo(sugestao.descricao, 1, 4, this);
    m_descricao->setObjectName(QStringLiteral("descricao"));
    comLegenda(QStringLiteral("Descrição"), m_descricao);

    m_pasta = new QLabel(this);
    m_pasta->setObjectName(QStringLiteral("pasta"));
    QFont mono = fonte(11.5);
    mono.setStyleHint(QFont::Monospace);
    mono.setFamily(QStringLiteral("monospace"));
    m_pasta->setFont(mono);
    pintar(m_pasta, cor(VistaDaLista::Cor::secundaria, this));
    coluna->addWidget(m_pasta);

    m_erro = new QLabel(this);
    m_erro->setObjectName(QStringLiteral("erro"));
    m_erro->setWordWrap(true);
    m_erro->setFont(fonte(12));
    pintar(m_erro, cor(VistaDaLista::Cor::laranja, this));
    m_erro->hide();
    coluna->addWidget(m_erro);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    m_criar = new QPushButton(traduzido(QStringLiteral("Criar projeto e enviar o pedido")), this);
    m_criar->setObjectName(QStringLiteral("criarProjeto"));
    m_criar->setDefault(true);
    botoes->addWidget(m_criar);
    coluna->addLayout(botoes);

    connect(m_nome, &QLineEdit::textChanged, this, &CartaoDeProjetoSugerido::atualizar);
    connect(m_criar, &QPushButton::clicked, this, &CartaoDeProjetoSugerido::aoClicar);
    atualizar();
}

QString CartaoDeProjetoSugerido::pastaPara(const QString &nome)
{
    const QString casa = QDir::homePath();
    QString pasta = casa + QStringLiteral("/projects/") + Projetos::slug(nome);
    return pasta.replace(casa, QStringLiteral("~"));
}

void CartaoDeProjetoSugerido::atualizar()
{
    m_pasta->setText(pastaPara(m_nome->text()));
    QString semBrancos = m_nome->text();
    semBrancos.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    m_criar->setEnabled(!semBrancos.isEmpty());
}

void CartaoDeProjetoSugerido::aoClicar()
{
    const std::optional<QString> erro = m_aoCriar ? m_aoCriar(aparado(m_nome->text()),
                                                              aparado(m_objetivo->toPlainText()),
                                                              aparado(m_descricao->toPlainText()))
                                                  : std::nullopt;
    m_erro->setText(erro.value_or(QString()));
    m_erro->setVisible(erro.has_value());
}

void CartaoDeProjetoSugerido::paintEvent(QPaintEvent *)
{
    QColor destaque = palette().color(QPalette::Highlight);
    QColor fundo = destaque;
    fundo.setAlphaF(0.06f);
    destaque.setAlphaF(0.35f);
    FundoFlutuante::contornar(*this, 10, fundo, destaque);
}
