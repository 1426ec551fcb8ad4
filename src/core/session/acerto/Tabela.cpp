// The pending files' table (see Tabela.h).
#include "core/session/acerto/Tabela.h"

#include "core/session/TravaGeracao.h"
#include "core/session/acerto/Caminhos.h"

#include <QUuid>

#include <cstdio>

namespace voxa::acerto {

// Each row read is one column's name, so the first row already proves the table exists, and a
// missing table answers 0. A table with ORIGEM and AVISO but no ALVO answers 1 | 2 | 4 = 7.
int leFormaDaTabela(db::Transaction& tx) {
    int forma = 0;
    db::Statement st(tx, kFormaDaTabela);
    for (auto rs = st.query(); rs.next();) {
        forma |= Existe;
        const QString coluna = rs.toString(0).trimmed();
        for (const ColunaNova& c : kColunasNovas)
            if (coluna == c.nome) forma |= c.forma;
    }
    return forma;
}

// Runs the query in the caller's transaction only when the attachment remembers no form yet; what
// it reads is remembered for the later calls.
int formaDaTabela(db::Transaction& tx) {
    db::Connection& con = tx.connection();
    if (const std::optional<int> f = con.lembranca(kLembrancaDaForma)) return *f;
    const int forma = leFormaDaTabela(tx);
    con.lembra(kLembrancaDaForma, forma);
    return forma;
}

// Reads past the remembered form and replaces it, which is why completaTabela turns to it after a
// failed change.
int formaAtual(db::Connection& con) {
    int forma = 0;
    {
        db::Transaction tx(con, {.isolation = db::Isolation::ReadCommittedReadOnly});
        forma = leFormaDaTabela(tx);
    }
    con.lembra(kLembrancaDaForma, forma);
    return forma;
}

int formaDaTabela(db::Connection& con) {
    if (const std::optional<int> f = con.lembranca(kLembrancaDaForma)) return *f;
    return formaAtual(con);
}

int completaTabela(db::Connection& conexao, int forma) {
    if (conexao.lembranca(kLembrancaDaTentativa)) return forma;
    // Marked before the first change is tried, so an attempt that fails halfway still counts as
    // this attachment's only one.
    conexao.lembra(kLembrancaDaTentativa, 1);
    for (const ColunaNova& c : kColunasNovas) {
        if (forma & c.forma) continue;
        try {
            conexao.executeImmediate(c.acrescenta);
            forma |= c.forma;
            conexao.lembra(kLembrancaDaForma, forma);
        } catch (const db::FbError& e) {
            // The whole form is read again, not just this column's bit. If forma is 1 and ORIGEM
            // fails because another station has just added ORIGEM and AVISO, forma becomes 7, the
            // loop skips AVISO and only ALVO is left to add.
            forma = formaAtual(conexao);
            if (!(forma & c.forma))
                std::fprintf(stderr, "voxa: pending files' column not added: %s\n", e.what());
        }
    }
    return forma;
}

// The statements of this form name ORIGEM and AVISO together, so a table with only one of them
// (form 3 or 5) is handled as the older form.
bool comOrigem(int forma) {
    return (forma & ComOrigem) && (forma & ComAviso);
}

bool comAlvo(int forma) {
    return comOrigem(forma) && (forma & ComAlvo);
}

// 91 characters of the machine's name and the '#' leave 8 of the column's 100 for the mark.
QString estacaoDosArquivos(const QString& marca) {
    return maquinaNoBanco().left(91) + QLatin1Char('#') + marca;
}

QString estacaoAntiga() {
    return maquinaNoBanco().left(100);
}

QString textoDoAvisoDaLinha(const AvisoDoAcerto& a) {
    if (a.gravado.isEmpty() && a.naoGravado.isEmpty() && a.encontrado.isEmpty() && a.refazer.isEmpty())
        return {};
    QStringList partes;
    // Encoding turns a blank inside a text into %20, so the blanks that join the pieces cannot be
    // confused with the text's own. It also lengthens the text: an é takes six characters, %C3%A9.
    for (const QString* t : {&a.gravado, &a.naoGravado, &a.encontrado, &a.refazer})
        partes << QString::fromLatin1(t->toUtf8().toPercentEncoding());
    const QString texto = partes.join(QLatin1Char(' '));
    // The limit is measured on the encoded text, and a text past it is dropped whole, as a cut
    // could split an escape or lose a piece.
    return texto.size() <= kTamanhoDoAviso ? texto : QString();
}

// Anything but exactly four pieces is refused, so the indexes below are always in range.
std::optional<AvisoDoAcerto> leAvisoDaLinha(const QString& texto) {
    const QStringList p = texto.split(QLatin1Char(' '));
    if (texto.isEmpty() || p.size() != 4) return std::nullopt;
    const auto le = [](const QString& t) {
        return QString::fromUtf8(QByteArray::fromPercentEncoding(t.toLatin1()));
    };
    return AvisoDoAcerto{le(p[0]), le(p[1]), le(p[2]), le(p[3])};
}

bool fechaAcerto(db::Connection& conexao, const Fecho& fecho, const DonoDosTemporarios& dono) noexcept {
    if (fecho.presos.empty() && fecho.feitos.isEmpty()) return true;
    try {
        db::Transaction tx(conexao);
        if (!fecho.presos.empty()) {
            // This insert names only the columns that every form of the table has, so the form
            // need not be known here.
            db::Statement st(tx, kAnotaPendente);
            // Needs at least one mark in dono.usuario, as estacoesDoUsuario does.
            const QString estacao = estacaoDosArquivos(dono.usuario.front());
            for (const auto& [temporario, desfecho] : fecho.presos) {
                // DESTINO takes the outcome's mark instead of a path; linhasDoUsuario recognizes
                // the row by it.
                st.bindAll({QUuid::createUuid().toString(QUuid::WithoutBraces), estacao,
                            codificaCaminho(temporario), QString(marcaDe(desfecho).dito)});
                st.execute();
            }
        }
        if (!fecho.feitos.isEmpty()) {
            db::Statement st(tx, kRetiraPendente);
            for (const QString& id : fecho.feitos) {
                st.bindAll({id});
                st.execute();
            }
        }
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "voxa: the settling's rows not written: %s\n", e.what());
        return false;
    }
}

std::vector<db::Value> estacoesDoUsuario(const DonoDosTemporarios& dono) {
    std::vector<db::Value> estacoes;
    // The statements have five placeholders, so five values are always given: missing marks repeat
    // the first, which adds no rows to an IN. Marks a and b give a, b, a, a and the older form's
    // name.
    for (int i = 0; i < kMarcasNaLeitura; ++i)
        estacoes.emplace_back(estacaoDosArquivos(dono.usuario.value(i, dono.usuario.front())));
    estacoes.emplace_back(estacaoAntiga());
    return estacoes;
}

std::vector<LinhaPendente> linhasDoUsuario(db::Connection& conexao, int& forma,
                                           const DonoDosTemporarios& dono) {
    std::vector<LinhaPendente> linhas;
    // The rows of a commit not finished yet are waited for: a file is
    // removed only once the record that may name it is known not to.
    db::Transaction tx(conexao, {.isolation = db::Isolation::ReadCommittedLatest,
                                 .lockTimeoutSeconds = kEsperaPorQuemGravaSegundos});
    // The caller's forma is set even when the table does not exist and no rows are returned.
    forma = formaDaTabela(tx);
    if (!(forma & Existe)) return linhas;
    db::Statement st(tx, comAlvo(forma)     ? kPendentesDaEstacaoComAlvo
                         : comOrigem(forma) ? kPendentesDaEstacaoComOrigem
                                            : kPendentesDaEstacao);
    st.bindAll(estacoesDoUsuario(dono));
    for (auto rs = st.query(); rs.next();) {
        // The paths absolute and clean, once: every look at them after is a
        // look at the text.
        LinhaPendente l{rs.toString(0).trimmed(),
                        caminhoNoAviso(decodificaCaminho(rs.toString(1).trimmed())),
                        {},
                        {},
                        {},
                        {}};
        const QString destino = rs.toString(2).trimmed();
        // Compared as stored, before any decoding: only a DESTINO that matches no outcome's mark
        // is read as a path.
        for (const MarcaDoDesfecho& m : kMarcasDosDesfechos)
            if (destino == m.dito) l.dito = m.desfecho;
        if (!l.dito) l.destino = caminhoNoAviso(decodificaCaminho(destino));
        // The form is tested first because the shorter statements select no column 3 or 4.
        if (comOrigem(forma) && !rs.isNull(3)) l.origem = rs.toString(3).trimmed();
        if (comAlvo(forma) && !rs.isNull(4)) l.alvo = leAlvoDaLinha(rs.toString(4).trimmed());
        linhas.push_back(std::move(l));
    }
    return linhas;
}

} // namespace voxa::acerto
