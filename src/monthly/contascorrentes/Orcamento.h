// What the budget conta-corrente types (7 to 12, 14 to 17, 19 to 21, 26
// to 29) share: the budget entity (organ, budget unit UO, executing unit
// UE) resolved through CODLO with the diário's own UO/UE first, the
// expenditure classification in the form CONVERSAO_DIARIO chooses, the
// source of funds and the código de aplicação as staged, and the items'
// EntidadeOrcamentaria and CodigoAplicacao.
//
//   d.juncoes = juncoesEntidadeOrcamentaria();
//   d.chaveDiario = {kOrgao, kUO, kUE, ..., "BALCO"};
//   const EntidadeOrc e = resolveEntidade(ug, chave[0], chave[1], chave[2], prefixo, v);
#pragma once

#include <QString>

namespace voxa::monthly::contascorrentes {

class SaidaItens;
class VerificacaoLinha;

// The joins that give the organ (TABORGAO by CODLO characters 1-2 and 3-4),
// the unit (TABUNIDADE by CODLO) and the entity's court code (TABEMPRESA).
QString juncoesEntidadeOrcamentaria();

// The key expressions of the budget entity, as selected by the queries.
inline constexpr const char* kOrgao = "ORC_EMP.CODAUDESP";
inline constexpr const char* kUO = "COALESCE(D.UO, ORC_ORG.CODAUDESP)";
inline constexpr const char* kUE = "COALESCE(D.UE, ORC_UNI.CODAUDESP)";

// The expenditure classification as selected, dots removed: the whole
// CDCATEC with CONVERSAO_DIARIO, else its first six digits (opening,
// movement and closing-detail queries use the same form, so their keys
// match and every group is one staged classification).
const char* expressaoCatec(bool conversaoDiario);

// CLASSIFICACAO as staged: every "." removed; without CONVERSAO_DIARIO
// the first six digits followed by "00" ("3.3.90.30.01" and "33903001"
// both give "33903000"). Null for an empty code.
QString classificacaoDespesa(const QString& catec, bool conversaoDiario);

// FONTERECURSOS: FONGRUPO with "0" prepended until two characters; an
// empty one as the diário holds it (vazioComoNoDiario).
QString fonteRecursos(const QString& fongrupo);

// The budget entity of a row as staged (integer texts; a null QString for
// an empty value, which is reported).
struct EntidadeOrc {
    QString orgao, uo, ue;
};

// Reads the three codes as integers ("0012" -> "12"); an empty one is the
// line "<prefixo>CAMPO "COD. AUDESP" DA ENTIDADE <ug> NÃO INFORMADO ..." (and
// the budget and executing unit lines), marking the type failed. A code that
// is not a number is an error line naming it.
EntidadeOrc resolveEntidade(const QString& ug, const QString& orgao, const QString& uo, const QString& ue,
                            const QString& prefixo, VerificacaoLinha& v);
// The same where the unit lines carry their own prefix (a type whose unit
// messages are spelt differently from its entity message).
EntidadeOrc resolveEntidade(const QString& ug, const QString& orgao, const QString& uo, const QString& ue,
                            const QString& prefixo, const QString& prefixoUnidades, VerificacaoLinha& v);

// CODIGOAPLICACAO as staged from the group and desdobro: null (no check,
// no message) when both read "999999" or "000000" together (NULL group and
// desdobro read "000"); else both are checked (messages with `prefixo`,
// each refusal marks the type failed) and the code is "11000" for group
// "001", group + trimmed desdobro otherwise.
QString codigoAplicacaoEstagio(const QString& vingrupo, const QString& vincodigo, const QString& prefixo,
                               VerificacaoLinha& v);

// <EntidadeOrcamentaria> with gen:Orgao, gen:UO and gen:UE as integers.
void escreveEntidadeOrcamentaria(SaidaItens& saida, const QString& orgao, const QString& uo,
                                 const QString& ue);

// <CodigoAplicacao>, only for a non-blank staged code, adjusted for the
// court (264/265 codes); a code that cannot be adjusted is an error line
// with `prefixo` and is written as staged.
void escreveCodigoAplicacao(SaidaItens& saida, const QString& codigo, const QString& prefixo,
                            VerificacaoLinha& v);

} // namespace voxa::monthly::contascorrentes
