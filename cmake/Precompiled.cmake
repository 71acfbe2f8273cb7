# Qt's and the test framework's headers are most of every file's compile time; each library
# precompiles the set its layer uses once instead of parsing it in every source file.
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
