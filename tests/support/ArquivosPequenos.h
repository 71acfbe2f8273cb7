#pragma once

#include <csignal>

#include <sys/resource.h>

// While it lives, no file of this process can grow past `bytes`: writes beyond fail with
// EFBIG, as on a full disk, and unlike a read-only folder this holds for root too.
class ArquivosPequenos
{
public:
    explicit ArquivosPequenos(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_antes);
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit pequeno = m_antes;
        pequeno.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &pequeno);
    }
    ~ArquivosPequenos()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_sinal);
    }
    ArquivosPequenos(const ArquivosPequenos &) = delete;
    ArquivosPequenos &operator=(const ArquivosPequenos &) = delete;

private:
    struct rlimit m_antes
    {
    };
    void (*m_sinal)(int) = nullptr;
};
