// The statements on the send markers, built from the marker registry
// (Marcadores.h): table and column names come only from there, every value
// is a parameter. Kept in one place for the send register, the toggles and
// the unlocks.
#pragma once

#include "procurement/selecao/Marcadores.h"

#include <QString>

namespace voxa::procurement::selecao::sql {

// What a record's marker must still be for the send register to change it.
enum class Condicao {
    Escolhido,  // = 'X'
    NaoEnviado, // anything but 'S' (NULL included)
    Nenhuma,
};

// Marks one record as sent: parameters marker, date, the kind's extra
// columns in order, then the key values. A licitação row also gets its
// copy flag (CADLIC = 'S'). Only a row whose marker meets `condicao` changes.
QString marcaEnviado(const DescricaoMarcador& d, Condicao condicao = Condicao::Nenhuma);
// The copy (CADLIC) of a licitação marker: parameters marker, date, then
// the key of the main row (NLICITACAO). Empty for kinds without a copy.
QString marcaCopia(const DescricaoMarcador& d);
// The toggle as compare-and-set: parameters new marker, key values, the
// marker read ('' for NULL). Only a row whose marker is still the one read
// changes; a licitação row with a NUMLIC also gets CADLIC = 'S'.
QString alternaMarcador(const DescricaoMarcador& d);
// The copy of a toggled licitação marker: parameters the new marker, the
// main row's key. Empty for kinds without a copy.
QString alternaCopia(const DescricaoMarcador& d);
// Reads the marker (and, for the licitação, NUMLIC) of one record by key.
QString leMarcador(const DescricaoMarcador& d);
// The unlock of one sent record: marker and date back, the kind's columns
// cleared (a licitação with a NUMLIC gets CADLIC = 'S'); parameters the
// key values; only a row still "S" changes.
QString desbloqueia(const DescricaoMarcador& d);
// The copy's unlock: marker and date NULL; parameter the main row's key.
QString desbloqueiaCopia(const DescricaoMarcador& d);

} // namespace voxa::procurement::selecao::sql
