// Benchmark of the selection lists: each of the eight lists of the selection
// data module read for one entity (the query, every row into memory, the
// base filter) against the physical limit of the same reading: a bare
// fbclient loop that prepares the same SELECT and fetches the same rows into
// the engine's own message buffer, converting nothing. They run alternately;
// the peak memory of the process is reported at the end.
//
//   voxa_bench_procurement_selecao [--rows N] [--runs R]
//
// N records of every kind (licitações, ajustes with a contract, empenhos,
// terms, obras, execuções, liquidações with a nota, payments), all of the
// prefeitura, in a database made from the schema scripts.
#include "AlternatingRuns.h"
#include "LeituraBruta.h"
#include "core/db/Firebird.h"
#include "core/db/Schema.h"
#include "procurement/selecao/DmSelecaoLicit.h"
#include "procurement/selecao/SqlSelecao.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace voxa;
using namespace voxa::procurement::selecao;

namespace {

// Every record kind N times, each chained to the ones it needs to be listed.
QString dados(int n) {
    return QStringLiteral(R"(
INSERT INTO CADCLI (MEXER, EMPRESA) VALUES ('2024', 1);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N');
INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ) VALUES (1, 1);
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
DECLARE C VARCHAR(7);
BEGIN
  WHILE (I <= %1) DO BEGIN
    C = 'C' || I;
    INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, CODTCE, DISCR, MODLIC, NUMPRO, VALOR, VALOR1, REGISTROPRECO)
      VALUES (:I, LPAD(:I, 6, '0') || '/24', 1, '3', :I, 'Objeto da licitação ' || :I, 'CON7', :I, 1000, 900, 'N');
    INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, PROCLIC, CODTCE, EMPRESA, ENVIOU_TCE)
      VALUES (:I, :I, LPAD(:I, 6, '0') || '/24', :I, 1, 'S');
    INSERT INTO AJUSTE_AUDESP (CODAJUSTE, NLICITACAO, INSTRUMENTO, ENVIOU, ENVIOU_TCE_CADOBRA) VALUES (:I, :I, 'C', 'S', 'X');
    INSERT INTO CONTRATOS (CODIGO, EMPRESA, NUMLIC, AJUSTE_AUDESP) VALUES (:C, 1, :I, :I);
    INSERT INTO DESPES (PKEMP, NEMPG, FICHA, NUMLIC, PROCLIC, CONTRATO, CODIF, VADEM, ENVIOU_TCE, ENVIO_TIPO_TCE)
      VALUES (:I, :I, 1, :I, LPAD(:I, 6, '0') || '/24', :C, 1, 100, 'S', 'E');
    INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, ENVIOU_TCE) VALUES (:C, 'T1', '2024-03-01', 'X');
    INSERT INTO CADOBRA (SEQUENCIAL, EMPRESA, ANO, DESCRICAO) VALUES (:I, 1, '2024', 'OBRA ' || :I);
    INSERT INTO CONTRATOS_OBRA (CONTRATO, CODOBRA) VALUES (:C, :I);
    INSERT INTO AJUSTE_AUDESP_EXECUCAO (ID, CODAJUSTE, SITUACAO, HOUVEMEDICAO, ENVIOU_TCE, NUMEROMEDICAO)
      VALUES (:I, :I, '1', 'S', 'X', 1);
    INSERT INTO VIEWLIQ (PKEMP, NUMSUB, VADEM, ANULA, AJUSTEEXEC, ENVIOU_TCE, ENVIOU_DOC_TCE)
      VALUES (:I, 1, 100, 0, :I, 'X', 'S');
    INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, DTLAN, VALOR, UF_ORIGEM, ENVIOU_TCE) VALUES (:I, 1, :I, '2024-04-01', 100, 'SP', 'S');
    INSERT INTO VIEWVAPAG (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (:I, 2, 100, '2024-04-10');
    INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, ENVIOU_TCE) VALUES (:I, 2, 1, 'X');
    INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (:I, 2, 1);
    I = I + 1;
  END
END^
SET TERM ; ^
)")
        .arg(n);
}

struct Caso {
    const char* nome;
    Lista lista;
    QString sql;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int n = 20000, runs = 3;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rows") && i + 1 < args.size())
            n = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else {
            std::fprintf(stderr, "usage: voxa_bench_procurement_selecao [--rows N] [--runs R]\n");
            return 2;
        }
    }
    QTemporaryDir tmp;
    try {
        db::ConnectionParams p;
        p.database = tmp.filePath(QStringLiteral("VOXA.FDB"));
        p.forcedWrites = false;
        {
            db::Connection con;
            db::createDatabaseFromScripts(con, p, QStringLiteral(VOXA_DB_DIR "/voxa"));
            con.executeScript(dados(n));
        }
        db::Connection con;
        con.open(p);
        TdmSelecaoLicit dm;
        dm.setConexao(&con);
        dm._empresa = QStringLiteral("1");
        bench::LeituraBruta bare(p.database, p.user.toUtf8(), p.password.toUtf8());

        // The execução list takes the entity as a parameter; the bare side
        // has it written in.
        QString execucao = sql::listaExecucao();
        execucao.replace(QStringLiteral("C.EMPRESA = ?"), QStringLiteral("C.EMPRESA = 1"));
        const Caso casos[] = {
            {"licitação", Lista::Licitacao, sql::listaLicitacao()},
            {"ajuste", Lista::Ajuste, sql::listaAjuste()},
            {"empenho", Lista::Empenho, sql::listaEmpenho()},
            {"registro de obra", Lista::RegistroObra, sql::listaRegistroObra()},
            {"termo aditivo", Lista::Aditivo, sql::listaAditivo()},
            {"execução", Lista::Execucao, execucao},
            {"documento fiscal", Lista::DocumentoFiscal, sql::listaDocumentoFiscal()},
            {"pagamento", Lista::Pagamento, sql::listaPagamento()},
        };
        bool ok = true;
        for (const Caso& c : casos) {
            bool abre[kListas] = {};
            abre[static_cast<int>(c.lista)] = true;
            auto lerModulo = [&] {
                dm.inicializaCds(abre[0], abre[1], abre[2], abre[3], abre[4], abre[5], abre[6], abre[7]);
            };
            const QByteArray texto = c.sql.toLatin1(); // the connection speaks WIN1252
            qint64 linhasBare = 0;
            lerModulo();
            bare.leTudo(texto);
            const auto pairs = bench::alternate(
                runs, [&] { return bench::measure(lerModulo); },
                [&] { return bench::measure([&] { linhasBare = bare.leTudo(texto); }); });
            const int linhas = dm.lista(c.lista).linhasLidas();
            std::printf("%s: %d rows read, %d shown; bare fetch %lld rows\n", c.nome, linhas,
                        dm.lista(c.lista).linhas(), static_cast<long long>(linhasBare));
            ok = ok && linhas == linhasBare && linhas >= n;
            bench::printRatio(c.nome, pairs, 1.5);
        }
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        std::printf("peak memory: %ld MB\n", u.ru_maxrss / 1024);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
