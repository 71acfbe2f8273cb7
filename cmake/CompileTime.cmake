# Qt's and the test framework's headers are most of every file's compile time, and the code that
# their templates and inline functions make is built again in every object. Two remedies:
#
# Precompiled headers: each library precompiles the set its layer uses once instead of parsing
# it in every source file.
#
# Unity batches: CMake compiles each target's sources in batches, one object per batch, so the
# headers are read and their code made once per batch. Every .cpp of a batch shares one
# anonymous namespace, so a file-local name (anonymous namespace, static, using-directive) must
# be unique within its library; a file that cannot share (system headers that define macros, a
# generated moc included at its end) is marked SKIP_UNITY_BUILD_INCLUSION. Configure with
# -DQUENVAR_UNITY=OFF to compile each file on its own, which shows a file's missing includes.
option(QUENVAR_UNITY "Compile each target's sources in batches" ON)
set(CMAKE_UNITY_BUILD ${QUENVAR_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 12)
if(QUENVAR_UNITY)
    # Inside a batch GCC takes each .cpp for a header and warns about every type of a file's
    # anonymous namespace that a class of the same file uses; in a file of its own that is fine.
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endif()

set(QUENVAR_PCH_CORE
    <functional> <memory> <optional> <utility> <variant> <vector>
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QJsonArray> <QJsonDocument>
    <QJsonObject> <QJsonValue> <QList> <QMap> <QObject> <QPointer> <QSet> <QString>
    <QStringList> <QTimer> <QVariant>
)
set(QUENVAR_PCH_GUI
    ${QUENVAR_PCH_CORE}
    <QApplication> <QColor> <QEvent> <QFont> <QHBoxLayout> <QIcon> <QKeyEvent> <QLabel>
    <QPainter> <QPushButton> <QVBoxLayout> <QWidget>
)
set(QUENVAR_PCH_TESTS_CORE
    ${QUENVAR_PCH_CORE}
    <gmock/gmock.h> <gtest/gtest.h> <QTemporaryDir>
)
set(QUENVAR_PCH_TESTS_GUI
    ${QUENVAR_PCH_GUI}
    <gmock/gmock.h> <gtest/gtest.h> <QSignalSpy> <QTemporaryDir> <QTest>
)

function(quenvar_precompile target set)
    target_precompile_headers(${target} PRIVATE ${${set}})
endfunction()

# The sanitized objects are large: the default linker spent most of a test executable's build
# reading them, and every static library copied them once more into its archive. mold links in a
# fraction of the time, and thin archives name their objects instead of copying them.
find_program(QUENVAR_MOLD mold)
if(QUENVAR_MOLD)
    add_link_options(-fuse-ld=mold)
endif()
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
