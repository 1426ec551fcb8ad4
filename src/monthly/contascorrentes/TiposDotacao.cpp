// Types 7 and 8, DotacaoOrcamentaria and AlteracaoDotacaoOrcamentaria: the
// budget appropriations of the accounts marked (7) by budget entity,
// functional and programmatic classification, economic classification,
// source of funds and código de aplicação, and their changes (marked (8))
// further split by the legal act that made each change. The key's form
// follows VINC_AUDESP (with or without the código de aplicação) and the
// classification's form CONVERSAO_DIARIO.
#include "monthly/contascorrentes/Orcamento.h"
#include "monthly/contascorrentes/Tipos.h"

namespace voxa::monthly::contascorrentes {

namespace dotacoes {

// Stages, describes and writes budget appropriations and their changes, two record types that
// share the first ten parts of the diário key and the first ten staged columns. dotacao checks and
// converts the shared part except the code of application; preparaLinha7 and preparaLinha8 add
// that code and their own columns. Message texts and items are made from staged values,
// closing-detail lines from the raw key. ajusta7 and ajusta8 rebuild the fields that depend on the
// run's settings, and are also called once with a default context while the static descriptions
// are built.
const QString kVazio = QStringLiteral(" DO ZAZUVA ZOZUR NÃO PODE SER VAZIO!!!");

// Diário key of both types, account first: BALCO, the budget entity, the
// classification, the source, then (7) VINGRUPO and VINCODIGO or (8) the
// joined código de aplicação with VINC_AUDESP, then (8) the act.
enum Chave {
    // These values index the raw key, so their order has to be that of chaveDotacao, which lists
    // the matching SQL expressions.
    kBalco,
    kOrgaoC,
    kUOC,
    kUEC,
    kFuncao,
    kSubfuncao,
    kPrograma,
    kProjativ,
    kCatec,
    kFongrupo,
    // Equals 10, the first place after the shared parts. Type 7 reads group and desdobro at 10 and
    // 11; type 8 reads the joined code at 10 and the act from 11. Without VINC_AUDESP the type 8
    // act itself starts here.
    kVinculo
};

// Staged columns shared by both types, in the order of the tables.
enum Estagio {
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
    // Equals 10, the first column after the shared ones: the account in type 7, the act's date in
    // type 8.
    eResto
};

// The message texts of one of the two types.
struct Textos {
    QString prefixo;       // "(7)DOTAÇÃOORÇAMENTÁRIA - ERRO: "
    const char* funcao;    // "FUNÇÃO" / "FUNCAO"
    const char* subfuncao; // "SUBFUNÇÃO" / "SUBFUNCAO"
};

// Built on first use and kept for the rest of the run, so the reference returned stays valid.
const Textos& textos7() {
    static const Textos t{QStringLiteral("(7)DOTAÇÃOORÇAMENTÁRIA - ERRO: "), "FUNÇÃO", "SUBFUNÇÃO"};
    return t;
}

const Textos& textos8() {
    static const Textos t{QStringLiteral("(8)ALTERAÇÃODOTAÇÃOORÇAMENTÁRIA - ERRO: "), "FUNCAO", "SUBFUNCAO"};
    return t;
}

// A text column as stored; an empty one is the type's "CAMPO ... NÃO PODE
// SER VAZIO" line and is staged empty as the diário holds it (NULL or '').
QString texto(const QString& valor, const char* nome, const Textos& t, VerificacaoLinha& v) {
    // Trimming is for the test alone; a filled value is returned with its spaces. The column names
    // are byte strings with accents, so fromUtf8 is needed to keep "FUNÇÃO" readable.
    if (valor.trimmed().isEmpty()) {
        v.erro(t.prefixo + QStringLiteral("CAMPO \"") + QString::fromUtf8(nome) + QLatin1Char('"') + kVazio);
        return vazioComoNoDiario(valor);
    }
    return valor;
}

// The staged columns ORGAO .. FONTERECURSOS of a diário key (the código de
// aplicação is left to the type).
QStringList dotacao(const QStringList& chave, const Textos& t, VerificacaoLinha& v) {
    // The key is read with [] and not value(), so it must hold at least the ten shared parts; a
    // short key is not tolerated here.
    const EntidadeOrc e =
        resolveEntidade(v.cc.entidadeTexto, chave[kOrgaoC], chave[kUOC], chave[kUEC], t.prefixo, v);
    // The order of the appends below is the order of the staged columns and also of the error
    // lines, so moving one changes both.
    QStringList r{e.orgao, e.uo, e.ue};
    r << texto(chave[kFuncao], t.funcao, t, v);
    r << texto(chave[kSubfuncao], t.subfuncao, t, v);
    r << texto(chave[kPrograma], "PROGRAMA", t, v);
    r << texto(chave[kProjativ], "PROJATIV", t, v);
    // The conversaoDiario used here has to be the one that chaveDotacao was given, because it also
    // decides the SQL expression that produced this key part.
    QString classificacao = classificacaoDespesa(chave[kCatec], v.cc.conversaoDiario);
    // texto is called just to record the error line; its result is dropped and the null
    // classification is what gets staged.
    if (classificacao.isNull()) texto(QString(), "CATEC", t, v);
    r << classificacao;
    QString fonte = fonteRecursos(chave[kFongrupo]);
    // Same use of texto for the message alone. The source is tested after conversion, so a value
    // that fonteRecursos turns into empty text is reported too.
    if (fonte.isEmpty()) texto(QString(), "FONGRUPO", t, v);
    r << fonte;
    return r;
}

// "ORGÃO ... AÇÃO" part of the row messages, as staged.
QString entidadeEAcao(const QStringList& l) {
    // Starts with the bare órgão, since the messages that use this text end their opening in
    // "ORGÃO: ".
    return l[eOrgao] + QStringLiteral(", UO: ") + l[eUO] + QStringLiteral(", UE: ") + l[eUE] +
           QStringLiteral(", FUNÇÃO: ") + l[eFuncao] + QStringLiteral(", SUBFUNÇÃO: ") + l[eSubfuncao] +
           QStringLiteral(", PROGRAMA: ") + l[ePrograma] + QStringLiteral(", AÇÃO: ") + l[eAcao];
}

QString fimDaLinha(const QString& conta, const QString& entidade) {
    return QStringLiteral("CONTA CONTABIL: ") + conta + QStringLiteral(", ENTIDADE VOXA: ") + entidade;
}

// The closing-detail line up to the source of funds (diário key values).
QString detalheDotacao(const QString& entidade, const QStringList& c) {
    // Raw parts are trimmed here because the key keeps them as read. The line stops at the source
    // so that each type can add its own parts and the balance.
    return QStringLiteral("CONTA CORRENTE: UG: ") + entidade + QStringLiteral("; CONTA CONTÁBIL: ") +
           c[kBalco].trimmed() + QStringLiteral("; ORGAO: ") + c[kOrgaoC].trimmed() +
           QStringLiteral("; UO: ") + c[kUOC].trimmed() + QStringLiteral("; UE: ") + c[kUEC].trimmed() +
           QStringLiteral("; FUNÇÃO: ") + c[kFuncao].trimmed() + QStringLiteral("; SUBFUNÇÃO: ") +
           c[kSubfuncao].trimmed() + QStringLiteral("; PROGRAMA: ") + c[kPrograma].trimmed() +
           QStringLiteral("; PROJATIV: ") + c[kProjativ].trimmed() + QStringLiteral("; CATEC: ") +
           c[kCatec].trimmed() + QStringLiteral("; FONTE: ") + c[kFongrupo].trimmed();
}

// EntidadeOrcamentaria .. CodigoAplicacao of an item (staged values).
void escreveDotacao(SaidaItens& s, const LinhaEstagiada& l, const Textos& t, VerificacaoLinha& v) {
    // Values are written as staged, without trimming, and in a fixed order that the callers
    // continue with their own fields.
    const QStringList& x = l.valores;
    escreveEntidadeOrcamentaria(s, x[eOrgao], x[eUO], x[eUE]);
    s.valor(QStringLiteral("Funcao"), x[eFuncao]);
    s.valor(QStringLiteral("SubFuncao"), x[eSubfuncao]);
    s.valor(QStringLiteral("Programa"), x[ePrograma]);
    s.valor(QStringLiteral("Acao"), x[eAcao]);
    s.valor(QStringLiteral("ClassificacaoEconomicaDespesa"), x[eClassificacao]);
    s.valor(QStringLiteral("FonteRecursos"), x[eFonte]);
    escreveCodigoAplicacao(s, x[eCodigo], t.prefixo, v);
}

// The required-detail columns of both types; `vinculo` adds the group and
// desdobro, listed only for a row another column lists.
std::vector<ColunaObrigatoria> obrigatorias(bool vinculo, bool ato) {
    // The órgão, UO and UE entries carry an SQL expression as third member, because what is tested
    // for them is the expression and not the plain column named first.
    std::vector<ColunaObrigatoria> c{{"BALCO", "Código do Plano de Contas"},
                                     {"UG", "Unidade Gestora"},
                                     {"CDFUNCAO", "Função"},
                                     {"CDSUBFUNCAO", "SubFunção"},
                                     {"CDPROGRAMA", "Programa"},
                                     {"CDPROJATIV", "Programa"},
                                     {"CDCATEC", "Categoria Econômica"},
                                     {"UG", "Orgão", kOrgao},
                                     {"UO", "Unidade Orçamentária", kUO},
                                     {"UE", "Unidade Executora", kUE},
                                     {"FONGRUPO", "Fonte de Recurso"}};
    // Type 8 passes true: its key also holds the date, number and type of the act.
    if (ato) {
        c.push_back({"DATA_XML", "Data da Alteração"});
        c.push_back({"NUMEROATO", "Numero do Ato"});
        c.push_back({"TIPOATO", "Tipo do Ato"});
    }
    if (vinculo) {
        c.push_back({"VINGRUPO", "Grupo do Código de Aplicação", nullptr, false});
        c.push_back({"VINCODIGO", "Desdobro do Código de Aplicação", nullptr, false});
    }
    return c;
}

// The lines of a listed row, in message order (four labels name another
// column than the one tested).
std::vector<ColunaObrigatoria> ordemMensagens(bool vinculo, bool ato) {
    // The list is built in steps because the position of a line is the position of its message:
    // source, code of application, budget entity and classification, act, then account and
    // managing unit.
    std::vector<ColunaObrigatoria> m{{"FONGRUPO", "Fonte de Recurso"}};
    if (vinculo) {
        m.push_back({"VINGRUPO", "Grupo do Código de Aplicação"});
        m.push_back({"VINGRUPO", "Desdobro do Código de Aplicação", "D.VINCODIGO"});
    }
    // Copied one at a time because these lines have to follow the optional code of application,
    // whose presence is known just at run time.
    for (const ColunaObrigatoria& c :
         std::initializer_list<ColunaObrigatoria>{{"UG", "Orgão", kOrgao},
                                                  {"UO", "Unidade Orçamentária", kUO},
                                                  {"UE", "Unidade Executora", kUE},
                                                  {"CDFUNCAO", "Função"},
                                                  {"CDSUBFUNCAO", "SubFunção"},
                                                  {"CDPROGRAMA", "Programa"},
                                                  {"CDPROJATIV", "Programa"},
                                                  {"CDCATEC", "Categoria Econômica"}})
        m.push_back(c);
    if (ato) {
        m.push_back({"DATA_XML", "Data da Alteração"});
        m.push_back({"NUMEROATO", "Numero do Ato"});
        m.push_back({"TIPOATO", "Tipo do Ato"});
    }
    m.push_back({"CDCATEC", "Código do Plano de Contas", "D.BALCO"});
    m.push_back({"UG", "Unidade Gestora"});
    return m;
}

// The diário key of both types up to the source of funds.
std::vector<const char*> chaveDotacao(bool conversaoDiario) {
    // Ten expressions, one for each value from kBalco to kFongrupo. Each type appends its own
    // columns after them, so a new shared column belongs in the enum and in this list at the same
    // place.
    return {"BALCO",      kOrgao,       kUO,
            kUE,          "CDFUNCAO",   "CDSUBFUNCAO",
            "CDPROGRAMA", "CDPROJATIV", expressaoCatec(conversaoDiario),
            "FONGRUPO"};
}

// ---- type 7 -------------------------------------------------------------------------

QStringList preparaLinha7(const QStringList& chave, VerificacaoLinha& v) {
    const Textos& t = textos7();
    // dotacao returns nine columns, 0 to 8, so the code appended next lands on eCodigo (9) and the
    // account on eResto (10).
    QStringList r = dotacao(chave, t, v);
    // Without VINC_AUDESP the key has no código de aplicação: NULL.
    r << (v.cc.vinculo.vincAudesp ? codigoAplicacaoEstagio(chave[kVinculo], chave[kVinculo + 1], t.prefixo, v)
                                  : QString());
    // The code's slot is filled in both forms, so the account's place does not depend on the
    // option.
    r << chave[kBalco];
    return r;
}

QString linha7(const QString& entidade, const QStringList& valores, bool vinculo) {
    QString s = entidadeEAcao(valores);
    // The long form shows classification, source and code; the short form shows the source alone
    // of these three.
    if (vinculo)
        s += QStringLiteral(", CLASSIFICAÇÃO: ") + valores[eClassificacao] +
             QStringLiteral(", FONTE DE RECURSO: ") + valores[eFonte] +
             QStringLiteral(", CODIGO DE APLICAÇÃO: ") + valores[eCodigo] + QStringLiteral(", ");
    else
        s += QStringLiteral(", FONTE DE RECURSO: ") + valores[eFonte] + QStringLiteral(", ");
    return s + fimDaLinha(valores[eResto], entidade);
}

void escreveItem7(SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha& v) {
    escreveDotacao(s, l, textos7(), v);
    s.valor(QStringLiteral("ContaContabil"), l.valores[eResto]);
}

// Rewrites just the fields that depend on the settings and leaves the others as they are.
// Assigning chaveDiario before the appends makes a second call start from a clean list instead of
// adding the columns twice.
void ajusta7(const ContextoCC& cc, DescricaoTipo& d) {
    const bool vinculo = cc.vinculo.vincAudesp;
    d.chaveDiario = chaveDotacao(cc.conversaoDiario);
    // Two separate columns here, which preparaLinha7 reads at kVinculo and kVinculo + 1; type 8
    // joins them into one.
    if (vinculo) {
        d.chaveDiario.push_back("COALESCE(D.VINGRUPO, '000')");
        d.chaveDiario.push_back("COALESCE(D.VINCODIGO, '000')");
    }
    d.obrigatorias = obrigatorias(vinculo, false);
    d.ordemMensagens = ordemMensagens(vinculo, false);
    d.textoChave = [vinculo](const QString& e, const QStringList& l) { return linha7(e, l, vinculo); };
    // The closure needs the captured option because c is the raw key, which has nothing at 10 and
    // 11 in the short form.
    d.linhaDetalhe = [vinculo](const QString& e, const QStringList& c, const QString& saldo) {
        QString s = detalheDotacao(e, c);
        if (vinculo)
            s += QStringLiteral("; VINCULO: ") + c[kVinculo].trimmed() + QLatin1Char('.') +
                 c[kVinculo + 1].trimmed();
        return s + QStringLiteral(" == SALDO: ") + saldo;
    };
}

// ---- type 8 -------------------------------------------------------------------------

// Staged columns after CODIGOAPLICACAO.
enum Ato { aData = eResto, aNumero, aTipo, aConta };

// Adds five columns to the nine from dotacao: the code, then the act's date, number and type, and
// the account.
QStringList preparaLinha8(const QStringList& chave, VerificacaoLinha& v) {
    const Textos& t = textos8();
    const bool vinculo = v.cc.vinculo.vincAudesp;
    QStringList r = dotacao(chave, t, v);
    if (vinculo) {
        // The joined text is cut after three characters: "1100000" gives group "110" and desdobro
        // "0000". With both columns NULL in the diário it arrives as "000000" and gives "000" and
        // "000".
        const QString codigo = chave[kVinculo].trimmed();
        r << codigoAplicacaoEstagio(codigo.left(3), codigo.mid(3), t.prefixo, v);
    } else {
        r << QString();
    }
    // Place of the act's date in the raw key, 11 with the code of application before it and 10
    // without; number and type follow at +1 and +2.
    const qsizetype ato = vinculo ? kVinculo + 1 : kVinculo;
    // DATA_XML is a date column: its key text is already "YYYY-MM-DD".
    r << texto(chave[ato], "DATA_XML", t, v).trimmed();
    // Turns an empty date into a null string, so '' and blanks from the diário are staged alike.
    if (r.last().isEmpty()) r.last() = QString();
    QString numero = chave[ato + 1].trimmed();
    // A missing number is reported and then replaced by ten zeros, so the row has an error but its
    // column is not empty. The missing type below gets "0" in the same way.
    if (numero.isEmpty()) {
        texto(numero, "NUMEROATO", t, v);
        numero = QStringLiteral("0000000000");
    }
    QString tipo = chave[ato + 2].trimmed();
    if (tipo.isEmpty()) {
        texto(tipo, "TIPOATO", t, v);
        tipo = QStringLiteral("0");
    }
    // The account closes the row at aConta (13), after date 10, number 11 and type 12.
    r << numero << tipo << chave[kBalco];
    return r;
}

// The two identification parts of the row messages, ACT (inverted nature,
// not found) and DIFF (different earlier balance), travel as one text
// joined by kSeparador and are split by the message that uses them.
const QChar kSeparador(0x1F);

// Returns two complete texts in one string, since the description has a single textoChave but the
// type 8 messages need different wordings. The staged values must not contain kSeparador, or the
// split would fall in the wrong place.
QString linha8(const QString& entidade, const QStringList& l, bool vinculo) {
    const QString base = entidadeEAcao(l) + QStringLiteral(", CLASSIFICAÇÃO: ") + l[eClassificacao] +
                         QStringLiteral(", FONTE DE RECURSO: ") + l[eFonte];
    QString ato = base + QStringLiteral(", DATA PUBL.: ") + l[aData] + QStringLiteral(", NUMERO DO ATO: ") +
                  l[aNumero] + QStringLiteral(", TIPO DO ATO: ") + l[aTipo] + QStringLiteral(", ");
    if (vinculo) ato += QStringLiteral("CODIGO APLICAÇÃO: ") + l[eCodigo] + QStringLiteral(", ");
    // The earlier-balance text depends on the option: with the code of application it shows code
    // and date, without it the date, number and type of the act. The other text shows the act in
    // full in both cases.
    QString diff = base;
    if (vinculo)
        diff += QStringLiteral(", CODIGO APLICAÇÃO: ") + l[eCodigo] + QStringLiteral(", DATA PUBL.: ") +
                l[aData] + QStringLiteral(", ");
    else
        diff += QStringLiteral(", DATA PUBL.: ") + l[aData] + QStringLiteral(", NUMERO DO ATO.: ") +
                l[aNumero] + QStringLiteral(", TIPO DO ATO.: ") + l[aTipo] + QStringLiteral(", ");
    const QString fim = fimDaLinha(l[aConta], entidade);
    // The account and entity are added to both halves, so either one is a full text after the
    // split.
    return ato + fim + kSeparador + diff + fim;
}

// Everything before the separator. A text that has no separator comes back whole.
QString parteAto(const QString& chave) {
    return chave.section(kSeparador, 0, 0);
}

// Everything between the first separator and the next or the end; a text without a separator gives
// an empty string.
QString parteDiff(const QString& chave) {
    return chave.section(kSeparador, 1, 1);
}

void escreveItem8(SaidaItens& s, const LinhaEstagiada& l, VerificacaoLinha& v) {
    escreveDotacao(s, l, textos8(), v);
    // The number is written between abre and fecha, so it belongs to Ato, while the date that
    // follows fecha stands beside it. Moving fecha would change that nesting.
    s.abre(QStringLiteral("Ato"), {{QStringLiteral("Tipo"), l.valores[aTipo]}});
    s.valor(QStringLiteral("aux:Numero"), l.valores[aNumero]);
    s.fecha();
    s.valor(QStringLiteral("DataPublicacaoAto"), l.valores[aData]);
    s.valor(QStringLiteral("ContaContabil"), l.valores[aConta]);
}

// Besides key, lists and key text this also sets mensagemInvertida, whose wording depends on the
// option. The other two balance messages are the same in both forms and are set where the
// description is built.
void ajusta8(const ContextoCC& cc, DescricaoTipo& d) {
    const bool vinculo = cc.vinculo.vincAudesp;
    d.chaveDiario = chaveDotacao(cc.conversaoDiario);
    // Joined in SQL, so the code takes one place and pushes the act by one, not two. COALESCE is
    // needed on both sides because joining with NULL would make the whole result NULL in standard
    // SQL.
    if (vinculo) d.chaveDiario.push_back("COALESCE(D.VINGRUPO, '000') || COALESCE(D.VINCODIGO, '000')");
    // Date, number, type: preparaLinha8 and linhaDetalhe rely on this order.
    for (const char* c : {"DATA_XML", "NUMEROATO", "TIPOATO"})
        d.chaveDiario.push_back(c);
    d.obrigatorias = obrigatorias(vinculo, true);
    d.ordemMensagens = ordemMensagens(vinculo, true);
    d.textoChave = [vinculo](const QString& e, const QStringList& l) { return linha8(e, l, vinculo); };
    d.linhaDetalhe = [vinculo](const QString& e, const QStringList& c, const QString& saldo) {
        QString s = detalheDotacao(e, c);
        // Index of the date in the raw key. It moves from 10 to 11 when the code is present, and
        // the number is the part after it; the line prints the number first and leaves out the
        // act's type.
        qsizetype ato = kVinculo;
        if (vinculo) {
            s += QStringLiteral("; VINCULO: ") + c[kVinculo].left(3) + QLatin1Char('.') +
                 c[kVinculo].mid(3).trimmed();
            ++ato;
        }
        return s + QStringLiteral("; NUMERO ATO: ") + c[ato + 1].trimmed() + QStringLiteral("; DATA: ") +
               c[ato].trimmed() + QStringLiteral(" == SALDO: ") + saldo;
    };
    // The closures copy this text because they outlive the call, so a reference to it would
    // dangle.
    const QString prefixo = QStringLiteral("ALTERACAODOTACAOORCAMENTARIA(8): ");
    // With the option the message states the final balance; without it the balance argument is
    // ignored. Both take the first half of the key text, the one with the act in full.
    if (vinculo)
        d.mensagemInvertida = [prefixo](const QString& chave, const QString& saldo) {
            return prefixo + QStringLiteral("DOTAÇÃO >= ORGÃO: ") + parteAto(chave) +
                   QStringLiteral(" COM SALDO FINAL DE ") + saldo +
                   QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
        };
    else
        d.mensagemInvertida = [prefixo](const QString& chave, const QString&) {
            return prefixo + QStringLiteral("DOTAÇÃO >= ORGÃO: ") + parteAto(chave) +
                   QStringLiteral(" COM SALDO FINAL INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
        };
}

} // namespace dotacoes

const DescricaoTipo& tipoDotacaoOrcamentaria() {
    // chaveDiario, the two column lists, textoChave and linhaDetalhe are not set in the body of
    // this lambda: ajusta7 fills them near its end.
    static const DescricaoTipo t = [] {
        DescricaoTipo d;
        d.numero = 7;
        d.tagErro = "(7)DOTACAOORCAMENTÁRIA";
        d.brancoNaTagObrigatorias = false;
        d.legenda = "(7)DotaçãoOrçamentária";
        d.prefixoLinha = "(7)DOTAÇÃOORÇAMENTÁRIA - ERRO: ";
        d.prefixoSaldo = "DOTACAOORCAMENTARIA(7): ";
        d.mensagemGravacao =
            "DOTACAOORCAMENTARIA(7): ERRO AO GRAVAR A TABELA DE DOTAÇÃO ORÇAMENTÁRIA (ADP_CCR_DOTACAOORC)!";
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
                            "CONTACONTABIL"};
        // Tied to the enum, so the account's index follows if a shared column is added to Estagio;
        // colunasEstagio above still has to be extended by hand.
        d.colunaConta = dotacoes::eResto;
        d.preparaLinha = dotacoes::preparaLinha7;
        d.escreveItem = dotacoes::escreveItem7;
        instalaMensagensSaldo(d, QStringLiteral("DOTACAOORCAMENTARIA(7): DOTAÇÃO >= ORGÃO: "),
                              QStringLiteral("DOTACAOORCAMENTARIA(7): DOTAÇÃO >= ORGÃO: "),
                              QStringLiteral("DOTACAOORCAMENTARIA(7): SALDO DO XML ANTERIOR ("),
                              QStringLiteral("PARA A DOTAÇÃO >= ORGÃO: "));
        // After an inverted nature only the line of asterisks.
        d.conselhoInversao = [](bool) { return QString(); };
        d.ajustaAoContexto = dotacoes::ajusta7;
        // Fills the setting-dependent fields for a default context, so the static description is
        // complete by itself. For a real run the hook above rewrites them on a copy, as this
        // object is const once built.
        dotacoes::ajusta7(ContextoCC{.ctx = ContextoExecucao{}}, d);
        return d;
    }();
    return t;
}

const DescricaoTipo& tipoAlteracaoDotacaoOrcamentaria() {
    static const DescricaoTipo t = [] {
        DescricaoTipo d;
        d.numero = 8;
        d.tagErro = "(8)ALTERACAODOTACAOORCAMENTARIA";
        d.brancoNaTagObrigatorias = false;
        d.legenda = "(8)AlteraçãoDotaçãoOrçamentária";
        d.prefixoLinha = "(8)ALTERAÇÃODOTAÇÃOORÇAMENTÁRIA - ERRO: ";
        d.prefixoSaldo = "ALTERACAODOTACAOORCAMENTARIA(8): ";
        d.mensagemGravacao =
            "ALTERACAODOTACAOORCAMENTARIA(8): ERRO AO GRAVAR A TABELA DE ALTERAÇÃO DE DOTAÇÃO "
            "(ADP_CCR_ALTERACAODOTACAO)!";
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
                            "DATAPUBLICACAOATO",
                            "NUMEROATO",
                            "TIPOATO",
                            "CONTACONTABIL"};
        // Equals 13, the last of the fourteen columns listed above.
        d.colunaConta = dotacoes::aConta;
        d.preparaLinha = dotacoes::preparaLinha8;
        d.escreveItem = dotacoes::escreveItem8;
        // The earlier months are the run's entity's (the engine's history
        // is read for the staged entity only), so a row never matches
        // another entity's row.
        d.mensagemDiferente = [](const QString& anterior, const QString& atual, const QString& chave) {
            return QStringLiteral("ALTERACAODOTACAOORCAMENTARIA(8): SALDO DO XML ANTERIOR (") + anterior +
                   QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + atual +
                   QStringLiteral(") PARA A DOTAÇÃO >= ORGÃO: ") + dotacoes::parteDiff(chave) +
                   QLatin1Char('!');
        };
        // Uses the first half, with date, number and type of the act, so the reader can tell which
        // change has no earlier balance.
        d.mensagemNaoEncontrado = [](const QString& chave, const QString& saldo) {
            return QStringLiteral("ALTERACAODOTACAOORCAMENTARIA(8): DOTAÇÃO >= ORGÃO: ") +
                   dotacoes::parteAto(chave) + QStringLiteral(" COM SALDO DE ") + saldo +
                   QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
        };
        d.conselhoInversao = [](bool) { return QString(); };
        d.ajustaAoContexto = dotacoes::ajusta8;
        // Without this call the static description would have no key columns, no key text and no
        // inverted-balance message from this file.
        dotacoes::ajusta8(ContextoCC{.ctx = ContextoExecucao{}}, d);
        return d;
    }();
    return t;
}

} // namespace voxa::monthly::contascorrentes
