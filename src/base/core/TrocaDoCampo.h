#pragma once

// The member behind the setters `QV_CAMPO_PUBLICADO` makes (base/core/CamposDoModelo.h), for a
// model with an enum `Campo` and a signal `mudou(Campo)`: `trocar(campo, valor, qual)` keeps a
// changed value and tells the views which field it was; false, and no signal, for the value
// already held.
#define QV_TROCA_DO_CAMPO                                                                          \
    template <typename T>                                                                          \
    bool trocar(T &campo, const T &valor, Campo qual)                                              \
    {                                                                                              \
        if (campo == valor)                                                                        \
            return false;                                                                          \
        campo = valor;                                                                             \
        emit mudou(qual);                                                                          \
        return true;                                                                               \
    }
