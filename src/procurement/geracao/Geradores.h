// The registry of the phase IV generators: one entry per row of the window's
// check list "Tipo de Arquivos", in list order, group headers included. The
// window's list, the rows offered in "COMPRAS" mode, the run's dispatch and
// each file's name, document start, writer kind and log description all
// derive from it.
//
// A generator not built yet is an empty function: its row is listed, and a
// run that ticks it gets an error line saying the file is not available, so
// the run never ends as a success without it.
#pragma once

#include "layouts/procurement/Leiautes.h"
#include "procurement/geracao/ContextoLicitacao.h"
#include "procurement/selecao/TravasLicitacao.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace voxa::procurement::geracao {

// The files of the check list (group headers are not files).
using selecao::Arquivo;

// Where a generator departs from the common frame.
enum Desvio : unsigned {
    Nenhum = 0,
    // Tells the outcome itself: with an error line "Erro ao Gerar o(s)
    // Arquivo(s)!!!" and the "Log Erros" tab, after a saved file "Arquivo(s)
    // gerado com sucesso!!!".
    AvisaDesfecho = 1u << 0,
    // Shows image 1 on its row for each record whose key code is present
    // (the row's final image still follows the error flag).
    ImagemPorRegistro = 1u << 2,
};

struct DescricaoGerador;
using Gerador = std::function<void(const ContextoLicitacao&, ServicosGeracao&, const DescricaoGerador&)>;

// One row of the check list.
struct DescricaoGerador {
    int linha;                               // index in the check list
    const char* texto;                       // the row's text ("//" starts a group header)
    std::optional<Arquivo> arquivo;          // none for a group header
    bool modoCompras = false;                // enabled when started with "COMPRAS"
    layouts::procurement::Leiaute leiaute{}; // file name, root, TipoDocumento, writer kind, namespaces
    const char* variante = "";               // the ajuste file's instrument
    const char* esquema = "";                // the layout-name setting ("SCHEMA_EMPENHO")
    const char* descricaoLog = "";           // "Descrição" of the file's log row
    unsigned desvios = Nenhum;
    Gerador gerador; // empty: not available yet

    bool cabecalho() const { return !arquivo.has_value(); }
    bool desvio(Desvio d) const { return (desvios & d) != 0; }
    QString textoLinha() const { return QString::fromUtf8(texto); }
    QString varianteTexto() const { return QString::fromLatin1(variante); }
    // The output file name ("AUDESP4_EMPENHO.XML").
    QString nomeArquivo() const;
    QString tipoGravacao() const;
    QString tipoDocumento() const;
    // The document element ("ns3:Empenho") and its namespace group.
    QString raiz() const;
    layouts::procurement::Grupo grupo() const { return layouts::procurement::leiauteInfo(leiaute).grupo; }
    QString descricaoLogTexto() const { return QString::fromUtf8(descricaoLog); }
    // The layout name of this file in the run's exercise.
    QString nomeEsquema(const ContextoLicitacao& ctx) const;
};

inline constexpr int kLinhasCheckList = 14;

// Every row of the check list, in order.
const std::array<DescricaoGerador, kLinhasCheckList>& registroGeradores();
const DescricaoGerador& descricaoGerador(Arquivo arquivo);
// The row of a check-list index; nothing outside the list.
const DescricaoGerador* descricaoLinha(int linha);
// The rows of the files, in the order a run takes them.
std::vector<const DescricaoGerador*> arquivosDaLista();
// Whether a row can be ticked: files only, and in "COMPRAS" mode only the
// rows the purchases module may send.
bool linhaHabilitada(const DescricaoGerador& d, bool modoCompras);

} // namespace voxa::procurement::geracao
