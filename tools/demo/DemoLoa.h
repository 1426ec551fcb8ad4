// The demo budget's rows the LOA files read beyond those of DemoData.cpp and
// DemoSubsystems.cpp: a line of a program of type 'A'; launches without decree,
// after the second quadrimester's cut-off, in the year before the decree's
// and on the line of kind 'EX'; a second plan action in one classification,
// whose goals are summed (CADCLI.ADP_SOMAMETA 'S').
#pragma once

#include "DemoRows.h"

namespace voxa::demo {

void insertLoa(Linhas& ins, db::Transaction& tx, int year);

} // namespace voxa::demo
