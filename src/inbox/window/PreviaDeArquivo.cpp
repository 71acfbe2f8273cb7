#include "inbox/window/PreviaDeArquivo.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/PapelAcessivel.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "inbox/capture/JanelasDaCaptura.h"
#include "inbox/settings/AppSettings.h"
#include "inbox/style/EstiloDoInbox.h"
#include "inbox/window/KeyableInboxPanel.h"
#include "platform/DesktopOpener.h"

namespace {

PreviaDeArquivo *&instanciaDaPrevia()
{
    static PreviaDeArquivo *instancia = nullptr;
    return instancia;
}

QRect areaDaPrevia()
{
    if (QScreen *tela = QGuiApplication::primaryScreen())
        return tela->availableGeometry();
    return QRect(0, 0, 1440, 900);
}

QWidget *iconeDoTipo(const QString &arquivo, QWidget *parent)
{
    const QMimeType tipo = QMimeDatabase().mimeTypeForFile(arquivo);
    QIcon icone = QIcon::fromTheme(tipo.iconName());
    if (icone.isNull())
        icone = QIcon::fromTheme(tipo.genericIconName());
    if (icone.isNull())
        return new SimbolosDaJanela::Simbolo(
            QStringLiteral("doc"), 64, parent->palette().color(QPalette::WindowText), parent);
    auto *rotulo = new QLabel(parent);
    rotulo->setPixmap(icone.pixmap(64, 64));
    return rotulo;
}

} // namespace

PreviaDeArquivo &PreviaDeArquivo::shared()
{
    PreviaDeArquivo *&instancia = instanciaDaPrevia();
    if (!instancia) {
        instancia = new PreviaDeArquivo;
        if (QCoreApplication *app = QCoreApplication::instance())
            connect(app, &QCoreApplication::aboutToQuit, instancia, [] {
                instanciaDaPrevia()->descartarJanela();
            });
    }
    return *instancia;
}

void PreviaDeArquivo::redefinirParaTeste()
{
    if (PreviaDeArquivo *instancia = instanciaDaPrevia()) {
        instancia->descartarJanela();
        instancia->m_url.clear();
    }
}

void PreviaDeArquivo::descartarJanela()
{
    if (!m_janela)
        return;
    // Its children go first, each reaching the filter of a window already half gone.
    m_janela->removeEventFilter(this);
    delete m_janela;
}

PreviaDeArquivo::Tipo PreviaDeArquivo::tipoDe(const QString &arquivo)
{
    QImageReader leitor(arquivo);
    if (leitor.canRead())
        return Tipo::imagem;
    if (QMimeDatabase().mimeTypeForFile(arquivo).inherits(QStringLiteral("text/plain")))
        return Tipo::texto;
    return Tipo::outro;
}

bool PreviaDeArquivo::visivel() const
{
    return m_janela && m_janela->isVisible();
}

QWidget *PreviaDeArquivo::janela() const
{
    return m_janela;
}

void PreviaDeArquivo::toggle(const QString &arquivo)
{
    if (visivel() && m_url == arquivo) {
        fechar();
        return;
    }
    m_url = arquivo;
    montar();
    m_janela->mostrarComTeclado();
}

void PreviaDeArquivo::fechar()
{
    if (!m_janela)
        return;
    // The inbox window takes the keyboard before the preview goes, as the viewer does.
    QWidget *inbox = InboxWindow::shared().window();
    if (auto *painel = qobject_cast<KeyableInboxPanel *>(inbox); painel && painel->isVisible())
        painel->mostrarComTeclado();
    else if (inbox && inbox->isVisible())
        inbox->activateWindow();
    m_janela->hide();
}

void PreviaDeArquivo::montar()
{
    // A new window for each file, sized to what it shows.
    descartarJanela();
    m_janela = new KeyableInboxPanel(16);
    m_janela->setObjectName(QStringLiteral("previaDeArquivo"));
    m_janela->setWindowTitle(traduzido(QStringLiteral("Pré-visualização")));
    PapelAcessivel::definir(m_janela, QAccessible::Window);
    m_janela->installEventFilter(this);
    auto *coluna = Disposicao::emColuna(m_janela, {16, 16, 16, 16}, 10);
    const QFileInfo info(m_url);
    auto *nome = new QLabel(info.fileName(), m_janela);
    nome->setFont(EstiloDoInbox::Font::capHeadline());
    nome->setTextFormat(Qt::PlainText);
    nome->setObjectName(QStringLiteral("nomeDaPrevia"));

    const QRect area = areaDaPrevia();
    m_tipo = tipoDe(m_url);
    QSize tamanho;
    switch (m_tipo) {
    case Tipo::imagem: {
        QImageReader leitor(m_url);
        leitor.setAutoTransform(true);
        const QImage imagem = leitor.read();
        const QSize cabe = imagem.size().scaled(
            (area.size() * 0.7).boundedTo(imagem.size().expandedTo(QSize(1, 1))),
            Qt::KeepAspectRatio);
        auto *figura = new QLabel(m_janela);
        figura->setObjectName(QStringLiteral("imagemDaPrevia"));
        figura->setAlignment(Qt::AlignCenter);
        figura->setPixmap(
            QPixmap::fromImage(imagem.scaled(cabe, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        coluna->addWidget(nome);
        coluna->addWidget(figura, 1);
        tamanho = (cabe + QSize(32, 70)).expandedTo(QSize(320, 200));
        break;
    }
    case Tipo::texto: {
        QFile arquivo(m_url);
        QByteArray bytes;
        if (arquivo.open(QIODevice::ReadOnly))
            bytes = arquivo.read(kLimiteDoTexto);
        auto *texto = new QPlainTextEdit(m_janela);
        texto->setObjectName(QStringLiteral("textoDaPrevia"));
        texto->setAccessibleName(::tr(QStringLiteral("Conteúdo de %@"), info.fileName()));
        texto->setReadOnly(true);
        texto->setPlainText(QString::fromUtf8(bytes));
        texto->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        texto->setFocusPolicy(Qt::ClickFocus);
        coluna->addWidget(nome);
        coluna->addWidget(texto, 1);
        tamanho = QSize(640, 520).boundedTo(area.size());
        break;
    }
    case Tipo::outro: {
        coluna->addStretch(1);
        coluna->addWidget(iconeDoTipo(m_url, m_janela), 0, Qt::AlignHCenter);
        nome->setAlignment(Qt::AlignHCenter);
        coluna->addWidget(nome);
        auto *tamanhoDoArquivo = new QLabel(formatSize(info.size()), m_janela);
        tamanhoDoArquivo->setObjectName(QStringLiteral("tamanhoDaPrevia"));
        tamanhoDoArquivo->setAlignment(Qt::AlignHCenter);
        coluna->addWidget(tamanhoDoArquivo);
        auto *abrir = new QPushButton(traduzido(QStringLiteral("Abrir")), m_janela);
        abrir->setObjectName(QStringLiteral("abrirDaPrevia"));
        abrir->setFocusPolicy(Qt::NoFocus);
        const QString caminho = m_url;
        connect(abrir, &QPushButton::clicked, this, [this, caminho] {
            // Programs and scripts are shown in the file manager, never run.
            DesktopOpener::open(QUrl::fromLocalFile(caminho));
            fechar();
        });
        coluna->addWidget(abrir, 0, Qt::AlignHCenter);
        coluna->addStretch(1);
        tamanho = QSize(360, 280);
        break;
    }
    }
    m_janela->setFixedSize(tamanho);
    m_janela->move(area.x() + (area.width() - tamanho.width()) / 2,
                   area.y() + (area.height() - tamanho.height()) / 2);
}

bool PreviaDeArquivo::eventFilter(QObject *objeto, QEvent *evento)
{
    // What the focused view leaves of a key comes up to the window.
    if (objeto == m_janela && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if ((tecla->key() == Qt::Key_Escape || tecla->key() == Qt::Key_Space)
            && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            fechar();
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}
