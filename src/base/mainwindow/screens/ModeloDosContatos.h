#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QString>

#include "base/contacts/Contato.h"
#include "base/core/CamposDoModelo.h"
#include "base/core/TrocaDoCampo.h"

class DemandsModel;

// The published fields of the contacts screen: every change notifies its views through
// `mudou`. Columns: type, name, setter, value at construction.
#define QV_CONTATOS_PUBLICADOS(X)                                                                  \
    X(bool, contatosAbertos, setContatosAbertos, false)                                            \
    X(QList<Contato>, contatos, setContatos, {})                                                   \
    X(int, contatoDestacado, setContatoDestacado, 0)                                               \
    X(std::optional<Contato>, editandoContato, setEditandoContato, std::nullopt)                   \
    X(std::optional<int>, pedirCampoDoContato, setPedirCampoDoContato, std::nullopt)               \
    X(QString, numeroEmEdicao, setNumeroEmEdicao, {})

// The contacts screen of one main window: finding a contact by typing, opening the
// conversation, copying the number, and creating or editing contacts. The window owns it;
// the screen keeps no state of its own.
class ModeloDosContatos final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloDosContatos)

public:
    explicit ModeloDosContatos(DemandsModel &janela);
    ~ModeloDosContatos() override;

    enum class Campo {
        QV_CONTATOS_PUBLICADOS(QV_CAMPO_NOME) buscaDeContato,
    };

    QV_CONTATOS_PUBLICADOS(QV_CAMPO_PUBLICADO)

    const QString &buscaDeContato() const { return m_buscaDeContato; }
    // A different text puts the highlight back on the first contact.
    void setBuscaDeContato(const QString &busca);

    // The contacts that match `buscaDeContato`, in the order of `contatos`.
    QList<Contato> contatosFiltrados() const;
    // The highlighted row of `contatosFiltrados`, when the index lies inside it.
    std::optional<Contato> contatoAtual() const;
    // Closes the other overlays and shows the contacts, read afresh, in list mode.
    void abrirContatos();
    void moverNosContatos(int passo);
    void copiarContato();
    void abrirConversaDoContato();
    void novoContato();
    void editarContato();
    void guardarContato();

signals:
    void mudou(ModeloDosContatos::Campo campo);

private:
    QV_TROCA_DO_CAMPO

    struct Estado
    {
        QV_CONTATOS_PUBLICADOS(QV_CAMPO_MEMBRO)
    };

    DemandsModel &m_janela;
    Estado m_e;
    QString m_buscaDeContato;
};
