#pragma once

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QString>

// libcrypto's few functions the sync seals and opens with and draws its key from. The library is
// opened at the first of them, not when the program starts: nothing the launch shows needs it,
// and mapping it was a dear step before the local API listens.
struct BibliotecaDeCifra
{
    decltype(&::EVP_CIPHER_CTX_new) novoContexto = nullptr;
    decltype(&::EVP_CIPHER_CTX_free) liberarContexto = nullptr;
    decltype(&::EVP_CIPHER_CTX_ctrl) controlar = nullptr;
    decltype(&::EVP_aes_256_gcm) aes256Gcm = nullptr;
    decltype(&::EVP_EncryptInit_ex) selarInicio = nullptr;
    decltype(&::EVP_EncryptUpdate) selarParte = nullptr;
    decltype(&::EVP_EncryptFinal_ex) selarFim = nullptr;
    decltype(&::EVP_DecryptInit_ex) abrirInicio = nullptr;
    decltype(&::EVP_DecryptUpdate) abrirParte = nullptr;
    decltype(&::EVP_DecryptFinal_ex) abrirFim = nullptr;
    decltype(&::RAND_bytes) bytesAleatorios = nullptr;
    // Why the library or one of its functions was not found; empty once all are in place.
    QString falha;

    // The library, opened once for every thread and kept for the life of the process.
    static const BibliotecaDeCifra &aberta();
};
