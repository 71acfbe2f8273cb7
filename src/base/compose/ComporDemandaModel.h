#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include "base/intake/Destinations.h"

// The compose window's model: a request written at leisure, with a subject title, a
// destination (or the automatic choice) and attached files. Main thread only.
class ComporDemandaModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ComporDemandaModel)

public:
    using Pick = Destinations::Pick;

    enum class Campo { titulo, texto };

    // Two requests for the same field differ by their stamp, so each one is seen as a change.
    struct PedidoDeFoco
    {
        Campo campo = Campo::titulo;
        int selo = 0;

        bool operator==(const PedidoDeFoco &) const = default;
    };

    struct Estado
    {
        QString titulo;
        QString texto;
        std::optional<Pick> destino;
        QList<QUrl> anexos;
        QList<Pick> opcoes;
        std::optional<PedidoDeFoco> pedidoDeFoco;
        int tokenDoTexto = 0;

        bool operator==(const Estado &) const = default;
    };

    explicit ComporDemandaModel(QObject *parent = nullptr);

    const Estado &estado() const { return m_s; }
    const QString &titulo() const { return m_s.titulo; }
    const QString &texto() const { return m_s.texto; }
    const std::optional<Pick> &destino() const { return m_s.destino; }
    const QList<QUrl> &anexos() const { return m_s.anexos; }
    const QList<Pick> &opcoes() const { return m_s.opcoes; }
    const std::optional<PedidoDeFoco> &pedidoDeFoco() const { return m_s.pedidoDeFoco; }
    int tokenDoTexto() const { return m_s.tokenDoTexto; }
    int selo() const { return m_selo; }

    void setTitulo(const QString &titulo);
    void setTexto(const QString &texto);
    void setDestino(const std::optional<Pick> &destino);
    // Asks the body text field to take the keyboard focus.
    void focarNoTexto();

    // The destinations with a live session, then those without, each in `opcoes` order.
    QList<Pick> abertas() const;
    QList<Pick> paradas() const;
    // The project's icon glyph, or an empty text.
    QString glifo(const Pick &pick) const;
    // The send button's state: the trimmed text has at least two characters.
    bool podeEnviar() const;

    // Fills the model for an opening: fresh destinations and glyphs, the given text and
    // destination (or the suggested project's); the title and attachments stay.
    void preparar(const QString &texto,
                  const std::optional<Pick> &destino,
                  const std::optional<QString> &projetoSugerido);
    // The focus request of an opening: the title when it is empty, else the body.
    void pedirFocoAoAbrir();
    void limpar();
    void enviar();
    void colar(const QList<QUrl> &urls);
    void tirar(const QUrl &url);
    // Asks the window to let the user pick files; what is picked goes to colar().
    void escolherAnexos();
    // Escape or the cancel button: the window that shows the model, which alone can close it.
    void cancelar();

    std::function<void(const QString &titulo,
                       const QString &texto,
                       const std::optional<Pick> &destino,
                       const QList<QUrl> &anexos)>
        aoEnviar;
    // Shows the file chooser; calls back with the chosen files, or not at all when cancelled.
    std::function<void(std::function<void(const QList<QUrl> &)> escolhidos)> aoEscolherArquivos;

signals:
    void cancelamentoPedido();
    void mudou();

private:
    void definir(const Estado &novo);

    Estado m_s;
    int m_selo = 0;
    QHash<QString, QString> m_glifos;
};
