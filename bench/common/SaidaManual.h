// The output of the hand-written writers the benchmarks compare with: lines
// gathered in a buffer of one megabyte, written with write(2), synced and
// renamed into place, as the project's writer puts its files.
#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace voxa::bench {

class Saida {
public:
    explicit Saida(const QString& caminho)
        : caminho_(caminho)
        , temporario_(caminho + QStringLiteral(".tmp")) {
        fd_ = ::open(QFile::encodeName(temporario_).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        buffer_.reserve(1 << 20);
    }
    void linha(const std::string& texto) {
        buffer_ += texto;
        buffer_ += "\r\n";
        if (buffer_.size() > (1u << 20)) despeja();
    }
    bool conclui() {
        despeja();
        // The file writer's durable save: fsync, as the project does.
        const bool ok = fd_ >= 0 && ::fsync(fd_) == 0 && ::close(fd_) == 0;
        return ok && ::rename(QFile::encodeName(temporario_).constData(),
                              QFile::encodeName(caminho_).constData()) == 0;
    }

private:
    void despeja() {
        if (fd_ >= 0 && !buffer_.empty() && ::write(fd_, buffer_.data(), buffer_.size()) < 0) fd_ = -1;
        buffer_.clear();
    }
    QString caminho_, temporario_;
    int fd_ = -1;
    std::string buffer_;
};

} // namespace voxa::bench
