#pragma once

#include <limits>
#include <optional>

#include <QString>
#include <QUuid>

#include "mindmap/layout/LayoutEngine.h"

class VuvudiriziStore;
class VuvudiriziUIPreferences;

// The canvas's last tree layout with the inputs it came from. The tree itself is never
// compared: the store's two epochs stand for it, so a store change that can move or resize a
// node must bump one of them or the old layout stays on screen.
class LayoutResultCache
{
public:
    // The engine measures with `medidor`, which must outlive the cache.
    explicit LayoutResultCache(const MedidorDeTexto &medidor = MedidorDeTexto::platform());

    // The layout of the store's tree: the cached one while every key matches, else a new one.
    const LayoutResult &lookup(const VuvudiriziStore &store,
                               const VuvudiriziUIPreferences &preferences);

    const LayoutEngine &engine() const { return m_engine; }
    quint64 structureEpoch() const { return m_structureEpoch; }
    quint64 noteEpoch() const { return m_noteEpoch; }
    const std::optional<QUuid> &liveID() const { return m_liveID; }
    const std::optional<QString> &liveTitle() const { return m_liveTitle; }
    const std::optional<QString> &noteInclusionRawValue() const { return m_noteInclusionRawValue; }
    bool showTaskCompleteness() const { return m_showTaskCompleteness; }
    const std::optional<LayoutResult> &result() const { return m_result; }
    // How many layouts the engine has made for this cache.
    int computations() const { return m_computations; }

private:
    const LayoutEngine m_engine;
    quint64 m_structureEpoch = std::numeric_limits<quint64>::max();
    quint64 m_noteEpoch = std::numeric_limits<quint64>::max();
    std::optional<QUuid> m_liveID;
    std::optional<QString> m_liveTitle;
    std::optional<QString> m_noteInclusionRawValue;
    bool m_showTaskCompleteness = false;
    std::optional<LayoutResult> m_result;
    int m_computations = 0;
};
