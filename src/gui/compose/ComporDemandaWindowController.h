#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>
#include <QUrl>

#include "base/compose/ComporDemandaModel.h"

class ComporDemandaView;
class QWidget;

// Owns the compose window and its one model: builds the window at the first opening, then
// only shows and hides it; hands every send to the application's hook.
class ComporDemandaWindowController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ComporDemandaWindowController)

public:
    using Pick = Destinations::Pick;

    // What the application connects; may stay unset (a send then only clears and hides).
    struct Ganchos
    {
        // Title (trimmed, possibly empty), trimmed text, destination (none for the automatic
        // choice) and the attached files.
        std::function<void(const QString &titulo,
                           const QString &texto,
                           const std::optional<Pick> &destino,
                           const QList<QUrl> &anexos)>
            aoEnviar;
    };

    explicit ComporDemandaWindowController(QObject *parent = nullptr);
    ~ComporDemandaWindowController() override;

    Ganchos ganchos;

    void abrir(const QString &texto = {},
               const std::optional<Pick> &destino = std::nullopt,
               const std::optional<QString> &projetoSugerido = std::nullopt);

    ComporDemandaModel &modelo() { return m_modelo; }
    QWidget *window() const { return m_window; }
    ComporDemandaView *view() const { return m_view; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void construir();
    void esconder();
    bool tratarEsc();

    ComporDemandaModel m_modelo;
    QWidget *m_window = nullptr;
    ComporDemandaView *m_view = nullptr;
};
