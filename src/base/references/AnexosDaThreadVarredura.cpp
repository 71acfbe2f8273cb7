// The scan half of the reference-material screen: reference folders and manual threads made
// into items, their size texts, and the reader of a record's attachments block.
#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include "base/config/Traducao.h"
#include "base/core/BlocoDeAnexos.h"
#include "base/core/Datas.h"
#include "base/history/Texto.h"
#include "base/links/Links.h"
#include "base/mainwindow/LimpezaDoTexto.h"
#include "base/references/AnexosDaThread.h"

namespace {

const QSet<QString> &podadas()
{
    static const QSet<QString> nomes{QStringLiteral("node_modules"),
                                     QStringLiteral(".git"),
                                     QStringLiteral("build"),
                                     QStringLiteral(".build")};
    return nomes;
}

// Folders the file browser shows as one document.
bool ehPacote(const QString &nome)
{
    static const QStringList extensoes{
        QStringLiteral("app"),        QStringLiteral("appex"),
        QStringLiteral("bundle"),     QStringLiteral("framework"),
        QStringLiteral("kext"),       QStringLiteral("plugin"),
        QStringLiteral("xpc"),        QStringLiteral("pkg"),
        QStringLiteral("mpkg"),       QStringLiteral("rtfd"),
        QStringLiteral("xcodeproj"),  QStringLiteral("xcworkspace"),
        QStringLiteral("playground"), QStringLiteral("photoslibrary"),
        QStringLiteral("pages"),      QStringLiteral("numbers"),
        QStringLiteral("key"),        QStringLiteral("scptd"),
        QStringLiteral("prefpane"),   QStringLiteral("saver"),
        QStringLiteral("qlgenerator")};
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    return ponto > 0 && extensoes.contains(nome.mid(ponto + 1).toLower());
}

QDateTime modificadoEm(const QFileInfo &info)
{
    const QDateTime quando = info.lastModified();
    return quando.isValid() ? quando : Utils::Dates::distantPast();
}

QString origemDe(const QString &pastaDoItem, const QString &referencia)
{
    if (pastaDoItem == referencia)
        return QStringLiteral("reference");
    if (pastaDoItem.startsWith(referencia + QLatin1Char('/')))
        return QStringLiteral("reference") + pastaDoItem.mid(referencia.size());
    return pastaDoItem;
}

struct Varredura
{
    const AnexosDaThread::PastaDoProjeto &projeto;
    QString referencia;
    QList<AnexosDaThread::Anexo> &itens;

    AnexosDaThread::Anexo item(const QFileInfo &info, bool pasta) const
    {
        AnexosDaThread::Anexo a;
        a.url = QUrl::fromLocalFile(info.filePath());
        a.origem = origemDe(info.path(), referencia);
        a.projeto = projeto.nome;
        a.quando = modificadoEm(info);
        a.ehPasta = pasta;
        a.tamanho = AnexosDaThread::medir(a);
        return a;
    }

    void links(const QFileInfo &info)
    {
        const LinksDoProjeto::Leitura leitura
            = LinksDoProjeto::ler(QUrl::fromLocalFile(info.filePath()));
        for (const LinkDoProjeto &link : leitura.links) {
            AnexosDaThread::Anexo a;
            a.url = link.marca();
            a.origem = origemDe(info.path(), referencia);
            a.projeto = projeto.nome;
            a.quando = modificadoEm(info);
            a.link = link;
            a.tamanho = LinksDoProjeto::site(link.endereco);
            itens.append(a);
        }
        if (leitura.links.isEmpty() || !leitura.soLinks)
            itens.append(item(info, false));
    }

    // Pre-order: a folder's item, then what is inside it.
    void andar(const QString &caminho)
    {
        QDir dir(caminho);
        const QFileInfoList entradas
            = dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &info : entradas) {
            const QString nome = info.fileName();
            // A symbolic link is an entry of its own, never a way into another folder: a link
            // that points back up would make the walk endless.
            const bool pasta = info.isDir() && !info.isSymLink() && !ehPacote(nome);
            if (pasta) {
                if (podadas().contains(nome))
                    continue;
                itens.append(item(info, true));
                andar(info.filePath());
            } else if (nome.toLower() == QLatin1String("links.md")) {
                links(info);
            } else {
                itens.append(item(info, false));
            }
        }
    }
};

QString limpo(const QString &registro)
{
    return AnexosDoTexto::semBloco(Referencias::semCabecalho(registro));
}

} // namespace

QList<AnexosDaThread::Anexo> AnexosDaThread::varrer(const QList<PastaDoProjeto> &projetos)
{
    QList<Anexo> itens;
    for (const PastaDoProjeto &p : projetos) {
        const QString referencia = QDir(p.pasta).filePath(QStringLiteral("reference"));
        if (!QFileInfo(referencia).isDir())
            continue;
        Varredura{p, referencia, itens}.andar(referencia);
    }
    return itens;
}

QList<AnexosDaThread::Anexo> AnexosDaThread::dasThreads(const QList<ThreadManual> &threads)
{
    QList<Anexo> itens;
    for (const ThreadManual &t : threads) {
        const QUrl url(Links::daThread(t.chave), QUrl::StrictMode);
        if (!url.isValid() || url.isEmpty())
            continue;
        QStringList textos;
        for (const QString &r : t.registros) {
            const QString l = limpo(r);
            if (!l.isEmpty())
                textos.append(l);
        }
        Anexo a;
        a.url = url;
        a.origem = QStringLiteral("thread manual");
        a.thread = t.titulo;
        a.projeto = t.projeto;
        a.quando = t.quando;
        a.conteudo = textos.join(QStringLiteral("\n\n---\n\n"));
        a.tamanho = medir(a);
        itens.append(a);
    }
    return itens;
}

QString AnexosDaThread::medir(const Anexo &anexo)
{
    if (anexo.conteudo)
        return ::tr(QStringLiteral("%@ caracteres"),
                    QString::number(Texto::caracteres(*anexo.conteudo)));
    const QString caminho = anexo.url.toLocalFile();
    if (!anexo.ehPasta) {
        const QFileInfo info(caminho);
        const qint64 bytes = info.exists() ? info.size() : 0;
        return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
    }
    const qsizetype itens
        = QDir(caminho).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
    if (itens == 1)
        return traduzido(QStringLiteral("pasta · 1 item"));
    return ::tr(QStringLiteral("pasta · %@ itens"), QString::number(itens));
}

QList<QUrl> AnexosDaThread::doBloco(const QString &texto)
{
    return BlocoDeAnexos::lido(texto);
}
