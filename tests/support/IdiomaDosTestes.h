#pragma once

#include <QStringList>

// The localisation every scratch home resets the process to: Portuguese, the interface's
// source, unless a test executable whose module writes in another language says otherwise.
void definirIdiomaDosTestes(const QStringList &localizacoes);

// For a test of the application's own texts in an executable whose tests run in another
// language: Portuguese while it lives, the tests' language again after.
class EmPortugues
{
public:
    EmPortugues();
    ~EmPortugues();
    EmPortugues(const EmPortugues &) = delete;
    EmPortugues &operator=(const EmPortugues &) = delete;

private:
    QStringList m_antes;
};
