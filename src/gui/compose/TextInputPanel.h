#pragma once

#include <functional>

#include <QList>
#include <QUrl>

#include "gui/widgets/PainelFlutuante.h"

class TextInputModel;
class TextInputView;

// The floating text panel: frameless, above every window, taking the keyboard while it shows.
// Its content draws the rounded translucent background.
class TextInputPanel final : public PainelFlutuante
{
    Q_OBJECT

public:
    explicit TextInputPanel(TextInputModel &model, QWidget *parent = nullptr);

    TextInputView *view() const { return m_view; }

signals:
    void arquivosColados(const QList<QUrl> &arquivos);
    void pediuExpandir();

protected:
    QColor corDaBorda() const override;

private:
    TextInputView *m_view;
};
