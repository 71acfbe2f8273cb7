#pragma once

#include <optional>

#include <QAbstractButton>
#include <QList>

#include "base/history/ReferenciaDoRelato.h"
#include "base/history/ThreadDeDemandas.h"

class ModeloDaThread;
class QMenu;

// One file or address a report names, as a chip: its link number while link numbers are
// offered, its symbol and label, and "⇧U" on the first. A click opens it as an image of the
// record when it is one, else on the desktop; the context menu opens, reveals or copies it.
// A file gone from the disk is struck through and says so in its tool-tip.
class FichaDeReferencia final : public QAbstractButton
{
    Q_OBJECT

public:
    FichaDeReferencia(ModeloDaThread &thread,
                      const ReferenciaDoRelato &referencia,
                      const Demanda &registro,
                      bool primeira,
                      std::optional<int> numero,
                      QWidget *parent = nullptr);

    const ReferenciaDoRelato &referencia() const { return m_referencia; }
    bool existe() const { return m_existe; }
    // The chip's menu (the caller owns it).
    QMenu *menu(QWidget *pai);
    void abrir();

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    ModeloDaThread &m_thread;
    ReferenciaDoRelato m_referencia;
    Demanda m_registro;
    bool m_existe;
};

namespace FichasDeReferencia {

// The chips of a report's references in a wrapping row, 6 apart; null for no references.
QWidget *referencias(ModeloDaThread &thread,
                     const QList<ReferenciaDoRelato> &referencias,
                     const Demanda &registro,
                     QWidget *pai);

} // namespace FichasDeReferencia
