/*
 * Keeps report signatures as one record per entity code inside a single stored data packet, and
 * turns a record into what a print shows. registros and pacote convert between the packet's named
 * fields and typed records, while carregaPacote, gravaPacoteVazio and gravaRegistro move the
 * packet to and from the database. Before a print, VERIFICA_ASSINATURAS or verificaAssinaturas
 * reduces the entity text to its code and answers the flagged positions of its record. Codes are
 * compared as text, so they need the form codigoAssinatura gives them.
 */
#include "trialbalance/assinaturas/Assinaturas.h"

#include "core/base/Dialogs.h"
#include "core/config/Paths.h"
#include "core/db/Firebird.h"
#include "core/session/TDM.h"
#include "core/session/XmlForFiles.h"
#include "core/writer/Texto.h"
#include "trialbalance/razao/SqlRazao.h"

#include <memory>

namespace voxa::trialbalance::assinaturas {

const QString kArquivoAssinaturas = QStringLiteral("ASSINATURA_RELATORIO.XML");
const QString kMsgSalvo = QStringLiteral("Salvo com Sucesso!");

namespace {

namespace sql = razao::sql;

// Same order as Posicao, so an index into `posicoes` also picks the side of the field name.
const char* const kLados[3] = {"ESQUERDA", "CENTRO", "DIREITA"};

// The prefix carries its own underscore: "NOME_" with side 0 gives NOME_ESQUERDA.
QString campo(const char* prefixo, int lado) {
    return QString::fromLatin1(prefixo) + QLatin1String(kLados[lado]);
}

// A field the packet lacks reads as empty text, so a packet with fewer columns can still be
// loaded.
QString texto(const DataPacket& p, std::size_t linha, const QString& nome) {
    return p.fieldIndex(nome) < 0 ? QString() : p.value(linha, nome).toString();
}

} // namespace

// The position in this list is what a record stores as `tipo` and what papelDaEntidade takes as
// `papel`. Reordering the items would change the meaning of stored records.
const QStringList& papeis() {
    static const QStringList l{QString(),
                               QStringLiteral("AUTORIDADE"),
                               QStringLiteral("CONTADOR"),
                               QStringLiteral("TESOUREIRO"),
                               QStringLiteral("AUTORIZADOR DE DESPESA"),
                               QStringLiteral("SECRETÁRIO DE FINANÇAS")};
    return l;
}

// Passing through an integer drops leading zeros, so "0005" and "5" reach the same record.
QString codigoAssinatura(const QString& entidade) {
    const QString digitos = SO_NUMEROS(entidade);
    if (digitos.isEmpty()) return QStringLiteral("0");
    return QString::number(NUMERO_COM_ZEROS(digitos, 4).toInt());
}

// The name is cut off before the digits are gathered: "12 - ESCOLA 3" gives "12", where the whole
// text would give "123".
QString codigoDoItem(const QString& item) {
    const qsizetype i = item.indexOf(QStringLiteral(" - "));
    return codigoAssinatura(i < 0 ? item : item.left(i));
}

QStringList itensEntidades(db::Transaction& tx) {
    QStringList out;
    db::Statement st(tx, sql::kEntidades);
    for (auto rs = st.query(); rs.next();)
        out << QString::number(rs.toInt(0)) + QStringLiteral(" - ") + rs.toString(1).trimmed();
    if (!out.isEmpty()) out.prepend(QStringLiteral("0 - CONSOLIDADO"));
    return out;
}

// Both the role and the code are checked before any query runs; a code that is not a number
// answers nothing.
std::optional<PosicaoAssinatura> papelDaEntidade(db::Transaction& tx, const QString& codEmpresa, int papel) {
    if (papel < 1 || papel > 5) return std::nullopt;
    bool ok = false;
    const int empresa = codEmpresa.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    db::Statement st(tx, sql::kPapeis);
    st.bind(0, empresa);
    auto rs = st.query();
    if (!rs.next()) return std::nullopt;
    // The row holds name, role text and CPF for each role in turn, so role 3 starts at column (3 -
    // 1) * 3 = 6 and uses columns 6 to 8.
    const int c = (papel - 1) * 3;
    PosicaoAssinatura p;
    p.nome = rs.toString(c).trimmed();
    p.cargo = rs.toString(c + 1).trimmed();
    p.cpf = rs.toString(c + 2).trimmed();
    p.tipo = papel;
    return p;
}

std::vector<RegistroAssinatura> registros(const DataPacket& p) {
    std::vector<RegistroAssinatura> out;
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        RegistroAssinatura r;
        r.codEmpresa = texto(p, i, QStringLiteral("COD_EMPRESA")).trimmed();
        for (int l = 0; l < 3; ++l) {
            PosicaoAssinatura& s = r.posicoes[static_cast<std::size_t>(l)];
            const QVariant faz =
                p.fieldIndex(campo("FAZ_", l)) < 0 ? QVariant() : p.value(i, campo("FAZ_", l));
            // A missing or null flag means hidden, although a newly built PosicaoAssinatura starts
            // as shown.
            s.faz = faz.isNull() ? false : faz.toBool();
            s.nome = texto(p, i, campo("NOME_", l));
            s.cargo = texto(p, i, campo("CARGO_", l));
            s.cpf = texto(p, i, campo("CPF_", l));
            // Text that is not a number becomes 0, the empty role.
            s.tipo = texto(p, i, campo("TIPO_", l)).toInt();
        }
        out.push_back(std::move(r));
    }
    return out;
}

DataPacket pacote(const std::vector<RegistroAssinatura>& lista) {
    // The field layout comes from this empty packet, and the rows are sized to it.
    DataPacket p = TDM::assinaturasVazias();
    for (const RegistroAssinatura& r : lista) {
        std::vector<QVariant> linha(p.fields.size());
        const auto poe = [&](const QString& nome, const QVariant& v) {
            // Each name used here must exist in that layout; an unknown one would give a negative
            // index and a write outside the row.
            linha[static_cast<std::size_t>(p.fieldIndex(nome))] = v;
        };
        poe(QStringLiteral("COD_EMPRESA"), r.codEmpresa);
        for (int l = 0; l < 3; ++l) {
            const PosicaoAssinatura& s = r.posicoes[static_cast<std::size_t>(l)];
            poe(campo("FAZ_", l), s.faz);
            poe(campo("NOME_", l), s.nome);
            poe(campo("CARGO_", l), s.cargo);
            poe(campo("CPF_", l), s.cpf);
            poe(campo("TIPO_", l), qlonglong(s.tipo));
        }
        p.appendRow(std::move(linha));
    }
    return p;
}

// The first match wins. Only the argument is trimmed here, as registros has already trimmed the
// stored codes. Moving out of the list is fine because it is a temporary.
std::optional<RegistroAssinatura> registroDe(const DataPacket& p, const QString& codEmpresa) {
    for (RegistroAssinatura& r : registros(p))
        if (r.codEmpresa == codEmpresa.trimmed()) return std::move(r);
    return std::nullopt;
}

QString arquivoAssinaturas() {
    // The file name is appended directly, so the folder must already end with its separator.
    return CAMINHO_POR_CODIGO(QStringLiteral("D")) + kArquivoAssinaturas;
}

bool existePacote(db::Connection& con, const QString& arquivo) {
    importarXmlDoDisco(con, arquivo);
    return existeXmlForFiles(con, nomeXmlForFiles(arquivo));
}

std::optional<DataPacket> carregaPacote(db::Connection& con, const QString& arquivo) {
    // Must precede the read, so that a packet present just as a disk file is found.
    importarXmlDoDisco(con, arquivo);
    const std::optional<QByteArray> bytes = lerXmlForFiles(con, nomeXmlForFiles(arquivo));
    if (!bytes) return std::nullopt;
    return DataPacket::fromBytes(*bytes);
}

void gravaPacoteVazio(db::Connection& con, const QString& arquivo) {
    gravarXmlForFiles(con, nomeXmlForFiles(arquivo), TDM::assinaturasVazias().toBytes());
    // Marked after the store, so an exception while writing leaves the path unmarked.
    marcarImportado(arquivo);
}

// Reads the locked packet, swaps one record and writes the whole packet back on one transaction.
// Doing the read earlier or on another transaction would let a simultaneous save for a different
// entity be lost.
void gravaRegistro(db::Connection& con, const QString& arquivo, const RegistroAssinatura& r) {
    importarXmlDoDisco(con, arquivo);
    const QString nome = nomeXmlForFiles(arquivo);
    db::Transaction tx(con);
    std::vector<RegistroAssinatura> lista;
    {
        db::Statement st(tx, sql::kAssinaturasTravadas);
        st.bind(0, nome);
        auto rs = st.query();
        // Without a stored row the list stays empty and the packet is created with this one
        // record. An unreadable packet throws here, before the write, and is therefore not
        // replaced.
        if (rs.next()) lista = registros(DataPacket::fromBytes(rs.value(0).toBytes()));
    }
    bool trocou = false;
    for (RegistroAssinatura& x : lista)
        if (x.codEmpresa == r.codEmpresa) {
            x = r;
            trocou = true;
        }
    if (!trocou) lista.push_back(r);
    tx.execute(sql::kGravaAssinaturas, {nome, db::Value::blob(pacote(lista).toBytes())});
    tx.commit();
}

AssinaturasImpressao impressaoDe(const std::optional<RegistroAssinatura>& r) {
    AssinaturasImpressao a;
    if (!r) return a;
    std::optional<LinhaAssinatura>* alvo[3] = {&a.esquerda, &a.centro, &a.direita};
    for (int l = 0; l < 3; ++l) {
        const PosicaoAssinatura& s = r->posicoes[static_cast<std::size_t>(l)];
        // Unflagged positions stay without a value, which lets a print tell a hidden block from
        // one that is shown with empty texts.
        if (s.faz) *alvo[l] = LinhaAssinatura{s.nome, s.cargo, s.cpf};
    }
    return a;
}

AssinaturasImpressao VERIFICA_ASSINATURAS(TDM& dm, const QString& entidade,
                                          const std::function<void()>& defineAgora) {
    const QString codigo = codigoAssinatura(entidade);
    if (!dm.VerificaAssinatura(codigo)) {
        if (defineAgora) defineAgora();
        return {};
    }
    // Relies on VerificaAssinatura having left the packet in dm.CdsAssinatura.
    return impressaoDe(registroDe(dm.CdsAssinatura, codigo));
}

AssinaturasImpressao verificaAssinaturas(const db::ExecutorDeTrabalho& executor, db::Connection& con,
                                         const QString& entidade, const std::function<void()>& defineAgora) {
    const QString codigo = codigoAssinatura(entidade);
    // Shared with the job, which holds its own copy of the pointer, so the target lives as long as
    // either side needs it.
    auto pacote = std::make_shared<DataPacket>();
    if (!db::executaTrabalho(executor, con, db::TipoDeTrabalho::Leitura,
                             [pacote, arquivo = arquivoAssinaturas()](db::Connection& c) {
                                 if (std::optional<DataPacket> p = carregaPacote(c, arquivo)) {
                                     *pacote = std::move(*p);
                                 } else {
                                     gravaPacoteVazio(c, arquivo);
                                     *pacote = TDM::assinaturasVazias();
                                 }
                             }))
        return {};
    // A record with no flagged position also ends here: the print has no signatures and no
    // question is asked.
    if (const std::optional<RegistroAssinatura> r = registroDe(*pacote, codigo)) return impressaoDe(r);
    if (dialogs().show(TDM::perguntaDefinirAssinaturas(codigo)) == DialogAnswer::Yes && defineAgora)
        defineAgora();
    return {};
}

} // namespace voxa::trialbalance::assinaturas
