#pragma once

#include <memory>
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

    // Where every window's sends go, set once by the application at start-up and read at each
    // use, so one set later still reaches open windows. None: nothing is sent, the inbox is
    // not ready.
    void definirDestino(std::shared_ptr<DestinoDaImagem> destino)
    {
        m_destino = std::move(destino);
    }
    const std::shared_ptr<DestinoDaImagem> &destino() const { return m_destino; }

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

signals:
    // Each new window, before it is shown (tests size it against a screen).
    void janelaCriada(JanelaDeImagem &janela);

private:
    bool mostrarSeAberta(const QString &chave);
    void registrar(const QString &chave, JanelaDeImagem *janela, const QString &origem);

    QHash<QString, JanelaDeImagem *> m_abertas;
    std::shared_ptr<DestinoDaImagem> m_destino;
};
