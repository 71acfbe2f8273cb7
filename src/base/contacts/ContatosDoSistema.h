#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include "base/contacts/Contato.h"

class AgendaDeContatos;
struct CartaoDeContato;
class SerialQueue;

// Copies the contacts one way into the desktop's address book, on the serial queue
// "contatos-do-sistema"; the cards' identifiers come back on the main thread and are kept in
// `Contato::idNoSistema`.
class ContatosDoSistema final
{
public:
    // The user default "contatos.noSistema".
    enum class Modo { desligado, novos, todos };
    // Read at every use: a missing key or an unknown word is `novos`.
    static Modo modoAtual();

    struct Balanco
    {
        int criados = 0;
        int ligados = 0;
        int falhas = 0;
        bool semPermissao = false;
        bool operator==(const Balanco &) const = default;
    };

    // After every save (main thread): queues the copy when the mode asks for it.
    static void espelhar(const Contato &contato, const std::optional<Contato> &antes);
    // In mode `todos` only: copies every contact without a card; the completion runs on the
    // main thread.
    static void espelharTodos(std::function<void(const Balanco &)> completion = {});

    // Same digits, or one ends with the other and the shorter has more than 7 digits.
    static bool mesmoNumero(const QString &a, const QString &b);
    // The given and family names: cut at the first space after a word.
    static std::pair<QString, QString> nomes(const QString &nome);
    // Fills a card from the contact, removing what the previous version put there.
    static void
    preencher(CartaoDeContato &cartao, const Contato &contato, const std::optional<Contato> &antes);

    static SerialQueue &fila();
    // Tests give the queue their own address book; an empty function restores the folder.
    static void definirAgendaParaTeste(std::function<std::unique_ptr<AgendaDeContatos>()> abrir);
};
