#pragma once

// The members a column model makes from its lists of the coordinator's fields that its views
// also watch. A list names each field (one column: name), or names and types it where the
// views also read it through the column model (columns: type, name). The model names them in
// its enum `Campo` beside its own fields, with `QV_RETRANSMITIDO_NOME` or `QV_CAMPO_NOME`, and
// passes each change of one on as its own `mudou`, under the same name; the coordinator's
// header is needed only where the change is passed on and where a field is read.

// An enumerator of `Campo`, for a list of names.
#define QV_RETRANSMITIDO_NOME(nome) nome,

// Passes the coordinator's changes of the fields that `casos` are made of on as this model's
// own. `casos` is a list expanded with `QV_RETRANSMITIDO_CASO` (names) or
// `QV_RETRANSMITIDO_CASO_LIDO` (types and names), or several such.
// clang-format off
#define QV_RETRANSMITIR(coordenador, casos)                                                        \
    connect(&(coordenador), &DemandsModel::mudou, this, [this](DemandsModel::Campo campo) {        \
        switch (campo) {                                                                           \
            casos                                                                                  \
        default:                                                                                   \
            break;                                                                                 \
        }                                                                                          \
    })
// clang-format on
#define QV_RETRANSMITIDO_CASO(nome)                                                                \
    case DemandsModel::Campo::nome:                                                                \
        emit mudou(Campo::nome);                                                                   \
        break;
#define QV_RETRANSMITIDO_CASO_LIDO(T, nome) QV_RETRANSMITIDO_CASO(nome)

// A label of a switch over this model's `Campo`, for the fields it passes on.
#define QV_RETRANSMITIDO_ROTULO(nome) case Campo::nome:
#define QV_RETRANSMITIDO_ROTULO_LIDO(T, nome) QV_RETRANSMITIDO_ROTULO(nome)

// The getter of a field read through the coordinator, declared in the class; and its
// definition, for the class `Classe` whose coordinator is `coordenador`, where the
// coordinator's header is included.
#define QV_RETRANSMITIDO_LEITURA(T, nome) const T &nome() const;
#define QV_RETRANSMITIDO_DEFINICAO(Classe, coordenador, T, nome)                                   \
    const T &Classe::nome() const                                                                  \
    {                                                                                              \
        return coordenador.nome();                                                                 \
    }
