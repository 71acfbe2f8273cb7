#include "mindmap/persistence/DocumentSession.h"

#include <algorithm>
#include <cmath>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QStandardPaths>
#include <QTimeZone>

#include "base/config/Log.h"
#include "base/core/FileIO.h"
#include "mindmap/model/AppTheme.h"
#include "mindmap/persistence/DataISO.h"
#include "platform/DefaultsTipados.h"
#include "platform/MarcadorDeArquivo.h"

namespace {

const QString kAreaDosMapas = QStringLiteral("mapas");

std::optional<SessionState> sessaoDosBytes(const QByteArray &bytes)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    Result<SessionState> state = SessionState::fromJson(doc.object());
    if (!state)
        return std::nullopt;
    return std::move(state).value();
}

bool decodificaSessao(const QByteArray &bytes)
{
    return sessaoDosBytes(bytes).has_value();
}

bool decodificaDocumento(const QByteArray &bytes)
{
    return VuvudiriziCodec::decode(bytes).ok();
}

Result<OpenDocumentDescriptor> falhaDaSessao(const QString &message)
{
    return Error{0, message};
}

// An optional key: absent and null are both "not given".
bool ausenteNaSessao(const QJsonObject &object, const QString &key)
{
    return !object.contains(key) || object.value(key).isNull();
}

std::optional<qint64> inteiroDaSessao(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (std::trunc(number) != number || std::abs(number) > 9.0e15)
        return std::nullopt;
    return static_cast<qint64>(number);
}

QString caminhoDoMarcador(const std::optional<QUrl> &url)
{
    return url && url->isLocalFile() ? url->toLocalFile() : QString();
}

bool tituloProvisorio(const QString &title)
{
    return title.trimmed().isEmpty() || title == VuvudiriziNode::mainPlaceholder;
}

} // namespace

// --- OpenDocumentDescriptor ---------------------------------------------------------------

OpenDocumentDescriptor OpenDocumentDescriptor::make(const QUuid &id,
                                                    const std::optional<QByteArray> &fileBookmark,
                                                    const std::optional<QString> &filePathHint,
                                                    const std::optional<QString> &autosaveFileName,
                                                    const QDateTime &lastEditedAt,
                                                    const QString &displayName,
                                                    bool isDirty,
                                                    qint64 contentRevision,
                                                    qint64 savedRevision)
{
    OpenDocumentDescriptor d;
    d.id = id;
    d.fileBookmark = fileBookmark;
    d.filePathHint = filePathHint;
    d.autosaveFileName = autosaveFileName.value_or(defaultAutosaveFileName(id));
    d.lastEditedAt = lastEditedAt;
    d.displayName = displayName;
    d.isDirty = isDirty;
    d.contentRevision = contentRevision;
    d.savedRevision = savedRevision;
    return d;
}

QString OpenDocumentDescriptor::defaultAutosaveFileName(const QUuid &id)
{
    return VuvudiriziNode::idText(id) + QStringLiteral(".bs");
}

bool OpenDocumentDescriptor::isSafeAutosaveFileName(const QString &name)
{
    return name.endsWith(QStringLiteral(".bs")) && !name.startsWith(u'.') && !name.contains(u'/')
           && !name.contains(QChar(0));
}

bool OpenDocumentDescriptor::isRestorable() const
{
    if (filePathHint && QFileInfo(*filePathHint).isFile())
        return true;
    // A document whose saved file has gone keeps its unsaved changes.
    return isDirty || contentRevision != savedRevision;
}

Result<OpenDocumentDescriptor> OpenDocumentDescriptor::fromJson(const QJsonObject &object)
{
    OpenDocumentDescriptor d;
    const std::optional<QUuid> id
        = VuvudiriziNode::parseId(object.value(QStringLiteral("id")).toString());
    if (!id)
        return falhaDaSessao(QStringLiteral("A document has no valid id."));
    d.id = *id;

    if (!ausenteNaSessao(object, QStringLiteral("fileBookmark"))) {
        const QJsonValue v = object.value(QStringLiteral("fileBookmark"));
        const auto decoded = QByteArray::fromBase64Encoding(
            v.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!v.isString() || !decoded)
            return falhaDaSessao(QStringLiteral("A document's bookmark is not Base64 text."));
        d.fileBookmark = *decoded;
    }
    if (!ausenteNaSessao(object, QStringLiteral("filePathHint"))) {
        const QJsonValue v = object.value(QStringLiteral("filePathHint"));
        if (!v.isString())
            return falhaDaSessao(QStringLiteral("A document's path is not text."));
        d.filePathHint = v.toString();
    }

    const QJsonValue autosave = object.value(QStringLiteral("autosaveFileName"));
    const QJsonValue edited = object.value(QStringLiteral("lastEditedAt"));
    const QJsonValue name = object.value(QStringLiteral("displayName"));
    if (!autosave.isString() || !edited.isString() || !name.isString())
        return falhaDaSessao(QStringLiteral("A document lacks a required field."));
    // The name is joined into paths that are written and deleted: only a plain file name.
    d.autosaveFileName = isSafeAutosaveFileName(autosave.toString())
                             ? autosave.toString()
                             : defaultAutosaveFileName(d.id);
    const std::optional<QDateTime> date = DataISO::read(edited.toString());
    if (!date)
        return falhaDaSessao(QStringLiteral("A document's date is not ISO 8601 in whole seconds."));
    d.lastEditedAt = *date;
    d.displayName = name.toString();

    if (!ausenteNaSessao(object, QStringLiteral("isDirty"))) {
        const QJsonValue v = object.value(QStringLiteral("isDirty"));
        if (!v.isBool())
            return falhaDaSessao(QStringLiteral("A document's dirty flag is not a Boolean."));
        d.isDirty = v.toBool();
    }
    for (const auto &[key, field] :
         {std::pair{QStringLiteral("contentRevision"), &d.contentRevision},
          std::pair{QStringLiteral("savedRevision"), &d.savedRevision}}) {
        if (ausenteNaSessao(object, key))
            continue;
        const std::optional<qint64> n = inteiroDaSessao(object.value(key));
        if (!n)
            return falhaDaSessao(QStringLiteral("A document's revision is not an integer."));
        *field = *n;
    }
    return d;
}

QJsonObject OpenDocumentDescriptor::toJson() const
{
    QJsonObject o{
        {QStringLiteral("id"), VuvudiriziNode::idText(id)},
        {QStringLiteral("autosaveFileName"), autosaveFileName},
        {QStringLiteral("lastEditedAt"), DataISO::write(lastEditedAt)},
        {QStringLiteral("displayName"), displayName},
        {QStringLiteral("isDirty"), isDirty},
        {QStringLiteral("contentRevision"), static_cast<double>(contentRevision)},
        {QStringLiteral("savedRevision"), static_cast<double>(savedRevision)},
    };
    if (fileBookmark)
        o.insert(QStringLiteral("fileBookmark"), QString::fromLatin1(fileBookmark->toBase64()));
    if (filePathHint)
        o.insert(QStringLiteral("filePathHint"), *filePathHint);
    return o;
}

// --- SessionState ---------------------------------------------------------------------------

Result<SessionState> SessionState::fromJson(const QJsonObject &object)
{
    SessionState state;
    const QJsonValue list = object.value(QStringLiteral("openDocuments"));
    if (!list.isArray())
        return Error{0, QStringLiteral("The session has no list of open documents.")};
    for (const QJsonValue &item : list.toArray()) {
        if (!item.isObject())
            return Error{0, QStringLiteral("An open document is not an object.")};
        Result<OpenDocumentDescriptor> d = OpenDocumentDescriptor::fromJson(item.toObject());
        if (!d)
            return d.error();
        state.openDocuments.append(std::move(d).value());
    }
    if (!ausenteNaSessao(object, QStringLiteral("activeDocumentID"))) {
        const std::optional<QUuid> active
            = VuvudiriziNode::parseId(object.value(QStringLiteral("activeDocumentID")).toString());
        if (!active)
            return Error{0, QStringLiteral("The active document's id is not valid.")};
        state.activeDocumentID = active;
    }
    return state;
}

QJsonObject SessionState::toJson() const
{
    QJsonArray list;
    for (const OpenDocumentDescriptor &d : openDocuments)
        list.append(d.toJson());
    QJsonObject o{{QStringLiteral("openDocuments"), list}};
    if (activeDocumentID)
        o.insert(QStringLiteral("activeDocumentID"), VuvudiriziNode::idText(*activeDocumentID));
    return o;
}

// --- DocumentSession: folders and construction ---------------------------------------------

QString DocumentSession::defaultSupportDirectory()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return base + QStringLiteral("/Vuvudirizi");
}

QString DocumentSession::sharedSupportDirectory()
{
    const QString testID = qEnvironmentVariable("VUVUDIRIZI_UI_TEST_SESSION_ID");
    // The value is joined into a folder name: only a plain name may move the files.
    if (!testID.isEmpty() && DefaultsTipados::isValidSuiteName(testID)
        && testID != QStringLiteral(".") && testID != QStringLiteral(".."))
        return QDir::tempPath() + QStringLiteral("/VuvudiriziUITests-") + testID;
    return defaultSupportDirectory();
}

DocumentSession &DocumentSession::shared()
{
    static QMutex mutex;
    static std::unique_ptr<DocumentSession> instance;
    const QMutexLocker locker(&mutex);
    const QString folder = sharedSupportDirectory();
    if (!instance || instance->m_supportDirectory != folder)
        instance = std::make_unique<DocumentSession>(folder);
    return *instance;
}

DocumentSession::DocumentSession(QObject *parent)
    : DocumentSession(defaultSupportDirectory(), parent)
{}

DocumentSession::DocumentSession(const QString &supportDirectory, QObject *parent)
    : QObject(parent)
    , m_supportDirectory(supportDirectory)
    , m_autosaveDirectory(supportDirectory + QStringLiteral("/Autosave"))
    , m_sessionFilePath(supportDirectory + QStringLiteral("/session.json"))
{
    QDir().mkpath(m_autosaveDirectory);

    const ArquivoIlegivel::Leitura lida = ArquivoIlegivel::ler(m_sessionFilePath, decodificaSessao);
    if (lida.ilegivel()) {
        m_unreadableSession = lida.falha;
        ArquivoIlegivel::recusar(kAreaDosMapas, *lida.falha);
    } else if (lida.estado == ArquivoIlegivel::Leitura::Estado::lido) {
        m_state = sessaoDosBytes(lida.bytes).value_or(SessionState::empty());
    }
    // With an unreadable session every copy would look orphaned, unsaved documents included:
    // leave the folder alone until the session names its documents again.
    if (!m_unreadableSession)
        pruneGhostDocuments();
}

QDateTime DocumentSession::now() const
{
    const QDateTime t = m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
    // The file keeps whole seconds; so does memory, or a reread state would differ.
    return QDateTime::fromSecsSinceEpoch(t.toSecsSinceEpoch(), Qt::UTC);
}

// --- observable fields ---------------------------------------------------------------------

void DocumentSession::setState(const SessionState &state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void DocumentSession::setDidRestoreExtraWindows(bool value)
{
    if (m_didRestoreExtraWindows == value)
        return;
    m_didRestoreExtraWindows = value;
    emit didRestoreExtraWindowsChanged(value);
}

void DocumentSession::setSuppressSessionWindowRestore(bool value)
{
    if (m_suppressSessionWindowRestore == value)
        return;
    m_suppressSessionWindowRestore = value;
    emit suppressSessionWindowRestoreChanged(value);
}

void DocumentSession::setReplacePrimaryForExternalOpen(bool value)
{
    if (m_replacePrimaryForExternalOpen == value)
        return;
    m_replacePrimaryForExternalOpen = value;
    emit replacePrimaryForExternalOpenChanged(value);
}

// --- session records -----------------------------------------------------------------------

const OpenDocumentDescriptor *DocumentSession::find(const QUuid &id) const
{
    for (const OpenDocumentDescriptor &d : m_state.openDocuments) {
        if (d.id == id)
            return &d;
    }
    return nullptr;
}

std::optional<OpenDocumentDescriptor> DocumentSession::descriptor(const QUuid &id) const
{
    const OpenDocumentDescriptor *d = find(id);
    return d ? std::optional(*d) : std::nullopt;
}

std::optional<QUuid> DocumentSession::documentID(const QUrl &fileURL) const
{
    const auto normalizado = [](const QString &path) {
        const QString clean = QDir::cleanPath(path);
        const QString resolved = QFileInfo(clean).canonicalFilePath();
        return resolved.isEmpty() ? clean : resolved;
    };
    if (!fileURL.isLocalFile())
        return std::nullopt;
    const QString wanted = normalizado(fileURL.toLocalFile());
    for (const OpenDocumentDescriptor &d : m_state.openDocuments) {
        if (d.filePathHint && normalizado(*d.filePathHint) == wanted)
            return d.id;
    }
    return std::nullopt;
}

OpenDocumentDescriptor DocumentSession::newDescriptor(const QUuid &id,
                                                      const QString &displayName) const
{
    return OpenDocumentDescriptor::make(
        id, std::nullopt, std::nullopt, std::nullopt, now(), displayName);
}

VuvudiriziFile DocumentSession::blankDocument()
{
    VuvudiriziFile file;
    file.version = 3;
    file.themeID = AppTheme::preferredDefaultID();
    file.root = VuvudiriziNode::root(QString());
    return file;
}

OpenDocumentDescriptor DocumentSession::registerNewDocument(const QString &displayName)
{
    const OpenDocumentDescriptor d = newDescriptor(QUuid::createUuid(), displayName);
    (void)writeAutosave(blankDocument(), d.autosaveFileName);
    upsert(d);
    SessionState next = m_state;
    next.activeDocumentID = d.id;
    setState(next);
    persistSession();
    return d;
}

OpenDocumentDescriptor DocumentSession::ensureRegistered(const QUuid &id)
{
    if (const OpenDocumentDescriptor *d = find(id))
        return *d;
    const OpenDocumentDescriptor d = newDescriptor(id, QStringLiteral("Untitled"));
    (void)writeAutosave(blankDocument(), d.autosaveFileName);
    upsert(d);
    persistSession();
    return d;
}

void DocumentSession::upsert(const OpenDocumentDescriptor &descriptor)
{
    SessionState next = m_state;
    const auto it
        = std::find_if(next.openDocuments.begin(),
                       next.openDocuments.end(),
                       [&](const OpenDocumentDescriptor &d) { return d.id == descriptor.id; });
    if (it != next.openDocuments.end())
        *it = descriptor;
    else
        next.openDocuments.append(descriptor);
    setState(next);
}

void DocumentSession::setActive(const QUuid &id)
{
    if (!find(id) || m_state.activeDocumentID == id)
        return;
    SessionState next = m_state;
    next.activeDocumentID = id;
    setState(next);
    persistSession();
}

void DocumentSession::touch(const QUuid &id,
                            const std::optional<QString> &displayName,
                            const std::optional<QUrl> &fileURL,
                            std::optional<bool> isDirty,
                            std::optional<qint64> contentRevision,
                            std::optional<qint64> savedRevision)
{
    const OpenDocumentDescriptor *found = find(id);
    if (!found)
        return;
    OpenDocumentDescriptor d = *found;
    d.lastEditedAt = now();
    if (displayName)
        d.displayName = *displayName;
    if (fileURL) {
        d.filePathHint = caminhoDoMarcador(fileURL);
        d.fileBookmark = MarcadorDeArquivo::make(*d.filePathHint);
    }
    if (isDirty)
        d.isDirty = *isDirty;
    if (contentRevision)
        d.contentRevision = *contentRevision;
    if (savedRevision)
        d.savedRevision = *savedRevision;
    upsert(d);
    persistSession();
}

void DocumentSession::updateFileURL(const QUuid &id, const std::optional<QUrl> &url)
{
    const OpenDocumentDescriptor *found = find(id);
    if (!found)
        return;
    OpenDocumentDescriptor d = *found;
    if (url) {
        const QString path = caminhoDoMarcador(url);
        d.filePathHint = path;
        d.fileBookmark = MarcadorDeArquivo::make(path);
        // Only the last extension goes: "a.b.bs" is "a.b".
        d.displayName = QFileInfo(path).completeBaseName();
    } else {
        d.filePathHint.reset();
        d.fileBookmark.reset();
    }
    d.lastEditedAt = now();
    upsert(d);
    persistSession();
}

void DocumentSession::updateDirtyState(const QUuid &id,
                                       bool isDirty,
                                       qint64 contentRevision,
                                       qint64 savedRevision)
{
    const OpenDocumentDescriptor *found = find(id);
    if (!found
        || (found->isDirty == isDirty && found->contentRevision == contentRevision
            && found->savedRevision == savedRevision))
        return;
    OpenDocumentDescriptor d = *found;
    d.isDirty = isDirty;
    d.contentRevision = contentRevision;
    d.savedRevision = savedRevision;
    d.lastEditedAt = now();
    upsert(d);
    persistSession();
}

// --- closing, discarding, pruning ----------------------------------------------------------

void DocumentSession::closeDocument(const QUuid &id)
{
    const std::optional<OpenDocumentDescriptor> removed = descriptor(id);
    SessionState next = m_state;
    next.openDocuments.removeIf([&](const OpenDocumentDescriptor &d) { return d.id == id; });
    if (next.activeDocumentID == id) {
        next.activeDocumentID = next.openDocuments.isEmpty()
                                    ? std::nullopt
                                    : std::optional(next.openDocuments.first().id);
    }
    setState(next);
    if (removed && !removed->isRestorable())
        removeAutosaveFiles(*removed);
    persistSession();
}

void DocumentSession::removeAutosaveFiles(const OpenDocumentDescriptor &descriptor)
{
    const QString target = m_autosaveDirectory + u'/' + descriptor.autosaveFileName;
    QFile::remove(target);
    QFile::remove(target + QStringLiteral(".bak"));
    QFile::remove(target + QStringLiteral(".tmp"));
}

void DocumentSession::discardUnsavedChangesForTermination(const QUuid &id)
{
    const OpenDocumentDescriptor *found = find(id);
    if (!found)
        return;
    const std::optional<QUrl> url = resolvedFileURL(id);
    if (!url) {
        closeDocument(id);
        return;
    }
    const QString path = url->toLocalFile();
    const bool accessing = MarcadorDeArquivo::startAccessing(path);
    const OpenDocumentDescriptor d = *found;
    const Expected<VuvudiriziFile, VuvudiriziFileError> saved = VuvudiriziCodec::load(path);
    if (!saved || !writeAutosave(saved.value(), d.autosaveFileName)) {
        closeDocument(id);
    } else {
        QFile::remove(m_autosaveDirectory + u'/' + d.autosaveFileName + QStringLiteral(".bak"));
        OpenDocumentDescriptor clean = d;
        clean.isDirty = false;
        clean.contentRevision = clean.savedRevision = std::max(d.contentRevision, d.savedRevision);
        clean.lastEditedAt = now();
        upsert(clean);
        persistSession();
    }
    if (accessing)
        MarcadorDeArquivo::stopAccessing(path);
}

int DocumentSession::pruneGhostDocuments()
{
    const qsizetype before = m_state.openDocuments.size();
    SessionState next = m_state;
    QList<OpenDocumentDescriptor> kept;
    for (const OpenDocumentDescriptor &d : std::as_const(m_state.openDocuments)) {
        if (d.isRestorable())
            kept.append(d);
        else
            removeAutosaveFiles(d);
    }
    next.openDocuments = kept;
    if (next.activeDocumentID
        && std::none_of(kept.cbegin(), kept.cend(), [&](const OpenDocumentDescriptor &d) {
               return d.id == *next.activeDocumentID;
           })) {
        next.activeDocumentID = kept.isEmpty() ? std::nullopt : std::optional(kept.first().id);
    }
    setState(next);

    QSet<QString> names;
    for (const OpenDocumentDescriptor &d : std::as_const(kept))
        names.insert(d.autosaveFileName);
    // QDir leaves hidden entries out unless asked for them.
    const QStringList entries
        = QDir(m_autosaveDirectory)
              .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QString &name : entries) {
        bool remove = false;
        if (name.endsWith(QStringLiteral(".bak")))
            remove = !names.contains(name.chopped(4));
        else if (name.endsWith(QStringLiteral(".tmp")))
            remove = true;
        else if (name.endsWith(QStringLiteral(".bs")))
            remove = !names.contains(name);
        if (remove)
            QFile::remove(m_autosaveDirectory + u'/' + name);
    }

    if (kept.size() != before)
        persistSession();
    return static_cast<int>(before - kept.size());
}

void DocumentSession::pruneSession(const QSet<QUuid> &keeping)
{
    SessionState next = m_state;
    next.openDocuments.removeIf(
        [&](const OpenDocumentDescriptor &d) { return !keeping.contains(d.id); });
    if (next.activeDocumentID && !keeping.contains(*next.activeDocumentID)) {
        next.activeDocumentID = next.openDocuments.isEmpty()
                                    ? std::nullopt
                                    : std::optional(next.openDocuments.first().id);
    }
    const bool listChanged = next.openDocuments.size() != m_state.openDocuments.size();
    setState(next);
    if (listChanged)
        persistSession();
}

// --- launch --------------------------------------------------------------------------------

std::optional<OpenDocumentDescriptor> DocumentSession::latest(bool restorableOnly) const
{
    std::optional<OpenDocumentDescriptor> best;
    for (const OpenDocumentDescriptor &d : m_state.openDocuments) {
        if (restorableOnly && !d.isRestorable())
            continue;
        // Strictly later only: the earlier of equal times wins.
        if (!best || d.lastEditedAt > best->lastEditedAt)
            best = d;
    }
    return best;
}

QUuid DocumentSession::launchDocumentID()
{
    if (m_state.activeDocumentID && find(*m_state.activeDocumentID))
        return *m_state.activeDocumentID;
    if (const std::optional<OpenDocumentDescriptor> d = latest(false))
        return d->id;
    return registerNewDocument(QStringLiteral("Untitled")).id;
}

std::optional<QUuid> DocumentSession::launchRestorableDocumentID() const
{
    if (m_state.activeDocumentID) {
        const OpenDocumentDescriptor *active = find(*m_state.activeDocumentID);
        if (active && active->isRestorable())
            return active->id;
    }
    if (const std::optional<OpenDocumentDescriptor> d = latest(true))
        return d->id;
    return std::nullopt;
}

QList<QUuid> DocumentSession::additionalDocumentIDsToRestore(const QUuid &primary) const
{
    QList<QUuid> ids;
    if (m_suppressSessionWindowRestore)
        return ids;
    for (const OpenDocumentDescriptor &d : m_state.openDocuments) {
        if (d.id != primary && d.isRestorable())
            ids.append(d.id);
    }
    return ids;
}

void DocumentSession::markExtraWindowsRestored()
{
    setDidRestoreExtraWindows(true);
}

void DocumentSession::beginDocumentOpenLaunch()
{
    if (m_didRestoreExtraWindows)
        return;
    setSuppressSessionWindowRestore(true);
    setReplacePrimaryForExternalOpen(true);
}

bool DocumentSession::consumeReplacePrimaryForExternalOpen()
{
    const bool value = m_replacePrimaryForExternalOpen;
    setReplacePrimaryForExternalOpen(false);
    return value;
}

// --- autosave copies -----------------------------------------------------------------------

QString DocumentSession::autosaveFilePath(const QUuid &id) const
{
    const OpenDocumentDescriptor *d = find(id);
    return m_autosaveDirectory + u'/'
           + (d ? d->autosaveFileName : OpenDocumentDescriptor::defaultAutosaveFileName(id));
}

Expected<void, VuvudiriziFileError> DocumentSession::writeAutosave(const VuvudiriziFile &file,
                                                                   const QString &fileName)
{
    const auto falhaDoArquivo = [](const QString &message) {
        return VuvudiriziFileError{Error{0, message}, std::nullopt};
    };
    if (!QDir().mkpath(m_autosaveDirectory))
        return falhaDoArquivo(QStringLiteral("Could not create the autosave folder."));
    const QString target = m_autosaveDirectory + u'/' + fileName;
    const QString temporary = target + QStringLiteral(".tmp");
    const QString backup = target + QStringLiteral(".bak");
    // A copy that is there but does not decode may hold changes saved nowhere else: it is
    // neither replaced nor moved over the backup.
    if (const auto falha = ArquivoIlegivel::recusa(kAreaDosMapas, target, decodificaDocumento))
        return falhaDoArquivo(ArquivoIlegivel::aviso(*falha));
    if (QFileInfo::exists(temporary))
        QFile::remove(temporary);
    if (Expected<void, VuvudiriziFileError> saved = VuvudiriziCodec::save(file, temporary); !saved)
        return saved;
    if (QFileInfo::exists(target)) {
        QFile::remove(backup);
        if (!QFile::rename(target, backup))
            return falhaDoArquivo(QStringLiteral("Could not keep the previous autosave copy."));
    }
    if (!QFile::rename(temporary, target))
        return falhaDoArquivo(QStringLiteral("Could not move the autosave copy into place."));
    return {};
}

Expected<void, VuvudiriziFileError> DocumentSession::writeAutosave(const VuvudiriziFile &file,
                                                                   const QUuid &id)
{
    const OpenDocumentDescriptor *d = find(id);
    if (!d)
        return {};
    if (Expected<void, VuvudiriziFileError> written = writeAutosave(file, d->autosaveFileName);
        !written)
        return written;
    touch(id, displayName(file));
    return {};
}

Expected<VuvudiriziFile, VuvudiriziFileError> DocumentSession::readAutosave(const QUuid &id) const
{
    return VuvudiriziCodec::load(autosaveFilePath(id));
}

bool DocumentSession::hasAutosave(const QUuid &id) const
{
    return QFileInfo::exists(autosaveFilePath(id));
}

std::optional<VuvudiriziFile> DocumentSession::readAutosavePreferringBackup(const QUuid &id) const
{
    const QString path = autosaveFilePath(id);
    for (const QString &candidate : {path, path + QStringLiteral(".bak")}) {
        Expected<VuvudiriziFile, VuvudiriziFileError> file = VuvudiriziCodec::load(candidate);
        if (file)
            return std::move(file).value();
    }
    return std::nullopt;
}

std::optional<QUrl> DocumentSession::resolvedFileURL(const QUuid &id) const
{
    const OpenDocumentDescriptor *d = find(id);
    if (!d)
        return std::nullopt;
    if (d->fileBookmark) {
        if (const std::optional<QString> path = MarcadorDeArquivo::resolve(*d->fileBookmark))
            return QUrl::fromLocalFile(*path);
    }
    if (d->filePathHint && QFileInfo(*d->filePathHint).isFile())
        return QUrl::fromLocalFile(*d->filePathHint);
    return std::nullopt;
}

DocumentSession::RestorePayload DocumentSession::restorePayload(const QUuid &id)
{
    const auto temaResolvido = [](const VuvudiriziFile &file) {
        return file.themeID ? AppTheme::theme(*file.themeID).id : AppTheme::preferredDefaultID();
    };
    const std::optional<OpenDocumentDescriptor> d = descriptor(id);
    if (const std::optional<VuvudiriziFile> copy = readAutosavePreferringBackup(id)) {
        RestorePayload payload;
        payload.fileURL = resolvedFileURL(id);
        if (d && (d->contentRevision != d->savedRevision || d->isDirty)) {
            payload.isDirty = true;
        } else if (payload.fileURL) {
            const Expected<VuvudiriziFile, VuvudiriziFileError> saved
                = VuvudiriziCodec::load(payload.fileURL->toLocalFile());
            payload.isDirty = saved && !hasSameDocumentContent(saved.value(), *copy);
        }
        payload.root = copy->root;
        payload.themeID = temaResolvido(*copy);
        payload.startEditing = tituloProvisorio(copy->root.title) && copy->root.children.isEmpty()
                               && !payload.isDirty;
        return payload;
    }
    if (const std::optional<QUrl> url = resolvedFileURL(id)) {
        const Expected<VuvudiriziFile, VuvudiriziFileError> saved
            = VuvudiriziCodec::load(url->toLocalFile());
        if (saved) {
            (void)writeAutosave(saved.value(), id);
            return {saved->root, temaResolvido(saved.value()), url, false, false, std::nullopt};
        }
    }
    RestorePayload blank{VuvudiriziNode::root(QString()),
                         AppTheme::preferredDefaultID(),
                         std::nullopt,
                         false,
                         true,
                         std::nullopt};
    // The blank stands for no reading when one of the document's files is there but did not
    // decode: the person is told which, and nothing starts editing over it.
    QStringList candidates{autosaveFilePath(id), autosaveFilePath(id) + QStringLiteral(".bak")};
    if (d && d->filePathHint)
        candidates.append(*d->filePathHint);
    for (const QString &candidate : std::as_const(candidates)) {
        const ArquivoIlegivel::Leitura lida = ArquivoIlegivel::ler(candidate, decodificaDocumento);
        if (lida.ilegivel()) {
            ArquivoIlegivel::recusar(kAreaDosMapas, *lida.falha);
            blank.unreadable = lida.falha;
            blank.startEditing = false;
            break;
        }
    }
    return blank;
}

QString DocumentSession::displayName(const VuvudiriziFile &file)
{
    const QString title = file.root.title.trimmed();
    if (title.isEmpty() || title == VuvudiriziNode::mainPlaceholder)
        return QStringLiteral("Untitled");
    return title.left(48);
}

bool DocumentSession::hasSameDocumentContent(const VuvudiriziFile &a, const VuvudiriziFile &b)
{
    return a.root.canonicalized() == b.root.canonicalized() && a.themeID == b.themeID;
}

// --- the session file ----------------------------------------------------------------------

std::optional<ArquivoIlegivel::Falha> DocumentSession::sessionFileFault() const
{
    return m_unreadableSession ? m_unreadableSession : m_refusedSession;
}

bool DocumentSession::takeMendedSession()
{
    const ArquivoIlegivel::Leitura lida = ArquivoIlegivel::ler(m_sessionFilePath, decodificaSessao);
    if (lida.ilegivel()) {
        m_unreadableSession = lida.falha;
        return false;
    }
    SessionState merged = lida.estado == ArquivoIlegivel::Leitura::Estado::lido
                              ? sessaoDosBytes(lida.bytes).value_or(SessionState::empty())
                              : SessionState::empty();
    // What this run opened or changed wins over the file's record of the same document.
    for (const OpenDocumentDescriptor &d : std::as_const(m_state.openDocuments)) {
        const auto it = std::find_if(merged.openDocuments.begin(),
                                     merged.openDocuments.end(),
                                     [&](const OpenDocumentDescriptor &o) { return o.id == d.id; });
        if (it != merged.openDocuments.end())
            *it = d;
        else
            merged.openDocuments.append(d);
    }
    if (m_state.activeDocumentID)
        merged.activeDocumentID = m_state.activeDocumentID;
    m_unreadableSession.reset();
    setState(merged);
    Log::write(QStringLiteral("mapas: ") + m_sessionFilePath
               + QStringLiteral(" voltou a ler — sessão retomada"));
    return true;
}

void DocumentSession::persistSession()
{
    if (!QDir().mkpath(m_supportDirectory))
        return;
    // A session file that did not read names documents this run never saw; once the person
    // mends it, its documents come back beside this run's and it is written again.
    if (m_unreadableSession && !takeMendedSession()) {
        ArquivoIlegivel::recusar(kAreaDosMapas, *m_unreadableSession);
        return;
    }
    m_refusedSession = ArquivoIlegivel::recusa(kAreaDosMapas, m_sessionFilePath, decodificaSessao);
    if (m_refusedSession)
        return;
    const QByteArray data = QJsonDocument(m_state.toJson()).toJson(QJsonDocument::Indented);
    (void)Utils::IO::saveToFile(m_sessionFilePath, data);
}
