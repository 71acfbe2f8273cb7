#include "base/sync/Base64Estrito.h"

namespace Base64Estrito {

namespace {

int valorDoDigitoBase64(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::optional<QByteArray> decodificar(QByteArrayView texto)
{
    const qsizetype n = texto.size();
    if (n % 4 != 0)
        return std::nullopt;
    qsizetype enchimento = 0;
    if (n > 0 && texto[n - 1] == '=')
        enchimento = (n > 1 && texto[n - 2] == '=') ? 2 : 1;

    QByteArray bytes;
    bytes.reserve(n / 4 * 3);
    quint32 acumulado = 0;
    int bits = 0;
    for (qsizetype i = 0; i < n - enchimento; ++i) {
        const int valor = valorDoDigitoBase64(texto[i]);
        if (valor < 0)
            return std::nullopt;
        acumulado = (acumulado << 6) | quint32(valor);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.append(char((acumulado >> bits) & 0xff));
        }
    }
    return bytes;
}

} // namespace Base64Estrito
