#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

// One card of the desktop's address book, as far as we read and write it.
struct CartaoDeContato
{
    // One phone number, address or link, with its label (the vCard TYPE).
    struct Entrada
    {
        QString rotulo;
        QString valor;
        // The line as read; written back unchanged while the entry stays.
        QString linha;
        bool operator==(const Entrada &) const = default;
    };

    // The card's UID (for a card made by hand without one: its file and place in it).
    QString identificador;
    QString nome;
    QString sobrenome;
    QList<Entrada> telefones;
    QList<Entrada> emails;
    QList<Entrada> enderecos;
    // CATEGORIES: the groups the card is in.
    QStringList grupos;
    // Every property we do not manage, kept in order as read (unfolded), so what was added by
    // hand survives our writes.
    QStringList outras;
    // The parts of N beyond the family and given names (additional names, prefix, suffix).
    QStringList restoDoNome;
    QString versao = QStringLiteral("3.0");
    // The name lines as read, written back while the names stay as they were read.
    QStringList linhasDoNome;
    QString nomeLido;
    QString sobrenomeLido;
    // The card carries a UID of its own.
    bool comUid = false;

    bool operator==(const CartaoDeContato &) const = default;
};

// The address book: a folder of vCard files that a desktop address book can use as a source.
// Each card we make gets a file of its own named by a fresh UUID, which is also its UID.
class AgendaDeContatos
{
public:
    // An answer or the reason there is none.
    template <typename T>
    struct Resposta
    {
        std::optional<T> valor;
        QString erro;
        explicit operator bool() const { return valor.has_value(); }
    };

    virtual ~AgendaDeContatos() = default;

    // Every card the folder holds; files that do not read as vCards are skipped.
    virtual Resposta<QList<CartaoDeContato>> cartoes() = 0;
    // Fails when no card has that identifier.
    virtual Resposta<CartaoDeContato> cartao(const QString &identificador) = 0;
    // Writes a new card in a file of its own; answers its identifier.
    virtual Resposta<QString> acrescentar(const CartaoDeContato &cartao) = 0;
    // Rewrites the file that holds the card; answers its identifier, which is a fresh UID
    // when the card had none.
    virtual Resposta<QString> atualizar(const CartaoDeContato &cartao) = 0;

    // $XDG_DATA_HOME/contacts (~/.local/share/contacts by default).
    static QString pastaPadrao();
    // The folder store, read afresh when made.
    static std::unique_ptr<AgendaDeContatos> pasta(const QString &caminho = pastaPadrao());

    // An address (or another value a reader takes unescaped: UID, VERSION) as a card holds it:
    // control characters and line breaks percent-encoded. Compare an address with a card's
    // through this, since that is how it reads back.
    static QString comoUri(const QString &valor);
    // The vCard text of the cards, and back; exposed for tests and tools.
    static QByteArray escrever(const QList<CartaoDeContato> &cartoes);
    static QList<CartaoDeContato> ler(const QByteArray &texto);
};
