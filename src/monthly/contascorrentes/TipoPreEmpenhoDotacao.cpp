// Types 26 and 27, PreEmpenho and DotacaoUtilizada: the balances of the
// pre-commitment and appropriation-used accounts by budget entity, function,
// sub-function, programme, action, expenditure category, source of funds and
// code of application; the pre-commitment adds its process number and issue
// date. Type 26 looks its rows up in the earlier months without the organ;
// type 27 asks the cancel question before every row and warns, in January,
// of an opening without its code of application.
#include "monthly/DmMensais.h"
#include "monthly/Interno.h"
#include "monthly/contascorrentes/Orcamento.h"
#include "monthly/contascorrentes/TextosCC.h"
#include "monthly/contascorrentes/Tipos.h"

namespace voxa::monthly::contascorrentes {

namespace preempenhodotacao {

// Diário key: BALCO, organ, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA,
// CDPROJATIV, CDCATEC, VINGRUPO, VINCODIGO, FONGRUPO (type 26 then PROCESSO,
// DATA_XML).
enum Chave {
    // Positions in the Diário key, which must match the order of chaveDiario in descricao. Type 27
    // keys stop at kFongrupo (12 columns), so kProcesso and kData are beyond their end and value()
    // gives an empty string for them; type 26 keys have 14.
    kBalco,
    kOrg,
    kUo,
    kUe,
    kFuncao,
    kSubfuncao,
    kPrograma,
    kProjativ,
    kCatec,
    kVingrupo,
    kVincodigo,
    kFongrupo,
    kProcesso,
    kData
};
// Staged: ORGAO, UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, CLASSIFICACAO,
// FONTERECURSOS, CODIGOAPLICACAO (type 26 then NUMPROCORGAO, DATAEMISSAO),
// CONTACONTABIL.
enum Estagio {
    // Positions in the staged row, matching colunasEstagio. The account has no name here because
    // its place depends on the type; conta() gives it. In type 27 it takes position 10, the number
    // eProcesso has in type 26, so eProcesso and eData may be used only after testing preEmpenho.
    eOrgao,
    eUo,
    eUe,
    eFuncao,
    eSubfuncao,
    ePrograma,
    eAcao,
    eClassificacao,
    eFonte,
    eCodigo,
    eProcesso,
    eData
};

// Selects between the two types throughout this namespace. The lambdas of descricao keep a
// reference to the instance they were given, so it has to outlive the description; kPre and
// kUtilizada do, being namespace constants.
struct Dotacao {
    bool preEmpenho; // type 26
    const char* prefixoLinha;
};

const Dotacao kPre{true, "(26)PREEMPENHO - ERRO: "};
const Dotacao kUtilizada{false, "(27)DOTAÇÃOUTILIZADA - ERRO: "};

// Position of the account, which is the last staged column: eData + 1 = 12 for type 26, eCodigo +
// 1 = 10 for type 27. The row therefore has conta(t) + 1 values, 13 or 11.
int conta(const Dotacao& t) {
    return t.preEmpenho ? eData + 1 : eCodigo + 1;
}

// FONTERECURSOS: the number with at least two digits (1 -> "01").
QString fonte(const QString& fongrupo, const QString& prefixo, VerificacaoLinha& v) {
    // An empty result ends the work here, so that a missing source isn't also reported below as
    // not being a number.
    if (const QString f = valorObrigatorio(fongrupo, prefixo, "FONGRUPO", v); f.isEmpty()) return f;
    bool ok = false;
    const qlonglong n = fongrupo.trimmed().toLongLong(&ok);
    // Two is a minimum width, not a limit: "1" gives "01", "0" gives "00" and "123" stays "123".
    // Leading zeros beyond that are lost through the number, so "001" gives "01". A negative
    // number parses but falls through to the error.
    if (ok && n >= 0) return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    v.erro(prefixo + QStringLiteral("CAMPO \"FONGRUPO\" DO ZAZUVA ZOZUR NÃO É UM NÚMERO: ") +
           fongrupo.trimmed());
    return QString();
}

// CLASSIFICACAO: the category without its dots, checked in the court's
// table (type 27: only analytic categories; an empty one is its own line).
QString classificacao(const Dotacao& t, const QStringList& chave, VerificacaoLinha& v) {
    const QString prefixo = QString::fromUtf8(t.prefixoLinha);
    const QString catec = chave.value(kCatec);
    // Works on a copy, because the type 27 message below still shows the category with its dots.
    // For example "3.3.90" gives "3390".
    const QString codigo = QString(catec).remove(QLatin1Char('.'));
    // Returns before the table is read, so an empty category gets this one line and not the
    // invalid-category line as well. Type 26 has no such exit and looks up even an empty code.
    if (!t.preEmpenho && codigo.trimmed().isEmpty()) {
        v.erro(prefixo + QStringLiteral("MÓDULO CONTAS->CATEGORIA NÃO PODE SER VAZIO"));
        return QString();
    }
    bool valida = false;
    try {
        // The second argument is true for type 27 and false for type 26; it carries the
        // analytic-only rule.
        valida = v.dm.DEVOLVE_CATEC(codigo, !t.preEmpenho);
    } catch (const std::exception& e) {
        // A read the run's cancel stopped is the run's cancel, not the row's.
        if (dynamic_cast<const db::FbError*>(&e) && v.dm.CANCELA()) throw;
        // The court's table could not be read: the row is reported, not lost.
        v.erro(prefixo + mensagemDe(e));
        // The code is returned unverified, so the staged row keeps its classification beside the
        // error just reported.
        return codigo;
    }
    // An invalid category is reported but not blanked; the code is still returned and staged. The
    // message identifies the row by its process number in type 26 and by the dotted category in
    // type 27.
    if (!valida) {
        v.erro(prefixo +
               (t.preEmpenho ? QStringLiteral("MÓDULO CONTAS-EMPENHO->(") + chave.value(kProcesso)
                             : QStringLiteral("MÓDULO CONTAS->(") + catec) +
               QStringLiteral(") CATEGORIA->") + codigo +
               QStringLiteral(" INVÁLIDA PARA AUDESP OU NECESSÁRIO O DESDOBRO!)"));
    }
    // Type 26 stages the code even when empty.
    return t.preEmpenho && codigo.isNull() ? QStringLiteral("") : codigo;
}

// Builds the code from group and subdivision, both trimmed. One of them alone is enough to go past
// the empty test, and the table checks then judge the pair; only when both are empty does it
// return early with an empty code.
QString codigoAplicacao(const QStringList& chave, const QString& prefixo, VerificacaoLinha& v) {
    const QString grupo = chave.value(kVingrupo).trimmed();
    const QString desdobro = chave.value(kVincodigo).trimmed();
    if ((grupo + desdobro).isEmpty()) {
        v.erro(prefixo +
               QStringLiteral("CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO"));
        return QString();
    }
    // Both checks run whatever the first one answers, so a row with a bad group still has its
    // subdivision checked. marcaErro takes no text, unlike erro: it only marks the row.
    if (!v.dm.VERIFICA_CODIGO_APLICACAO(grupo, prefixo)) v.marcaErro();
    if (!v.dm.VERIFICA_DESDOBRO_CODIGO_APLICACAO(grupo, desdobro, prefixo)) v.marcaErro();
    // Group "001" gives the fixed code "11000" and its subdivision is dropped, though it was
    // checked above. Other groups are joined as they are: "110" and "0000" give "1100000".
    return grupo == QLatin1String("001") ? QStringLiteral("11000") : grupo + desdobro;
}

// Turns one Diário key into one staged row. No step returns early on a bad field, so a single pass
// can report several problems of the same row; the order of the calls is also the order in which
// their errors are raised.
QStringList preparaLinha(const Dotacao& t, const QStringList& chave, VerificacaoLinha& v) {
    const QString prefixo = QString::fromUtf8(t.prefixoLinha);
    // Sized in advance because the values below are assigned by index: 13 places for type 26, 11
    // for type 27. A new staged column needs its place in Estagio, in conta() and in
    // colunasEstagio together.
    QStringList s(conta(t) + 1);
    const EntidadeOrc e = resolveEntidade(v.cc.entidadeTexto, chave.value(kOrg), chave.value(kUo),
                                          chave.value(kUe), prefixo, v);
    s[eOrgao] = e.orgao;
    s[eUo] = e.uo;
    s[eUe] = e.ue;
    s[eFuncao] = valorObrigatorio(chave.value(kFuncao), prefixo, "FUNCAO", v);
    s[eSubfuncao] = valorObrigatorio(chave.value(kSubfuncao), prefixo, "SUBFUNCAO", v);
    s[ePrograma] = valorObrigatorio(chave.value(kPrograma), prefixo, "PROGRAMA", v);
    s[eAcao] = valorObrigatorio(chave.value(kProjativ), prefixo, "PROJATIV", v);
    s[eClassificacao] = classificacao(t, chave, v);
    s[eFonte] = fonte(chave.value(kFongrupo), prefixo, v);
    s[eCodigo] = codigoAplicacao(chave, prefixo, v);
    // This test also protects the layout: in an 11-value type 27 row, eProcesso would be the
    // account's place and eData would lie past the end.
    if (t.preEmpenho) {
        s[eProcesso] = valorObrigatorio(chave.value(kProcesso), prefixo, "PROCESSO", v);
        s[eData] = valorObrigatorio(chave.value(kData), prefixo, "DATA_XML", v);
    }
    // Stored as read, without trimming; escreveItem trims it when writing.
    s[conta(t)] = chave.value(kBalco);
    // The code is empty here only when codigoAplicacao found both parts empty and reported the row
    // already, so in January this text comes in addition to that error. It goes straight to the
    // memo and doesn't itself mark the row.
    if (!t.preEmpenho && s[eCodigo].trimmed().isEmpty() && v.cc.ctx.mes == 1)
        // A warning: the opening entry is to be made again.
        v.dm.adicionaLinhaMemo(
            QStringLiteral("DOTACAOUTILIZADA(27): CÓDIGO DE APLICAÇÃO NÃO PODE SER VAZIO!!!\r"
                           "EFETUE NOVAMENTE O LANÇAMENTO DE ABERTURA!!!"));
    return s;
}

// Describes a staged row for the balance messages. The first value has no label because the texts
// given to defineMensagensSaldo end with one: "UO: " for type 26, "ORGAO: " for type 27. The type
// 26 text therefore starts at the UO and leaves the organ out.
QString textoChave(const Dotacao& t, const QString& entidade, const QStringList& s) {
    const QString conta_ = QStringLiteral(", CONTA CONTABIL: ") + s.value(conta(t)) +
                           QStringLiteral(", ENTIDADE VOXA: ") + entidade;
    if (t.preEmpenho)
        return s.value(eUo) + QStringLiteral(", UE: ") + s.value(eUe) + QStringLiteral(", FUNÇÃO: ") +
               s.value(eFuncao) + QStringLiteral(", SUBFUNÇÃO: ") + s.value(eSubfuncao) +
               QStringLiteral(", PROGRAMA: ") + s.value(ePrograma) + QStringLiteral(", AÇÃO: ") +
               s.value(eAcao) + QStringLiteral(", CLASSIFICAÇÃO: ") + s.value(eClassificacao) +
               QStringLiteral(", FONTE: ") + s.value(eFonte) + QStringLiteral(", CÓDIGO APLICAÇÃO: ") +
               s.value(eCodigo) + QStringLiteral(", PROCESSO: ") + s.value(eProcesso) +
               QStringLiteral(", DATA DE EMISSÃO: ") + s.value(eData) + conta_;
    return s.value(eOrgao) + QStringLiteral(", UO: ") + s.value(eUo) + QStringLiteral(", UE: ") +
           s.value(eUe) + QStringLiteral(", FUNÇÃO: ") + s.value(eFuncao) + QStringLiteral(", SUBFUNÇÃO: ") +
           s.value(eSubfuncao) + QStringLiteral(", PROGRAMA: ") + s.value(ePrograma) +
           QStringLiteral(", AÇÃO: ") + s.value(eAcao) + QStringLiteral(", CLASSIFICAÇÃO: ") +
           s.value(eClassificacao) + QStringLiteral(", FONTE DE RECURSO: ") + s.value(eFonte) +
           QStringLiteral(", CODIGO APLICAÇÃO: ") + s.value(eCodigo) + conta_;
}

// Uses the Diário key rather than the staged row, so the values appear as they were read apart
// from trimming: a category keeps its dots, a source "1" isn't padded to "01", and group and
// subdivision show as "110.0000" even where one joined code is staged.
QString linhaDetalhe(const Dotacao& t, const QString& entidade, const QStringList& k, const QString& saldo) {
    const auto c = [&k](int i) { return k.value(i).trimmed(); };
    QString l =
        QStringLiteral("CONTA CORRENTE: UG: ") + entidade + QStringLiteral("; CONTA CONTÁBIL: ") + c(kBalco);
    if (t.preEmpenho) l += QStringLiteral("; PROCESSO: ") + c(kProcesso);
    l += QStringLiteral("; ORGÃO: ") + c(kOrg) + QStringLiteral("; UO: ") + c(kUo) +
         QStringLiteral("; UE: ") + c(kUe) + QStringLiteral("; FUNÇÃO: ") + c(kFuncao) +
         QStringLiteral("; SUBFUNÇÃO: ") + c(kSubfuncao) + QStringLiteral("; PROGRAMA: ") + c(kPrograma) +
         QStringLiteral("; PROJATIV: ") + c(kProjativ) + QStringLiteral("; CATEC: ") + c(kCatec) +
         QStringLiteral("; FONTE: ") + c(kFongrupo) + QStringLiteral("; VINCULO: ") + c(kVingrupo) +
         QLatin1Char('.') + c(kVincodigo);
    if (t.preEmpenho) l += QStringLiteral("; DATA: ") + c(kData);
    return l + QStringLiteral(" == SALDO: ") + saldo;
}

// Writes one staged row in a fixed sequence of elements. The category's element name depends on
// the type, and the process and date are written for type 26 only. The check object goes along
// because writing the application code can still report against the row.
void escreveItem(const Dotacao& t, SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha& v) {
    const QStringList& r = l.valores;
    escreveEntidadeOrcamentaria(s, r.value(eOrgao), r.value(eUo), r.value(eUe));
    s.valor(QStringLiteral("Funcao"), r.value(eFuncao));
    s.valor(QStringLiteral("SubFuncao"), r.value(eSubfuncao));
    s.valor(QStringLiteral("Programa"), r.value(ePrograma));
    s.valor(QStringLiteral("Acao"), r.value(eAcao));
    s.valor(t.preEmpenho ? QStringLiteral("ClassificacaoEconomicaDespesa")
                         : QStringLiteral("ClassificacaoDespesa"),
            r.value(eClassificacao));
    s.valor(QStringLiteral("FonteRecursos"), r.value(eFonte));
    escreveCodigoAplicacao(s, r.value(eCodigo), QString::fromUtf8(t.prefixoLinha), v);
    if (t.preEmpenho) {
        s.valor(QStringLiteral("NumeroProcessoNoOrgao"), r.value(eProcesso));
        s.valor(QStringLiteral("DataEmissao"), r.value(eData));
    }
    s.valor(QStringLiteral("ContaContabil"), r.value(conta(t)).trimmed());
}

DescricaoTipo descricao(const Dotacao& t) {
    DescricaoTipo d;
    // What both types share is set here; the numbers, titles and balance messages are left for
    // tipoPreEmpenho and tipoDotacaoUtilizada to add. A description returned from here is not
    // complete by itself.
    d.juncoes = juncoesEntidadeOrcamentaria();
    d.chaveDiario = {"BALCO",      kOrgao,       kUO,       kUE,        "CDFUNCAO",  "CDSUBFUNCAO",
                     "CDPROGRAMA", "CDPROJATIV", "CDCATEC", "VINGRUPO", "VINCODIGO", "FONGRUPO"};
    d.colunasEstagio = {"ORGAO",
                        "UO",
                        "UE",
                        "FUNCAO",
                        "SUBFUNCAO",
                        "PROGRAMA",
                        "ACAO",
                        "CLASSIFICACAO",
                        "FONTERECURSOS",
                        "CODIGOAPLICACAO"};
    if (t.preEmpenho) {
        // Appended at the end so that the first twelve key columns keep the same positions in both
        // types.
        d.chaveDiario.insert(d.chaveDiario.end(), {"PROCESSO", "DATA_XML"});
        d.colunasEstagio.insert(d.colunasEstagio.end(), {"NUMPROCORGAO", "DATAEMISSAO"});
    }
    // Has to come after the type 26 columns, since conta(t) expects the account last: position 12
    // after the two extra columns, 10 without them.
    d.colunasEstagio.push_back("CONTACONTABIL");
    d.colunaConta = conta(t);

    // The first text is not unique: ug and orgao both say "UG", vingrupo and vincodigo both say
    // "VINGRUPO". The third member, where present, tells such entries apart.
    const ColunaObrigatoria balco{"BALCO", "Código do Plano de Contas"}, ug{"UG", "Unidade Gestora"},
        funcao{"CDFUNCAO", "Função"}, subfuncao{"CDSUBFUNCAO", "SubFunção"},
        programa{"CDPROGRAMA", "Programa"}, projativ{"CDPROJATIV", "Programa"},
        catec{"CDCATEC", "Categoria Econômica"}, orgao{"UG", "Orgão", kOrgao},
        uo{"UO", "Unidade Orçamentária", kUO}, ue{"UE", "Unidade Executora", kUE},
        data{"DATA_XML", "Data de Emissão"}, processo{"PROCESSO", "Processo"},
        fongrupo{"FONGRUPO", "Fonte de Recurso"}, vingrupo{"VINGRUPO", "Grupo do Código de Aplicação"},
        // The label names the group's column, as users know it.
        vincodigo{"VINGRUPO", "Desdobro do Código de Aplicação", "D.VINCODIGO"};
    // obrigatorias and ordemMensagens hold the same columns in different orders, 15 for type 26
    // and 13 for type 27. They are assembled in stages so that the type 26 pair lands in the
    // middle of each list; a new column has to be added to both.
    d.obrigatorias = {balco, ug, funcao, subfuncao, programa, projativ, catec, orgao, uo, ue};
    d.ordemMensagens = {fongrupo, vingrupo,  vincodigo, orgao,    uo,   ue,
                        funcao,   subfuncao, programa,  projativ, catec};
    if (t.preEmpenho) {
        d.obrigatorias.insert(d.obrigatorias.end(), {data, processo});
        d.ordemMensagens.insert(d.ordemMensagens.end(), {data, processo});
    }
    d.obrigatorias.insert(d.obrigatorias.end(), {fongrupo, vingrupo, vincodigo});
    d.ordemMensagens.insert(d.ordemMensagens.end(), {balco, ug});
    d.brancoNaTagObrigatorias = false;

    // Captures t by reference, as do the three lambdas that follow. They run long after descricao
    // has returned, so passing a temporary or local Dotacao would leave them with a dangling
    // reference.
    d.preparaLinha = [&t](const QStringList& chave, VerificacaoLinha& v) {
        return preparaLinha(t, chave, v);
    };
    d.textoChave = [&t](const QString& e, const QStringList& s) { return textoChave(t, e, s); };
    d.linhaDetalhe = [&t](const QString& e, const QStringList& k, const QString& saldo) {
        return linhaDetalhe(t, e, k, saldo);
    };
    d.escreveItem = [&t](SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha& v) {
        escreveItem(t, s, l, v);
    };
    d.conselhoInversao = semConselho;
    return d;
}

} // namespace preempenhodotacao

const DescricaoTipo& tipoPreEmpenho() {
    static const DescricaoTipo t = [] {
        // Starts from the shared description and completes it before it becomes the constant
        // static, so callers never see it half filled.
        DescricaoTipo d = preempenhodotacao::descricao(preempenhodotacao::kPre);
        d.numero = 26;
        d.tagErro = "(26)PREEMPENHO";
        d.legenda = "(26)PreEmpenho";
        d.prefixoLinha = "(26)PREEMPENHO - ERRO: ";
        d.prefixoSaldo = "PREEMPENHO(26): ";
        d.mensagemGravacao = "PREEMPENHO(26): ERRO AO GRAVAR A TABELA DE PRÉ-EMPENHO (ADP_CCR_PREEMPENHO)!";
        defineMensagensSaldo(
            d, "PREEMPENHO(26): PREEMPENHO >= UO: ", "PREEMPENHO(26): ", "PARA O PREEMPENHO >= UO: ");
        // The earlier months are searched without the organ: the entity is
        // part of the search already.
        d.chaveAnterior = [](const QStringList& s) { return s.mid(preempenhodotacao::eUo); };
        return d;
    }();
    return t;
}

const DescricaoTipo& tipoDotacaoUtilizada() {
    static const DescricaoTipo t = [] {
        DescricaoTipo d = preempenhodotacao::descricao(preempenhodotacao::kUtilizada);
        d.numero = 27;
        d.tagErro = "(27)DOTACAOUTILIZADA";
        d.legenda = "(27)DotacaoUtilizada";
        d.prefixoLinha = "(27)DOTAÇÃOUTILIZADA - ERRO: ";
        d.prefixoSaldo = "DOTACAOUTILIZADA(27): ";
        d.mensagemGravacao =
            "DOTACAOUTILIZADA(27): ERRO AO GRAVAR A TABELA DE DOTAÇÃO UTILIZADA (ADP_CCR_DOTACAOUTILIZADA)!";
        defineMensagensSaldo(d, "DOTACAOUTILIZADA(27): DOTAÇÃO >= ORGAO: ", "DOTACAOUTILIZADA(27): ",
                             "PARA A DOTAÇÃO >= ORGAO: ");
        // Set for this type only; type 26 keeps the default of DescricaoTipo.
        d.perguntaPorLinha = true;
        return d;
    }();
    return t;
}

} // namespace voxa::monthly::contascorrentes
