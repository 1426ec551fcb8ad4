// The court's layout names (XSD base names) of an exercise: prefix + layout
// year + "_A". The layout year is the exercise year, but "2014" for 2014 and
// every earlier year; the balances use the layout year + 1; the three initial
// planning layouts exist only from 2007 on.
#pragma once

#include <QString>
#include <vector>

namespace voxa {

// The layout year of an exercise year given as text ("2013" -> "2014").
QString anoSchemaDe(const QString& anoExercicio);

struct LayoutName {
    const char* variavel; // the global's name, e.g. "SCHEMA_AJUSTE"
    QString valor;        // e.g. "AUDESP4_AJUSTE_2017_A"
};

// The 32 names in their fixed order, computed for the exercise year.
std::vector<LayoutName> nomesLayout(const QString& anoExercicio);

// Sets ANOSCHEMA and every SCHEMA_* global for the exercise year.
void aplicarNomesLayout(const QString& anoExercicio);

} // namespace voxa
