#pragma once

#include <optional>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// User defaults that keep their types apart: a Boolean stays a Boolean, a number a number, a
// text a text (the INI file of UserDefaults reads "true" and true alike). One JSON object file
// per suite, read when the store is made and written whole, atomically, at every change.
class DefaultsTipados final
{
public:
    // The standard suite in `folder` (by default $XDG_CONFIG_HOME/quenvar).
    explicit DefaultsTipados(const QString &folder = defaultFolder());

    // A named suite; nothing when the name is empty or holds anything but letters, digits,
    // ".", "_" and "-", so a name can never reach outside the suites' folder.
    static std::optional<DefaultsTipados> suite(const QString &name,
                                                const QString &folder = defaultFolder());
    static bool isValidSuiteName(const QString &name);

    // The process's standard suite. Made again when the config home has moved (tests point
    // HOME elsewhere), so it never writes into a folder that belongs to someone else.
    static DefaultsTipados &standard();

    static QString defaultFolder();
    QString filePath() const { return m_path; }

    bool contains(const QString &key) const { return m_values.contains(key); }
    QJsonValue value(const QString &key) const { return m_values.value(key); }
    // Each getter answers only for a value of its own type.
    std::optional<bool> boolean(const QString &key) const;
    std::optional<double> number(const QString &key) const;
    std::optional<QString> string(const QString &key) const;
    std::optional<QJsonArray> list(const QString &key) const;
    std::optional<QJsonObject> map(const QString &key) const;

    // False, leaving the store as it was, when the value holds a number JSON cannot carry
    // (infinite or not a number) or the file cannot be written.
    bool setValue(const QString &key, const QJsonValue &value);
    bool setBoolean(const QString &key, bool value) { return setValue(key, value); }
    bool setNumber(const QString &key, double value) { return setValue(key, value); }
    bool setString(const QString &key, const QString &value) { return setValue(key, value); }
    bool setList(const QString &key, const QJsonArray &value) { return setValue(key, value); }
    bool setMap(const QString &key, const QJsonObject &value) { return setValue(key, value); }
    bool remove(const QString &key);
    // Forgets every value of the suite and its file.
    bool wipe();
    // Why the file, which exists, could not be read when the store was made; while it cannot,
    // every change is refused and the file kept.
    const std::optional<QString> &falha() const { return m_falha; }

private:
    explicit DefaultsTipados(const QString &path, bool);
    void read();
    static std::optional<QString> lerArquivo(const QString &path, QJsonObject &values);
    bool legivel();
    bool write(const QJsonObject &values) const;

    QString m_path;
    QJsonObject m_values;
    std::optional<QString> m_falha;
};
