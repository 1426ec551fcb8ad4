// Two entities' isolated files of one month have the same name: before a
// run replaces a file that another entity's run wrote, the user is asked.
#include "monthly/DmMensais.h"
#include "monthly/PartesMensais.h"

#include <QFile>
#include <QRegularExpression>

#include <optional>

namespace voxa::monthly {

namespace {

// The court code in the Descritor of a generated file; nothing when the
// file has none (not one of ours, or unreadable).
std::optional<int> entidadeDoDescritor(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // The Descritor comes first, right after the banner and the root.
    const QString inicio = QString::fromLatin1(f.read(16384));
    static const QRegularExpression re(
        QStringLiteral("<(?:\\w+:)?Descritor>.*?<(?:\\w+:)?Entidade>\\s*(\\d+)\\s*</(?:\\w+:)?Entidade>"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(inicio);
    if (!m.hasMatch()) return std::nullopt;
    bool ok = false;
    const int entidade = m.captured(1).toInt(&ok);
    return ok ? std::optional<int>(entidade) : std::nullopt;
}

} // namespace

bool TdmMensais::confirmaSubstituicoes(const ContextoExecucao& ctx) {
    for (const DescricaoParte& d : registroPartes()) {
        const auto& arquivos = partes.arquivos[static_cast<std::size_t>(d.parte)];
        if (!ctx.marcada(d.parte) || !arquivos) continue;
        for (const QString& nome : arquivos(ctx)) {
            const std::optional<int> outra = entidadeDoDescritor(ctx.pasta + nome);
            if (!outra || *outra == ctx.codigoTce) continue;
            if (PerguntaDialog(QStringLiteral("O arquivo \"") + nome + QStringLiteral("\" da pasta ") +
                                   ctx.pasta + QStringLiteral(" é da entidade ") + QString::number(*outra) +
                                   QStringLiteral(". Deseja substituí-lo pelo arquivo da entidade ") +
                                   QString::number(ctx.codigoTce) + QStringLiteral("?"),
                               QStringLiteral("Atenção"), mb::PERGUNTA) != mb::IDYES)
                return pare(QStringLiteral("Geração cancelada: o arquivo \"") + nome +
                                QStringLiteral("\" não foi substituído."),
                            QStringLiteral("Atenção"));
        }
    }
    return true;
}

} // namespace voxa::monthly
