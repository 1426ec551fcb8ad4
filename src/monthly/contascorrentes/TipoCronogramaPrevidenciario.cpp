// Type 34, CronogramaTransferenciasPrevidenciarias: the schedule of
// social-security transfers of the accounts marked (34) by granting and
// receiving body, source of funds, código de aplicação (only with the
// VINC_AUDESP option), contribution code, competence and reference month.
// The competence ("00" the exercise's own documents, "01" another year's)
// is part of the key, so the entries of one key sum to one row whatever
// their document years.
#include "monthly/contascorrentes/Orcamento.h"
#include "monthly/contascorrentes/Tipos.h"
#include "monthly/contascorrentes/Transferencias.h"

namespace voxa::monthly::contascorrentes {

namespace cronogramaprevidenciario {

// Two blanks before the dash, as users know the prefix.
const QString kPrefixo = QStringLiteral("(34)CRONOGRAMATRANSFPREV  - ERRO: ");

// The competence of an entry: another document year than the exercise's
// (the settings row's MEXER, joined once; a NULL year is the exercise's).
constexpr const char* kCompetencia = "CASE WHEN D.ANO_DOC <> EX.MEXER THEN '01' ELSE '00' END";
constexpr const char* kContribuicao = "COALESCE(D.CODCONTRIBUICAO, '04')";

// Diário key: BALCO, [VINGRUPO, VINCODIGO ("000" when NULL),] FONGRUPO,
// ORGAOCONCESSOR, ORGAORECEBEDOR, MES, CODCONTRIBUICAO, competence.
// Staged: CONTACONTABIL, ORGAOCONCESSOR, ORGAORECEBEDOR, FONTERECURSOS,
// CODIGOAPLICACAO, CODIGOCONTRIBUICAO, EXERCICIOCOMPETENCIA, MESCROTRANPREV.
QStringList preparaLinha(bool vinculo, const QStringList& chave, VerificacaoLinha& v) {
    const int b = vinculo ? 3 : 1; // FONGRUPO
    QStringList r{chave.value(0)};
    r << inteiroObrigatorio(chave.value(b + 1), "ORGAOCONCESSOR", kPrefixo, v);
    r << inteiroObrigatorio(chave.value(b + 2), "ORGAORECEBEDOR", kPrefixo, v);
    r << fonteObrigatoria(chave.value(b), kPrefixo, v);
    r << (vinculo ? codigoAplicacaoEstagio(chave.value(1), chave.value(2), kPrefixo, v) : QString());
    const QString contribuicao = chave.value(b + 4);
    if (contribuicao.trimmed().isEmpty()) {
        v.erro(linhaCampoVazio(kPrefixo, "CODCONTRIBUICAO"));
        r << QString();
    } else {
        r << contribuicao;
    }
    r << chave.value(b + 5);
    r << inteiroObrigatorio(chave.value(b + 3), "MES", kPrefixo, v);
    return r;
}

QString textoChave(bool vinculo, const QString& entidade, const QStringList& v) {
    QString s = v.value(1) + QStringLiteral(", ORGÃO RECEBEDOR: ") + v.value(2) + QStringLiteral(", ");
    if (vinculo)
        s += QStringLiteral("CÓDIGO DE APLICAÇÃO: ") + v.value(4) + QStringLiteral(", FONTE DE RECURSO: ");
    else
        s += QStringLiteral("FONTE DE RECURSO: ");
    return s + v.value(3) + QStringLiteral(", MÊS REF.: ") + v.value(7) +
           QStringLiteral(", EXERCICIO COMPETENCIA : ") + v.value(6) + QStringLiteral(", CONTA CONTABIL: ") +
           v.value(0) + QStringLiteral(", ENTIDADE VOXA: ") + entidade;
}

void escreveItem(SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha& v) {
    s.valor(QStringLiteral("Entidade"), QString::number(l.entidadeAudesp));
    s.valor(QStringLiteral("OrgaoConcessor"), inteiroItem(l.valores.value(1), kPrefixo, "ORGAOCONCESSOR", v));
    s.valor(QStringLiteral("OrgaoRecebedor"), inteiroItem(l.valores.value(2), kPrefixo, "ORGAORECEBEDOR", v));
    s.valor(QStringLiteral("FonteRecursos"), l.valores.value(3));
    escreveCodigoAplicacao(s, l.valores.value(4), kPrefixo, v);
    s.valor(QStringLiteral("CodigoContribuicao"),
            inteiroItem(l.valores.value(5), kPrefixo, "CODIGOCONTRIBUICAO", v));
    s.valor(QStringLiteral("ExercicioCompetencia"), l.valores.value(6).trimmed());
    s.valor(QStringLiteral("Mes"), inteiroItem(l.valores.value(7), kPrefixo, "MESCROTRANPREV", v));
    s.valor(QStringLiteral("ContaContabil"), l.valores.value(0).trimmed());
}

// The key, the required columns and the texts of one variant.
void variante(DescricaoTipo& d, bool vinculo) {
    d.chaveDiario = {"BALCO"};
    if (vinculo)
        d.chaveDiario.insert(d.chaveDiario.end(),
                             {"COALESCE(D.VINGRUPO, '000')", "COALESCE(D.VINCODIGO, '000')"});
    d.chaveDiario.insert(d.chaveDiario.end(), {"FONGRUPO", "ORGAOCONCESSOR", "ORGAORECEBEDOR", "MES",
                                               kContribuicao, kCompetencia});
    d.obrigatorias = {{"BALCO", "Código do Plano de Contas"}, {"UG", "Unidade Gestora"},
                      {"FONGRUPO", "Fonte de Recurso"},       {"ANO_DOC", "Ano de Referência"},
                      {"MES", "Mês de Referência"},           {"ORGAORECEBEDOR", "Orgão Recebedor"},
                      {"ORGAOCONCESSOR", "Orgão Concessor"}};
    d.ordemMensagens = {{"ORGAOCONCESSOR", "Orgão Concessor"}, {"ORGAORECEBEDOR", "Orgão Recebedor"}};
    if (vinculo) {
        // Reported only for a row another column lists.
        d.obrigatorias.push_back({"VINGRUPO", "Grupo do Código de Aplicação", nullptr, false});
        d.obrigatorias.push_back({"VINCODIGO", "Desdobro do Código de Aplicação", nullptr, false});
        d.ordemMensagens.push_back({"VINGRUPO", "Grupo do Código de Aplicação"});
        d.ordemMensagens.push_back({"VINCODIGO", "Desdobro do Código de Aplicação"});
    }
    d.ordemMensagens.insert(d.ordemMensagens.end(), {{"FONGRUPO", "Fonte de Recurso"},
                                                     {"MES", "Mês de Referência"},
                                                     {"ANO_DOC", "Ano de Referência"},
                                                     {"BALCO", "Código do Plano de Contas"},
                                                     {"UG", "Unidade Gestora"}});
    d.preparaLinha = [vinculo](const QStringList& chave, VerificacaoLinha& v) {
        return preparaLinha(vinculo, chave, v);
    };
    d.textoChave = [vinculo](const QString& entidade, const QStringList& valores) {
        return textoChave(vinculo, entidade, valores);
    };
}

} // namespace cronogramaprevidenciario

const DescricaoTipo& tipoCronogramaTransferenciasPrevidenciarias() {
    static const DescricaoTipo t = [] {
        DescricaoTipo d;
        d.numero = 34;
        d.tagErro = "(34)CRONOGRAMATRANSFERENCIAPREVIDENCIARIA";
        d.brancoNaTagObrigatorias = false;
        d.legenda = "(34)CronogramaTransferenciasPrevidenciarias";
        d.prefixoLinha = "(34)CRONOGRAMATRANSFPREV  - ERRO: ";
        d.prefixoSaldo = "CRONOGRAMATRANSFERENCIASPREVIDENCIARIAS(34): ";
        d.mensagemGravacao =
            "CRONOGRAMATRANSFERENCIASPREVIDENCIARIAS(34): ERRO AO GRAVAR A TABELA DE CRONOGRAMA "
            "DE TRANSF. PREVID.(ADP_CCR_CROTRANPREV)!";
        d.colunasEstagio = {"CONTACONTABIL",        "ORGAOCONCESSOR",  "ORGAORECEBEDOR",
                            "FONTERECURSOS",        "CODIGOAPLICACAO", "CODIGOCONTRIBUICAO",
                            "EXERCICIOCOMPETENCIA", "MESCROTRANPREV"};
        d.colunaConta = 0;
        d.juncoes = QStringLiteral("CROSS JOIN (SELECT FIRST 1 C.MEXER FROM CADCLI C) EX");
        // No closing-detail check (linhaDetalhe unset).
        d.escreveItem = cronogramaprevidenciario::escreveItem;
        mensagensDeSaldo(d, QStringLiteral("CRONOGRAMA TRANSF. PREV. >= ORGÃO CONCESSOR: "),
                         QStringLiteral("PARA O "));
        cronogramaprevidenciario::variante(d, false);
        d.ajustaAoContexto = [](const ContextoCC& cc, DescricaoTipo& tipo) {
            if (cc.vinculo.vincAudesp) cronogramaprevidenciario::variante(tipo, true);
        };
        return d;
    }();
    return t;
}

} // namespace voxa::monthly::contascorrentes
