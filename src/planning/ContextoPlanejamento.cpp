// The planning run context (see ContextoPlanejamento.h).
#include "planning/ContextoPlanejamento.h"

#include "core/session/LayoutNames.h"

#include <QDir>

namespace voxa::planning {

// Builds the run context by copying the confirmed choices and deriving the rest from them: the
// quadrimester's two dates from q and ano, and the layout names from ano alone.
ContextoPlanejamento ContextoPlanejamento::para(Pacote pacote, std::optional<Quadrimestre> q, int ano,
                                                const QString& pasta, const QString& municipio, int entidade,
                                                bool somaMetas, const QDate& dia) {
    ContextoPlanejamento c;
    c.pacote = pacote;
    c.quadrimestre = q;
    if (q) {
        c.inicioQuadrimestre = primeiroDiaDoQuadrimestre(*q, ano);
        c.corte = corteDoQuadrimestre(*q, ano);
    }
    c.ano = ano;
    c.pasta = pasta;
    c.municipio = municipio;
    c.entidade = entidade;
    c.somaMetas = somaMetas;
    c.dia = dia;
    // Keyed by setting name; esquema() answers empty text for a name not inserted here.
    for (const LayoutName& n : nomesLayout(QString::number(ano)))
        c.esquemas.insert(QString::fromLatin1(n.variavel), n.valor);
    return c;
}

QString ContextoPlanejamento::caminho(const QString& arquivo) const {
    // An absolute file name is returned as it is, without the folder.
    return QDir(pasta).filePath(arquivo);
}

} // namespace voxa::planning
