// Times December's cadastros contábeis file of the prefeitura of a demo
// municipality grown to a large municipality's size (--suppliers S: S
// suppliers, 5·S commitments in December and as many earlier in the year,
// each with its diário row, S/4 contracts, S/40 convênios, S/20 bank
// accounts and S/100 application codes, half of each first moved in
// December; 5·S more diário entries without them; 300 organs and 600 units
// with their court codes, the commitments spread over the units' budget
// lines, three in four of them with their organ's and unit's codes left
// NULL), the whole run as the monthly package makes it (its eight
// sections, the file, and the staging an isolated month makes of its
// records for the joint package), against the physical limit of the same
// work through fbclient alone, on an attachment of its own: the rows of
// the eight sections with the columns the file needs, fetched bare by
// queries written by hand for the best plan (each section's first
// movements found in one grouped pass over the table that holds them, up
// to the month's end), the organs' and units' codes read once for the
// commitments without them, each record written by hand into the file (the
// same bytes) and staged with the file's values by an insert prepared once
// per staging table, in one transaction that first deletes the month's
// staging. The diário keeps the family's indexes: none on the supplier
// (CONDIA_TCE.CODIF), the contract, the bank account or the application
// code. Target: within 2x; and linear: run it at 2,000 and at 20,000
// suppliers (10x the data, at most 12x the time). The ratio to the bare
// fetch alone is printed beside it.
// Both sides must list the same records section by section, stage one row
// per record, the same rows column by column in the same order (NULL apart
// from ''), and write the same bytes, the program's run without an error
// line and with fewer statements prepared than histories written (no
// statement for each commitment), or the program ends with 1 before
// timing.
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
#include "Memoria.h"
#include "RegistrosLidos.h"
#include "SaidaManual.h"
#include "core/base/Dialogs.h"
#include "core/db/Firebird.h"
#include "core/db/LinhasBuscadas.h"
#include "core/writer/SalvaArquivoXml.h"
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
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace voxa;
using namespace voxa::monthly;

namespace {

constexpr int kAno = 2024;
constexpr int kEntidade = demo::DemoFacts::kPrefeitura;
// Organs and units of a large municipality, and the first budget line of
// the units.
constexpr int kOrgaos = 300;
constexpr int kUnidades = 2 * kOrgaos;
constexpr int kFichaDaUnidade = 900000;
// gen:DataCriacaoXML of both sides' files.
const QDate kCriacao(kAno + 1, 1, 5);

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
    // A large municipality's organs and units: kOrgaos organs (powers 05 to
    // 07), two units each, every one with its court code (organ 1000 + k,
    // unit 10000 + u), and one budget line of the prefeitura per unit (card
    // kFichaDaUnidade + u, copied from the demo's first). Commitment j
    // moves unit 7·j mod kUnidades; one commitment in four carries its
    // organ's and unit's court codes, the others leave them NULL, as the
    // commitments made before the family's modules filled them.
    tx.execute(
        QStringLiteral(
            "EXECUTE BLOCK (N INTEGER = ?, F0 INTEGER = ?, MODELO INTEGER = ?) AS"
            " DECLARE K INTEGER; DECLARE U INTEGER; DECLARE PO CHAR(2); DECLARE OG CHAR(2);"
            " DECLARE UN CHAR(2);"
            " BEGIN"
            "  K = 0; WHILE (K < N) DO BEGIN"
            "   PO = LPAD(5 + K / 100, 2, '0'); OG = LPAD(MOD(K, 100), 2, '0');"
            "   INSERT INTO TABORGAO (PODER, ORGAO, NOME, CODAUDESP) VALUES (:PO, :OG,"
            "    'SECRETARIA MUNICIPAL ' || :K, 1000 + :K);"
            "   U = 0; WHILE (U < 2) DO BEGIN"
            "    UN = LPAD(U + 1, 2, '0');"
            "    INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES (:PO, :OG, "
            ":UN,"
            "     :PO || :OG || :UN, 'UNIDADE ' || :UN || ' DA SECRETARIA ' || :K, 10000 + 2 * :K + :U);"
            "    INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, "
            "PROGRAMA,"
            "     PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, BALCO, EXTRA, DOTAC, FONGRUPO,"
            "     VINGRUPO, VINCODIGO) SELECT :F0 + 2 * :K + :U, EMPRESA, :PO, :OG, :UN, :PO || :OG || :UN,"
            "     FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,"
            "     BALCO, 'N', DOTAC, FONGRUPO, VINGRUPO, VINCODIGO FROM DESDIS WHERE FICHA = :MODELO;"
            "    U = U + 1; END"
            "   K = K + 1; END"
            " END"),
        {kOrgaos, kFichaDaUnidade, ficha});
    // The groups that take a desdobro, each with desdobros 001 to 099.
    static const int kGrupos[] = {100, 130, 200, 210, 212, 213, 220, 230,
                                  240, 260, 264, 265, 300, 400, 500, 600};
    // Every cadastre and every movement in one block of the engine's own
    // language, row by row as the family's modules write them.
    tx.execute(
        QStringLiteral(
            "EXECUTE BLOCK (S INTEGER = ?, C INTEGER = ?, K INTEGER = ?, V INTEGER = ?, A INTEGER = ?,"
            " P INTEGER = ?, FICHA INTEGER = ?, U INTEGER = ?, FICHAREC INTEGER = ?, BALCO VARCHAR(18) = ?,"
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
            "     :FICHA + MOD(:J * 7, :U), :D, DECODE(MOD(:J, 3), 0, 'OR', 1, 'GL', 'ES'), 100 + MOD(:J, "
            "1000),"
            "     :HIST || ' ' || :J, 100000 + :I, :CT, :CV, IIF(MOD(:J, 4) = 0, 1000 + MOD(:J * 7, :U) / 2, "
            "NULL),"
            "     IIF(MOD(:J, 4) = 0, 10000 + MOD(:J * 7, :U), NULL), 'N', 'N');"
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
        {t.fornecedores, t.empenhos, t.contratos, t.convenios, t.contas, t.codigos, kFichaDaUnidade,
         kUnidades, fichaReceita, conta,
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

    // One run of the file as the monthly package makes it, the organs and
    // units read afresh as a run reads them.
    void gera() {
        QFile::remove(caminho);
        dm.limpaTela();
        dm.fechaClassificacoes();
        cadastros::cadastros(ctx, dm, QStringLiteral("N"), {.dataCriacao = kCriacao});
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

// The organs' and units' court codes, read once: the commitments whose
// codes are NULL take them from here by the organ's power and organ and by
// the unit's CODLO.
const QByteArray kOrgaosDaReferencia = "SELECT PODER || ORGAO, CODAUDESP FROM TABORGAO";
const QByteArray kUnidadesDaReferencia = "SELECT CODLO, CODAUDESP FROM TABUNIDADE";

// Where the isolated run stages each section's records: the table and its
// columns, each given the value the file holds for it.
struct Estagio {
    const char* tabela;
    std::vector<const char*> colunas;
};

const std::array<Estagio, 8>& estagios() {
    static const std::array<Estagio, 8> e{{
        {"ADP_CAD_APLICACAO", {"FIXO", "VARIAVEL", "NOME", "FUNDEB", "OPERACAO"}},
        {"ADP_CAD_BANCARIO",
         {"CODIGOBANCO", "CODIGOAGENCIA", "DVCODIGOAGENCIA", "NOMEAGENCIA", "CONTACORRENTE",
          "DVCONTACORRENTE", "TIPOCONTACORRENTE", "NOMECONTACORRENTE", "CODFONTEREC", "CODIGOAPLICACAO",
          "OPERACAO"}},
        {"ADP_CAD_FORNECEDOR",
         {"TIPO", "NUMERO", "NOME", "LOGRADOURO", "BAIRRO", "CIDADE", "UF", "CEP", "FORNECIMENTO",
          "OPERACAO"}},
        {"ADP_CAD_HISTORICO",
         {"NUMERO", "ANO", "UO", "UE", "NUMEROCONTRATO", "ANOCONTRATO", "HISTORICO", "OPERACAO"}},
        {"ADP_CAD_CONVENIOINICIAL",
         {"NUMEROCONVENIO", "ANOCONVENIO", "TIPOCONVENIO", "ORGAOCONCEDENTE", "FONTERECURSO",
          "CODIGOAPLICACAO", "TIPODOCUMENTO", "NUMERODOCUMENTO", "TIPOLEGISLACAO", "NUMEROLEGISLACAO",
          "NUMEROPROCESSOORGAO", "DATAASSINATURA", "DATATERMINO", "DATATERMINIO", "OBJETO", "VALOR",
          "OPERACAO"}},
        {"ADP_CAD_CONTRATOINICIAL",
         {"NUMEROCONTRATO", "ANOCONTRATO", "TIPOCONTRATACAO", "TIPODOCUMENTO", "NUMERODOCUMENTO",
          "NUMEROPROCESSOORGAO", "OBJETO", "DATAASSINATURA", "DATATERMINO", "VALCON", "OPERACAO"}},
        {"ADP_CAD_ADCONVENIO",
         {"NUMEROTERMO", "ANOEMISSAO", "NUMEROCONVENIO", "ANOCONVENIO", "DESCRICAOALTERACAO",
          "DATAASSINATURA", "VALOR", "OPERACAO"}},
        {"ADP_CAD_ADCONTRATO",
         {"NUMEROTERMO", "ANOEMISSAO", "NUMEROCONVENIO", "ANOCONVENIO", "DESCRICAOALTERACAO",
          "DATAASSINATURA", "VALOR", "OPERACAO"}},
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

// ---- The reference's text rules, on the fetched bytes (WIN1252, which is
// ISO-8859-1 for every letter the file keeps) ----

std::string_view aparado(std::string_view t) {
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return t;
}

// The accents taken off and the signs the court refuses made blanks, byte
// by byte.
const std::array<char, 256>& tabelaSemAcentos() {
    static const std::array<char, 256> t = [] {
        std::array<char, 256> a{};
        for (int c = 0; c < 256; ++c)
            a[std::size_t(c)] = char(c);
        const auto grupo = [&a](const char* latin1, char para) {
            for (const char* p = latin1; *p; ++p)
                a[static_cast<unsigned char>(*p)] = para;
        };
        grupo("*?!@#\xB4`\xA8^~\"><\xA7\xA2\xAC\xA3\xB3\xB2\xB9',\f", ' ');
        grupo("&", 'E');
        grupo("\xE2\xE3\xE1\xE0\xE4\xAA", 'a');
        grupo("\xEA\xE9\xE8\xEB", 'e');
        grupo("\xEE\xED\xEC\xEF", 'i');
        grupo("\xF4\xF5\xF3\xF2\xF6\xBA\xB0", 'o');
        grupo("\xFB\xFA\xF9\xFC", 'u');
        grupo("\xE7", 'c');
        grupo("\xC0\xC2\xC3\xC1\xC4", 'A');
        grupo("\xCA\xC9\xC8\xCB", 'E');
        grupo("\xCD\xCC\xCF", 'I');
        grupo("\xD4\xD5\xD3\xD2\xD6", 'O');
        grupo("\xDB\xDA\xD9\xDC", 'U');
        grupo("\xC7", 'C');
        return a;
    }();
    return t;
}

std::string semAcentos(std::string_view t, std::size_t limite = std::string::npos) {
    const std::array<char, 256>& tabela = tabelaSemAcentos();
    std::string r(t.substr(0, limite));
    for (char& c : r)
        c = tabela[static_cast<unsigned char>(c)];
    return r;
}

std::string digitos(std::string_view t) {
    std::string r;
    for (char c : t)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

std::string comZeros(std::string t, std::size_t n) {
    if (t.size() < n) t.insert(0, n - t.size(), '0');
    return t;
}

// "12/24" -> "12/2024", "1001" -> "1001/<exercise>", as the file writes a
// number with its year.
std::string comAno(std::string_view texto, int exercicio) {
    const std::string_view t = aparado(texto);
    std::size_t i = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i;
    const std::string n(t.substr(0, i));
    const std::string ano = digitos(t.substr(i));
    if (n.empty() && ano.empty()) return "0/0000";
    if (ano.empty()) return n + '/' + std::to_string(exercicio);
    const std::string numero = n.empty() ? "0" : n;
    if (ano.size() >= 4) return numero + '/' + ano.substr(ano.size() - 4);
    const int aa = std::stoi(ano.size() > 2 ? ano.substr(ano.size() - 2) : ano);
    return numero + (aa > 30 ? "/19" : "/20") + (aa < 10 ? "0" : "") + std::to_string(aa);
}

std::string diaIso(long long juliano) {
    return QDate::fromJulianDay(juliano).toString(Qt::ISODate).toStdString();
}

// A NUMERIC of the database with two decimals, as the file writes amounts.
std::string valor(const bench::LinhaBruta& r, int i) {
    long long v = r.inteiro(i);
    for (int e = r.escala(i); e < -2; ++e)
        v /= 10;
    for (int e = r.escala(i); e > -2; --e)
        v *= 10;
    const long long a = std::llabs(v);
    return (v < 0 ? "-" : "") + std::to_string(a / 100) + '.' + char('0' + a / 10 % 10) + char('0' + a % 10);
}

std::string texto(const bench::LinhaBruta& r, int i) {
    return r.nulo(i) ? std::string() : std::string(aparado(r.texto(i)));
}

std::string numero(const bench::LinhaBruta& r, int i) {
    if (r.nulo(i)) return {};
    if (r.tipo(i) == SQL_TEXT || r.tipo(i) == SQL_VARYING) return std::string(aparado(r.texto(i)));
    return std::to_string(r.inteiro(i));
}

// A text field as fetched, or nothing when NULL.
std::string_view bruto(const bench::LinhaBruta& r, int i) {
    return r.nulo(i) ? std::string_view() : r.texto(i);
}

// A party of a record by its stored document: 14 digits or more a CNPJ,
// 10 to 13 a CPF (a supplier's padded to its length), none its code.
struct Parte {
    const char* elemento;
    const char* tipo;
    std::string numero;
};

Parte parte(std::string_view documento, std::string_view codigo, bool completa) {
    const std::string d = digitos(documento);
    if (d.size() >= 14) return {"gen:CNPJ", "01", completa ? comZeros(d, 14) : d};
    if (d.size() >= 10) return {"gen:CPF", "02", completa ? comZeros(d, 11) : d};
    return {"gen:IdentificacaoEspecial", "03", digitos(codigo)};
}

// The file's lines written by hand: CRLF, two blanks per level, the
// element's text escaped as XML text.
class Escrita {
public:
    explicit Escrita(const QString& caminho)
        : s_(caminho) {}
    void linha(const std::string& l) { s_.linha(l); }
    void elemento(int nivel, const char* nome, std::string_view valor) {
        l_.assign(std::size_t(2 * nivel), ' ');
        l_ += '<';
        l_ += nome;
        l_ += '>';
        for (char c : valor)
            switch (c) {
            case '&':
                l_ += "&amp;";
                break;
            case '<':
                l_ += "&lt;";
                break;
            case '>':
                l_ += "&gt;";
                break;
            default:
                l_ += c;
            }
        l_ += "</";
        l_ += nome;
        l_ += '>';
        s_.linha(l_);
    }
    void abre(int nivel, const char* nome) {
        s_.linha(std::string(std::size_t(2 * nivel), ' ') + '<' + nome + '>');
    }
    void fecha(int nivel, const char* nome) {
        s_.linha(std::string(std::size_t(2 * nivel), ' ') + "</" + nome + '>');
    }
    void parte(int nivel, const char* nome, const Parte& p) {
        abre(nivel, nome);
        s_.linha(std::string(std::size_t(2 * nivel + 2), ' ') + '<' + p.elemento + " Tipo=\"" + p.tipo +
                 "\">");
        elemento(nivel + 2, "gen:Numero", p.numero);
        s_.linha(std::string(std::size_t(2 * nivel + 2), ' ') + "</" + p.elemento + '>');
        fecha(nivel, nome);
    }
    void numeroEAno(int nivel, const char* nome, std::string_view numero, std::string_view ano) {
        abre(nivel, nome);
        elemento(nivel + 1, "gen:Numero", numero);
        elemento(nivel + 1, "gen:Ano", ano);
        fecha(nivel, nome);
    }
    bool conclui() { return s_.conclui(); }

private:
    bench::Saida s_;
    std::string l_;
};

// One section's record: its lines written, its staged values given (an
// empty optional: NULL), in the order of its table's columns.
using Valores = std::vector<std::optional<std::string>>;

const std::string kInclusaoRef = "INCLUSAO";

// Writes the record of row `r` of section `secao` and answers its staged
// values. The benchmark's municipality has no generic registrations and no
// amendment in December; the comparison of the two files would show one.
Valores escreveRegistro(Escrita& w, std::size_t secao, const bench::LinhaBruta& r, bool contaTce,
                        const std::unordered_map<std::string, int>& orgaos,
                        const std::unordered_map<std::string, int>& unidades) {
    switch (secao) {
    case 0: { // CodigoAplicacao: VINGRUPO, VINCODIGO, VINCODIGONOME
        const std::string grupo = texto(r, 0), desdobro = texto(r, 1);
        const int g = std::stoi(grupo), d = std::stoi(desdobro);
        const bool fundeb = g == 264 || g == 265;
        const std::string fixo = std::to_string(g), variavel = std::to_string(fundeb && d ? 2000 + d : d);
        const std::string nome = semAcentos(texto(r, 2), 100);
        w.abre(2, "CodigoAplicacao");
        w.elemento(3, fundeb ? "CodigoAplicacaoFixoFUNDEB" : "CodigoAplicacaoFixo", fixo);
        w.elemento(3, fundeb ? "CodigoAplicacaoVariavelFUNDEB" : "CodigoAplicacaoVariavel", variavel);
        w.elemento(3, "NomeCodigoAplicacao", nome);
        w.elemento(3, "OperacaoCadastro", kInclusaoRef);
        w.fecha(2, "CodigoAplicacao");
        return {fixo, variavel, nome, std::string(fundeb ? "S" : "N"), kInclusaoRef};
    }
    case 1: { // DomicilioBancario, with the court's texts of the account
        if (!contaTce) throw std::runtime_error("the reference writes the accounts with the court's texts");
        const std::string banco = texto(r, 0), agencia = comZeros(texto(r, 1), 5), dvAgencia = texto(r, 2);
        const std::string conta = texto(r, 4), dvConta = texto(r, 5);
        const std::string balco = texto(r, 7);
        const std::string tipo = balco == "3111" ? "4" : balco == "3114" ? "3" : balco == "3121" ? "2" : "1";
        const std::string fonte = comZeros(std::to_string(std::stoi(texto(r, 8))), 2);
        const std::string aplicacao = texto(r, 9) + texto(r, 10);
        const std::string nomeConta = semAcentos(texto(r, 12)), nomeAgencia = semAcentos(texto(r, 13));
        w.abre(2, "DomicilioBancario");
        w.elemento(3, "CodigoBanco", banco);
        w.elemento(3, "CodigoAgencia", agencia);
        w.elemento(3, "DVCodigoAgencia", dvAgencia);
        w.elemento(3, "NomeAgencia", nomeAgencia);
        w.elemento(3, "ContaCorrente", conta);
        w.elemento(3, "DVContaCorrente", dvConta);
        w.elemento(3, "TipoContaCorrente", tipo);
        w.elemento(3, "NomeContaCorrente", nomeConta);
        w.elemento(3, "CodigoFonteRecursos", fonte);
        w.elemento(3, "CodigoAplicacao", aplicacao);
        w.elemento(3, "OperacaoCadastro", kInclusaoRef);
        w.fecha(2, "DomicilioBancario");
        return {banco, agencia,   dvAgencia, nomeAgencia, conta,       dvConta,
                tipo,  nomeConta, fonte,     aplicacao,   kInclusaoRef};
    }
    case 2: { // CredorFornecedorDevedor: CODIF, CODTIP, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEPCI, UF, CEP
        const Parte p = parte(bruto(r, 2), numero(r, 0), true);
        const std::string nome = semAcentos(texto(r, 3), 100);
        const std::string logradouro = semAcentos(texto(r, 4)) + ' ' + semAcentos(texto(r, 5));
        const std::string bairro = semAcentos(texto(r, 6)), cidade = semAcentos(texto(r, 7)),
                          uf = texto(r, 8);
        const std::string cep = texto(r, 9);
        const std::string fornecimento = semAcentos(bruto(r, 3));
        w.abre(2, "CredorFornecedorDevedor");
        w.parte(3, "Identificacao", p);
        w.elemento(3, "Nome", nome);
        w.abre(3, "Endereco");
        w.elemento(4, "gen:Logradouro", logradouro);
        w.elemento(4, "gen:Bairro", bairro);
        w.elemento(4, "gen:Cidade", cidade);
        w.elemento(4, "gen:UF", uf);
        w.elemento(4, "gen:CEP", cep);
        w.fecha(3, "Endereco");
        w.elemento(3, "Fornecimento", fornecimento);
        w.elemento(3, "OperacaoCadastro", kInclusaoRef);
        w.fecha(2, "CredorFornecedorDevedor");
        return {std::string(p.tipo), p.numero,    nome, logradouro, bairro, cidade, uf, cep,
                fornecimento,        kInclusaoRef};
    }
    case 3: { // HistoricoEmpenho: PKEMP, NEMPG, TPEM, DATAE, CONTRATO, K.CODIGO, K.ANO, PRODU, PODER,
              // ORGAO, UNIDADE, CODLO, UO_AUDESP, UE_AUDESP
        const std::string nempg = texto(r, 1), ano = std::to_string(QDate::fromJulianDay(r.dia(3)).year());
        const auto codigo = [&](int campo, const std::unordered_map<std::string, int>& tabela,
                                const std::string& chave) {
            if (!r.nulo(campo)) return numero(r, campo);
            const auto it = tabela.find(chave);
            if (it == tabela.end())
                throw std::runtime_error("an organ or unit of a commitment does not exist");
            return std::to_string(it->second);
        };
        const std::string uo = codigo(12, orgaos, texto(r, 8) + texto(r, 9));
        const std::string ue = codigo(13, unidades, texto(r, 11));
        const std::string contrato = texto(r, 4);
        std::optional<std::string> numeroContrato, anoContrato;
        std::string historico = semAcentos(bruto(r, 7), 1000);
        historico.erase(
            std::remove_if(historico.begin(), historico.end(), [](char c) { return c == 30 || c == 31; }),
            historico.end());
        w.abre(2, "HistoricoEmpenho");
        w.numeroEAno(3, "NumeroEmpenho", nempg, ano);
        w.elemento(3, "UnidadeOrcamentaria", uo);
        w.elemento(3, "UnidadeExecutora", ue);
        if (!contrato.empty()) {
            numeroContrato = std::string(aparado(std::string_view(contrato).substr(0, contrato.size() - 3)));
            anoContrato = numero(r, 6);
            w.numeroEAno(3, "NumeroContrato", *numeroContrato, *anoContrato);
        }
        w.elemento(3, "Historico", historico);
        w.elemento(3, "OperacaoCadastro", kInclusaoRef);
        w.fecha(2, "HistoricoEmpenho");
        return {nempg, ano, uo, ue, numeroContrato, anoContrato, historico, kInclusaoRef};
    }
    case 4: { // ConvenioInicial
        const std::string numconv = numero(r, 1), ano = numero(r, 2), tipo = texto(r, 3);
        const std::string num = digitos(numconv).empty() ? numconv : digitos(numconv);
        const std::string concedente = semAcentos(bruto(r, 23), 100);
        const std::string fonte = comZeros(std::to_string(std::stoi(texto(r, 8))), 2);
        const std::string aplicacao = texto(r, 6) + texto(r, 7);
        const Parte p = parte(bruto(r, 20), numero(r, 17), false);
        const std::string tipoLeg = std::to_string(std::stoi(texto(r, 9)));
        const std::string leg = comAno(numero(r, 10), kAno), processo = comAno(texto(r, 11), kAno);
        const std::string assinatura = diaIso(r.dia(4)), termino = diaIso(r.dia(5));
        const std::string objeto = semAcentos(bruto(r, 12), 100);
        const std::string v = valor(r, 13);
        w.abre(2, "ConvenioInicial");
        w.numeroEAno(3, "Numero", num, ano);
        w.elemento(3, "TipoConvenio", tipo);
        w.elemento(3, "OrgaoConcedente", concedente);
        w.elemento(3, "FonteRecursos", fonte);
        w.elemento(3, "CodigoAplicacao", aplicacao);
        w.parte(3, "IdentificacaoFavorecido", p);
        w.linha("      <Legislacao Tipo=\"" + tipoLeg + "\">");
        w.elemento(4, "aux:Numero", leg);
        w.linha("      </Legislacao>");
        w.elemento(3, "NumeroProcessoNoOrgao", processo);
        w.elemento(3, "DataAssinatura", assinatura);
        w.elemento(3, "DataTermino", termino);
        w.elemento(3, "Objeto", objeto);
        w.elemento(3, "ValorConvenioInicial", v);
        w.elemento(3, "OperacaoCadastro", kInclusaoRef);
        w.fecha(2, "ConvenioInicial");
        return {num,      ano,     tipo,        concedente, fonte,      aplicacao, std::string(p.tipo),
                p.numero, tipoLeg, leg,         processo,   assinatura, termino,   termino,
                objeto,   v,       kInclusaoRef};
    }
    case 5: { // ContratoInicial
        const std::string num = texto(r, 1), ano = numero(r, 3),
                          tipo = std::to_string(std::stoi(texto(r, 4)));
        const std::string documento = texto(r, 7);
        const Parte p = parte(documento, documento, false);
        const std::string codigo = comAno(texto(r, 0), kAno);
        const std::string processo = num + '/' + codigo.substr(codigo.size() - 4);
        const std::string objeto = semAcentos(bruto(r, 8));
        const std::string assinatura = diaIso(r.dia(9)), termino = diaIso(r.dia(10)), v = valor(r, 11);
        std::string modalidade = semAcentos(texto(r, 12));
        for (char& c : modalidade)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (modalidade.find("PREG") == std::string::npos)
            throw std::runtime_error("the reference writes the contracts of a pregão");
        const std::string licitacao = comAno(texto(r, 13), kAno);
        w.abre(2, "ContratoInicial");
        w.numeroEAno(3, "Numero", num, ano);
        w.elemento(3, "TipoContratacao", tipo);
        w.parte(3, "IdentificacaoContratado", p);
        w.elemento(3, "NumeroProcessoNoOrgao", processo);
        w.elemento(3, "Objeto", objeto);
        w.elemento(3, "DataAssinatura", assinatura);
        w.elemento(3, "DataTermino", termino);
        w.elemento(3, "ValorContratoInicial", v);
        w.abre(3, "DespesaComLicitacao");
        w.elemento(4, "aux:CodigoComLicitacao", "7");
        w.elemento(4, "aux:NumeroLicitacao", licitacao);
        w.fecha(3, "DespesaComLicitacao");
        w.elemento(3, "OperacaoCadastro", kInclusaoRef);
        w.fecha(2, "ContratoInicial");
        return {num,        ano,     tipo, std::string(p.tipo), p.numero, processo, objeto,
                assinatura, termino, v,    kInclusaoRef};
    }
    default:
        throw std::runtime_error("the benchmark's municipality has no amendment in the month");
    }
}

// Every field of every row read from the message buffer, kept so that
// nothing is left unread.
volatile long long lidoDaReferencia = 0;

long long leCampos(const bench::LinhaBruta& r) {
    long long lido = 0;
    for (int c = 0; c < r.campos(); ++c)
        if (!r.nulo(c))
            lido += r.tipo(c) == SQL_TEXT || r.tipo(c) == SQL_VARYING
                        ? static_cast<long long>(r.texto(c).size())
                    : r.tipo(c) == SQL_TYPE_DATE ? r.dia(c)
                                                 : 1;
    return lido;
}

// The reference: the month's staging of the entity replaced, as the
// isolated run replaces it, in one transaction: one set-based delete per
// staging table; the organs' and units' codes read once; then each
// section's rows fetched, each row's record written by hand into the file
// `caminho` (the bytes the program writes) and staged, its values those
// of the file, by an insert prepared once per table. Without `caminho`:
// the fetch alone, every field read and nothing written or staged.
std::array<long long, 8> leReferencia(bench::LeituraBruta& bruta, const std::array<QByteArray, 8>& consultas,
                                      const ContextoExecucao& ctx, bool contaTce,
                                      const QString& caminho = {}) {
    const bool escreve = !caminho.isEmpty();
    std::array<long long, 8> linhas{};
    long long lido = 0;
    const std::string entidade = std::to_string(kEntidade),
                      audesp = std::to_string(demo::DemoFacts::kAudespPrefeitura),
                      mes = ctx.MM().toStdString(), exercicio = std::to_string(ctx.exercicio);
    std::unordered_map<std::string, int> orgaos, unidades;
    for (auto [consulta, tabela] :
         {std::pair{&kOrgaosDaReferencia, &orgaos}, {&kUnidadesDaReferencia, &unidades}})
        bruta.leLinhas(*consulta, [&, tabela = tabela](const bench::LinhaBruta& r) {
            lido += leCampos(r);
            std::string_view chave = r.texto(0);
            while (!chave.empty() && chave.back() == ' ')
                chave.remove_suffix(1);
            tabela->emplace(std::string(chave), r.nulo(1) ? 0 : int(r.inteiro(1)));
        });
    if (escreve) bruta.inicia();
    for (const QString& t : escreve ? tabelasDeEstagio() : QStringList())
        bruta.executa(
            QStringLiteral("DELETE FROM %1 WHERE ENTIDADE_VOXA = %2 AND MES = '%3' AND (EXERC = '%4' OR "
                           "EXERC IS NULL)")
                .arg(t)
                .arg(kEntidade)
                .arg(ctx.MM())
                .arg(ctx.exercicio)
                .toLatin1());
    std::optional<Escrita> w;
    if (escreve) {
        w.emplace(caminho);
        w->linha("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
        for (const QString& b : bannerXml())
            w->linha(b.toStdString());
        w->linha("<CadastrosContabeis xmlns=\"http://www.tce.sp.gov.br/audesp/xml/cadastroscontabeis\" "
                 "xmlns:aux=\"http://www.tce.sp.gov.br/audesp/xml/auxiliar\" "
                 "xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\" "
                 "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                 "xsi:schemaLocation=\"http://www.tce.sp.gov.br/audesp/xml/cadastroscontabeis "
                 "../cadcontabeis/AUDESP_CADASTROSCONTABEIS_" +
                 std::to_string(kAno) + "_A.XSD\">");
        w->abre(1, "Descritor");
        w->elemento(2, "gen:AnoExercicio", exercicio);
        w->elemento(2, "gen:TipoDocumento", "CADASTROS-CONTABEIS");
        w->elemento(2, "gen:Entidade", audesp);
        w->elemento(2, "gen:Municipio", ctx.municipio.toStdString());
        w->elemento(2, "gen:DataCriacaoXML", kCriacao.toString(Qt::ISODate).toStdString());
        w->fecha(1, "Descritor");
        w->abre(1, "ListaCadastros");
    }
    for (std::size_t i = 0; i < consultas.size(); ++i) {
        const Estagio& e = estagios()[i];
        QByteArray insercao =
            QByteArray("INSERT INTO ") + e.tabela + " (CODIGO, ENTIDADE_VOXA, ENTIDADE_AUDESP, MES, EXERC";
        for (const char* c : e.colunas)
            insercao += QByteArray(", ") + c;
        insercao += ") VALUES (0, ?, ?, ?, ?" + QByteArray(", ?").repeated(qsizetype(e.colunas.size())) + ')';
        std::optional<bench::LeituraBruta::Insercao> insere;
        if (escreve) insere.emplace(bruta, insercao);
        std::vector<const std::string*> valores;
        linhas[i] = bruta.leLinhas(consultas[i], [&](const bench::LinhaBruta& r) {
            if (!escreve) {
                lido += leCampos(r);
                return;
            }
            const Valores v = escreveRegistro(*w, i, r, contaTce, orgaos, unidades);
            valores.assign({&entidade, &audesp, &mes, &exercicio});
            for (const std::optional<std::string>& x : v)
                valores.push_back(x ? &*x : nullptr);
            insere->executa(valores);
        });
    }
    if (escreve) {
        w->fecha(1, "ListaCadastros");
        w->linha("</CadastrosContabeis>");
        if (!w->conclui()) throw std::runtime_error("the reference's file could not be saved");
        bruta.confirma();
    }
    lidoDaReferencia = lido;
    return linhas;
}

// Every row staged for the run's entity and month in one staging table,
// in the order it was staged (its CODIGO, which the database numbers and
// which is left out), each column's value as text (NULL apart from '').
struct Estagiadas {
    QStringList colunas;
    std::vector<std::vector<std::optional<QString>>> linhas;
};

// The staged rows of every staging table, in the order of
// tabelasDeEstagio().
std::vector<Estagiadas> estagiadas(db::Connection& con, const ContextoExecucao& ctx) {
    std::vector<Estagiadas> r;
    db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
    for (const QString& tabela : tabelasDeEstagio()) {
        db::Statement st(tx,
                         QStringLiteral("SELECT * FROM %1 WHERE ENTIDADE_VOXA = ? AND MES = ? AND EXERC = ? "
                                        "ORDER BY CODIGO")
                             .arg(tabela));
        st.bindAll({kEntidade, ctx.MM(), QString::number(ctx.exercicio)});
        Estagiadas e;
        auto rs = st.query();
        const QStringList nomes = rs.columnNames();
        for (int c = 0; c < nomes.size(); ++c)
            if (nomes[c] != QLatin1String("CODIGO")) e.colunas << nomes[c];
        while (rs.next()) {
            std::vector<std::optional<QString>> linha;
            for (int c = 0; c < nomes.size(); ++c)
                if (nomes[c] != QLatin1String("CODIGO"))
                    linha.push_back(rs.isNull(c) ? std::nullopt
                                                 : std::optional<QString>(rs.value(c).toString()));
            e.linhas.push_back(std::move(linha));
        }
        r.push_back(std::move(e));
    }
    return r;
}

// The first column in which the two sides' staged rows of a table differ,
// in the order they were staged ("" when every row is the same).
std::string primeiraDiferenca(const Estagiadas& projeto, const Estagiadas& referencia) {
    const auto texto = [](const std::optional<QString>& v) {
        return v ? QStringLiteral("'%1'").arg(*v).toStdString() : std::string("NULL");
    };
    if (projeto.colunas != referencia.colunas) return "the tables' columns";
    for (std::size_t i = 0; i < std::min(projeto.linhas.size(), referencia.linhas.size()); ++i)
        for (qsizetype c = 0; c < projeto.colunas.size(); ++c) {
            const std::optional<QString>& a = projeto.linhas[i][std::size_t(c)];
            const std::optional<QString>& b = referencia.linhas[i][std::size_t(c)];
            if (a != b)
                return "row " + std::to_string(i + 1) + ", " + projeto.colunas[c].toStdString() + ": " +
                       texto(a) + " / " + texto(b);
        }
    if (projeto.linhas.size() != referencia.linhas.size()) return "the number of rows";
    return {};
}

// The staged rows of each section (the generic registrations counted with
// the suppliers).
std::array<long long, 8> porSecao(const std::vector<Estagiadas>& e) {
    std::array<long long, 8> n{};
    for (std::size_t i = 0; i < n.size(); ++i)
        n[i] = static_cast<long long>(e[i].linhas.size());
    n[2] += static_cast<long long>(e.back().linhas.size());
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
        const QString arquivoDaReferencia = saida.filePath(QStringLiteral("referencia.xml"));
        const auto referencia = [&] {
            QFile::remove(arquivoDaReferencia);
            if (!semReferencia)
                linhas = leReferencia(bruta, consultas, programa.ctx, contaTce, arquivoDaReferencia);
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
        const long long preparadosAntes = db::comandosPreparados();
        const long long lidosProjeto = bench::registrosLidosEm(con, projeto);
        const long long preparados = db::comandosPreparados() - preparadosAntes;
        const double picoProjeto = bench::peakRssMiB();
        const std::vector<Estagiadas> estagiadasProjeto = estagiadas(con, programa.ctx);
        const long long lidosReferencia = bench::registrosLidosEm(con, referencia);
        const std::vector<Estagiadas> estagiadasReferencia = estagiadas(con, programa.ctx);
        const std::array<long long, 8> estagiadosProjeto = porSecao(estagiadasProjeto);
        const std::array<long long, 8> estagiadosReferencia = porSecao(estagiadasReferencia);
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
        std::printf("statements the program prepared: %lld\n", preparados);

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
        // And the same rows, value by value, in the same order: the values
        // the file holds, as loading it stages them.
        const QStringList tabelas = tabelasDeEstagio();
        for (qsizetype i = 0; i < tabelas.size(); ++i) {
            const std::string diferenca =
                primeiraDiferenca(estagiadasProjeto[std::size_t(i)], estagiadasReferencia[std::size_t(i)]);
            if (!diferenca.empty()) std::printf("  %s: %s\n", qPrintable(tabelas[i]), diferenca.c_str());
            conferencia.confere("  the same staged rows in " + tabelas[i].toStdString(), diferenca.empty());
        }
        conferencia.confere("some records in both", totalProjeto > 0 && totalReferencia > 0);
        // The reference wrote by hand the bytes the program wrote.
        const auto conteudo = [](const QString& caminho) {
            QFile f(caminho);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray doProjeto = conteudo(programa.caminho);
        conferencia.confere("the same bytes in both files",
                            !doProjeto.isEmpty() && doProjeto == conteudo(arquivoDaReferencia));
        // The commitments whose organ and unit codes are NULL take them from
        // the organs and units read once, not from a statement each.
        conferencia.confere("fewer statements than histories", preparados < registros[3]);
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
                                                                                   programa.ctx, contaTce);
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
        std::printf("ratio cadastros run / bare fetch alone (the run also writes and stages its records): "
                    "min %.2f  median "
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
