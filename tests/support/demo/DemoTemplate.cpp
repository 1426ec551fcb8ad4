// Demo municipalities copied from a template (see DemoTemplate.h).
#include "DemoTemplate.h"

namespace voxa::test {

namespace {

QString templateName(const demo::DemoOptions& o) {
    return QStringLiteral("demo-%1-%2-%3").arg(o.year).arg(o.entries).arg(o.accounts);
}

// The options in the name are all a municipality built from the project's
// schema scripts depends on: such a template is the same in every executable.
FileTemplate::Scope scopeOf(const demo::DemoOptions& o) {
    return o.schemaDir.isEmpty() ? FileTemplate::Scope::Run : FileTemplate::Scope::Executable;
}

} // namespace

DemoTemplate::DemoTemplate(const demo::DemoOptions& options)
    : options_(options)
    , files_(templateName(options), [options](const QString& folder) {
        demo::DemoOptions o = options;
        o.dir = folder;
        demo::createDemo(o);
    }, scopeOf(options)) {}

demo::DemoLayout DemoTemplate::copyTo(const QString& dir) const {
    files_.copyTo(dir);
    demo::DemoOptions o = options_;
    o.dir = dir;
    const demo::DemoLayout layout = demo::DemoLayout::forOptions(o);
    // The INI files name the folder of the municipality.
    demo::writeIniFiles(layout, o);
    return layout;
}

} // namespace voxa::test
