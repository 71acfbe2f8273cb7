#pragma once

#include <functional>

#include "mindmap/store/VuvudiriziStore.h"

// What the store keeps to itself, for the tests that must reach it.
struct VuvudiriziStoreTestAccess
{
    static void
    performUndoable(VuvudiriziStore &s, const QString &name, const std::function<void()> &mutation)
    {
        s.performUndoable(name, mutation);
    }
    static bool
    updateNode(VuvudiriziStore &s, const QUuid &id, const VuvudiriziStore::Mutation &mutation)
    {
        return s.updateNode(id, mutation);
    }
    static void markClean(VuvudiriziStore &s) { s.markClean(); }
    static void setStructureEpoch(VuvudiriziStore &s, quint64 value) { s.m_structureEpoch = value; }
    static void bumpStructureEpoch(VuvudiriziStore &s)
    {
        s.bump(StoreField::structureEpoch, s.m_structureEpoch);
    }
    static void setContentRevision(VuvudiriziStore &s, qint64 value)
    {
        s.m_contentRevision = value;
    }
    static void markDirty(VuvudiriziStore &s) { s.markDirty(); }
};
