// The entity resend cadastros file.
#include "monthly/reenvio/ReenvioEntidade.h"

#include "core/base/Dialogs.h"
#include "core/config/AppError.h"
#include "core/config/IniFile.h"
#include "core/db/FalhaDoCancelamento.h"
#include "core/errors/MensagemDoErro.h"
#include "core/writer/SalvaArquivoXml.h"
#include "layouts/reenvio/CadastrosContabeisAnterior.h"
#include "monthly/reenvio/MarcacaoPreparadas.h"
#include "monthly/reenvio/SqlReenvio.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <limits>

namespace voxa::monthly::reenvio {
namespace {

namespace ca = layouts::cadastrosanterior;

// One staged row by column name: text columns as text (null is empty),
// integer columns as integers (null and blank are 0).
class Linha {
public:
    // Keeps references, not copies: both arguments must outlive the object. Cadastros builds one
    // per row as a temporary over the section's own vectors. Names and values are matched by
    // position.
    Linha(const QStringList& colunas, const std::vector<db::Value>& valores)
        : colunas_(colunas)
        , valores_(valores) {}
    // A column the query did not return throws and ends the run, so a misspelt name is not
    // mistaken for an empty value.
    QString texto(const char* coluna) const {
        const qsizetype i = colunas_.indexOf(QLatin1String(coluna));
        if (i < 0) throw AppError(QStringLiteral("Coluna %1 não encontrada.").arg(QLatin1String(coluna)));
        return valores_[i].isNull() ? QString() : valores_[i].toString();
    }
    // Spaces around the number are accepted: " 7 " gives 7 and a blank gives 0. Text such as
    // "1,5", or a number too large for 32 bits such as "3000000000", throws with the column's
    // name.
    qint32 inteiro(const char* coluna) const {
        const QString t = texto(coluna).trimmed();
        if (t.isEmpty()) return 0;
        bool ok = false;
        const qint32 v = t.toInt(&ok);
        if (!ok)
            throw AppError(QStringLiteral("O valor \"%1\" da coluna %2 não é um número inteiro!")
                               .arg(t, QLatin1String(coluna)));
        return v;
    }
    // When the column, trimmed, is not empty.
    bool preenchido(const char* coluna) const { return !texto(coluna).trimmed().isEmpty(); }

private:
    const QStringList& colunas_;
    const std::vector<db::Value>& valores_;
};

// The trimmed type picks the child element, but type and number are written as received. "02" goes
// to CPF; a blank or unlisted type falls to InscricaoGenerica. Just the chosen getter is called,
// so the other kinds are not touched.
void identificacao(const ca::TXMLIdentificacaoCadastral_t& e, const QString& tipo, const QString& numero) {
    const QString t = tipo.trimmed();
    const auto preenche = [&](const auto& doc) {
        doc.Set_Tipo(tipo);
        doc.Set_Numero(numero);
    };
    if (t == QLatin1String("01"))
        preenche(e.Get_CNPJ());
    else if (t == QLatin1String("02"))
        preenche(e.Get_CPF());
    else if (t == QLatin1String("03"))
        preenche(e.Get_IdentificacaoEspecial());
    else
        preenche(e.Get_InscricaoGenerica());
}

// Goes through the integer to drop punctuation and leading zeros: "001.234" becomes "1234". A
// value without digits throws and stops the whole file.
QString numeroTexto(const QString& valor, const char* campo) {
    return QString::number(numeroDoCadastro(valor, QLatin1String(campo)));
}

// ---- The records, children in the order they are written (OperacaoCadastro last).

void aplicacao(const ca::TXMLListaCadastros_t& l, const Linha& r) {
    const auto e = l.Get_CodigoAplicacao().Add();
    // The comparison is exact and untrimmed: "N" takes the plain pair of fields, and any other
    // value, an empty one included, takes the Fundeb pair. One record never gets both pairs.
    if (r.texto("FUNDEB") == QLatin1String("N")) {
        e.Set_CodigoAplicacaoFixo(r.inteiro("FIXO"));
        e.Set_CodigoAplicacaoVariavel(r.inteiro("VARIAVEL"));
    } else {
        e.Set_CodigoAplicacaoFixoFundeb(r.inteiro("FIXO"));
        e.Set_CodigoAplicacaoVariavelFundeb(r.inteiro("VARIAVEL"));
    }
    e.Set_NomeCodigoAplicacao(r.texto("NOME"));
    e.Set_OperacaoCadastro(r.texto("OPERACAO"));
}

void bancario(const ca::TXMLListaCadastros_t& l, const Linha& r) {
    const auto e = l.Get_DomicilioBancario().Add();
    e.Set_CodigoBanco(r.texto("CODIGOBANCO"));
    e.Set_CodigoAgencia(r.texto("CODIGOAGENCIA"));
    // A column tested with preenchido leaves its field unset when blank; the untested ones are set
    // even when empty, and a blank integer is written as 0.
    if (r.preenchido("DVCODIGOAGENCIA")) e.Set_DVCodigoAgencia(r.texto("DVCODIGOAGENCIA"));
    e.Set_NomeAgencia(r.texto("NOMEAGENCIA"));
    e.Set_ContaCorrente(r.texto("CONTACORRENTE"));
    if (r.preenchido("DVCONTACORRENTE")) e.Set_DVContaCorrente(r.texto("DVCONTACORRENTE"));
    e.Set_TipoContaCorrente(r.inteiro("TIPOCONTACORRENTE"));
    e.Set_NomeContaCorrente(r.texto("NOMECONTACORRENTE"));
    e.Set_CodigoFonteRecursos(r.texto("CODFONTEREC"));
    if (r.preenchido("CODIGOAPLICACAO")) e.Set_CodigoAplicacao(r.texto("CODIGOAPLICACAO"));
    e.Set_OperacaoCadastro(r.texto("OPERACAO"));
}

void fornecedor(const ca::TXMLListaCadastros_t& l, const Linha& r) {
    const auto e = l.Get_CredorFornecedorDevedor().Add();
    identificacao(e.Get_Identificacao(), r.texto("TIPO"), r.texto("NUMERO"));
    e.Set_Nome(r.texto("NOME"));
    // Pairs each address column with its setter. Get_Endereco is called just for a filled column,
    // so a row with no address data never asks for the element.
    const std::pair<const char*, void (ca::TXMLEndereco_t::*)(const QString&) const> endereco[] = {
        {"LOGRADOURO", &ca::TXMLEndereco_t::Set_Logradouro},
        {"BAIRRO", &ca::TXMLEndereco_t::Set_Bairro},
        {"CIDADE", &ca::TXMLEndereco_t::Set_Cidade},
        {"UF", &ca::TXMLEndereco_t::Set_UF},
        {"CEP", &ca::TXMLEndereco_t::Set_CEP}};
    for (const auto& [coluna, set] : endereco)
        if (r.preenchido(coluna)) (e.Get_Endereco().*set)(r.texto(coluna));
    if (r.preenchido("FORNECIMENTO")) e.Set_Fornecimento(r.texto("FORNECIMENTO"));
    e.Set_OperacaoCadastro(r.texto("OPERACAO"));
}

void generica(const ca::TXMLListaCadastros_t& l, const Linha& r) {
    const auto e = l.Get_InscricaoGenerica().Add();
    // The record and the identification inside it share a name; type and number belong to the
    // inner one, name and operation to the outer.
    const auto i = e.Get_InscricaoGenerica();
    i.Set_Tipo(r.texto("TIPO"));
    i.Set_Numero(r.texto("NUMERO"));
    e.Set_Nome(r.texto("NOME"));
    e.Set_OperacaoCadastro(r.texto("OPERACAO"));
}

void historico(const ca::TXMLListaCadastros_t& l, const Linha& r) {
    const auto e = l.Get_HistoricoEmpenho().Add();
    const auto n = e.Get_NumeroEmpenho();
    n.Set_Numero(r.texto("NUMERO"));
    n.Set_Ano(r.texto("ANO"));
    e.Set_UnidadeOrcamentaria(r.inteiro("UO"));
    e.Set_UnidadeExecutora(r.inteiro("UE"));
    // The contract number of a history is written as the row holds it.
    if (r.preenchido("NUMEROCONTRATO")) e.Get_NumeroContrato().Set_Numero(r.texto("NUMEROCONTRATO"));
    // Number and year are tested apart, so a row that holds one of them still writes that one.
    if (r.preenchido("ANOCONTRATO")) e.Get_NumeroContrato().Set_Ano(r.texto("ANOCONTRATO"));
    e.Set_Historico(r.texto("HISTORICO"));
    e.Set_OperacaoCadastro(r.texto("OPERACAO"));
}

void convenio(const ca::TXMLListaCadastros_t& l, const Linha& r) {
    const auto e = l.Get_ConvenioInicial().Add();
    const auto n = e.Get_Numero();
    // Reduced to its digits here and again in aditivoConvenio, so an amendment names its agreement
    // in the same form. Changing one without the other would break that match.
    n.Set_Numero(numeroTexto(r.texto("NUMEROCONVENIO"), "NUMEROCONVENIO"));
    n.Set_Ano(r.texto("ANOCONVENIO"));
    e.Set_TipoConvenio(r.texto("TIPOCONVENIO"));
    e.Set_OrgaoConcedente(r.texto("ORGAOCONCEDENTE"));
    e.Set_FonteRecursos(r.texto("FONTERECURSO"));
    e.Set_CodigoAplicacao(r.texto("CODIGOAPLICACAO"));
    identificacao(e.Get_IdentificacaoFavorecido(), r.texto("TIPODOCUMENTO"), r.texto("NUMERODOCUMENTO"));
    const auto lei = e.Get_Legislacao();
    lei.Set_Tipo(r.inteiro("TIPOLEGISLACAO"));
    lei.Set_Numero(r.texto("NUMEROLEGISLACAO"));
    e.Set_NumeroProcessoNoOrgao(r.texto("NUMEROPROCESSOORGAO"));
    e.Set_DataAssinatura(r.texto("DATAASSINATURA"));
    // The column is spelt DATATERMINIO here and DATATERMINO in contrato. The lookup is by exact
    // name, so making the two alike in the code alone would throw for one of them.
    e.Set_DataTermino(r.texto("DATATERMINIO"));
    e.Set_Objeto(r.texto("OBJETO"));
    e.Set_OperacaoCadastro(r.texto("OPERACAO"));
}

void contrato(const ca::TXMLListaCadastros_t& l, const Linha& r) {
    const auto e = l.Get_ContratoInicial().Add();
    const auto n = e.Get_Numero();
    // The same reduction as in aditivoContrato, whereas historico writes its contract number
    // untouched.
    n.Set_Numero(numeroTexto(r.texto("NUMEROCONTRATO"), "NUMEROCONTRATO"));
    n.Set_Ano(r.texto("ANOCONTRATO"));
    e.Set_TipoContratacao(r.inteiro("TIPOCONTRATACAO"));
    identificacao(e.Get_IdentificacaoContratado(), r.texto("TIPODOCUMENTO"), r.texto("NUMERODOCUMENTO"));
    e.Set_NumeroProcessoNoOrgao(r.texto("NUMEROPROCESSOORGAO"));
    e.Set_Objeto(r.texto("OBJETO"));
    e.Set_DataAssinatura(r.texto("DATAASSINATURA"));
    e.Set_DataTermino(r.texto("DATATERMINO"));
    e.Set_OperacaoCadastro(r.texto("OPERACAO"));
}

void aditivoConvenio(const ca::TXMLListaCadastros_t& l, const Linha& r) {
    const auto e = l.Get_TermosAditivosConvenio().Add();
    // The amendment's own number is written as stored; just the number of the agreement it changes
    // is reduced to digits.
    e.Set_NumeroTermo(r.texto("NUMEROTERMO"));
    e.Set_AnoEmissao(r.texto("ANOEMISSAO"));
    const auto n = e.Get_NumeroConvenio();
    n.Set_Numero(numeroTexto(r.texto("NUMEROCONVENIO"), "NUMEROCONVENIO"));
    n.Set_Ano(r.texto("ANOCONVENIO"));
    e.Set_DescricaoAlteracao(r.texto("DESCRICAOALTERACAO"));
    e.Set_DataAssinatura(r.texto("DATAASSINATURA"));
    e.Set_OperacaoCadastro(r.texto("OPERACAO"));
}

void aditivoContrato(const ca::TXMLListaCadastros_t& l, const Linha& r) {
    const auto e = l.Get_TermosAditivosContrato().Add();
    e.Set_NumeroTermo(r.texto("NUMEROTERMO"));
    e.Set_AnoEmissao(r.texto("ANOEMISSAO"));
    const auto n = e.Get_NumeroContrato();
    n.Set_Numero(numeroTexto(r.texto("NUMEROCONTRATO"), "NUMEROCONTRATO"));
    n.Set_Ano(r.texto("ANOCONTRATO"));
    e.Set_DescricaoAlteracao(r.texto("DESCRICAOALTERACAO"));
    e.Set_DataAssinatura(r.texto("DATAASSINATURA"));
    e.Set_OperacaoCadastro(r.texto("OPERACAO"));
}

// Ties a staging table to the function that writes its rows. The table name selects the query,
// while the tag serves the log line and does not affect the XML. A new section needs a filler with
// this signature and a place in kSecoes that fits the file's order.
struct Secao {
    const char* tabela;
    const char* tag;
    void (*preenche)(const ca::TXMLListaCadastros_t&, const Linha&);
};

// The nine sections, in the order of the file.
const Secao kSecoes[] = {
    {"ADP_CAD_APLICACAO", "CodigoAplicacao", aplicacao},
    {"ADP_CAD_BANCARIO", "DomicilioBancario", bancario},
    {"ADP_CAD_FORNECEDOR", "CredorFornecedorDevedor", fornecedor},
    {"ADP_CAD_GENERICA", "InscricaoGenerica", generica},
    {"ADP_CAD_HISTORICO", "HistoricoEmpenho", historico},
    {"ADP_CAD_CONVENIOINICIAL", "ConvenioInicial", convenio},
    {"ADP_CAD_CONTRATOINICIAL", "ContratoInicial", contrato},
    {"ADP_CAD_ADCONVENIO", "TermosAditivosConvenio", aditivoConvenio},
    {"ADP_CAD_ADCONTRATO", "TermosAditivosContrato", aditivoContrato},
};

} // namespace

// The position is the month item, 0 for Janeiro to 12 for the closing. The texts also become part
// of the file name, including the space that ends the last one, so rewording an item renames the
// files.
QStringList mesesReenvioEntidade() {
    return {QStringLiteral("Janeiro"),
            QStringLiteral("Fevereiro"),
            QStringLiteral("Março"),
            QStringLiteral("Abril"),
            QStringLiteral("Maio"),
            QStringLiteral("Junho"),
            QStringLiteral("Julho"),
            QStringLiteral("Agosto"),
            QStringLiteral("Setembro"),
            QStringLiteral("Outubro"),
            QStringLiteral("Novembro"),
            QStringLiteral("Dezembro"),
            QStringLiteral("13º Encerramento ")};
}

// Keeps the ASCII digits and drops everything else, a minus sign included, so the result cannot be
// negative and just the upper limit needs a test. "12.345-6" gives 123456; "2147483648" is one
// above the 32-bit limit and throws, as does a run of digits too long for 64 bits.
qint32 numeroDoCadastro(const QString& valor, const QString& campo) {
    QString digitos;
    for (const QChar c : valor)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digitos += c;
    if (digitos.isEmpty())
        throw AppError(QStringLiteral("O número \"%1\" (%2) não contém dígitos!").arg(valor, campo));
    bool ok = false;
    const qint64 n = digitos.toLongLong(&ok);
    if (!ok || n > std::numeric_limits<qint32>::max())
        throw AppError(QStringLiteral("O número \"%1\" (%2) é grande demais!").arg(valor, campo));
    return static_cast<qint32>(n);
}

// Without a screen the object's own padrao_ takes its place, so the methods can call tela_ with no
// null test.
ReenvioEntidade::ReenvioEntidade(db::Connection& con, QString arquivoIni, TelaReenvioEntidade* tela)
    : con_(con)
    , arquivoIni_(std::move(arquivoIni))
    , tela_(tela ? tela : &padrao_) {}

// A code that is not an integer answers nothing without a query, and so does a number with no row.
// Otherwise the first row's first two columns are returned.
std::optional<std::pair<QString, QString>> ReenvioEntidade::entidadeNaoGerada(const QString& codigo) const {
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::entidadeNaoGerada());
    st.bindAll({n});
    auto rs = st.query();
    if (!rs.next()) return std::nullopt;
    return std::make_pair(rs.toString(0), rs.toString(1));
}

// Opens a log line in the filling state, restarts the line's progress and advances the total by
// one step. nomeArquivo_ must be set before, since it is copied into the line.
void ReenvioEntidade::adicionaLinhaLog(const QString& tag, int registros) {
    log_.push_back({nomeArquivo_, registros, tag, kPreenchendo});
    tela_->progresso(0, registros);
    tela_->logAlterado(log_);
    tela_->processaEventos();
    tela_->progressoTotal(++total_, 11);
}

// Works on the last line alone, so a line must get its final state before the next one is added.
// The log can still be empty when the entity query fails ahead of the first line.
void ReenvioEntidade::estadoLinha(int estado) {
    if (log_.empty()) return;
    log_.back().estado = estado;
    tela_->logAlterado(log_);
}

// The entry point: it settles the choices that Cadastros relies on, above all a month item that
// has both a name and a code. A refusal shows its message and leaves the previous log untouched.
bool ReenvioEntidade::gerar(const PedidoReenvioEntidade& p) {
    if (p.indiceMes < 0 || p.indiceMes > 12) {
        showMessage(QString(), QStringLiteral("Informe o Mês de Referência!!! "), DialogKind::Plain);
        return false;
    }
    // A code typed but not accepted is no entity: the run would take no row.
    if (p.codigoDigitado.trimmed().isEmpty() || p.entidade.trimmed().isEmpty()) {
        showMessage(QString(), QStringLiteral("Informe a Entidade a ser Gerada!!!"), DialogKind::Plain);
        return false;
    }
    return Cadastros(p);
}

// Reads the settings, names the file, fills the descriptor and then the sections, and saves at the
// end, so a failure while filling writes no file. AppError and ordinary database errors are shown
// here and answer false; a cancel and other exceptions reach the caller.
bool ReenvioEntidade::Cadastros(const PedidoReenvioEntidade& p) {
    log_.clear();
    total_ = 0;
    tela_->logAlterado(log_);
    QString ano, cgc;
    {
        db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx, sql::configuracaoReenvio());
        auto rs = st.query();
        if (rs.next()) {
            ano = rs.toString(0).trimmed();
            cgc = rs.toString(1).trimmed();
        }
    }
    // A missing ini file reads as empty text, which the municipality test below then turns into a
    // warning instead of an exception.
    const auto ini = [&](const QString& chave) {
        return QFileInfo::exists(arquivoIni_) ? IniFile(arquivoIni_).readString(cgc, chave) : QString();
    };
    // The folder has one key per year: year 2010 reads "DIR2010".
    const QString pasta = ini(QStringLiteral("DIR") + ano);
    const QStringList meses = mesesReenvioEntidade();
    // Code 5, year 2010 and item 2 give
    // "CadastrosContabeis_A_Reenvio_entidade_voxa_5_2010_Março.XML".
    nomeArquivo_ = QStringLiteral("CadastrosContabeis_A_Reenvio_entidade_voxa_") + p.codigoDigitado + u'_' +
                   ano + u'_' + meses.value(p.indiceMes) + QStringLiteral(".XML");
    // Folder and name are joined as a path.
    caminho_ = QDir(pasta).filePath(nomeArquivo_);
    // Takes the 30th to 33rd characters of the setting. A text of 29 characters or fewer yields
    // nothing and stops the run below; one of 31 yields two characters and passes.
    const QString municipio = ini(QStringLiteral("SIAFI_CODIGO")).mid(29, 4);
    if (municipio.trimmed().isEmpty()) {
        showWarning(
            QStringLiteral("O código SIAFI não foi definido! Entre nas configurações iniciais e informe o "
                           "código SIAFI do município!"));
        return false;
    }
    const QString esquema = QStringLiteral("AUDESP_CADASTROSCONTABEIS_") + ano + QStringLiteral("_A");
    // The staged marks hold this two-digit text, "01" for item 0 and "13" for item 12, not the
    // numeric month that MarcacaoReenvio stores.
    const QString codigoMes = codigoMesPreparado(p.indiceMes);
    tela_->status(nomeArquivo_);
    tela_->processaEventos();
    tela_->progresso(0, 1);
    tela_->progressoTotal(0, 11);
    try {
        int entidadeAudesp = 0;
        const int entidade = p.entidade.trimmed().toInt();
        {
            db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
            entidadeAudesp = tx.scalar(sql::codigoAudespEntidade(), {entidade}).toInt();
        }
        // The line is added before the document is created, so a failure there has a line to be
        // marked on.
        adicionaLinhaLog(QStringLiteral("Descritor"), 1);
        auto doc = ca::NewCadastrosContabeis(esquema);
        estadoLinha(kGerado);
        const auto d = doc.root().Get_Descritor();
        d.Set_AnoExercicio(ano);
        d.Set_TipoDocumento(QStringLiteral("CADASTROS-CONTABEIS"));
        d.Set_Entidade(entidadeAudesp);
        d.Set_Municipio(municipio);
        d.Set_DataCriacaoXML(hoje.toString(QStringLiteral("yyyy-MM-dd")));
        tela_->progresso(1, 1);
        // Asked for at the first row of any section and then shared by the later ones, so the
        // records land in one list. When no row is marked the element is never requested.
        std::optional<ca::TXMLListaCadastros_t> lista;
        for (const Secao& s : kSecoes) {
            std::vector<std::vector<db::Value>> linhas;
            QStringList colunas;
            {
                // Each section is read in full within its own short transaction, which ends before
                // the screen is called and the XML filled. The sections are therefore not one
                // snapshot: a mark committed during the run may appear in those still to be read.
                db::Transaction tx(con_, {.isolation = db::Isolation::ReadCommittedReadOnly});
                db::Statement st(tx, sql::secaoPreparada(QLatin1String(s.tabela)));
                st.bindAll({codigoMes, entidade});
                auto rs = st.query();
                colunas = rs.columnNames();
                linhas = rs.fetchAll();
            }
            // A section without rows also gets its line, with a count of 0, and ends as generated.
            adicionaLinhaLog(QLatin1String(s.tag), static_cast<int>(linhas.size()));
            int feitos = 0;
            for (const auto& valores : linhas) {
                if (!lista) lista = doc.root().Get_ListaCadastros();
                s.preenche(*lista, Linha(colunas, valores));
                tela_->progresso(++feitos, static_cast<int>(linhas.size()));
            }
            estadoLinha(kGerado);
        }
        tela_->aguarde(true, QStringLiteral("Salvando Arquivo..."));
        try {
            // The inner handler exists to close the wait notice and add its hint on any failure;
            // the rethrow lets the outer handlers choose the result. The user may thus see two
            // warnings, the hint and then the error itself.
            SALVA_ARQUIVO_XML(doc.lines(), caminho_, QString());
        } catch (...) {
            showWarning(QStringLiteral(
                "Verifique se o coletor audesp esteja sendo executado! Feche-o e tente novamente!"));
            tela_->aguarde(false, QString());
            throw;
        }
        tela_->aguarde(false, QString());
    } catch (const AppError& e) {
        // After a failed save the last line is that of the final section, so it turns from
        // generated to failed.
        estadoLinha(kFalhou);
        showWarning(e.message());
        return false;
    } catch (const db::FbError& e) {
        // Marked before the cancel test, so the log shows the failed line even when the exception
        // goes on to the caller.
        estadoLinha(kFalhou);
        // The cancel's doing is the run's cancel: its window tells it alone.
        if (db::falhaDoCancelamento(e)) throw;
        showWarning(mensagemDoErro(e));
        return false;
    }
    showMessage(QString(), QStringLiteral("Arquivo Gerado com Sucesso!!!"), DialogKind::Plain);
    showMessage(QString(),
                QStringLiteral("O ARQUIVO DEVERÁ SER ENVIADO PELO USUÁRIO AUDESP DA ENTIDADE ") +
                    p.rotuloEmpresa + QStringLiteral("!!!"),
                DialogKind::Plain);
    return true;
}

} // namespace voxa::monthly::reenvio
