// The client's logo in the LOGO table, as the prints read it.
#pragma once

#include "ChecagemThreadDaJanela.h"
#include "core/db/Firebird.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

namespace voxa::test {

// Replaces the client's logo with a plain image of `tamanho` and `cor`,
// marked to be shown ("S") or not ("N"); returns the image.
inline QImage gravaLogo(db::Connection& con, QSize tamanho, QColor cor,
                        const QString& mostra = QStringLiteral("S")) {
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(cor);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    const PermiteNoTeste doTeste;
    db::Transaction tx(con);
    tx.execute(QStringLiteral("DELETE FROM LOGO"));
    tx.execute(QStringLiteral("INSERT INTO LOGO (LOGO, MOSTRA) VALUES (?, ?)"),
               {db::Value::blob(png), mostra});
    tx.commit();
    return imagem;
}

} // namespace voxa::test
