#include "gui/mainwindow/DestinoDeTarefa.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QStringDecoder>
#include <QWidget>

#include "base/config/Log.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "gui/compose/PecasDaComposicao.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace {

bool ehMarkdown(const QString &tipo)
{
    return tipo == QLatin1String("text/markdown") || tipo == QLatin1String("text/x-markdown");
}

// The outline and label over a hovered column; it takes no pointer events.
class Sobreposicao final : public QWidget
{
public:
    Sobreposicao(const DestinoDeTarefa &destino, QWidget *pai)
        : QWidget(pai)
        , m_destino(destino)
    {
        setObjectName(QStringLiteral("destinoDeTarefa"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor destaque = palette().color(QPalette::Highlight);
        const QRectF caixa = QRectF(rect()).adjusted(6, 6, -6, -6);
        QPainterPath forma;
        forma.addRoundedRect(caixa.adjusted(1, 1, -1, -1), 10, 10);
        p.fillPath(forma, Composicao::comOpacidade(destaque, 0.08));
        p.setPen(QPen(destaque, 2));
        p.drawPath(forma);

        QFont f = Composicao::fonte(13, QFont::DemiBold);
        p.setFont(f);
        const QString texto = m_destino.rotulo();
        const QFontMetrics m(f);
        const int lado = m.height() - 2;
        const int w = 14 + lado + 6 + m.horizontalAdvance(texto) + 14;
        const int h = m.height() + 16;
        const QRectF capsula(caixa.center().x() - w / 2.0, caixa.bottom() - 24 - h, w, h);
        QPainterPath fundo;
        fundo.addRoundedRect(capsula, h / 2.0, h / 2.0);
        p.fillPath(fundo, destaque);
        const QString simbolo = m_destino.alvo() == DestinoDeTarefa::Alvo::threadNova
                                    ? QStringLiteral("plus.bubble")
                                    : QStringLiteral("arrow.turn.down.right");
        SimbolosDaJanela::desenhar(
            p, QRectF(capsula.left() + 14, capsula.top() + 9, lado, lado), simbolo, Qt::white);
        p.setPen(Qt::white);
        p.drawText(
            capsula.adjusted(14 + lado + 6, 0, -14, 0), Qt::AlignLeft | Qt::AlignVCenter, texto);
    }

private:
    const DestinoDeTarefa &m_destino;
};

} // namespace

DestinoDeTarefa::DestinoDeTarefa(Alvo alvo, ModeloDasTarefasDaJanela &modelo, QWidget *coluna)
    : QObject(coluna)
    , m_alvo(alvo)
    , m_modelo(modelo)
    , m_coluna(coluna)
{
    coluna->setAcceptDrops(true);
    coluna->installEventFilter(this);
    m_sobreposicao = new Sobreposicao(*this, coluna);
}

QString DestinoDeTarefa::rotulo() const
{
    std::optional<QString> titulo;
    if (m_alvo == Alvo::threadAberta) {
        if (const auto thread = m_modelo.threadAtual())
            titulo = thread->titulo;
    }
    return VistaDasTarefas::rotuloDoDestino(m_alvo, titulo);
}

void DestinoDeTarefa::setEmCima(bool emCima)
{
    if (m_emCima == emCima)
        return;
    m_emCima = emCima;
    if (emCima && m_coluna) {
        m_sobreposicao->setGeometry(m_coluna->rect());
        m_sobreposicao->raise();
    }
    m_sobreposicao->setVisible(emCima);
}

bool DestinoDeTarefa::soltar(const QMimeData &dados)
{
    const QStringList tipos = dados.formats();
    if (tipos.isEmpty())
        return false;
    const bool comoNo = m_alvo == Alvo::threadAberta;
    Log::write(VistaDasTarefas::linhaDoArraste(m_alvo, tipos));
    for (const QString &tipo : tipos) {
        if (!ehMarkdown(tipo))
            continue;
        auto decodificar = QStringDecoder(QStringDecoder::Utf8);
        const QString conteudo = decodificar(dados.data(tipo));
        if (decodificar.hasError()) {
            Log::write(QStringLiteral("arraste: não li o markdown — sem arquivo"));
            return true;
        }
        const QString nome = QStringLiteral("nota.md");
        const QString origem = QStringLiteral("arraste de ") + nome;
        if (comoNo)
            m_modelo.daThread().criarNoDeMarkdown(nome, conteudo, origem);
        else
            m_modelo.daThread().criarThreadDeMarkdown(nome, conteudo, origem);
        return true;
    }
    if (dados.hasUrls()) {
        const QUrl url = dados.urls().value(0);
        if (url.isLocalFile())
            m_modelo.daThread().receberMarkdown(url, comoNo);
        else
            Log::write(QStringLiteral("arraste: não li o arquivo — sem URL"));
        return true;
    }
    if (dados.hasText()) {
        const VistaDasTarefas::TextoSolto solto = VistaDasTarefas::lerTextoSolto(dados.text());
        if (solto.arquivo)
            m_modelo.daThread().receberMarkdown(*solto.arquivo, comoNo);
        else
            m_modelo.soltarTarefaFora(solto.texto, comoNo);
    }
    return true;
}

bool DestinoDeTarefa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != m_coluna)
        return QObject::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *e = static_cast<QDragMoveEvent *>(evento);
        if (e->mimeData()->formats().isEmpty()) {
            e->ignore();
            return true;
        }
        e->acceptProposedAction();
        setEmCima(true);
        return true;
    }
    case QEvent::DragLeave:
        setEmCima(false);
        return true;
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(evento);
        setEmCima(false);
        if (soltar(*e->mimeData()))
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    case QEvent::Resize:
        m_sobreposicao->setGeometry(m_coluna->rect());
        return false;
    default:
        return QObject::eventFilter(objeto, evento);
    }
}
