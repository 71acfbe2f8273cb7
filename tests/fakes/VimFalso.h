#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "base/config/Config.h"
#include "base/report/NoNoVim.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

// The fake Vim and the fake terminal of tests/fakes, placed in a scratch home: `vim` (and
// any other candidate made with `candidato`) is a copy of the fake Vim; the settings name the
// fake terminal, which runs the launch script at once.
class VimFalso
{
public:
    explicit VimFalso(const TestHome &home)
        : m_home(home)
    {
        vim = candidato(QStringLiteral("bin/vim"));
        NoNoVim::definirCandidatosParaTeste({vim});
        Config config = Config::load();
        config.terminalDaSumonada = QStringLiteral(QUENVAR_TEST_FAKES "/terminal");
        config.save();
    }
    ~VimFalso()
    {
        NoNoVim::encerrarTudoParaTeste();
        NoNoVim::definirCandidatosParaTeste({});
    }
    VimFalso(const VimFalso &) = delete;
    VimFalso &operator=(const VimFalso &) = delete;

    // A copy of the fake Vim at the path (relative to the home folder); `sai` is the status
    // its version run ends with.
    QString candidato(const QString &relativo, int sai = 0) const
    {
        const QString caminho = m_home.file(relativo);
        m_home.write(relativo, QByteArray());
        QFile::remove(caminho);
        QFile::copy(QStringLiteral(QUENVAR_TEST_FAKES "/vim"), caminho);
        QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (sai != 0)
            m_home.write(relativo + QStringLiteral(".sai"), QByteArray::number(sai));
        return caminho;
    }

    // What the next edit leaves in the file; without it the file stays as it was.
    void escrever(const QByteArray &texto) const
    {
        m_home.write(QStringLiteral(".vim-falso-texto"), texto);
    }
    // The terminal records its calls but runs nothing.
    void pararOTerminal() const
    {
        m_home.write(QStringLiteral(".terminal-falso-parado"), QByteArray());
    }
    int terminaisAbertos() const
    {
        return m_home.read(QStringLiteral(".terminal-falso-chamadas")).count('\n');
    }

    QString arquivo(const QString &radical, const QString &extensao) const
    {
        return m_home.dataFolder() + QStringLiteral("/vim/") + radical + extensao;
    }

    // The launch script runs in a process of its own: waits (bounded) for its end marker.
    bool esperarOFim(const QString &radical) const
    {
        const QString fim = arquivo(radical, QStringLiteral(".fim"));
        const QDeadlineTimer prazo(kPrazoDeTesteMs);
        while (!QFileInfo::exists(fim)) {
            if (prazo.hasExpired())
                return false;
            QThread::msleep(5);
        }
        return true;
    }

    QString vim;

private:
    const TestHome &m_home;
};
