#pragma once

#include <optional>

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>

#include "base/config/ArquivoIlegivel.h"
#include "base/core/Result.h"

// The colour of every tag, from a palette of twelve named colours: the one the user chose
// (etiquetas-cores.json in the data folder), else one derived from the name alone, so a tag
// shows in the same colour everywhere and on every run.
class CoresDasEtiquetas final
{
public:
    struct Cor
    {
        QString nome;
        QColor cor;
    };
    using Mapa = QMap<QString, QString>;

    static const QList<Cor> &paleta();
    static QString url();

    // The palette index of a tag (0 to 11).
    static int indice(const QString &tag);
    // Stores the colour at `indice`, wrapped into the palette (-1 is the last colour). Fails
    // with the person's notice when the file does not read or take the write; nothing changes.
    static Result<void> definir(const QString &tag, int indice);
    // Moves a chosen colour to the new name, or drops it without one. A colour the new name
    // already has wins.
    static Result<void> mover(const QString &de, const std::optional<QString> &para);
    // Why the file may not be written now (it is there and does not read), refused and logged.
    static std::optional<ArquivoIlegivel::Falha> recusa();

    // The index a name gets when no colour was chosen for it.
    static int derivado(const QString &tag);

    // Forgets the in-memory copy of the file (each test has its own home).
    static void redefinirParaTeste();

private:
    static Mapa &guardadas();
    static Result<void> gravar(const Mapa &mapa);
};
