// Where a document's bytes come from when it is read as a stream
// (XmlStream.h): a block at a time, front to back, so that a file of
// hundreds of megabytes is never held whole.
//   - MemoryBytes hands out bytes already in memory;
//   - FileBytes reads a file someone else wrote, without ever writing it.
//     Only a regular file is opened: a folder, a named pipe or a device is
//     refused before anything is read (opening a pipe for reading would wait
//     for a writer for ever). Its identity (device, inode, size, modification
//     and change times) tells whether the file on disk is still the one that
//     was read.
//
//   FileBytes f(path);                  // throws XmlLoadError
//   char block[65536];
//   while (const qint64 n = f.read(block, sizeof block)) use(block, n);
//   if (f.identity() != FileBytes::identityOf(path)) ...;   // changed meanwhile
#pragma once

#include "core/base/InstanteDoArquivo.h"

#include "core/xmlload/XmlProblem.h"

#include <QByteArray>
#include <QString>

#include <compare>

namespace voxa::xmlload {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `max` of the next bytes into `buffer`; fewer only at the end, 0
    // past it. Throws XmlLoadError when the bytes cannot be read.
    virtual qint64 read(char* buffer, qint64 max) = 0;
    // How many bytes there are in all, when known before reading (-1: not known).
    virtual qint64 size() const { return -1; }
};

class MemoryBytes : public ByteSource {
public:
    explicit MemoryBytes(const QByteArray& bytes)
        : bytes_(bytes) {}
    qint64 read(char* buffer, qint64 max) override;
    qint64 size() const override { return bytes_.size(); }

private:
    const QByteArray& bytes_;
    qint64 at_ = 0;
};

// What identifies a file's content on disk without reading it: any write,
// truncation, replacement or change of times alters it.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    // As the system gives them: compared, never summed (any date a file
    // may carry).
    InstanteDoArquivo modified;
    InstanteDoArquivo changed;
    bool operator==(const FileIdentity&) const = default;
};

class FileBytes : public ByteSource {
public:
    // Opens the file for reading. Throws XmlLoadError: NotFound (no such
    // file), NotRegular (a folder, a pipe, a device ...) or Unreadable.
    explicit FileBytes(const QString& path);
    ~FileBytes() override;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    qint64 read(char* buffer, qint64 max) override;
    qint64 size() const override { return opened_.size; }
    const QString& path() const { return path_; }

    // The identity when the file was opened, and now (of the open file).
    const FileIdentity& openedAs() const { return opened_; }
    FileIdentity identity() const;
    // The identity of the file a path names now (size -1 when there is none).
    static FileIdentity identityOf(const QString& path);

private:
    QString path_;
    int fd_ = -1;
    FileIdentity opened_;
};

} // namespace voxa::xmlload
