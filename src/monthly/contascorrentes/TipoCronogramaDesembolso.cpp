// Type 12, CronogramaDesembolsoMensal: the monthly disbursement schedule of
// the accounts marked (12) by expenditure group, source of funds, código de
// aplicação (only with VINC_CRODES_AUDESP) and the schedule's own month,
// which is staged apart from the month of the file. Diário rows of a UG
// without an entity row take no part (inner join).
#include "monthly/contascorrentes/Orcamento.h"
#include "monthly/contascorrentes/Tipos.h"

namespace voxa::monthly::contascorrentes {

namespace cronogramadesembolso {

const QString kPrefixo = QStringLiteral("(12)CRONOGRAMADESEMBOLSOMENSAL - ERRO: ");
const QString kSaldo = QStringLiteral("CRONOGRAMADESEMBOLSOMENSAL(12): ");

// Staged columns.
enum Estagio { eGrupo, eFonte, eCodigo, eMes, eConta };

// Keeps the wording for an empty column in one place, shared by inteiro and by the check of the
// source. The column name is read as Latin-1, so it should be plain ASCII.
void vazio(const char* campo, VerificacaoLinha& v) {
    v.erro(kPrefixo + QStringLiteral("CAMPO \"") + QString::fromLatin1(campo) +
           QStringLiteral("\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!"));
}

// An integer column as staged; empty: the column's line; not a number: an
// error line naming the value. Null in both cases.
QString inteiro(const QString& valor, const char* campo, VerificacaoLinha& v) {
    const QString t = valor.trimmed();
    if (t.isEmpty()) {
        vazio(campo, v);
        return QString();
    }
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    // Also taken for numbers beyond 64 bits, because toLongLong reports an overflow as a failed
    // conversion.
    if (!ok) {
        v.erro(kPrefixo + QStringLiteral("CAMPO \"") + QString::fromLatin1(campo) +
               QStringLiteral("\" DO ZAZUVA ZOZUR NÃO É NUMÉRICO: ") + t);
        return QString();
    }
    // Writing the parsed number back normalises it: a month "03" is staged as "3", so the two
    // spellings give the same staged value.
    return QString::number(n);
}

// Diário key: BALCO, [VINGRUPO, VINCODIGO], FONGRUPO, GRUPO_DES, MES.
QStringList preparaLinha(const QStringList& chave, VerificacaoLinha& v) {
    // Must be the same setting with which ajusta built the key. The key is read with operator[]
    // here, so a key made without the application code but read as if it had one would be indexed
    // past its end.
    const bool vinculo = v.cc.vinculo.vincCrodes;
    // Position of FONGRUPO. With the application code the key has six values and source, group and
    // month are at 3, 4 and 5; without it there are four, and they are at 1, 2 and 3.
    const qsizetype f = vinculo ? 3 : 1;
    QStringList r;
    // The values are appended in the order of enum Estagio, which also fixes the order of the
    // checks: group, source, application code, month.
    r << inteiro(chave[f + 1], "GRUPO_DES", v);
    QString fonte = fonteRecursos(chave[f]);
    // Tests the result of fonteRecursos, not the raw value, so whatever that function turns into
    // an empty string is reported as an empty FONGRUPO.
    if (fonte.isEmpty()) vazio("FONGRUPO", v);
    r << fonte;
    // Without the application code a null string holds its place; leaving it out would move month
    // and account down one index and break every reader of the staged row.
    r << (vinculo ? codigoAplicacaoEstagio(chave[1], chave[2], kPrefixo, v) : QString());
    r << inteiro(chave[f + 2], "MES", v);
    r << chave[0];
    return r;
}

// The balance messages name the staged values in three different ways, so
// the key text carries them (and the entity) apart, joined by kSeparador.
const QChar kSeparador(0x1F);

// The entity is appended to a copy of the staged row and ends up at index 5, right after eConta.
// The result is for partes to take apart, not for display, and a value containing the separator
// would shift the parts after it.
QString textoChave(const QString& entidade, const QStringList& l) {
    return (QStringList(l) << entidade).join(kSeparador);
}

// split keeps empty parts by default, and this code depends on it: with no application code the
// part at eCodigo is empty, yet the month is still found at index 3.
QStringList partes(const QString& chave) {
    return chave.split(kSeparador);
}

// Common middle of the inverted-nature and not-found messages. It ends in a space because both
// callers continue with "COM SALDO". Example without the code: "CRONOGRAMA >=123 GRUPO DESPESA: 3,
// FONTE DE RECURSO: 01, MÊS DE REF.: 2 ".
QString cronograma(const QStringList& p, bool vinculo) {
    QString s = QStringLiteral("CRONOGRAMA >=") + p[eConta] + QStringLiteral(" GRUPO DESPESA: ") + p[eGrupo] +
                QStringLiteral(", FONTE DE RECURSO: ") + p[eFonte] + QStringLiteral(", ");
    if (vinculo) s += QStringLiteral("CÓD. APLICAÇÃO: ") + p[eCodigo] + QStringLiteral(", ");
    return s + QStringLiteral("MÊS DE REF.: ") + p[eMes] + QLatin1Char(' ');
}

// Reads with operator[], relying on the five values that preparaLinha appends in every case,
// errors included.
void escreveItem(SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha& v) {
    s.valor(QStringLiteral("Entidade"), QString::number(l.entidadeAudesp));
    s.valor(QStringLiteral("GrupoDespesa"), l.valores[eGrupo]);
    s.valor(QStringLiteral("FonteRecursos"), l.valores[eFonte]);
    escreveCodigoAplicacao(s, l.valores[eCodigo], kPrefixo, v);
    s.valor(QStringLiteral("Mes"), l.valores[eMes]);
    s.valor(QStringLiteral("ContaContabil"), l.valores[eConta]);
}

// Sets whatever depends on the application code setting: the key, both column lists and three text
// functions. It can run more than once on the same description, because each list is assigned
// afresh before anything is appended; appending to the old lists would double their columns.
void ajusta(const ContextoCC& cc, DescricaoTipo& d) {
    const bool vinculo = cc.vinculo.vincCrodes;
    d.chaveDiario = {"BALCO"};
    if (vinculo) {
        // The key takes '000' for a null group or desdobro, so rows with null and rows with '000'
        // share the same key value.
        d.chaveDiario.push_back("COALESCE(D.VINGRUPO, '000')");
        d.chaveDiario.push_back("COALESCE(D.VINCODIGO, '000')");
    }
    for (const char* c : {"FONGRUPO", "GRUPO_DES", "MES"})
        d.chaveDiario.push_back(c);
    d.obrigatorias = {{"BALCO", "Código do Plano de Contas"},
                      {"UG", "Unidade Gestora"},
                      {"GRUPO_DES", "Grupo da Despesa"},
                      {"FONGRUPO", "Fonte de Recurso"},
                      {"MES", "Mês de Referência"}};
    // Built in steps so that the two optional columns fall between the source and the expenditure
    // group.
    d.ordemMensagens = {{"FONGRUPO", "Fonte de Recurso"}};
    if (vinculo) {
        d.obrigatorias.push_back({"VINGRUPO", "Grupo do Código de Aplicação", nullptr, false});
        d.obrigatorias.push_back({"VINCODIGO", "Desdobro do Código de Aplicação", nullptr, false});
        d.ordemMensagens.push_back({"VINGRUPO", "Grupo do Código de Aplicação"});
        d.ordemMensagens.push_back({"VINCODIGO", "Desdobro do Código de Aplicação"});
    }
    d.ordemMensagens.push_back({"GRUPO_DES", "Grupo da Despesa"});
    d.ordemMensagens.push_back({"MES", "Mês de Referência"});
    d.ordemMensagens.push_back({"CDCATEC", "Código do Plano de Contas", "D.BALCO"});
    d.ordemMensagens.push_back({"UG", "Unidade Gestora"});
    // Same offset as in preparaLinha; both follow the key assembled above and must change with it.
    const qsizetype f = vinculo ? 3 : 1;
    // Captures copies, since the function is called after ajusta has returned and its locals are
    // gone.
    d.linhaDetalhe = [vinculo, f](const QString& e, const QStringList& c, const QString& saldo) {
        QString s = QStringLiteral("CONTA CORRENTE: UG: ") + e + QStringLiteral("; CONTA CONTÁBIL: ") +
                    c[0].trimmed() + QStringLiteral("; FONTE: ") + c[f].trimmed();
        if (vinculo) s += QStringLiteral("; VINCULO: ") + c[1].trimmed() + QLatin1Char('.') + c[2].trimmed();
        return s + QStringLiteral("; GRUPO DES.: ") + c[f + 1].trimmed() + QStringLiteral("; MÊS: ") +
               c[f + 2].trimmed() + QStringLiteral(" == SALDO: ") + saldo;
    };
    d.mensagemInvertida = [vinculo](const QString& chave, const QString& saldo) {
        return kSaldo + cronograma(partes(chave), vinculo) + QStringLiteral("COM SALDO FINAL DE ") + saldo +
               QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    // Does not use cronograma, because this message puts the account after the month, adds the
    // entity and labels the code differently.
    d.mensagemDiferente = [vinculo](const QString& anterior, const QString& atual, const QString& chave) {
        const QStringList p = partes(chave);
        QString s = kSaldo + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
                    QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + atual +
                    QStringLiteral(") PARA O CRONOGRAMA >= GRUPO DESPESA: ") + p[eGrupo] +
                    QStringLiteral(", FONTE DE RECURSO: ") + p[eFonte] + QStringLiteral(", ");
        if (vinculo) s += QStringLiteral("CODIGO DE APLICAÇÃO: ") + p[eCodigo] + QStringLiteral(", ");
        // The entity is the part after the account, index 5; value() gives an empty string should
        // that part be absent.
        return s + QStringLiteral("MÊS DE REF.: ") + p[eMes] + QStringLiteral(", CONTA CONTABIL: ") +
               p[eConta] + QStringLiteral(", ENTIDADE VOXA: ") + p.value(eConta + 1) + QLatin1Char('!');
    };
}

} // namespace cronogramadesembolso

const DescricaoTipo& tipoCronogramaDesembolsoMensal() {
    static const DescricaoTipo t = [] {
        DescricaoTipo d;
        d.numero = 12;
        d.tagErro = "(12)CRONOGAMADESEMBOLSOMENSAL";
        d.brancoNaTagObrigatorias = false;
        d.legenda = "(12)CronogramaDesembolsoMensal";
        d.prefixoLinha = "(12)CRONOGRAMADESEMBOLSOMENSAL - ERRO: ";
        d.prefixoSaldo = "CRONOGRAMADESEMBOLSOMENSAL(12): ";
        d.mensagemGravacao =
            "CRONOGRAMADESEMBOLSOMENSAL(12): ERRO AO GRAVAR A TABELA DE CRONOGRAMA DE DESEMBOLSO "
            "MENSAL (ADP_CCR_CRODES)!";
        d.juncoes = QStringLiteral("INNER JOIN TABEMPRESA CRO_EMP ON CRO_EMP.EMPRESA = D.UG");
        d.colunasEstagio = {"GRUPODESPESA", "FONTERECURSOS", "CODIGOAPLICACAO", "MESCRODES", "CONTACONTABIL"};
        d.colunaConta = cronogramadesembolso::eConta;
        d.preparaLinha = cronogramadesembolso::preparaLinha;
        d.textoChave = cronogramadesembolso::textoChave;
        d.escreveItem = cronogramadesembolso::escreveItem;
        // Passes false whatever the context is, so this text needs no adjustment and can be set
        // once here instead of in ajusta.
        d.mensagemNaoEncontrado = [](const QString& chave, const QString& saldo) {
            // The same text with and without the código de aplicação.
            return cronogramadesembolso::kSaldo +
                   cronogramadesembolso::cronograma(cronogramadesembolso::partes(chave), false) +
                   QStringLiteral("COM SALDO DE ") + saldo +
                   QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
        };
        // The same advice in every month, without "SOLUÇÃO: ".
        d.conselhoInversao = [](bool) {
            return QStringLiteral(
                "ENTRE NO MÓDULO ZAZUVA ZOZUR, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO "
                "E AJUSTE DE SALDOS <CRONOGRAMA DE DESEMBOLSO>\" E EFETUE OS DEVIDOS ACERTOS");
        };
        // Lets the caller fit a description to the context it runs in. The shared one is returned
        // as const, so the adjustment has to be made on a copy.
        d.ajustaAoContexto = cronogramadesembolso::ajusta;
        // A first pass with a default context, so that the shared description already has its key,
        // column lists and text functions before a real context is applied.
        cronogramadesembolso::ajusta(ContextoCC{.ctx = ContextoExecucao{}}, d);
        return d;
    }();
    return t;
}

} // namespace voxa::monthly::contascorrentes
