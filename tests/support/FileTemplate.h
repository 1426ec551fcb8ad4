// Files that a test executable builds once (a database from the schema
// scripts, a demo municipality) and copies for every test, so that a test
// pays a file copy instead of a build.
//
//   const test::FileTemplate kBase(u"schema-voxa"_s, [](const QString& folder) { ...build into folder... });
//   kBase.copyTo(dir.path());                       // fresh files for this test
//
// A template declared at namespace scope is built by the executable's set-up
// step under ctest (all test processes of the executable then share it); one
// declared on the fly is built by the first test that asks for it. Where the
// templates live: the folder in VOXA_TEST_TEMPLATES (ctest gives every
// executable its own and empties it at the start of each run), or else a
// temporary folder of the process. The builder must leave every database
// closed: the files are copied as they are on disk.
//
// A template whose name alone says what it holds, whichever executable
// declares it (a demo municipality of given options), is built once for the
// whole run and shared by every executable (Scope::Run): the folder in
// VOXA_TEST_SHARED_TEMPLATES, which ctest empties before the run's first
// test and removes after its last. Without it, such a template is the
// executable's like any other.
#pragma once

#include <QString>

#include <functional>

namespace voxa::test {

class FileTemplate {
public:
    using Builder = std::function<void(const QString& folder)>;
    enum class Scope {
        Executable, // built for this executable's tests
        Run,        // built once for every executable of the run
    };

    // `name` names the template's folder: unique within the executable, and
    // within the run for a template of Scope::Run.
    FileTemplate(QString name, Builder build, Scope scope = Scope::Executable);
    FileTemplate(const FileTemplate&) = delete;
    FileTemplate& operator=(const FileTemplate&) = delete;

    const QString& name() const { return name_; }
    // The folder holding the finished files; builds them the first time.
    // A failing build throws (and leaves nothing behind as finished).
    QString folder() const;
    // Copies every file and folder of the template into `target` (created
    // when missing). Each copy is a file of its own.
    void copyTo(const QString& target) const;

private:
    QString name_;
    Builder build_;
    Scope scope_;
};

// Empties the template folder and builds every template declared at
// namespace scope in this executable; the set-up step of ctest runs it (see
// early/TemplatePreparation.cpp).
void prepareTemplates();

} // namespace voxa::test
