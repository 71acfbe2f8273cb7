#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include "base/api/ModeloDaApi.h"
#include "gui/annotation/JanelaDeImagem.h"

// The one way into an annotation window: at most one open window per key, raised instead of
// opened twice, each handed forwarding hooks that read the registry's hooks at the moment of
// use, so a hook set later still reaches open windows. The application sets the hooks once at
// start-up. Main thread only.
class JanelasDeImagem final : public QObject, public JanelasDeImagemDaApi
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(JanelasDeImagem)

public:
    JanelasDeImagem() = default;
    ~JanelasDeImagem() override;

    static JanelasDeImagem &shared();

    // (request key, text, attachments) -> the rework went out.
    // These are set once by the application at start-up and read at each use, so a hook set later
    // still reaches open windows; several answer (a bool, a project), and the open windows forward
    // to them.
    std::function<bool(const QString &, const QString &, const QList<QUrl> &)> aoEnviar;
    // (image, note, answer): the inbox upload.
    std::function<void(const QString &, const QString &, JanelaDeImagem::RespostaDoInbox)>
        aoEnviarAoInbox;
    // (image, text): a new routed request.
    std::function<void(const QString &, const QString &)> aoPedirComImagem;
    // Asked when a window opens or sends, since both change while the app runs.
    std::function<bool()> inboxPronto = [] { return false; };
    std::function<std::optional<QString>()> projetoAtivo = [] { return std::optional<QString>(); };
    // (image, text, project).
    std::function<void(const QString &, const QString &, const QString &)> aoEnviarAoProjeto;

    // Called with each new window before it is shown (tests size it against a screen).
    // A seam for tests, which size each new window against a screen.
    std::function<void(JanelaDeImagem &)> aoCriarJanela;

    // Where the picture is decoded. On a worker, the window shows once it is in, and a file
    // whose picture fails past a good header then opens in its default application, as a file
    // the window refuses does. Now, the answer also covers the picture: for callers that
    // report it to someone else.
    enum class Leitura { aoFundo, agora };

    // False when the file does not read as an image.
    bool abrirCaptura(const QString &arquivo,
                      const std::optional<QString> &titulo = std::nullopt,
                      Leitura leitura = Leitura::aoFundo);
    bool abrir(const QString &arquivo,
               const QString &demanda,
               const QString &titulo,
               Leitura leitura = Leitura::aoFundo);

    // The agent API's way in: its answer says whether the picture opened.
    bool abrir(const QString &arquivo, const Demanda &demanda, const QString &titulo) override;
    bool abrirCaptura(const QString &arquivo, const QString &titulo) override;

    // The open windows by key: "captura|" + path, or request key + "|" + path.
    const QHash<QString, JanelaDeImagem *> &abertas() const { return m_abertas; }

private:
    bool mostrarSeAberta(const QString &chave);
    void registrar(const QString &chave, JanelaDeImagem *janela, const QString &origem);

    QHash<QString, JanelaDeImagem *> m_abertas;
};
