#include "base/config/Log.h"

#include <atomic>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>

#include "base/config/Config.h"
#include "base/core/FileIO.h"
#include "base/core/SerialQueue.h"
#include "base/core/Strings.h"
#include "platform/CrashHandler.h"

namespace {

SerialQueue &filaDoLog()
{
    static SerialQueue q(QStringLiteral("com.halvorn.quenvar.log"));
    return q;
}

// The fatal line is written from a dying thread, possibly in a signal handler, so
// everything it needs is prepared beforehand: the open descriptor and the UTC offset.
int g_fatalFd = -1;
std::atomic<long> g_utcOffsetSeconds{0};

void refreshUtcOffset()
{
    g_utcOffsetSeconds.store(QDateTime::currentDateTime().offsetFromUtc(),
                             std::memory_order_relaxed);
}

class FixedBuffer
{
public:
    void add(const char *text)
    {
        if (!text)
            return;
        add(text, std::strlen(text));
    }
    void add(const char *text, size_t length)
    {
        const size_t room = sizeof m_data - m_size;
        const size_t n = length < room ? length : room;
        std::memcpy(m_data + m_size, text, n);
        m_size += n;
    }
    void addDigits(long value, int width)
    {
        char digits[16];
        for (int i = width - 1; i >= 0; --i) {
            digits[i] = char('0' + value % 10);
            value /= 10;
        }
        add(digits, size_t(width));
    }
    // Keeps the last byte for the line feed even when the text was cut.
    void finishLine()
    {
        if (m_size == sizeof m_data)
            m_size--;
        m_data[m_size++] = '\n';
    }
    const char *data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    char m_data[8192];
    size_t m_size = 0;
};

void reportFatal(const Platform::Crash::Report &report)
{
    if (g_fatalFd < 0)
        return;
    static FixedBuffer line; // static: the alternate signal stack is small

    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    long seconds = long(now.tv_sec % 86400) + g_utcOffsetSeconds.load(std::memory_order_relaxed);
    seconds = ((seconds % 86400) + 86400) % 86400;
    line.addDigits(seconds / 3600, 2);
    line.add(":");
    line.addDigits(seconds / 60 % 60, 2);
    line.add(":");
    line.addDigits(seconds % 60, 2);
    line.add(".");
    line.addDigits(now.tv_nsec / 1000000, 3);
    line.add("  EXCEÇÃO FATAL ");
    line.add(report.name);
    line.add(": ");
    line.add(report.reason && *report.reason ? report.reason : "sem motivo");
    line.add(" · ");
    for (int i = 0; i < report.frameCount; ++i) {
        if (i > 0)
            line.add(" ← ");
        line.add(report.frames[i]);
    }
    line.finishLine();
    // One write on an O_APPEND descriptor: never lost to a queue, never mixed with a queued line.
    [[maybe_unused]] const ssize_t n = ::write(g_fatalFd, line.data(), line.size());
}

} // namespace

namespace Log {

QString linha(const QTime &time, const QString &text)
{
    // One entry, one line: text from outside can never pose as a line of its own.
    return time.toString(QStringLiteral("HH:mm:ss.zzz")) + QStringLiteral("  ")
           + Utils::Strings::umaLinha(text) + QLatin1Char('\n');
}

QString textoFatal(const QString &name, const QString &reason, const QStringList &frames)
{
    return QStringLiteral("EXCEÇÃO FATAL ") + name + QStringLiteral(": ")
           + (reason.isEmpty() ? QStringLiteral("sem motivo") : reason) + QStringLiteral(" · ")
           + frames.mid(0, Platform::Crash::Report::maxFrames).join(QStringLiteral(" ← "));
}

QString caminho()
{
    return Config::directory() + QStringLiteral("/quenvar.log");
}

void write(const QString &text)
{
    const QByteArray bytes = linha(QTime::currentTime(), text).toUtf8();
    const QString home = QDir::homePath();
    filaDoLog().async([bytes, home] {
        const QString folder = Config::directoryFor(home);
        Utils::IO::ensureFolder(folder);
        // Failures are dropped: the log never reports on itself.
        (void)Utils::IO::appendToFile(folder + QStringLiteral("/quenvar.log"), bytes);
        refreshUtcOffset();
    });
}

void flush()
{
    filaDoLog().drain();
}

void instalarCaptura()
{
    Config::ensureDirectory();
    refreshUtcOffset();
    if (g_fatalFd < 0) {
        const QByteArray path = QFile::encodeName(caminho());
        g_fatalFd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    }
    Platform::Crash::install(reportFatal);
}

} // namespace Log
