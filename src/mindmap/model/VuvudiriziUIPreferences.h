#pragma once

#include <memory>
#include <optional>

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>

#include "platform/DefaultsTipados.h"

// The mind map's interface choices: the inspector and its four sections, focus mode, and task
// completeness per document. Every change is written through to the defaults at once.
class VuvudiriziUIPreferences final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VuvudiriziUIPreferences)

public:
    static inline const QString showInspectorKey = QStringLiteral("Vuvudirizi.ui.showInspector");
    static inline const QString focusModeKey = QStringLiteral("Vuvudirizi.ui.focusMode");
    static inline const QString colorsExpandedKey
        = QStringLiteral("Vuvudirizi.ui.inspector.colorsExpanded");
    static inline const QString typeExpandedKey
        = QStringLiteral("Vuvudirizi.ui.inspector.typeExpanded");
    static inline const QString mediaExpandedKey
        = QStringLiteral("Vuvudirizi.ui.inspector.mediaExpanded");
    static inline const QString resetExpandedKey
        = QStringLiteral("Vuvudirizi.ui.inspector.resetExpanded");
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

    bool showInspector() const { return m_showInspector; }
    bool isFocusMode() const { return m_focusMode; }
    bool colorsExpanded() const { return m_colorsExpanded; }
    bool typeExpanded() const { return m_typeExpanded; }
    bool mediaExpanded() const { return m_mediaExpanded; }
    bool resetExpanded() const { return m_resetExpanded; }
    void setShowInspector(bool value);
    void setFocusMode(bool value);
    void setColorsExpanded(bool value);
    void setTypeExpanded(bool value);
    void setMediaExpanded(bool value);
    void setResetExpanded(bool value);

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
    bool m_showInspector = true;
    bool m_focusMode = false;
    bool m_colorsExpanded = true;
    bool m_typeExpanded = true;
    bool m_mediaExpanded = true;
    bool m_resetExpanded = true;
    QHash<QString, bool> m_taskCompletenessByDocument;
};
