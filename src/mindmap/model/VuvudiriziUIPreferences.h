#pragma once

#include <memory>
#include <optional>

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>

#include "platform/DefaultsTipados.h"

// The mind map's switches, one row each: the field, its getter, its setter, the key the
// defaults keep it under and its value when they keep none. Each says its change through the
// signal `<field>Changed`.
#define VUVUDIRIZI_UI_FLAGS(X)                                                                     \
    X(showInspector, showInspector, setShowInspector, "Vuvudirizi.ui.showInspector", true)         \
    X(focusMode, isFocusMode, setFocusMode, "Vuvudirizi.ui.focusMode", false)                      \
    X(colorsExpanded,                                                                              \
      colorsExpanded,                                                                              \
      setColorsExpanded,                                                                           \
      "Vuvudirizi.ui.inspector.colorsExpanded",                                                    \
      true)                                                                                        \
    X(typeExpanded, typeExpanded, setTypeExpanded, "Vuvudirizi.ui.inspector.typeExpanded", true)   \
    X(mediaExpanded,                                                                               \
      mediaExpanded,                                                                               \
      setMediaExpanded,                                                                            \
      "Vuvudirizi.ui.inspector.mediaExpanded",                                                     \
      true)                                                                                        \
    X(resetExpanded, resetExpanded, setResetExpanded, "Vuvudirizi.ui.inspector.resetExpanded", true)

// The mind map's interface choices: the inspector and its four sections, focus mode, and task
// completeness per document. Every change is written through to the defaults at once.
class VuvudiriziUIPreferences final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VuvudiriziUIPreferences)

public:
#define VUVUDIRIZI_UI_KEY(field, getter, setter, key, fallback)                                    \
    static inline const QString field##Key = QStringLiteral(key);
    VUVUDIRIZI_UI_FLAGS(VUVUDIRIZI_UI_KEY)
#undef VUVUDIRIZI_UI_KEY
    static inline const QString taskCompletenessKey
        = QStringLiteral("Vuvudirizi.ui.taskCompletenessByDocument");
    static inline const QString legacyTaskCompletenessKey
        = QStringLiteral("Vuvudirizi.ui.showTaskCompleteness");

    // The store must outlive the object.
    explicit VuvudiriziUIPreferences(DefaultsTipados &defaults, QObject *parent = nullptr);
    // Over the named suite, wiped first; over the standard suite (not wiped) when the name
    // cannot be a suite.
    static std::unique_ptr<VuvudiriziUIPreferences> withSuite(const QString &suiteName);
    // Over the standard suite; made again when the config home has moved (tests).
    static VuvudiriziUIPreferences &shared();

#define VUVUDIRIZI_UI_ACCESS(field, getter, setter, key, fallback)                                 \
    bool getter() const                                                                            \
    {                                                                                              \
        return m_##field;                                                                          \
    }                                                                                              \
    void setter(bool value);
    VUVUDIRIZI_UI_FLAGS(VUVUDIRIZI_UI_ACCESS)
#undef VUVUDIRIZI_UI_ACCESS

    static QString documentChromeKey(const std::optional<QUrl> &fileURL, const QUuid &documentID);
    bool showTaskCompleteness(const std::optional<QUrl> &fileURL, const QUuid &documentID) const;
    void setShowTaskCompleteness(bool value,
                                 const std::optional<QUrl> &fileURL,
                                 const QUuid &documentID);
    void toggleShowTaskCompleteness(const std::optional<QUrl> &fileURL, const QUuid &documentID);
    // Drops the document's entry (a document that will not be shown again).
    void forgetTaskCompleteness(const std::optional<QUrl> &fileURL, const QUuid &documentID);
    void
    rekeyTaskCompleteness(const std::optional<QUrl> &from, const QUuid &documentID, const QUrl &to);

    DefaultsTipados &defaults() const { return *m_defaults; }

signals:
    void showInspectorChanged(bool value);
    void focusModeChanged(bool value);
    void colorsExpandedChanged(bool value);
    void typeExpandedChanged(bool value);
    void mediaExpandedChanged(bool value);
    void resetExpandedChanged(bool value);
    void taskCompletenessAboutToChange();
    void taskCompletenessChanged();

private:
    VuvudiriziUIPreferences(std::optional<DefaultsTipados> owned, DefaultsTipados *defaults);
    void load();
    void setFlag(bool &field,
                 bool value,
                 const QString &key,
                 void (VuvudiriziUIPreferences::*signal)(bool));
    void writeMap();

    std::optional<DefaultsTipados> m_owned;
    DefaultsTipados *m_defaults;
#define VUVUDIRIZI_UI_FIELD(field, getter, setter, key, fallback) bool m_##field = fallback;
    VUVUDIRIZI_UI_FLAGS(VUVUDIRIZI_UI_FIELD)
#undef VUVUDIRIZI_UI_FIELD
    QHash<QString, bool> m_taskCompletenessByDocument;
};
