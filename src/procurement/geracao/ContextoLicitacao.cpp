// The procurement run context and the output folder.
#include "procurement/geracao/ContextoLicitacao.h"

#include "core/session/LayoutNames.h"
#include "procurement/geracao/Sql.h"

#include <QDir>
#include <QFileInfo>

namespace voxa::procurement::geracao {

// Prepares what a run needs around its generators: file paths, the entity's court code, the year's
// layout names and the output folder. The functions share no state and each works from its
// arguments. Here "C:/xml" and "C:/xml/" both give "C:/xml/A.XML" for "A.XML".
QString ContextoLicitacao::caminho(const QString& arquivo) const {
    return QDir(pasta).filePath(arquivo);
}

std::optional<int> codigoAudespDaEntidade(db::Connection& con, int entidade) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    const db::Value codigo = tx.scalar(sql::kCodigoAudesp, {entidade});
    // Null is tested before the conversion, so a missing code comes back as nothing and not as a
    // number.
    if (codigo.isNull()) return std::nullopt;
    return codigo.toInt();
}

QHash<QString, QString> esquemasDoExercicio(int exercicio) {
    QHash<QString, QString> r;
    // If a setting name came twice, the later value would replace the earlier.
    for (const LayoutName& n : nomesLayout(QString::number(exercicio)))
        r.insert(QString::fromLatin1(n.variavel), n.valor);
    return r;
}

bool garantePasta(const QString& pasta, ILogLicitacao& log) {
    // A path that exists as a plain file is not a folder either, so it goes on to the question.
    if (QFileInfo(pasta).isDir()) return true;
    const DialogAnswer resposta =
        log.dialogo({.kind = DialogKind::Question,
                     .title = QStringLiteral("Atenção"),
                     .text = QStringLiteral("O diretório ") + pasta +
                             QStringLiteral(" onde serão salvos os arquivos XML não existe! Deseja criar?"),
                     .buttons = DialogButtons::YesNo,
                     .defaultAnswer = DialogAnswer::No});
    // Whatever is not an explicit yes counts as a refusal.
    if (resposta != DialogAnswer::Yes) {
        log.dialogo({.kind = DialogKind::Warning,
                     .title = QStringLiteral("Atenção"),
                     .text = QStringLiteral("Operação cancelada, devido o diretório onde serão salvos os "
                                            "arquivos xml, não existir!")});
        return false;
    }
    // The path is looked up afresh after `mkpath`, so success rests on the folder being there.
    if (QDir().mkpath(pasta) && QFileInfo(pasta).isDir()) return true;
    log.dialogo({.kind = DialogKind::Warning,
                 .title = QStringLiteral("Atenção"),
                 .text = QStringLiteral("Não foi possível criar o diretório ") + pasta +
                         QStringLiteral("! Verifique o caminho e as permissões da pasta.")});
    return false;
}

} // namespace voxa::procurement::geracao
