// A demo municipality built once per test executable and copied for each
// test: the databases are copies of the template's files, the INI files are
// written again for the copy's folder.
//
//   const test::DemoTemplate kDemo({.year = 2024, .entries = 400});   // namespace scope
//   demo::DemoLayout layout = kDemo.copyTo(dir.path());
#pragma once

#include "DemoMunicipality.h"
#include "FileTemplate.h"

namespace voxa::test {

class DemoTemplate {
public:
    // The municipality of `options` (its `dir` is not used).
    explicit DemoTemplate(const demo::DemoOptions& options);

    // A fresh municipality in `dir`, as createDemo would have left it there.
    demo::DemoLayout copyTo(const QString& dir) const;

private:
    demo::DemoOptions options_;
    FileTemplate files_;
};

} // namespace voxa::test
