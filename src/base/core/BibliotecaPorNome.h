#pragma once

#include <dlfcn.h>

#include <QString>

// A shared library opened by its file's name at the first use, not when the program starts,
// and kept open for the life of the process: what is made through it may outlive any caller.
// The first thing missing, the library or one of its functions, is kept as the reason.
class BibliotecaPorNome final
{
public:
    // `arquivo` is the library's soname; `rotulo` names it in the reason.
    BibliotecaPorNome(const char *arquivo, const char *rotulo)
        : m_biblioteca(dlopen(arquivo, RTLD_NOW | RTLD_LOCAL))
        , m_rotulo(QString::fromLatin1(rotulo))
    {
        if (!m_biblioteca) {
            const char *erro = dlerror();
            m_falha = QStringLiteral("não consegui carregar o %1: %2")
                          .arg(m_rotulo, QString::fromLocal8Bit(erro ? erro : arquivo));
        }
    }

    // Points `destino` at the function `simbolo`, or leaves it null and keeps why.
    template <typename Funcao>
    void achar(const char *simbolo, Funcao &destino)
    {
        void *achado = m_biblioteca ? dlsym(m_biblioteca, simbolo) : nullptr;
        if (m_biblioteca && !achado && m_falha.isEmpty())
            m_falha = QStringLiteral("não achei %1 no %2").arg(QLatin1String(simbolo), m_rotulo);
        destino = reinterpret_cast<Funcao>(achado);
    }

    // Empty when the library and every function looked up were found.
    const QString &falha() const { return m_falha; }

private:
    void *m_biblioteca;
    QString m_rotulo;
    QString m_falha;
};
