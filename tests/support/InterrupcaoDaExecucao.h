// The user's stop of a window's run through its wait window: "Abandonar"
// gives the run up; "Cancelar" asks first, and `pergunta` (when given) has
// that question answered yes.
#pragma once

#include "core/base/Dialogs.h"
#include "core/db/Execucao.h"
#include "gui/AguardeExecucao.h"

#include <QPushButton>

namespace voxa::test {

inline void interrompeExecucao(db::Execucao* run, bool abandona, ScriptedDialogs* pergunta) {
    if (abandona) {
        run->abandona();
        return;
    }
    if (pergunta) pergunta->answer(DialogAnswer::Yes); // "Cancelar?"
    voxa::ui::AguardeExecucao::atual()->btnCancelar()->click();
}

} // namespace voxa::test
