#pragma once

#include <functional>
#include <utility>

#include <QAbstractButton>
#include <QList>
#include <QObject>
#include <QString>

#include "base/config/Config.h"

class Preferencias;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

// A switch-style toggle: a rounded track with a knob, the accent colour when on.
class Interruptor final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit Interruptor(QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(34, 20); }

protected:
    void paintEvent(QPaintEvent *) override;
};

// Ties settings controls to single fields of the published settings: each control shows its
// field and writes exactly that key through the model's write. Loading a control never
// writes: its signals are blocked while it is filled, a value no option holds shows no
// selection, and a number out of a spin box's range is shown as stored, never clamped.
// After a refused write every control shows the published value again.
class VinculosDosAjustes final : public QObject
{
    Q_OBJECT

public:
    VinculosDosAjustes(Preferencias &preferencias, QObject *parent);

    Interruptor *interruptor(bool Config::*campo, const QString &rotuloAcessivel, QWidget *pai);
    QLineEdit *campo(QString Config::*campo, QWidget *pai);
    // Options as (label, stored value).
    QComboBox *
    escolha(QString Config::*campo, const QList<std::pair<QString, QString>> &opcoes, QWidget *pai);
    QSpinBox *numero(int Config::*campo, int minimo, int maximo, QWidget *pai);
    QDoubleSpinBox *
    numero(double Config::*campo, double minimo, double maximo, double passo, QWidget *pai);

    // Anything else that follows the published settings (a label, a part shown or hidden).
    void acompanhar(std::function<void()> carregar);
    // Fills every control from the published settings.
    void carregar();

    Preferencias &preferencias() const { return m_preferencias; }

    // Puts a stored text in its field without announcing an edit, the cursor kept where it was
    // as far as the new text reaches; an unchanged text is left alone.
    static void recarregar(QLineEdit *linha, const QString &valor);

private:
    Preferencias &m_preferencias;
    QList<std::function<void()>> m_carregadores;
};
