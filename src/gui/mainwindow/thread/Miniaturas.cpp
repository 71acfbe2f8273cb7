#include "gui/mainwindow/thread/Miniaturas.h"

#include <cmath>

#include <QAbstractButton>
#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

#include "base/config/Traducao.h"
#include "base/intake/Attachments.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "gui/widgets/EstiloDaThread.h"
#include "gui/widgets/FundoArredondado.h"
#include "platform/DesktopOpener.h"

namespace Miniaturas {

namespace {

using namespace EstiloDaThread;
using VistaDaLista::Cor;

struct Cache
{
    // Entries cost their bytes; 24 MB of decoded pictures at most.
    QCache<QString, QImage> imagens{24 * 1024 * 1024};
    int decodificacoes = 0;
};

Cache &cache()
{
    static Cache c;
    return c;
}

QImage decodificar(const QString &caminho, const QSize &tamanho)
{
    QImageReader leitor(caminho);
    leitor.setAutoTransform(true);
    const QSize original = leitor.size();
    if (original.isValid() && !original.isEmpty()) {
        // Decode at the size needed where the format can: big screenshots stay cheap.
        const QSize cheio = original.scaled(tamanho, Qt::KeepAspectRatioByExpanding);
        if (cheio.width() < original.width())
            leitor.setScaledSize(cheio);
    }
    QImage lida = leitor.read();
    if (lida.isNull())
        return {};
    lida = lida.scaled(tamanho, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect meio((lida.width() - tamanho.width()) / 2,
                     (lida.height() - tamanho.height()) / 2,
                     tamanho.width(),
                     tamanho.height());
    return lida.copy(meio);
}

QColor quaternaria(const QWidget *w)
{
    QColor c = cor(Cor::primaria, w);
    c.setAlphaF(0.1f);
    return c;
}

QSize emPixels(const QSize &pontos, const QWidget *w)
{
    const qreal dpr = w ? w->devicePixelRatioF() : 1.0;
    return {int(std::lround(pontos.width() * dpr)), int(std::lround(pontos.height() * dpr))};
}

void desenharRecortada(QPainter &p, const QRectF &caixa, const QImage &imagem, qreal raio)
{
    QPainterPath forma;
    forma.addRoundedRect(caixa, raio, raio);
    p.save();
    p.setClipPath(forma);
    p.drawImage(caixa, imagem);
    p.restore();
}

// The link number on yellow.
QLabel *numeroDoLink(int numero, QWidget *pai)
{
    auto *l = new QLabel(QString::number(numero), pai);
    l->setObjectName(QStringLiteral("numeroDoLink"));
    QFont f = fonte(11, QFont::Bold);
    f.setStyleHint(QFont::Monospace, QFont::PreferMatch);
    f.setFamily(QStringLiteral("monospace"));
    l->setFont(f);
    l->setContentsMargins(4, 1, 4, 1);
    l->setStyleSheet(
        QStringLiteral("QLabel { color: black; background: #ffd60a; border-radius: 3px; }"));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

class Miniatura final : public QAbstractButton
{
public:
    Miniatura(ModeloDaThread &thread, const QUrl &url, const Demanda &registro, QWidget *pai)
        : QAbstractButton(pai)
        , m_thread(&thread)
        , m_url(url)
        , m_registro(registro)
    {
        setObjectName(QStringLiteral("miniatura"));
        setProperty("caminho", url.toLocalFile());
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        const QString nome = url.fileName();
        setToolTip(::tr(QStringLiteral("Abrir %@"), nome));
        m_imagem = imagem(url.toLocalFile(), emPixels({92, 62}, pai));
        if (!m_imagem.isNull()) {
            setFixedSize(92, 62);
        } else {
            auto *ficha = new FundoArredondado({6, quaternaria(this), {}, {}, false}, this);
            ficha->setObjectName(QStringLiteral("fichaDoArquivo"));
            auto *h = new QHBoxLayout(ficha);
            h->setContentsMargins(9, 7, 9, 7);
            h->setSpacing(6);
            h->addWidget(simbolo(QStringLiteral("doc"), cor(Cor::primaria, this), 11, ficha));
            auto *rotulo = new QLabel(nome, ficha);
            rotulo->setObjectName(QStringLiteral("nome"));
            rotulo->setTextFormat(Qt::PlainText);
            rotulo->setFont(fonte(11));
            h->addWidget(rotulo);
            ficha->setAttribute(Qt::WA_TransparentForMouseEvents);
            ficha->adjustSize();
            setFixedSize(ficha->sizeHint());
        }
        connect(this, &QAbstractButton::clicked, this, [this] { abrir(); });
    }

    bool comImagem() const { return !m_imagem.isNull(); }

    void mostrarNumero(int numero)
    {
        QLabel *n = numeroDoLink(numero, this);
        n->adjustSize();
        n->move(3, 3);
        n->raise();
    }

    void abrir()
    {
        if (!m_thread)
            return;
        if (!m_thread->abrirImagem(m_url.toLocalFile(), m_registro))
            DesktopOpener::open(m_url);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_imagem.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF caixa = QRectF(rect());
        desenharRecortada(p, caixa, m_imagem, 6);
        p.setPen(QPen(QColor(255, 255, 255, 36), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(caixa.adjusted(0.5, 0.5, -0.5, -0.5), 5.5, 5.5);
    }

private:
    QPointer<ModeloDaThread> m_thread;
    QUrl m_url;
    Demanda m_registro;
    QImage m_imagem;
};

class ImagemDaFicha final : public QWidget
{
public:
    ImagemDaFicha(QImage imagem, QWidget *pai)
        : QWidget(pai)
        , m_imagem(std::move(imagem))
    {
        setObjectName(QStringLiteral("imagemDaFicha"));
        setFixedSize(26, 26);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        desenharRecortada(p, QRectF(rect()), m_imagem, 4);
    }

private:
    QImage m_imagem;
};

QWidget *linhaDe(int espaco, const QString &nome, QWidget *pai, QHBoxLayout **layout)
{
    auto *w = new QWidget(pai);
    w->setObjectName(nome);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(espaco);
    *layout = h;
    return w;
}

} // namespace

QImage imagem(const QString &caminho, const QSize &tamanho)
{
    const QFileInfo info(caminho);
    if (caminho.isEmpty() || !info.isFile())
        return {};
    const QString chave = QStringLiteral("%1|%2|%3|%4x%5")
                              .arg(info.absoluteFilePath(),
                                   QString::number(info.lastModified().toMSecsSinceEpoch()),
                                   QString::number(info.size()),
                                   QString::number(tamanho.width()),
                                   QString::number(tamanho.height()));
    Cache &c = cache();
    if (const QImage *pronta = c.imagens.object(chave))
        return *pronta;
    ++c.decodificacoes;
    QImage feita = decodificar(caminho, tamanho);
    // An unreadable file is remembered too: it is not decoded again until it changes.
    const qsizetype custo = std::max<qsizetype>(1, feita.sizeInBytes());
    c.imagens.insert(chave, new QImage(feita), custo);
    return feita;
}

int decodificacoes()
{
    return cache().decodificacoes;
}

void esquecer()
{
    cache().imagens.clear();
    cache().decodificacoes = 0;
}

QWidget *
miniaturas(ModeloDaThread &thread, const QList<QUrl> &urls, const Demanda &registro, QWidget *pai)
{
    QHBoxLayout *h = nullptr;
    QWidget *w = linhaDe(8, QStringLiteral("miniaturas"), pai, &h);
    const ModeloDaThread::DicasDeLink dicas = thread.dicasDeLink();
    for (const QUrl &url : urls) {
        auto *m = new Miniatura(thread, url, registro, w);
        const QString caminho = url.toLocalFile();
        if (dicas.contains(caminho))
            m->mostrarNumero(dicas.value(caminho));
        h->addWidget(m, 0, Qt::AlignVCenter);
    }
    h->addStretch(1);
    return w;
}

QWidget *
fichasDeAnexo(const QList<QUrl> &urls, std::function<void(const QUrl &)> tirar, QWidget *pai)
{
    QHBoxLayout *h = nullptr;
    QWidget *w = linhaDe(7, QStringLiteral("fichasDeAnexo"), pai, &h);
    for (const QUrl &url : urls) {
        auto *ficha = new FundoArredondado({0, quaternaria(w), {}, {}, true}, w);
        ficha->setObjectName(QStringLiteral("fichaDeAnexo"));
        ficha->setProperty("caminho", url.toLocalFile());
        auto *linha = new QHBoxLayout(ficha);
        linha->setContentsMargins(7, 4, 7, 4);
        linha->setSpacing(6);
        const QImage figura = imagem(url.toLocalFile(), emPixels({26, 26}, pai));
        if (!figura.isNull())
            linha->addWidget(new ImagemDaFicha(figura, ficha), 0, Qt::AlignVCenter);
        else
            linha->addWidget(
                simbolo(QStringLiteral("paperclip"), cor(Cor::primaria, ficha), 10, ficha),
                0,
                Qt::AlignVCenter);
        auto *texto = new QLabel(Attachments::describe(url), ficha);
        texto->setObjectName(QStringLiteral("descricao"));
        texto->setTextFormat(Qt::PlainText);
        texto->setFont(fonte(11));
        linha->addWidget(texto, 0, Qt::AlignVCenter);
        auto *x = new QPushButton(ficha);
        x->setObjectName(QStringLiteral("tirarAnexo"));
        x->setFlat(true);
        x->setFocusPolicy(Qt::NoFocus);
        x->setIcon(icone(QStringLiteral("xmark"), cor(Cor::secundaria, ficha), 8));
        x->setIconSize(QSize(8, 8));
        x->setFixedSize(14, 14);
        QObject::connect(x, &QPushButton::clicked, ficha, [tirar, url] {
            if (tirar)
                tirar(url);
        });
        linha->addWidget(x, 0, Qt::AlignVCenter);
        h->addWidget(ficha, 0, Qt::AlignVCenter);
    }
    h->addStretch(1);
    return w;
}

QWidget *
fichasDeAnexo(ModeloDaThread &thread, const QList<QUrl> &urls, bool daEscrita, QWidget *pai)
{
    QPointer<ModeloDaThread> m(&thread);
    return fichasDeAnexo(
        urls,
        [m, daEscrita](const QUrl &url) {
            if (m)
                m->tirarAnexo(url, daEscrita);
        },
        pai);
}

QWidget *emFaixa(QWidget *linha, int altura, QWidget *pai)
{
    auto *faixa = new QScrollArea(pai);
    faixa->setObjectName(QStringLiteral("faixa"));
    faixa->setFrameShape(QFrame::NoFrame);
    faixa->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    faixa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    faixa->setWidgetResizable(true);
    faixa->setFocusPolicy(Qt::NoFocus);
    faixa->viewport()->setAutoFillBackground(false);
    faixa->setFixedHeight(altura);
    linha->setParent(faixa);
    linha->setAutoFillBackground(false);
    faixa->setWidget(linha);
    return faixa;
}

} // namespace Miniaturas
