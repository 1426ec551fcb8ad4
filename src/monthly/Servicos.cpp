// Services of the monthly data module that read or write the database: the
// court-code look-ups, the revenue and expenditure classification look-ups,
// the supplier documents, the empenho numbers, the structure-error advice
// and the diário lock of a delivered month.
#include "monthly/DmMensais.h"

#include "core/db/NovaTentativa.h"

#include "core/errors/ErrorMessages.h"
#include "core/session/TDM.h"
#include "core/writer/Numeros.h"
#include "core/writer/Texto.h"
#include "monthly/Interno.h"
#include "monthly/Sql.h"

#include <QRegularExpression>

namespace voxa::monthly {

// ---- Court-code look-ups ---------------------------------------------------------

int TdmMensais::RETORNA_ENTIDADE(const QString& E) {
    // Zero stands for no code: blank text, "0" and text that is not a number return it before a
    // transaction is opened.
    const QString e = E.trimmed();
    if (e.isEmpty() || e == QLatin1String("0")) return 0;
    const std::optional<int> empresa = inteiroDe(e);
    if (!empresa) return 0;
    db::Transaction tx(conexao());
    return tx.scalar(sql::kCodAudespEntidade, {*empresa}).toInt();
}

// Goes the opposite way to RETORNA_ENTIDADE, from CODAUDESP to EMPRESA, with the same zero for
// input that cannot be looked up.
int TdmMensais::RETORNA_ENTIDADE_VOXA(const QString& E) {
    const QString e = E.trimmed();
    if (e.isEmpty() || e == QLatin1String("0")) return 0;
    const std::optional<int> cod = inteiroDe(e);
    if (!cod) return 0;
    // Among the entities with budget data: the prefeitura (TIPO 1) first,
    // then the lowest code.
    db::Transaction tx(conexao());
    return tx.scalar(sql::kEntidadeDoCodigo, {*cod}).toInt();
}

// Both tables are read on the first call and then served from memory. The returned reference
// points into orgaosUnidades_, so it must not be kept across fechaClassificacoes, which resets it.
const TdmMensais::OrgaosUnidades& TdmMensais::orgaosUnidades() {
    if (!orgaosUnidades_) {
        // Filled apart and moved into the member only after the commit: a read that throws leaves
        // the member unset, and the next call reads again.
        OrgaosUnidades lidos;
        db::Transaction tx(conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        // Keys are stored without trailing blanks because the look-ups search by trimmed text. A
        // null court code is stored as 0.
        const auto le = [&tx](QLatin1String texto, QHash<QString, int>& codigos) {
            db::Statement st(tx, texto);
            for (auto rs = st.query(); rs.next();)
                codigos.insert(semBrancosFinais(rs.toString(0)).toString(), rs.isNull(1) ? 0 : rs.toInt(1));
        };
        le(sql::kCodigosOrgaos, lidos.orgaos);
        le(sql::kCodigosUnidades, lidos.unidades);
        tx.commit();
        orgaosUnidades_ = std::move(lidos);
    }
    return *orgaosUnidades_;
}

// A zero has two sources: an organ present with a null code gives it silently, while an organ
// absent from the table gives it after the warning.
int TdmMensais::RETORNA_UO(const QString& E) {
    const QHash<QString, int>& orgaos = orgaosUnidades().orgaos;
    const auto it = orgaos.constFind(E.trimmed());
    if (it != orgaos.constEnd()) return it.value();
    MsgDialog(QStringLiteral("UNIDADE ORÇAMENTÁRIA ") + E +
                  QStringLiteral(" NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!"),
              QStringLiteral("Atenção"), mb::ICONWARNING);
    return 0;
}

// Follows RETORNA_UO on the units' table, including the silent zero for a unit whose code is null.
int TdmMensais::RETORNA_UE(const QString& E) {
    const QHash<QString, int>& unidades = orgaosUnidades().unidades;
    const auto it = unidades.constFind(E.trimmed());
    if (it != unidades.constEnd()) return it.value();
    MsgDialog(QStringLiteral("UNIDADE EXECUTORA ") + E +
                  QStringLiteral(" NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!"),
              QStringLiteral("Atenção"), mb::ICONWARNING);
    return 0;
}

// ---- Classification look-ups ------------------------------------------------------

void TdmMensais::carregaClassificacao(bool receita) {
    if (!DM) throw AppError(QStringLiteral("Conexão com o banco de dados não disponível"));
    DM->abrirCliente();
    const QString uf = DM->cliente(QStringLiteral("EST")).trimmed();
    const QString ano = DM->cliente(QStringLiteral("MEXER")).trimmed();
    QHash<QString, QString>& tabela = receita ? receita_ : despesa_;
    // The loaded flag is set only at the very end, so on a first load that fails the table may be
    // left partly filled, but the flag stays false and the next look-up starts again from this
    // clear.
    tabela.clear();
    // The PCASP connection is held only while the table loads.
    const bool estavaAberta = DM->ConexaoPCASP.isOpen();
    if (!estavaAberta && !DM->ConexaoPCASPConnect())
        throw AppError(QStringLiteral("Banco de dados do PCASP não encontrado"));
    try {
        db::Transaction tx(DM->ConexaoPCASP, {db::Isolation::ReadCommittedReadOnly});
        const QString sqlTexto = receita ? sql::kClassificacaoReceita : sql::kClassificacaoDespesa;
        db::Statement st(tx, sqlTexto);
        st.bindAll({uf, ano});
        for (auto rs = st.query(); rs.next();)
            tabela.insert(rs.toString(0).trimmed(), rs.toString(1).trimmed());
        tx.commit();
    } catch (...) {
        // Only a connection opened here is closed here, on failure as on success; one that was
        // already open belongs to the caller's work. The transaction has already been destroyed by
        // the time this handler runs.
        if (!estavaAberta) DM->ConexaoPCASP.close();
        throw;
    }
    if (!estavaAberta) DM->ConexaoPCASP.close();
    (receita ? receitaCarregada_ : despesaCarregada_) = true;
}

// Supplies the expenditure table directly, so DEVOLVE_CATEC does not load it from PCASP until
// fechaClassificacoes drops it. Keys must have the form that look-up searches for: no dots, no
// outer blanks, at most 8 characters. A value of "S" marks a category refused under
// APENAS_ANALITICO.
void TdmMensais::defineCategoriasDespesa(QHash<QString, QString> categorias) {
    despesa_ = std::move(categorias);
    despesaCarregada_ = true;
}

// Flags and tables go together: a flag left true over an empty table would make each later code
// look unknown instead of causing a reload.
void TdmMensais::fechaClassificacoes() {
    receitaCarregada_ = despesaCarregada_ = false;
    receita_.clear();
    despesa_.clear();
    orgaosUnidades_.reset();
}

// X is also an output: it receives the code without dots, cut to 8 characters, even when the
// look-up then refuses it. For example, "1.1.1.2.04.31.00" becomes "11120431". Only an empty code
// leaves X as it came.
bool TdmMensais::DEVOLVE_CODRE(QString& X) {
    QString cod = X;
    cod.remove(QLatin1Char('.'));
    cod = cod.left(8).trimmed();
    if (cod.isEmpty()) {
        alteraStatusXML(EstadoArquivo::DadosIncorretos);
        return false;
    }
    X = cod;
    if (!receitaCarregada_) carregaClassificacao(true);
    const auto it = receita_.constFind(cod);
    // The query loads only rows with UTILIZA = 'S', so a code not in use is refused as missing. A
    // TIPO of "S" is refused too.
    if (it == receita_.constEnd() || it.value() == QLatin1String("S")) {
        alteraStatusXML(EstadoArquivo::DadosIncorretos);
        return false;
    }
    return true;
}

bool TdmMensais::DEVOLVE_CATEC(const QString& X, bool APENAS_ANALITICO) {
    QString cod = X.left(8);
    cod.remove(QLatin1Char('.'));
    cod = cod.trimmed();
    if (cod.isEmpty()) {
        alteraStatusXML(EstadoArquivo::DadosIncorretos);
        return false;
    }
    if (!despesaCarregada_) carregaClassificacao(false);
    const auto it = despesa_.constFind(cod);
    if (it == despesa_.constEnd() || (APENAS_ANALITICO && it.value() == QLatin1String("S"))) {
        alteraStatusXML(EstadoArquivo::DadosIncorretos);
        return false;
    }
    return true;
}

// ---- Suppliers ---------------------------------------------------------------------

QString TdmMensais::DEVOLVE_NUMERO_EMPENHO(const QString& Tipo, const QString& Numero, const QDate& Data) {
    // "DA" is always renumbered, "AN" only while ANULAREPNUM is set; other types keep their
    // number, as does a number that cannot be read as an integer.
    const bool da = Tipo == QLatin1String("DA");
    const bool an = Tipo == QLatin1String("AN") && ANULAREPNUM;
    if (!da && !an) return Numero;
    const std::optional<int> numero = inteiroDe(Numero);
    if (!numero) return Numero;
    db::Transaction tx(conexao());
    // Counts the entries of the same number and type dated strictly before Data, and the suffix is
    // that count plus one. With two earlier "DA" entries, "123" becomes "123DV3"; with none,
    // "123DV1".
    const int n = tx.scalar(sql::kEmpenhosAnteriores, {*numero, Tipo, Data}).toInt();
    return Numero + (da ? QStringLiteral("DV") : QStringLiteral("AN")) + QString::number(n + 1);
}

// Takes the first two groups of digits as month and year, whatever separates them, and ignores
// later groups. The month is not padded: "3-24" gives "3/2024".
QString TdmMensais::FORMATA(const QString& E) const {
    static const QRegularExpression grupos(QStringLiteral("\\d+"));
    QStringList partesNum;
    for (auto it = grupos.globalMatch(E); it.hasNext();)
        partesNum << it.next().captured(0);
    if (partesNum.isEmpty()) return QStringLiteral("0/0000");
    const QString mes = partesNum.at(0);
    if (partesNum.size() < 2) return mes + QLatin1Char('/') + Ano;
    QString ano = partesNum.at(1);
    // Short years turn at 30: "30" gives 2030, "31" gives 1931 and "5" is padded to 2005. Years of
    // three or more digits pass unchanged.
    if (ano.size() <= 2) {
        const int aa = ano.toInt();
        ano = (aa <= 30 ? QStringLiteral("20") : QStringLiteral("19")) +
              QStringLiteral("%1").arg(aa, 2, 10, QLatin1Char('0'));
    }
    return mes + QLatin1Char('/') + ano;
}

// ---- Structure errors --------------------------------------------------------------

void TdmMensais::VER_ERRO(const QString& E) {
    // Looks for the shape TABLE: Field 'NAME'. In "DESPES: Field 'CODIF' not found", Field starts
    // at 8, so cutting two characters before it drops the colon and blank and leaves "DESPES".
    const int pField = E.indexOf(QLatin1String("Field"));
    const int q1 = pField >= 0 ? E.indexOf(QLatin1Char('\''), pField) : -1;
    const int q2 = q1 >= 0 ? E.indexOf(QLatin1Char('\''), q1 + 1) : -1;
    // The lower bound of 2 matters because QString::left returns the whole string for a negative
    // length. When either quote is missing, q2 is -1 and the test fails.
    if (pField >= 2 && q2 > q1) {
        const QString tabela = E.left(pField - 2).trimmed();
        const QString campo = E.mid(q1 + 1, q2 - q1 - 1);
        const QChar cr(13);
        const QString texto =
            QStringLiteral("O Campo \"") + campo + QStringLiteral("\" não foi encontrado na tabela ") +
            tabela + QStringLiteral("!! ") + cr + QStringLiteral("Atualize a estrutura dos arquivos!!!") +
            cr +
            QStringLiteral(
                "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!") +
            cr + cr + msg::kAdviceA;
        MsgDialog(texto, QStringLiteral("ERRO DE ESTRUTURA"), mb::ICONINFORMATION);
    } else {
        // Another kind of message: shown as it came.
        MsgDialog(E, QStringLiteral("ERRO DE ESTRUTURA"), mb::ICONINFORMATION);
    }
    // The log receives the message as it came in both cases, even when the box showed the reworded
    // advice.
    adicionaLinhaMemo(QStringLiteral("ERRO: ") + E);
}

// ---- The diário lock ----------------------------------------------------------------

void TdmMensais::TRAVA_DIARIO_ENTIDADE(const QString& ENT) {
    // T and avisar live outside the work so that the box opens after it has ended: once, even if
    // the work ran twice.
    QDate T;
    bool avisar = false;
    // Another workstation moving the same locks at once: tried once more.
    db::comUmaNovaTentativa(conexao(), [&](db::Transaction& tx) { avisar = moveTravaDiario(tx, ENT, T); });
    if (avisar)
        MsgDialog(
            QStringLiteral("Trava de segurança contra alterações no DIÁRIO-AUDESP foi alterada até \"") +
                T.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\"!"),
            QStringLiteral("SEGURANÇA AUDESP"), mb::ICONWARNING);
}

// Works inside the caller's transaction and does not commit. It returns true only when a lock
// already set was moved; T may be filled without that, so it is worth telling only with a true
// result. The settings row's locks are cleared even when the month or year is out of range.
bool TdmMensais::moveTravaDiario(db::Transaction& tx, const QString& ENT, QDate& T) {
    const int m = mes();
    const int ano = tx.scalar(sql::kAnoCliente).toString().trimmed().toInt();
    bool avisar = false;
    if (m >= 1 && m <= 13 && ano > 0) {
        // Month 13 has no calendar date of its own, so it shares December's last day: for 2024,
        // 31/12/2024.
        T = m <= 12 ? QDate(ano, m, ULTIMO_DIA_MES(m, ano)) : QDate(ano, 12, 31);
        std::vector<int> entidades;
        // A joint run covers the entities with GERA_AUDESP = 'S' plus the settings row's own;
        // otherwise only ENT counts, and an ENT that is not a number leaves the list empty, so no
        // lock moves.
        if (CONJUNTO) {
            db::Statement st(tx, sql::kEntidadesGeradoras);
            for (auto rs = st.query(); rs.next();)
                entidades.push_back(rs.toInt(0));
        } else if (const std::optional<int> e = inteiroDe(ENT)) {
            entidades.push_back(*e);
        }
        db::Statement ler(tx, sql::kLeTravaDiario);
        db::Statement gravar(tx, sql::kGravaTravaDiario);
        for (int e : entidades) {
            bool achou = false, semTrava = true;
            QDate L;
            {
                // The result set lives only in this block, so it is gone before the same statement
                // is run for the next entity.
                ler.bind(0, e);
                auto rs = ler.query();
                if (rs.next()) {
                    achou = true;
                    semTrava = rs.isNull(0);
                    if (!semTrava) L = rs.value(0).toDate();
                }
            }
            if (!achou) continue;
            // A lock moves only forward, compared as whole dates; the closing
            // month 13 moves only a lock that is set.
            bool mover = false;
            // Delivering April 2024, a lock at 31/03/2024 moves to 30/04/2024 and is announced;
            // one at 30/04/2024 or later stays. A null lock takes the date without an
            // announcement.
            if (semTrava)
                mover = m <= 12;
            else if (L < T)
                mover = avisar = true;
            if (mover) {
                gravar.bindAll({T, e});
                gravar.execute();
            }
        }
    }
    // The settings row keeps no lock of its own.
    tx.execute(sql::kLimpaTravasCliente);
    return avisar;
}

} // namespace voxa::monthly
