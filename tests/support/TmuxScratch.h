#pragma once

#include <QByteArray>
#include <QString>

// A private tmux server for one test: TMUX_TMPDIR points into the test's scratch folder
// and TMUX is cleared, so nothing reaches the user's own tmux. The destructor kills the
// server and restores both variables.
class TmuxScratch
{
public:
    explicit TmuxScratch(const QString &folder);
    ~TmuxScratch();
    TmuxScratch(const TmuxScratch &) = delete;
    TmuxScratch &operator=(const TmuxScratch &) = delete;

    static bool available();
    // Blocks until a pane signals `channel` with "tmux wait-for -S", at most a few seconds.
    bool waitForSignal(const QString &channel) const;

private:
    QByteArray m_savedTmpdir;
    QByteArray m_savedTmux;
};
