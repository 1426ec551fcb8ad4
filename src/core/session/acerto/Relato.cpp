// What the settling tells (see Relato.h).
#include "core/session/acerto/Relato.h"

#include "core/session/acerto/Atos.h"
#include "core/session/acerto/Caminhos.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <map>

namespace voxa::acerto {

namespace {

// The words the settling puts around the files it names, and those it says
// of a file whose note was lost (its text unknown).
namespace palavras {
// Turns the outcomes of a settling into the sentences the user reads. contaDesfecho takes an
// outcome just found and avisosPorDizer those that earlier settlings marked and left untold; both
// build a Contado with contadoDe and hand it to the Relato with the path of its note. conclui then
// groups what was counted and textoDe phrases each group, so it comes last. The marked notes on
// disk carry an outcome from one start to the next, which is why a mark is written before the
// plain note is removed.
const QString kRegistroSemAviso =
    QStringLiteral("Um registro que não teve confirmação foi encontrado gravado");
// A whole sentence, put after the full stop or, through minuscula, inside another; the one above
// has no full stop because ", mas" follows it.
const QString kRefazerSemAviso = QStringLiteral("É preciso gerar o arquivo novamente.");
} // namespace palavras

// "A", "A e B", "A, B e C".
QString lista(const QStringList& nomes) {
    // An empty list gives an empty text.
    if (nomes.size() <= 1) return nomes.value(0);
    return nomes.mid(0, nomes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + nomes.back();
}

// "o arquivo A <singular>" or "os arquivos A e B <plural>".
QString arquivos(const QStringList& nomes, const QString& singular, const QString& plural) {
    // Any count but one takes the plural, so callers test for an empty list first. Empty words for
    // `singular` and `plural` leave a trailing space, which the caller trims.
    return nomes.size() == 1 ? QStringLiteral("o arquivo ") + nomes.front() + QLatin1Char(' ') + singular
                             : QStringLiteral("os arquivos ") + lista(nomes) + QLatin1Char(' ') + plural;
}

// A sentence taken into another: its first letter in lower case.
QString minuscula(QString frase) {
    // The first character of an empty text must not be touched.
    if (!frase.isEmpty()) frase[0] = frase[0].toLower();
    return frase;
}

} // namespace

// Covers the settled outcomes only. Situacao also has cases such as Inacessivel or Recusado, for
// files that still wait, and no Desfecho leads to them.
Situacao situacaoDe(Desfecho d) {
    switch (d) {
    case Desfecho::Gravado:
        return Situacao::Gravado;
    case Desfecho::NaoGravado:
        return Situacao::NaoGravado;
    case Desfecho::SemArquivo:
        return Situacao::SemArquivo;
    case Desfecho::Substituido:
        return Situacao::Substituido;
    case Desfecho::GravadoComAnterior:
        return Situacao::GravadoComAnterior;
    }
    // Reached only by a value outside the enumeration: told as a missing file, which makes textoDe
    // ask for the file to be generated again.
    return Situacao::SemArquivo;
}

Contado contadoDe(const Aviso& a, Situacao situacao, const QString& motivo) {
    const QString temporario = caminhoNoAviso(a.temporario);
    Contado c{situacao, a.texto, nomeDoDestino(temporario), pastaNoCaminho(temporario), {}, motivo};
    // Whatever became of the delivery afterwards (another file put over it,
    // a later delivery), what a start kept beside it is named with it.
    if (situacao == Situacao::GravadoComAnterior || situacao == Situacao::SemArquivo ||
        situacao == Situacao::Substituido) {
        for (const QString& caminho : anterioresDe(temporario).caminhos)
            c.anteriores << nomeNoCaminho(caminho);
        // This situation must never leave with `anteriores` empty: textoDe phrases
        // GravadoComAnterior only in its loop over files with kept names, and without one the file
        // would vanish from the text. So the name the kept file would have is told even where none
        // is found.
        if (situacao == Situacao::GravadoComAnterior && c.anteriores.isEmpty())
            c.anteriores << nomeNoCaminho(caminhoDoAnterior(temporario));
    }
    return c;
}

// The two plain outcomes are told only where the delivery left words for them. The other three are
// told even without a text, since textoDe has words of its own for a lost note.
bool aDizer(const AvisoDoAcerto& texto, Desfecho desfecho) {
    switch (desfecho) {
    case Desfecho::Gravado:
        return !texto.gravado.isEmpty();
    case Desfecho::NaoGravado:
        return !texto.naoGravado.isEmpty();
    case Desfecho::SemArquivo:
    case Desfecho::Substituido:
    case Desfecho::GravadoComAnterior:
        return true;
    }
    return false;
}

// Returns true in one case only: the plain note was read and its marked copy could not be written.
// That is the case for which MarcaDoDesfecho has a `dito` to keep in the row. False means the
// outcome needs nothing more from the note, either marked, silent or without a note at all.
bool contaDesfecho(const QString& temporario, Desfecho desfecho, const std::optional<AvisoDoAcerto>& daLinha,
                   Notas& notas, Relato& relato) {
    const QString caminho = notas.doTemporario(temporario);
    const std::optional<Aviso> nota = notas.de(temporario);
    // The row's text wins over the note's; with neither, the texts are empty and aDizer decides
    // whether the outcome is still worth telling.
    const AvisoDoAcerto texto = daLinha ? *daLinha : nota ? nota->texto : AvisoDoAcerto{};
    if (!aDizer(texto, desfecho)) {
        notas.remove(caminho);
        return false;
    }
    const Aviso porDizer{caminhoNoAviso(temporario), texto, nota ? nota->origem : std::nullopt};
    const Contado contado = contadoDe(porDizer, situacaoDe(desfecho));
    const QString marcada = notas.marcada(temporario, desfecho);
    // The mark is written first and the plain note removed after. A process that ends between the
    // two leaves both, and jaAcertado finds the mark; the other way round, the text and the
    // outcome would be lost together.
    if (notas.escreve(marcada, porDizer)) {
        notas.remove(caminho);
        relato.conta(contado, marcada);
        return false;
    }
    // The mark failed, but the outcome is still told in this run, with the plain note as its note,
    // or an empty path where there was none.
    relato.conta(contado, nota ? caminho : QString());
    return nota.has_value();
}

// Works from the names `notas` lists, and Notas::escreve adds to them. A mark contaDesfecho has
// just written through the same `notas` would be found here and handed to `relato` a second time,
// so this goes before it.
void avisosPorDizer(Relato& relato, Notas& notas, const DonoDosTemporarios& dono) {
    for (const MarcaDoDesfecho& m : kMarcasDosDesfechos) {
        for (const QString& nome : notas.comFim(m.fimDaNota)) {
            if (avisoDeOutrem(nome, dono)) continue;
            const QString caminho = notas.caminho(nome);
            const std::optional<Aviso> a = notas.le(caminho);
            // The name is worked out again from the path inside the note and must come out the
            // same. A note that cannot be read, or was copied under another name, fails this and
            // is removed below.
            const bool nossa = a && nomeDoAviso(a->temporario, m.fimDaNota) == nome;
            if (nossa && aDizer(a->texto, m.desfecho))
                relato.conta(contadoDe(*a, situacaoDe(m.desfecho)), caminho);
            else
                notas.remove(caminho);
        }
    }
}

// From the fullest source to the poorest: a complete note, the text kept for the row, a three-line
// note (which has no `encontrado` or `refazer`), then nothing. The table is asked only when the
// note does not suffice.
AvisoDoAcerto textoDaLinha(const LinhaPendente& l, Notas& notas, AvisosDasLinhas& daTabela) {
    const std::optional<Aviso> nota = notas.de(l.temporario);
    if (nota && nota->completo) return nota->texto;
    if (const std::optional<AvisoDoAcerto> a = daTabela.de(l.id)) return *a;
    return nota ? nota->texto : AvisoDoAcerto{};
}

Acerto Relato::conclui() {
    QHash<QString, size_t> grupoDa;
    std::vector<std::vector<const Contado*>> grupos;
    for (const Contado& c : contados_) {
        // Files share a sentence when their delivery gave the same text, even across folders;
        // those without a text are joined by folder. The leading letter keeps the kinds apart: a
        // record not committed and one committed never meet in a group, even if their texts are
        // equal.
        const QString chave = c.situacao == Situacao::NaoGravado ? QStringLiteral("n") + c.texto.naoGravado
                              : c.texto.gravado.isEmpty()        ? QStringLiteral("#") + c.pasta
                                                                 : QStringLiteral("g") + c.texto.gravado;
        // An unknown key gives the number of groups so far, which is the index the new group is
        // about to take. The groups so keep the order in which they were first met, which the hash
        // alone would lose.
        const size_t g = grupoDa.value(chave, grupos.size());
        if (g == grupos.size()) {
            grupoDa.insert(chave, g);
            grupos.emplace_back();
        }
        // Pointers into contados_: nothing may be added to it until the texts are built.
        grupos[g].push_back(&c);
    }
    // Starts from the notices already there, so a sentence equal to one of them is not told twice.
    QSet<QString> ditos(acerto_.avisos.begin(), acerto_.avisos.end());
    for (const auto& g : grupos)
        if (QString t = textoDe(g); !t.isEmpty() && !ditos.contains(t)) {
            ditos.insert(t);
            acerto_.avisos << std::move(t);
        }
    // Moves the result out, so a second call would not find it again.
    return std::move(acerto_);
}

// Needs at least one file in `g`, as conclui ensures. The texts of the first stand for the whole
// group.
QString Relato::textoDe(const std::vector<const Contado*>& g) {
    const AvisoDoAcerto& t = g.front()->texto;
    // By its key, a group that begins with this situation holds no other, so one text serves all
    // its files.
    if (g.front()->situacao == Situacao::NaoGravado) return t.naoGravado;
    // The files' names by folder (in the order first met) and by what
    // became of them, each once, in one pass.
    QStringList pastas;
    QHash<QString, std::map<Situacao, QStringList>> daPasta;
    QSet<QString> vistos;
    for (const Contado* c : g) {
        if (!daPasta.contains(c->pasta)) pastas << c->pasta;
        // Told each with the names that keep what stood at its target (below).
        if (!c->anteriores.isEmpty()) {
            // Only makes the folder's entry. Without it the next file of this folder would add the
            // folder to `pastas` again, and its parts would be told twice.
            daPasta[c->pasta];
            continue;
        }
        // A path cannot hold a null character, so folder, situation and name cannot run into each
        // other. The situation is part of the key: one file name in two situations is told in
        // both.
        if (const QString chave =
                c->pasta + QChar(u'\0') + QString::number(int(c->situacao)) + QChar(u'\0') + c->arquivo;
            !vistos.contains(chave)) {
            vistos.insert(chave);
            daPasta[c->pasta][c->situacao] << c->arquivo;
        }
    }
    // The parts, by what became of the files, folder by folder.
    std::map<Situacao, QStringList> partes;
    for (const QString& pasta : pastas) {
        const std::map<Situacao, QStringList>& situacoes = daPasta[pasta];
        // Sorted, so that the sentence does not depend on the order in which the files were found.
        const auto nomes = [&](Situacao s) {
            const auto l = situacoes.find(s);
            QStringList n = l == situacoes.end() ? QStringList{} : l->second;
            n.sort();
            return n;
        };
        const QString nativa = QDir::toNativeSeparators(pasta);
        const QString naPasta = QStringLiteral(" na pasta ") + nativa;
        if (const QStringList l = nomes(Situacao::Inacessivel); !l.isEmpty())
            partes[Situacao::Inacessivel]
                << QStringLiteral("a pasta ") + nativa + QStringLiteral(" não pôde ser acessada: ") +
                       arquivos(l, QStringLiteral("será colocado nela"),
                                QStringLiteral("serão colocados nela")) +
                       QStringLiteral(" quando o programa for iniciado com a pasta acessível");
        // Each reason once, with its files.
        std::map<QString, QStringList> recusados;
        // Reads the group again because the lists by folder do not keep the reason. Two files
        // refused for one reason and a third for another give two parts, "A e B" in the first and
        // the third file alone in the second.
        for (const Contado* c : g)
            if (c->pasta == pasta && c->situacao == Situacao::Recusado &&
                !recusados[c->motivo].contains(c->arquivo))
                recusados[c->motivo] << c->arquivo;
        for (auto& [motivo, l] : recusados) {
            l.sort();
            partes[Situacao::Recusado]
                << QStringLiteral("a pasta ") + nativa + QStringLiteral(" recusou ") +
                       arquivos(l, QString(), QString()).trimmed() + QStringLiteral(" (") + motivo +
                       QStringLiteral("): ") +
                       (l.size() == 1 ? QStringLiteral("ele será colocado")
                                      : QStringLiteral("eles serão colocados")) +
                       QStringLiteral(" nela quando o programa for iniciado e a pasta o aceitar");
        }
        if (const QStringList l = nomes(Situacao::SemTravas); !l.isEmpty())
            partes[Situacao::SemTravas]
                << QStringLiteral("a pasta ") + nativa +
                       QStringLiteral(" não aceita travas de arquivo, e não se pode saber se a execução "
                                      "que gravou ") +
                       arquivos(l, QStringLiteral("ainda o usa"), QStringLiteral("ainda os usa")) +
                       QStringLiteral(": ") +
                       (l.size() == 1 ? QStringLiteral("ele fica") : QStringLiteral("eles ficam")) +
                       QStringLiteral(" onde está até que isso possa ser conferido");
        if (const QStringList l = nomes(Situacao::NaoAberto); !l.isEmpty())
            partes[Situacao::NaoAberto]
                << arquivos(l, QStringLiteral("gravado"), QStringLiteral("gravados")) + naPasta +
                       QStringLiteral(" não pôde ser aberto para saber se a execução que o gravou "
                                      "terminou: ") +
                       (l.size() == 1 ? QStringLiteral("ele fica") : QStringLiteral("eles ficam")) +
                       QStringLiteral(" onde está até que isso possa ser conferido");
        if (const QStringList l = nomes(Situacao::OutraPasta); !l.isEmpty())
            partes[Situacao::OutraPasta]
                << QStringLiteral("a pasta ") + nativa + QStringLiteral(" não é a pasta em que ") +
                       arquivos(l, QStringLiteral("foi gravado"), QStringLiteral("foram gravados")) +
                       QStringLiteral(" (uma unidade de rede não conectada, ou a pasta substituída): ") +
                       (l.size() == 1 ? QStringLiteral("ele será colocado")
                                      : QStringLiteral("eles serão colocados")) +
                       QStringLiteral(" nela quando aquela pasta voltar");
        if (const QStringList l = nomes(Situacao::NaoConfirmado); !l.isEmpty())
            partes[Situacao::NaoConfirmado] << arquivos(l, QStringLiteral("não pôde ser confirmado"),
                                                        QStringLiteral("não puderam ser confirmados")) +
                                                   naPasta;
        if (const QStringList l = nomes(Situacao::SemArquivo); !l.isEmpty())
            partes[Situacao::SemArquivo] << arquivos(l, QStringLiteral("não foi encontrado"),
                                                     QStringLiteral("não foram encontrados")) +
                                                naPasta;
        if (const QStringList l = nomes(Situacao::Substituido); !l.isEmpty())
            partes[Situacao::Substituido]
                << arquivos(l, QStringLiteral("foi substituído"), QStringLiteral("foram substituídos")) +
                       naPasta +
                       (l.size() == 1 ? QStringLiteral(" por um gerado depois")
                                      : QStringLiteral(" por outros gerados depois"));
        // A file beside which a start kept what stood at its target: told
        // with every name that keeps it, whatever became of the file since.
        for (const Contado* c : g) {
            // These files were left out of the lists above, so each gets a phrase of its own here,
            // since its kept names belong to it alone.
            if (c->pasta != pasta || c->anteriores.isEmpty()) continue;
            if (const QString chave =
                    c->pasta + QChar(u'\0') + QString::number(int(c->situacao)) + QChar(u'\0') + c->arquivo;
                !vistos.contains(chave)) {
                vistos.insert(chave);
                const QString deste = QStringLiteral("o arquivo ") + c->arquivo + QLatin1Char(' ');
                QString frase;
                switch (c->situacao) {
                case Situacao::SemArquivo:
                    frase = deste + QStringLiteral("não foi encontrado") + naPasta;
                    break;
                case Situacao::Substituido:
                    frase = deste + QStringLiteral("foi substituído") + naPasta +
                            QStringLiteral(" por um gerado depois");
                    break;
                // In practice GravadoComAnterior: besides the two cases above, it is the only
                // situation for which contadoDe fills `anteriores`.
                default:
                    frase = deste + QStringLiteral("foi colocado") + naPasta;
                    break;
                }
                // Filed under the file's own situation, so a missing file still brings the request
                // to generate it again, further down.
                partes[c->situacao]
                    << frase +
                           (c->anteriores.size() == 1
                                ? QStringLiteral(", e o que estava nela com esse nome, que não se sabe se "
                                                 "era de uma entrega anterior ou posterior, foi mantido "
                                                 "como ")
                                : QStringLiteral(", e os que estiveram nela com esse nome, que não se sabe "
                                                 "se eram de entregas anteriores ou posteriores, foram "
                                                 "mantidos como ")) +
                           lista(c->anteriores);
            }
        }
        if (const QStringList l = nomes(Situacao::Gravado); !l.isEmpty())
            partes[Situacao::Gravado]
                << arquivos(l, QStringLiteral("foi colocado"), QStringLiteral("foram colocados")) + naPasta;
    }
    // With everything in place, the delivery's own text is told as it is. One missing file among
    // three already makes two kinds of parts, and then the full sentence below names them all.
    if (partes.size() == 1 && partes.count(Situacao::Gravado)) return t.gravado;
    // Kept first, then lost, then what became of the others.
    QStringList frases;
    // This list, not the order of the enumeration, sets the order of the phrases. A situation left
    // out of it would have its parts built and never told.
    for (const Situacao s :
         {Situacao::Inacessivel, Situacao::Recusado, Situacao::SemTravas, Situacao::NaoAberto,
          Situacao::OutraPasta, Situacao::NaoConfirmado, Situacao::SemArquivo, Situacao::Substituido,
          Situacao::GravadoComAnterior, Situacao::Gravado})
        if (const auto p = partes.find(s); p != partes.end()) frases += p->second;
    const QString inicio = t.encontrado.isEmpty() ? palavras::kRegistroSemAviso : t.encontrado;
    const QString refazer = t.refazer.isEmpty() ? palavras::kRefazerSemAviso : t.refazer;
    // For one missing file and no texts: "Um registro que não teve confirmação foi encontrado
    // gravado, mas o arquivo A não foi encontrado na pasta P. É preciso gerar o arquivo
    // novamente."
    QString texto = inicio + QStringLiteral(", mas ") + frases.join(QStringLiteral("; ")) + QLatin1Char('.');
    // Generating again is asked outright only for files missing or not confirmed. For a folder
    // that is not the one written in, it depends on that folder being gone for good, as the file
    // may still be there.
    if (partes.count(Situacao::SemArquivo) || partes.count(Situacao::NaoConfirmado))
        texto += QLatin1Char(' ') + refazer;
    else if (partes.count(Situacao::OutraPasta))
        texto += QStringLiteral(" Se aquela pasta não existir mais, ") + minuscula(refazer);
    qsizetype mantidos = 0;
    for (const Contado* c : g)
        mantidos += c->anteriores.size();
    // With the delivered file in place the user has to choose: "dos dois" when no file has more
    // than one kept beside it, "deles" when some file has two or more, making three to compare.
    if (partes.count(Situacao::GravadoComAnterior))
        texto += std::any_of(g.begin(), g.end(), [](const Contado* c) { return c->anteriores.size() > 1; })
                     ? QStringLiteral(" Confira qual deles deve ser enviado.")
                     : QStringLiteral(" Confira qual dos dois deve ser enviado.");
    else if (mantidos > 0)
        texto += mantidos == 1 ? QStringLiteral(" Confira se o arquivo mantido deve ser enviado.")
                               : QStringLiteral(" Confira se os arquivos mantidos devem ser enviados.");
    return texto;
}

} // namespace voxa::acerto
