// The binding prefix tool without its window (TfrmAtualizarPrefixosComArqAnt):
// the element tags of a regenerated binding source ("RegisterChildNode(",
// "CreateCollection(", "ChildNodes[" lines with a quoted tag) get the
// namespace prefixes that the previous version of the source gave them.
// A previous line gives its prefix only to the same tag: "OutroNumero" does
// not give its prefix to "Numero". The new file is replaced only once it is
// completely written.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace voxa::tools {

// The binding sources' extension.
inline constexpr QLatin1String kExtensaoFonte{".pas"};

// The quoted tag of a line (after its first single quote, trimmed, up to the
// next quote, trimmed); nothing without one.
std::optional<QString> tagEntreAspas(const QString& linha);
// The part of a tag up to and including its first colon ("gen:" of
// "gen:Descritor"), trimmed; empty without a colon.
QString prefixoDaTag(const QString& tag);

// The new lines with the prefixes of the previous ones. `progresso` is
// called with each line index and the last index.
QStringList atualizaPrefixos(const QStringList& novo, const QStringList& anterior,
                             const std::function<void(int, int)>& progresso = {});

// The whole update of the new file from the previous one. On a refused path
// `campoRecusado` names the field (0 the new file, 1 the previous one) and
// `mensagem` the message; on success the message is "Arquivo atualizado!".
struct ResultadoPrefixos {
    bool ok = false;
    int campoRecusado = -1;
    QString mensagem;
};
ResultadoPrefixos atualizaArquivo(const QString& caminhoNovo, const QString& caminhoAnterior,
                                  const std::function<void(int, int)>& progresso = {});

} // namespace voxa::tools
