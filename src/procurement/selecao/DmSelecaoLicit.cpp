// TdmSelecaoLicit: the lists, their searches and the marker toggles. The
// unlocks are in Desbloqueio.cpp.
#include "procurement/selecao/DmSelecaoLicit.h"

#include "core/base/FormatoTela.h"
#include "core/config/AppError.h"
#include "core/db/Execucao.h"
#include "core/errors/MensagemDoErro.h"
#include "procurement/selecao/SqlMarcadores.h"
#include "procurement/selecao/SqlSelecao.h"

#include <QDate>

#include <utility>

namespace voxa::procurement::selecao {

namespace {

// Modalities of the licitação search and their MODLIC codes.
struct Modalidade {
    // The label as the search gives it, stored as UTF-8 because some labels have accents.
    const char* texto;
    // The value compared with the MODLIC column of the list.
    const char* codigo;
};
// The order here is the order in which modalidadesDaPesquisa returns the labels. A label must stay
// unique, since the search finds the code by comparing the whole text.
const Modalidade kModalidades[] = {
    {"DISPENSA", "DIS1"},
    {"MAT / SERV - CONVITE", "CCO2"},
    {"MAT / SERV - TOMADA", "TOM3"},
    {"MAT / SERV - CONCORRENCIA", "CON4"},
    {"OBRA DISPENSA", "DIS8"},
    {"OBRA CONVITE", "CCO5"},
    {"OBRA TOMADA", "TOM6"},
    {"OBRA CONCORRENCIA", "CON7"},
    {"INEXIGIBILIDADE", "INE9"},
    {"LEILÃO", "LEIL"},
    {"CONCURSO", "CS01"},
    {"PREGÃO PRESENCIAL", "PP01"},
    {"PREGÃO ELETRÔNICO", "PE01"},
};

// Situations of the licitação search and the COMP values they take.
struct Situacao {
    const char* texto;
    // A situation may cover several stored values: ABERTA accepts COMP "0" or "1", the others a
    // single one.
    std::vector<const char*> comp;
};
const std::vector<Situacao>& situacoes() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<Situacao> s = {
        {"ABERTA", {"0", "1"}}, {"CLASSIFICADA", {"2"}}, {"ENCERRADA", {"3"}}, {"ANULADA", {"4"}},
        {"DESERTA", {"5"}},     {"FRACASSADA", {"6"}},   {"REVOGADA", {"7"}},
    };
    return s;
}

// A text argument given: not blank; for masked edits also not the empty
// mask "/".
bool dado(const QString& a) {
    return !a.trimmed().isEmpty();
}
bool dadoComMascara(const QString& a) {
    // A mask with nothing typed, such as "   /  ", is trimmed to "/" and counts as not given,
    // while "12/" does count as given.
    const QString t = a.trimmed();
    return !t.isEmpty() && t != QLatin1String("/");
}

// Joins the conditions with "and", stopping at the first that fails; an empty set accepts all
// rows. The conditions are moved into the returned filter, which therefore does not depend on the
// search that built it.
FiltroLinha todas(std::vector<FiltroLinha> condicoes) {
    return [c = std::move(condicoes)](const LinhaLida& l) {
        for (const FiltroLinha& f : c)
            if (!f(l)) return false;
        return true;
    };
}

// The comparison is exact: case and blanks count, so callers trim the value beforehand where
// blanks should not matter.
FiltroLinha igualTexto(int col, QString valor) {
    return [col, v = std::move(valor)](const LinhaLida& l) { return l.texto(col) == v; };
}

// The typed text is converted once, here, and not per row. Text that is not a whole number, or is
// too large for 64 bits, gives a filter that accepts no row; a null column is not accepted either.
FiltroLinha igualNumero(int col, const QString& valor) {
    bool ok = false;
    const qlonglong n = valor.trimmed().toLongLong(&ok);
    return [col, n, ok](const LinhaLida& l) {
        return ok && !l.valor(col).isNull() && l.valor(col).toInt64() == n;
    };
}

// A date typed "DD/MM/YYYY"; nothing when not given ("", "/  /").
std::optional<QDate> leData(const QString& texto, bool& valida) {
    const QString t = texto.trimmed();
    valida = true;
    // Trimming removes the outer blanks of the mask, so "  /  /    " arrives here as "/  /".
    if (t == QLatin1String("/  /")) return std::nullopt; // the blank mask
    const Digitado<QDate> lido = leDataDigitada(t);
    valida = !lido.recusado();
    return lido.valor;
}

} // namespace

// The labels come from the same table that pesquisa_licitacao searches, so a label taken from here
// has a code there.
QStringList modalidadesDaPesquisa() {
    QStringList textos;
    for (const Modalidade& m : kModalidades)
        textos << QString::fromUtf8(m.texto);
    return textos;
}

// The switch names all lists and has no default, which lets the compiler warn when a new Lista
// value is not handled. The return after it serves values outside the enumeration.
TipoRegistro tipoDaLista(Lista lista) {
    switch (lista) {
    case Lista::Licitacao:
        return TipoRegistro::Licitacao;
    case Lista::Ajuste:
        return TipoRegistro::Ajuste;
    case Lista::Empenho:
        return TipoRegistro::Empenho;
    case Lista::RegistroObra:
        return TipoRegistro::RegistroObra;
    case Lista::Aditivo:
        return TipoRegistro::TermoAditivo;
    case Lista::Execucao:
        return TipoRegistro::Execucao;
    case Lista::DocumentoFiscal:
        return TipoRegistro::DocumentoFiscal;
    case Lista::Pagamento:
        return TipoRegistro::Pagamento;
    }
    return TipoRegistro::Licitacao;
}

TdmSelecaoLicit::TdmSelecaoLicit() {
    // The lists exist from the start, still without rows, because methods such as filtroBase
    // dereference the pointers without a test.
    for (auto& l : listas_)
        l = std::make_unique<ListaRegistros>();
    // The position in this array is the numeric value of Lista, which is how the statements are
    // looked up. A statement out of order would load one list with another's rows.
    sql_ = {sql::listaLicitacao(),       sql::listaAjuste(),   sql::listaEmpenho(),
            sql::listaRegistroObra(),    sql::listaAditivo(),  sql::listaExecucao(),
            sql::listaDocumentoFiscal(), sql::listaPagamento()};
}

TdmSelecaoLicit::~TdmSelecaoLicit() = default;

// Sets where the module works: while a connection is given, con() returns it instead of Conexao(),
// and while a queue is given, muda puts list changes there. Both are plain pointers that must stay
// valid during the work; null for both returns to direct use.
void TdmSelecaoLicit::trabalhaEm(db::Connection* con, Mudancas* mudancas) {
    conexaoDoTrabalho_ = con;
    mudancas_ = mudancas;
}

// With a queue set, the change does not run here but when the queue's owner runs it. A change must
// therefore carry copies of the values it needs and not references to locals of the method that
// made it.
void TdmSelecaoLicit::muda(std::function<void()> mudanca) {
    if (mudancas_)
        mudancas_->push_back(std::move(mudanca));
    else
        mudanca();
}

db::Connection& TdmSelecaoLicit::con() {
    // The connection of the work in progress comes first. Without it the module's own is used, and
    // having neither is an error, not a null reference.
    if (conexaoDoTrabalho_) return *conexaoDoTrabalho_;
    if (!Conexao()) throw AppError(QStringLiteral("O módulo de dados não está ligado a uma base de dados."));
    return *Conexao();
}

// Text that is not a number gives -1, so callers get a number in all cases and filtroBase compares
// EMPRESA with that.
int TdmSelecaoLicit::empresa() const {
    bool ok = false;
    const int e = _empresa.trimmed().toInt(&ok);
    return ok ? e : -1;
}

QString TdmSelecaoLicit::exercicio() {
    // Reads in a short read-only transaction of its own, and gives an empty text when the exercise
    // is null.
    db::Transaction tx(con(), {db::Isolation::ReadCommittedReadOnly});
    const db::Value v = tx.scalar(sql::exercicio());
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The execução statement takes the entity as a parameter. The other lists bind nothing here and
// are narrowed to the entity by filtroBase after the read.
std::vector<db::Value> TdmSelecaoLicit::parametrosDaLista(Lista l) const {
    std::vector<db::Value> params;
    if (l == Lista::Execucao) params.push_back(empresa());
    return params;
}

void TdmSelecaoLicit::abre(Lista l) {
    lista(l).le(con(), sql_[static_cast<std::size_t>(l)], parametrosDaLista(l));
}

// This half reads and does not touch the lists, while mostraListas shows what was read, so the two
// can run at different moments. The parameter con hides the method of the same name: the reads go
// to the connection given.
TdmSelecaoLicit::Leituras TdmSelecaoLicit::leListas(db::Connection& con,
                                                    const std::array<bool, kListas>& visiveis) const {
    Leituras leituras;
    for (std::size_t i = 0; i < kListas; ++i) {
        // The skipped position stays empty, which mostraListas takes as the order to close that
        // list.
        if (!visiveis[i]) continue;
        leituras[i] = ListaRegistros::leLinhas(con, sql_[i], parametrosDaLista(static_cast<Lista>(i)));
    }
    return leituras;
}

void TdmSelecaoLicit::mostraListas(Leituras leituras) {
    for (std::size_t i = 0; i < kListas; ++i) {
        const auto l = static_cast<Lista>(i);
        // An empty position means the tab is not visible; its list is closed so that no rows of an
        // earlier opening remain.
        if (!leituras[i]) {
            lista(l).fecha();
            continue;
        }
        // Shown first, so that the filter finds the list's columns.
        lista(l).filtra({});
        lista(l).mostra(std::move(*leituras[i]));
        // The base filter looks up its column positions when it is built, so it has to come after
        // the new rows are shown. The lists open with the records not yet sent.
        lista(l).filtra(filtroBase(l, true));
    }
}

// Reads the visible lists and shows them in one go on the current connection.
void TdmSelecaoLicit::inicializaCds(bool TabLicitVisible, bool TabAjustesVisible, bool TabEmpenhoVisible,
                                    bool TabObraVisible, bool TabAditivoVisible, bool TabExecVisible,
                                    bool TabLiqVisible, bool TabPagVisible) {
    // In the order of Lista.
    const std::array<bool, kListas> visiveis = {TabLicitVisible, TabAjustesVisible, TabEmpenhoVisible,
                                                TabObraVisible,  TabAditivoVisible, TabExecVisible,
                                                TabLiqVisible,   TabPagVisible};
    mostraListas(leListas(con(), visiveis));
}

// The column positions and the entity are fixed when the filter is built, so a later change of
// entity takes effect with the next search or opening. With naoEnviados false, sent records are
// shown too.
FiltroLinha TdmSelecaoLicit::filtroBase(Lista l, bool naoEnviados) const {
    const ListaRegistros& ls = *listas_[static_cast<std::size_t>(l)];
    const int colEmpresa = ls.coluna(QStringLiteral("EMPRESA"));
    const int colMarcador = ls.coluna(QString(descricao(tipoDaLista(l)).marcador));
    return [colEmpresa, colMarcador, e = empresa(), naoEnviados](const LinhaLida& linha) {
        const db::Value& emp = linha.valor(colEmpresa);
        // A row without an entity belongs to no one and is left out.
        if (emp.isNull() || emp.toInt64() != e) return false;
        return !naoEnviados || naoEnviado(linha.valor(colMarcador));
    };
}

// ---- Searches -------------------------------------------------------------

bool TdmSelecaoLicit::pesquisa_licitacao(const PesquisaLicitacao& p) {
    LimparMsgs();
    ListaRegistros& ls = lista(Lista::Licitacao);
    auto col = [&ls](const char* nome) { return ls.coluna(QString::fromLatin1(nome)); };
    // The conditions pile up on the base filter and must all hold. They are applied in one step at
    // the end, so leaving early on a bad date keeps the filter that was in use.
    std::vector<FiltroLinha> c{filtroBase(Lista::Licitacao, p.naoEnviadas)};
    if (p.registroPreco) c.push_back(igualTexto(col("REGISTROPRECO"), QStringLiteral("S")));
    if (p.chamamento) c.push_back(igualTexto(col("CHAMADAPUB"), QStringLiteral("S")));
    if (p.carona) c.push_back(igualTexto(col("CARONA"), QStringLiteral("S")));
    if (dado(p.codTce)) c.push_back(igualTexto(col("CODTCE"), p.codTce.trimmed()));
    // The flag tells the first day of the period from the last.
    const std::pair<const QString*, bool> datas[] = {{&p.dtEnvioDe, true}, {&p.dtEnvioAte, false}};
    for (const auto& [texto, inicio] : datas) {
        bool valida = true;
        const std::optional<QDate> d = leData(*texto, valida);
        if (!valida) {
            MsgErro = QStringLiteral("Data de envio inválida: %1. Informe a data como DD/MM/AAAA.")
                          .arg(texto->trimmed());
            return false;
        }
        if (!d) continue;
        const int dt = col("DTENVIO_TCE");
        // Both ends are inclusive, and a row without a send date drops out once either end is
        // given. The day and the flag are copied because the filter is used after this loop is
        // over.
        c.push_back([dt, dia = *d, inicio = inicio](const LinhaLida& l) {
            const QDate v = l.valor(dt).toDate();
            return v.isValid() && (inicio ? v >= dia : v <= dia);
        });
    }
    if (dadoComMascara(p.licitacao)) c.push_back(igualTexto(col("PROCLIC"), p.licitacao));
    // The column is compared with the third and fourth digits of the year typed: "2024" searches
    // for "24".
    if (dado(p.ano)) c.push_back(igualTexto(col("ANO"), p.ano.trimmed().mid(2, 2).trimmed()));
    if (dado(p.modalidade)) {
        QString codigo;
        for (const Modalidade& m : kModalidades)
            if (p.modalidade.trimmed() == QString::fromUtf8(m.texto)) codigo = QString::fromLatin1(m.codigo);
        c.push_back(igualTexto(col("MODLIC"), codigo));
    }
    if (dado(p.nroModalidade)) c.push_back(igualNumero(col("NUMPRO"), p.nroModalidade));
    if (dado(p.numRp)) c.push_back(igualTexto(col("CONTROLE_ATA_RP"), p.numRp));
    // Two columns with a lower and an upper limit apiece; the flag marks the lower one.
    const std::tuple<const Money*, const char*, bool> valores[] = {{&p.valorCotDe, "VALORCOT", true},
                                                                   {&p.valorCotAte, "VALORCOT", false},
                                                                   {&p.valorLicDe, "VALORLIC", true},
                                                                   {&p.valorLicAte, "VALORLIC", false}};
    for (const auto& [valor, nome, minimo] : valores) {
        // Zero or less means the limit was not filled in, so an upper limit of zero cannot be
        // asked for.
        if (*valor <= Money()) continue;
        c.push_back([vc = col(nome), limite = *valor, minimo = minimo](const LinhaLida& l) {
            const Money v = l.valor(vc).toMoney();
            // The limits themselves are included: from 100 to 200 keeps rows of exactly 100 and
            // exactly 200.
            return minimo ? v >= limite : v <= limite;
        });
    }
    if (dado(p.procAdm)) c.push_back(igualTexto(col("PROCESSO"), p.procAdm));
    if (dado(p.procAno)) c.push_back(igualTexto(col("PROCESSO_ANO"), p.procAno.trimmed()));
    // The description is the one text searched by part: both sides are put in lower case and the
    // typed piece may stand anywhere in it.
    if (dado(p.desc))
        c.push_back([dc = col("DISCR"), trecho = p.desc.trimmed().toLower()](const LinhaLida& l) {
            return l.texto(dc).toLower().contains(trecho);
        });
    // A situation that matches no entry, such as a blank one, adds no condition, so rows of all
    // situations stay.
    for (const Situacao& s : situacoes()) {
        if (p.situacao.trimmed() != QString::fromLatin1(s.texto)) continue;
        c.push_back([cc = col("COMP"), comp = s.comp](const LinhaLida& l) {
            for (const char* v : comp)
                if (l.texto(cc) == QLatin1String(v)) return true;
            return false;
        });
    }
    // Replaces the previous filter over the rows already loaded; the search does not read the
    // database.
    ls.filtra(todas(std::move(c)));
    return true;
}

namespace {

// One text argument of a search: the column it is compared with, and
// whether it comes from a masked edit (then "/" is not given).
struct Argumento {
    const char* coluna;
    // A reference, so an Argumento may not outlive the call it was written for. pesquisaSimples
    // respects this because the filters it builds keep copies.
    const QString& valor;
    bool mascara;
    // Compares as a number, so that leading zeros typed by the user do not matter.
    bool numero = false;
};

} // namespace

// Common path of the simple searches: the base filter plus one equality for each argument that was
// filled in. With none filled in, the base filter alone remains.
static void pesquisaSimples(ListaRegistros& ls, FiltroLinha base,
                            std::initializer_list<Argumento> argumentos) {
    std::vector<FiltroLinha> c{std::move(base)};
    for (const Argumento& a : argumentos) {
        if (!(a.mascara ? dadoComMascara(a.valor) : dado(a.valor))) continue;
        const int col = ls.coluna(QString::fromLatin1(a.coluna));
        c.push_back(a.numero ? igualNumero(col, a.valor) : igualTexto(col, a.valor));
    }
    ls.filtra(todas(std::move(c)));
}

void TdmSelecaoLicit::pesquisa_ajuste(bool naoEnviados, const QString& Instrumento, const QString& ProcLic,
                                      const QString& Instrum) {
    pesquisaSimples(
        lista(Lista::Ajuste), filtroBase(Lista::Ajuste, naoEnviados),
        {{"NOMEINSTR", Instrumento, false}, {"PROCLIC", ProcLic, true}, {"NUMINSTRUMENTO", Instrum, true}});
}

void TdmSelecaoLicit::pesquisa_empenho(bool naoEnviados, const QString& ContratoEmp,
                                       const QString& LicitEmp) {
    pesquisaSimples(lista(Lista::Empenho), filtroBase(Lista::Empenho, naoEnviados),
                    {{"CONTRATO", ContratoEmp, true}, {"PROCLIC", LicitEmp, true}});
}

void TdmSelecaoLicit::pesquisa_aditivo(bool naoEnviados, const QString& ContratoAdt,
                                       const QString& ProcLicAdt, const QString& TermoAdt) {
    pesquisaSimples(
        lista(Lista::Aditivo), filtroBase(Lista::Aditivo, naoEnviados),
        {{"CONTRATO", ContratoAdt, true}, {"PROCLIC", ProcLicAdt, true}, {"TERMO", TermoAdt, true}});
}

void TdmSelecaoLicit::pesquisa_obra(bool naoEnviados, const QString& NomeInstr, const QString& Proclic,
                                    const QString& NumInstrumento) {
    pesquisaSimples(lista(Lista::RegistroObra), filtroBase(Lista::RegistroObra, naoEnviados),
                    {{"NOMEINSTR", NomeInstr, false},
                     {"PROCLIC", Proclic, true},
                     {"NUMINSTRUMENTO", NumInstrumento, true}});
}

void TdmSelecaoLicit::pesquisa_exec(bool naoEnviados, const QString& InstrExec, const QString& ProcLicExec,
                                    const QString& NumInstrExec) {
    pesquisaSimples(lista(Lista::Execucao), filtroBase(Lista::Execucao, naoEnviados),
                    {{"INSTRUMENTO", InstrExec, false},
                     {"PROCLIC", ProcLicExec, true},
                     {"NUMINSTRUMENTO", NumInstrExec, true}});
}

void TdmSelecaoLicit::pesquisa_doc(bool naoEnviados, const QString& LicDoc, const QString& EmpDoc,
                                   const QString& ContratoDoc) {
    // NEMPG is compared as a number: "0123" finds 123, and a text with letters finds no row.
    pesquisaSimples(
        lista(Lista::DocumentoFiscal), filtroBase(Lista::DocumentoFiscal, naoEnviados),
        {{"PROCLIC", LicDoc, true}, {"NEMPG", EmpDoc, false, true}, {"CONTRATO", ContratoDoc, true}});
}

void TdmSelecaoLicit::pesquisa_pag(bool naoEnviados, const QString& ProcPag, const QString& EmpPag,
                                   const QString& ContratoPag) {
    pesquisaSimples(
        lista(Lista::Pagamento), filtroBase(Lista::Pagamento, naoEnviados),
        {{"PROCLIC", ProcPag, true}, {"NEMPG", EmpPag, false, true}, {"CONTRATO", ContratoPag, true}});
}

// ---- Toggles --------------------------------------------------------------

std::vector<db::Value> TdmSelecaoLicit::chaveDaLinha(Lista l, int linha) const {
    const ListaRegistros& ls = *listas_[static_cast<std::size_t>(l)];
    // The values follow the order of the descriptor's key. The statements bind them in that order
    // and colunasDaChave repeats it, so the order must not change in one place alone; the copy
    // statements use just the first value.
    std::vector<db::Value> chave;
    for (QLatin1String c : descricao(tipoDaLista(l)).chave)
        chave.push_back(ls.valor(linha, QString(c)));
    return chave;
}

namespace {

// Gives the positions in the same order as chaveDaLinha gives the values, so column and value pair
// up by index in alteraPorChave.
std::vector<int> colunasDaChave(const ListaRegistros& ls, const DescricaoMarcador& d) {
    std::vector<int> cols;
    for (QLatin1String c : d.chave)
        cols.push_back(ls.coluna(QString(c)));
    return cols;
}

} // namespace

// Brings the stored marker and date of one record back into the list after a mark failed or found
// the record changed, without reading the whole list again.
void TdmSelecaoLicit::releMarcador(Lista l, const std::vector<db::Value>& chave) {
    const DescricaoMarcador& d = descricao(tipoDaLista(l));
    ListaRegistros& ls = lista(l);
    db::Transaction tx(con(), {db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::leMarcador(d));
    st.bindAll(chave);
    auto rs = st.query();
    // When the record is no longer found, the row in the list is left as it was.
    if (!rs.next()) return;
    // The row is found by its key and not by its number, since the change may run later from the
    // queue. The two values are copied out here because the result set ends with this method.
    muda([&ls, cols = colunasDaChave(ls, d), chave, marcador = ls.coluna(QString(d.marcador)),
          data = ls.coluna(QString(d.data)), valorMarcador = rs.value(0), valorData = rs.value(1)] {
        ls.alteraPorChave(cols, chave, marcador, valorMarcador);
        ls.alteraPorChave(cols, chave, data, valorData);
    });
}

// This and the similar methods below react only to a click on the marker column of their list and
// pass the row to alternaStatus. Execução and documento fiscal are not among them: their clicks
// have checks of their own before marca.
ResultadoMarcacao TdmSelecaoLicit::atualizaStatusLicitacao(int linha, const QString& Campo) {
    return Campo == descricao(TipoRegistro::Licitacao).marcador ? alternaStatus(Lista::Licitacao, linha)
                                                                : ResultadoMarcacao::Nada;
}
ResultadoMarcacao TdmSelecaoLicit::atualizaStatusAjuste(int linha, const QString& Campo) {
    return Campo == descricao(TipoRegistro::Ajuste).marcador ? alternaStatus(Lista::Ajuste, linha)
                                                             : ResultadoMarcacao::Nada;
}
ResultadoMarcacao TdmSelecaoLicit::atualizaStatusEmpenho(int linha, const QString& Campo) {
    return Campo == descricao(TipoRegistro::Empenho).marcador ? alternaStatus(Lista::Empenho, linha)
                                                              : ResultadoMarcacao::Nada;
}
ResultadoMarcacao TdmSelecaoLicit::atualizaStatusAditivo(int linha, const QString& Campo) {
    return Campo == descricao(TipoRegistro::TermoAditivo).marcador ? alternaStatus(Lista::Aditivo, linha)
                                                                   : ResultadoMarcacao::Nada;
}
ResultadoMarcacao TdmSelecaoLicit::atualizaStatusRegObra(int linha, const QString& Campo) {
    return Campo == descricao(TipoRegistro::RegistroObra).marcador ? alternaStatus(Lista::RegistroObra, linha)
                                                                   : ResultadoMarcacao::Nada;
}
ResultadoMarcacao TdmSelecaoLicit::atualizaStatusPag(int linha, const QString& Campo) {
    return Campo == descricao(TipoRegistro::Pagamento).marcador ? alternaStatus(Lista::Pagamento, linha)
                                                                : ResultadoMarcacao::Nada;
}

ResultadoMarcacao TdmSelecaoLicit::alternaStatus(Lista l, int linha) {
    LimparMsgs();
    const ListaRegistros& ls = lista(l);
    if (!ls.aberta() || linha < 0 || linha >= ls.linhas()) return ResultadoMarcacao::Nada;
    // The next marker is worked out from the one shown in the list. No value means this marker
    // cannot be toggled, and the click does nothing.
    const std::optional<QString> novo =
        marcadorAlternado(ls.valor(linha, QString(descricao(tipoDaLista(l)).marcador)));
    if (!novo) return ResultadoMarcacao::Nada;
    return marca(l, linha, *novo);
}

// Writes the new marker for one row and then repeats it in the list. The database comes first: the
// list changes only after the commit, so a failure never leaves a mark on screen that was refused.
ResultadoMarcacao TdmSelecaoLicit::marca(Lista l, int linha, const QString& novo) {
    LimparMsgs();
    ListaRegistros& ls = lista(l);
    const DescricaoMarcador& d = descricao(tipoDaLista(l));
    if (!ls.aberta() || linha < 0 || linha >= ls.linhas()) return ResultadoMarcacao::Nada;
    // Just these two markers can be set by a click; the sent marker is not accepted here.
    if (novo != kEscolhido && novo != kNaoEnviado) return ResultadoMarcacao::Nada;
    const db::Value antigo = ls.valor(linha, QString(d.marcador));
    // A record sent to the court is not changed by a click; it has to be unlocked first.
    if (enviado(antigo)) return ResultadoMarcacao::Nada;
    const std::vector<db::Value> chave = chaveDaLinha(l, linha);
    // Some records keep a copy of the marker elsewhere. It is updated only when this row has the
    // key that leads to the copy.
    const bool comCopia = d.copia && !ls.valor(linha, QString(d.copia->chaveOrigem)).isNull();
    std::int64_t alteradas = 0;
    try {
        db::Transaction tx(con());
        // The order matters for the binding: new marker, key values, then the marker the list
        // showed, trimmed and with null turned into an empty text. The old marker lets the update
        // detect that another workstation changed the record in the meantime.
        std::vector<db::Value> params{novo};
        params.insert(params.end(), chave.begin(), chave.end());
        params.emplace_back(antigo.isNull() ? QString() : antigo.toString().trimmed());
        alteradas = tx.execute(sql::alternaMarcador(d), params);
        // The copy is written in the same transaction, so marker and copy are stored together or
        // not at all.
        if (alteradas > 0 && comCopia) tx.execute(sql::alternaCopia(d), {novo, chave.front()});
        // With no row changed there is nothing to keep, and the transaction ends without a commit.
        if (alteradas > 0) {
            tx.commit();
            // The click's work stands once its mark committed.
            db::Execucao::concluiTrabalho();
        }
    } catch (const db::FbError& e) {
        // Its commit sent without an answer: the database may hold the mark,
        // which the run's end tells.
        if (e.confirmacaoIncerta()) throw;
        MsgErro =
            QStringLiteral("Não foi possível alterar a situação do registro: %1").arg(mensagemDoErro(e));
        // The failed transaction has already ended when this point is reached, so the reread opens
        // its own.
        releMarcador(l, chave);
        return ResultadoMarcacao::Recusado;
    }
    // No row changed means the stored marker was no longer the one shown, or the record is gone.
    // The user's click is dropped and the list gets the stored state.
    if (alteradas == 0) {
        MsgErro = QStringLiteral("O registro foi alterado desde que a lista foi lida; a lista mostra agora a "
                                 "situação gravada.");
        releMarcador(l, chave);
        return ResultadoMarcacao::Desatualizado;
    }
    // The key, the positions and the new marker are captured by value because the change may wait
    // in the queue; the list itself belongs to this object and is captured by reference. A
    // position of -1 says there is no copy column to update.
    muda([&ls, cols = colunasDaChave(ls, d), chave, marcador = ls.coluna(QString(d.marcador)),
          sinal = comCopia ? ls.coluna(QString(d.copia->sinal)) : -1, novo] {
        ls.alteraPorChave(cols, chave, marcador, db::Value(novo));
        if (sinal >= 0) ls.alteraPorChave(cols, chave, sinal, db::Value(QString(kEnviado)));
    });
    return ResultadoMarcacao::Marcado;
}

} // namespace voxa::procurement::selecao
