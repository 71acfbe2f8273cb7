#pragma once

#include <optional>
#include <utility>
#include <variant>

#include <QList>
#include <QSet>
#include <QString>

#include "base/contacts/Contato.h"
#include "base/projects/ListaDeProjetos.h"

// The contacts file contatos.json in the data folder. Reads keep the last list under the
// file's signature, so a changed file is always read afresh; every change writes it at once
// (on the main thread).
namespace CaixaDeContatos {

// Why `preparar` refused a contact.
struct Recusa
{
    enum class Caso { pedeNumero, emailInvalido, incompleto };
    Caso caso = Caso::incompleto;
    // pedeNumero: the kind that needs a number.
    Contato::Tipo tipo = Contato::Tipo::whatsapp;
    // emailInvalido: the address as trimmed.
    QString email;

    bool operator==(const Recusa &) const = default;
    QString recado() const;
};

QString url();
// Every contact in file order; empty when the file is missing or does not decode.
QList<Contato> todos();
// Whether `todos` answers without reading the file: it is missing, or the list kept is the
// one of the file as it is now.
bool emMemoria();
// Sorts by name and replaces the file; false when nothing was written (logged), which
// includes a file that exists but cannot be read, left as it is.
bool gravar(const QList<Contato> &contatos);
// The notice for a write that did not happen: the file could not be written, or it cannot be
// read and was left alone (then naming the file and why).
QString avisoDeFalha();
// Inserts or replaces by id, writes, then hands the contact to the address-book mirror; false
// when nothing was written (and nothing mirrored).
bool guardar(const Contato &contato);
// The contacts of a project (its current or a former name, compared lower-cased), sorted by
// name.
QList<Contato> doProjeto(const QString &projeto);
// The same, with the project's record (or its absence) already looked up in the registry.
QList<Contato> doProjeto(const QString &projeto,
                         const std::optional<ListaDeProjetos::Resumo> &registro);
// Contacts whose name or nicknames hold every folded word of `texto`, in list order.
QList<Contato> parecidos(const QString &texto,
                         const QList<Contato> &contatos,
                         const QSet<QString> &fora,
                         int limite);
// Validation before saving: the cleaned contact, or why not.
std::variant<Contato, Recusa> preparar(const Contato &contato, const QString &numero);
// Adds the project to the stored contact's projects; false when the contact is not in the
// file or nothing could be written. A contact already linked is left as it is (true).
bool vincular(const Contato &contato, const QString &projeto);
// Another contact with the same number or the same link.
std::optional<Contato> mesmoContato(const Contato &contato, const QList<Contato> &contatos);
// Records the address-book cards the mirror found or made: (contact id, card id).
void vincularAoSistema(const QList<std::pair<QString, QString>> &pares);

// Name order of the file: localised, case-insensitive, stable.
void ordenarPorNome(QList<Contato> &contatos);

} // namespace CaixaDeContatos
