// Problems and errors of the XML loader (see XmlProblem.h).
#include "core/xmlload/XmlProblem.h"

namespace voxa::xmlload {

QString XmlProblem::position() const {
    if (line <= 0) return {};
    if (column <= 0) return QString::number(line);
    return QString::number(line) + QLatin1Char('.') + QString::number(column);
}

XmlLoadError::XmlLoadError(LoadFailure failure, QString message, XmlProblem problem)
    : std::runtime_error(message.toStdString())
    , failure_(failure)
    , message_(std::move(message))
    , problem_(std::move(problem)) {}

} // namespace voxa::xmlload
