#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QUrl>

#include "base/annotation/Anotacao.h"
#include "base/core/Result.h"

class CanvasDaImagem;
class EstadoDaImagem;
class QColor;
class QKeyEvent;
class QWidget;
class ReconhecedorDeImagem;
class TelaDaImagem;

// Where an annotation window sends its picture: the registry gives each window one that
// forwards to the application's.
class DestinoDaImagem
{
public:
    // Answers the inbox's verdict later, on the main thread.
    using RespostaDoInbox = std::function<void(bool aceitou)>;

    virtual ~DestinoDaImagem() = default;
    // Rework: (request key, text, attachments) -> the request was found and the rework went out.
    virtual bool enviar(const QString &demanda, const QString &texto, const QList<QUrl> &anexos)
        = 0;
    // Asked when a window opens, since it changes while the app runs.
    virtual bool inboxPronto() = 0;
    // (capture file, note, answer): the inbox upload.
    virtual void
    enviarAoInbox(const QString &arquivo, const QString &nota, RespostaDoInbox resposta)
        = 0;
    // (capture file, note): a new routed request.
    virtual void pedir(const QString &arquivo, const QString &nota) = 0;
    // Asked at each send, since the active project changes while the window is open.
    virtual std::optional<QString> projetoAtivo() = 0;
    // (capture file, note, project).
    virtual void
    enviarAoProjeto(const QString &arquivo, const QString &nota, const QString &projeto)
        = 0;
};

// One annotation window over one image file: builds the window around the toolbar, canvas and
// footer, sizes it to the image, owns its keyboard, its editing actions, the guarded close and
// the actions that take the picture out (sends, files, save, copy, text). A capture window has
// no request key; a request window's only send is a rework of its request.
class JanelaDeImagem final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(JanelaDeImagem)

public:
    using RespostaDoInbox = DestinoDaImagem::RespostaDoInbox;

    // Nothing when the file is not an image that loads.
    static std::unique_ptr<JanelaDeImagem>
    criar(const QString &arquivo, const QString &demanda, const QString &titulo);
    // The same, with only the file's header read here and the picture decoded on a worker:
    // nothing when the header does not read as an image. The window is built and shown once
    // the picture is in; whatever needs the picture before then waits for it.
    static std::unique_ptr<JanelaDeImagem>
    lendo(const QString &arquivo, const QString &demanda, const QString &titulo);
    ~JanelaDeImagem() override;

    const QString &url() const { return m_url; }
    const QString &demanda() const { return m_demanda; }
    const QString &titulo() const { return m_titulo; }
    bool ehCaptura() const { return m_demanda.isEmpty(); }
    EstadoDaImagem *estado() const { return m_estado.get(); }
    CanvasDaImagem *canvas() const;
    // Both wait for a picture still being read; the image is null when it did not read.
    const QImage &imagem();
    qreal pontosPorPixel();
    bool lendoImagem() const { return m_leitura.has_value(); }
    // Nothing until the window is first shown.
    QWidget *window() const;
    TelaDaImagem *tela() const { return m_tela; }

    // Where the sends go, set by the registry when it opens the window; none sends nothing
    // (a rework is refused, the inbox does not take it).
    std::shared_ptr<DestinoDaImagem> destino;
    bool inboxPronto = false;
    // Every file the window writes goes here instead of the attachments folder.
    std::optional<QString> pastaDeTeste;

    // What the window is sized against in place of the screen's available area (tests).
    std::optional<QSize> areaVisivelParaTeste;
    // The clock of the file names' stamps.
    // A seam for tests, which fix the time; one call, no bundle to type.
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };
    // Reads the image's text; tesseract unless replaced.
    std::shared_ptr<const ReconhecedorDeImagem> reconhecedor;

    bool confirmandoSaida() const { return m_confirmandoSaida; }
    std::optional<int> marcasEntregues() const { return m_marcasEntregues; }
    bool enviando() const { return m_enviando; }
    bool lendoTexto() const { return m_lendoTexto; }

    void mostrar();
    // Consumed or not; the window's key monitor calls it for each key of the window.
    bool tratar(const QKeyEvent &evento);

    // Sends, files, save, copy and text.
    void enviar();
    void enviarAoProjeto();
    void mandarParaPedido();
    void enviarAoInbox();
    void salvarImagem();
    void copiarImagem();
    void copiarTexto();
    Result<QList<QString>> gravar(bool anotou);
    std::optional<QString> gravarCaptura();
    std::optional<QByteArray> pngComAsMarcas();

    // Editing.
    void desfazer();
    void refazer();
    void limparTudo();
    void escolher(FerramentaDeAnotacao ferramenta);
    void escolher(CorDeAnotacao cor);
    void mudarDeCor(int passo);
    void trocarFundo();
    void fundoPadrao();
    void escolherFundo(bool reserva);
    void corDoPainel(const QColor &cor);
    void focarCampo();
    void focarCanvas();
    void atualizarProjeto();
    void pedirFechamento();
    void abrirNoAppPadrao();

    // The window's close request (its title bar's button and the like): allowed or refused.
    bool deveFechar();
    // The window closed: key monitor off, colour panel let go, activation policy and hook told.
    void fechou();

signals:
    void fechada();
    // The header read but the picture did not: the window never shows, and nothing is written.
    void naoLida();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Leitura
    {
        QImage imagem;
        qreal pontosPorPixel = 1;
    };

    JanelaDeImagem(const QString &arquivo,
                   const QString &demanda,
                   const QString &titulo,
                   const QImage &imagem,
                   qreal pontosPorPixel);

    void montar();
    void ajustarAoTamanhoDaImagem();
    // Waits for a picture still being read; false when there is none.
    bool esperarImagem();
    void receber(const Leitura &leitura);
    void fechar();
    void avisar(const QString &texto);
    void falhar(const QString &texto);
    bool temTrabalhoNaoEntregue() const;
    QString pastaDosArquivos() const;
    // The capture file, or nothing after the failure's beep and notice.
    std::optional<QString> gravarCapturaOuAvisar();
    struct CapturaGravada
    {
        QString arquivo;
        QString nota;
    };
    // The capture saved and the window closed as a finished exit, with the note that goes
    // along; none when it could not be saved (the window said so and stays).
    std::optional<CapturaGravada> gravarEFechar();

    QString m_url;
    QString m_demanda;
    QString m_titulo;
    QImage m_imagem;
    qreal m_pontosPorPixel = 1;
    std::optional<QFuture<Leitura>> m_leitura;
    bool m_mostrarAoLer = false;
    std::unique_ptr<EstadoDaImagem> m_estado;
    QPointer<CanvasDaImagem> m_canvas;
    std::unique_ptr<QWidget> m_janela;
    TelaDaImagem *m_tela = nullptr;
    bool m_monitor = false;
    bool m_fechada = false;
    bool m_confirmandoSaida = false;
    std::optional<int> m_marcasEntregues;
    bool m_enviando = false;
    bool m_mudandoReserva = false;
    bool m_lendoTexto = false;
};
