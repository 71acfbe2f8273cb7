#include "gui/agents/FeedDeFalas.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/config/DateFormatter.h"
#include "base/config/Traducao.h"
#include "gui/agents/CoresDoAgente.h"
#include "gui/report/MarkdownEmLinha.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "platform/DesktopOpener.h"

namespace {

using namespace CoresDoAgente;

// A small turning arc: the feed's sign that the agent is still at work.
class Giro final : public QWidget
{
public:
    explicit Giro(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(12, 12);
        auto *passo = new QTimer(this);
        passo->setInterval(90);
        connect(passo, &QTimer::timeout, this, [this] {
            m_angulo = (m_angulo + 30) % 360;
            update();
        });
        passo->start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(terciaria(palette()), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(1.5, 1.5, 9, 9), -m_angulo * 16, 270 * 16);
    }

private:
    int m_angulo = 0;
};

QPixmap simbolo(const QString &nome, const QColor &cor, int lado)
{
    return SimbolosDaJanela::icone(nome, cor, lado).pixmap(lado, lado);
}

// Inline markdown with the text's own spaces and line breaks, as rich text for a label.
QString comMarkdown(const QString &fala, const QFont &fonte)
{
    QTextDocument doc;
    doc.setDefaultFont(fonte);
    QTextCursor cursor(&doc);
    QTextBlockFormat bloco;
    bloco.setLineHeight(2, QTextBlockFormat::LineDistanceHeight);
    cursor.setBlockFormat(bloco);
    const Destaque::Atribuido corridas = MarkdownEmLinha::interpretar(fala, QTextCharFormat());
    for (const Destaque::Corrida &c : corridas)
        cursor.insertText(c.texto, c.formato);
    return doc.toHtml();
}

} // namespace

FeedDeFalas::FeedDeFalas(FonteDeExecucao *modelo, std::function<void()> aoFechar, QWidget *parent)
    : QWidget(parent)
    , m_modelo(modelo)
    , m_aoFechar(std::move(aoFechar))
{
    auto *raiz = Disposicao::emColuna(this, {}, 0);

    montarCabecalho(raiz);
    raiz->addWidget(divisor(this));

    m_tarefas = new QWidget(this);
    m_tarefas->setObjectName(QStringLiteral("tarefas"));
    m_tarefas->setAutoFillBackground(true);
    QPalette fundo = m_tarefas->palette();
    fundo.setColor(QPalette::Window, comOpacidade(acento(palette()), 0.06));
    m_tarefas->setPalette(fundo);
    Disposicao::emColuna(m_tarefas, {16, 10, 16, 10}, 5);
    raiz->addWidget(m_tarefas);
    m_divisorDasTarefas = divisor(this);
    raiz->addWidget(m_divisorDasTarefas);

    m_rolagem = Disposicao::rolagem(this);
    m_rolagem->setObjectName(QStringLiteral("feed"));
    m_rolagem->setAccessibleName(traduzido(QStringLiteral("Falas do agente")));
    m_rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *conteudo = new QWidget(m_rolagem);
    m_itens = Disposicao::emColuna(conteudo, {16, 14, 16, 14}, 16);
    m_itens->setAlignment(Qt::AlignTop);
    m_rolagem->setWidget(conteudo);
    raiz->addWidget(m_rolagem, 1);

    m_vazio = new QWidget(conteudo);
    m_vazio->setObjectName(QStringLiteral("vazio"));
    auto *vazio = Disposicao::emColuna(m_vazio, {}, 6);
    m_vazioTitulo = rotulo(QString(), fonte(13, QFont::Medium), secundaria(palette()), m_vazio);
    vazio->addWidget(m_vazioTitulo);
    QLabel *dica = rotulo(
        traduzido(QStringLiteral("O agente costuma dizer o que vai fazer antes de cada passo; "
                                 "assim que ele falar, aparece aqui.")),
        fonte(12),
        terciaria(palette()),
        m_vazio);
    dica->setWordWrap(true);
    vazio->addWidget(dica);

    m_trabalhandoLinha = new QWidget(conteudo);
    m_trabalhandoLinha->setObjectName(QStringLiteral("trabalhando"));
    auto *trabalhando = Disposicao::emLinha(m_trabalhandoLinha, {}, 7);
    trabalhando->addWidget(new Giro(m_trabalhandoLinha), 0, Qt::AlignVCenter);
    trabalhando->addWidget(rotulo(traduzido(QStringLiteral("trabalhando\u2026")),
                                  fonte(12),
                                  terciaria(palette()),
                                  m_trabalhandoLinha),
                           0,
                           Qt::AlignVCenter);
    trabalhando->addStretch(1);

    // Each new speech pins the feed to its bottom until the person scrolls.
    QScrollBar *barra = m_rolagem->verticalScrollBar();
    connect(barra, &QScrollBar::rangeChanged, this, [this, barra](int, int maximo) {
        if (m_rolarAoFim)
            barra->setValue(maximo);
    });
    connect(barra, &QScrollBar::actionTriggered, this, [this] { m_rolarAoFim = false; });

    m_segundos = new QTimer(this);
    m_segundos->setInterval(1000);
    connect(m_segundos, &QTimer::timeout, this, &FeedDeFalas::atualizarCabecalho);

    if (m_modelo) {
        connect(m_modelo, &FonteDeExecucao::trabalhandoMudou, this, [this] {
            atualizarCabecalho();
            atualizarFeed();
        });
        connect(m_modelo, &FonteDeExecucao::tarefasMudaram, this, [this] {
            atualizarTarefas();
            atualizarCabecalho();
        });
        connect(m_modelo, &FonteDeExecucao::eventosMudaram, this, &FeedDeFalas::atualizarFeed);
    }
    atualizarTarefas();
    atualizarCabecalho();
    atualizarFeed();
}

void FeedDeFalas::montarCabecalho(QVBoxLayout *raiz)
{
    auto *cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("cabecalho"));
    auto *linha = Disposicao::emLinha(cabecalho, {16, 14, 16, 12}, 9);

    m_simbolo = new QLabel(cabecalho);
    m_simbolo->setObjectName(QStringLiteral("simbolo"));
    m_simbolo->setFixedSize(18, 18);
    auto *opacidade = new QGraphicsOpacityEffect(m_simbolo);
    m_simbolo->setGraphicsEffect(opacidade);
    m_pulso = new QTimer(this);
    m_pulso->setInterval(700);
    connect(m_pulso, &QTimer::timeout, this, [opacidade] {
        opacidade->setOpacity(opacidade->opacity() < 0.9 ? 1.0 : 0.45);
    });
    linha->addWidget(m_simbolo, 0, Qt::AlignVCenter);

    auto *coluna = new QVBoxLayout;
    coluna->setSpacing(1);
    m_nome = rotulo(
        QString(), fonte(13, QFont::DemiBold), palette().color(QPalette::WindowText), cabecalho);
    m_nome->setObjectName(QStringLiteral("nome"));
    m_nome->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    coluna->addWidget(m_nome);
    m_situacao = rotulo(QString(), fonte(11), secundaria(palette()), cabecalho);
    m_situacao->setObjectName(QStringLiteral("situacao"));
    coluna->addWidget(m_situacao);
    linha->addLayout(coluna, 1);
    linha->addSpacing(6);

    m_contagem
        = rotulo(QString(), fonteFixa(12, QFont::DemiBold), secundaria(palette()), cabecalho);
    m_contagem->setObjectName(QStringLiteral("contagem"));
    linha->addWidget(m_contagem, 0, Qt::AlignVCenter);

    if (m_aoFechar) {
        auto *fechar = new QToolButton(cabecalho);
        fechar->setObjectName(QStringLiteral("fechar"));
        fechar->setAutoRaise(true);
        fechar->setIcon(
            SimbolosDaJanela::icone(QStringLiteral("xmark"), secundaria(palette()), 16));
        fechar->setToolTip(traduzido(QStringLiteral("Fechar o acompanhamento (w)")));
        connect(fechar, &QToolButton::clicked, this, [this] {
            if (m_aoFechar)
                m_aoFechar();
        });
        linha->addWidget(fechar, 0, Qt::AlignVCenter);
    }
    raiz->addWidget(cabecalho);
}

QString FeedDeFalas::tempo(int segundos)
{
    if (segundos < 60)
        return QString::number(segundos) + QLatin1Char('s');
    return QString::number(segundos / 60) + QStringLiteral("min ") + QString::number(segundos % 60)
           + QLatin1Char('s');
}

QList<EventoDoStream> FeedDeFalas::falas(const QList<EventoDoStream> &eventos)
{
    QList<EventoDoStream> out;
    for (const EventoDoStream &e : eventos) {
        if (e.tipo == EventoDoStream::Tipo::texto)
            out.append(e);
    }
    return out.mid(qMax<qsizetype>(0, out.size() - kMaximoDeFalas));
}

QList<EventoDoStream> FeedDeFalas::avisos(const QList<EventoDoStream> &eventos)
{
    QList<EventoDoStream> out;
    for (const EventoDoStream &e : eventos) {
        if (e.tipo == EventoDoStream::Tipo::erro)
            out.append(e);
    }
    return out;
}

void FeedDeFalas::atualizarCabecalho()
{
    const bool trabalhando = m_modelo && m_modelo->trabalhando();
    const QList<TarefaDoAgente> tarefas = m_modelo ? m_modelo->tarefas() : QList<TarefaDoAgente>();
    m_simbolo->setPixmap(
        trabalhando ? simbolo(QStringLiteral("gearshape.2.fill"), secundaria(palette()), 16)
                    : simbolo(QStringLiteral("checkmark.circle.fill"), verde(), 16));
    if (trabalhando != m_pulso->isActive()) {
        if (trabalhando) {
            m_pulso->start();
            m_segundos->start();
        } else {
            m_pulso->stop();
            m_segundos->stop();
            static_cast<QGraphicsOpacityEffect *>(m_simbolo->graphicsEffect())->setOpacity(1.0);
        }
    }
    m_nome->setText(m_modelo ? m_modelo->nome() : QString());
    m_situacao->setText(trabalhando ? ::tr("trabalhando há %@", tempo(m_modelo->segundos()))
                                    : traduzido(QStringLiteral("parado")));
    int feitas = 0;
    for (const TarefaDoAgente &t : tarefas) {
        if (t.estado == QLatin1String("completed"))
            ++feitas;
    }
    m_contagem->setVisible(!tarefas.isEmpty());
    m_contagem->setText(QString::number(feitas) + QLatin1Char('/')
                        + QString::number(tarefas.size()));
}

void FeedDeFalas::atualizarTarefas()
{
    const QList<TarefaDoAgente> tarefas = m_modelo ? m_modelo->tarefas() : QList<TarefaDoAgente>();
    auto *linhas = static_cast<QVBoxLayout *>(m_tarefas->layout());
    while (QLayoutItem *item = linhas->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const TarefaDoAgente &t : tarefas) {
        auto *linha = new QWidget(m_tarefas);
        linha->setObjectName(QStringLiteral("tarefa-") + t.id);
        auto *caixa = Disposicao::emLinha(linha, {}, 8);
        QString nome = QStringLiteral("circle");
        QColor cor = secundaria(palette());
        QString dito = t.assunto;
        QFont letra = fonte(12);
        QColor corDoTexto = palette().color(QPalette::WindowText);
        if (t.estado == QLatin1String("completed")) {
            nome = QStringLiteral("checkmark.circle.fill");
            cor = verde();
            letra.setStrikeOut(true);
            corDoTexto = secundaria(palette());
        } else if (t.estado == QLatin1String("in_progress")) {
            nome = QStringLiteral("arrow.right.circle.fill");
            cor = acento(palette());
            dito = t.emCurso.value_or(t.assunto);
            letra.setWeight(QFont::Medium);
        }
        auto *marca = new QLabel(linha);
        marca->setObjectName(QStringLiteral("marca"));
        marca->setProperty("simbolo", nome);
        marca->setPixmap(simbolo(nome, cor, 13));
        marca->setContentsMargins(0, 2, 0, 0);
        caixa->addWidget(marca, 0, Qt::AlignTop);
        QLabel *dizer = rotulo(dito, letra, corDoTexto, linha);
        dizer->setObjectName(QStringLiteral("texto"));
        dizer->setWordWrap(true);
        caixa->addWidget(dizer, 1, Qt::AlignTop);
        linhas->addWidget(linha);
    }
    m_tarefas->setVisible(!tarefas.isEmpty());
    m_divisorDasTarefas->setVisible(!tarefas.isEmpty());
}

QWidget *FeedDeFalas::fala(const EventoDoStream &evento)
{
    auto *item = new QWidget(m_rolagem->widget());
    item->setObjectName(QStringLiteral("fala"));
    auto *coluna = Disposicao::emColuna(item, {}, 5);
    QLabel *hora = rotulo(DateFormatter::horaCurta().string(evento.em.toLocalTime()),
                          fonteFixa(10.5),
                          terciaria(palette()),
                          item);
    hora->setObjectName(QStringLiteral("hora"));
    coluna->addWidget(hora);
    auto *dito = new QLabel(item);
    dito->setObjectName(QStringLiteral("texto"));
    dito->setFont(fonte(13.5));
    dito->setTextFormat(Qt::RichText);
    dito->setText(comMarkdown(evento.detalhe, dito->font()));
    dito->setWordWrap(true);
    dito->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    connect(dito, &QLabel::linkActivated, this, [](const QString &endereco) {
        DesktopOpener::open(QUrl(endereco));
    });
    coluna->addWidget(dito);
    return item;
}

void FeedDeFalas::atualizarFeed()
{
    const QList<EventoDoStream> eventos = m_modelo ? m_modelo->eventos() : QList<EventoDoStream>();
    const bool trabalhando = m_modelo && m_modelo->trabalhando();
    const QList<EventoDoStream> listadas = falas(eventos);
    const QList<EventoDoStream> alertas = avisos(eventos);

    while (QLayoutItem *item = m_itens->takeAt(0))
        delete item;
    qDeleteAll(m_avisos);
    m_avisos.clear();
    for (const EventoDoStream &aviso : alertas) {
        auto *linha = new QWidget(m_rolagem->widget());
        linha->setObjectName(QStringLiteral("aviso"));
        auto *caixa = Disposicao::emLinha(linha, {}, 6);
        auto *marca = new QLabel(linha);
        marca->setPixmap(simbolo(QStringLiteral("exclamationmark.triangle.fill"), laranja(), 13));
        caixa->addWidget(marca, 0, Qt::AlignTop);
        QLabel *dito = rotulo(aviso.detalhe, fonte(12), laranja(), linha);
        dito->setObjectName(QStringLiteral("texto"));
        dito->setWordWrap(true);
        caixa->addWidget(dito, 1);
        m_avisos.append(linha);
        m_itens->addWidget(linha);
    }

    const bool semNada = listadas.isEmpty() && alertas.isEmpty();
    m_vazioTitulo->setText(trabalhando
                               ? traduzido(QStringLiteral("Ainda sem falas."))
                               : traduzido(QStringLiteral("Nenhuma fala desde o despacho.")));
    m_vazio->setVisible(semNada);
    if (semNada)
        m_itens->addWidget(m_vazio);

    QSet<QUuid> ficam;
    for (const EventoDoStream &e : listadas)
        ficam.insert(e.id);
    for (auto it = m_falas.begin(); it != m_falas.end();) {
        if (ficam.contains(it.key())) {
            ++it;
        } else {
            delete it.value();
            it = m_falas.erase(it);
        }
    }
    for (const EventoDoStream &e : listadas) {
        QWidget *&item = m_falas[e.id];
        if (!item)
            item = fala(e);
        m_itens->addWidget(item);
    }

    const bool aindaTrabalha = trabalhando && !listadas.isEmpty();
    m_trabalhandoLinha->setVisible(aindaTrabalha);
    if (aindaTrabalha)
        m_itens->addWidget(m_trabalhandoLinha);

    const QUuid ultima = listadas.isEmpty() ? QUuid() : listadas.last().id;
    // The first display shows the feed from its top; only later speech scrolls it.
    if (m_exibido && !ultima.isNull() && ultima != m_ultimaFala)
        m_rolarAoFim = true;
    m_ultimaFala = ultima;
    m_exibido = true;
    if (m_rolarAoFim) {
        QScrollBar *barra = m_rolagem->verticalScrollBar();
        barra->setValue(barra->maximum());
    }
}
