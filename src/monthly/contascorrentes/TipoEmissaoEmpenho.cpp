// Type 9, EmissaoEmpenho: the issue of commitments, by the accounts marked
// (9). Each item is one commitment of one account with its budget entity
// and classifications, creditor, expenditure regime and either the bidding
// it comes from or its reason for having none. A row's opening balance is
// looked up with or without the bidding number by its bidding class; the
// earlier months are matched through one composite text (CONTA); after the
// month is staged the committed expenditure is cross-checked.
#include "monthly/DmMensais.h"
#include "monthly/Interno.h"
#include "monthly/contascorrentes/ConferenciasCC.h"
#include "monthly/contascorrentes/Credor.h"
#include "monthly/contascorrentes/Orcamento.h"
#include "monthly/contascorrentes/Tipos.h"

namespace voxa::monthly::contascorrentes {

namespace emissaoempenho {

const QString kPrefixo = QStringLiteral("(9)EMISSÃOEMPENHO - ERRO: ");

// Diário key, account first.
enum Chave {
    // The enumerators are positions in d.chaveDiario, 0 to 20. Inserting a column means adding it
    // at the same place in both, otherwise the later names all point at the wrong part.
    kBalco,
    // This is an index into the key. The similar kOrgao, kUO and kUE used in the descriptor are
    // column expressions, so the two sets are not interchangeable.
    kOrgaoC,
    kUOC,
    kUEC,
    kFuncao,
    kSubfuncao,
    kPrograma,
    kProjativ,
    kCatec,
    kFongrupo,
    kVingrupo,
    kVincodigo,
    kNdoc,
    kAnoDoc,
    kTpem,
    kFornTipo,
    kFornIdent,
    kRegime,
    kLicit,
    kNumlic,
    kData,
};

// Staged columns.
enum Estagio {
    // Positions in d.colunasEstagio, 0 to 20. preparaLinha appends without naming them, so the
    // order of its appends has to follow this list. chaveAnterior further relies on the columns
    // from eOrgao to eRegime being contiguous.
    eOrgao,
    eUO,
    eUE,
    eFuncao,
    eSubfuncao,
    ePrograma,
    eAcao,
    eClassificacao,
    eFonte,
    eCodigo,
    eEmpenho,
    eAno,
    eTipoEmpenho,
    eTipoCredor,
    eCredor,
    eRegime,
    // Of this column and eComLicitacao, preparaLinha fills exactly one and leaves the other null.
    // escreveItem and chaveAnterior tell the two bidding classes apart by that.
    eSemLicitacao,
    eComLicitacao,
    eNumeroLicitacao,
    eData,
    eConta,
};

// NULL when the row has a bidding code (not "5", "6" or "9") but no bidding
// number: the required-detail test and line of NUMLIC.
constexpr const char* kNumlicExigido =
    "CASE WHEN COALESCE(TRIM(D.LICIT), '') IN ('', '5', '6', '9') THEN 'S' ELSE D.NUMLIC END";

// Expenditure without bidding: an empty code or one of "5", "6", "9".
bool semLicitacao(const QString& licit) {
    // The code list is the same as in kNumlicExigido, which applies the rule in SQL. A code added
    // to one must be added to the other, or the required-detail list and the staged rows would
    // disagree.
    const QString l = licit.trimmed();
    return l.isEmpty() || l == QLatin1String("5") || l == QLatin1String("6") || l == QLatin1String("9");
}

// Just records the error line; the caller still has to stage something for the column.
void vazio(const char* campo, VerificacaoLinha& v) {
    v.erro(kPrefixo + QStringLiteral("CAMPO \"") + QString::fromUtf8(campo) +
           QStringLiteral("\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!"));
}

QString texto(const QString& valor, const char* campo, VerificacaoLinha& v) {
    // Blanks count as empty, but a value that passes is returned untrimmed. The null returned for
    // an empty one keeps the row at full length.
    if (valor.trimmed().isEmpty()) {
        vazio(campo, v);
        return QString();
    }
    return valor;
}

// An integer code with two digits ("1" -> "01"); null when empty (its
// line) or not a number (an error line naming it).
QString doisDigitos(const QString& valor, const char* campo, VerificacaoLinha& v) {
    if (valor.trimmed().isEmpty()) {
        vazio(campo, v);
        return QString();
    }
    // An empty optional means the value is not a number, so the error line quotes it. The empty
    // case is dealt with above, which keeps the two messages apart.
    const std::optional<QString> t = tipoCredor(valor); // the same two-digit rule
    if (!t) {
        v.erro(kPrefixo + QStringLiteral("CAMPO \"") + QString::fromUtf8(campo) +
               QStringLiteral("\" DO ZAZUVA ZOZUR NÃO É NUMÉRICO: ") + valor.trimmed());
        return QString();
    }
    return *t;
}

// An error does not end the function: the problem is recorded in v, something is still appended
// for the column, and the remaining fields are examined, so one run reports the faults of the
// whole row. The key is read with operator[], so it must have all 21 parts.
QStringList preparaLinha(const QStringList& c, VerificacaoLinha& v) {
    QStringList r;
    // The budget entity is resolved from the run's entity text together with the three key parts,
    // and its three results fill the first three staged columns.
    const EntidadeOrc e = resolveEntidade(v.cc.entidadeTexto, c[kOrgaoC], c[kUOC], c[kUEC], kPrefixo, v);
    r << e.orgao << e.uo << e.ue;
    r << texto(c[kFuncao], "FUNÇÃO", v) << texto(c[kSubfuncao], "SUBFUNCAO", v);
    r << texto(c[kPrograma], "PROGRAMA", v) << texto(c[kProjativ], "PROJATIV", v);

    // The classification at full length; the court's table must know its
    // first eight digits as an analytic category.
    const QString classificacao = QString(c[kCatec]).remove(QLatin1Char('.')).trimmed();
    bool categoriaValida = false;
    try {
        // A throw leaves categoriaValida false, so such a row gets two lines: the exception's own
        // message and the general one below, which names the commitment.
        categoriaValida = v.dm.DEVOLVE_CATEC(classificacao, true);
    } catch (const std::exception& erro) {
        v.erro(kPrefixo + mensagemDe(erro));
    }
    if (!categoriaValida)
        v.erro(kPrefixo + QStringLiteral("MÓDULO CONTAS-EMPENHO->(") + c[kNdoc] +
               QStringLiteral(") CATEGORIA->") + classificacao +
               QStringLiteral(" INVÁLIDA PARA AUDESP OU NECESSÁRIO O DESDOBRO!)"));
    // An empty text is turned into a null one, in line with the other missing columns.
    r << (classificacao.isEmpty() ? QString() : classificacao);

    QString fonte = fonteRecursos(c[kFongrupo]);
    if (fonte.isEmpty()) vazio("FONGRUPO", v);
    r << fonte;

    const QString grupo = c[kVingrupo].trimmed(), desdobro = c[kVincodigo].trimmed();
    // The joined text is empty only if both parts are. When one is present, the two checks below
    // decide.
    if ((grupo + desdobro).isEmpty()) {
        v.erro(kPrefixo +
               QStringLiteral("CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO"));
        r << QString();
    } else {
        // Neither check stops the other, and the code is staged even if one fails; the error mark
        // is what tells the outcome.
        if (!v.dm.VERIFICA_CODIGO_APLICACAO(grupo, kPrefixo)) v.marcaErro();
        if (!v.dm.VERIFICA_DESDOBRO_CODIGO_APLICACAO(grupo, desdobro, kPrefixo)) v.marcaErro();
        // Group "001" is staged as "11000" whatever the desdobro; "110" with "000" is staged as
        // "110000".
        r << (grupo == QLatin1String("001") ? QStringLiteral("11000") : grupo + desdobro);
    }

    r << texto(c[kNdoc], "NDOC", v) << texto(c[kAnoDoc], "ANO_DOC", v);
    r << doisDigitos(c[kTpem], "TPEM_NDOC", v) << doisDigitos(c[kFornTipo], "FORN_TIPO", v);
    r << texto(c[kFornIdent], "FORN_IDENT", v) << texto(c[kRegime], "REGIMEDESPESA", v);

    // The bidding class.
    const QString& licit = c[kLicit];
    if (semLicitacao(licit)) {
        // An empty code is staged as "5". So an empty one gives "5", null, null, and "6" gives
        // "6", null, null. The two nulls hold the places of the bidding code and number.
        r << (licit.trimmed().isEmpty() ? QStringLiteral("5") : licit) << QString() << QString();
    } else {
        QString numero = c[kNumlic];
        // A bidding code without its number is an error, yet the row is staged with "0/0000" so
        // that the code still has a number beside it.
        if (numero.isEmpty()) {
            vazio("NUMLIC", v);
            numero = QStringLiteral("0/0000");
        }
        // The leading null is the column for the reason without bidding. Leaving it out would
        // shift the code, the number and everything after them one column to the left.
        r << QString() << licit << numero;
    }

    // DATA_XML is a date column: its key text is already "YYYY-MM-DD".
    r << texto(c[kData], "DATA_XML", v);
    // The account is first in the key but last in the staged row, at eConta.
    r << c[kBalco];
    return r;
}

// The opening balance of a row without bidding is looked up without the
// bidding number.
QStringList chaveAbertura(const QStringList& c) {
    // The bidding class is judged on the key itself, before anything is staged. A row with bidding
    // keeps its full key of 21 parts.
    if (!semLicitacao(c.value(kLicit))) return c;
    QStringList k = c;
    // Removing part 19 leaves 20 parts and moves the date from position 20 to 19, so the Chave
    // names from kNumlic on do not fit the returned list.
    k.removeAt(kNumlic);
    return k;
}

// CONTA: the staged values joined by "." (an empty one as empty text),
// with the bidding code and number or with the reason for having none.
QStringList chaveAnterior(const QStringList& l) {
    // mid() takes a start and a length: from 0, eRegime + 1 is 16 values, the entity through the
    // expenditure regime. This holds while eOrgao is 0.
    QStringList partes = l.mid(eOrgao, eRegime + 1);
    // With bidding the text has 16 + 2 + 1 = 19 parts, without it 16 + 1 + 1 = 18. Testing for
    // empty instead of null lets both count as no bidding.
    if (!l[eComLicitacao].isEmpty())
        partes << l[eComLicitacao] << l[eNumeroLicitacao];
    else
        partes << l[eSemLicitacao];
    partes << l[eData];
    // The account is returned apart from the joined text. An empty value still leaves its dot, so
    // the later parts keep their places. The composition has to stay stable, because a changed
    // order or separator would no longer match the text of earlier months.
    return {l[eConta], partes.join(QLatin1Char('.'))};
}

// Opens with the bare body code because the balance texts set in the descriptor end with its
// label. The regime and the bidding columns are not shown, so rows that differ just there read
// alike.
QString textoChave(const QString& entidade, const QStringList& l) {
    return l[eOrgao] + QStringLiteral(", UO: ") + l[eUO] + QStringLiteral(", UE: ") + l[eUE] +
           QStringLiteral(", FUNÇÃO: ") + l[eFuncao] + QStringLiteral(", SUBFUNÇÃO: ") + l[eSubfuncao] +
           QStringLiteral(", PROGRAMA: ") + l[ePrograma] + QStringLiteral(", AÇÃO: ") + l[eAcao] +
           QStringLiteral(", CLASSIFICAÇÃO: ") + l[eClassificacao] + QStringLiteral(", FONTE DE RECURSO: ") +
           l[eFonte] + QStringLiteral(", CODIGO APLICACAÇÃO: ") + l[eCodigo] + QStringLiteral(", EMPENHO: ") +
           l[eEmpenho] + QStringLiteral(", ANO EMPENHO: ") + l[eAno] + QStringLiteral(", TIPO CREDOR: ") +
           l[eTipoCredor] + QStringLiteral(", NUMERO CREDOR: ") + l[eCredor] +
           QStringLiteral(", TIPO EMPENHO: ") + l[eTipoEmpenho] + QStringLiteral(", DATA EMPENHO: ") +
           l[eData] + QStringLiteral(", CONTA CONTABIL: ") + l[eConta] + QStringLiteral(", ENTIDADE VOXA: ") +
           entidade;
}

// Reads the diário key by the Chave positions, not the staged row, so the codes appear as entered:
// the category with its dots, and the bidding code before an empty one turns into "5".
QString linhaDetalhe(const QString& entidade, const QStringList& c, const QString& saldo) {
    const auto t = [&](int i) { return c[i].trimmed(); };
    return QStringLiteral("CONTA CORRENTE: UG: ") + entidade + QStringLiteral("; CONTA CONTÁBIL: ") +
           t(kBalco) + QStringLiteral("; EMPENHO: ") + t(kNdoc) + QStringLiteral("; ANO: ") + t(kAnoDoc) +
           QStringLiteral("; TIPO EMP.: ") + t(kTpem) + QStringLiteral("; LICIT: ") + t(kLicit) +
           QStringLiteral("; NUMLIC: ") + t(kNumlic) + QStringLiteral("; REGIME: ") + t(kRegime) +
           QStringLiteral("; TIPO FORNEC: ") + t(kFornTipo) + QStringLiteral("; FORNECEDOR: ") +
           t(kFornIdent) + QStringLiteral("; ORGÃO: ") + t(kOrgaoC) + QStringLiteral("; UO: ") + t(kUOC) +
           QStringLiteral("; UE: ") + t(kUEC) + QStringLiteral("; FUNÇÃO: ") + t(kFuncao) +
           QStringLiteral("; SUBFUNÇÃO: ") + t(kSubfuncao) + QStringLiteral("; PROGRAMA: ") + t(kPrograma) +
           QStringLiteral("; PROJATIV: ") + t(kProjativ) + QStringLiteral("; CATEC: ") + t(kCatec) +
           QStringLiteral("; FONTE: ") + t(kFongrupo) + QStringLiteral("; VINCULO: ") + t(kVingrupo) +
           QLatin1Char('.') + t(kVincodigo) + QStringLiteral("; DATA: ") + t(kData) +
           QStringLiteral(" == SALDO: ") + saldo;
}

void escreveItem(SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha& v) {
    const QStringList& x = l.valores;
    // The first three staged columns are written together as the budget entity, the counterpart of
    // resolveEntidade in preparaLinha.
    escreveEntidadeOrcamentaria(s, x[eOrgao], x[eUO], x[eUE]);
    s.valor(QStringLiteral("Funcao"), x[eFuncao]);
    s.valor(QStringLiteral("SubFuncao"), x[eSubfuncao]);
    s.valor(QStringLiteral("Programa"), x[ePrograma]);
    s.valor(QStringLiteral("Acao"), x[eAcao]);
    s.valor(QStringLiteral("ClassificacaoDespesa"), x[eClassificacao]);
    s.valor(QStringLiteral("FonteRecursos"), x[eFonte]);
    escreveCodigoAplicacao(s, x[eCodigo], kPrefixo, v);
    // Number and year are nested in this element. Each abre needs its fecha, or the elements that
    // follow would end up inside it.
    s.abre(QStringLiteral("NumeroEmpenho"));
    s.valor(QStringLiteral("gen:Numero"), x[eEmpenho]);
    s.valor(QStringLiteral("gen:Ano"), x[eAno]);
    s.fecha();
    s.valor(QStringLiteral("TipoEmpenho"), x[eTipoEmpenho]);
    escreveCredor(s, x[eTipoCredor], x[eCredor]);
    s.valor(QStringLiteral("RegimeDespesa"), x[eRegime]);
    // The tests here and below are for null, not for empty. They rely on preparaLinha having left
    // one class null; an empty but non-null text would still write its element.
    if (!x[eSemLicitacao].isNull()) s.valor(QStringLiteral("DespesaSemLicitacao"), x[eSemLicitacao]);
    if (!x[eComLicitacao].isNull()) {
        s.abre(QStringLiteral("DespesaComLicitacao"));
        s.valor(QStringLiteral("aux:CodigoComLicitacao"), x[eComLicitacao]);
        s.valor(QStringLiteral("aux:NumeroLicitacao"), x[eNumeroLicitacao]);
        s.fecha();
    }
    s.valor(QStringLiteral("DataEmissao"), x[eData]);
    s.valor(QStringLiteral("ContaContabil"), x[eConta]);
}

} // namespace emissaoempenho

// Built on the first call and shared as a const object afterwards.
const DescricaoTipo& tipoEmissaoEmpenho() {
    static const DescricaoTipo t = [] {
        DescricaoTipo d;
        d.numero = 9;
        d.tagErro = "(9)EMISSAOEMPENHO";
        d.brancoNaTagObrigatorias = false;
        d.legenda = "(9)EmissãoEmpenho";
        d.prefixoLinha = "(9)EMISSÃOEMPENHO - ERRO: ";
        d.prefixoSaldo = "EMISSAOEMPENHO(9): ";
        d.mensagemGravacao =
            "EMISSAOEMPENHO(9): ERRO AO GRAVAR A TABELA DE EMISSÃO DE EMPENHO (ADP_CCR_EMISSAOEMPENHO)!";
        // Follows the Chave enumeration one for one. The entity expressions kOrgao, kUO and kUE go
        // with the joins set in d.juncoes, so neither should be changed alone.
        d.chaveDiario = {"BALCO",      kOrgao,       kUO,         kUE,         "CDFUNCAO",   "CDSUBFUNCAO",
                         "CDPROGRAMA", "CDPROJATIV", "CDCATEC",   "FONGRUPO",  "VINGRUPO",   "VINCODIGO",
                         "NDOC",       "ANO_DOC",    "TPEM_NDOC", "FORN_TIPO", "FORN_IDENT", "REGIMEDESPESA",
                         "LICIT",      "NUMLIC",     "DATA_XML"};
        d.juncoes = juncoesEntidadeOrcamentaria();
        d.colunasEstagio = {"ORGAO",
                            "UO",
                            "UE",
                            "FUNCAO",
                            "SUBFUNCAO",
                            "PROGRAMA",
                            "ACAO",
                            "CLASSIFICACAO",
                            "FONTERECURSOS",
                            "CODIGOAPLICACAO",
                            "NUMEROEMPENHO",
                            "ANOEMPENHO",
                            "TIPOEMPENHO",
                            "TIPOCREDOR",
                            "NUMEROCREDOR",
                            "REGIMEDESPESA",
                            "DESPESASEMLICITACAO",
                            "DESPESACOMLICITACAO",
                            "NUMEROLICITACAO",
                            "DATAEMISSAO",
                            "CONTACONTABIL"};
        // Taken from the enumeration, so it follows the account column if the staged order
        // changes.
        d.colunaConta = emissaoempenho::eConta;
        // A third field gives the expression to test in place of the named column. For NUMLIC, a
        // row with LICIT '6' and no number yields 'S' and is not listed, while LICIT '1' with no
        // number yields NULL and is. LICIT itself is required here, although preparaLinha stages
        // an empty one as "5".
        d.obrigatorias = {{"BALCO", "Código do Plano de Contas"},
                          {"UG", "Unidade Gestora"},
                          {"CDFUNCAO", "Função"},
                          {"CDSUBFUNCAO", "SubFunção"},
                          {"CDPROGRAMA", "Programa"},
                          {"CDPROJATIV", "Programa"},
                          {"CDCATEC", "Categoria Econômica"},
                          {"UG", "Orgão", kOrgao},
                          {"UO", "Unidade Orçamentária", kUO},
                          {"UE", "Unidade Executora", kUE},
                          {"DATA_XML", "Data de Emissão"},
                          {"NDOC", "Número do Empenho"},
                          {"ANO_DOC", "Ano do Empenho"},
                          {"REGIMEDESPESA", "Regime da Despesa"},
                          {"FORN_TIPO", "Tipo do Fornecedor"},
                          {"FORN_IDENT", "Número do Fornecedor"},
                          {"TPEM_NDOC", "Código do Tipo do Empenho"},
                          {"LICIT", "Código da Licitação"},
                          {"NUMLIC", "Número da Licitação", emissaoempenho::kNumlicExigido},
                          {"FONGRUPO", "Fonte de Recurso"},
                          {"VINGRUPO", "Grupo do Código de Aplicação"},
                          {"VINCODIGO", "Desdobro do Código de Aplicação"}};
        d.ordemMensagens = {{"FONGRUPO", "Fonte de Recurso"},
                            {"VINGRUPO", "Grupo do Código de Aplicação"},
                            {"VINGRUPO", "Desdobro do Código de Aplicação", "D.VINCODIGO"},
                            {"UG", "Orgão", kOrgao},
                            {"UO", "Unidade Orçamentária", kUO},
                            {"UE", "Unidade Executora", kUE},
                            {"CDFUNCAO", "Função"},
                            {"CDSUBFUNCAO", "SubFunção"},
                            {"CDPROGRAMA", "Programa"},
                            {"CDPROJATIV", "Programa"},
                            {"CDCATEC", "Categoria Econômica"},
                            {"DATA_XML", "Data de Emissão"},
                            {"NDOC", "Número do Empenho"},
                            {"ANO_DOC", "Ano do Empenho"},
                            {"LICIT", "Código da Licitação"},
                            {"NUMLIC", "Número da Licitação", emissaoempenho::kNumlicExigido},
                            {"FORN_TIPO", "Tipo do Fornecedor"},
                            {"FORN_IDENT", "Número do Fornecedor"},
                            {"REGIMEDESPESA", "Regime da Despesa"},
                            {"TPEM_NDOC", "Código do Tipo do Empenho"},
                            {"BALCO", "Código do Plano de Contas"},
                            {"UG", "Unidade Gestora"}};
        d.preparaLinha = emissaoempenho::preparaLinha;
        d.textoChave = emissaoempenho::textoChave;
        d.linhaDetalhe = emissaoempenho::linhaDetalhe;
        d.escreveItem = emissaoempenho::escreveItem;
        d.chaveAbertura = emissaoempenho::chaveAbertura;
        d.chaveAnterior = emissaoempenho::chaveAnterior;
        // The texts that lead into a key end with "ORGÃO: ", which textoChave completes with the
        // body code.
        instalaMensagensSaldo(d, QStringLiteral("EMISSAOEMPENHO(9): EMPENHO >= ORGÃO: "),
                              QStringLiteral("EMISSAOEMPENHO(9): EMPENHO >= ORGÃO: "),
                              QStringLiteral("EMISSAOEMPENHO(9): SALDO DO XML ANTERIOR ("),
                              QStringLiteral("PARA O EMPENHO >= ORGÃO: "));
        // The committed expenditure of the period against the diário; a
        // difference marks the type failed, the items are written as staged.
        d.aposGravar = [](const ContextoCC& cc, TdmMensais& dm, VerificacaoLinha& v) {
            // The check's result goes into the same v that carries the row errors, so a difference
            // counts against the type like any of them.
            if (!confereDespesaEmpenhada(cc, dm)) v.marcaErro();
        };
        // This type has no correction menu to point to, so the advice is empty for the monthly and
        // the closing period alike.
        d.conselhoInversao = [](bool) { return QString(); };
        // The cancel question comes once, before anything is checked.
        d.pergunta = DescricaoTipo::Pergunta::NoInicio;
        return d;
    }();
    return t;
}

} // namespace voxa::monthly::contascorrentes
