// The demo municipality a benchmark reads: built by the demo tool into a
// scratch folder, or, with a folder given, built there once per size and
// used again by later runs (and by the other benchmarks) with the same sizes.
#pragma once

#include "AlternatingRuns.h"
#include "DemoMunicipality.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace voxa::bench {

inline demo::DemoLayout demoMunicipality(int entries, int accounts, const QString& keepIn, const QString& scratch)
{
    demo::DemoOptions o;
    o.entries = entries;
    o.accounts = accounts;
    o.year = 2024;
    o.force = true;
    o.dir = keepIn.isEmpty() ? scratch : QDir(keepIn).filePath(QStringLiteral("DEMO_%1_%2").arg(entries).arg(accounts));
    demo::DemoLayout layout = demo::DemoLayout::forOptions(o);
    if (!keepIn.isEmpty() && QFileInfo::exists(layout.mainDb)) {
        std::printf("demo municipality: %d entries over %d accounts, kept in %s\n", entries, accounts,
                    qPrintable(o.dir));
        return layout;
    }
    const double s = seconds([&] { layout = demo::createDemo(o); });
    std::printf("demo municipality: %d entries over %d accounts in %.1f s\n", entries, accounts, s);
    return layout;
}

} // namespace voxa::bench
