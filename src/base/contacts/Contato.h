#pragma once

#include <optional>
#include <utility>

#include <QList>
#include <QString>
#include <QStringList>

class QJsonObject;
class QJsonValue;

// One person the user talks to about projects, reached through one channel: a WhatsApp
// number, a chat link or a plain telephone number.
struct Contato
{
    // The channel; stored as its raw value in `canal`.
    enum class Tipo { whatsapp, gchat, phone };

    QString id;
    QString nome;
    // Normalised: "+" and country code when known, else the bare digits.
    std::optional<QString> telefone;
    // A chat link: any text holding "://".
    std::optional<QString> endereco;
    QString canal;
    // Names of the projects, as they were when linked.
    QStringList projetos;
    QString notas;
    QStringList origem;
    QString criadoEm;
    std::optional<QStringList> apelidos;
    std::optional<QString> email;
    // The linked card of the desktop's address book.
    std::optional<QString> idNoSistema;

    bool operator==(const Contato &) const = default;

    // A fresh id, channel whatsapp, origin "quenvar", created now.
    static Contato novo();

    // The kind named by `canal`; for any other value gchat with a chat link, else whatsapp.
    Tipo tipo() const;
    static std::optional<Tipo> tipoDoCanal(const QString &canal);
    static QString valorDoTipo(Tipo tipo);
    static QList<Tipo> tipos();
    // "WhatsApp", "Google Chat", "Telefone" (translated).
    static QString rotulo(Tipo tipo);
    // What Return does: "abrir no WhatsApp", "abrir o chat", "ligar" (translated).
    static QString acao(Tipo tipo);

    // What the user typed in the one number-or-link field, as (telefone, endereco); at most
    // one of them is present.
    // The digits of a text, in order; what phone numbers are compared and searched by.
    static QString digitos(const QString &texto);
    static std::pair<std::optional<QString>, std::optional<QString>>
    normalizar(const QString &texto);
    // "+55 11 98765-4321" for a Brazilian number of 12 or 13 digits; the number as stored
    // otherwise; nothing without one.
    std::optional<QString> telefoneLegivel() const;

    // Opens the conversation; false when there was nothing to open or the desktop refused.
    bool abrir() const;

    // Strict: a required key missing or a value of the wrong type gives nothing.
    static std::optional<Contato> fromJson(const QJsonValue &valor);
    QJsonObject toJson() const;
};
