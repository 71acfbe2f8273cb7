#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The inbox module's own preferences suite: its service settings, the capture draft and the
// dictation records. An INI file beside the application's user defaults, readable by its owner
// only, since it holds the inbox's two bearer tokens.
class PreferenciasDoInbox final
{
public:
    static inline const QString suite = QStringLiteral("br.com.halvorn.tvxinbox.mac");

    // The store of the current config home: the suite's file, or UserDefaults' own file when
    // the suite's cannot be written. Worked out again when the config home changes (tests).
    static PreferenciasDoInbox padrao();

    // $XDG_CONFIG_HOME/quenvar/br.com.halvorn.tvxinbox.mac.ini
    static QString arquivoDaSuite();

    // A store over the given INI file, used as it is.
    explicit PreferenciasDoInbox(QString arquivo);

    QString arquivo() const { return m_arquivo; }

    // Typed reads give nothing when the key is absent or holds a value of another kind.
    std::optional<QString> texto(const QString &chave) const;
    std::optional<bool> booleano(const QString &chave) const;
    std::optional<QStringList> textos(const QString &chave) const;
    std::optional<QByteArray> bytes(const QString &chave) const;
    std::optional<QVariantMap> mapa(const QString &chave) const;
    bool contem(const QString &chave) const;

    // False when nothing was written: the file is there and does not read, and is kept as
    // it is (UserDefaults::gravarIni tells why).
    bool definir(const QString &chave, const QVariant &valor);
    bool remover(const QString &chave);

private:
    QString m_arquivo;
};
