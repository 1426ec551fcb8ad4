// The resend marks: every operation of the marking window on the four
// cadastre types, read back from the whole table (also the records the
// window's list does not show); the status bar; the pickers' searches with
// quotes; and the resend cadastre written from marks set here.
#include "FixtureReenvio.h"

#include "core/base/Dialogs.h"
#include "planning/cadastro/CadastroPlanejamento.h"
#include "planning/reenvio/Marcacao.h"
#include "planning/reenvio/Pesquisa.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace voxa;
using namespace voxa::planning;
using namespace voxa::planning::reenvio;

namespace {

// The marks of a type as "key|status", by key, read from the whole table.
QStringList marcas(db::Connection& con, TipoMarcacao tipo) {
    // The lambda is called on the spot, so one const string holds whichever query fits the type.
    // COALESCE is needed because joining a NULL status with || would make the whole row NULL and
    // lose the key too; a mark without status reads "0002|".
    const QString texto = [&] {
        switch (tipo) {
        case TipoMarcacao::Programas:
            return u"SELECT PROGRAMA || '|' || COALESCE(TIPOREENVIO, '') FROM TABPROGRAMA WHERE REENVIO = 'S' ORDER BY 1"_s;
        case TipoMarcacao::Acoes:
            return u"SELECT PROJATIV || '|' || COALESCE(TIPOREENVIO, '') FROM TABPROJATIV WHERE REENVIO = 'S' ORDER BY 1"_s;
        case TipoMarcacao::Legislacao:
            return u"SELECT NUMERO || '/' || ANO || '/' || TIPO || '|' || COALESCE(TIPOREENVIO, '') FROM LEGIS_AUDESP WHERE REENVIO = 'S' ORDER BY 1"_s;
        // Indicators leave the switch for the query below: their entries are the bare code, such
        // as "1", with no bar and no status. ORDER BY names the column, not the cast text.
        case TipoMarcacao::Indicadores:
            break;
        }
        return u"SELECT CAST(CODMETA AS VARCHAR(10)) FROM PPA_METAS WHERE REENVIO = 'S' ORDER BY CODMETA"_s;
    }();
    QStringList r;
    // A transaction of its own for each call, so two calls around an operation compare the table
    // before and after it.
    db::Transaction tx(con);
    db::Statement st(tx, texto);
    for (auto q = st.query(); q.next();)
        r << q.toString(0);
    return r;
}

// RemoveListaVazia is the one that needs preparation: its listed marks are taken away before the
// operation runs.
enum class Operacao { AdicionaUm, TodosSim, TodosNao, RemoveSelecao, RemoveTodos, Cancela, RemoveListaVazia };

// What one cadastre type should hold after each operation. The lists use the format and order that
// marcas returns, so they can be compared directly.
struct Tipo {
    TipoMarcacao tipo;
    // One part per key column: a law needs three, in the order number, year, type. The keys of
    // Programas and Indicadores hold no quote themselves.
    ChaveReenvio chaveComAspas; // what the picker answers
    // The marks already in the fixture database, asserted before each operation so that a changed
    // fixture shows up there and not as a failed operation.
    QStringList inicial;
    QStringList comAspas;    // inicial plus the picked record
    QStringList todos;       // every record of the table, status 'I'
    QStringList semPrimeira; // without the list's first record
    // These survive when each listed row is unmarked, because unmarking goes by the listed keys.
    // Program 0099 is such a record.
    QStringList foraDaLista; // the marks the list does not show
};

const Tipo kTipos[] = {
    {TipoMarcacao::Programas,
     {u"0020"_s},
     {u"0002|"_s, u"0099|"_s},
     {u"0002|"_s, u"0020|I"_s, u"0099|"_s},
     {u"0001|I"_s, u"0002|I"_s, u"0010|I"_s, u"0011|I"_s, u"0012|I"_s, u"0020|I"_s, u"0099|I"_s},
     {u"0099|"_s},
     {u"0099|"_s}},
    {TipoMarcacao::Acoes,
     {u"A'B"_s},
     {u"1001|"_s, u"Z999|"_s},
     {u"1001|"_s, u"A'B|I"_s, u"Z999|"_s},
     {u"1001|I"_s, u"2010|I"_s, u"2011|I"_s, u"2012|I"_s, u"A'B|I"_s, u"Z999|I"_s},
     {u"Z999|"_s},
     {u"Z999|"_s}},
    {TipoMarcacao::Legislacao,
     {u"12'A"_s, u"2017"_s, u"03 - LEI"_s},
     {u"77/2017/03 - LEI|"_s},
     {u"12'A/2017/03 - LEI|I"_s, u"77/2017/03 - LEI|"_s},
     {u"12'A/2017/03 - LEI|I"_s, u"77/2017/03 - LEI|I"_s, u"78/2017/06 - DECRETO|I"_s},
     {},
     {}},
    {TipoMarcacao::Indicadores,
     {4},
     {u"1"_s, u"5"_s},
     {u"1"_s, u"4"_s, u"5"_s},
     {u"1"_s, u"2"_s, u"4"_s, u"5"_s},
     {u"5"_s},
     {u"5"_s}},
};

// Crosses the four types with the seven operations, 28 runs, and after each compares the whole
// table with the list the operation names in Tipo.
TEST(CadPlanej, OperacoesPorTipoDeCadastro) {
    const struct {
        const char* nome;
        Operacao op;
        // A pointer to member lets one row of operations serve all types: it says which list of
        // Tipo to expect. A null pointer means that no mark may remain.
        QStringList Tipo::*esperado;
    } operacoes[] = {
        {"adicionar um", Operacao::AdicionaUm, &Tipo::comAspas},
        {"adicionar todos, Sim", Operacao::TodosSim, &Tipo::todos},
        {"adicionar todos, Não", Operacao::TodosNao, &Tipo::inicial},
        {"remover seleção", Operacao::RemoveSelecao, &Tipo::semPrimeira},
        {"remover todos", Operacao::RemoveTodos, nullptr},
        {"cancelar", Operacao::Cancela, &Tipo::inicial},
        {"remover na lista vazia", Operacao::RemoveListaVazia, &Tipo::foraDaLista},
    };
    for (const Tipo& t : kTipos)
        for (const auto& o : operacoes) {
            // The type's value is used as an index into the item texts, so the enumerators have to
            // follow the order of those items for the label to be right.
            SCOPED_TRACE(std::string(o.nome) + " / " +
                         itensTipoMarcacao()[static_cast<int>(t.tipo)].toStdString());
            // A new database for each run, since every operation here starts from the marks in
            // inicial.
            auto banco = test::bancoReenvio();
            ScriptedDialogs dialogos;
            CadPlanej cad(banco.connection());
            ASSERT_EQ(marcas(banco.connection(), t.tipo), t.inicial);
            if (o.op == Operacao::RemoveListaVazia) {
                // The comma expression chooses the type first, so that the list walked is this
                // type's. Marks outside the list stay in the table.
                for (const LinhaReenvio& l : (cad.escolheTipo(t.tipo), cad.lista()))
                    cad.desmarca(t.tipo, l.chave);
            }
            // For RemoveListaVazia this is the second choice of the type, which reads the list
            // again after the unmarking; remove must find it empty.
            cad.escolheTipo(t.tipo);
            // Plays the picker window: it ignores the type it is given and always answers the same
            // key.
            const auto escolhe = [&](TipoMarcacao) -> std::optional<ChaveReenvio> { return t.chaveComAspas; };
            switch (o.op) {
            case Operacao::AdicionaUm:
                EXPECT_TRUE(cad.adiciona(false, escolhe));
                break;
            case Operacao::TodosSim:
                // The answer has to be queued before the call, because the question is asked
                // inside adiciona.
                dialogos.answer(DialogAnswer::Yes);
                EXPECT_TRUE(cad.adiciona(true, escolhe));
                break;
            case Operacao::TodosNao:
                dialogos.answer(DialogAnswer::No);
                EXPECT_FALSE(cad.adiciona(true, escolhe));
                break;
            case Operacao::RemoveSelecao:
                // The 0 is the selected row of the list; the callback plays the window that asks
                // how much to remove.
                EXPECT_TRUE(cad.remove(0, [] { return Remocao::Selecao; }));
                break;
            case Operacao::RemoveTodos:
                // Removing all goes beyond the list: the table must end with no marks, 0099 and
                // Z999 included.
                EXPECT_TRUE(cad.remove(0, [] { return Remocao::Todos; }));
                break;
            case Operacao::Cancela:
                EXPECT_FALSE(cad.remove(0, [] { return Remocao::Cancelar; }));
                break;
            case Operacao::RemoveListaVazia:
                EXPECT_TRUE(cad.lista().empty());
                EXPECT_FALSE(cad.remove(0, [] { return Remocao::Todos; }));
                break;
            }
            const QStringList esperado = o.esperado ? t.*(o.esperado) : QStringList{};
            EXPECT_EQ(marcas(banco.connection(), t.tipo), esperado);
            // The list was opened again: it shows what the database holds.
            EXPECT_EQ(cad.textoStatusBarra(), textoQuantidade(static_cast<int>(cad.lista().size())));
        }
}

TEST(CadPlanej, PerguntasEMensagens) {
    auto banco = test::bancoReenvio();
    ScriptedDialogs dialogos;
    CadPlanej cad(banco.connection());
    // No type is chosen yet, so both calls are refused with a message. The empty picker is enough,
    // as this test never gets as far as picking a record.
    EXPECT_FALSE(cad.adiciona(false, {}));
    EXPECT_FALSE(cad.remove(0, [] { return Remocao::Todos; }));
    const QStringList perguntas{
        u"Deseja adicionar todo o cadastro de Programas com o status INCLUSÃO?"_s,
        u"Deseja adicionar todo o cadastro de Ações com o status INCLUSÃO?"_s,
        u"Deseja adicionar todo o cadastro de Legislação com o status INCLUSÃO?"_s,
        u"Deseja adicionar todo o cadastro de Indicadores?"_s,
    };
    for (const TipoMarcacao t : {TipoMarcacao::Programas, TipoMarcacao::Acoes, TipoMarcacao::Legislacao,
                                 TipoMarcacao::Indicadores}) {
        // Set to another status first; otherwise the check below would pass even if choosing a
        // type left the status untouched.
        cad.defineStatus(StatusReenvio::Alteracao);
        cad.escolheTipo(t); // the status goes back to INCLUSÃO
        EXPECT_EQ(cad.status(), StatusReenvio::Inclusao);
        // No answer is queued and the result is ignored: only the question's text matters here.
        cad.adiciona(true, {});
    }
    // Dialogs are compared in the order shown: two refusals, then one question per type, so the
    // loop above must follow the order of perguntas. The question for indicators names no status,
    // as their marks have none.
    QStringList esperado{u"Selecione um Tipo de Cadastro antes de adicionar um registro!"_s,
                         u"Selecione um Tipo de Cadastro antes de remover um registro!"_s};
    esperado << perguntas;
    EXPECT_EQ(dialogos.texts(), esperado);
    // Entries 0 and 1 are the refusals; the questions start at 2.
    for (size_t i = 2; i < dialogos.shown().size(); ++i) {
        EXPECT_EQ(dialogos.shown()[i].title, u"Atenção"_s);
        EXPECT_EQ(dialogos.shown()[i].buttons, DialogButtons::YesNo);
    }
}

TEST(CadPlanej, BarraDeStatus) {
    EXPECT_EQ(textoQuantidade(0), u"Nenhum Registro Selecionado pra Reenvio"_s);
    EXPECT_EQ(textoQuantidade(1), u"1 Registro Selecionado para Reenvio"_s);
    EXPECT_EQ(textoQuantidade(3), u"3 Registros Selecionados para Reenvio"_s);

    auto banco = test::bancoReenvio();
    ScriptedDialogs dialogos;
    CadPlanej cad(banco.connection());
    // Before a type is chosen the bar is empty, which is not the same as the text for zero
    // records.
    EXPECT_EQ(cad.textoStatusBarra(), QString());
    cad.escolheTipo(TipoMarcacao::Legislacao);
    EXPECT_EQ(cad.textoStatusBarra(), u"1 Registro Selecionado para Reenvio"_s);
    dialogos.answer(DialogAnswer::Yes);
    // Law 77 was the only one marked; answering Yes marks 12'A and 78 too, so the count goes from
    // 1 to 3.
    cad.adiciona(true, {});
    EXPECT_EQ(cad.textoStatusBarra(), u"3 Registros Selecionados para Reenvio"_s);
    EXPECT_EQ(cad.lista()[0].valores,
              (QStringList{u"12'A"_s, u"2017"_s, u"03 - LEI"_s, u"02/04/2017"_s, u"05/04/2017"_s, u"I"_s}));
    cad.remove(0, [] { return Remocao::Todos; });
    EXPECT_EQ(cad.textoStatusBarra(), u"Nenhum Registro Selecionado pra Reenvio"_s);
}

TEST(Pesquisa, CodigoDescricaoEBrancoComAspas) {
    auto banco = test::bancoReenvio();
    // Each row gives a search and the keys expected, in order. Empty text and text of blanks both
    // list everything on offer, which leaves out program 0099. A quote is matched as text: "' OR
    // '1'='1" finds nothing, where pasted into the SQL it could match every row. Searching
    // indicators for code "0001" finds key 1, because the code compared is not the key; 0001
    // appears in that row's third value.
    const struct {
        TipoPesquisa tipo;
        QString texto;
        CampoPesquisa campo;
        QStringList chaves;
    } casos[] = {
        {TipoPesquisa::Programas,
         {},
         CampoPesquisa::Codigo,
         {u"0001"_s, u"0002"_s, u"0010"_s, u"0011"_s, u"0012"_s, u"0020"_s}},
        {TipoPesquisa::Programas, u"0020"_s, CampoPesquisa::Codigo, {u"0020"_s}},
        {TipoPesquisa::Programas, u"D'Água"_s, CampoPesquisa::Descricao, {u"0020"_s}},
        {TipoPesquisa::Programas, u"' OR '1'='1"_s, CampoPesquisa::Descricao, {}},
        {TipoPesquisa::Programas,
         u"   "_s,
         CampoPesquisa::Descricao,
         {u"0001"_s, u"0002"_s, u"0010"_s, u"0011"_s, u"0012"_s, u"0020"_s}},
        {TipoPesquisa::Acoes, u"A'B"_s, CampoPesquisa::Codigo, {u"A'B"_s}},
        {TipoPesquisa::Acoes, u"d'Oeste"_s, CampoPesquisa::Descricao, {u"A'B"_s}},
        {TipoPesquisa::Acoes,
         {},
         CampoPesquisa::Codigo,
         {u"1001"_s, u"2010"_s, u"2011"_s, u"2012"_s, u"A'B"_s}},
        {TipoPesquisa::Indicadores, u"0001"_s, CampoPesquisa::Codigo, {u"1"_s}},
        {TipoPesquisa::Indicadores, u"Vagas"_s, CampoPesquisa::Descricao, {u"2"_s}},
        {TipoPesquisa::Indicadores, {}, CampoPesquisa::Codigo, {u"1"_s, u"4"_s, u"2"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        Pesquisa p(banco.connection(), c.tipo);
        p.pesquisa(c.texto, c.campo);
        QStringList chaves;
        for (const LinhaReenvio& l : p.linhas())
            chaves << l.chave.front().toString();
        EXPECT_EQ(chaves, c.chaves);
    }
    Pesquisa metas(banco.connection(), TipoPesquisa::Indicadores);
    metas.lista();
    // Stops here when there are no rows, since the next check reads the first one.
    ASSERT_FALSE(metas.linhas().empty());
    EXPECT_EQ(metas.linhas()[0].valores,
              (QStringList{u"1"_s, u"501"_s, u"0001"_s, u"Taxa de atendimento"_s, u"%"_s}));
}

// Marks set through the window's logic are exactly what the resend cadastre
// sends.
TEST(CadPlanej, CadastroDeReenvioLevaAsMarcas) {
    auto banco = test::bancoReenvio();
    ScriptedDialogs dialogos;
    CadPlanej cad(banco.connection());
    // Clears the fixture's own marks, so that the counts of one below can only come from the marks
    // set next.
    for (const TipoMarcacao t :
         {TipoMarcacao::Programas, TipoMarcacao::Acoes, TipoMarcacao::Legislacao, TipoMarcacao::Indicadores})
        cad.desmarcaTodos(t);
    // The type is chosen first because adiciona refuses without one. A failed ASSERT inside the
    // lambda leaves only the lambda; the test goes on.
    const auto marcaUm = [&](TipoMarcacao t, ChaveReenvio k) {
        cad.escolheTipo(t);
        ASSERT_TRUE(cad.adiciona(false, [&](TipoMarcacao) { return std::optional(k); }));
    };
    marcaUm(TipoMarcacao::Programas, {u"0012"_s});
    marcaUm(TipoMarcacao::Acoes, {u"A'B"_s}); // in the plan since its start
    marcaUm(TipoMarcacao::Legislacao, {u"78"_s, u"2017"_s, u"06 - DECRETO"_s});
    marcaUm(TipoMarcacao::Indicadores, {1});

    QTemporaryDir dir;
    TdmInicial dm(banco.connection());
    LogPlanejamentoMemoria log;
    const QString caminho = CADASTRO_PLANEJAMENTO(
        test::contextoPlanejamento(Pacote::Atualizado, Quadrimestre::Segundo, dir.path()),
        TipoCadastro::Reenvio, dm, log);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to one character, so no byte can be lost in decoding.
    const QString xml = QString::fromLatin1(f.readAll());
    // The blank after the name limits the count to opening tags with attributes.
    EXPECT_EQ(xml.count(u"<Legislacao "_s), 1);
    // The key {78, 2017, 06 - DECRETO} comes out as type "06" and number "78/2017". The line break
    // and indentation are part of the text compared, so a change of layout in the writer fails
    // here too.
    EXPECT_TRUE(xml.contains(u"<Legislacao Tipo=\"06\">\r\n      <aux:Numero>78/2017</aux:Numero>"_s))
        << qPrintable(xml);
    EXPECT_EQ(xml.count(u"<Programa>"_s), 1);
    EXPECT_TRUE(xml.contains(u"<Programa>\r\n    <NumeroPrograma>0012</NumeroPrograma>"_s));
    EXPECT_EQ(xml.count(u"<gen:NumeroAcao>"_s), 1);
    EXPECT_TRUE(xml.contains(u"<gen:NumeroAcao>A'B</gen:NumeroAcao>"_s)) << qPrintable(xml);
    EXPECT_EQ(xml.count(u"<CodigoIndicador>"_s), 1);
    EXPECT_TRUE(xml.contains(u"<CadastroIndicadores>\r\n    <NumeroPrograma>0001</NumeroPrograma>"_s));
    // The indicator was marked by key 1, but the file carries 501, the second value of its row in
    // the picker.
    EXPECT_TRUE(xml.contains(u"<CodigoIndicador>501</CodigoIndicador>"_s));
}

} // namespace
