// Times December's cadastros contábeis file of the prefeitura of a demo
// municipality grown to a large municipality's size (--suppliers S: S
// suppliers, 5·S commitments in December and as many earlier in the year,
// each with its diário row, S/4 contracts, S/40 convênios, S/20 bank
// accounts and S/100 application codes, half of each first moved in
// December; 5·S more diário entries without them), the whole run as the
// monthly package makes it (its eight sections, the file, and the staging
// an isolated month makes of its records for the joint package), against
// the physical limit of the same work through fbclient alone, on an
// attachment of its own: the rows of the eight sections with the columns
// the file needs, fetched bare by queries written by hand for the best plan
// (each section's first movements found in one grouped pass over the table
// that holds them, up to the month's end), and each row staged by an insert
// prepared once per staging table, in one transaction that first deletes
// the month's staging. The diário keeps the family's indexes: none on the
// supplier (CONDIA_TCE.CODIF), the contract, the bank account or the
// application code. Target: within 2x; and linear: run it at 2,000 and at
// 20,000 suppliers (10x the data, at most 12x the time). The ratio to the
// bare fetch alone is printed beside it.
// Both sides must list the same records section by section and stage one
// row per record, the program's run without an error line, or the program
// ends with 1 before timing.
//
//   voxa_bench_monthly_cadastros [--suppliers 20000] [--runs 3] [--dir folder] [--keep file]
//                                [--omit project|reference]
//
// --dir keeps the municipality for later runs of the same size; --keep
// copies the file the program wrote (to compare the files of two builds);
// --omit leaves one side's work out, which must end with 1.
#include "AlternatingRuns.h"
#include "Conferencia.h"
#include "DemoMunicipality.h"
#include "LeituraBruta.h"
#include "RegistrosLidos.h"
#include "Memoria.h"
#include "core/base/Dialogs.h"
#include "core/db/Firebird.h"
#include "monthly/ContextoExecucao.h"
#include "monthly/DmMensais.h"
#include "monthly/LogMensal.h"
#include "monthly/cadastros/Cadastros.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace voxa;
using namespace voxa::monthly;

namespace {

constexpr int kAno = 2024;
constexpr int kEntidade = demo::DemoFacts::kPrefeitura;

// ---- The municipality ---------------------------------------------------------------

// A CNPJ or CPF with its check digits, from `base` (12 or 9 digits).
QString comDigitos(const QString& base) {
    QString n = base;
    for (int volta = 0; volta < 2; ++volta) {
        int soma = 0;
        const bool cnpj = base.size() == 12;
        for (int i = 0; i < n.size(); ++i) {
            const int peso = cnpj ? (n.size() - i - 1) % 8 + 2 : n.size() + 1 - i;
            soma += n.at(i).digitValue() * peso;
        }
        const int resto = soma % 11;
        n += QString::number(resto < 2 ? 0 : 11 - resto);
    }
    return n;
}

struct Tamanho {
    int fornecedores = 0;
    int empenhos = 0;  // in December, and as many earlier in the year
    int contratos = 0; // at most 5,000: their codes are "5000/24" to "9999/24"
    int convenios = 0;
    int contas = 0;
    int codigos = 0;
    int lancamentos = 0; // the demo's diário entries (two rows each)

    // Each count even, so that the even keys (the earlier ones) are half.
    explicit Tamanho(int s)
        : fornecedores(par(s))
        , empenhos(5 * fornecedores)
        , contratos(par(std::min(fornecedores / 4, 5000)))
        , convenios(par(fornecedores / 40))
        , contas(par(fornecedores / 20))
        , codigos(par(std::min(fornecedores / 100, 16 * 99)))
        , lancamentos(5 * fornecedores) {}

private:
    static int par(int n) { return std::max(2, n - n % 2); }
};

// The cadastres and the movements of a large municipality, added to the
// demo's. Supplier i (code 100000 + i) moves from its first row: never when
// i is a multiple of 13, in January to November when i is even, else first
// in December; the contracts, convênios, bank accounts and codes alike
// (the even ones earlier). Commitment j of December moves supplier j mod S,
// and every fourth one a contract, every tenth a convênio; its diário row
// every fifth a bank account and every seventh a code.
void preencheMunicipio(db::Connection& con, const Tamanho& t) {
    db::Transaction tx(con);
    const int ficha = tx.scalar(QStringLiteral("SELECT FIRST 1 S.FICHA FROM DESDIS S WHERE S.EMPRESA = ? AND "
                                               "S.EXTRA = 'N' ORDER BY S.FICHA"),
                                {kEntidade})
                          .toInt();
    const int fichaReceita =
        tx.scalar(QStringLiteral("SELECT FIRST 1 R.FICHA FROM RECDIS R ORDER BY R.FICHA")).toInt();
    const QString conta =
        tx.scalar(
              QStringLiteral("SELECT FIRST 1 P.BALCO FROM CONPLA_TCE P WHERE P.TIPO = 'A' ORDER BY P.BALCO"))
            .toString();

    db::Statement fornecedor(
        tx, QStringLiteral("INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, NOMEFOR, ENDER, NUMERO, BAIRRO, "
                           "CEPCI, UF, CEP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'SP', ?)"));
    static const char* const kRamos[] = {"COMÉRCIO DE MATERIAIS", "CONSTRUÇÕES E SERVIÇOS", "INFORMÁTICA",
                                         "DISTRIBUIDORA DE ALIMENTOS", "TRANSPORTES"};
    static const char* const kPessoas[] = {"JOSÉ", "MARIA", "ANTÔNIO", "JOÃO", "ANA", "FRANCISCO"};
    for (int i = 0; i < t.fornecedores; ++i) {
        const int tipo = i % 10;
        QString codtip, insmf, nome;
        if (tipo < 6) {
            const QString n = comDigitos(QStringLiteral("%1").arg(10000000 + i, 8, 10, QLatin1Char('0')) +
                                         QStringLiteral("0001"));
            codtip = QStringLiteral("01");
            insmf =
                n.left(2) + u'.' + n.mid(2, 3) + u'.' + n.mid(5, 3) + u'/' + n.mid(8, 4) + u'-' + n.right(2);
            nome = QString::fromUtf8(kRamos[i % 5]) + QStringLiteral(" %1 LTDA").arg(i);
        } else if (tipo < 9) {
            const QString n = comDigitos(QStringLiteral("%1").arg(200000000 + i, 9, 10, QLatin1Char('0')));
            codtip = QStringLiteral("02");
            insmf = n.left(3) + u'.' + n.mid(3, 3) + u'.' + n.mid(6, 3) + u'-' + n.right(2);
            nome = QString::fromUtf8(kPessoas[i % 6]) + QStringLiteral(" DA SILVA %1").arg(i);
        } else {
            codtip = QStringLiteral("03");
            nome = QStringLiteral("FORNECEDOR SEM DOCUMENTO %1").arg(i);
        }
        fornecedor.bindAll({100000 + i, codtip, insmf.isEmpty() ? db::Value() : db::Value(insmf), nome, nome,
                            QStringLiteral("RUA DAS NAÇÕES UNIDAS"), QString::number(i % 2000 + 1),
                            QStringLiteral("CENTRO"), QStringLiteral("SÃO PAULO"),
                            QStringLiteral("%1-000").arg(10000 + i % 80000, 5, 10, QLatin1Char('0'))});
        fornecedor.execute();
    }

    tx.execute(QStringLiteral("UPDATE OR INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL') "
                              "MATCHING (BANCO)"));
    tx.execute(QStringLiteral("UPDATE OR INSERT INTO AGENCIA (AGENCIA, NOMEAGENCIA, DVAGENCIA) VALUES "
                              "('7777-1', 'AGÊNCIA PRAÇA DA SÉ', '1') MATCHING (AGENCIA)"));
    // The groups that take a desdobro, each with desdobros 001 to 099.
    static const int kGrupos[] = {100, 130, 200, 210, 212, 213, 220, 230,
                                  240, 260, 264, 265, 300, 400, 500, 600};
    // Every cadastre and every movement in one block of the engine's own
    // language, row by row as the family's modules write them.
    tx.execute(
        QStringLiteral(
            "EXECUTE BLOCK (S INTEGER = ?, C INTEGER = ?, K INTEGER = ?, V INTEGER = ?, A INTEGER = ?,"
            " P INTEGER = ?, FICHA INTEGER = ?, FICHAREC INTEGER = ?, BALCO VARCHAR(18) = ?,"
            " GRUPOS VARCHAR(100) = ?, HIST VARCHAR(200) = ?, ANO INTEGER = ?) AS"
            " DECLARE J INTEGER; DECLARE I INTEGER; DECLARE D DATE; DECLARE CT VARCHAR(7);"
            " DECLARE CV INTEGER; DECLARE CC VARCHAR(12); DECLARE VG VARCHAR(3); DECLARE VC VARCHAR(3);"
            " DECLARE VEZ INTEGER; DECLARE X INTEGER; DECLARE PC INTEGER;"
            " BEGIN"
            "  J = 0; WHILE (J < K) DO BEGIN"
            "   INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, CODIF, TIPOCO, OBJETO, DTASSI, VIGENF, VALCON, "
            "MODALI,"
            "    PROCLIC) VALUES ((5000 + :J) || '/' || SUBSTRING(:ANO FROM 3 FOR 2), :ANO, 1,"
            "    100000 + MOD(:J * 7, :S) + IIF(MOD(MOD(:J * 7, :S), 13) = 0, IIF(MOD(:J * 7, :S) + 1 < :S, "
            "1, -1), 0),"
            "    '1', 'FORNECIMENTO DE MATERIAIS E SERVIÇOS CONFORME O EDITAL ' || :J, DATEADD(MOD(:J, 300) "
            "DAY TO"
            "    CAST(:ANO || '-01-01' AS DATE)), CAST((:ANO + 1) || '-12-31' AS DATE), 1000 + MOD(:J, 5000),"
            "    'PREGÃO ELETRÔNICO', (MOD(:J, 900) + 1) || '/' || SUBSTRING(:ANO FROM 3 FOR 2));"
            "   J = J + 1; END"
            "  J = 0; WHILE (J < V) DO BEGIN"
            "   INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, DTVENC, VINGRUPO, "
            "VINCODIGO,"
            "    FONGRUPO, LEGISLACAOTIPO, LEGISLACAONUM, PROCESSO, ESPECIF, VALOR, CODIF, CODIF_CONC) VALUES"
            "    (1000 + :J, 1, 500 + :J, :ANO, '01', CAST(:ANO || '-01-15' AS DATE),"
            "    CAST((:ANO + 1) || '-12-31' AS DATE), '110', '000', '02', '03', 1000 + :J, :J || '/' || "
            ":ANO,"
            "    'CONVÊNIO PARA A EXECUÇÃO DE PROGRAMA MUNICIPAL ' || :J, 50000 + :J,"
            "    100000 + MOD(:J * 11, :S) + IIF(MOD(MOD(:J * 11, :S), 13) = 0, IIF(MOD(:J * 11, :S) + 1 < "
            ":S, 1, -1), 0),"
            "    100000 + MOD(:J * 3, :S) + IIF(MOD(MOD(:J * 3, :S), 13) = 0, IIF(MOD(:J * 3, :S) + 1 < :S, "
            "1, -1), 0));"
            "   J = J + 1; END"
            "  J = 0; WHILE (J < A) DO BEGIN"
            "   INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTA_XML, DV_CONTA_XML, AGENCIA_XML,"
            "    DVAGENCIA_XML, RECUR, NOME_COMPLETO, BALCO, FONGRUPO, VINGRUPO, VINCODIGO) VALUES ('9' ||"
            "    LPAD(:J, 5, '0') || '-' || MOD(:J, 10), 1, '001', '7777-1', '9' || LPAD(:J, 5, '0'), "
            "MOD(:J, 10),"
            "    '7777', '1', 'C' || LPAD(MOD(:J, 1000), 3, '0'), 'CONTA MOVIMENTO ' || :J, '111110100', "
            "'01', '110',"
            "    '000');"
            "   J = J + 1; END"
            "  J = 0; WHILE (J < P) DO BEGIN"
            "   VG = TRIM(SUBSTRING(:GRUPOS FROM 4 * MOD(:J, 16) + 1 FOR 3));"
            "   VC = LPAD(:J / 16 + 1, 3, '0');"
            "   UPDATE OR INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (:VG, :VC,"
            "    'APLICAÇÃO ' || :VG || ' DESDOBRO ' || :VC) MATCHING (VINGRUPO, VINCODIGO);"
            "   J = J + 1; END"
            // The commitments and their diário rows: VEZ 0 the earlier
            // months (the even keys), VEZ 1 December (every key).
            "  VEZ = 0; WHILE (VEZ < 2) DO BEGIN"
            "   J = 0; WHILE (J < C) DO BEGIN"
            "    IF (VEZ = 0) THEN BEGIN"
            "     D = DATEADD(MOD(:J / 11, 28) DAY TO CAST(:ANO || '-' || (MOD(:J, 11) + 1) || '-01' AS "
            "DATE));"
            "     I = MOD(2 * :J, :S); IF (MOD(:I, 13) = 0) THEN I = MOD(:I + 2, :S);"
            "     CT = IIF(MOD(:J, 4) = 0, (5000 + MOD(2 * (:J / 4), :K)) || '/' || SUBSTRING(:ANO FROM 3 "
            "FOR 2), NULL);"
            "     CV = IIF(MOD(:J, 10) = 1, 1000 + MOD(2 * (:J / 10), :V), NULL);"
            "     X = MOD(2 * (:J / 5), :A);"
            "     PC = MOD(2 * (:J / 7), :P);"
            "    END ELSE BEGIN"
            "     D = DATEADD(MOD(:J, 31) DAY TO CAST(:ANO || '-12-01' AS DATE));"
            "     I = MOD(:J, :S); IF (MOD(:I, 13) = 0) THEN I = IIF(:I + 1 < :S, :I + 1, 1);"
            "     CT = IIF(MOD(:J, 4) = 0, (5000 + MOD(:J / 4, :K)) || '/' || SUBSTRING(:ANO FROM 3 FOR 2), "
            "NULL);"
            "     CV = IIF(MOD(:J, 10) = 1, 1000 + MOD(:J / 10, :V), NULL);"
            "     X = MOD(:J / 5, :A);"
            "     PC = MOD(:J / 7, :P);"
            "    END"
            "    CC = IIF(MOD(:J, 5) = 2, '9' || LPAD(:X, 5, '0') || '-' || MOD(:X, 10), NULL);"
            "    VG = IIF(MOD(:J, 7) = 3, TRIM(SUBSTRING(:GRUPOS FROM 4 * MOD(:PC, 16) + 1 FOR 3)), '110');"
            "    VC = IIF(MOD(:J, 7) = 3, LPAD(:PC / 16 + 1, 3, '0'), '000');"
            "    INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PRODU, CODIF, CONTRATO, "
            "CONVENIO,"
            "     UO_AUDESP, UE_AUDESP, REFORCO, EXTRA) VALUES (1000000 + :VEZ * :C + :J, 100000 + :VEZ * :C "
            "+ :J,"
            "     :FICHA, :D, DECODE(MOD(:J, 3), 0, 'OR', 1, 'GL', 'ES'), 100 + MOD(:J, 1000),"
            "     :HIST || ' ' || :J, 100000 + :I, :CT, :CV, 10, 1, 'N', 'N');"
            "    INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, IE, DATAE, DEBIT, CREDI, CODIF, CONTRATO, "
            "CONTA,"
            "     VINGRUPO, VINCODIGO, PKEMP) VALUES (0, 1, :BALCO, 4, :D, 100 + MOD(:J, 1000), 0, 100000 + "
            ":I,"
            "     :CT, :CC, :VG, :VC, 1000000 + :VEZ * :C + :J);"
            "    IF (MOD(:J, 5) = 0) THEN"
            "     INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, EXTRA, CONVENIO) VALUES (1000000 + :VEZ * "
            ":C + :J,"
            "      :FICHAREC, :D, 10 + MOD(:J, 100), 'N', IIF(MOD(:J, 15) = 0, IIF(:VEZ = 0,"
            "      1000 + MOD(2 * (:J / 15), :V), 1000 + MOD(:J / 15, :V)), NULL));"
            "    J = J + 1; END"
            "   VEZ = VEZ + 1; END"
            " END"),
        {t.fornecedores, t.empenhos, t.contratos, t.convenios, t.contas, t.codigos, ficha, fichaReceita,
         conta,
         [] {
             QString g;
             for (const int x : kGrupos)
                 g += QStringLiteral("%1 ").arg(x);
             return g;
         }(),
         QStringLiteral("AQUISIÇÃO DE MATERIAL DE CONSUMO PARA A SECRETARIA MUNICIPAL - EMPENHO"), kAno});
    tx.commit();
}

// Recomputes the selectivity of every index of the tables the filling grew.
void recalculaIndices(db::Connection& con) {
    QStringList indices;
    {
        db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                                            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
        for (auto rs = st.query(); rs.next();)
            indices << rs.toString(0);
    }
    for (const QString& nome : std::as_const(indices))
        con.executeImmediate(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(nome));
}

// The municipality of `s` suppliers: built in a scratch folder, or once per
// size in `pasta` and used again.
demo::DemoLayout municipio(int s, const QString& pasta, const QString& temporaria) {
    const Tamanho t(s);
    demo::DemoOptions o;
    o.entries = t.lancamentos;
    o.accounts = 300;
    o.year = kAno;
    o.force = true;
    o.dir = pasta.isEmpty() ? temporaria : QDir(pasta).filePath(QStringLiteral("CADASTROS_%1").arg(s));
    demo::DemoLayout layout = demo::DemoLayout::forOptions(o);
    const QString pronto = o.dir + QStringLiteral("/pronto");
    if (!pasta.isEmpty() && QFileInfo::exists(pronto)) {
        std::printf("municipality of %d suppliers kept in %s\n", s, qPrintable(o.dir));
        return layout;
    }
    const double segundos = bench::seconds([&] {
        layout = demo::createDemo(o);
        db::Connection con;
        con.open({.database = layout.mainDb});
        preencheMunicipio(con, t);
        recalculaIndices(con);
    });
    QFile marca(pronto);
    if (marca.open(QIODevice::WriteOnly)) marca.write("ok\n");
    std::printf("municipality of %d suppliers built in %.1f s\n", s, segundos);
    return layout;
}

// ---- The program's side ---------------------------------------------------------------

// The eight sections by the element each record of the file opens with; a
// supplier of a generic kind is written as an InscricaoGenerica.
constexpr std::array<const char*, 8> kSecoes = {
    "CodigoAplicacao", "DomicilioBancario", "CredorFornecedorDevedor", "HistoricoEmpenho",
    "ConvenioInicial", "ContratoInicial",   "TermosAditivosConvenio",  "TermosAditivosContrato"};

// The records of each section in a written file (the list's children).
std::array<long long, 8> registrosDoArquivo(const QString& caminho) {
    std::array<long long, 8> n{};
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return n;
    std::array<QByteArray, 8> marcas;
    for (std::size_t i = 0; i < kSecoes.size(); ++i)
        marcas[i] = QByteArray("    <") + kSecoes[i] + '>';
    const QByteArray generica("    <InscricaoGenerica>");
    while (!f.atEnd()) {
        const QByteArray linha = f.readLine();
        if (linha.size() < 6 || linha.at(4) != '<' || linha.at(5) == '/') continue;
        const QByteArray l = linha.trimmed().prepend("    ");
        if (l == generica) ++n[2];
        for (std::size_t i = 0; i < marcas.size(); ++i)
            if (l == marcas[i]) ++n[i];
    }
    return n;
}

struct Programa {
    TdmMensais dm;
    LogMensalMemoria log;
    ContextoExecucao ctx;
    QString caminho;

    Programa(db::Connection& con, const QString& pasta) {
        dm.tela = &log;
        dm.setConexao(&con);
        dm.ComboMesIndex = 11;
        dm.ComboMesText = QStringLiteral("Dezembro");
        dm.ComboTipoIndex = 0;
        dm.ComboTipoText = QStringLiteral("BALANCETE-ISOLADO");
        dm.CONJUNTO = false;
        dm.ENTIDADE = QString::number(kEntidade);
        dm.TCE = QString::number(demo::DemoFacts::kAudespPrefeitura);
        dm.CODAUDESP = dm.TCE;
        dm.SIAFI = QStringLiteral("6291");
        dm.Ano = QString::number(kAno);
        dm.ANOSCHEMA = dm.Ano;
        dm.CAM = pasta + QLatin1Char('/');
        ctx = dm.montaContexto();
        caminho =
            dm.CAM + QStringLiteral("BALANCETE-ISOLADO_%1_12_Dezembro_Cadastros-Contabeis_A.XML").arg(kAno);
    }

    // One run of the file as the monthly package makes it.
    void gera() {
        QFile::remove(caminho);
        dm.limpaTela();
        cadastros::cadastros(ctx, dm, QStringLiteral("N"), {.dataCriacao = QDate(kAno + 1, 1, 5)});
    }
};

// ---- The reference ----------------------------------------------------------------------

QString data(const QDate& d) {
    return QStringLiteral("DATE '") + d.toString(Qt::ISODate) + QLatin1Char('\'');
}

// The rows of the eight sections with the columns the file reads, written
// by hand with the values in the text. A record listed in the month of its
// first movement is found by one grouped pass over the rows that move it,
// up to the month's end: its first date, within the month.
std::array<QByteArray, 8> consultasDeReferencia(const ContextoExecucao& ctx, bool contaTce) {
    const QString fim = data(ctx.ultimoDia), inicio = data(ctx.primeiroDia);
    const QString ent = QStringLiteral(" IN (%1)").arg(kEntidade);
    const auto primeiros = [&](const QString& tabela, const QString& chave, const QString& dataCol,
                               const QString& extra = {}) {
        return QStringLiteral("SELECT %2 FROM %1 X WHERE X.%3 <= %4 AND X.%2 IS NOT NULL%5 GROUP BY %2"
                              " HAVING MIN(X.%3) >= %6")
            .arg(tabela, chave, dataCol, fim, extra, inicio);
    };
    std::array<QString, 8> q;
    q[0] = QStringLiteral(
               "SELECT V.VINGRUPO, V.VINCODIGO, V.VINCODIGONOME, V.TIPOREENVIO FROM (SELECT X.VINGRUPO,"
               " X.VINCODIGO FROM CONDIA_TCE X WHERE X.DATAE <= %1 AND X.UG%2 GROUP BY 1, 2 HAVING"
               " MIN(X.DATAE) >= %3) P JOIN VINCODIGO V ON V.VINGRUPO = P.VINGRUPO AND V.VINCODIGO ="
               " P.VINCODIGO WHERE V.VINCODIGO <> '000' AND V.VINCODIGO <> '00' AND NOT (V.VINGRUPO ="
               " '001' AND V.VINCODIGO = '001') ORDER BY V.VINGRUPO, V.VINCODIGO")
               .arg(fim, ent, inicio);
    const QString contas =
        QStringLiteral(" FROM (") +
        primeiros(QStringLiteral("CONDIA_TCE"), QStringLiteral("CONTA"), QStringLiteral("DATAE")) +
        QStringLiteral(") P JOIN DESCON D ON D.CONTA = P.CONTA LEFT JOIN AGENCIA AG ON AG.AGENCIA ="
                       " D.AGENCIA LEFT JOIN BANCOS B ON B.BANCO = D.BANCO WHERE (D.BALCO IS NULL OR"
                       " D.BALCO NOT STARTING WITH '3111') AND D.EMPRESA") +
        ent;
    q[1] =
        contaTce
            ? QStringLiteral(
                  "SELECT DISTINCT D.BANCO, NULLIF(TRIM(D.AGENCIA_XML), '') AS AGENCIA_XML, "
                  "D.DVAGENCIA_XML, CASE WHEN COALESCE(TRIM(D.AGENCIA_XML), '') = '' THEN D.AGENCIA END,"
                  " NULLIF(TRIM(D.CONTA_XML), '') AS CONTA_XML, D.DV_CONTA_XML, CASE WHEN"
                  " COALESCE(TRIM(D.CONTA_XML), '') = '' THEN D.CONTA END, SUBSTRING(D.BALCO FROM 1 FOR 4),"
                  " D.FONGRUPO, D.VINGRUPO, D.VINCODIGO, D.TIPOREENVIO, D.RECUR, AG.NOMEAGENCIA, B.NOME") +
                  contas + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13")
            : QStringLiteral(
                  "SELECT D.CONTA, D.EMPRESA, D.BANCO, D.AGENCIA, D.CONTA_XML, D.DV_CONTA_XML,"
                  " D.AGENCIA_XML, D.DVAGENCIA_XML, D.RECUR, D.BALCO, D.FONGRUPO, D.VINGRUPO, D.VINCODIGO,"
                  " D.TIPOREENVIO, AG.NOMEAGENCIA, AG.DVAGENCIA, B.NOME") +
                  contas + QStringLiteral(" ORDER BY D.CONTA");
    q[2] = QStringLiteral(
               "SELECT F.CODIF, F.CODTIP, F.INSMF, F.NOME, F.ENDER, F.NUMERO, F.BAIRRO, F.CEPCI, F.UF,"
               " F.CEP, F.TIPOREENVIO FROM (") +
           primeiros(QStringLiteral("CONDIA_TCE"), QStringLiteral("CODIF"), QStringLiteral("DATAE")) +
           QStringLiteral(") P JOIN DESFOR F ON F.CODIF = P.CODIF ORDER BY F.CODIF");
    q[3] = QStringLiteral(
               "SELECT E.PKEMP, COALESCE(E.NEMPG_XML, CAST(E.NEMPG AS VARCHAR(20))), E.TPEM, E.DATAE,"
               " E.CONTRATO, K.CODIGO, K.ANO, E.PRODU, S.PODER, S.ORGAO, S.UNIDADE, S.CODLO, E.UO_AUDESP,"
               " E.UE_AUDESP, E.TIPOREENVIO, S.EMPRESA FROM DESPES E LEFT JOIN DESDIS S ON S.FICHA = E.FICHA"
               " LEFT JOIN CONTRATOS K ON K.CODIGO = E.CONTRATO LEFT JOIN DESPES R ON R.PKEMP = E.PKEMPA"
               " AND R.TPEM = 'RD' WHERE E.DATAE BETWEEN %1 AND %2 AND COALESCE(E.TPEM, '') <> 'RD' AND"
               " COALESCE(E.REFORCO, 'N') <> 'S' AND (S.EXTRA = 'N' OR S.BALCO STARTING WITH '3211') AND"
               " E.VADEM > 0 AND R.PKEMP IS NULL AND S.EMPRESA%3 ORDER BY E.PKEMP")
               .arg(inicio, fim, ent);
    q[4] = QStringLiteral(
               "SELECT C.CONVENIO, C.NUMCONV, C.ANO, C.TIPO, C.DATA, C.DTVENC, C.VINGRUPO, C.VINCODIGO,"
               " C.FONGRUPO, C.LEGISLACAOTIPO, C.LEGISLACAONUM, C.PROCESSO, C.ESPECIF, C.VALOR, C.CODIF,"
               " C.EMPRESA, C.TIPOREENVIO, F.CODIF, F.CODTIP, F.NOME, F.INSMF, F.DOC_XML, G.CODIF, G.NOME"
               " FROM (SELECT M.CONVENIO FROM (SELECT X.CONVENIO, X.DATAE AS DIA FROM DESPES X WHERE"
               " X.DATAE <= %1 AND X.CONVENIO IS NOT NULL UNION ALL SELECT X.CONVENIO, X.DTLAN FROM RECEIT X"
               " WHERE X.DTLAN <= %1 AND X.CONVENIO IS NOT NULL) M GROUP BY M.CONVENIO HAVING MIN(M.DIA) >="
               " %2) P JOIN CADCONV C ON C.CONVENIO = P.CONVENIO LEFT JOIN DESFOR F ON F.CODIF = C.CODIF"
               " LEFT JOIN DESFOR G ON G.CODIF = C.CODIF_CONC WHERE C.EMPRESA%3 ORDER BY C.CONVENIO")
               .arg(fim, inicio, ent);
    q[5] = QStringLiteral(
               "SELECT A.CODIGO, SUBSTRING(A.CODIGO FROM 1 FOR 4), A.CONTRATO_XML, A.ANO, A.TIPOCO,"
               " B.CODTIP, B.DOC_XML, COALESCE(B.INSMF, CAST(A.CODIF AS VARCHAR(20))), A.OBJETO, A.DTASSI,"
               " A.VIGENF, COALESCE(A.VALCON, 0), A.MODALI, A.PROCLIC, A.EMPRESA FROM (SELECT M.CONTRATO"
               " FROM (SELECT X.CONTRATO, X.DATAE AS DIA FROM CONDIA_TCE X WHERE X.DATAE <= %1 AND"
               " X.CONTRATO IS NOT NULL UNION ALL SELECT X.CONTRATO, X.DATAE FROM DESPES X WHERE X.DATAE <="
               " %1 AND X.CONTRATO IS NOT NULL) M GROUP BY M.CONTRATO HAVING MIN(M.DIA) >= %2) P JOIN"
               " CONTRATOS A ON A.CODIGO = P.CONTRATO JOIN DESFOR B ON B.CODIF = A.CODIF WHERE A.EMPRESA%3"
               " ORDER BY A.CODIGO")
               .arg(fim, inicio, ent);
    q[6] = QStringLiteral(
               "SELECT A.CONVENIO, SUBSTRING(A.TERMO FROM 1 FOR 5), EXTRACT(YEAR FROM A.DTLAN), B.NUMCONV,"
               " B.ANO, A.DTLAN, A.DESCRICAO, COALESCE(A.VALOR, 0), B.EMPRESA FROM CADCONVADITAMENTO A JOIN"
               " CADCONV B ON B.CONVENIO = A.CONVENIO WHERE A.DTLAN BETWEEN %1 AND %2 AND B.EMPRESA%3"
               " ORDER BY A.CONVENIO, A.TERMO")
               .arg(inicio, fim, ent);
    q[7] = QStringLiteral(
               "SELECT A.CONTRATO, B.CONTRATO_XML, SUBSTRING(A.TERMO FROM 1 FOR 5), EXTRACT(YEAR FROM"
               " A.DTLAN), SUBSTRING(A.CONTRATO FROM 1 FOR 4), B.ANO, A.DTLAN, A.DESCRICAO,"
               " COALESCE(A.VALOR, 0), B.EMPRESA FROM CONTRATOSADITAMENTO A JOIN CONTRATOS B ON B.CODIGO ="
               " A.CONTRATO WHERE A.DTLAN BETWEEN %1 AND %2 AND B.EMPRESA%3 ORDER BY A.CONTRATO, A.TERMO")
               .arg(inicio, fim, ent);
    std::array<QByteArray, 8> r;
    for (std::size_t i = 0; i < q.size(); ++i)
        r[i] = q[i].toLatin1();
    return r;
}

// Where the isolated run stages each section's records, and which fetched
// field goes to each column (a negative field: the fixed text beside it).
struct ColunaEstagio {
    const char* coluna;
    int campo;
    const char* fixo = nullptr;
};
struct Estagio {
    const char* tabela;
    std::vector<ColunaEstagio> colunas;
};

const std::array<Estagio, 8>& estagios() {
    static const char* const kInclusao = "INCLUSAO";
    static const std::array<Estagio, 8> e{{
        {"ADP_CAD_APLICACAO",
         {{"FIXO", 0}, {"VARIAVEL", 1}, {"NOME", 2}, {"FUNDEB", -1, "N"}, {"OPERACAO", -1, kInclusao}}},
        {"ADP_CAD_BANCARIO",
         {{"CODIGOBANCO", 0},
          {"CODIGOAGENCIA", 1},
          {"DVCODIGOAGENCIA", 2},
          {"CONTACORRENTE", 4},
          {"DVCONTACORRENTE", 5},
          {"TIPOCONTACORRENTE", -1, "1"},
          {"CODFONTEREC", 8},
          {"CODIGOAPLICACAO", 9},
          {"NOMECONTACORRENTE", 12},
          {"NOMEAGENCIA", 13},
          {"OPERACAO", -1, kInclusao}}},
        {"ADP_CAD_FORNECEDOR",
         {{"TIPO", 1},
          {"NUMERO", 2},
          {"NOME", 3},
          {"LOGRADOURO", 4},
          {"BAIRRO", 6},
          {"CIDADE", 7},
          {"UF", 8},
          {"CEP", 9},
          {"FORNECIMENTO", 3},
          {"OPERACAO", -1, kInclusao}}},
        {"ADP_CAD_HISTORICO",
         {{"NUMERO", 1},
          {"ANO", 6},
          {"UO", 12},
          {"UE", 13},
          {"NUMEROCONTRATO", 4},
          {"ANOCONTRATO", 6},
          {"HISTORICO", 7},
          {"OPERACAO", -1, kInclusao}}},
        {"ADP_CAD_CONVENIOINICIAL",
         {{"NUMEROCONVENIO", 1},
          {"ANOCONVENIO", 2},
          {"TIPOCONVENIO", 3},
          {"DATAASSINATURA", 4},
          {"DATATERMINIO", 5},
          {"CODIGOAPLICACAO", 6},
          {"FONTERECURSO", 8},
          {"TIPOLEGISLACAO", 9},
          {"NUMEROLEGISLACAO", 10},
          {"NUMEROPROCESSOORGAO", 11},
          {"OBJETO", 12},
          {"VALOR", 13},
          {"TIPODOCUMENTO", 18},
          {"NUMERODOCUMENTO", 20},
          {"ORGAOCONCEDENTE", 23},
          {"OPERACAO", -1, kInclusao}}},
        {"ADP_CAD_CONTRATOINICIAL",
         {{"NUMEROCONTRATO", 1},
          {"ANOCONTRATO", 3},
          {"TIPOCONTRATACAO", 4},
          {"TIPODOCUMENTO", 5},
          {"NUMERODOCUMENTO", 7},
          {"OBJETO", 8},
          {"DATAASSINATURA", 9},
          {"DATATERMINO", 10},
          {"VALCON", 11},
          {"NUMEROPROCESSOORGAO", 13},
          {"OPERACAO", -1, kInclusao}}},
        {"ADP_CAD_ADCONVENIO",
         {{"NUMEROTERMO", 1},
          {"ANOEMISSAO", 2},
          {"NUMEROCONVENIO", 3},
          {"ANOCONVENIO", 4},
          {"DATAASSINATURA", 5},
          {"DESCRICAOALTERACAO", 6},
          {"VALOR", 7},
          {"OPERACAO", -1, kInclusao}}},
        {"ADP_CAD_ADCONTRATO",
         {{"NUMEROCONVENIO", 1},
          {"NUMEROTERMO", 2},
          {"ANOEMISSAO", 3},
          {"ANOCONVENIO", 5},
          {"DATAASSINATURA", 6},
          {"DESCRICAOALTERACAO", 7},
          {"VALOR", 8},
          {"OPERACAO", -1, kInclusao}}},
    }};
    return e;
}

// The staging tables of the cadastros file (the generic registrations
// too, which a run of the benchmark's municipality does not write).
QStringList tabelasDeEstagio() {
    QStringList t;
    for (const Estagio& e : estagios())
        t << QString::fromLatin1(e.tabela);
    t << QStringLiteral("ADP_CAD_GENERICA");
    return t;
}

// A fetched field as the text the engine converts back: a text as stored,
// a number with its scale, a date "YYYY-MM-DD".
std::string textoDoCampo(const bench::LinhaBruta& r, int i) {
    switch (r.tipo(i)) {
    case SQL_TEXT:
    case SQL_VARYING:
        return std::string(r.texto(i));
    case SQL_TYPE_DATE:
        return QDate::fromJulianDay(r.dia(i)).toString(Qt::ISODate).toStdString();
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        const long long v = r.inteiro(i);
        if (r.escala(i) == 0) return std::to_string(v);
        long long divisor = 1;
        for (int k = r.escala(i); k < 0; ++k)
            divisor *= 10;
        std::string fracao = std::to_string(std::llabs(v) % divisor);
        fracao.insert(0, std::to_string(divisor).size() - 1 - fracao.size(), '0');
        return (v < 0 ? "-" : "") + std::to_string(std::llabs(v) / divisor) + '.' + fracao;
    }
    default:
        return {};
    }
}

// Every field of every row read from the message buffer, kept so that
// nothing is left unread.
volatile long long lidoDaReferencia = 0;

// The reference: the month's staging of the entity replaced, as the
// isolated run replaces it, in one transaction: one set-based delete per
// staging table, then each section's rows fetched and each row, its fields
// read from the message buffer, staged by an insert prepared once per
// table.
std::array<long long, 8> leReferencia(bench::LeituraBruta& bruta, const std::array<QByteArray, 8>& consultas,
                                      const ContextoExecucao& ctx, bool estagia = true) {
    std::array<long long, 8> linhas{};
    long long lido = 0;
    const std::string entidade = std::to_string(kEntidade),
                      audesp = std::to_string(demo::DemoFacts::kAudespPrefeitura),
                      mes = ctx.MM().toStdString(), exercicio = std::to_string(ctx.exercicio);
    if (estagia) bruta.inicia();
    for (const QString& t : estagia ? tabelasDeEstagio() : QStringList())
        bruta.executa(
            QStringLiteral("DELETE FROM %1 WHERE ENTIDADE_VOXA = %2 AND MES = '%3' AND (EXERC = '%4' OR "
                           "EXERC IS NULL)")
                .arg(t)
                .arg(kEntidade)
                .arg(ctx.MM())
                .arg(ctx.exercicio)
                .toLatin1());
    for (std::size_t i = 0; i < consultas.size(); ++i) {
        const Estagio& e = estagios()[i];
        QByteArray insercao =
            QByteArray("INSERT INTO ") + e.tabela + " (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC";
        for (const ColunaEstagio& c : e.colunas)
            insercao += QByteArray(", ") + c.coluna;
        insercao += ") VALUES (0, ?, ?, ?, ?" + QByteArray(", ?").repeated(qsizetype(e.colunas.size())) + ')';
        std::optional<bench::LeituraBruta::Insercao> insere;
        if (estagia) insere.emplace(bruta, insercao);
        std::vector<std::string> textos(e.colunas.size());
        std::vector<const std::string*> valores;
        linhas[i] = bruta.leLinhas(consultas[i], [&](const bench::LinhaBruta& r) {
            for (int c = 0; c < r.campos(); ++c)
                if (!r.nulo(c))
                    lido += r.tipo(c) == SQL_TEXT || r.tipo(c) == SQL_VARYING
                                ? static_cast<long long>(r.texto(c).size())
                            : r.tipo(c) == SQL_TYPE_DATE ? r.dia(c)
                                                         : 1;
            if (!insere) return;
            valores.assign({&entidade, &audesp, &mes, &exercicio});
            for (std::size_t c = 0; c < e.colunas.size(); ++c) {
                const ColunaEstagio& col = e.colunas[c];
                if (col.campo < 0) {
                    textos[c] = col.fixo;
                    valores.push_back(&textos[c]);
                } else if (r.nulo(col.campo)) {
                    valores.push_back(nullptr);
                } else {
                    textos[c] = textoDoCampo(r, col.campo);
                    valores.push_back(&textos[c]);
                }
            }
            insere->executa(valores);
        });
    }
    if (estagia) bruta.confirma();
    lidoDaReferencia = lido;
    return linhas;
}

// The rows staged for the run's entity and month, per section.
std::array<long long, 8> estagiados(db::Connection& con, const ContextoExecucao& ctx) {
    std::array<long long, 8> n{};
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    const auto conta = [&](const char* tabela) {
        return tx
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ENTIDADE_VOXA = ? AND MES = ? AND EXERC = ?")
                    .arg(QLatin1String(tabela)),
                {kEntidade, ctx.MM(), QString::number(ctx.exercicio)})
            .toInt64();
    };
    for (std::size_t i = 0; i < estagios().size(); ++i)
        n[i] = conta(estagios()[i].tabela);
    n[2] += conta("ADP_CAD_GENERICA");
    return n;
}

// ---- Measures ------------------------------------------------------------------------

void imprimeCarga(const char* quando) {
    QFile f(QStringLiteral("/proc/loadavg"));
    const QByteArray carga = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("?");
    std::printf("load %s: %s\n", quando, carga.constData());
}

// The indexes of the diário whose first column is `coluna`.
QStringList indicesDoDiarioPor(db::Connection& con, const QString& coluna) {
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(
        tx, QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S"
                           " ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME ="
                           " 'CONDIA_TCE' AND S.RDB$FIELD_POSITION = 0 AND TRIM(S.RDB$FIELD_NAME) = ?"));
    st.bind(0, coluna);
    QStringList r;
    for (auto rs = st.query(); rs.next();)
        r << rs.toString(0);
    return r;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int fornecedores = 20000, vezes = 3;
    QString base, guarda, omite;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const bool temValor = i + 1 < args.size();
        if (args[i] == QLatin1String("--suppliers") && temValor)
            fornecedores = std::max(20, args[++i].toInt());
        else if (args[i] == QLatin1String("--runs") && temValor)
            vezes = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--dir") && temValor)
            base = args[++i];
        else if (args[i] == QLatin1String("--keep") && temValor)
            guarda = args[++i];
        else if (args[i] == QLatin1String("--omit") && temValor &&
                 (args[i + 1] == QLatin1String("project") || args[i + 1] == QLatin1String("reference")))
            omite = args[++i];
        else {
            std::fprintf(stderr,
                         "usage: voxa_bench_monthly_cadastros [--suppliers N] [--runs R] [--dir folder] "
                         "[--keep file] [--omit project|reference]\n");
            return 2;
        }
    }
    const bool semProjeto = omite == QLatin1String("project");
    const bool semReferencia = omite == QLatin1String("reference");

    try {
        QTemporaryDir temporaria;
        const demo::DemoLayout layout = municipio(fornecedores, base, temporaria.path());
        db::Connection con;
        con.open({.database = layout.mainDb});
        ScriptedDialogs dialogos; // no box waits for an answer

        // The family's schema: nothing indexes the columns the sections
        // find their first movements by.
        QStringList indexados;
        for (const char* c : {"CODIF", "CONTRATO", "CONTA", "VINGRUPO"})
            indexados << indicesDoDiarioPor(con, QString::fromLatin1(c));
        std::printf("indexes of CONDIA_TCE led by CODIF, CONTRATO, CONTA or VINGRUPO: %s\n",
                    indexados.isEmpty() ? "none" : qPrintable(indexados.join(QStringLiteral(", "))));
        if (!indexados.isEmpty()) {
            std::fprintf(stderr, "the diário has an index the family's schema does not have\n");
            return 2;
        }

        QTemporaryDir saida;
        Programa programa(con, saida.path());
        const bool contaTce = [&] {
            db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
            return tx.scalar(QStringLiteral("SELECT FIRST 1 CONTATCE FROM CADCLI")).toString().trimmed();
        }() == QLatin1String("S");
        const std::array<QByteArray, 8> consultas = consultasDeReferencia(programa.ctx, contaTce);
        bench::LeituraBruta bruta(layout.mainDb);

        const auto projeto = [&] {
            if (!semProjeto) programa.gera();
        };
        std::array<long long, 8> linhas{};
        const auto referencia = [&] {
            if (!semReferencia) linhas = leReferencia(bruta, consultas, programa.ctx);
        };

        // One run of each before timing: the pages in the cache, the records
        // each made the engine read, and what each listed and staged (from
        // nothing staged for the month).
        {
            db::Transaction tx(con);
            for (const QString& t : tabelasDeEstagio())
                tx.execute(QStringLiteral("DELETE FROM %1 WHERE ENTIDADE_VOXA = ? AND MES = ?").arg(t),
                           {kEntidade, programa.ctx.MM()});
            tx.commit();
        }
        imprimeCarga("at start");
        bench::resetPeakRss();
        const double memoriaInicial = bench::peakRssMiB();
        const long long lidosProjeto = bench::registrosLidosEm(con, projeto);
        const double picoProjeto = bench::peakRssMiB();
        const std::array<long long, 8> estagiadosProjeto = estagiados(con, programa.ctx);
        const long long lidosReferencia = bench::registrosLidosEm(con, referencia);
        const std::array<long long, 8> estagiadosReferencia = estagiados(con, programa.ctx);
        const std::array<long long, 8> registros = registrosDoArquivo(programa.caminho);
        const qint64 tamanho = QFileInfo(programa.caminho).size();
        if (!guarda.isEmpty()) {
            QFile::remove(guarda);
            QFile::copy(programa.caminho, guarda);
        }
        const Tamanho t(fornecedores);
        std::printf(
            "December's cadastros contábeis of entity %d: %d suppliers, %d commitments in December and "
            "%d before, %d contracts, %d convênios, %d bank accounts, %d application codes, %d diário "
            "entries more\n",
            kEntidade, t.fornecedores, t.empenhos, t.empenhos, t.contratos, t.convenios, t.contas, t.codigos,
            t.lancamentos);
        std::printf("file: %.1f MiB; records read by the engine: the program %lld, the reference %lld\n",
                    double(tamanho) / (1024.0 * 1024.0), lidosProjeto, lidosReferencia);

        bench::Conferencia conferencia("the program", "the reference");
        long long totalProjeto = 0, totalReferencia = 0;
        for (std::size_t i = 0; i < kSecoes.size(); ++i) {
            conferencia.compara(kSecoes[i], registros[i], linhas[i]);
            totalProjeto += registros[i];
            totalReferencia += linhas[i];
        }
        // Each side staged one row per record, as loading the file would.
        for (std::size_t i = 0; i < kSecoes.size(); ++i) {
            conferencia.compara(std::string("  staged in ") + estagios()[i].tabela, estagiadosProjeto[i],
                                estagiadosReferencia[i]);
            conferencia.confere(std::string("  one staged row per record in ") + estagios()[i].tabela,
                                estagiadosProjeto[i] == registros[i]);
        }
        conferencia.confere("some records in both", totalProjeto > 0 && totalReferencia > 0);
        const QStringList memo = programa.dm.linhasMemo();
        for (qsizetype i = 0; i < std::min<qsizetype>(memo.size(), 5); ++i)
            std::printf("  %s\n", qPrintable(memo[i]));
        conferencia.confere("the program's run without error lines", memo.isEmpty());
        if (!conferencia.iguais()) return conferencia.codigoDeSaida();

        std::vector<bench::Pair> pares, paresLeitura;
        for (int r = 0; r < vezes; ++r) {
            bench::Pair par;
            par.project = bench::measure(projeto);
            par.reference = bench::measure(referencia);
            const bench::Pair leitura{.project = par.project, .reference = bench::measure([&] {
                                                                  if (!semReferencia)
                                                                      leReferencia(bruta, consultas,
                                                                                   programa.ctx, false);
                                                              })};
            std::printf(
                "  run %d: program %.3f s (cpu %.3f s), reference %.3f s (cpu %.3f s), ratio %.2f; the fetch "
                "alone %.3f s, ratio %.2f\n",
                r + 1, par.project.wall, par.project.cpu, par.reference.wall, par.reference.cpu, par.ratio(),
                leitura.reference.wall, leitura.ratio());
            std::fflush(stdout);
            pares.push_back(par);
            paresLeitura.push_back(leitura);
        }
        std::printf("\n");
        bench::printRatio("cadastros run / bare fetch and staging of its rows", pares, 2.0, "program",
                          "reference");
        std::vector<double> razoes;
        for (const bench::Pair& p : paresLeitura)
            razoes.push_back(p.ratio());
        std::printf(
            "ratio cadastros run / bare fetch alone (the run also stages its records): min %.2f  median "
            "%.2f\n",
            bench::minimum(razoes), bench::median(razoes));
        std::printf("peak memory of the program's run: %.1f MiB (at its start %.1f MiB; the file %.1f MiB)\n",
                    picoProjeto, memoriaInicial, double(tamanho) / (1024.0 * 1024.0));
        imprimeCarga("at end");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
