// The pending files of committed records (see ArquivosPendentes.h): the
// start's settling (completaPendentes) over the parts of acerto/: the
// table's form and rows (Tabela), the notes' store (Notas), the files' and
// folders' identities (Identidade), the verdict (Veredito), the acts on
// disk (Atos) and what is told (Relato).
#include "core/session/ArquivosPendentes.h"

#include "core/base/Dialogs.h"
#include "core/base/PontoDeTeste.h"
#include "core/session/TravaGeracao.h"
#include "core/session/acerto/Atos.h"
#include "core/session/acerto/Caminhos.h"
#include "core/session/acerto/Desfecho.h"
#include "core/session/acerto/Identidade.h"
#include "core/session/acerto/Notas.h"
#include "core/session/acerto/Relato.h"
#include "core/session/acerto/Tabela.h"
#include "core/session/acerto/Veredito.h"
#include "core/writer/ArquivoAtomico.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace voxa {

void garanteTabelaPendentes(db::Connection& conexao) {
    using namespace acerto;
    int forma = formaDaTabela(conexao);
    if (!(forma & Existe)) {
        try {
            conexao.executeImmediate(kCriaPendentes);
            conexao.lembra(kLembrancaDaForma, kFormaCompleta);
            return;
        } catch (const db::FbError&) {
            // Made meanwhile by another workstation: fine. Anything else raises.
            forma = formaAtual(conexao);
            if (!(forma & Existe)) throw;
        }
    }
    if (forma != kFormaCompleta) completaTabela(conexao, forma);
}

QString anotaPendente(db::Transaction& tx, const QString& temporario, const QString& destino,
                      const AvisoDoAcerto& aviso) {
    using namespace acerto;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const std::optional<Origem> origem = origemDe(temporario);
    const QString estacao = estacaoDosArquivos(marcaDoUsuario());
    const int forma = formaDaTabela(tx);
    if (comOrigem(forma)) {
        const QString textoDaOrigemDaLinha = origem ? textoDaOrigem(*origem) : QString();
        const db::Value origemDaLinha =
            textoDaOrigemDaLinha.isEmpty() || textoDaOrigemDaLinha.size() > kTamanhoDaOrigem
                ? db::Value()
                : db::Value(textoDaOrigemDaLinha);
        const QString textoDoAviso = textoDoAvisoDaLinha(aviso);
        const db::Value avisoDaLinha = textoDoAviso.isEmpty() ? db::Value() : db::Value(textoDoAviso);
        if (comAlvo(forma)) {
            // What stands at the target now is what this delivery replaces;
            // and this machine's earlier deliveries of the target that still
            // wait for a start are replaced by it.
            const QString antes = textoDoAntes(identidadeDe(destino));
            const QString antiga = estacaoAntiga(), daMaquina = maquinaNoBanco().left(91) + QLatin1Char('#');
            std::optional<int> temPendentes = tx.connection().lembranca(kLembrancaDaMaquina);
            if (!temPendentes) {
                temPendentes = tx.scalar(kPendentesDaMaquina, {antiga, daMaquina}).isNull() ? 0 : 1;
                tx.connection().lembra(kLembrancaDaMaquina, *temPendentes);
            }
            if (*temPendentes)
                tx.execute(kSubstituiAnteriores, {codificaCaminho(destino), antiga, daMaquina});
            tx.execute(kAnotaPendenteComAlvo,
                       {id, estacao, codificaCaminho(temporario), codificaCaminho(destino), origemDaLinha,
                        avisoDaLinha, antes.size() <= kTamanhoDoAlvo ? db::Value(antes) : db::Value()});
        } else {
            tx.execute(kAnotaPendenteComOrigem, {id, estacao, codificaCaminho(temporario),
                                                 codificaCaminho(destino), origemDaLinha, avisoDaLinha});
        }
    } else {
        tx.execute(kAnotaPendente, {id, estacao, codificaCaminho(temporario), codificaCaminho(destino)});
    }
    tx.marcaArquivosPendentes();
    gravaAviso(id, temporario, aviso, origem);
    return id;
}

void retiraPendentes(db::Connection& conexao, const QStringList& ids) noexcept {
    using namespace acerto;
    if (ids.isEmpty()) return;
    // The files are in place: their notes have nothing to tell.
    retiraAvisosDasLinhas(ids);
    try {
        db::Transaction tx(conexao);
        db::Statement st(tx, kRetiraPendente);
        for (const QString& id : ids) {
            st.bindAll({id});
            st.execute();
        }
        tx.commit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "voxa: pending file rows not deleted: %s\n", e.what());
    }
}

Acerto completaPendentes(db::Connection& conexao, const QStringList& pastas) {
    using namespace acerto;
    // Who this machine and user are, worked out once for every file and note;
    // the notes' folder listed once.
    const DonoDosTemporarios dono = donoDosTemporarios();
    Notas notas;
    Relato relato;
    avisosPorDizer(relato, notas, dono);
    int forma = 0;
    std::vector<LinhaPendente> linhas;
    try {
        linhas = linhasDoUsuario(conexao, forma, dono);
    } catch (const db::FbError& e) {
        // Still being written: settled by a later run or start.
        constexpr std::intptr_t kTempoDeEsperaEsgotado = 335544510; // lock time-out on wait transaction
        if (e.isConcurrencyConflict() || e.hasGdsCode(kTempoDeEsperaEsgotado)) return relato.conclui();
        throw;
    }
    // A database without the table has nothing pending; a table of an
    // earlier script gets its new columns here, so that the first delivery
    // after an upgrade writes them (its rows, read already, hold none).
    if (!(forma & Existe)) return relato.conclui();
    if (forma != kFormaCompleta) completaTabela(conexao, forma);
    AvisosDasLinhas daTabela(conexao, forma, dono);
    QSet<QString> nomeados;
    QStringList varridas;
    // The notes of the files kept: they wait for the start that settles them.
    QStringList mantidas;
    Fecho fecho;
    // The outcomes settled now: told with the rows they clear, and left,
    // marked, to the next settling where those rows could not be cleared
    // (its commit given up: the rows may stand), so none is told twice.
    Relato decididos;
    for (const QString& p : pastas)
        if (!p.trimmed().isEmpty()) varridas << QDir(p).absolutePath();
    for (const LinhaPendente& l : linhas) {
        // A row of another machine whose name the database stores as this
        // one's (their letters outside its character set) is that
        // machine's: its temporary file names it.
        const std::optional<TemporarioDaMaquina> nome =
            temporarioDaMaquina(nomeNoCaminho(l.temporario), dono);
        if (!nome) continue;
        if (l.dito) {
            // Settled before, its note told and not marked: told again, and
            // the row goes once the note is marked or gone.
            if (!contaDesfecho(l.temporario, *l.dito, std::nullopt, notas, decididos)) fecho.feitos << l.id;
            continue;
        }
        nomeados.insert(l.temporario);
        // Settled by a start that ended before it cleared the row: its
        // marked note tells it (avisosPorDizer), once.
        if (jaAcertado(l.temporario, notas)) {
            retiraDoAcerto(l.temporario);
            fecho.feitos << l.id;
            continue;
        }
        const QString pasta = pastaNoCaminho(l.temporario);
        const Julgamento j = julga(l, *nome, notas);
        // Kept for a later start: told at every start until then, its note
        // and every file left as they are.
        const auto mantem = [&](Situacao s, const QString& motivo = {}) {
            relato.conta(contadoDe(Aviso{l.temporario, textoDaLinha(l, notas, daTabela), {}}, s, motivo), {});
            mantidas << notas.doTemporario(l.temporario);
        };
        // A folder reached: its leftovers are swept below.
        if (j.veredito != Veredito::DoEscritor && j.veredito != Veredito::Inacessivel &&
            j.veredito != Veredito::OutroDestino)
            varridas << pasta;
        std::optional<Desfecho> desfecho;
        switch (j.veredito) {
        case Veredito::DoEscritor:
            continue;
        case Veredito::Inacessivel:
        case Veredito::SemTravas:
        case Veredito::NaoAberto:
        case Veredito::OutraPasta:
        case Veredito::NaoConfirmado:
            mantem(situacaoMantida(j.veredito));
            continue;
        case Veredito::OutroDestino:
            // Told by what it names, with its own texts alone: its temporary
            // file's note is the row's that names its own target.
            relato.conta({Situacao::NaoConfirmado,
                          daTabela.de(l.id).value_or(AvisoDoAcerto{}),
                          nomeNoCaminho(l.destino),
                          pastaNoCaminho(l.destino),
                          {}},
                         {});
            continue;
        case Veredito::PorNoLugar:
        case Veredito::PorNoLugarMantendo: {
            PostoNoLugar posto;
            if (j.veredito == Veredito::PorNoLugarMantendo) {
                posto = poeNoLugarMantendo(l.temporario, l.destino);
            } else if (std::rename(QFile::encodeName(l.temporario).constData(),
                                   QFile::encodeName(l.destino).constData()) == 0) {
                pontoDeTeste("acerto-posto");
                // What stood at the target may have been moved aside by a
                // start that ended before it put this file there.
                posto = {true, 0, anterioresDe(l.temporario).caminhos};
            } else {
                posto.erro = errno;
            }
            if (!posto.feito) {
                // Refused: tried again at the next settling, and told why.
                if (const QString motivo = motivoDaRecusa(posto.erro); motivo.isEmpty())
                    mantem(Situacao::Inacessivel);
                else
                    mantem(Situacao::Recusado, motivo);
                continue;
            }
            relato.acerto().renomeados << l.destino;
            desfecho = posto.anteriores.isEmpty() ? Desfecho::Gravado : Desfecho::GravadoComAnterior;
            break;
        }
        case Veredito::PostoPelaExecucao:
            // Put there by a start that ended before it cleared the row,
            // beside the file that stood there.
            desfecho = anterioresDe(l.temporario).caminhos.isEmpty() ? Desfecho::Gravado
                                                                     : Desfecho::GravadoComAnterior;
            break;
        case Veredito::Substituido:
            if (j.posse && j.posse->estado() != PosseDoArquivo::Estado::Ausente) QFile::remove(l.temporario);
            desfecho = Desfecho::Substituido;
            break;
        case Veredito::SemArquivo:
            desfecho = Desfecho::SemArquivo;
            break;
        }
        if (contaDesfecho(l.temporario, *desfecho, textoDaLinha(l, notas, daTabela), notas, decididos))
            fecho.presos.emplace_back(l.temporario, *desfecho);
        retiraDoAcerto(l.temporario);
        fecho.feitos << l.id;
    }
    pontoDeTeste("pendentes-acertados");
    if (fechaAcerto(conexao, std::exchange(fecho, {}), dono)) relato.junta(std::move(decididos));

    varridas.removeDuplicates();
    for (const QString& pasta : std::as_const(varridas)) {
        // ".NAME.XML.<marks>-<process>.XXXXXX": a dot first, a dot seven
        // from the end; the rest of its form asked of those alone.
        const QStringList nomes = nomesNaPasta(pasta, false, [](const QString& n) {
            return n.size() > 8 && n.startsWith(QLatin1Char('.')) && n.at(n.size() - 7) == QLatin1Char('.');
        });
        for (const QString& n : nomes) {
            // A file a committed row names is the user's delivery: never
            // taken for a dead run's leftover.
            const QString caminho = caminhoNoAviso(pasta + QLatin1Char('/') + n);
            if (nomeados.contains(caminho) || !temporarioDaMaquina(n, dono)) continue;
            // Held while it goes: no writer takes it back meanwhile.
            const PosseDoArquivo posse(caminho);
            if (!posse.tomada() && !entregueAoAcerto(caminho)) continue;
            if (QFile::remove(caminho)) {
                relato.acerto().removidos << caminho;
                retiraDoAcerto(caminho);
                if (contaDesfecho(caminho, Desfecho::NaoGravado, std::nullopt, notas, relato))
                    fecho.presos.emplace_back(caminho, Desfecho::NaoGravado);
            }
        }
    }
    fechaAcerto(conexao, fecho, dono);
    limpaAvisosSemArquivo(notas, relato.acerto().notas + mantidas, dono);
    return relato.conclui();
}

void avisosDitos(const QStringList& notas) {
    for (const QString& n : notas)
        QFile::remove(n);
}

bool contaAcerto(const Acerto& acerto, const std::function<bool(const QString& texto)>& mostra) {
    if (acerto.avisos.isEmpty()) return true;
    if (!mostra(acerto.avisos.join(QLatin1Char('\n'))) || dialogosDaThreadMudos()) return false;
    avisosDitos(acerto.notas);
    return true;
}

} // namespace voxa
