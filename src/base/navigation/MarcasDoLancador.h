#pragma once

#include <array>
#include <functional>
#include <mutex>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Whether each project folder is archived, as MarcaDoProjeto::ler tells from the settings file
// in it, for the launcher's openings. A file is read again only when its status (size, times,
// inode) differs from the one it had when it was read, and a status is trusted only once the
// file had settled before that read: a change within the file system clock's tick would leave
// the status as it was. The statuses are taken, and the files read, in pieces on the pool's
// threads and the calling one. Any thread.
class MarcasDoLancador final
{
    Q_DISABLE_COPY_MOVE(MarcasDoLancador)

public:
    MarcasDoLancador();

    // Now, in nanoseconds since 1970 as the file system stamps changes; tests put their own.
    std::function<qint64()> relogioNs;

    // One value per folder, in order: 1 when archived.
    std::vector<char> arquivados(const QStringList &pastas);

private:
    using Assinatura = std::array<qint64, 7>;
    struct Lida
    {
        Assinatura assinatura{};
        bool arquivado = false;
    };

    std::mutex m_trava;
    QHash<QString, Lida> m_lidas;
};
