// The per-line rules of the shared XML file writer that depend on its kind
// (the renamed tags of the licitação files, the suffixes of the closing
// months), and the writer's fast path: the same fix-ups done on the
// ISO-8859-1 bytes of a line in one pass, without building strings, for the
// line shapes a generated document is made of.
#pragma once

#include "core/writer/TipoGravacao.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace voxa {

// The texts the writer's rules on lines with a double quote look for.
namespace textoxml {
inline constexpr std::string_view kDeclaracao = "<?xml version=\"1.0\"?>";
inline constexpr std::string_view kXmlnsVazio = " xmlns=\"\"";
inline constexpr std::string_view kAudespXml = "/audesp/xml/";
} // namespace textoxml

// Exact start/end tag names renamed in the licitação files, and the new
// names; `regNao` adds those of the regular licitação file ("LIC_REG_NAO").
const QHash<QString, QString>& renomeacoesLicitacao(bool regNao);

// The fix-ups of corrigeLinhaXml() for one writer kind, on bytes.
class CorrecaoRapida {
public:
    explicit CorrecaoRapida(const TipoGravacao& kind);

    // Appends to `out` the ISO-8859-1 bytes of corrigeLinhaXml(line, kind)
    // (without a line end) and answers true; or answers false and leaves
    // `out` as it was, for a line the general path must handle: one with a
    // character beyond ISO-8859-1, a control character, a text of the rules
    // on quoted values (the declaration, `xmlns=""`, "/audesp/xml/"), or a
    // name the kind suffixes wherever it appears.
    bool aplica(QStringView line, QByteArray& out);
    // The same for a line given as its ISO-8859-1 bytes.
    bool aplica(std::string_view latin1, QByteArray& out);

private:
    struct Renomeia {
        std::string de, para;
    };
    struct Edicao {
        qsizetype de, ate; // the span replaced
        std::string_view por;
    };
    // The fix-ups of the line that stands in `out` from `start` on, with
    // what its copy found in it.
    bool corrige(QByteArray& out, qsizetype start, unsigned found);
    const Renomeia* procura(std::string_view nome) const;
    // False when no renamed name starts with `primeiro` and has `tamanho`
    // characters (most tags), which spares the look-up.
    bool podeSerRenomeado(char primeiro, qsizetype tamanho) const {
        return (inicios_[std::size_t(static_cast<unsigned char>(primeiro) & 127u)] >>
                (std::size_t(tamanho) & 63u)) &
               1u;
    }
    void renomeiaMarcas(std::string_view linha);
    void renomeiaMarcasCurta(std::string_view linha);
    void sufixo14(std::string_view linha);

    bool substituiNomes_ = false; // "BalanceteContabilGeral"/"DetalheMovimentoMensal" get the kind
    bool sufixo14_ = false;
    std::vector<Renomeia> renomeia_;
    std::array<std::uint64_t, 128> inicios_{};               // by first character, a bit per length (mod 64)
    std::array<std::int16_t, 256> tabela_{};                 // open addressing into renomeia_, -1 empty
    std::array<std::vector<std::string>, 128> marcadores14_; // by last character
    std::vector<Edicao> edicoes_;
    std::string linha_;
};

} // namespace voxa
