#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

// One person the user reaches through a chat link or a phone number.
struct Contato
{
    // The channel; stored as its raw value in `canal`.
    enum class Tipo { whatsapp, gchat, phone };

    QString id;
    QString nome;
    std::optional<QStringList> apelidos;
    QString canal;
    std::optional<QString> endereco;
    std::optional<QString> telefone;
    // Projects the contact belongs to, as written.
    std::optional<QStringList> projetos;

    bool operator==(const Contato &) const = default;

    // The kind named by `canal`; for any other value gchat with a chat link, else whatsapp.
    Tipo tipo() const;
    static std::optional<Tipo> tipoDoCanal(const QString &canal);
    // "WhatsApp", "Google Chat", "Telefone" (translated).
    static QString rotulo(Tipo tipo);
    // "+55 11 98765-4321" for a Brazilian number of 12 or 13 digits; the number as stored
    // otherwise; nothing without one.
    std::optional<QString> telefoneLegivel() const;

    // Strict on the keys this program reads; unknown keys are ignored.
    static std::optional<Contato> fromJson(const class QJsonValue &valor);
};

// Reading the contacts file contatos.json in the data folder; nothing here writes it.
namespace CaixaDeContatos {

QString url();
// Every contact; nothing when the file is missing, unreadable or does not decode.
std::optional<QList<Contato>> lidos();
// The contacts of a project (its current or a former name, compared lower-cased), sorted by
// name; empty when the file cannot be read.
QList<Contato> doProjeto(const QString &projeto);

} // namespace CaixaDeContatos
