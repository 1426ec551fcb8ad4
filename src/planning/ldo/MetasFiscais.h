// The fiscal-goals section of the LDO files: the four goals of LDO_META
// (codes 1, 3, 5, 6) and the two projected debts of LDO_AUDESP ('2'
// floating, '1' funded), each table falling back to its saved data packet
// ("LDOMETAS.XML", "LDOAUDESP.XML" in the data folder) when empty; one log
// row per value, the memo lines of missing or zero values. The initial file
// leaves a zero or missing debt out; the updated file always writes both and
// calls missing goals an "ERRO IMPEDITIVO". A fallback file that cannot be
// read is a memo line and the problem state on "MetasFiscais"; the values
// are then those of a missing table.
//
//   const ValoresMetasFiscais v = metasFiscais(con, pastaDados, VarianteLdo::Inicial, linhas);
//   preencheMetasFiscais(conteudo.Get_MetasFiscais(), v);
#pragma once

#include "core/base/Money.h"
#include "core/db/Firebird.h"
#include "planning/ArquivoProtegido.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace voxa::planning {

enum class VarianteLdo { Inicial, Atualizada };

// The six elements in the layout's order; nothing: the element is left out.
struct ValoresMetasFiscais {
    std::array<std::optional<Money>, 6> valores;
};

// A table of code and amount (LDO_META or LDO_AUDESP, or its saved packet).
struct TabelaCodigoValor {
    std::vector<std::pair<QString, std::optional<Money>>> linhas;
    // The first row of `codigo`; nothing when absent.
    std::optional<std::optional<Money>> procura(const QString& codigo) const;
};

// Reads a saved data packet with the columns `colCodigo` and `colValor`;
// throws DataPacketError (Portuguese message) when it cannot.
TabelaCodigoValor lePacote(const QString& caminho, const QString& colCodigo, const QString& colValor);

ValoresMetasFiscais metasFiscais(db::Connection& con, const QString& pastaDados, VarianteLdo variante,
                                 LinhasArquivo& linhas);

template <class Metas> void preencheMetasFiscais(const Metas& m, const ValoresMetasFiscais& v) {
    // Each value in its element, in the order of ValoresMetasFiscais.
    const auto poe = [&v, &m](std::size_t i, void (Metas::*setter)(Money) const) {
        if (v.valores[i]) (m.*setter)(*v.valores[i]);
    };
    poe(0, &Metas::Set_MetasReceitasAnuais);
    poe(1, &Metas::Set_MetasDespesasAnuais);
    poe(2, &Metas::Set_ResultadoPrimario);
    poe(3, &Metas::Set_ResultadoNominal);
    poe(4, &Metas::Set_MontanteDaDividaFlutuante);
    poe(5, &Metas::Set_MontanteDaDividaFundada);
}

} // namespace voxa::planning
