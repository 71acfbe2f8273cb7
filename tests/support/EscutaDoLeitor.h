#pragma once

#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QObject>

#include "gui/widgets/PapelAcessivel.h"

// Hears, while it lives, what a screen reader would be told of our own rows, cards and chips:
// the tests run without one, and Qt drops the events then.
class EscutaDoLeitor
{
public:
    struct Contado
    {
        QObject *objeto;
        QAccessible::Event tipo;
        QAccessible::State mudou;
    };

    EscutaDoLeitor()
        : m_antes(PapelAcessivel::definirOuvinte([this](QAccessibleEvent &evento) {
            Contado c{evento.object(), evento.type(), {}};
            if (evento.type() == QAccessible::StateChanged)
                c.mudou = static_cast<QAccessibleStateChangeEvent &>(evento).changedStates();
            contados.push_back(c);
        }))
    {}
    ~EscutaDoLeitor() { PapelAcessivel::definirOuvinte(m_antes); }
    EscutaDoLeitor(const EscutaDoLeitor &) = delete;
    EscutaDoLeitor &operator=(const EscutaDoLeitor &) = delete;

    void esquecer() { contados.clear(); }
    // The objects told they took the focus, in order.
    std::vector<QObject *> focos() const
    {
        std::vector<QObject *> f;
        for (const Contado &c : contados)
            if (c.tipo == QAccessible::Focus)
                f.push_back(c.objeto);
        return f;
    }
    // Whether `objeto` was told a change of its focus (gained or lost).
    bool mudouOFoco(const QObject *objeto) const
    {
        for (const Contado &c : contados)
            if (c.objeto == objeto && c.tipo == QAccessible::StateChanged && c.mudou.focused)
                return true;
        return false;
    }

    std::vector<Contado> contados;

private:
    PapelAcessivel::Ouvinte m_antes;
};

// What a screen reader reads of a widget.
inline QAccessibleInterface *interfaceDe(QObject *objeto)
{
    return QAccessible::queryAccessibleInterface(objeto);
}
