// The cadastros contábeis file of a monthly run.
#include "monthly/cadastros/Cadastros.h"

#include "core/base/Busy.h"
#include "core/session/DataSet.h"
#include "core/writer/Latin1.h"
#include "core/writer/SalvaArquivoXml.h"
#include "core/writer/Texto.h"
#include "import/ArquivoImportacao.h"
#include "import/LargurasEstagio.h"
#include "monthly/ContextoExecucao.h"
#include "monthly/DmMensais.h"
#include "monthly/DocumentoFornecedor.h"
#include "monthly/DomicilioBancario.h"
#include "monthly/Interno.h"
#include "monthly/cadastros/CadastrosDocumento.h"
#include "monthly/cadastros/CadastrosRegras.h"
#include "monthly/cadastros/CadastrosSql.h"
#include "monthly/cadastros/EstagioCadastros.h"

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <optional>

namespace voxa::monthly::cadastros {

namespace {

// Generates the month's cadastros XML: a document is created with its descriptor, one Gerador
// fills eight sections in a fixed order, and the data module saves the result. A section runs a
// statement for the run's own rows and, in the joint package, adds rows staged by other entities.
// A registry of written keys, shared by the sections, keeps a staged row from repeating a record
// already there. Bad data adds memo lines and marks the section but does not stop the run, while a
// cancel between sections ends it before saving. An isolated month is also staged as part of its
// saving.
const QString kAtencao = QStringLiteral("Atenção");
const QString kInclusao = QStringLiteral("INCLUSAO");
// Put in front of the failure text when the month's rows could not be staged, so the user can tell
// this from a failure to build or save the file.
const QString kFalhaEstagio =
    QStringLiteral("OS CADASTROS DO MÊS NÃO FORAM PREPARADOS PARA O ARQUIVO CONJUNTO: ");
// An amendment's description: its first 255 characters as the file holds
// them.
constexpr qsizetype kDescricaoAditivo = 255;

// A row of a dataset, read by column name.
class Linha {
public:
    // Holds a reference to the dataset and a row number, nothing more. The dataset must stay open
    // and alive while the object is used; secao creates one for each row it passes to a callback.
    Linha(const DataSet& ds, int row)
        : ds_(ds)
        , row_(row) {}
    const db::Value& valor(const char* c) const { return ds_.value(row_, QLatin1StringView(c)); }
    // NULL and an empty text both come out as an empty string. A caller that must tell them apart
    // has to use valor.
    QString texto(const char* c) const {
        const db::Value& v = valor(c);
        return v.isNull() ? QString() : v.toString();
    }
    QString aparado(const char* c) const { return texto(c).trimmed(); }
    // NULL, an empty text and a text of blanks alike count as empty.
    bool vazio(const char* c) const { return aparado(c).isEmpty(); }
    // NULL gives an invalid QDate, so callers test isValid before they write the date or hand it
    // to the data helper, which does the test.
    QDate data(const char* c) const {
        const db::Value& v = valor(c);
        return v.isNull() ? QDate() : v.toDate();
    }
    // NULL becomes a default Money, so a missing amount is written without an error line.
    Money dinheiro(const char* c) const {
        const db::Value& v = valor(c);
        return v.isNull() ? Money() : v.toMoney();
    }
    // A whole number written as text or number; nothing when it is not one.
    std::optional<int> inteiro(const char* c) const {
        // "007" gives 7, while "12a", an empty text, NULL and a number too large for an int give
        // nothing. Callers choose between reporting that and using a fallback.
        bool ok = false;
        const int n = aparado(c).toInt(&ok);
        return ok ? std::optional<int>(n) : std::nullopt;
    }

private:
    const DataSet& ds_;
    int row_;
};

// The accents are taken out before the cut, so the limit applies to the converted text and not to
// the stored one.
QString semAcentos(const QString& t, qsizetype maximo = -1) {
    return cortaNoLimite(TIRA_ACENTOS(t), maximo);
}

// The entity a record belongs to, as the first value of its key: each
// entity numbers its own commitments, contracts, convênios and amendments,
// so records of two entities with one number and year are two records.
QString entidadeDoCadastro(const Linha& l, const char* coluna) {
    // Own rows name their entity in EMPRESA and staged rows in ENTIDADE_VOXA. Going through a
    // number makes "07" and "7" the same key, so the two sources can be compared; a text that is
    // no number is used trimmed.
    const std::optional<int> n = l.inteiro(coluna);
    return n ? QString::number(*n) : l.aparado(coluna);
}

// One call of the generator.
class Gerador {
public:
    // The context, the data module and the document are kept by reference and must outlive the
    // generator. The list element is fetched once here, and the sections add their items to it.
    Gerador(const ContextoExecucao& ctx, TdmMensais& dm, bool reenvio, cc::DocumentoCadastrosContabeis& doc)
        : ctx_(ctx)
        , dm_(dm)
        , reenvio_(reenvio)
        , doc_(doc)
        , lista_(doc.root().Get_ListaCadastros()) {}

    // Must run before the sections: the first setting chooses the statement and columns of the
    // bank accounts, the second how the number of a convênio is written. Without a configuration
    // row both stay false.
    void leConfiguracao() {
        db::Transaction tx(dm_.conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx, QString::fromLatin1(sql::Configuracao));
        auto rs = st.query();
        if (rs.next()) {
            contaTce_ = rs.toString(0).trimmed() == QLatin1String("S");
            convenioComoGuardado_ = rs.toString(1).trimmed() == QLatin1String("S");
        }
    }

    bool secaoAplicacao();
    bool secaoDomicilio();
    bool secaoFornecedor();
    bool secaoHistorico();
    bool secaoConvenio();
    bool secaoContrato();
    bool secaoAditivoConvenio();
    bool secaoAditivoContrato();

private:
    // The common shape of a section: its rows through `sql`, the own rows,
    // the staged rows of the joint package, the section's state. A Cancel
    // inside the row loop asks "Cancelar?" in every section; False when it
    // was confirmed (the loop ends, the section still adds its staged rows).
    bool secao(const QString& nome, int tabela, const QString& texto, const std::vector<db::Value>& p,
               const std::function<void(const Linha&)>& propria,
               const std::function<void(const Linha&)>& preparada);

    // In a resend the row itself says which operation is sent, from TIPOREENVIO; in a normal month
    // the record goes out as an inclusion.
    QString operacao(const Linha& l) const { return reenvio_ ? l.aparado("TIPOREENVIO") : kInclusao; }
    // Reports a problem without stopping anything. The flag it sets is cleared by secao before the
    // rows are read and looked at after the last row, so one call is enough to mark the whole
    // section as incorrect.
    void erro(const QString& linha) {
        dm_.adicionaLinhaMemo(linha);
        falhou_ = true;
    }
    // The resend statement's argument: the month as stored in REENVIO.
    std::vector<db::Value> reenvioParam() const { return {ctx_.mes}; }
    // Period of the month's statements.
    std::vector<db::Value> periodo() const { return {ctx_.primeiroDia, ctx_.ultimoDia}; }
    // The entity condition of `coluna`: the run's entity, or the entities of
    // its court code when they are grouped. The joint package too keeps to
    // them: the other entities' records come from their staged rows, so no
    // record is written both from the database and from its staged row.
    QString condicao(const char* coluna, std::vector<db::Value>& p) const {
        // Also appends the entity values to p. Parameters are bound by position, so the call has
        // to come after the values that precede the condition in the statement and before those
        // that follow it.
        return ctx_.escopo.condicaoGrupo(QString::fromLatin1(coluna), p);
    }
    // A date element, or an error line naming the record when it is missing
    // (a court file never carries a made-up date).
    template <typename Setter> void data(const QDate& d, Setter set, const QString& falta) {
        // Without a valid date the setter is not called, so the element is left out and the error
        // line is the trace of it.
        if (d.isValid())
            set(d);
        else
            erro(falta);
    }
    // Decides how the party of a convênio or contract is identified. A CPF or CNPJ recognised in
    // documento wins. Otherwise, without carregaXml, the party gets special identification 03
    // built from reserva; with carregaXml, codtip 03 gives the special form and other types the
    // generic registration. In that case the number is doXml when it is filled, and reserva when
    // it is not.
    Identificacao identificacaoParte(const QString& documento, const QString& doXml, const QString& codtip,
                                     const QString& reserva, bool secaoConvenio) const;

    const ContextoExecucao& ctx_;
    TdmMensais& dm_;
    bool reenvio_;
    cc::DocumentoCadastrosContabeis& doc_;
    cc::TXMLListaCadastros_t lista_;
    // Keys of the records written so far, for the whole generation. The kind of record is part of
    // what is registered, so a contract and a convênio with the same numbers do not collide.
    Escritos escritos_;
    // State of the section being generated. secao clears it at the start, erro and some checks set
    // it, and secao turns it into the final state of the section.
    bool falhou_ = false;
    // True when the first configuration column is S: the bank account texts prepared for the court
    // are then preferred over the typed ones.
    bool contaTce_ = false;
    // True when the second configuration column is S. It is combined with carregaXml wherever the
    // number of a convênio is formed, for the convênio itself and for its amendments.
    bool convenioComoGuardado_ = false;
};

bool Gerador::secao(const QString& nome, int tabela, const QString& texto, const std::vector<db::Value>& p,
                    const std::function<void(const Linha&)>& propria,
                    const std::function<void(const Linha&)>& preparada) {
    // The staged rows are opened first and outside the try below. A failure here therefore leaves
    // the section and ends the whole file through the handlers of cadastros, while a failure of
    // the section's own statement is reported and the section goes on.
    DataSet conjunto;
    if (ctx_.conjunto()) {
        // The entities whose own rows the run writes never also come from
        // what they staged.
        std::vector<db::Value> pc{ctx_.MM(), QString::number(ctx_.exercicio)};
        // The values follow the placeholders: month, year, then one value for each grouped entity.
        // With entities 3 and 5 in the group, pc holds four values and foraDasEntidades is asked
        // for two placeholders; both must come from the same list.
        for (const int e : ctx_.escopo.grupo)
            pc.emplace_back(e);
        // tabela is the section's position in the list of staging tables, from 0 for the
        // application codes to 7 for the contract amendments. A section added or moved must keep
        // its number in step with that list.
        conjunto.setCommandText(
            sql::comCondicoes(sql::Preparadas, QString::fromLatin1(sql::TabelasPreparadas[tabela]),
                              sql::foraDasEntidades(qsizetype(ctx_.escopo.grupo.size()))));
        conjunto.open(dm_.conexao(), pc);
    }
    // The section's own rows, read into a dataset of its own. A statement
    // that fails is reported like the data module's `sql` does (state 0,
    // "ERRO: " line, warning box) and the section goes on with its staged rows.
    DataSet linhas(texto);
    // Cleared here, so an error of an earlier section does not mark this one.
    falhou_ = false;
    try {
        if (dm_.tela) dm_.tela->processaEventos();
        linhas.open(dm_.conexao(), p);
        // The bar is sized by the section's own rows. The staged rows are counted afterwards by
        // increments.
        dm_.atualizaProgressBar(Barra::Progresso, 0, linhas.rowCount(), false, false);
        dm_.Insere(nome);
        dm_.alteraStatusXML(EstadoArquivo::Preenchendo);
    } catch (const db::FbError& e) {
        linhas.close();
        // When open throws, the calls that size the bar and enter the section's name have not run.
        // They are made here instead, so the state set at the end belongs to this section and not
        // to the one before it.
        dm_.atualizaProgressBar(Barra::Progresso, 0, 0, false, false);
        dm_.Insere(nome);
        // A statement the run's cancel stopped is no error of the file.
        if (!dm_.CANCELA()) {
            erro(QStringLiteral("ERRO: ") + mensagemDe(e));
            dm_.MsgDialog(mensagemDe(e), kAtencao, mb::ICONWARNING);
        }
    }

    bool continua = true;
    QElapsedTimer eventos;
    eventos.start();
    for (int i = 0; i < linhas.rowCount(); ++i) {
        // Screen events are handled at most about once in 50 ms. A section of 1000 rows that takes
        // 200 ms handles them some four times instead of a thousand.
        if (eventos.elapsed() >= 50 && dm_.tela) {
            dm_.tela->processaEventos();
            eventos.restart();
        }
        // Asked before the row is started, so a record is either written completely or not begun.
        // The rows already added stay in the document. cadastros does not use the returned flag;
        // it asks CONTINUA itself after each section.
        if (!dm_.CONTINUA()) {
            continua = false;
            break;
        }
        propria(Linha(linhas, i));
        dm_.atualizaProgressBar(Barra::Progresso, i + 1, -1, false, false);
    }
    // No cancel is asked for in this loop. It must stay after the own rows: the callbacks drop a
    // staged row whose key is already registered, and that works when the own keys are there
    // first.
    for (int i = 0; i < conjunto.rowCount(); ++i) {
        preparada(Linha(conjunto, i));
        dm_.incrementaProgressBar(Barra::Progresso, 1);
    }
    // One error in any row, own or staged, is enough for the incorrect state. This overrides
    // whatever state a callback set for a single row.
    dm_.alteraStatusXML(falhou_ ? EstadoArquivo::DadosIncorretos : EstadoArquivo::Gerado);
    return continua;
}

// ---- Section 1 -------------------------------------------------------------------------

bool Gerador::secaoAplicacao() {
    std::vector<db::Value> p;
    QString texto;
    if (reenvio_) {
        // The resend statement takes the month alone: no period and no entity condition are added
        // for this section.
        p = reenvioParam();
        texto = QString::fromLatin1(sql::AplicacaoReenvio);
    } else {
        p = {ctx_.ultimoDia};
        // The entity condition stands between the two dates in this statement, so its values are
        // appended after ultimoDia and before primeiroDia. Moving either push_back would bind a
        // date to an entity column.
        const QString c = condicao("C.UG", p);
        p.push_back(ctx_.primeiroDia);
        texto = sql::comCondicoes(sql::AplicacaoMes, c);
    }
    // A staged row equal to a code already written is not written again.
    const auto escreve = [this](const CodigoAplicacao& c, const QString& nome, const QString& op,
                                bool preparada) {
        // The key is registered before preparada is tested, so own rows are recorded too and are
        // written even when the key repeats. A staged row is dropped if the key exists. Testing
        // preparada first would leave own keys unregistered and let staged copies through. A
        // FUNDEB code with parts 200 and 5 has the key "1", "200", "5".
        if (!escritos_.registra(
                QStringLiteral("CodigoAplicacao"),
                {QString::number(c.fundeb), QString::number(c.fixo), QString::number(c.variavel)}) &&
            preparada)
            return;
        const auto item = lista_.Get_CodigoAplicacao().Add();
        // The same two numbers go to one of two pairs of elements, and the FUNDEB flag chooses the
        // pair. That is also why the flag is part of the key: equal numbers with a different flag
        // are two codes.
        if (c.fundeb) {
            item.Set_CodigoAplicacaoFixoFUNDEB(c.fixo);
            item.Set_CodigoAplicacaoVariavelFUNDEB(c.variavel);
        } else {
            item.Set_CodigoAplicacaoFixo(c.fixo);
            item.Set_CodigoAplicacaoVariavel(c.variavel);
        }
        item.Set_NomeCodigoAplicacao(nome);
        item.Set_OperacaoCadastro(op);
    };
    return secao(
        QStringLiteral("CodigoAplicacao"), 0, texto, p,
        [&](const Linha& l) {
            const QString grupo = l.aparado("VINGRUPO");
            const QString desdobro = l.aparado("VINCODIGO");
            // Both checks are made before either result is looked at, so a row that fails in both
            // respects is tested for both in one run.
            const bool grupoOk = dm_.VERIFICA_CODIGO_APLICACAO(
                grupo,
                QStringLiteral("ERRO: MÓDULO CONTAS - CÓDIGO DE APLICAÇÃO INVÁLIDO UTILIZADO EM UMA DAS "
                               "OPÇÕES RECEITA/DESPESA/CONTA CORRENTE"));
            const bool desdobroOk = dm_.VERIFICA_DESDOBRO_CODIGO_APLICACAO(
                grupo, desdobro,
                QStringLiteral("ERRO: MÓDULO CONTAS - O CÓDIGO DE APLICAÇÃO ") + grupo +
                    QStringLiteral(" NÃO PODE SER DESDOBRADO EM ") + desdobro +
                    QStringLiteral(" POIS NÃO É PERMITIDO PELAS REGRAS AUDESP!"));
            // The error text was handed to the checks, so the flag is set directly instead of
            // through erro. The row is left out and its key is not registered, so a staged row
            // with the same code can still be written.
            if (!grupoOk || !desdobroOk) {
                falhou_ = true;
                return;
            }
            // The length is judged on the converted and cut name. "ABCD" has four characters and
            // gives two memo lines, the problem and its solution, but the code is still written
            // with that name.
            const QString nome = semAcentos(l.texto("VINCODIGONOME"), 100);
            if (nome.size() < 5) {
                const QString ref = grupo + u'-' + desdobro + u':' + nome;
                erro(QStringLiteral("NOME DO VINCULO MUITO PEQUENO TEM QUE TER NO MÍNIMO 5 CARACTERES(") +
                     ref + u')');
                erro(QStringLiteral(
                         " SOLUÇÃO: ENTRE NO \"CADASTROS AUXILIARES\" \"CODIGO DE APLICAÇÃO\" E ALTERE O "
                         "NOME DO VINCULO (") +
                     ref + QStringLiteral(") INFORMANDO UM NOME MAIOR, CONTENDO MAIS DE 5 LETRAS!"));
            }
            // Group and subdivision texts become the same numeric form that the staged rows carry,
            // which makes the keys of both sources comparable.
            escreve(codigoAplicacao(grupo, desdobro), nome, operacao(l), false);
        },
        [&](const Linha& l) {
            // Staged numbers are checked before anything is registered or added. A bad row is
            // reported with its CODIGO and skipped, so no half-filled item is left in the list.
            const std::optional<int> fixo = l.inteiro("FIXO");
            const std::optional<int> variavel = l.inteiro("VARIAVEL");
            if (!fixo || !variavel) {
                erro(QStringLiteral("ERRO: CÓDIGO DE APLICAÇÃO IMPORTADO INVÁLIDO (") + l.aparado("FIXO") +
                     u'-' + l.aparado("VARIAVEL") + QStringLiteral(") NA LINHA ") + l.aparado("CODIGO") +
                     QStringLiteral(" DE ADP_CAD_APLICACAO"));
                return;
            }
            // A value other than N counts as FUNDEB, an empty one included. The name and operation
            // are taken as staged, without the cleaning and length test of own rows.
            escreve({l.aparado("FUNDEB") != QLatin1String("N"), *fixo, *variavel}, l.texto("NOME"),
                    l.aparado("OPERACAO"), true);
        });
}

// ---- Section 2 -------------------------------------------------------------------------

bool Gerador::secaoDomicilio() {
    std::vector<db::Value> p;
    QString texto;
    if (reenvio_) {
        // The marked accounts of every entity, as the marks of the codes and
        // the suppliers.
        p = reenvioParam();
        texto = QString::fromLatin1(sql::DomicilioReenvio);
    } else {
        // Here both dates come before the entity values, unlike in the application code section,
        // because the condition follows them in the statement.
        p = {ctx_.ultimoDia, ctx_.primeiroDia};
        const QString c = condicao("D.EMPRESA", p);
        // The setting chooses the statement here and the columns read through doTce below. The
        // columns selected and the columns read have to change together.
        texto = sql::comCondicoes(contaTce_ ? sql::DomicilioMesContaTce : sql::DomicilioMes, c);
    }
    // Own accounts by number and check digit, for the duplicate report.
    std::vector<std::pair<QStringList, int>> contas;
    // Common form of an own and a staged account, so one lambda writes both. An empty bank,
    // agency, digit or application code means that the element is left out.
    struct Domicilio {
        QString banco, agencia, dvAgencia, nomeAgencia, conta, dvConta;
        int tipo = 1;
        QString nomeConta, fonte, aplicacao, operacao;
    };
    // Own accounts are all written (their duplicates are reported below); a
    // staged account equal to one written is not written again.
    const auto escreve = [this](const Domicilio& d, bool preparada) {
        // The key holds bank, agency, account and account digit; the agency's digit is not part of
        // it. As with the application codes, own accounts are registered but written in any case,
        // and only a staged repetition is dropped.
        if (!escritos_.registra(QStringLiteral("DomicilioBancario"),
                                {d.banco, d.agencia, d.conta, d.dvConta}) &&
            preparada)
            return;
        const auto item = lista_.Get_DomicilioBancario().Add();
        // An invalid bank or agency arrives here empty, after its error line, and its element is
        // omitted. The account number has no such test and is written even when it is empty.
        if (!d.banco.isEmpty()) item.Set_CodigoBanco(d.banco);
        if (!d.agencia.isEmpty()) item.Set_CodigoAgencia(d.agencia);
        if (!d.dvAgencia.isEmpty()) item.Set_DVCodigoAgencia(d.dvAgencia);
        item.Set_NomeAgencia(d.nomeAgencia);
        item.Set_ContaCorrente(d.conta);
        if (!d.dvConta.isEmpty()) item.Set_DVContaCorrente(d.dvConta);
        item.Set_TipoContaCorrente(d.tipo);
        item.Set_NomeContaCorrente(d.nomeConta);
        item.Set_CodigoFonteRecursos(d.fonte);
        if (!d.aplicacao.isEmpty()) item.Set_CodigoAplicacao(d.aplicacao);
        item.Set_OperacaoCadastro(d.operacao);
    };
    const bool continua = secao(
        QStringLiteral("DomicilioBancario"), 1, texto, p,
        [&](const Linha& l) {
            Domicilio d;
            // With CONTATCE 'S' the court's texts are written as stored where
            // they are filled; otherwise (and where they are blank) the typed
            // agency and account are split by the rule the reconciliation file
            // uses too.
            const auto doTce = [&](const char* coluna) { return contaTce_ ? l.aparado(coluna) : QString(); };
            // Used for the messages alone, so that they show the account as the user knows it. The
            // number written to the file comes from contaDoDomicilio.
            const QString conta = doTce("CONTA_XML").isEmpty() ? l.aparado("CONTA") : doTce("CONTA_XML");
            const QString recur = l.aparado("RECUR");
            // A working copy for VALIDA_BANCO. The error line reads the column again and so shows
            // the stored text whatever became of the copy.
            QString banco = l.aparado("BANCO");
            if (TdmMensais::VALIDA_BANCO(banco))
                d.banco = banco.trimmed();
            else
                erro(QStringLiteral("ERRO: MÓDULO CONTAS - CONTA CORRENTE - ") + conta + u' ' + recur +
                     QStringLiteral(" BANCO INVÁLIDO->") + l.aparado("BANCO"));
            // No result means that neither the typed agency nor the court's text could be used.
            // Agency and digit then stay empty and the account is still written, with the error
            // line as the sign of it.
            if (const auto ag =
                    agenciaDoDomicilio(l.aparado("AGENCIA"), doTce("AGENCIA_XML"), doTce("DVAGENCIA_XML"))) {
                d.agencia = ag->codigo;
                d.dvAgencia = ag->digito;
            } else {
                erro(QStringLiteral("ERRO: MÓDULO CONTAS - CONTA CORRENTE - ") + conta + u' ' + recur +
                     QStringLiteral(" AGÊNCIA INVÁLIDA->") +
                     (doTce("AGENCIA_XML").isEmpty() ? l.aparado("AGENCIA") : doTce("AGENCIA_XML")));
            }
            const ContaCorrente numero =
                contaDoDomicilio(l.aparado("CONTA"), doTce("CONTA_XML"), doTce("DV_CONTA_XML"));
            d.conta = numero.numero;
            d.dvConta = numero.digito;
            // The user gets the problem and the way to correct it as two lines. The account is not
            // skipped.
            if (d.conta.isEmpty()) {
                erro(QStringLiteral("ERRO:CONTA BANCARIA FICARÁ VAZIA POR TER APENAS UM NÚMERO E NÃO POSSUIR "
                                    "DÍGITO OU POR TER SOMENTE LETRAS-> CONTA:") +
                     conta);
                erro(QStringLiteral(
                    "     Solução:ENTRE NO MÓDULO CONTAS \"CONTA CORRENTE\" E ALTERE A CONTA "
                    "INFORMANDO MAIS DE 1 DIGITO PARA O NÚMERO DA CONTA OU NÚMEROS AO INVÉS DE "
                    "LETRAS!"));
            }
            // The form with the court's texts lists each domicile once, so it
            // counts no duplicates.
            if (!contaTce_) {
                // The list is searched from the start for each account, which keeps the report in
                // the order in which the accounts first appear. Bank and agency are not compared:
                // 123 with digit 4 at two banks counts as 2 and is reported once.
                const QStringList par{d.conta, d.dvConta};
                auto it =
                    std::find_if(contas.begin(), contas.end(), [&](const auto& c) { return c.first == par; });
                if (it == contas.end())
                    contas.push_back({par, 1});
                else
                    ++it->second;
            }
            d.nomeAgencia = semAcentos(l.texto("NOMEAGENCIA"));
            d.tipo = tipoContaCorrente(l.aparado("BALCO"));
            d.nomeConta = semAcentos(recur);
            d.fonte = fonteRecursos(l.aparado("FONGRUPO"));
            // Group and subdivision are joined into one text. An empty result leaves the element
            // out.
            d.aplicacao = codigoAplicacaoTexto(l.aparado("VINGRUPO"), l.aparado("VINCODIGO"));
            // A failed check marks the section, but the account is written all the same, unlike a
            // row of the application code section, which is left out.
            if (!dm_.VERIFICA_CODIGO_APLICACAO(
                    l.aparado("VINGRUPO"),
                    QStringLiteral("ERRO: MÓDULO CONTAS - CÓDIGO DE APLICAÇÃO INVÁLIDO P/ CONTA CORRENTE :") +
                        conta))
                falhou_ = true;
            d.operacao = operacao(l);
            escreve(d, false);
        },
        [&](const Linha& l) {
            Domicilio d;
            // Staged accounts were prepared when their own file was made or loaded, so the columns
            // are copied without splitting or checks. A type that is no whole number becomes 0.
            d.banco = l.aparado("CODIGOBANCO");
            d.agencia = l.aparado("CODIGOAGENCIA");
            d.dvAgencia = l.aparado("DVCODIGOAGENCIA");
            d.nomeAgencia = l.texto("NOMEAGENCIA");
            d.conta = l.aparado("CONTACORRENTE");
            d.dvConta = l.aparado("DVCONTACORRENTE");
            d.tipo = l.inteiro("TIPOCONTACORRENTE").value_or(0);
            d.nomeConta = l.texto("NOMECONTACORRENTE");
            d.fonte = l.aparado("CODFONTEREC");
            d.aplicacao = l.aparado("CODIGOAPLICACAO");
            d.operacao = l.aparado("OPERACAO");
            escreve(d, true);
        });
    // The duplicates can be told only after the last row, when secao has already turned falhou_
    // into the section's state. The lines therefore go straight to the memo and the state is set
    // once more below; calling erro here would not change it.
    bool duplicada = false;
    // An account gives one pair of lines however often it repeats. With the court's texts in use
    // the list is empty and nothing is reported.
    for (const auto& [par, quantos] : contas)
        if (quantos > 1) {
            dm_.adicionaLinhaMemo(QStringLiteral("ERRO:CONTA BANCARIA DUPLICADA - CONTA:") + par[0] +
                                  QStringLiteral(" DV:") + par[1]);
            dm_.adicionaLinhaMemo(
                QStringLiteral("     Solução:ENTRE NO MÓDULO CONTAS \"CONTA CORRENTE\" E ALTERE A CONTA :") +
                par[0]);
            duplicada = true;
        }
    if (duplicada) dm_.alteraStatusXML(EstadoArquivo::DadosIncorretos);
    return continua;
}

// ---- Section 3 -------------------------------------------------------------------------

bool Gerador::secaoFornecedor() {
    std::vector<db::Value> p;
    QString texto;
    if (reenvio_) {
        p = reenvioParam();
        texto = QString::fromLatin1(sql::FornecedorReenvio);
    } else {
        p = {ctx_.ultimoDia, ctx_.primeiroDia};
        // The period is the whole filter: no entity condition is added, so suppliers are not
        // separated by entity.
        texto = QString::fromLatin1(sql::FornecedorMes);
    }
    // Type codes written as a generic registration when carregaXml is on. With it off, the same
    // suppliers go through the document classes in the other branch.
    static const QStringList kGenericos{"04", "05", "06", "07", "08", "09"};
    const bool continua = secao(
        QStringLiteral("CredorFornecedorDevedor"), 2, texto, p,
        [&](const Linha& l) {
            // Tells whether this row is correct, while falhou_ covers the whole section. The
            // helper below sets both through erro, so a good row after a bad one does not hide the
            // earlier error.
            bool valido = true;
            const auto invalido = [&](const QString& linha) {
                erro(linha);
                valido = false;
            };
            const QString codif = l.aparado("CODIF");
            const QString nomeBruto = l.aparado("NOME");
            const QString codtip = l.aparado("CODTIP");
            const Documento doc = classificaDocumento(l.texto("INSMF"));
            // Three uses of one column: nome is cleaned, cut at 100 and put in upper case for the
            // file, nomeBruto keeps the stored text for messages, and Fornecimento further down
            // takes the name cleaned but uncut.
            const QString nome = cortaNoLimite(TIRA_ACENTOS(l.texto("NOME")), 100, Caixa::Alta);
            const QString op = operacao(l);
            if (ctx_.carregaXml && kGenericos.contains(codtip)) {
                // A supplier without a document is known by the digits of its code, otherwise by
                // the digits of its document.
                const QString numero =
                    doc.classe == ClasseDocumento::SemDocumento ? SO_NUMEROS(codif) : doc.digitos;
                // The result is not used, since own rows are written in any case. The call matters
                // because it blocks a staged row with the same type and number later.
                escritos_.registra(QStringLiteral("InscricaoGenerica"), {codtip, numero});
                const auto item = lista_.Get_InscricaoGenerica().Add();
                const auto ig = item.Get_InscricaoGenerica();
                ig.Set_Tipo(codtip);
                ig.Set_Numero(numero);
                // The error does not keep the name from being written; the item stays complete in
                // the list and the section ends as incorrect.
                if (nome.size() < 5)
                    invalido(QStringLiteral(
                                 "ERRO:CADASTRO FORNECEDOR - NOME NÃO PODE TER MENOS DE CINCO CARACTERES - "
                                 "COD:") +
                             codif + QStringLiteral(" - NOME:") + nome);
                item.Set_Nome(nome);
                item.Set_OperacaoCadastro(op);
            } else {
                Identificacao id;
                // Each class fixes the element, the type code and the number together: special
                // identification with 03, CPF with 02, CNPJ with 01. The type code and number then
                // form the key, in the same form in which staged rows hold TIPO and NUMERO.
                switch (doc.classe) {
                case ClasseDocumento::SemDocumento:
                    id = {ElementoIdentificacao::IdentificacaoEspecial, QStringLiteral("03"),
                          SO_NUMEROS(codif)};
                    break;
                case ClasseDocumento::Cpf:
                    id = {ElementoIdentificacao::CPF, QStringLiteral("02"), doc.numeroXml()};
                    // A document that fails its check is reported but still written, so the record
                    // can be found in the file by its number.
                    if (!doc.valido)
                        invalido(QStringLiteral("ERRO:CADASTRO FORNECEDOR - CPF INVÁLIDO(") + doc.digitos +
                                 QStringLiteral(") COD:") + codif + QStringLiteral(" NOME:") + nomeBruto);
                    break;
                case ClasseDocumento::Cnpj:
                    id = {ElementoIdentificacao::CNPJ, QStringLiteral("01"), doc.numeroXml()};
                    if (!doc.valido)
                        invalido(QStringLiteral("ERRO:CADASTRO FORNECEDOR - CNPJ INVÁLIDO(") + doc.digitos +
                                 QStringLiteral(") COD:") + codif + QStringLiteral(" NOME:") + nomeBruto);
                    break;
                }
                escritos_.registra(QStringLiteral("Credor"), {id.tipo, id.numero});
                const auto item = lista_.Get_CredorFornecedorDevedor().Add();
                escreveIdentificacao(item.Get_Identificacao(), id);
                if (nome.size() < 5)
                    invalido(QStringLiteral(
                                 "ERRO:CADASTRO FORNECEDOR - NOME NÃO PODE TER MENOS DE CINCO CARACTERES - "
                                 "COD:") +
                             codif + QStringLiteral(" - NOME:") + nome);
                item.Set_Nome(nome);
                const auto end = item.Get_Endereco();
                const QString rua = semAcentos(l.texto("ENDER")).trimmed();
                if (!rua.isEmpty()) {
                    // Street and number are joined before the length is tested. "RUA" with number
                    // "12" becomes "RUA 12", six characters, and passes although the street alone
                    // would be too short.
                    const QString logradouro = rua + u' ' + semAcentos(l.texto("NUMERO")).trimmed();
                    if (logradouro.size() < 5)
                        invalido(QStringLiteral(
                                     "ERRO:CADASTRO FORNECEDOR - LOGRADOURO NÃO PODE TER MENOS DE CINCO "
                                     "CARACTERES - COD:") +
                                 codif + QStringLiteral(" - LOGRADOURO:") +
                                 semAcentos(l.texto("ENDER"), 100));
                    end.Set_Logradouro(logradouro);
                } else {
                    // A missing street is no error: a fixed text stands in for it, as for a
                    // missing district and city below. A street that is present but too short is
                    // an error.
                    end.Set_Logradouro(QStringLiteral("Nao definido"));
                }
                const QString bairro = semAcentos(l.texto("BAIRRO")).trimmed();
                // An empty district passes this test and gets the fixed text. A district of one or
                // two characters is reported and written as it is.
                if (!bairro.isEmpty() && bairro.size() < 3)
                    invalido(QStringLiteral(
                                 "ERRO:CADASTRO FORNECEDOR - BAIRRO NÃO PODE TER MENOS DE TRÊS CARACTERES - "
                                 "COD:") +
                             codif + QStringLiteral(" - BAIRRO:") + semAcentos(l.texto("BAIRRO"), 100));
                end.Set_Bairro(bairro.isEmpty() ? QStringLiteral("Nao definido") : bairro);
                const QString cidade = semAcentos(l.texto("CEPCI")).trimmed();
                end.Set_Cidade(cidade.isEmpty() ? QStringLiteral("Nao definido") : cidade);
                // An empty state is reported like an invalid one, not
                // written as "SP".
                QString uf = l.aparado("UF");
                // The empty test comes first, so an empty state never reaches VALIDA_UF. With an
                // invalid state the element is left out.
                if (!uf.isEmpty() && TdmMensais::VALIDA_UF(uf))
                    end.Set_UF(uf.trimmed());
                else
                    invalido(QStringLiteral("ERRO: MÓDULO CONTAS- FORNECEDOR - ") + codif + u' ' + nomeBruto +
                             QStringLiteral("->ERRO: ESTADO INVÁLIDO->") + l.aparado("UF"));
                QString cep = l.aparado("CEP");
                // The text handed to Valida_CEP is the one written when it passes. On failure a
                // zero code fills the element, and the error line shows the stored text, read
                // again from the row.
                if (TdmMensais::Valida_CEP(cep)) {
                    end.Set_CEP(cep);
                } else {
                    end.Set_CEP(QStringLiteral("00000-000"));
                    invalido(QStringLiteral("ERRO:CADASTRO FORNECEDOR - CEP INVÁLIDO(") + l.aparado("CEP") +
                             QStringLiteral(") COD:") + codif + QStringLiteral(" NOME:") + nomeBruto);
                }
                item.Set_Fornecimento(semAcentos(l.texto("NOME")));
                item.Set_OperacaoCadastro(op);
            }
            // State after this one row. secao sets the final state from falhou_ after the last
            // row, so a correct last supplier does not cover an earlier error.
            dm_.alteraStatusXML(valido ? EstadoArquivo::Gerado : EstadoArquivo::DadosIncorretos);
        },
        [&](const Linha& l) {
            const QString tipo = l.aparado("TIPO");
            if (tipo == QLatin1String("09")) {
                if (!escritos_.registra(QStringLiteral("InscricaoGenerica"), {tipo, l.aparado("NUMERO")}))
                    return;
                const auto item = lista_.Get_InscricaoGenerica().Add();
                item.Get_InscricaoGenerica().Set_Tipo(tipo);
                item.Get_InscricaoGenerica().Set_Numero(l.aparado("NUMERO"));
                item.Set_Nome(l.texto("NOME"));
                item.Set_OperacaoCadastro(l.aparado("OPERACAO"));
                return;
            }
            const ElementoIdentificacao el = tipo == QLatin1String("01") ? ElementoIdentificacao::CNPJ
                                             : tipo == QLatin1String("02")
                                                 ? ElementoIdentificacao::CPF
                                                 : ElementoIdentificacao::IdentificacaoEspecial;
            // The key has the same two parts as for own suppliers, so a supplier registered by
            // several entities appears once. The first one written wins, and own rows come before
            // staged ones.
            if (!escritos_.registra(QStringLiteral("Credor"), {tipo, l.aparado("NUMERO")})) return;
            const auto item = lista_.Get_CredorFornecedorDevedor().Add();
            escreveIdentificacao(item.Get_Identificacao(), {el, tipo, l.aparado("NUMERO")});
            item.Set_Nome(l.texto("NOME"));
            const auto end = item.Get_Endereco();
            // Address parts missing from the staged row are left out. The fixed texts for missing
            // parts are put in for own rows alone.
            if (!l.vazio("LOGRADOURO")) end.Set_Logradouro(l.texto("LOGRADOURO"));
            if (!l.vazio("BAIRRO")) end.Set_Bairro(l.texto("BAIRRO"));
            if (!l.vazio("CIDADE")) end.Set_Cidade(l.texto("CIDADE"));
            if (!l.vazio("UF")) end.Set_UF(l.aparado("UF"));
            if (!l.vazio("CEP")) end.Set_CEP(l.aparado("CEP"));
            if (!l.vazio("FORNECIMENTO")) item.Set_Fornecimento(l.texto("FORNECIMENTO"));
            item.Set_OperacaoCadastro(l.aparado("OPERACAO"));
        });
    return continua;
}

// ---- Section 4 -------------------------------------------------------------------------

bool Gerador::secaoHistorico() {
    std::vector<db::Value> p;
    QString texto;
    if (reenvio_) {
        // The entity values are added by condicao after the month, and in the other branch after
        // the two dates. The key also holds the entity, because two entities may use the same
        // commitment number in one year.
        p = reenvioParam();
        texto = sql::comCondicoes(sql::HistoricoReenvio, condicao("S.EMPRESA", p));
    } else {
        p = periodo();
        texto = sql::comCondicoes(sql::HistoricoMes, condicao("S.EMPRESA", p));
    }
    // Serves own rows whose filling threw and staged rows with unusable numbers. The second
    // argument is the commitment's type for the former and its year for the latter; the text is
    // cut at 100 characters to keep the memo line short.
    const auto invalido = [this](const QString& numero, const QString& tipo, const QString& historico) {
        erro(QStringLiteral("ERRO: MÓDULO CONTAS- EMPENHO - ") + numero + u'/' + tipo +
             QStringLiteral("->ERRO: HISTÓRICO INVÁLIDO -> ") + historico.left(100));
    };
    return secao(
        QStringLiteral("HistoricoEmpenho"), 3, texto, p,
        [&](const Linha& l) {
            const QString nempg = l.aparado("NEMPG");
            const QString tpem = l.aparado("TPEM");
            // The year of the commitment comes from this date and goes into both the key and the
            // element. QDate gives year 0 for a missing date.
            const QDate data = l.data("DT_INSERIR");
            escritos_.registra(QStringLiteral("HistoricoEmpenho"),
                               {entidadeDoCadastro(l, "EMPRESA"), nempg, QString::number(data.year())});
            const auto item = lista_.Get_HistoricoEmpenho().Add();
            // An exception while one commitment is filled becomes an error line for that
            // commitment, and the loop goes on with the next row. Without this handler it would
            // leave the section and end the file.
            try {
                const auto numero = item.Get_NumeroEmpenho();
                numero.Set_Numero(nempg);
                numero.Set_Ano(data.year());
                const std::optional<int> uo = l.inteiro("UO_AUDESP");
                // A numeric code on the row is taken first. Otherwise the data module works it out
                // from PODER and ORGAO joined, and for the executing unit below from CODLO.
                item.Set_UnidadeOrcamentaria(uo ? *uo
                                                : dm_.RETORNA_UO(l.aparado("PODER") + l.aparado("ORGAO")));
                const std::optional<int> ue = l.inteiro("UE_AUDESP");
                item.Set_UnidadeExecutora(ue ? *ue : dm_.RETORNA_UE(l.aparado("CODLO")));
                const QString contrato = l.aparado("CONTRATO");
                if (!contrato.isEmpty()) {
                    const auto nc = item.Get_NumeroContrato();
                    // The last three characters are cut off: "0123/24" gives "0123". The year does
                    // not come from that suffix but from ANOCONTRATO. With fewer than three
                    // characters the length is negative, and left then returns the whole text.
                    nc.Set_Numero(contrato.left(contrato.size() - 3).trimmed());
                    // An empty CODIGOCONTRATO means that the contract named on the commitment has
                    // no record in the register. The error is reported, and the number stays in
                    // the item without a year.
                    if (l.vazio("CODIGOCONTRATO")) {
                        erro(QStringLiteral("ERRO: MÓDULO CONTAS- CONTRATO N.º ") + contrato +
                             QStringLiteral(" INFORMADO NO EMPENHO N.º '") + nempg + u'/' + tpem +
                             QStringLiteral("' NÃO ENCONTRADO NA TABELA DE CADASTRO DE CONTRATOS!!!"));
                    } else if (const auto ano = l.inteiro("ANOCONTRATO")) {
                        nc.Set_Ano(*ano);
                    } else {
                        erro(QStringLiteral("ERRO: MÓDULO CONTAS- ANO DO CONTRATO N.º ") + contrato +
                             QStringLiteral(" NÃO PODE SER VAZIO!!!"));
                    }
                }
                const QString produ = l.texto("PRODU");
                QString historico = semAcentos(produ, 1000);
                const bool curto = historico.size() < 10;
                // Characters 30 and 31 are control characters that XML 1.0 does not allow in a
                // document, so they must go before the text is set. The length was measured before
                // this, on the text as cut.
                historico.remove(QChar(31)).remove(QChar(30));
                // The line quotes the first 100 converted characters so the user can recognise the
                // commitment. The short text is still written below.
                if (curto)
                    erro(QStringLiteral("ERRO: MÓDULO CONTAS- EMPENHO - ") + nempg + u' ' + tpem +
                         QStringLiteral(
                             "->ERRO: HISTÓRICO DO EMPENHO DEVE POSSUIR MAIS DE 10 CARACTERES -> ") +
                         semAcentos(produ, 100));
                item.Set_Historico(historico);
                item.Set_OperacaoCadastro(operacao(l));
            } catch (const std::exception&) {
                invalido(nempg, tpem, l.texto("PRODU"));
            }
        },
        [&](const Linha& l) {
            const std::optional<int> ano = l.inteiro("ANO");
            const std::optional<int> uo = l.inteiro("UO");
            const std::optional<int> ue = l.inteiro("UE");
            const std::optional<int> anoContrato = l.inteiro("ANOCONTRATO");
            // The commitment's year and both unit codes must be whole numbers. The contract's year
            // may be empty, since a commitment need not have a contract, but "20x4" rejects the
            // row.
            if (!ano || !uo || !ue || (!l.vazio("ANOCONTRATO") && !anoContrato)) {
                invalido(l.aparado("NUMERO"), l.aparado("ANO"), l.texto("HISTORICO"));
                return;
            }
            if (!escritos_.registra(
                    QStringLiteral("HistoricoEmpenho"),
                    {entidadeDoCadastro(l, "ENTIDADE_VOXA"), l.aparado("NUMERO"), QString::number(*ano)}))
                return;
            const auto item = lista_.Get_HistoricoEmpenho().Add();
            item.Get_NumeroEmpenho().Set_Numero(l.aparado("NUMERO"));
            item.Get_NumeroEmpenho().Set_Ano(*ano);
            item.Set_UnidadeOrcamentaria(*uo);
            item.Set_UnidadeExecutora(*ue);
            // The contract element is asked for only when there is a number or a year to put in
            // it, and each of the two is set on its own.
            if (!l.vazio("NUMEROCONTRATO") || anoContrato) {
                const auto nc = item.Get_NumeroContrato();
                if (!l.vazio("NUMEROCONTRATO")) nc.Set_Numero(l.aparado("NUMEROCONTRATO"));
                if (anoContrato) nc.Set_Ano(*anoContrato);
            }
            item.Set_Historico(l.texto("HISTORICO"));
            item.Set_OperacaoCadastro(l.aparado("OPERACAO"));
        });
}

// ---- The party of a convênio or a contract ---------------------------------------------

Identificacao Gerador::identificacaoParte(const QString& documento, const QString& doXml,
                                          const QString& codtip, const QString& reserva,
                                          bool secaoConvenio) const {
    const Documento d = classificaDocumento(documento);
    switch (d.classe) {
    case ClasseDocumento::Cpf:
        return {ElementoIdentificacao::CPF, QStringLiteral("02"), d.digitos};
    case ClasseDocumento::Cnpj:
        return {ElementoIdentificacao::CNPJ, QStringLiteral("01"), d.digitos};
    case ClasseDocumento::SemDocumento:
        break;
    }
    // An example of the fallbacks, with no recognised document, doXml blank and reserva "12-A":
    // without carregaXml the result is type 03 with "12"; with it, codtip "03" gives "12" as well,
    // while codtip "05" gives a generic registration with "12-A".
    if (!ctx_.carregaXml)
        return {ElementoIdentificacao::IdentificacaoEspecial, QStringLiteral("03"), SO_NUMEROS(reserva)};
    const QString x = doXml.trimmed();
    if (codtip == QLatin1String("03"))
        return {ElementoIdentificacao::IdentificacaoEspecial, codtip, x.isEmpty() ? SO_NUMEROS(reserva) : x};
    // A contract party without its court number keeps the code it is
    // known by, like a convênio's.
    Q_UNUSED(secaoConvenio);
    return {ElementoIdentificacao::InscricaoGenerica, codtip, x.isEmpty() ? reserva.trimmed() : x};
}

// ---- Section 5 -------------------------------------------------------------------------

bool Gerador::secaoConvenio() {
    std::vector<db::Value> p;
    QString texto;
    if (reenvio_) {
        p = reenvioParam();
    } else {
        // The month's statement takes the last day twice and then the first day. The resend
        // statement takes the month instead.
        p = {ctx_.ultimoDia, ctx_.ultimoDia, ctx_.primeiroDia};
    }
    // Called once for both branches, because in either statement the entity condition comes after
    // the parameters already in p.
    const QString c = condicao("C.EMPRESA", p);
    texto = sql::comCondicoes(reenvio_ ? sql::ConvenioReenvio : sql::ConvenioMes, c);
    // The columns a convênio must have, with the two lines of each; the
    // convênio's code ends both.
    struct Verificacao {
        // The column name is looked up as Latin-1 and must stay plain ASCII. The two texts hold
        // accents and are converted from UTF-8 when they are used.
        const char* coluna;
        const char* primeiro;
        const char* segundo;
    };
    // An entry added here is checked and reported without further code, provided the convênio
    // statements select its column.
    static const Verificacao kVerificacoes[] = {
        {"NUMCONV", " SEM NÚMERO DO CONVÊNIO.",
         "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME O NÚMERO DO CONVENIO P/ O CONVENIO DE COD:"},
        {"DATA", " SEM DATA DO CONVÊNIO.",
         "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME A DATA DO CONVENIO P/ O CONVENIO DE COD:"},
        {"DTVENC", " SEM DATA DE VENCIMENTO.",
         "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME A DATA DE VENCIMENTO P/ O CONVENIO DE COD:"},
        {"VINGRUPO", " SEM GRUPO DE APLICAÇÃO.",
         "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME O GRUPO DE APLICAÇÃO P/ O CONVENIO DE COD:"},
        {"VINCODIGO", " SEM CODIGO DE APLICAÇÃO.",
         "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME O CODIGO DE APLICAÇÃO P/ O CONVENIO DE COD:"},
        {"FONGRUPO", " SEM FONTE DE RECURSO.",
         "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME A FONTE DE RECURSO P/ O CONVENIO DE COD:"},
        {"CODIF_FAVORECIDO", " SEM INFORMAÇÃO DO FAVORECIDO.",
         "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME O ORGÃO FAVORECIDO P/ O CONVENIO DE COD:"},
        {"CODIF_CONCEDIDO", " SEM INFORMAÇÃO DO ORGÃO CONCESSOR.",
         "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME O ORGÃO CONCESSOR P/ O CONVENIO DE COD:"},
        {"LEGISLACAOTIPO", " SEM INFORMAÇÃO DO TIPO DE LEGISLAÇÃO.",
         "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME O TIPO DE LEGISLAÇÃO P/ O CONVENIO DE COD:"},
    };
    return secao(
        QStringLiteral("ConvenioInicial"), 4, texto, p,
        [&](const Linha& l) {
            const QString cod = l.aparado("CONVENIO");
            // Writes the two lines of one problem, both ending in or naming the convênio's code,
            // and marks the section through erro.
            const auto par = [&](const QString& primeiro, const QString& segundo) {
                erro(QStringLiteral("ERRO:CADASTRO DE CONVÊNIOS - COD:") + cod + primeiro);
                erro(segundo + cod);
            };
            // These checks mark the section failed: a row reported as
            // written without problems beside its error lines would
            // contradict the log.
            for (const Verificacao& v : kVerificacoes) {
                // NULL counts as missing for any column. A date that is not NULL is accepted by
                // its type; another value must leave something after SO_NUMEROS, so a "0" is
                // accepted and a text of blanks is not.
                const db::Value valor = l.valor(v.coluna);
                const bool vazio = valor.isNull() || (valor.type() != db::Value::Type::Date &&
                                                      SO_NUMEROS(valor.toString()).isEmpty());
                // There is no early exit: a convênio that lacks three of the nine columns gives
                // six lines at once, so the user can correct them together. The row is written
                // afterwards with what it has.
                if (vazio) par(QString::fromUtf8(v.primeiro), QString::fromUtf8(v.segundo));
            }
            const QString objeto = semAcentos(l.texto("ESPECIF"), 100);
            // Five characters are still too few: "OBRAS" is reported, "OBRAS A" passes. An empty
            // text gets its own message, so the user knows whether to enter or to extend the
            // description.
            if (objeto.trimmed().size() <= 5) {
                if (objeto.trimmed().isEmpty())
                    par(QStringLiteral(" SEM DESCRIÇÃO DO CONVENIO."),
                        QStringLiteral(
                            "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E INFORME A DESCRIÇÃO P/ O "
                            "CONVENIO DE COD:"));
                else
                    par(QStringLiteral(" DESCRIÇÃO DO CONVENIO DEVE POSSUIR MAIS DE 5 CARACTERES."),
                        QStringLiteral(
                            "     Solução:ENTRE NO CADASTRO DE CONVÊNIO E ALTERE A DESCRIÇÃO DETALHANDO UM "
                            "POUCO MAIS SOBRE CONVENIO DE COD:"));
            }
            // The second argument must be formed as in the amendments section. If the two
            // differed, an amendment would name its convênio by another number than the one
            // written here.
            const QString numero =
                numeroConvenio(l.aparado("NUMCONV"), ctx_.carregaXml || convenioComoGuardado_);
            // A missing year becomes 0 in both the key and the element.
            const int ano = l.inteiro("ANOCONVENIO").value_or(0);
            escritos_.registra(QStringLiteral("ConvenioInicial"),
                               {entidadeDoCadastro(l, "EMPRESA"), numero, QString::number(ano)});
            const auto item = lista_.Get_ConvenioInicial().Add();
            item.Get_Numero().Set_Numero(numero);
            item.Get_Numero().Set_Ano(ano);
            item.Set_TipoConvenio(tipoConvenio(l.aparado("TIPO")));
            item.Set_OrgaoConcedente(semAcentos(l.texto("NOME_CONCEDIDO"), 100));
            item.Set_FonteRecursos(fonteRecursos(l.aparado("FONGRUPO")));
            item.Set_CodigoAplicacao(codigoAplicacaoTexto(l.aparado("VINGRUPO"), l.aparado("VINCODIGO")));
            // CODIF is the last resort for the number, after the document and the court's text.
            // The flag at the end does not change the result.
            escreveIdentificacao(item.Get_IdentificacaoFavorecido(),
                                 identificacaoParte(l.texto("INSMF_FAVORECIDO"), l.texto("XML_FAVORECIDO"),
                                                    l.aparado("CODTIP"), l.aparado("CODIF"), true));
            const auto leg = item.Get_Legislacao();
            // A missing type falls back to 0 so that the element can be set; the column is in the
            // table of checks, so it has been reported already.
            leg.Set_Tipo(l.inteiro("LEGISLACAOTIPO").value_or(0));
            leg.Set_Numero(formataAno(l.texto("LEGISLACAONUM"), ctx_.exercicio));
            item.Set_NumeroProcessoNoOrgao(formataAno(l.texto("PROCESSO"), ctx_.exercicio));
            // A missing date is already reported by the checks above.
            if (l.data("DATA").isValid()) item.Set_DataAssinatura(l.data("DATA"));
            if (l.data("DTVENC").isValid()) item.Set_DataTermino(l.data("DTVENC"));
            item.Set_Objeto(objeto);
            item.Set_ValorConvenioInicial(l.dinheiro("VALOR"));
            item.Set_OperacaoCadastro(operacao(l));
        },
        [&](const Linha& l) {
            const std::optional<int> ano = l.inteiro("ANOCONVENIO");
            const std::optional<int> tipoLeg = l.inteiro("TIPOLEGISLACAO");
            // The legislation type may be empty and is then written as 0 below. A text that is no
            // number rejects the row, which is reported with its CODIGO.
            if (!ano || (!l.vazio("TIPOLEGISLACAO") && !tipoLeg)) {
                erro(QStringLiteral("ERRO: CONVÊNIO IMPORTADO INVÁLIDO - ") + l.aparado("NUMEROCONVENIO") +
                     u'/' + l.aparado("ANOCONVENIO") + QStringLiteral(" NA LINHA ") + l.aparado("CODIGO") +
                     QStringLiteral(" DE ADP_CAD_CONVENIOINICIAL"));
                return;
            }
            // The key is entity, number and year, as for own convênios, with the staged number
            // taken as it was stored.
            if (!escritos_.registra(QStringLiteral("ConvenioInicial"),
                                    {entidadeDoCadastro(l, "ENTIDADE_VOXA"), l.aparado("NUMEROCONVENIO"),
                                     QString::number(*ano)}))
                return;
            const auto item = lista_.Get_ConvenioInicial().Add();
            item.Get_Numero().Set_Numero(l.aparado("NUMEROCONVENIO"));
            item.Get_Numero().Set_Ano(*ano);
            item.Set_TipoConvenio(l.aparado("TIPOCONVENIO"));
            item.Set_OrgaoConcedente(l.texto("ORGAOCONCEDENTE"));
            item.Set_FonteRecursos(l.aparado("FONTERECURSO"));
            item.Set_CodigoAplicacao(l.aparado("CODIGOAPLICACAO"));
            const QString tipo = l.aparado("TIPODOCUMENTO");
            escreveIdentificacao(item.Get_IdentificacaoFavorecido(),
                                 {elementoDoTipo(tipo), tipo, l.aparado("NUMERODOCUMENTO")});
            item.Get_Legislacao().Set_Tipo(tipoLeg.value_or(0));
            item.Get_Legislacao().Set_Numero(l.aparado("NUMEROLEGISLACAO"));
            item.Set_NumeroProcessoNoOrgao(l.aparado("NUMEROPROCESSOORGAO"));
            // Staged dates are texts in ISO form. "2024-03-15" is read; "15/03/2024" gives an
            // invalid date, and the element is left out without an error line.
            const QDate assinatura = QDate::fromString(l.aparado("DATAASSINATURA"), Qt::ISODate);
            // The column is spelled DATATERMINIO here and DATATERMINO in the staged contracts, so
            // the two reads are not interchangeable.
            const QDate termino = QDate::fromString(l.aparado("DATATERMINIO"), Qt::ISODate);
            if (assinatura.isValid()) item.Set_DataAssinatura(assinatura);
            if (termino.isValid()) item.Set_DataTermino(termino);
            item.Set_Objeto(l.texto("OBJETO"));
            item.Set_ValorConvenioInicial(l.dinheiro("VALOR"));
            item.Set_OperacaoCadastro(l.aparado("OPERACAO"));
        });
}

// ---- Section 6 -------------------------------------------------------------------------

bool Gerador::secaoContrato() {
    std::vector<db::Value> p =
        reenvio_ ? reenvioParam() : std::vector<db::Value>{ctx_.ultimoDia, ctx_.ultimoDia, ctx_.primeiroDia};
    // condicao appends the entity values to p while the text is being built. p is therefore
    // complete when it is passed to secao, and must not be copied before this statement.
    const QString texto =
        sql::comCondicoes(reenvio_ ? sql::ContratoReenvio : sql::ContratoMes, condicao("A.EMPRESA", p));
    return secao(
        QStringLiteral("ContratoInicial"), 5, texto, p,
        [&](const Linha& l) {
            const QString numeroContrato = l.aparado("NUMEROCONTRATO");
            const QString anoTexto = l.aparado("ANOCONTRATO");
            // Common start of the contract's error lines. It uses the number and year as stored in
            // the register, not the court's number that may be written to the file.
            const QString ref =
                QStringLiteral("ERRO:CADASTRO DE CONTRATOS - COD:") + numeroContrato + u'/' + anoTexto;
            // The court's number is preferred when carregaXml is on and the column is filled. The
            // contract amendments use the same rule, which keeps them pointing at the contract as
            // written here.
            const QString numero =
                ctx_.carregaXml && !l.vazio("CONTRATO_XML") ? l.aparado("CONTRATO_XML") : numeroContrato;
            const std::optional<int> ano = l.inteiro("ANOCONTRATO");
            // A missing year is 0 in the key, while the element for it is left out below and the
            // error is reported.
            escritos_.registra(QStringLiteral("ContratoInicial"),
                               {entidadeDoCadastro(l, "EMPRESA"), numero, QString::number(ano.value_or(0))});
            const auto item = lista_.Get_ContratoInicial().Add();
            item.Get_Numero().Set_Numero(numero);
            if (!ano)
                erro(ref + QStringLiteral(" SEM O ANO DO CONTRATO"));
            else {
                item.Get_Numero().Set_Ano(*ano);
                // The year is already set when this is tested: 1969 is written and reported, 1970
                // is accepted.
                if (*ano < 1970) erro(ref + QStringLiteral(" COM O ANO DO CONTRATO INVÁLIDO"));
            }
            if (const auto tipo = l.inteiro("TIPOCONTRATACAO"))
                item.Set_TipoContratacao(*tipo);
            else
                erro(ref + QStringLiteral(" COM O TIPO DE CONTRATAÇÃO INVÁLIDO"));
            // The document column is passed twice. When no CPF or CNPJ is recognised in it and
            // there is no court text, the same stored text serves as the party's number.
            escreveIdentificacao(item.Get_IdentificacaoContratado(),
                                 identificacaoParte(l.texto("NUMERODOCUMENTO"), l.texto("DOC_XML"),
                                                    l.aparado("CODTIP"), l.aparado("NUMERODOCUMENTO"),
                                                    false));
            // The process is the contract's number with a year. With carregaXml that is the
            // contract's own year; otherwise it is the last four characters of the formatted
            // CODIGO. If that is "15/2024", contract 88 is written as "88/2024".
            const QString formatado = formataAno(l.aparado("CODIGO"), ctx_.exercicio);
            item.Set_NumeroProcessoNoOrgao(numeroContrato + u'/' +
                                           (ctx_.carregaXml ? anoTexto : formatado.right(4)));
            item.Set_Objeto(semAcentos(l.texto("OBJETO")));
            data(
                l.data("DATAASSINATURA"), [&](const QDate& d) { item.Set_DataAssinatura(d); },
                ref + QStringLiteral(" SEM DATA DE ASSINATURA"));
            const QDate vigencia = l.data("VIGENCIA");
            data(
                vigencia, [&](const QDate& d) { item.Set_DataTermino(d); },
                ref + QStringLiteral(" SEM DATA DE VIGÊNCIA FINAL"));
            // The date has been written by then, so this adds a warning of a likely typing error
            // and removes nothing. 31/12/2050 passes and 01/01/2051 is reported. A missing date
            // was reported just above and is excluded here.
            if (vigencia.isValid() && vigencia.year() > 2050)
                erro(ref + QStringLiteral(" COM A DATA DE VIGÊNCIA FINAL \"") +
                     vigencia.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\" INVÁLIDA"));
            item.Set_ValorContratoInicial(l.dinheiro("VALCON"));
            // The modality leads to one of three results: an expense without bidding, an expense
            // with bidding and its number, or, when a bidding number is needed and PROCLIC is
            // blank, an error line with neither element.
            const int modalidade = codigoModalidade(l.texto("MODALI"));
            if (semLicitacao(modalidade)) {
                item.Set_DespesaSemLicitacao(QString::number(modalidade));
            } else if (!l.vazio("PROCLIC")) {
                const auto com = item.Get_DespesaComLicitacao();
                com.Set_CodigoComLicitacao(QString::number(modalidade));
                com.Set_NumeroLicitacao(formataAno(l.texto("PROCLIC"), ctx_.exercicio));
            } else {
                erro(ref + QStringLiteral(" SEM INFORMAÇÃO DO NÚMERO DE LICITAÇÃO"));
            }
            item.Set_OperacaoCadastro(kInclusao);
        },
        [&](const Linha& l) {
            const std::optional<int> ano = l.inteiro("ANOCONTRATO");
            const std::optional<int> tipo = l.inteiro("TIPOCONTRATACAO");
            // Year and contract type are both required, because both are set without a fallback. A
            // rejected row is not registered.
            if (!ano || !tipo) {
                erro(QStringLiteral("ERRO: CONTRATO IMPORTADO INVÁLIDO - ") + l.aparado("NUMEROCONTRATO") +
                     u'/' + l.aparado("ANOCONTRATO") + QStringLiteral(" NA LINHA ") + l.aparado("CODIGO") +
                     QStringLiteral(" DE ADP_CAD_CONTRATOINICIAL"));
                return;
            }
            // Own contracts are registered under the number chosen for the file, so the comparison
            // is between written numbers and not between register numbers.
            if (!escritos_.registra(QStringLiteral("ContratoInicial"),
                                    {entidadeDoCadastro(l, "ENTIDADE_VOXA"), l.aparado("NUMEROCONTRATO"),
                                     QString::number(*ano)}))
                return;
            const auto item = lista_.Get_ContratoInicial().Add();
            item.Get_Numero().Set_Numero(l.aparado("NUMEROCONTRATO"));
            item.Get_Numero().Set_Ano(*ano);
            item.Set_TipoContratacao(*tipo);
            const QString tipoDoc = l.aparado("TIPODOCUMENTO");
            escreveIdentificacao(item.Get_IdentificacaoContratado(),
                                 {elementoDoTipo(tipoDoc), tipoDoc, l.aparado("NUMERODOCUMENTO")});
            item.Set_NumeroProcessoNoOrgao(l.aparado("NUMEROPROCESSOORGAO"));
            item.Set_Objeto(l.texto("OBJETO"));
            // ISO texts again, as for the staged convênios: a date that cannot be read is left
            // out.
            const QDate assinatura = QDate::fromString(l.aparado("DATAASSINATURA"), Qt::ISODate);
            const QDate termino = QDate::fromString(l.aparado("DATATERMINO"), Qt::ISODate);
            if (assinatura.isValid()) item.Set_DataAssinatura(assinatura);
            if (termino.isValid()) item.Set_DataTermino(termino);
            item.Set_ValorContratoInicial(l.dinheiro("VALCON"));
            item.Set_OperacaoCadastro(l.aparado("OPERACAO"));
        });
}

// ---- Sections 7 and 8 --------------------------------------------------------------------

namespace {
// The month's amendments are those dated in the month; the closing month
// 13 has none of its own (its period is 31 December, already the
// December file's), so its statement gets an empty period.
std::vector<db::Value> periodoAditivos(const ContextoExecucao& ctx) {
    // With ultimoDia on 31 December 2024 the pair is 1 January 2025 to 31 December 2024, and no
    // date lies in such a range. The statement still runs and yields no own rows, and the section
    // still adds its staged ones.
    if (ctx.mes >= 13) return {ctx.ultimoDia.addDays(1), ctx.ultimoDia};
    return {ctx.primeiroDia, ctx.ultimoDia};
}
} // namespace

bool Gerador::secaoAditivoConvenio() {
    // periodoAditivos applies to the month's statement alone. A resend in the closing month still
    // finds the marked amendments, since it asks by month and not by date.
    std::vector<db::Value> p = reenvio_ ? reenvioParam() : periodoAditivos(ctx_);
    const QString texto = sql::comCondicoes(reenvio_ ? sql::AditivoConvenioReenvio : sql::AditivoConvenioMes,
                                            condicao("B.EMPRESA", p));
    return secao(
        QStringLiteral("TermosAditivosConvenio"), 6, texto, p,
        [&](const Linha& l) {
            const QString numConv = l.aparado("NUMEROCONVENIO");
            const QString ref = QStringLiteral("ERRO:CADASTRO DE CONVÊNIOS - COD:") + numConv;
            // An amendment without its number is reported but not skipped, so the other problems
            // of the same row are told in the same run.
            if (l.vazio("TERMO")) erro(ref + QStringLiteral(" SEM O NÚMERO DO TERMO ADITIVO DO CONVENIO."));
            // Formed by the same rule as in secaoConvenio, so the amendment refers to the convênio
            // under the number written for it.
            const QString numero = numeroConvenio(numConv, ctx_.carregaXml || convenioComoGuardado_);
            const int anoConv = l.inteiro("ANOCONVENIO").value_or(0);
            // Five parts: the entity, the amendment's number and year, and the convênio's number
            // and year. One convênio can have several amendments, and amendment 1 may exist for
            // many convênios, so none of these identifies a record alone.
            escritos_.registra(QStringLiteral("TermosAditivosConvenio"),
                               {entidadeDoCadastro(l, "EMPRESA"), l.aparado("TERMO"), l.aparado("ANO"),
                                numero, QString::number(anoConv)});
            const auto item = lista_.Get_TermosAditivosConvenio().Add();
            item.Set_NumeroTermo(l.aparado("TERMO"));
            item.Set_AnoEmissao(l.inteiro("ANO").value_or(0));
            item.Get_NumeroConvenio().Set_Numero(numero);
            item.Get_NumeroConvenio().Set_Ano(anoConv);
            // A fixed text fills the element when there is no description, and the error line
            // marks the section. A description that is present is cleaned and cut to
            // kDescricaoAditivo.
            if (l.vazio("DESCRICAO")) {
                erro(ref + QStringLiteral(" SEM DESCRIÇÃO DO TERMO ADITIVO DO CONVENIO."));
                item.Set_DescricaoAlteracao(QStringLiteral("NÃO INFORMADO"));
            } else {
                item.Set_DescricaoAlteracao(semAcentos(l.texto("DESCRICAO"), kDescricaoAditivo));
            }
            // The description and the date are independent checks, so a row that lacks both gives
            // two error lines.
            data(
                l.data("DATAASSINATURA"), [&](const QDate& d) { item.Set_DataAssinatura(d); },
                ref + QStringLiteral(" SEM DATA DO TERMO ADITIVO DO CONVENIO."));
            item.Set_ValorTermoAditivoConvenio(valorAditamento(l.dinheiro("VALOR")));
            item.Set_OperacaoCadastro(kInclusao);
        },
        [&](const Linha& l) {
            const std::optional<int> anoEmissao = l.inteiro("ANOEMISSAO");
            const std::optional<int> ano = l.inteiro("ANOCONVENIO");
            // Both years are needed, for the key and for elements that have no fallback here. The
            // other columns may be empty.
            if (!anoEmissao || !ano) {
                erro(QStringLiteral("ERRO: TERMO ADITIVO DE CONVÊNIO IMPORTADO INVÁLIDO - ") +
                     l.aparado("NUMEROTERMO") + QStringLiteral(" NA LINHA ") + l.aparado("CODIGO") +
                     QStringLiteral(" DE ADP_CAD_ADCONVENIO"));
                return;
            }
            // Reduced once, and the reduced number is used for both the key and the element, so
            // what is registered is what is written.
            const QString numero = SO_NUMEROS(l.texto("NUMEROCONVENIO"));
            if (!escritos_.registra(QStringLiteral("TermosAditivosConvenio"),
                                    {entidadeDoCadastro(l, "ENTIDADE_VOXA"), l.aparado("NUMEROTERMO"),
                                     QString::number(*anoEmissao), numero, QString::number(*ano)}))
                return;
            const auto item = lista_.Get_TermosAditivosConvenio().Add();
            item.Set_NumeroTermo(l.aparado("NUMEROTERMO"));
            item.Set_AnoEmissao(*anoEmissao);
            item.Get_NumeroConvenio().Set_Numero(numero);
            item.Get_NumeroConvenio().Set_Ano(*ano);
            item.Set_DescricaoAlteracao(l.texto("DESCRICAOALTERACAO"));
            const QDate assinatura = QDate::fromString(l.aparado("DATAASSINATURA"), Qt::ISODate);
            if (assinatura.isValid()) item.Set_DataAssinatura(assinatura);
            // The amount goes through valorAditamento as for own rows, so both sources follow one
            // rule.
            item.Set_ValorTermoAditivoConvenio(valorAditamento(l.dinheiro("VALOR")));
            item.Set_OperacaoCadastro(l.aparado("OPERACAO"));
        });
}

bool Gerador::secaoAditivoContrato() {
    // Same parameters as for the amendments of convênios: the month in a resend, otherwise the
    // month's period, followed in either case by the entity values.
    std::vector<db::Value> p = reenvio_ ? reenvioParam() : periodoAditivos(ctx_);
    const QString texto = sql::comCondicoes(reenvio_ ? sql::AditivoContratoReenvio : sql::AditivoContratoMes,
                                            condicao("B.EMPRESA", p));
    return secao(
        QStringLiteral("TermosAditivosContrato"), 7, texto, p,
        [&](const Linha& l) {
            const QString ref = QStringLiteral("ERRO:CADASTRO DE CONTRATOS - COD:") + l.aparado("CONTRATO");
            if (l.vazio("TERMO")) erro(ref + QStringLiteral(" SEM O NÚMERO DO TERMO ADITIVO DO CONTRATO."));
            // The same choice of number as in secaoContrato. If one changes, the other has to
            // follow, or amendments would name contracts that are not in the file under that
            // number.
            const QString numero = ctx_.carregaXml && !l.vazio("CONTRATO_XML") ? l.aparado("CONTRATO_XML")
                                                                               : l.aparado("NUMEROCONTRATO");
            // Written as 0 when missing. The contract itself reports a missing year in its own
            // section; there is no line for it here.
            const int ano = l.inteiro("ANOCONTRATO").value_or(0);
            // The entity, the amendment's number and year, and the contract's number and year, in
            // the same order as the staged key below. The order matters, since the parts are
            // compared by position.
            escritos_.registra(QStringLiteral("TermosAditivosContrato"),
                               {entidadeDoCadastro(l, "EMPRESA"), l.aparado("TERMO"), l.aparado("ANO"),
                                numero, QString::number(ano)});
            const auto item = lista_.Get_TermosAditivosContrato().Add();
            item.Set_NumeroTermo(l.aparado("TERMO"));
            item.Set_AnoEmissao(l.inteiro("ANO").value_or(0));
            item.Get_NumeroContrato().Set_Numero(numero);
            item.Get_NumeroContrato().Set_Ano(ano);
            if (l.vazio("DESCRICAO")) {
                erro(ref + QStringLiteral(" SEM DESCRIÇÃO DO TERMO ADITIVO DO CONTRATO."));
                item.Set_DescricaoAlteracao(QStringLiteral("NÃO INFORMADO"));
            } else {
                item.Set_DescricaoAlteracao(semAcentos(l.texto("DESCRICAO"), kDescricaoAditivo));
            }
            data(
                l.data("DATAASSINATURA"), [&](const QDate& d) { item.Set_DataAssinatura(d); },
                ref + QStringLiteral(" SEM DATA DO TERMO ADITIVO DO CONTRATO."));
            item.Set_ValorTermoAditivoContrato(valorAditamento(l.dinheiro("VALOR")));
            item.Set_OperacaoCadastro(kInclusao);
        },
        [&](const Linha& l) {
            const std::optional<int> anoEmissao = l.inteiro("ANOEMISSAO");
            // The staged amendments of contracts keep the contract's year and number in columns
            // named ANOCONVENIO and NUMEROCONVENIO. The values are written as the contract's.
            const std::optional<int> ano = l.inteiro("ANOCONVENIO");
            if (!anoEmissao || !ano) {
                erro(QStringLiteral("ERRO: TERMO ADITIVO DE CONTRATO IMPORTADO INVÁLIDO - ") +
                     l.aparado("NUMEROTERMO") + QStringLiteral(" NA LINHA ") + l.aparado("CODIGO") +
                     QStringLiteral(" DE ADP_CAD_ADCONTRATO"));
                return;
            }
            // Taken trimmed and otherwise unchanged, unlike the convênio's number in the section
            // before, which is reduced by SO_NUMEROS.
            const QString numero = l.aparado("NUMEROCONVENIO");
            if (!escritos_.registra(QStringLiteral("TermosAditivosContrato"),
                                    {entidadeDoCadastro(l, "ENTIDADE_VOXA"), l.aparado("NUMEROTERMO"),
                                     QString::number(*anoEmissao), numero, QString::number(*ano)}))
                return;
            const auto item = lista_.Get_TermosAditivosContrato().Add();
            item.Set_NumeroTermo(l.aparado("NUMEROTERMO"));
            item.Set_AnoEmissao(*anoEmissao);
            item.Get_NumeroContrato().Set_Numero(numero);
            item.Get_NumeroContrato().Set_Ano(*ano);
            item.Set_DescricaoAlteracao(l.texto("DESCRICAOALTERACAO"));
            const QDate assinatura = QDate::fromString(l.aparado("DATAASSINATURA"), Qt::ISODate);
            if (assinatura.isValid()) item.Set_DataAssinatura(assinatura);
            item.Set_ValorTermoAditivoContrato(valorAditamento(l.dinheiro("VALOR")));
            item.Set_OperacaoCadastro(l.aparado("OPERACAO"));
        });
}

// A failure the run's cancel caused says nothing: the cancel is the run's
// one message, and the file's rows stay as they were.
void registraFalha(TdmMensais& dm, const QString& mensagem, const QStringList& detalhes = {}) {
    if (dm.CANCELA()) return;
    dm.alteraStatusXML(EstadoArquivo::DadosIncorretos);
    dm.adicionaLinhaMemo(QStringLiteral("ERRO: ") + mensagem);
    // The details follow the main line in the memo. The box shows the main message alone, so it
    // stays short however many problems the save reports.
    for (const QString& d : detalhes)
        dm.adicionaLinhaMemo(d);
    dm.MsgDialog(mensagem, kAtencao, mb::ICONWARNING);
}

} // namespace

// Runs between the bank accounts and the suppliers, so the supplier section reads the table after
// the deletion. The look-up, the count and the deletion share one transaction, and nothing is
// changed unless the user answers Yes. A database error is not caught here; it ends the file
// through the handlers of cadastros.
void eliminaFornecedoresSemNome(TdmMensais& dm) {
    db::Transaction tx(dm.conexao());
    // NULL means that the first statement found no row, and the count is then not run.
    if (tx.scalar(QString::fromLatin1(sql::FornecedoresSemNomeAlgum)).isNull()) return;
    const int q = tx.scalar(QString::fromLatin1(sql::FornecedoresSemNomeConta)).toInt();
    if (q < 1) return;
    // An answer other than Yes, closing the box included, leaves through the return below without
    // a commit. The run goes on either way.
    if (dm.PerguntaDialog(
            QStringLiteral("Foram encontrados no cadastro de fornecedores ") + QString::number(q) +
                QStringLiteral(" fornecedores sem nome. Esses fornecedores não estão sendo utilizados na "
                               "contabilidade e podem ocasionar erros na geração do arquivo XML.Deseja "
                               "que o sistema elimine-os?"),
            kAtencao, mb::PERGUNTA) != mb::IDYES)
        return;
    // The deletion lasts only through the commit that follows it.
    tx.execute(QString::fromLatin1(sql::FornecedoresSemNomeApaga));
    tx.commit();
}

// Builds and saves the file from start to end. The order is fixed: descriptor, configuration, the
// eight sections, saving with its staging, and last the removal of files under older names. A
// return before the save leaves the existing files as they are.
void cadastros(const ContextoExecucao& ctx, TdmMensais& dm, const QString& Reenvio,
               const OpcoesCadastros& opcoes) {
    // Month 14 is refused here, although the balancete accepts it: the cadastros end with closing
    // month 13.
    if (ctx.mesTexto.isEmpty() || ctx.mes < 1 || ctx.mes > 13) {
        dm.MsgDialog(QStringLiteral("Informe o mês de referência!"), kAtencao, mb::ICONWARNING);
        return;
    }
    // Exactly "S" asks for a resend; any other text, an empty one included, means the normal
    // month.
    const bool reenvio = Reenvio == QLatin1String("S");
    // Kept for the whole function, since the names of the older forms are derived from the same
    // values after the save.
    const NomeArquivo n{ctx.pacoteTexto, ctx.anoSchema, ctx.mes, ctx.mesTexto, reenvio};
    const QString nome = nomeArquivoCadastros(n);
    dm.alteraLabel(nome);
    if (dm.tela) dm.tela->processaEventos();
    dm.atualizaProgressBar(Barra::Progresso, 0, 1, false, false);

    try {
        dm.Insere(QStringLiteral("Descritor"));
        dm.alteraStatusXML(EstadoArquivo::Preenchendo);
        // An invalid option date stands for today. The layout year is the number in anoSchema,
        // which may have blanks around it.
        auto doc = novoDocumentoCadastros(
            ctx.anoSchema.trimmed().toInt(),
            {.anoExercicio = ctx.exercicio,
             .entidade = ctx.codigoTce,
             .municipio = ctx.municipio,
             .dataCriacao = opcoes.dataCriacao.isValid() ? opcoes.dataCriacao : QDate::currentDate()});
        dm.alteraStatusXML(EstadoArquivo::Gerado);
        dm.atualizaProgressBar(Barra::Progresso, 1, -1, false, false);

        // The suppliers' documents are read in their classified form; the
        // family's supplier table is left as stored, in January too.
        if (!dm.CONTINUA()) return;

        // The generator works on doc directly, so the document has to outlive it and is complete
        // when the last section returns.
        Gerador g(ctx, dm, reenvio, doc);
        g.leConfiguracao();
        // Each section, then the check that lets Cancel end the file.
        g.secaoAplicacao();
        // The section's own result is not used. Asking again here also catches a cancel made
        // outside the row loop, for instance while the staged rows were added.
        if (!dm.CONTINUA()) return;
        g.secaoDomicilio();
        eliminaFornecedoresSemNome(dm);
        if (!dm.CONTINUA()) return;
        g.secaoFornecedor();
        if (!dm.CONTINUA()) return;
        g.secaoHistorico();
        if (!dm.CONTINUA()) return;
        g.secaoConvenio();
        if (!dm.CONTINUA()) return;
        g.secaoContrato();
        if (!dm.CONTINUA()) return;
        g.secaoAditivoConvenio();
        if (!dm.CONTINUA()) return;
        g.secaoAditivoContrato();
        // The last section is checked too, so a Cancel confirmed inside it
        // is never followed by the file.
        if (!dm.CONTINUA()) return;

        // Folder and name are joined without a separator, so ctx.pasta has to end with one.
        const QString caminho = ctx.pasta + nome;
        // An isolated month's file is staged, complete and before it is put
        // in place, as loading it would stage it, for the joint package:
        // from the document it was written from, with the values it holds.
        // The staging is part of the month's delivery: it commits with the
        // delivery record, and the file is put in place with both. A
        // staging that fails (or is cancelled) leaves no file, the earlier
        // staging and the earlier file as they were.
        const auto estagia = [&dm, &doc, ctx](const TipoGravacao& gravacao) {
            try {
                // Done on the connection, before and outside the delivery's transaction: the
                // staging columns must be wide enough before rows go into them.
                importacao::garanteLargurasDoEstagio(dm.conexao());
                // The work is handed to the data module instead of being committed here, which is
                // what ties the staged rows to the month's delivery record.
                dm.naEntrega([&doc, &ctx, &gravacao](db::Transaction& tx) {
                    estagiaCadastros(tx, ctx, doc.document(), gravacao);
                });
                return true;
            } catch (const importacao::FalhaImportacao& e) {
                // Caught before the general handler because this type carries its text in
                // mensagem(). Both handlers report and then fall through to false, which tells the
                // save not to go on.
                registraFalha(dm, kFalhaEstagio + e.mensagem());
            } catch (const std::exception& e) {
                registraFalha(dm, kFalhaEstagio + mensagemDe(e));
            }
            return false;
        };
        // A resend holds only marked records, and a joint file already contains what others
        // staged, so neither is staged: the function passed for them is empty. When the save is
        // refused, the return keeps the files with older names in place.
        if (!dm.salvaDocumentoXml(doc.document(), caminho, QString(),
                                  reenvio || ctx.conjunto() ? std::function<bool(const TipoGravacao&)>()
                                                            : estagia))
            return;
        // The older names of the file go once the new one is in place.
        for (const QString& antigo : nomesAntigosCadastros(n))
            if (ctx.pasta + antigo != caminho) removeArquivoXml(ctx.pasta + antigo);
    } catch (const XmlSaveError& e) {
        // This handler comes before the general one so that the list of problems reaches the memo;
        // the general one has a single message to show.
        registraFalha(dm, e.message(), e.problems());
    } catch (const std::exception& e) {
        registraFalha(dm, mensagemDe(e));
    }
}

// Sets two hooks of the run: the one that generates the file and the one that tells its name in
// advance. The generator is called without options, so the creation date is today.
void registraCadastros(PartesMensais& partes) {
    partes.cadastros = [](const ContextoExecucao& ctx, TdmMensais& dm, const QString& Reenvio) {
        cadastros(ctx, dm, Reenvio);
    };
    // The name is built by the same function that cadastros uses, so the announced and the written
    // name agree. The last value is false: the name given here is that of the normal month, not of
    // a resend.
    partes.arquivos[static_cast<std::size_t>(Parte::Cadastros)] = [](const ContextoExecucao& ctx) {
        return QStringList{
            nomeArquivoCadastros({ctx.pacoteTexto, ctx.anoSchema, ctx.mes, ctx.mesTexto, false})};
    };
}

} // namespace voxa::monthly::cadastros
