// The wait window, seen from the core: long operations open a BusyScope with
// their captions; the windows install an indicator that shows the wait
// window while any scope is open. Without an indicator nothing is shown.
#pragma once

#include <QString>

namespace voxa {

class BusyIndicator {
public:
    virtual ~BusyIndicator() = default;
    // Shows (or updates) the wait window with its two texts.
    virtual void begin(const QString& title, const QString& text) = 0;
    virtual void end() = 0;
};

// Installs `indicator` (not owned); nullptr removes it.
void setBusyIndicator(BusyIndicator* indicator);
BusyIndicator* busyIndicator();

// Shows the wait window for its lifetime, on every way out of the scope.
class BusyScope {
public:
    explicit BusyScope(const QString& text, const QString& title = QStringLiteral("Aguarde..."));
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    BusyIndicator* indicator_;
};

} // namespace voxa
