#include "base/sync/BibliotecaDeCifra.h"

#include <dlfcn.h>

namespace {

template <typename Funcao>
void acharNaCifra(void *biblioteca, const char *nome, Funcao &destino, QString &falha)
{
    destino = reinterpret_cast<Funcao>(dlsym(biblioteca, nome));
    if (!destino && falha.isEmpty())
        falha = QStringLiteral("não achei %1 no libcrypto").arg(QLatin1String(nome));
}

BibliotecaDeCifra abrirBibliotecaDeCifra()
{
    BibliotecaDeCifra c;
    void *biblioteca = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca) {
        const char *erro = dlerror();
        c.falha = QStringLiteral("não consegui carregar o libcrypto: %1")
                      .arg(QString::fromLocal8Bit(erro ? erro : "libcrypto.so.3"));
        return c;
    }
    acharNaCifra(biblioteca, "EVP_CIPHER_CTX_new", c.novoContexto, c.falha);
    acharNaCifra(biblioteca, "EVP_CIPHER_CTX_free", c.liberarContexto, c.falha);
    acharNaCifra(biblioteca, "EVP_CIPHER_CTX_ctrl", c.controlar, c.falha);
    acharNaCifra(biblioteca, "EVP_aes_256_gcm", c.aes256Gcm, c.falha);
    acharNaCifra(biblioteca, "EVP_EncryptInit_ex", c.selarInicio, c.falha);
    acharNaCifra(biblioteca, "EVP_EncryptUpdate", c.selarParte, c.falha);
    acharNaCifra(biblioteca, "EVP_EncryptFinal_ex", c.selarFim, c.falha);
    acharNaCifra(biblioteca, "EVP_DecryptInit_ex", c.abrirInicio, c.falha);
    acharNaCifra(biblioteca, "EVP_DecryptUpdate", c.abrirParte, c.falha);
    acharNaCifra(biblioteca, "EVP_DecryptFinal_ex", c.abrirFim, c.falha);
    acharNaCifra(biblioteca, "RAND_bytes", c.bytesAleatorios, c.falha);
    return c;
}

} // namespace

const BibliotecaDeCifra &BibliotecaDeCifra::aberta()
{
    static const BibliotecaDeCifra biblioteca = abrirBibliotecaDeCifra();
    return biblioteca;
}
