#include "base/sync/BibliotecaDeCifra.h"

#include "base/core/BibliotecaPorNome.h"

namespace {

BibliotecaDeCifra abrirBibliotecaDeCifra()
{
    BibliotecaDeCifra c;
    BibliotecaPorNome biblioteca("libcrypto.so.3", "libcrypto");
    biblioteca.achar("EVP_CIPHER_CTX_new", c.novoContexto);
    biblioteca.achar("EVP_CIPHER_CTX_free", c.liberarContexto);
    biblioteca.achar("EVP_CIPHER_CTX_ctrl", c.controlar);
    biblioteca.achar("EVP_aes_256_gcm", c.aes256Gcm);
    biblioteca.achar("EVP_EncryptInit_ex", c.selarInicio);
    biblioteca.achar("EVP_EncryptUpdate", c.selarParte);
    biblioteca.achar("EVP_EncryptFinal_ex", c.selarFim);
    biblioteca.achar("EVP_DecryptInit_ex", c.abrirInicio);
    biblioteca.achar("EVP_DecryptUpdate", c.abrirParte);
    biblioteca.achar("EVP_DecryptFinal_ex", c.abrirFim);
    biblioteca.achar("RAND_bytes", c.bytesAleatorios);
    c.falha = biblioteca.falha();
    return c;
}

} // namespace

const BibliotecaDeCifra &BibliotecaDeCifra::aberta()
{
    static const BibliotecaDeCifra biblioteca = abrirBibliotecaDeCifra();
    return biblioteca;
}
