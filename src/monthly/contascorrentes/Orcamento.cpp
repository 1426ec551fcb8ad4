// The budget parts of the conta-corrente types (see Orcamento.h).
#include "monthly/contascorrentes/Orcamento.h"

#include "core/writer/Texto.h"
#include "monthly/DmMensais.h"
#include "monthly/contascorrentes/MotorCC.h"

namespace voxa::monthly::contascorrentes {

// Carries the budget keys of a diário row from query to file. The SQL texts supply joins and a
// grouping expression, the middle functions turn the values read into staged codes, and the two
// writers turn staged codes into elements. Problems go through the VerificacaoLinha passed in,
// which marks the type failed while the function still returns a value, so one bad code does not
// stop the run. The conversaoDiario flag must be the same for the grouping expression and the
// classification, since both cut the category by it.
QString juncoesEntidadeOrcamentaria() {
    return QStringLiteral("LEFT JOIN TABORGAO ORC_ORG ON ORC_ORG.PODER = SUBSTRING(D.CODLO FROM 1 FOR 2) "
                          "AND ORC_ORG.ORGAO = SUBSTRING(D.CODLO FROM 3 FOR 2) "
                          "LEFT JOIN TABUNIDADE ORC_UNI ON ORC_UNI.CODLO = D.CODLO "
                          "LEFT JOIN TABEMPRESA ORC_EMP ON ORC_EMP.EMPRESA = D.UG");
}

// The dots go first, so a dotted and an undotted code of the same
// category group together and give the same classification.
const char* expressaoCatec(bool conversaoDiario) {
    // Example: "3.3.90.39.05" groups as "33903905" with conversion and as "339039" without it.
    return conversaoDiario ? "REPLACE(D.CDCATEC, '.', '')"
                           : "SUBSTRING(REPLACE(D.CDCATEC, '.', '') FROM 1 FOR 6)";
}

// Blank input returns null before the suffix is added, so "00" never stands alone as a code.
// Without conversion "33903905" becomes "33903900"; a shorter code is not padded to six digits
// first, so "3390" becomes "339000".
QString classificacaoDespesa(const QString& catec, bool conversaoDiario) {
    const QString digitos = QString(catec).remove(QLatin1Char('.')).trimmed();
    if (digitos.isEmpty()) return QString();
    return conversaoDiario ? digitos : digitos.left(6) + QStringLiteral("00");
}

// A blank source bypasses the zero filling, which keeps the NULL and empty-text groups as two
// staged keys.
QString fonteRecursos(const QString& fongrupo) {
    const QString f = fongrupo.trimmed();
    return f.isEmpty() ? vazioComoNoDiario(fongrupo) : PREENCHE_ZEROS(2, f);
}

namespace {

// An integer code as staged; null when empty (the caller reports it).
QString inteiro(const QString& texto, const QString& prefixo, const char* nome, VerificacaoLinha& v) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return QString();
    bool ok = false;
    // Going through a number drops leading zeros, so "007" and "7" stage as the same key.
    const qlonglong n = t.toLongLong(&ok);
    if (!ok) {
        v.erro(prefixo + QStringLiteral("CAMPO \"COD. AUDESP\" ") + QString::fromUtf8(nome) +
               QStringLiteral(" NÃO É UM NÚMERO: ") + t);
        return QString();
    }
    return QString::number(n);
}

} // namespace

EntidadeOrc resolveEntidade(const QString& ug, const QString& orgao, const QString& uo, const QString& ue,
                            const QString& prefixo, VerificacaoLinha& v) {
    return resolveEntidade(ug, orgao, uo, ue, prefixo, prefixo, v);
}

// Each code is tested on its own, so one row can report three errors. A code that fails leaves no
// number in its field, and the row is not discarded here. `ug` serves only the message.
EntidadeOrc resolveEntidade(const QString& ug, const QString& orgao, const QString& uo, const QString& ue,
                            const QString& prefixo, const QString& prefixoUnidades, VerificacaoLinha& v) {
    EntidadeOrc e;
    if (orgao.trimmed().isEmpty())
        v.erro(prefixo + QStringLiteral("CAMPO \"COD. AUDESP\" DA ENTIDADE ") + ug.trimmed() +
               QStringLiteral(" NÃO INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!"));
    else
        e.orgao = inteiro(orgao, prefixo, "DA ENTIDADE", v);
    if (uo.trimmed().isEmpty())
        v.erro(prefixoUnidades +
               QStringLiteral("CAMPO \"COD. AUDESP\" DA UNIDADE ORÇAMENTÁRIA NÃO INFORMADO NAS "
                              "CLASSIFICAÇÕES INICIAIS!!!"));
    else
        e.uo = inteiro(uo, prefixoUnidades, "DA UNIDADE ORÇAMENTÁRIA", v);
    if (ue.trimmed().isEmpty())
        v.erro(prefixoUnidades +
               QStringLiteral("CAMPO \"COD. AUDESP\" DA UNIDADE EXECUTORA NÃO INFORMADO NAS "
                              "CLASSIFICAÇÕES INICIAIS!!!"));
    else
        e.ue = inteiro(ue, prefixoUnidades, "DA UNIDADE EXECUTORA", v);
    return e;
}

QString codigoAplicacaoEstagio(const QString& vingrupo, const QString& vincodigo, const QString& prefixo,
                               VerificacaoLinha& v) {
    const QString grupo = vingrupo.trimmed();
    const QString desdobro = vincodigo.trimmed();
    const QString juntos = grupo + desdobro;
    // Tested on the joined text and before the checks, so these two codes return null without any
    // report.
    if (juntos == QLatin1String("999999") || juntos == QLatin1String("000000")) return QString();
    // Both checks run even when the first fails, and a failure only sets the flag: the code is
    // still returned.
    if (!v.dm.VERIFICA_CODIGO_APLICACAO(grupo, prefixo)) v.marcaErro();
    if (!v.dm.VERIFICA_DESDOBRO_CODIGO_APLICACAO(grupo, desdobro, prefixo)) v.marcaErro();
    // Group "001" gives "11000" whatever its desdobro, so its rows share one value; "002" with
    // "05" gives "00205".
    return grupo == QLatin1String("001") ? QStringLiteral("11000") : juntos;
}

void escreveEntidadeOrcamentaria(SaidaItens& saida, const QString& orgao, const QString& uo,
                                 const QString& ue) {
    // Unlike the staging conversion, text that is no number is written trimmed and unreported, as
    // no VerificacaoLinha is at hand.
    const auto numero = [](const QString& t) {
        bool ok = false;
        const qlonglong n = t.trimmed().toLongLong(&ok);
        return ok ? QString::number(n) : t.trimmed();
    };
    saida.abre(QStringLiteral("EntidadeOrcamentaria"));
    saida.valor(QStringLiteral("gen:Orgao"), numero(orgao));
    saida.valor(QStringLiteral("gen:UO"), numero(uo));
    saida.valor(QStringLiteral("gen:UE"), numero(ue));
    saida.fecha();
}

void escreveCodigoAplicacao(SaidaItens& saida, const QString& codigo, const QString& prefixo,
                            VerificacaoLinha& v) {
    const QString c = codigo.trimmed();
    // A code staged as null leaves the element out altogether instead of writing it empty.
    if (c.isEmpty()) return;
    QString ajustado = c;
    try {
        AJUSTA_CODIGO_APLICACAO(c, ajustado);
    } catch (const std::exception&) {
        // One bad code is one error line; the code is written as staged.
        ajustado = c;
        v.erro(prefixo + QStringLiteral("CÓDIGO DE APLICAÇÃO INVÁLIDO: ") + c);
    }
    saida.valor(QStringLiteral("CodigoAplicacao"), ajustado);
}

} // namespace voxa::monthly::contascorrentes
