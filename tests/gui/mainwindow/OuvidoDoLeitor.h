#pragma once

#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QString>

#include "gui/widgets/PapelAcessivel.h"

// What a screen reader is told while it lives: each event with the role and name of the
// object it is about.
class OuvidoDoLeitor
{
public:
    struct Dito
    {
        QAccessible::Event tipo;
        QAccessible::Role papel;
        QString nome;
    };

    OuvidoDoLeitor()
        : m_antes(PapelAcessivel::definirOuvinte([this](QAccessibleEvent &evento) {
            QAccessibleInterface *i = evento.accessibleInterface();
            if (i)
                ditos.push_back({evento.type(), i->role(), i->text(QAccessible::Name)});
        }))
    {}
    ~OuvidoDoLeitor() { PapelAcessivel::definirOuvinte(m_antes); }
    OuvidoDoLeitor(const OuvidoDoLeitor &) = delete;
    OuvidoDoLeitor &operator=(const OuvidoDoLeitor &) = delete;

    // The names of the objects told as focused, in order.
    QStringList focados() const
    {
        QStringList nomes;
        for (const Dito &d : ditos)
            if (d.tipo == QAccessible::Focus)
                nomes << d.nome;
        return nomes;
    }

    std::vector<Dito> ditos;

private:
    PapelAcessivel::Ouvinte m_antes;
};
