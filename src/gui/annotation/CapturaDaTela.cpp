#include "gui/annotation/CapturaDaTela.h"

#include <cstdlib>

#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "base/config/Traducao.h"
#include "base/core/Bipe.h"
#include "gui/annotation/JanelasDeImagem.h"
#include "gui/widgets/PapelAcessivel.h"
#include "platform/PortalDeCaptura.h"
#include "platform/WindowRaiser.h"

namespace {

bool g_capturaEmCurso = false;
std::shared_ptr<CapturadorDaTela> g_capturadorDaTela;
JanelasDeImagem *g_registroDaCaptura = nullptr;
CapturaDaTela::Aviso g_avisoDaCaptura;

// A beep alone would not say what went wrong, nor the log line the person never reads.
void avisarQueNaoCapturou(const QString &texto)
{
    const QString titulo = traduzido(QStringLiteral("Não consegui capturar a tela"));
    if (g_avisoDaCaptura)
        g_avisoDaCaptura(titulo, texto);
    else
        Notifier::post(titulo, texto, false);
}

// A folder is private when it is ours, no link, and nobody else may enter it.
bool pastaDaCapturaPrivada(const QString &caminho)
{
    const QFileInfo info(caminho);
    if (!info.isDir() || info.isSymLink() || info.ownerId() != ::getuid())
        return false;
    const QFile::Permissions outros = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return !(info.permissions() & outros);
}

bool fazerPastaDaCaptura(const QString &caminho)
{
    if (!QFileInfo::exists(caminho)) {
        if (!QDir().mkdir(caminho))
            return false;
        QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return pastaDaCapturaPrivada(caminho);
}

// The screen under the overlay; a drag picks a rectangle, a click the window under it, Esc
// nothing. One overlay per screen; the first to finish ends them all.
class SobreposicaoDaCaptura final : public QWidget
{
public:
    SobreposicaoDaCaptura(QScreen *tela,
                          QPixmap foto,
                          std::function<void(std::optional<QImage>)> fim)
        : QWidget(nullptr,
                  Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                      | Qt::X11BypassWindowManagerHint)
        , m_tela(tela)
        , m_foto(std::move(foto))
        , m_fim(std::move(fim))
    {
        setAttribute(Qt::WA_DeleteOnClose);
        // What a screen reader and the window list name it; the overlay itself draws no text.
        setWindowTitle(traduzido(QStringLiteral("Escolha uma área da tela")));
        PapelAcessivel::definir(this, QAccessible::Window);
        setAccessibleName(traduzido(
            QStringLiteral("Arraste para escolher uma área, clique numa janela, Esc desiste")));
        setCursor(Qt::CrossCursor);
        setGeometry(tela->geometry());
        setMouseTracking(true);
    }

    void abrir()
    {
        show();
        raise();
        activateWindow();
        grabKeyboard();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawPixmap(rect(), m_foto);
        p.fillRect(rect(), QColor(0, 0, 0, 90));
        if (const std::optional<QRect> escolha = selecao()) {
            const QRectF fonte(QPointF(escolha->topLeft()) * m_foto.devicePixelRatio(),
                               QSizeF(escolha->size()) * m_foto.devicePixelRatio());
            p.drawPixmap(QRectF(*escolha), m_foto, fonte);
            p.setPen(QPen(QColor(255, 255, 255), 1, Qt::DashLine));
            p.drawRect(QRectF(*escolha).adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }

    void mousePressEvent(QMouseEvent *evento) override
    {
        if (evento->button() != Qt::LeftButton)
            return;
        m_inicio = evento->position().toPoint();
        m_atual = m_inicio;
    }

    void mouseMoveEvent(QMouseEvent *evento) override
    {
        if (!m_inicio)
            return;
        m_atual = evento->position().toPoint();
        update();
    }

    void mouseReleaseEvent(QMouseEvent *evento) override
    {
        if (!m_inicio || evento->button() != Qt::LeftButton)
            return;
        m_atual = evento->position().toPoint();
        std::optional<QRect> escolha = selecao();
        if (!escolha) {
            // A click: the window under it, its frame included.
            const qreal dpr = m_foto.devicePixelRatio();
            const QPoint noX11
                = (QPointF(m_tela->geometry().topLeft()) * dpr + QPointF(*m_atual) * dpr).toPoint();
            if (const std::optional<QRect> quadro = Platform::WindowRaiser::frameAt(noX11)) {
                const QRectF local(QPointF(quadro->topLeft()) / dpr
                                       - QPointF(m_tela->geometry().topLeft()),
                                   QSizeF(quadro->size()) / dpr);
                escolha = local.toAlignedRect().intersected(rect());
            }
        }
        m_inicio.reset();
        if (!escolha || escolha->isEmpty()) {
            update();
            return;
        }
        const qreal dpr = m_foto.devicePixelRatio();
        const QRect pixels(QPoint(qRound(escolha->x() * dpr), qRound(escolha->y() * dpr)),
                           QSize(qRound(escolha->width() * dpr), qRound(escolha->height() * dpr)));
        terminar(m_foto.toImage().copy(pixels));
    }

    void keyPressEvent(QKeyEvent *evento) override
    {
        if (evento->key() == Qt::Key_Escape)
            terminar(std::nullopt);
    }

private:
    // The dragged rectangle, from 4 points across on.
    std::optional<QRect> selecao() const
    {
        if (!m_inicio || !m_atual)
            return std::nullopt;
        const QRect r = QRect(*m_inicio, *m_atual).normalized();
        if (r.width() < 4 && r.height() < 4)
            return std::nullopt;
        return r;
    }

    void terminar(std::optional<QImage> imagem)
    {
        if (m_fim)
            std::exchange(m_fim, nullptr)(std::move(imagem));
    }

    QScreen *m_tela;
    QPixmap m_foto;
    std::function<void(std::optional<QImage>)> m_fim;
    std::optional<QPoint> m_inicio;
    std::optional<QPoint> m_atual;
};

class CapturadorX11 final : public CapturadorDaTela
{
public:
    void capturar(const QString &arquivo,
                  std::function<void(const std::optional<QString> &)> terminou) override
    {
        const QList<QScreen *> telas = QGuiApplication::screens();
        if (telas.isEmpty()) {
            terminou(QStringLiteral("nenhuma tela"));
            return;
        }
        auto sobreposicoes = std::make_shared<QList<QPointer<SobreposicaoDaCaptura>>>();
        auto pronto = std::make_shared<bool>(false);
        const auto fim = [sobreposicoes, pronto, arquivo, terminou](std::optional<QImage> imagem) {
            if (*pronto)
                return;
            *pronto = true;
            for (const QPointer<SobreposicaoDaCaptura> &s : std::as_const(*sobreposicoes))
                if (s) {
                    s->releaseKeyboard();
                    s->close();
                }
            if (!imagem) {
                terminou(std::nullopt);
                return;
            }
            QFile saida(arquivo);
            if (!saida.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                terminou(saida.errorString());
                return;
            }
            QImageWriter escritor(&saida, "png");
            if (!escritor.write(*imagem)) {
                const QString erro = escritor.errorString();
                saida.close();
                saida.remove();
                terminou(erro);
                return;
            }
            terminou(std::nullopt);
        };
        // Every screen is shot before any overlay covers it.
        QList<std::pair<QScreen *, QPixmap>> fotos;
        for (QScreen *tela : telas)
            fotos.append({tela, tela->grabWindow(0)});
        for (const auto &[tela, foto] : std::as_const(fotos)) {
            auto *s = new SobreposicaoDaCaptura(tela, foto, fim);
            sobreposicoes->append(s);
            s->abrir();
        }
    }
};

// Without X11 no program may read the screen by itself: the desktop portal asks the user and
// hands back the file it wrote, which is copied to the capture's own name.
class CapturadorDoPortal final : public CapturadorDaTela
{
public:
    void capturar(const QString &arquivo,
                  std::function<void(const std::optional<QString> &)> terminou) override
    {
        Platform::PortalDeCaptura::pedir(
            QCoreApplication::instance(),
            [arquivo, terminou](const Platform::PortalDeCaptura::Resposta &resposta) {
                if (!resposta.erro.isEmpty()) {
                    terminou(resposta.erro);
                    return;
                }
                if (resposta.arquivo && !QFile::copy(*resposta.arquivo, arquivo)) {
                    terminou(QStringLiteral("não copiei %1").arg(*resposta.arquivo));
                    return;
                }
                terminou(std::nullopt);
            });
    }
};

void terminouACaptura(const QString &arquivo, const std::optional<QString> &falha)
{
    g_capturaEmCurso = false;
    if (falha) {
        Bipe::tocar();
        Log::write(QStringLiteral("captura de tela: não rodou — ") + *falha);
        avisarQueNaoCapturou(traduzido(QStringLiteral(
            "O desktop recusou a captura de tela ou não a oferece a aplicativos. Tente de novo; "
            "se não der, capture com a ferramenta do próprio desktop e abra a imagem com o "
            "Tarvix.")));
        return;
    }
    if (!QFileInfo::exists(arquivo)) {
        Log::write(QStringLiteral("captura de tela: desistiu"));
        return;
    }
    JanelasDeImagem &registro
        = g_registroDaCaptura ? *g_registroDaCaptura : JanelasDeImagem::shared();
    if (!registro.abrirCaptura(arquivo)) {
        Bipe::tocar();
        Log::write(QStringLiteral("captura de tela: %1 não abriu como imagem")
                       .arg(QFileInfo(arquivo).fileName()));
        avisarQueNaoCapturou(::tr(QStringLiteral("A captura %@ não abriu como imagem."),
                                  QFileInfo(arquivo).fileName()));
    }
}

} // namespace

namespace CapturaDaTela {

QString pasta()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        const QString aqui = runtime + QStringLiteral("/quenvar-capturas");
        if (fazerPastaDaCaptura(aqui))
            return aqui;
    }
    // A folder of a name nobody can guess, made once per process.
    static const QString temporaria = [] {
        QByteArray modelo = QFile::encodeName(QDir::tempPath() + QStringLiteral("/quenvar-XXXXXX"));
        const char *feita = ::mkdtemp(modelo.data());
        return feita ? QFile::decodeName(feita) : QString();
    }();
    return temporaria;
}

bool emCurso()
{
    return g_capturaEmCurso;
}

void capturar()
{
    if (g_capturaEmCurso)
        return;
    const QString destino = pasta();
    if (destino.isEmpty()) {
        Bipe::tocar();
        Log::write(QStringLiteral("captura de tela: não rodou — sem pasta privada"));
        avisarQueNaoCapturou(
            traduzido(QStringLiteral("Não há uma pasta só sua onde guardar a captura.")));
        return;
    }
    g_capturaEmCurso = true;
    QDateTime carimbo = QDateTime::currentDateTime();
    QString arquivo;
    do {
        arquivo = destino + QStringLiteral("/captura-")
                  + carimbo.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))
                  + QStringLiteral(".png");
        carimbo = carimbo.addMSecs(1);
    } while (QFileInfo::exists(arquivo));
    const std::shared_ptr<CapturadorDaTela> capturador
        = g_capturadorDaTela ? g_capturadorDaTela : capturadorDoSistema();
    capturador->capturar(arquivo, [arquivo](const std::optional<QString> &falha) {
        terminouACaptura(arquivo, falha);
    });
}

void definirCapturador(std::shared_ptr<CapturadorDaTela> capturador)
{
    g_capturadorDaTela = std::move(capturador);
}

void definirRegistro(JanelasDeImagem *registro)
{
    g_registroDaCaptura = registro;
}

void definirAviso(Aviso aviso)
{
    g_avisoDaCaptura = std::move(aviso);
}

std::shared_ptr<CapturadorDaTela> capturadorDaSobreposicao()
{
    return std::make_shared<CapturadorX11>();
}

std::shared_ptr<CapturadorDaTela> capturadorDoSistema()
{
    if (QGuiApplication::platformName() == u"xcb")
        return std::make_shared<CapturadorX11>();
    return std::make_shared<CapturadorDoPortal>();
}

} // namespace CapturaDaTela
