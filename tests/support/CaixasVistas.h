// The boxes of a window test go to its ScriptedDialogs (which records them
// and gives the answers it was told to), each seen first, on the window's
// thread, by `aoMostrar`: a test stops a server at a box, or answers a
// question by its text whatever boxes come before it. An answer that
// `aoMostrar` gives takes the place of the recorded one.
//
//   CaixasVistas caixas(dialogs, [](const DialogRequest& p) -> std::optional<DialogAnswer> {
//       if (p.text.contains(u"Deseja recalcular"_s)) return DialogAnswer::No;
//       return std::nullopt;
//   });
#pragma once

#include "core/base/Dialogs.h"

#include <functional>
#include <optional>
#include <utility>

namespace voxa::test {

class CaixasVistas : public DialogService {
public:
    using AoMostrar = std::function<std::optional<DialogAnswer>(const DialogRequest&)>;
    CaixasVistas(ScriptedDialogs& registro, AoMostrar aoMostrar)
        : registro_(registro)
        , aoMostrar_(std::move(aoMostrar)) {
        setDialogService(this);
    }
    ~CaixasVistas() override { setDialogService(&registro_); }
    CaixasVistas(const CaixasVistas&) = delete;
    CaixasVistas& operator=(const CaixasVistas&) = delete;
    DialogAnswer show(const DialogRequest& pedido) override {
        const std::optional<DialogAnswer> resposta = aoMostrar_(pedido);
        const DialogAnswer registrada = registro_.show(pedido);
        return resposta ? *resposta : registrada;
    }

private:
    ScriptedDialogs& registro_;
    AoMostrar aoMostrar_;
};

} // namespace voxa::test
