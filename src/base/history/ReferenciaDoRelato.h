#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "base/history/TextoUtf8.h"

// A web address or file path that an agent's report declares or names.
struct ReferenciaDoRelato
{
    // As found: a web address, or a path that may begin with "~".
    QString endereco;

    const QString &id() const { return endereco; }
    bool operator==(const ReferenciaDoRelato &) const = default;

    // Declared links first, then web addresses in the text, then paths in the text that
    // exist on disk; each address once, in first-seen order. The text is scanned as UTF-8.
    static QList<ReferenciaDoRelato> extrair(const QStringList &declaradas, const TextoUtf8 &texto);

    bool web() const;
    // The path with a leading "~" expanded (file references).
    QString caminho() const;
    QString rotulo() const;
    // The symbol's name in the application's symbol table.
    QString simbolo() const;
    bool existe() const;

    // Through the desktop opener: the address, or the file with its default application.
    void abrir() const;
    // The file selected in the file manager.
    void mostrarNoFinder() const;
};
