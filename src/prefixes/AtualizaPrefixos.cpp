// The binding prefix tool.
#include "prefixes/AtualizaPrefixos.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace voxa::tools {
namespace {

// Copies namespace prefixes from an earlier source into a newer one, line by line. atualizaArquivo
// checks both paths, reads both files, passes the lines through atualizaPrefixos and writes the
// result over the new file. For each fragment a line holds, its quoted tag is looked up among the
// earlier lines with the same fragment, so 'Numero' becomes 'gen:Numero' when the earlier line has
// 'gen:Numero'. Tags that already have a colon stay as they are.
const QLatin1String kFragmentos[] = {QLatin1String("RegisterChildNode("), QLatin1String("CreateCollection("),
                                     QLatin1String("ChildNodes[")};

// The tag without its prefix.
QString semPrefixo(const QString& tag) {
    const qsizetype dois = tag.indexOf(QLatin1Char(':'));
    return dois < 0 ? tag : tag.mid(dois + 1).trimmed();
}

// The prefix of tag `tag` for fragment `k` in the previous lines: the first
// line with the fragment whose quoted tag is `tag` (prefixed or not) decides.
QString prefixoAnterior(const QStringList& anterior, QLatin1String k, const QString& tag) {
    for (const QString& linha : anterior) {
        if (!linha.contains(k, Qt::CaseInsensitive)) continue;
        const std::optional<QString> t = tagEntreAspas(linha);
        if (!t || t->isEmpty()) continue;
        if (semPrefixo(*t).compare(tag, Qt::CaseInsensitive) != 0) continue;
        // The search ends here even when this line's tag has no colon: the empty result then
        // leaves the new line unchanged, and later lines are not consulted.
        return prefixoDaTag(*t);
    }
    return {};
}

// Bytes kept as they are (the sources are single-byte text).
QStringList leLinhas(const QString& caminho, bool& crlf) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("read");
    const QByteArray dados = f.readAll();
    crlf = dados.contains("\r\n");
    // Latin-1 maps each byte to the character of the same value, so toLatin1 gives the same bytes
    // back when the lines are written.
    QString texto = QString::fromLatin1(dados);
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    // A final line break makes split return an extra empty element. It is dropped because the
    // writer ends every line with a break, and keeping it would add a blank line at each run.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

} // namespace

std::optional<QString> tagEntreAspas(const QString& linha) {
    const qsizetype a = linha.indexOf(QLatin1Char('\''));
    if (a < 0) return std::nullopt;
    const QString resto = linha.mid(a + 1).trimmed();
    if (resto.isEmpty()) return std::nullopt;
    const qsizetype b = resto.indexOf(QLatin1Char('\''));
    if (b < 0) return std::nullopt;
    return resto.left(b).trimmed();
}

QString prefixoDaTag(const QString& tag) {
    const qsizetype dois = tag.indexOf(QLatin1Char(':'));
    return dois < 0 ? QString() : tag.left(dois + 1).trimmed();
}

QStringList atualizaPrefixos(const QStringList& novo, const QStringList& anterior,
                             const std::function<void(int, int)>& progresso) {
    QStringList saida = novo;
    const int ultimo = static_cast<int>(novo.size()) - 1;
    for (int i = 0; i < novo.size(); ++i) {
        if (progresso) progresso(i, ultimo);
        for (QLatin1String k : kFragmentos) {
            // Tests read novo while changes go to saida. When a line holds two fragments, the
            // second pass still sees the bare tag, but its quoted form has already been replaced
            // in saida, so the prefix is not doubled.
            if (!novo[i].contains(k, Qt::CaseInsensitive)) continue;
            const std::optional<QString> t = tagEntreAspas(novo[i]);
            if (!t || t->isEmpty() || t->contains(QLatin1Char(':'))) continue;
            const QString x = prefixoAnterior(anterior, k, *t);
            if (x.isEmpty()) continue;
            saida[i].replace(QLatin1Char('\'') + *t + QLatin1Char('\''),
                             QLatin1Char('\'') + x + *t + QLatin1Char('\''), Qt::CaseInsensitive);
        }
    }
    return saida;
}

ResultadoPrefixos atualizaArquivo(const QString& caminhoNovo, const QString& caminhoAnterior,
                                  const std::function<void(int, int)>& progresso) {
    const QString caminhos[] = {caminhoNovo.trimmed(), caminhoAnterior.trimmed()};
    // The index doubles as campoRecusado, so the order of caminhos must stay new file 0, previous
    // file 1. The new file's path is checked in full first.
    for (int c = 0; c < 2; ++c) {
        if (!caminhos[c].toLower().endsWith(kExtensaoFonte))
            return {false, c,
                    QStringLiteral("Arquivo \"") + kExtensaoFonte + QStringLiteral("\" não informado!")};
        if (!QFileInfo(caminhos[c]).isFile()) return {false, c, QStringLiteral("Arquivo não encontrado!")};
    }
    bool crlfAnterior = false;
    bool crlf = false;
    const QStringList anterior = leLinhas(caminhos[1], crlfAnterior);
    const QStringList novo = leLinhas(caminhos[0], crlf);
    const QStringList saida = atualizaPrefixos(novo, anterior, progresso);
    // Written beside the file and renamed into place only when complete.
    QSaveFile f(caminhos[0]);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("write");
    const QByteArray fim = crlf ? QByteArray("\r\n") : QByteArray("\n");
    for (const QString& l : saida)
        f.write(l.toLatin1() + fim);
    // Until commit succeeds the file on disk keeps its old content; leaving without it discards
    // the temporary file.
    if (!f.commit()) throw std::runtime_error("write");
    return {true, -1, QStringLiteral("Arquivo atualizado!")};
}

} // namespace voxa::tools
