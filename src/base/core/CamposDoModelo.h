#pragma once

// The members a model makes from its lists of fields. A list is an X-macro whose columns are
// type, name, setter and value at construction (a list of fields a hook sets has no setter
// column). The model keeps the fields in a struct member `m_e`, names them in its enum `Campo`
// and has `trocar(campo, valor, Campo::nome)`, which stores a changed value and tells its views.

// An enumerator of `Campo`.
#define QV_CAMPO_NOME(T, nome, ...) nome,
// The getter.
#define QV_CAMPO_LEITURA(T, nome, ...)                                                             \
    const T &nome() const                                                                          \
    {                                                                                              \
        return m_e.nome;                                                                           \
    }
// The getter and a setter that tells the views of a change.
#define QV_CAMPO_PUBLICADO(T, nome, setter, inicial)                                               \
    QV_CAMPO_LEITURA(T, nome)                                                                      \
    void setter(const T &valor)                                                                    \
    {                                                                                              \
        trocar(m_e.nome, valor, Campo::nome);                                                      \
    }
// The getter and a setter nobody watches.
#define QV_CAMPO_SIMPLES(T, nome, setter, inicial)                                                 \
    QV_CAMPO_LEITURA(T, nome)                                                                      \
    void setter(const T &valor)                                                                    \
    {                                                                                              \
        m_e.nome = valor;                                                                          \
    }
// The member of the fields' struct, for a list with a setter column and for one without.
#define QV_CAMPO_MEMBRO(T, nome, setter, inicial) T nome = inicial;
#define QV_CAMPO_MEMBRO_DE_GANCHO(T, nome, inicial) T nome = inicial;
