#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "base/compose/TextInputModel.h"

class TextInputPanel;
class QWidget;

// Owns the floating text panel and its one model: opens and closes it, keeps the unsent draft
// between openings, gives the focus back on close and hands finished requests on by its
// signals. Main thread only.
class TextInputController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextInputController)

public:
    using Pick = Destinations::Pick;

    // Which window had the focus before the panel, so that it gets it back. Another program's
    // window is known by its window-system id. Tests replace the window manager.
    class Ambiente
    {
    public:
        virtual ~Ambiente() = default;
        virtual std::optional<quint64> janelaAtiva() = 0;
        virtual void ativar(quint64 janela) = 0;
    };

    explicit TextInputController(QObject *parent = nullptr);
    ~TextInputController() override;

    // The X11 window manager's by default; set once, before the first show.
    std::shared_ptr<Ambiente> ambiente;

    TextInputModel &model() { return m_model; }
    TextInputPanel *panel() const { return m_panel; }
    bool visivel() const;

    void show();
    // Opens pinned to the destination for this opening only.
    void show(const Pick &fixando);
    void hide(bool enviando);

signals:
    // The request, trimmed and never empty, after the panel closed.
    void enviado(const QString &texto, const std::optional<Pick> &destino);
    // The untrimmed text and destination, after the draft was emptied and the panel closed.
    void expandido(const QString &texto, const std::optional<Pick> &destino);
    // The "new project" row; with the panel still open.
    void novoProjetoPedido();

private:
    void build();
    void expandir();
    void lembrarAnterior();
    void devolverFoco();
    void ajustarAltura(qreal altura);

    TextInputModel m_model;
    TextInputPanel *m_panel = nullptr;
    QPointer<QWidget> m_anteriorNossa;
    std::optional<quint64> m_anteriorDeFora;
};
