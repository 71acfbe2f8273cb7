#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// Images for the annotation window.
namespace ImagemAnotada {

// The lower-case file extensions the image loader reads, in alphabetical order.
const QStringList &extensoes();

// The text as the path of an existing local image: a "file://" address or a path ("~" is
// the home folder). Web addresses are never images here.
std::optional<QString> local(const QString &texto);

} // namespace ImagemAnotada
