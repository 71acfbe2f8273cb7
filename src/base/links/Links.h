#pragma once

#include <optional>

#include <QString>

#include "base/journal/Agenda.h"

class QUrl;

// The application's own links, quenvar://<kind>/<payload>. A link is outside input: it is
// only parsed into a target, and what follows is the opener's choice.
namespace Links {

// The target of an application link.
struct Alvo
{
    enum class Tipo { thread, demanda, projeto, dia, contato };

    Tipo tipo = Tipo::thread;
    // The key, reference, name or id; empty for a day.
    QString valor;
    // Only for a day.
    Agenda agenda = Agenda::hoje;

    static Alvo thread(const QString &chave) { return {Tipo::thread, chave}; }
    static Alvo demanda(const QString &referencia) { return {Tipo::demanda, referencia}; }
    static Alvo projeto(const QString &nome) { return {Tipo::projeto, nome}; }
    static Alvo dia(Agenda agenda) { return {Tipo::dia, QString(), agenda}; }
    static Alvo contato(const QString &id) { return {Tipo::contato, id}; }

    // Nothing for any URL that is not one of the application's links.
    static std::optional<Alvo> fromUrl(const QUrl &url);
    // The text read as a URL as it stands (not trimmed), then as above.
    static std::optional<Alvo> fromString(const QString &link);

    // Same kind and same payload.
    bool operator==(const Alvo &other) const;
};

QString daThread(const QString &chave);
QString daDemanda(const QString &referencia);
QString doProjeto(const QString &nome);
QString doContato(const QString &id);

} // namespace Links
